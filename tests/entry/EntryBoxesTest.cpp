// The entry boxes by themselves: the walk of the Up and Down keys and the
// Clear, Fill and Restore commands.

#include <gtest/gtest.h>

#include "entry/EntryBoxes.h"

namespace {

// Drives the entry box functions without a window. The walk is checked as a table of start box,
// direction and expected neighbour. The command tests pass the partly filled texts of Sample,
// together with one BoxCommandState, through ClearBoxes, FillOutBoxes and RestoreBoxes. That state
// carries what a restore needs and which commands are open, so a result depends on the order of
// the commands before it.
struct Move {
    BoxId From;
    bool Down;
    // Up has no neighbour from the first latitude box, hence the optional. Rows with Down set must
    // hold a value, because the loop dereferences it.
    std::optional<BoxId> To;
};

TEST(EntryBoxes, ArrowKeysWalkEveryBoxAndTurnAtTheFamilyEnds)
{
    using F = BoxFamily;
    // Up is not the mirror of Down: Down leaves MaxWind 7 for Range34 0, but Up from Range34 0
    // lands on MaxWind 5. Down also wraps from Range64 23 to Lat 0, where Up stops.
    const Move moves[] = {
        {{F::Lat, 0}, true, BoxId{F::Lat, 1}},
        {{F::Lat, 7}, true, BoxId{F::Lon, 0}},
        {{F::Lon, 7}, true, BoxId{F::Press, 0}},
        {{F::Press, 0}, true, BoxId{F::MaxWind, 0}},
        {{F::MaxWind, 7}, true, BoxId{F::Range34, 0}},
        {{F::Range34, 5}, true, BoxId{F::Range34, 6}},
        {{F::Range34, 23}, true, BoxId{F::Range50, 0}},
        {{F::Range64, 23}, true, BoxId{F::Lat, 0}},
        {{F::Lat, 0}, false, std::nullopt},
        {{F::Lon, 0}, false, BoxId{F::Lat, 7}},
        {{F::Press, 0}, false, BoxId{F::Lon, 7}},
        {{F::MaxWind, 0}, false, BoxId{F::Press, 0}},
        {{F::Range34, 0}, false, BoxId{F::MaxWind, 5}},
        {{F::Range50, 0}, false, BoxId{F::Range34, 23}},
        {{F::Range64, 0}, false, BoxId{F::Range50, 23}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(static_cast<int>(m.From.Family) * 100 + m.From.Index);
        if (m.Down)
            EXPECT_EQ(NextBoxDown(m.From), *m.To);
        else
            EXPECT_EQ(NextBoxUp(m.From), m.To);
    }
    // Down visits all 97 boxes once before coming back.
    const std::array<BoxId, 97> all = AllBoxes();
    // The 97 are 8 + 8 + 1 + 8 boxes and three radius families of 24.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(all[i] == all[j]);
    EXPECT_EQ(NextBoxDown(all.back()), all.front());
}

EntryBoxTexts Sample()
{
    EntryBoxTexts b;
    b.Lat = {"25.0", "26.0", "", "28.0", "", "", "", ""};
    b.Lon = {"80", "81", "82", "", "", "", "", ""};
    b.MaxWind = {"100", "", "", "", "", "", "", ""};
    // Plain indexes 0 to 2 stand for rows of quadrant 0, which the fill test reads back through
    // RadiusBox(0, r).
    b.R34[0] = "150";
    b.R34[1] = "140";
    b.R50[0] = "";  // NE column blank at the top
    b.R50[1] = "";
    b.R50[2] = "60";
    b.Press = "950";
    return b;
}

TEST(EntryBoxes, FillCopiesTheLastFilledRowDownEachColumn)
{
    EntryBoxTexts b = Sample();
    BoxCommandState s;
    FillOutBoxes(b, s);
    // Rows 2..7 take row 1's 26.0, over the 28.0 of row 3.
    for (int r = 2; r < 8; ++r)
        EXPECT_EQ(b.Lat[r], "26.0") << r;
    // The source is the value just above the first blank: 80, 81, 82 are followed by a gap, so 82
    // goes down.
    for (int r = 3; r < 8; ++r)
        EXPECT_EQ(b.Lon[r], "82") << r;
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(b.MaxWind[r], "100") << r;
    // Radius columns have six rows, not eight.
    for (int r = 2; r < 6; ++r)
        EXPECT_EQ(b.R34[RadiusBox(0, r)], "140") << r;
    // A radius column blank in rows 0 and 1 is filled from row 2 on.
    EXPECT_EQ(b.R50[0], "");
    EXPECT_EQ(b.R50[1], "");
    for (int r = 3; r < 6; ++r)
        EXPECT_EQ(b.R50[RadiusBox(0, r)], "60") << r;
    EXPECT_EQ(b.R34[RadiusBox(1, 0)], "");  // an empty column stays empty
    EXPECT_EQ(b.Press, "950");
    EXPECT_TRUE(s.RestoreEnabled);
}

TEST(EntryBoxes, LatitudeColumnWithTheFirstTwoRowsBlankIsNotFilled)
{
    EntryBoxTexts b;
    // The same gap in a radius column is filled from row 2, so the two kinds of column need
    // separate rules.
    b.Lat[2] = "27";
    BoxCommandState s;
    FillOutBoxes(b, s);
    EXPECT_EQ(b.Lat[3], "");
}

TEST(EntryBoxes, ClearRestoreAndFillFollowTheirSavedValues)
{
    struct Case {
        const char* name;
        std::vector<int> commands;  // 0 clear, 1 fill, 2 restore
        const char* lat2;           // latitude row 2 afterwards
        const char* press;
        bool restoreEnabled, fillEnabled;
    };
    // A clear after a fill keeps the values the fill saved: latitude row 2 comes back as 0, not
    // 26. A second clear in a row saves the emptied boxes, so the pressure 950 is lost and comes
    // back as 0.
    const Case cases[] = {
        {"clear then restore: empty boxes come back as 0", {0, 2}, "0", "950", true, true},
        {"fill, clear, restore: the values from before the fill", {1, 0, 2}, "0", "950", true, true},
        {"clear twice, restore: every box 0", {0, 0, 2}, "0", "0", true, true},
        {"clear: fill is shut until a restore", {0}, "", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryBoxTexts b = Sample();
        BoxCommandState s;
        for (int cmd : c.commands) {
            if (cmd == 0)
                ClearBoxes(b, s);
            else if (cmd == 1)
                FillOutBoxes(b, s);
            else
                RestoreBoxes(b, s);
        }
        EXPECT_EQ(b.Lat[2], c.lat2);
        EXPECT_EQ(b.Press, c.press);
        EXPECT_EQ(s.RestoreEnabled, c.restoreEnabled);
        EXPECT_EQ(s.FillOutEnabled, c.fillEnabled);
    }
    // Restore writes the values back in their shortest form.
    EntryBoxTexts b = Sample();
    b.Lon[0] = "100.5";
    // The text goes through a number, which drops both the leading blank and the trailing zero.
    b.Lat[0] = " 25.0";
    BoxCommandState s;
    ClearBoxes(b, s);
    RestoreBoxes(b, s);
    EXPECT_EQ(b.Lon[0], "100.5");
    EXPECT_EQ(b.Lat[0], "25");
    EXPECT_EQ(b.R34[0], "150");
}

TEST(EntryBoxes, ALongerValueKeepsAllItsDigits)
{
    EXPECT_EQ(FitBoxText("25.37", BoxFamily::Lat), "25.37");
    EXPECT_EQ(FitBoxText("1050", BoxFamily::Range34), "1050");
    // Only a text that is not a number is cut, and its last four characters stay.
    EXPECT_EQ(FitBoxText("abcdef", BoxFamily::Lat), "cdef");
    EXPECT_EQ(FitBoxText("26", BoxFamily::Lat), "26");
}

}  // namespace
