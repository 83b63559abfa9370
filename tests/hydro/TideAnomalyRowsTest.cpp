// The tide anomaly window's rows, lists and write-back.

#include <gtest/gtest.h>

#include <cmath>

#include "hydro/TideAnomalyRows.h"

namespace {

TideLocRec Loc(const char* state, const char* county, float anomaly, float change)
{
    TideLocRec l;
    l.State = state;
    l.County = QString::fromLatin1(county).leftJustified(15);
    l.Anomaly = anomaly;
    l.AnomalyChange = change;
    return l;
}

TideState Tides(std::vector<TideLocRec> locs)
{
    TideState t;
    for (TideLocRec& l : locs)
        t.TideLocs.push_back(l);
    t.TideLocCount = static_cast<int16_t>(t.TideLocs.size() - 1);
    return t;
}

TEST(TideAnomalyTexts, ValuesAndLists)
{
    struct Case {
        float v;
        const char* anomaly;
        const char* change;
    };
    const Case cases[] = {{0.5f, " 0.5 Ft ABOVE Normal", " + 0.5 Ft per 24hrs"},
                          {0, "  NO ANOMALY ", "  NO 24 Hr Change"},
                          {-0.5f, " 0.5 Ft BELOW Normal", "  NO 24 Hr Change"},
                          {0.27f, " 0.3 Ft ABOVE Normal", " + 0.3 Ft per 24hrs"},
                          {3.5f, " 3.5 Ft ABOVE Normal", " + 3.5 Ft per 24hrs"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TideAnomalyText(c.v), c.anomaly) << c.v;
        EXPECT_EQ(TideChangeText(c.v), c.change) << c.v;
    }
    const QStringList a = TideAnomalyListItems();
    ASSERT_EQ(a.size(), 41);
    EXPECT_EQ(a[0], " 3.0 Ft ABOVE Normal");
    EXPECT_EQ(a[29], " 0.1 Ft ABOVE Normal");
    EXPECT_EQ(a[30], "  NO ANOMALY");
    EXPECT_EQ(a[31], " 0.1 Ft BELOW Normal");
    EXPECT_EQ(a[40], " 1.0 Ft BELOW Normal");
    const QStringList c = TideChangeListItems();
    ASSERT_EQ(c.size(), 11);
    EXPECT_EQ(c[0], " + 1.0 Ft per 24hrs");
    EXPECT_EQ(c[9], " + 0.1 Ft per 24hrs");
    EXPECT_EQ(c[10], "  NO 24 Hr Change");

    // The lists open on the first row's values; the anomaly's trailing blank
    // is dropped first, and a value the list lacks opens on item 0.
    EXPECT_EQ(TideListIndexOf(a, TideAnomalyText(-0.5f)), 35);
    EXPECT_EQ(TideListIndexOf(a, QStringLiteral("  NO ANOMALY")), 30);
    EXPECT_EQ(TideListIndexOf(a, TideAnomalyText(3.5f)), 0);
    EXPECT_EQ(TideListIndexOf(c, TideChangeText(0.3f)), 7);

    EXPECT_DOUBLE_EQ(TideCellNumber(" + 0.3 Ft per 24hrs"), 0.3);
    EXPECT_DOUBLE_EQ(TideCellNumber(" 1.5 Ft ABOVE Normal"), 1.5);
    EXPECT_DOUBLE_EQ(TideCellNumber("  NO ANOMALY "), 0);
}

TEST(TideAnomalyRows, OneRowPerRunOfACounty)
{
    TideState t = Tides({Loc("LA", "Orleans", -0.5f, 0), Loc("LA", "Orleans", 1.0f, 0.2f),
                         Loc("LA", "Jefferson", 0, 0.27f), Loc("MS", "Hancock", 1, 0), Loc("LA", "Orleans", 2, 0)});
    const std::vector<TideAnomalyRow> rows = TideAnomalyRowsOf(t, " la ");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Location, "LA Orleans        ");
    EXPECT_EQ(rows[0].Anomaly, " 0.5 Ft BELOW Normal");
    EXPECT_EQ(rows[0].Change, "  NO 24 Hr Change");
    EXPECT_EQ(rows[1].Anomaly, "  NO ANOMALY ");
    EXPECT_EQ(rows[1].Change, " + 0.3 Ft per 24hrs");
    EXPECT_EQ(rows[2].Location, "LA Orleans        ");  // a second run of the county
}

TEST(TideAnomalyRows, OkWritesOnlyTheRowsApplied)
{
    TideState t = Tides({Loc("LA", "Orleans", -0.5f, 0), Loc("LA", "Orleans", 1.0f, 0.2f),
                         Loc("LA", "Jefferson", 0, 0.27f), Loc("MS", "Orleans", 1, 0)});
    std::vector<TideAnomalyRow> rows = TideAnomalyRowsOf(t, "LA");
    // OK without an Apply: the grid's rounded texts and a county's first
    // location are not read back over what the files hold.
    ApplyTideAnomalyRows(t, rows);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Anomaly, -0.5f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].Anomaly, 1.0f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].AnomalyChange, 0.2f);
    EXPECT_FLOAT_EQ(t.TideLocs[3].AnomalyChange, 0.27f);

    // An applied amount and change reach every location of that county only;
    // an empty row is skipped.
    rows[1].Anomaly = TideAnomalyListItems()[25];  // 0.5 above
    rows[1].Change = TideChangeListItems()[7];     // 0.3 a day
    rows[1].Edited = true;
    rows.push_back({"", "", "", true});
    ApplyTideAnomalyRows(t, rows);
    EXPECT_FLOAT_EQ(t.TideLocs[3].Anomaly, 0.5f);
    EXPECT_FLOAT_EQ(t.TideLocs[3].AnomalyChange, 0.3f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].Anomaly, 1.0f) << "Orleans untouched";
    EXPECT_FLOAT_EQ(t.TideLocs[2].AnomalyChange, 0.2f);

    // Applied to Orleans: both of its locations take the row's values, the
    // county of the same name in another state keeps its own.
    rows[0].Anomaly = TideAnomalyListItems()[35];  // 0.5 below
    rows[0].Change = TideChangeListItems()[10];    // none
    rows[0].Edited = true;
    ApplyTideAnomalyRows(t, rows);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Anomaly, -0.5f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].Anomaly, -0.5f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].AnomalyChange, 0);
    EXPECT_FLOAT_EQ(t.TideLocs[4].Anomaly, 1) << "another state's county of the same name";

    rows[1].Anomaly = QStringLiteral("  NO ANOMALY");
    ApplyTideAnomalyRows(t, rows);
    EXPECT_FLOAT_EQ(t.TideLocs[3].Anomaly, 0);
    EXPECT_FALSE(std::signbit(t.TideLocs[3].Anomaly));
}

}  // namespace
