// The track result windows filled for Katrina 2005 advisory 26 from the
// shipped storm file and county table: cell texts, colours, sorts, captions,
// scans, Update and the docked heights. Screenshots go to the test output.

#include <algorithm>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "TrackUiFixture.h"
#include "core/ui/ResultGrid.h"
#include "track/ui/ClosestApchForm.h"
#include "track/ui/LocationSpeedForm.h"
#include "track/ui/TimingSingleLocForm.h"
#include "track/ui/WindTimingForm.h"

namespace {

const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

class KatrinaWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        prog = new KatrinaProgram(26);
    }
    static void TearDownTestSuite()
    {
        delete prog;
        prog = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(prog->ok) << prog->failure.toStdString();
        for (CountyRec& c : prog->map.Counties)
            c.IsLocal = 0;
    }
    static QString Location(int county)
    {
        const CountyRec& c = prog->map.Counties[static_cast<size_t>(county)];
        return prog->map.States[static_cast<size_t>(c.StateIdx)].PostalCode + QLatin1Char(' ') + c.CountyName;
    }
    static int RowOfCounty(const ResultGrid& g, int county)
    {
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.RecordIndex(r) == county)
                return r;
        return 0;
    }
    static KatrinaProgram* prog;
};
KatrinaProgram* KatrinaWindows::prog = nullptr;

TEST_F(KatrinaWindows, WindTimingListsTheAffectedCountiesEarliestFirst)
{
    WindTimingForm f(nullptr, 0, prog->Source(), false);
    EXPECT_EQ(f.windowTitle(), "Wind Timing - Scanning for Affected Locations....");
    f.show();
    f.RunPendingCompute();
    const ResultGrid& g = *f.Grid();
    int affected = 0;
    for (const CountyRec& c : prog->map.Counties)
        affected += c.FirstHour34 != kNotInForecast ? 1 : 0;
    ASSERT_GT(affected, 100);
    EXPECT_EQ(f.AffectedCount(), affected);
    EXPECT_EQ(g.RowCount(), affected + 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wind Timing - KATRINA # 26 -  %1 Locations    Sort: Earliest    Scan: "
                                              "All  (Times=MM/DD/TT)")
                                   .arg(affected));
    EXPECT_EQ(g.TextMatrix(0, 0), "Location");
    EXPECT_EQ(g.TextMatrix(0, 7), "Peak Wind");
    EXPECT_GE(g.ColumnWidthTwips(4), 1200);

    // Orleans Parish: inside every field at hour 0; 64-kt winds end at hour 11,
    // 50 kt at 12, 34 kt at 16; 109 kt at hour 7 (advisory time 15Z, CDT).
    const int orleans = prog->CountyIndex("LA071");
    ASSERT_GE(orleans, 0);
    const int r = RowOfCounty(g, orleans);
    ASSERT_GT(r, 0);
    EXPECT_EQ(g.TextMatrix(r, 0), Location(orleans));
    EXPECT_EQ(g.TextMatrix(r, 1), "  Existing");
    EXPECT_EQ(g.TextMatrix(r, 3), "  Existing");
    const HourlyTimeView tv = prog->Source().Times();
    EXPECT_EQ(g.TextMatrix(r, 4), WindTimingTimeText(tv, 11) + " [11]");
    EXPECT_EQ(g.TextMatrix(r, 6), WindTimingTimeText(tv, 16) + " [16]");
    EXPECT_EQ(g.TextMatrix(r, 7), "109kt " + WindTimingTimeText(tv, 7));
    EXPECT_EQ(g.CellFore(r, 0), QColor(Qt::white));
    EXPECT_EQ(g.CellBack(r, 5), kRed);

    // Every row: its record's location, its class colour; Earliest order on
    // the hour of the 34-kt arrival.
    int lastHour = -1;
    for (int row = 1; row < g.RowCount(); ++row) {
        const int n = g.RecordIndex(row);
        ASSERT_GE(n, 0);
        const CountyRec& c = prog->map.Counties[static_cast<size_t>(n)];
        EXPECT_EQ(g.TextMatrix(row, 0), Location(n));
        const QColor back = c.FirstHour64 <= 72 ? kRed : c.FirstHour50 <= 72 ? kYellow : kCyan;
        EXPECT_EQ(g.CellBack(row, 2), back) << row;
        if (c.FirstHour50 > 72) {
            EXPECT_EQ(g.TextMatrix(row, 5), " ");
        }
        EXPECT_GE(c.FirstHour34, lastHour);
        lastHour = c.FirstHour34;
    }
    EXPECT_EQ(g.CurrentRow(), 1);
    SaveShot(f, "wind_timing_katrina26");

    // Strongest: peak speeds descending; equal speeds latest time first.
    f.SortButton(WindTimingForm::SortBy::Strongest)->click();
    EXPECT_TRUE(f.windowTitle().contains("Sort: Strongest"));
    for (int row = 2; row < g.RowCount(); ++row) {
        const CountyRec& a = prog->map.Counties[static_cast<size_t>(g.RecordIndex(row - 1))];
        const CountyRec& b = prog->map.Counties[static_cast<size_t>(g.RecordIndex(row))];
        EXPECT_TRUE(a.PeakWindKt > b.PeakWindKt || (a.PeakWindKt == b.PeakWindKt && a.PeakWindHour >= b.PeakWindHour))
            << row;
    }
    // Alphabetical on the location text.
    f.SortButton(WindTimingForm::SortBy::Alphabetical)->click();
    for (int row = 2; row < g.RowCount(); ++row)
        EXPECT_LE(QString::compare(g.TextMatrix(row - 1, 0), g.TextMatrix(row, 0), Qt::CaseInsensitive), 0);
}

TEST_F(KatrinaWindows, WindTimingLocalScanWithoutLocalsListsNone)
{
    WindTimingForm f(nullptr, 0, prog->Source(), false);
    f.RunPendingCompute();
    ASSERT_GT(f.Grid()->RowCount(), 50);
    // The scan buttons change only colours; Update then lists the local
    // counties, here none, and the extra rows are gone.
    f.LocalButton()->click();
    EXPECT_TRUE(f.windowTitle().contains("Scan: All"));
    EXPECT_TRUE(f.LocalButton()->styleSheet().contains("white"));
    f.ClickUpdate();
    EXPECT_EQ(f.Grid()->RowCount(), 2);
    // No county is chosen as local: the list says so instead of reading
    // like a storm that reaches nobody.
    EXPECT_EQ(f.Grid()->TextMatrix(1, 0), "No local counties chosen - Setup, Localities");
    EXPECT_EQ(f.AffectedCount(), 0);
    EXPECT_TRUE(f.windowTitle().contains(" -  0 Locations"));
    EXPECT_TRUE(f.windowTitle().contains("Scan: Local"));
    // Back to all counties for the other tests.
    f.AllButton()->click();
    f.ClickUpdate();
    EXPECT_GT(f.AffectedCount(), 50);
}

TEST_F(KatrinaWindows, DockedHeightsWithUpAndDown)
{
    WindTimingForm f(nullptr, 0, prog->Source(), false);
    f.show();
    const int collapsed = ResultGrid::TwipsToPixels(1330);
    EXPECT_EQ(f.height(), collapsed);
    // The drawn width, or what the strip's sort and scan buttons need to
    // show their captions whole when that is more.
    EXPECT_EQ(f.width(), std::max(ResultGrid::TwipsToPixels(9670), f.minimumWidth()));
    for (const QRadioButton* b : f.findChildren<QRadioButton*>())
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    EXPECT_FALSE(f.UpButton()->isEnabled());
    int expect = collapsed;
    for (int i = 0; i < 5; ++i) {
        f.ClickDown();
        expect = std::min(expect + ResultGrid::TwipsToPixels(1250), ResultGrid::TwipsToPixels(7500));
        EXPECT_EQ(f.height(), expect) << i;
    }
    EXPECT_EQ(f.height(), ResultGrid::TwipsToPixels(7500));
    EXPECT_FALSE(f.DownButton()->isEnabled());
    EXPECT_TRUE(f.UpButton()->isEnabled());
    // The grid fills the window but the strip.
    EXPECT_EQ(f.Grid()->height(), f.height() - ResultGrid::TwipsToPixels(750));
    f.ClickUp();
    EXPECT_EQ(f.height(), collapsed);
    EXPECT_FALSE(f.UpButton()->isEnabled());
    // The first compute runs from the 100 ms timer.
    Pump(250);
    EXPECT_GT(f.AffectedCount(), 0);
}

TEST_F(KatrinaWindows, ClosestApproachOpensLocalThenListsEveryCounty)
{
    int closed = 0;
    ClosestApchForm f(nullptr, 0, prog->Source());
    f.OnClosed = [&closed] { ++closed; };
    EXPECT_EQ(f.width(), ResultGrid::TwipsToPixels(9660));
    f.show();
    f.RunPendingCompute();
    const ResultGrid& g = *f.Grid();
    EXPECT_TRUE(f.LocalOnly());
    EXPECT_EQ(g.TextMatrix(1, 0), "No local counties chosen - Setup, Localities");
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(f.ListedCount(), 0);
    EXPECT_EQ(f.windowTitle(), "FORECAST Closest Approach to Various Locations - KATRINA # 26");

    // Scan: All lists every county at once, without Update.
    f.AllButton()->click();
    ASSERT_EQ(f.ListedCount(), static_cast<int>(prog->map.Counties.size()));
    EXPECT_TRUE(f.ClosestButton()->isChecked());
    // Closest first: "10 or less" rows, then by the nautical miles.
    int last = -1;
    for (int r = 1; r < g.RowCount(); ++r) {
        const CountyRec& c = prog->map.Counties[static_cast<size_t>(g.RecordIndex(r))];
        const int key = c.ClosestApchNm <= 10 ? -1 : c.ClosestApchNm;
        EXPECT_GE(key, last) << r;
        last = key;
        EXPECT_EQ(g.TextMatrix(r, 0), Location(g.RecordIndex(r)));
    }
    const int orleans = RowOfCounty(g, prog->CountyIndex("LA071"));
    ASSERT_GT(orleans, 0);
    EXPECT_EQ(g.TextMatrix(orleans, 1), "  10 or less ");
    EXPECT_EQ(g.TextMatrix(orleans, 2), "  10 or less ");
    EXPECT_EQ(g.TextMatrix(orleans, 4), "  In County");
    // Harrison County MS: 18 nm (21 statute) at hour 8, from the WNW.
    const int harrison = RowOfCounty(g, prog->CountyIndex("MS047"));
    ASSERT_GT(harrison, 0);
    EXPECT_EQ(g.TextMatrix(harrison, 1), " 18");
    EXPECT_EQ(g.TextMatrix(harrison, 2), " 21");
    EXPECT_EQ(g.TextMatrix(harrison, 4), "   284 deg.");
    EXPECT_EQ(g.TextMatrix(harrison, 5), "   WNW");
    SaveShot(f, "closest_approach_katrina26");

    f.AlphabeticalButton()->click();
    for (int r = 2; r < g.RowCount(); ++r)
        EXPECT_LE(QString::compare(g.TextMatrix(r - 1, 0), g.TextMatrix(r, 0), Qt::CaseInsensitive), 0) << r;
    f.close();
    EXPECT_EQ(closed, 1);
}

// With local counties chosen the Local scan lists just those, and each scan
// button relists at once; the "none chosen" note never shows.
TEST_F(KatrinaWindows, ClosestApproachScanButtonsRelistWithChosenLocals)
{
    const int orleans = prog->CountyIndex("LA071");
    const int harrison = prog->CountyIndex("MS047");
    ASSERT_GE(orleans, 0);
    ASSERT_GE(harrison, 0);
    prog->map.Counties[static_cast<size_t>(orleans)].IsLocal = -1;
    prog->map.Counties[static_cast<size_t>(harrison)].IsLocal = -1;
    ClosestApchForm f(nullptr, 0, prog->Source());
    f.RunPendingCompute();
    const ResultGrid& g = *f.Grid();
    ASSERT_EQ(f.ListedCount(), 2);
    EXPECT_EQ(g.RecordIndex(1), orleans);  // "10 or less" sorts first
    EXPECT_EQ(g.RecordIndex(2), harrison);

    f.AllButton()->click();
    EXPECT_FALSE(f.LocalOnly());
    EXPECT_EQ(f.ListedCount(), static_cast<int>(prog->map.Counties.size()));
    f.AllButton()->click();  // the same scan again keeps the list
    EXPECT_EQ(f.ListedCount(), static_cast<int>(prog->map.Counties.size()));
    f.LocalButton()->click();
    EXPECT_EQ(f.ListedCount(), 2);
    EXPECT_EQ(g.RowCount(), 3);
}

TEST_F(KatrinaWindows, LocationSpeedTableRowsAndColours)
{
    LocationSpeedForm f(nullptr, 0, prog->Source());
    bool graph = false;
    f.OnGraph = [&graph] { graph = true; };
    f.show();
    f.RunPendingCompute();
    const int A = prog->core.ActiveAdvy;
    const ResultGrid& g = *f.Grid();
    ASSERT_EQ(f.ListedCount(), A + 72);
    EXPECT_EQ(g.RowCount(), A + 73);
    EXPECT_EQ(f.windowTitle(), "Location/Speed/Stats for KATRINA Advy.# 26");
    EXPECT_EQ(g.TextMatrix(A, 1), "NHC 0 hr fcst");
    EXPECT_EQ(g.TextMatrix(A + 36, 1), "NHC 36 hr fcst");
    EXPECT_TRUE(g.TextMatrix(1, 1).startsWith("Advisory # "));
    EXPECT_TRUE(g.TextMatrix(A, 6).endsWith(" mb."));
    EXPECT_EQ(g.TextMatrix(A + 1, 6), "Not Forecast");
    // 130 kt at hour 0 (150 mph): white on red; far inland, weak: plain.
    EXPECT_EQ(g.CellBack(A, 0), kRed);
    EXPECT_EQ(g.CellFore(A, 0), QColor(Qt::white));
    for (int r = 1; r < g.RowCount(); ++r) {
        const int mph = prog->track.LocSpeedRecs[static_cast<size_t>(r)].MaxWindMph;
        const QColor back = mph >= 74 ? kRed : mph >= 58 ? kYellow : mph >= 39 ? kCyan : ResultGrid::PlainBack();
        EXPECT_EQ(g.CellBack(r, 3), back) << r;
    }
    SaveShot(f, "location_speed_katrina26");
    f.ClickUpdate();
    EXPECT_EQ(f.ListedCount(), A + 72);
    EXPECT_EQ(g.RowCount(), A + 73);
    f.GraphButton()->click();
    EXPECT_TRUE(graph);
}

TEST_F(KatrinaWindows, SingleLocationForACountyAndForAPoint)
{
    const int orleans = prog->CountyIndex("LA071");
    TimingSingleLocForm f(nullptr, 0, prog->Source(), SingleLocPlace{false, 0, 0, [orleans] { return orleans; }});
    f.show();
    f.RunPendingCompute();
    EXPECT_EQ(f.windowTitle(), "Wind Forecast Details KATRINA Advy.# 26   - Single County/Parish  (LA Orleans)");
    const ResultGrid& g = *f.Grid();
    EXPECT_EQ(g.RowCount(), 1 + 73 + 1);  // hours 0..72 and the spare row
    EXPECT_FALSE(f.TimelineButton()->isEnabled());
    EXPECT_EQ(g.TextMatrix(1, 7), "0    ");
    EXPECT_EQ(g.TextMatrix(73, 7), "72    ");
    // Hour 0: Orleans is inside the hurricane field.
    const SingleLocHourRec& h0 = prog->track.SingleLocHours[0];
    EXPECT_GE(h0.WindKt, 64);
    EXPECT_EQ(g.CellBack(1, 0), kRed);
    // A wind under 34 kt reads " less than 34kt" on the plain colour.
    for (int h = 0; h <= 72; ++h) {
        const int r = f.HourRowOf(h);
        ASSERT_GT(r, 0);
        if (prog->track.SingleLocHours[static_cast<size_t>(h)].WindKt < 34) {
            EXPECT_EQ(g.TextMatrix(r, 1), " less than 34kt") << h;
            EXPECT_EQ(g.CellBack(r, 1), ResultGrid::PlainBack()) << h;
        }
    }
    SaveShot(f, "single_location_orleans_katrina26");

    // A picked point east of 180 shows its east longitude.
    TimingSingleLocForm p(nullptr, 0, prog->Source(), SingleLocPlace{true, 29.95f, 200.0f, {}});
    p.RunPendingCompute();
    EXPECT_EQ(p.windowTitle(), "Wind Forecast Details KATRINA Advy.# 26  - At Lat / Lon (29.95N  160.00E)");
    TimingSingleLocForm q(nullptr, 0, prog->Source(), SingleLocPlace{true, 29.95f, 90.07f, {}});
    q.RunPendingCompute();
    EXPECT_EQ(q.windowTitle(), "Wind Forecast Details KATRINA Advy.# 26  - At Lat / Lon (29.95N  90.07W)");
    EXPECT_GE(q.Grid()->RowCount(), 74);
}

TEST_F(KatrinaWindows, SingleLocationTimelineRows)
{
    // A county reached by 34-kt winds some hours into the forecast.
    ASSERT_TRUE(prog->Source().ComputeEffects(false));
    int county = -1;
    for (size_t i = 0; i < prog->map.Counties.size() && county < 0; ++i)
        if (prog->map.Counties[i].FirstHour34 >= 6 && prog->map.Counties[i].FirstHour34 <= 60)
            county = static_cast<int>(i);
    ASSERT_GE(county, 0);
    prog->core.Settings.Timeline.Items = {{"34kt arrival", -2, "Close the shelters and move staff"},
                                          {"HURRICANE 64KT", 0, "never shown: the marker is case-sensitive"},
                                          {"34kt arrival", -80, "before the forecast: no row"}};
    TimingSingleLocForm f(nullptr, 0, prog->Source(), SingleLocPlace{false, 0, 0, [county] { return county; }});
    f.RunPendingCompute();
    ASSERT_TRUE(f.TimelineButton()->isEnabled());
    const ResultGrid& g = *f.Grid();
    const int plain = g.RowCount();
    f.ClickDown();
    f.TimelineButton()->click();
    EXPECT_TRUE(f.TimelineOn());
    EXPECT_EQ(f.TimelineButton()->text(), "Timeline ON");
    EXPECT_EQ(f.height(), ResultGrid::TwipsToPixels(1330));
    ASSERT_EQ(g.RowCount(), plain + 1);
    // The timeline row comes right before the hour it falls on, black on white.
    int first34 = -1;
    for (int h = 0; h <= 72 && first34 < 0; ++h)
        if (prog->track.SingleLocHours[static_cast<size_t>(h)].WindKt > 33)
            first34 = h;
    ASSERT_GE(first34, 2);
    const int hourRow = f.HourRowOf(first34 - 2);
    ASSERT_GT(hourRow, 1);
    EXPECT_EQ(g.TextMatrix(hourRow - 1, 0), " 34kt-2hrs -->");
    EXPECT_EQ(g.TextMatrix(hourRow - 1, 1).trimmed(), "close the");
    EXPECT_EQ(g.CellBack(hourRow - 1, 3), QColor(Qt::white));
    SaveShot(f, "single_location_timeline_katrina26");
    f.TimelineButton()->click();
    EXPECT_FALSE(f.TimelineOn());
    EXPECT_EQ(g.RowCount(), plain);
    prog->core.Settings.Timeline.Items.clear();
}

// The scan and timeline switches are the track state's, shared with the
// main window's commands and the evacuation single-place list.
TEST_F(KatrinaWindows, ScanAndTimelineSwitchesAreWrittenToTheTrackState)
{
    prog->track.ClosestApchLocalOnly = 0;
    {
        ClosestApchForm f(nullptr, 0, prog->Source());
        EXPECT_EQ(prog->track.ClosestApchLocalOnly, -1);  // every opening is Local
        f.RunPendingCompute();
        f.AllButton()->click();
        EXPECT_EQ(prog->track.ClosestApchLocalOnly, 0);
        f.LocalButton()->click();
        EXPECT_EQ(prog->track.ClosestApchLocalOnly, -1);
        // Changed elsewhere: the next Update lists by the shared value.
        prog->track.ClosestApchLocalOnly = 0;
        f.ClickUpdate();
        EXPECT_FALSE(f.LocalOnly());
        EXPECT_EQ(f.ListedCount(), static_cast<int>(prog->map.Counties.size()));
    }

    ASSERT_TRUE(prog->Source().ComputeEffects(false));
    prog->core.Settings.Timeline.Items = {{"34kt arrival", -2, "Close the shelters and move staff"}};
    prog->track.TimelineOn = -1;
    TimingSingleLocForm f(nullptr, 0, prog->Source(), SingleLocPlace{false, 0, 0, [] { return 0; }});
    EXPECT_EQ(prog->track.TimelineOn, 0);  // each opening starts without the timeline
    f.RunPendingCompute();
    const int plain = f.Grid()->RowCount();
    f.TimelineButton()->click();
    EXPECT_EQ(prog->track.TimelineOn, -1);
    f.TimelineButton()->click();
    EXPECT_EQ(prog->track.TimelineOn, 0);
    f.TimelineButton()->click();
    EXPECT_EQ(prog->track.TimelineOn, -1);
    // The evacuation list cleared the switch on opening: the next Update
    // lists without the timeline, and the button's next press turns it on.
    prog->track.TimelineOn = 0;
    f.ClickUpdate();
    EXPECT_FALSE(f.TimelineOn());
    EXPECT_EQ(f.Grid()->RowCount(), plain);
    f.TimelineButton()->click();
    EXPECT_EQ(prog->track.TimelineOn, -1);
    prog->core.Settings.Timeline.Items.clear();
}

}  // namespace
