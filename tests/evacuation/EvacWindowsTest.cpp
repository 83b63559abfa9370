// The evacuation windows offscreen: the timing list fills, sorts and selects
// the location of the double-clicked row; the alert strip comes and goes with
// the check; "Don't alert me any more this session" switches alerts off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/EvacOptionChoices.h"
#include "evacuation/ui/AlertDetailsForm.h"
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/EvacWindows.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

using namespace evacfix;

namespace {

int argc = 1;
char arg0[] = "test_evacuation_ui";
char* argv[] = {arg0, nullptr};

// Made once and never destroyed: a QApplication torn down among the static
// destructors at exit crashes in its input devices.
QApplication& App()
{
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A storm 200 nm south of Orleans heading north at 10 kt; the two sample
// scenarios of Orleans and Jefferson.
struct UiWorld {
    ProgramState state;
    RecordingReporter reporter;
    EvacWindowHooks hooks;
    int printRequest = -1;

    UiWorld()
    {
        App();
        CountyTable t = BaseTable();
        t.Add(1, "Orleans", 30.0f, 90.0f);
        t.Add(1, "Jefferson", 29.7f, 90.1f);
        state.map.States = t.States;
        state.map.Counties = t.Counties;
        state.track = NorthboundTrack(30.0f - 200 / 60.0f, 90.0f, 10.0f, 100, 50, 25);
        const QDateTime start(QDate(2005, 8, 28), QTime(10, 0), Qt::UTC);
        for (int h = 0; h < kTrackHours; ++h) {
            state.core.Time.HourlyLocalTime[h] = start.addSecs(3600LL * h);
            state.core.Time.PastHourLocalTime[h] = start.addSecs(-3600LL * h);
            state.core.Time.HourlyTZLabel[h] = "CDT";
            state.core.Time.PastHourTZLabel[h] = "CDT";
        }
        state.core.AdvyCount = 1;
        state.core.ActiveAdvy = 1;
        state.core.AdvyRecs[1].StormName = "KATRINA     ";
        state.core.AdvyRecs[1].AdvyNumber = 20;
        for (const char* name : {"LA071.ctt", "LA051.ctt"}) {
            auto recs = ReadClearanceTimeFile(QStringLiteral(EVAC_APPDIR_SRC) + "/evacdata/" + name);
            EXPECT_TRUE(recs.has_value());
            state.evac.EvacLocs.insert(state.evac.EvacLocs.end(), recs->begin(), recs->end());
        }
        FillEvacClassNames(state.evac);
        hooks.SetPrintRequest = [this](int code) { printRequest = code; };
    }
};

TEST(EvacWindows, TimingListFillsAndADoubleClickSelectsThatRowsLocation)
{
    UiWorld w;
    EvacWindows windows(w.state, w.reporter, w.hooks);
    EvacTimingForm* form = windows.OpenEvacTimingList();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(w.printRequest, 4);
    WaitFor([&] { return !form->DeferredTimer()->isActive() && form->Grid()->rowCount() == 4; });
    ASSERT_EQ(form->Grid()->rowCount(), 4);
    EXPECT_EQ(form->windowTitle(),
              "SAMPLE DATA - Evacuation Timing - KATRINA # 20 - ALL TIMES ASSUME A DIRECT HIT  (Times=MM/DD/TT)");
    EXPECT_EQ(form->Grid()->item(0, 2)->background().color(), QColor(0, 255, 0));
    form->DownButton()->click();
    form->grab().save(testsupport::TestOutputDir() + "/evac_timing_list.png");

    // Alphabetical: Jefferson's two scenarios, then Orleans's; each row is its own location.
    form->SortAlphabeticalBtn->click();
    ASSERT_EQ(form->Grid()->item(2, 0)->text(), "LA Orleans             ");
    ASSERT_EQ(form->Grid()->item(3, 1)->text(), "SAMPLE-Tou");
    QPointer<EvacTimingForm> alive(form);
    emit form->Grid()->cellDoubleClicked(3, 0);
    EXPECT_EQ(w.state.evac.SelectedEvacLoc, 1) << "Orleans, tourist scenario";
    // Fault: the single-location chooser opened next at its last row (another
    // location), and its OK undid the choice. It opens at the chosen one now.
    const std::vector<EvacSelectRowText> rows = EvacSelectRows(w.state.evac);
    const int remembered = w.state.core.Settings.CountySelection.EvacSelectRow;
    ASSERT_GE(remembered, 1);
    ASSERT_LE(remembered, static_cast<int>(rows.size()));
    EXPECT_EQ(rows[static_cast<size_t>(remembered - 1)].LocIndex, 1);
    WaitFor([&] { return alive.isNull(); });
    EXPECT_TRUE(alive.isNull()) << "the window closes after the choice";
    EXPECT_EQ(w.printRequest, 0);
}

// Fault: the lists sorted their time cells as texts, so a storm running
// into a new year listed "01/01 02C" before "12/31 23C".
TEST(EvacWindows, GridSortsTimeCellsOnTheirHiddenHours)
{
    App();
    EvacGrid grid;
    grid.SetHeaders({"Location", "Evac. Type", "Decide"}, {1500, 900, 1000});
    auto row = [](const char* name, const char* decide, int hour, int locIndex) {
        EvacGridRow r;
        r.LocIndex = locIndex;
        r.Cells.resize(3);
        r.Cells[0].Text = name;
        r.Cells[1].Text = "SAMPLE-Res";
        r.Cells[2].Text = decide;
        r.Cells[2].HasSortKey = true;
        r.Cells[2].SortKey = hour;
        return r;
    };
    EvacGridRows rows;
    rows.Rows = {row("LA A", " 01/01 02C", 6, 0), row("LA B", " 12/31 23C", 3, 1), row("LA C", "  Hazards..", -1000, 2),
                 row("LA D", ">72 hrs ", 73, 3), row("LA E", " 12/31 21C[Past]", -1, 4)};
    grid.SetRows(rows);
    grid.SortByColumns(2, 2);
    std::vector<int> order;
    for (int r = 0; r < grid.rowCount(); ++r)
        order.push_back(grid.LocIndexOfRow(r));
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 0, 3}));
    // Cells without keys still sort on their texts.
    grid.SortByColumns(0, 1);
    EXPECT_EQ(grid.item(0, 0)->text(), "LA A");
    EXPECT_EQ(grid.item(4, 0)->text(), "LA E");
}

// Fault: the lists kept the widths drawn for 8-point type, so "SAMPLE-Res"
// and the titles "Evac. Type", "Hazards begin.." were cut off, and a wider
// window left the room beside the columns empty.
TEST(EvacWindows, GridColumnsShowTheirTextsAndGrowWithTheWindow)
{
    App();
    EvacGrid grid;
    grid.SetHeaders({"Location", "Evac. Type", "Hazards begin.."}, {1500, 600, 600});
    EvacGridRows rows;
    EvacGridRow r;
    r.Cells.resize(3);
    r.Cells[0].Text = "LA  Jefferson";
    r.Cells[1].Text = "SAMPLE-Res";
    r.Cells[2].Text = " 08/29 05C";
    rows.Rows = {r};
    grid.resize(200, 150);
    grid.show();
    grid.SetRows(rows);
    const QFontMetrics fm(grid.font());
    const QFontMetrics hfm(grid.horizontalHeader()->font());
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(grid.columnWidth(c), fm.horizontalAdvance(r.Cells[c].Text)) << c;
        EXPECT_GT(grid.columnWidth(c), hfm.horizontalAdvance(grid.horizontalHeaderItem(c)->text())) << c;
    }
    const int narrow = grid.columnWidth(0);
    grid.resize(1200, 150);
    int total = 0;
    for (int c = 0; c < 3; ++c)
        total += grid.columnWidth(c);
    EXPECT_EQ(total, grid.viewport()->width());
    EXPECT_GT(grid.columnWidth(0), narrow);
    // Back to a narrow window: the columns keep what their texts need.
    grid.resize(200, 150);
    EXPECT_EQ(grid.columnWidth(0), narrow);
}

TEST(EvacWindows, NoEvacuationDataOpensNothing)
{
    UiWorld w;
    w.state.evac.EvacLocs.clear();
    w.state.core.AppDir = "/opt/marovane";
    EvacWindows windows(w.state, w.reporter, w.hooks);
    EXPECT_EQ(windows.OpenEvacTimingList(), nullptr);
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_EQ(w.reporter.messages[0], "There were no evacuation data files (.ctt) found in /opt/marovane/evacdata");
}

TEST(EvacWindows, SingleLocationTimelineOfTheChosenLocation)
{
    UiWorld w;
    w.hooks.ChooseEvacLocation = [](QWidget*) { return 2; };
    EvacWindows windows(w.state, w.reporter, w.hooks);
    EvacSingleLocForm* form = windows.OpenEvacSingleLocation();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(w.state.evac.SingleEvacLocOnly, -1);
    WaitFor([&] { return !form->DeferredTimer()->isActive() && form->Grid()->rowCount() > 1; });
    EXPECT_EQ(form->Grid()->rowCount(), 74) << "73 hours and one empty row after them";
    EXPECT_TRUE(form->windowTitle().startsWith(
        "SAMPLE DATA - Evac Timing (Assuming a DIRECT HIT) for LA  Jefferson  SAMPLE-Res"));
    EXPECT_FALSE(form->TimelineBtn->isEnabled()) << "no timeline items";
    form->SetHeightTwips(5000);
    form->grab().save(testsupport::TestOutputDir() + "/evac_single_location.png");
    form->close();
    WaitFor([&] { return windows.SingleLocation() == nullptr; });
    EXPECT_EQ(w.state.evac.SingleEvacLocOnly, 0);

    w.hooks.ChooseEvacLocation = [](QWidget*) { return -1; };
    EvacWindows cancelled(w.state, w.reporter, w.hooks);
    EXPECT_EQ(cancelled.OpenEvacSingleLocation(), nullptr);
    EXPECT_EQ(w.state.evac.SingleEvacLocOnly, 0);
}

TEST(EvacWindows, AlertStripComesAndGoesWithTheCheck)
{
    UiWorld w;
    // Orleans residents, category 3: 48 hours; 34-kt winds at hour 10 with a
    // 100 nm radius, so the decision is 38 hours past: no alert.
    w.state.evac.AlertEvacLoc = 0;
    w.state.evac.AlertCountyIdx = 0;
    w.state.core.Basin.AvgErr.fill(40);
    EvacWindows windows(w.state, w.reporter, w.hooks);
    windows.CheckDecisionAlert();
    EXPECT_EQ(windows.Alert(), nullptr);

    // A storm twice as far (400 nm): winds at hour 30, decision 18 hours past -> none;
    // 460 nm: hour 36, decision 12 hours past -> alert.
    w.state.track = NorthboundTrack(30.0f - 460 / 60.0f, 90.0f, 10.0f, 100, 50, 25);
    windows.CheckDecisionAlert();
    ASSERT_NE(windows.Alert(), nullptr);
    EXPECT_TRUE(windows.Alert()->IsBlinking());
    EXPECT_TRUE(w.state.evac.AlertShown);

    w.state.track = NorthboundTrack(30.0f - 200 / 60.0f, 90.0f, 10.0f, 100, 50, 25);
    windows.CheckDecisionAlert();
    WaitFor([&] { return windows.Alert() == nullptr; });
    EXPECT_EQ(windows.Alert(), nullptr) << "withdrawn";

    // Alerts switched off: a check that would alert shows nothing.
    w.state.track = NorthboundTrack(30.0f - 460 / 60.0f, 90.0f, 10.0f, 100, 50, 25);
    w.state.evac.AlertEnabled = 0;
    windows.CheckDecisionAlert();
    EXPECT_EQ(windows.Alert(), nullptr);
}

TEST(EvacWindows, DontAlertMeAnyMoreSwitchesAlertsOff)
{
    UiWorld w;
    w.state.evac.AlertEvacLoc = 0;
    w.state.evac.EvacLocs[0].Arrive34Hour = 30;
    w.state.evac.EvacLocs[0].CategoryInUse = 3;
    AlertDetailsForm details(w.state, w.reporter, w.hooks, nullptr);
    EXPECT_EQ(details.ClearanceTimeLabel->text(), " 48 hours");
    EXPECT_EQ(details.TimeOffsetLabel->text(), "-18 hrs (past)");
    details.DontShowAlertOption->setChecked(true);
    details.FillAlertDetails();
    EXPECT_FALSE(details.DontShowAlertOption->isChecked()) << "refilling clears the choice";
    details.DontShowAlertOption->setChecked(true);
    details.done(QDialog::Accepted);
    EXPECT_EQ(w.state.evac.AlertEnabled, 0);
}

TEST(EvacWindows, FacilityListShowsItsNoticeWithoutFacilities)
{
    UiWorld w;
    EvacWindows windows(w.state, w.reporter, w.hooks);
    FacEvacTimingForm* form = windows.OpenFacilityTiming();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(w.printRequest, 10);
    WaitFor([&] { return !form->DeferredTimer()->isActive(); });
    ASSERT_EQ(form->Grid()->rowCount(), 1);
    EXPECT_EQ(form->Grid()->item(0, 0)->text(), "No Local ");
    EXPECT_EQ(form->Grid()->LocIndexOfRow(0), -1);
    // Sample county tables make no facility list a sample.
    ASSERT_TRUE(EvacListIsSample(w.state.evac, false));
    EXPECT_TRUE(form->windowTitle().startsWith("Facility Timing - ")) << form->windowTitle().toStdString();

    // A facility file that marks itself a sample makes the list one.
    EvacLocRec fac = w.state.evac.EvacLocs[0];
    fac.IsFacility = -1;
    fac.FacilityIndex = 0;
    w.state.evac.EvacLocs.push_back(fac);
    w.state.evac.Facilities.push_back(FacilityRec{});
    form->Recompute();
    EXPECT_TRUE(form->windowTitle().startsWith("SAMPLE DATA - Facility Timing - "))
        << form->windowTitle().toStdString();
}

// Closed windows are destroyed later; what they reset on closing must not
// undo what the window opened next has set.
TEST(EvacWindows, OpeningTheNextListKeepsItsModeAndPrintCode)
{
    UiWorld w;
    w.hooks.ChooseEvacLocation = [](QWidget*) { return 1; };
    EvacWindows windows(w.state, w.reporter, w.hooks);
    ASSERT_NE(windows.OpenEvacTimingList(), nullptr);
    ASSERT_NE(windows.OpenEvacSingleLocation(), nullptr);
    WaitFor([&] { return windows.TimingList() == nullptr; });
    QApplication::processEvents();
    EXPECT_EQ(w.printRequest, 5);
    EXPECT_EQ(w.state.evac.SingleEvacLocOnly, -1);

    ASSERT_NE(windows.OpenEvacTimingList(), nullptr);
    WaitFor([&] { return windows.SingleLocation() == nullptr; });
    QApplication::processEvents();
    EXPECT_EQ(w.printRequest, 4);
    EXPECT_EQ(w.state.evac.SingleEvacLocOnly, 0);
}

TEST(EvacWindows, DownAndUpResizeWithinTheLimits)
{
    UiWorld w;
    EvacWindows windows(w.state, w.reporter, w.hooks);
    EvacTimingForm* form = windows.OpenEvacTimingList();
    ASSERT_NE(form, nullptr);
    const int heights[] = {2580, 3830, 5080, 6330, 7500, 7500};
    for (int h : heights) {
        form->DownButton()->click();
        EXPECT_EQ(form->HeightTwips(), h);
    }
    EXPECT_FALSE(form->DownButton()->isEnabled());
    form->UpButton()->click();
    EXPECT_EQ(form->HeightTwips(), 1330);
    EXPECT_FALSE(form->UpButton()->isEnabled());
}

}  // namespace
