// The hour-by-hour timeline of one location.

#include <gtest/gtest.h>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/SingleEvacTimeline.h"

using namespace evacfix;

namespace {

// Shared setup of the timeline tests. A test adds a location with Loc, sets the advisory,
// facility, distances or items it needs, and then calls Run, which hands the current state to
// LoadSingleEvacIntoGrid. A change made after Run does not reach the result already returned. Hour
// 0 is 10:00 CDT on 28 August 2005, so hour h stands for 10:00 plus h hours.
struct TimelineWorld {
    TimeArrays times = MakeTimes(QDateTime(QDate(2005, 8, 28), QTime(10, 0)), "CDT");
    EvacState evac;
    RecordingReporter reporter;
    std::vector<EvacTimelineItem> items;
    EvacAdvisory advy = Advisory("KATRINA", 23);

    // The five arguments are hours counted from hour 0. These tests use 73 for an event beyond the
    // last row, hour 72, and a negative decision for one already past. The reference returned is
    // to the record inside evac, so a test can still alter it before Run, as FacilityPhases does.
    EvacLocRec& Loc(int decision, int a34, int a50, int a64, int eye)
    {
        EvacLocRec l = CountyLoc("LA", "Orleans", 12, "SAMPLE-Res");
        l.DecisionHour = static_cast<int16_t>(decision);
        l.Arrive34Hour = static_cast<int16_t>(a34);
        l.Arrive50Hour = static_cast<int16_t>(a50);
        l.Arrive64Hour = static_cast<int16_t>(a64);
        l.EyeArriveHour = static_cast<int16_t>(eye);
        evac.EvacLocs.push_back(l);
        return evac.EvacLocs.back();
    }
    SingleEvacResult Run() { return LoadSingleEvacIntoGrid(evac, times.View(), advy, items, reporter); }
};

// The hour rows only (timeline rows carry no location).
std::vector<EvacGridRow> HourRows(const SingleEvacResult& r)
{
    // Timeline rows have LocIndex -1 and drop out here, which leaves the row of hour h at index h.
    // The rows are copied, so the result passed in may be a temporary.
    std::vector<EvacGridRow> v;
    for (const EvacGridRow& row : r.Rows.Rows)
        if (row.LocIndex >= 0)
            v.push_back(row);
    return v;
}

TEST(SingleEvacTimeline, CaptionAndDateColumn)
{
    TimelineWorld w;
    w.Loc(20, 30, 35, 40, 45);
    // An advisory that is not the latest gets (OLD) at the end of the caption.
    w.advy.IsLatest = false;
    const SingleEvacResult r = w.Run();
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Caption, "Evac Timing (Assuming a DIRECT HIT) for LA  Orleans  SAMPLE-Res  KATRINA # 23 (OLD)");
    const auto rows = HourRows(r);
    ASSERT_EQ(rows.size(), 73u);
    EXPECT_EQ(rows[0].Cells[0].Text, "08/28/05 10CDT");
    // 10:00 plus 14 hours is midnight, written as hour 00 of the next day.
    EXPECT_EQ(rows[14].Cells[0].Text, "08/29/05 00CDT");
}

TEST(SingleEvacTimeline, NothingWithinTheForecast)
{
    TimelineWorld w;
    // With the decision at 73 even hour 72 stays in the planning phase, and the count gives way to
    // a fixed text instead of 73 minus the hour.
    w.Loc(73, 73, 73, 73, 73);
    const auto rows = HourRows(w.Run());
    for (const EvacGridRow& row : rows) {
        EXPECT_EQ(row.Cells[1].Text, "Preparation/Planning");
        EXPECT_EQ(row.Cells[2].Text, " >72 Hours");
        EXPECT_FALSE(row.Cells[1].Coloured) << "band 0 keeps the grid's colours";
    }
}

TEST(SingleEvacTimeline, DecisionAlreadyPast)
{
    TimelineWorld w;
    // The decision lies 4 hours before the first row. Row 0 therefore opens inside the evacuation,
    // with 10 - 0 = 10 hours left to the 34-kt winds, and no row can be the decision hour.
    w.Loc(-4, 10, 20, 30, 40);
    const auto rows = HourRows(w.Run());
    EXPECT_EQ(rows[0].Cells[1].Text, "Evacuation(if needed)");
    EXPECT_EQ(rows[0].Cells[2].Text, " 10 to Hazards");
    EXPECT_EQ(rows[0].Cells[1].Back, kEvacGreen);
    for (const EvacGridRow& row : rows)
        EXPECT_NE(row.Cells[1].Text, "DECISION TIME");
}

TEST(SingleEvacTimeline, PhasesBandsAndCounts)
{
    TimelineWorld w;
    // Each count runs to the next event: 5 - 4 = 1 to decide, 12 - 10 = 2 to the 50-kt winds, 70 -
    // 14 = 56 to the eye. Hour 10 itself reads as evacuation completed, so the 34-kt phase first
    // shows at hour 11.
    w.Loc(5, 10, 12, 14, 70);
    const auto rows = HourRows(w.Run());
    struct Case {
        int h;
        const char* action;
        const char* left;
        uint32_t fore, back;
    } cases[] = {{4, "Preparation/Planning", " 1 to Decide", 0, 0},
                 {5, "DECISION TIME", " 5 to Hazards", kEvacBlack, kEvacGreen},
                 {10, "EVAC COMPLETED", " 2 to 50Kt(58)", kEvacBlack, kEvacCyan},
                 {11, "Winds >34Kt(39mph)", " 1 to 50Kt(58)", kEvacBlack, kEvacCyan},
                 {12, "Winds >50Kt(58mph)", " 2 to 64Kt(74)", kEvacBlack, kEvacYellow},
                 {14, "Winds >64Kt(74mph)", " 56 to Eye", kEvacWhite, kEvacRed},
                 {70, "EYE ARRIVES", " 0 to Eye", kEvacWhite, kEvacRed},
                 {71, "Inland dissipating", " ", kEvacBlack, 0},
                 {72, "Use Forecast plot", "to time", kEvacBlack, 0}};
    for (const Case& c : cases) {
        const EvacGridRow& row = rows[c.h];
        EXPECT_EQ(row.Cells[1].Text, c.action) << c.h;
        EXPECT_EQ(row.Cells[2].Text, c.left) << c.h;
        // A case with both colours 0 leaves the colours unchecked, as for hour 4.
        if (c.fore || c.back) {
            EXPECT_EQ(row.Cells[1].Fore, c.fore) << c.h;
            EXPECT_EQ(row.Cells[1].Back, c.back) << c.h;
        }
    }
    // The background after the eye is marked by a flag, so Back alone does not tell how the cell
    // is painted.
    EXPECT_TRUE(rows[71].Cells[1].BackIsScrollBar);
    EXPECT_EQ(rows[71].Cells[5].Text, " ");
    // The closing phrase of hour 72 is spread over cells 1, 2 and 5; at hour 71 cell 5 is still
    // blank.
    EXPECT_EQ(rows[72].Cells[5].Text, "recovery");
    // The last Day/Night cell ends black on the scroll-bar colour.
    EXPECT_TRUE(rows[72].Cells[7].BackIsScrollBar);
    EXPECT_EQ(rows[72].Cells[7].Fore, kEvacBlack);
}

TEST(SingleEvacTimeline, ClearanceZeroEndsTheEvacuationAtOnce)
{
    TimelineWorld w;
    // Decision and 34-kt arrival share hour 10, so two phases claim the same row and the completed
    // one must win over DECISION TIME.
    w.Loc(10, 10, 20, 30, 40);
    EXPECT_EQ(HourRows(w.Run())[10].Cells[1].Text, "EVAC COMPLETED");
}

TEST(SingleEvacTimeline, NoHigherWindsWithinTheForecast)
{
    TimelineWorld w;
    // 73 is counted down like a real hour, 73 - 72 = 1. Because the eye has not arrived, the last
    // row keeps its wind phase instead of the closing phrase.
    w.Loc(5, 10, 73, 73, 73);
    const auto rows = HourRows(w.Run());
    EXPECT_EQ(rows[72].Cells[2].Text, " 1 to 50Kt(58)");
    EXPECT_EQ(rows[72].Cells[1].Text, "Winds >34Kt(39mph)");
}

TEST(SingleEvacTimeline, DistancesAndDayNight)
{
    TimelineWorld w;
    w.Loc(5, 10, 20, 30, 40);
    // The second index is the hour. A negative distance to the 34-kt field shows as 0, while the
    // eye keeps its sign: -7 x 1.1508 = -8.06 gives -8. For the 50-kt field 40 x 1.1508 = 46.03
    // gives 46.
    w.evac.DirectHitRemain[kRemain34][3] = -12;
    w.evac.DirectHitRemain[kRemain50][3] = 40;
    w.evac.DirectHitRemain[kRemainEye][3] = -7;
    const auto rows = HourRows(w.Run());
    // Nautical miles shown as statute miles (x 1.1508), like the timing list.
    EXPECT_EQ(rows[3].Cells[3].Text, " 0 miles");
    EXPECT_EQ(rows[3].Cells[4].Text, " 46 miles");
    EXPECT_EQ(rows[3].Cells[6].Text, "-8 miles");
    // Hour 10 is 20:00 on 28 August: daylight; hour 11 (21:00) is dark.
    EXPECT_EQ(rows[10].Cells[7].Text, " Daylight");
    EXPECT_EQ(rows[10].Cells[7].Back, kEvacYellow);
    EXPECT_EQ(rows[11].Cells[7].Text, " Dark ");
    EXPECT_EQ(rows[11].Cells[7].Fore, kEvacWhite);
    EXPECT_EQ(rows[11].Cells[7].Back, kEvacBlue);
}

TEST(SingleEvacTimeline, FacilityPhases)
{
    TimelineWorld w;
    FacilityRec f;
    f.FacKind = kFacFlood;
    // The counts come from these hours: at hour 12, 19 - 12 = 7 to the evacuation; at hour 28, 30
    // - 28 = 2 to the flooding. Hour 30 itself still reads as tasks complete, so flooding first
    // shows at 31.
    f.MobilizeStartHour = 11;
    f.EvacuateStartHour = 19;
    f.CloseStartHour = 27;
    f.FloodHour = 30;
    f.FacEyeArriveHour = 40;
    w.evac.Facilities.push_back(f);
    EvacLocRec& l = w.Loc(11, 35, 36, 38, 40);
    // -1 marks the location as a facility, which selects the mobilize, evacuate and close phases
    // in place of the county ones.
    l.IsFacility = -1;
    const auto rows = HourRows(w.Run());
    EXPECT_EQ(rows[11].Cells[1].Text, "BEGIN MOBILIZE");
    EXPECT_EQ(rows[12].Cells[2].Text, " 7 till Evac.");
    EXPECT_EQ(rows[28].Cells[1].Text, "Closure(if needed)");
    EXPECT_EQ(rows[28].Cells[2].Text, " 2 to Flooding");
    EXPECT_EQ(rows[30].Cells[1].Text, "TASKS COMPLETE");
    EXPECT_EQ(rows[31].Cells[1].Text, "FLOODING...");
    EXPECT_EQ(rows[40].Cells[1].Text, "FLOODING..EYE");
}

TEST(SingleEvacTimeline, TimelineLabels)
{
    // The label drops the bracketed speed, the padding and the word Evac. A negative offset
    // follows the name directly, a positive one gets a spaced plus sign and zero stands unsigned.
    EXPECT_EQ(TimelineLabel({"34kt (39mph) ", -3, ""}), " 34kt-3hrs -->");
    EXPECT_EQ(TimelineLabel({"  Eye", 2, ""}), " Eye + 2hrs -->");
    EXPECT_EQ(TimelineLabel({"Evac Decision", 0, ""}), " Decision 0hrs -->");
}

TEST(SingleEvacTimeline, TimelineItemsStandBeforeTheirHour)
{
    TimelineWorld w;
    w.Loc(-5, 10, 20, 30, 40);
    w.evac.TimelineOn = -1;
    // An item falls on the hour of its event plus its offset: 10 - 3 = 7 for the 34-kt items and
    // 30 + 60 = 90 for the 64-kt one. Rows come out in time order whatever the order of this list,
    // but items of the same hour keep their list order.
    w.items = {{"34kt (39mph) ", -3, "  Close the Causeway BRIDGE  "},
               {"34kt (39mph) ", -3, "Second item"},
               {"Evac Decision", 8, "decision plus eight"},
               {"64kt (74mph) ", 60, "beyond the forecast"}};
    const SingleEvacResult r = w.Run();
    const auto& rows = r.Rows.Rows;
    ASSERT_EQ(rows.size(), 73u + 3u) << "an item falling beyond hour 72 gives no row";
    // Hours 0..2 are rows 0..2, decision -5 + 8 falls on hour 3, then the two 34-kt items before hour 7.
    EXPECT_EQ(rows[3].LocIndex, -1);
    EXPECT_EQ(rows[3].Cells[0].Text, " Decision + 8hrs -->");
    // The item took row 3, so hour 3 (13:00) moves down to row 4. Two more items push hour 7
    // (17:00) to row 10.
    EXPECT_EQ(rows[4].Cells[0].Text, "08/28/05 13CDT");
    EXPECT_EQ(rows[8].LocIndex, -1);
    EXPECT_EQ(rows[8].Cells[0].Text, " 34kt-3hrs -->");
    // The action is trimmed, put in lower case and laid out word by word. The word bridge would
    // overrun the 22 characters of column 1, so it goes whole to column 2.
    EXPECT_EQ(rows[8].Cells[1].Text, "close the causeway ");
    EXPECT_EQ(rows[8].Cells[2].Text, "bridge ");
    EXPECT_EQ(rows[9].Cells[1].Text, "second item ");
    EXPECT_EQ(rows[10].Cells[0].Text, "08/28/05 17CDT");
    for (int c = 0; c < kSingleEvacColumns; ++c) {
        EXPECT_EQ(rows[8].Cells[c].Fore, kEvacBlack);
        EXPECT_EQ(rows[8].Cells[c].Back, kEvacWhite);
    }
}

TEST(SingleEvacTimeline, LongActionIsCutAfterTheLastColumn)
{
    const QString words =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
        "sixteen seventeen eighteen nineteen twenty twentyone twentytwo twentythree";
    const auto cells = SpreadTimelineAction(words);
    EXPECT_EQ(cells[1], "one two three four ");
    EXPECT_EQ(cells[2], "five six ");
    QString all;
    // Column 0 is kept for the label. Cells keep the space after their last word, so joined
    // together they must give back the start of the text, with no word lost or moved between
    // columns.
    for (int c = 1; c < kSingleEvacColumns; ++c)
        all += cells[c];
    EXPECT_TRUE(words.startsWith(all.trimmed()));
    EXPECT_LT(all.trimmed().size(), words.size());
    // A word longer than its column is cut at the column's width.
    EXPECT_EQ(SpreadTimelineAction("abcdefghijklmnopqrstuvwxyz")[1], "abcdefghijklmnopqrstuv");
}

}  // namespace
