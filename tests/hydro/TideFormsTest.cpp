// The tide windows offscreen on small fixtures: the tide window's cascaded
// lists and remembered picks, the anomaly window's lists and selection, and
// the tide browser's scale, time-frame, key and click handling.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "TideFixtures.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "hydro/TideConfig.h"
#include "hydro/ui/NOAATideForm.h"
#include "hydro/ui/TideAnomalyForm.h"
#include "hydro/ui/TideForm.h"

using namespace tidetest;

namespace {

void EnsureApp()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "test_hydro_tides_forms";
        static char* argv[] = {arg0, nullptr};
        // Never destroyed: the application outlives every window of the tests.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
}

class TideWindow : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        WriteLines(app.File("yearepoc.cfg"), ZeroYearEpochLines());
        // Alabama, then Florida, then Alabama again: each run is listed.
        WriteLines(app.File("al.tid"), StateFileLines("AL", {{"MOBILE", {{1, 1.0f, 0, 15.0f}}}},
                                                      {{"Mobile", "Causeway", 4, 1, 0},
                                                       {"Mobile", "Dauphin Island Pkwy", 3, 1, 0},
                                                       {"Baldwin", "Fort Morgan Road", 3.5f, 1, 0}}));
        WriteLines(app.File("fl.tid"),
                   StateFileLines("FL", {{"PENSACOLA", {}}}, {{"Escambia", "Pensacola Beach", 5, 1, 0}}));
        WriteLines(app.File("ALtidean.cfg"), {"-0.5,0", "0.4,0.2", "0,0"});
        core.AppDir = app.Path();
        core.AdvyCount = 1;
        core.ActiveAdvy = 1;
        core.AdvyRecs[1].StormName = "IVAN";
        core.AdvyRecs[1].AdvyNumber = 54;
        for (int h = 0; h < 121; ++h)
            core.Time.HourlyUTCTime[h] = QDateTime(QDate(2004, 9, 15), QTime(15, 0), Qt::UTC).addSecs(3600LL * h);
    }
    std::unique_ptr<TideForm> Open()
    {
        TideFormHooks hooks;
        hooks.ComputeDirectHitTimes = [this] { ++directHit; };
        hooks.Arrive34Hour = [](const QString&, const QString&) { return 20; };
        return std::make_unique<TideForm>(nullptr, tides, core, 0, rep, hooks);
    }
    testsupport::TempAppDir app;
    CoreState core;
    TideState tides;
    RecordingReporter rep;
    int directHit = 0;
};

TEST_F(TideWindow, FirstOpeningAndCascades)
{
    auto f = Open();
    EXPECT_EQ(directHit, 1);
    ASSERT_EQ(f->StateList()->count(), 2);
    EXPECT_EQ(f->StateList()->itemText(0), " AL");
    EXPECT_EQ(f->StateList()->itemText(1), " FL");
    EXPECT_EQ(f->CountyList()->count(), 2);
    EXPECT_EQ(f->LocationList()->count(), 2);
    EXPECT_EQ(f->LocationList()->currentText(), " Causeway");
    EXPECT_EQ(f->LookupCount(), 1);
    EXPECT_EQ(f->DrawCount(), 1);
    EXPECT_EQ(tides.CurTideLoc, 1);

    // A state choice: its first county and location, one lookup, one drawing.
    f->StateList()->setCurrentIndex(1);
    EXPECT_EQ(f->CountyList()->currentText(), " Escambia       ");
    EXPECT_EQ(f->LocationList()->currentText(), " Pensacola Beach");
    EXPECT_EQ(f->LookupCount(), 2);
    EXPECT_EQ(f->DrawCount(), 2);
    EXPECT_EQ(tides.CurTideLoc, 4);
    // A location choice looks up and draws once.
    f->StateList()->setCurrentIndex(0);
    f->LocationList()->setCurrentIndex(1);
    EXPECT_EQ(tides.CurTideLoc, 2);
    EXPECT_EQ(f->LookupCount(), 4);
    f->reject();
    EXPECT_EQ(tides.TideFormStatePick, 0);
    EXPECT_EQ(tides.TideFormCountyPick, 0);
    EXPECT_EQ(tides.TideFormLocPick, 1);
}

TEST_F(TideWindow, RememberedPickBeyondItsListSelectsNothing)
{
    WriteLines(app.File("anomdefs.cfg"), {"0", "5", "0"});
    auto f = Open();
    EXPECT_EQ(f->StateList()->currentIndex(), 0);
    EXPECT_EQ(f->CountyList()->currentIndex(), -1);
    // With no county chosen no location is listed; the graph says so rather
    // than showing the tide of the location looked up before.
    EXPECT_EQ(f->LocationList()->count(), 0);
    EXPECT_EQ(f->DrawCount(), 1);
    EXPECT_TRUE(rep.messages.isEmpty());
    // Inside the plot box (8..92 across, 22..85 up).
    int red = 0, blue = 0;
    const QImage& img = f->Picture();
    for (int y = img.height() * 16 / 100; y < img.height() * 77 / 100; ++y)
        for (int x = img.width() * 9 / 100; x < img.width() * 91 / 100; ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            red += c == 0xFF0000;
            blue += c == 0x0000FF;
        }
    EXPECT_GT(red, 30) << "no tide location";
    EXPECT_EQ(blue, 0) << "no curve of another place";
}

TEST_F(TideWindow, AnomalyWindowRowsListsAndSelection)
{
    GetTidalConfig(tides, app.Path(), rep);
    TideAnomalyForm w(nullptr, tides, " al ");
    ASSERT_EQ(w.Grid()->rowCount(), 2);
    EXPECT_EQ(w.Grid()->item(0, 0)->text(), "AL Mobile         ");
    EXPECT_EQ(w.Grid()->item(0, 1)->text(), " 0.5 Ft BELOW Normal");
    // The lists open on row 1's values.
    EXPECT_EQ(w.AnomalyList()->currentIndex(), 35);
    EXPECT_EQ(w.FudgeFactorList()->currentIndex(), 10);
    EXPECT_EQ(w.AnomalyList()->count(), 41);

    // A selection dragged upwards from row 2 to row 1.
    w.AnomalyList()->setCurrentIndex(0);
    w.Grid()->setCurrentCell(1, 0);
    w.Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    w.ApplyToSelected();
    EXPECT_EQ(w.Grid()->item(0, 1)->text(), " 3.0 Ft ABOVE Normal");
    EXPECT_EQ(w.Grid()->item(1, 1)->text(), " 3.0 Ft ABOVE Normal");
    w.ClickOK();
    EXPECT_FLOAT_EQ(tides.TideLocs[1].Anomaly, 3.0f);
    EXPECT_FLOAT_EQ(tides.TideLocs[2].Anomaly, 3.0f);
    EXPECT_FLOAT_EQ(tides.TideLocs[3].Anomaly, 3.0f);
    EXPECT_FLOAT_EQ(tides.TideLocs[4].Anomaly, 0) << "another state";
}

// OK writes back the rows an Apply reached and nothing else: Mobile's second
// location keeps its own 0.4 ft and 0.27 ft a day, which its row (showing the
// first location, one decimal) never held.
TEST_F(TideWindow, AnomalyWindowOkLeavesRowsNotApplied)
{
    WriteLines(app.File("ALtidean.cfg"), {"-0.5,0", "0.4,0.27", "0,0"});
    GetTidalConfig(tides, app.Path(), rep);
    {
        TideAnomalyForm w(nullptr, tides, "AL");
        w.ClickOK();
    }
    EXPECT_FLOAT_EQ(tides.TideLocs[1].Anomaly, -0.5f);
    EXPECT_FLOAT_EQ(tides.TideLocs[2].Anomaly, 0.4f);
    EXPECT_FLOAT_EQ(tides.TideLocs[2].AnomalyChange, 0.27f);

    TideAnomalyForm w(nullptr, tides, "AL");
    w.AnomalyList()->setCurrentIndex(20);     // 1.0 above
    w.FudgeFactorList()->setCurrentIndex(7);  // 0.3 a day
    w.Grid()->setCurrentCell(1, 0);
    w.ApplyToSelected();
    w.ClickOK();
    EXPECT_FLOAT_EQ(tides.TideLocs[3].Anomaly, 1.0f) << "Baldwin, applied";
    EXPECT_FLOAT_EQ(tides.TideLocs[3].AnomalyChange, 0.3f);
    EXPECT_FLOAT_EQ(tides.TideLocs[1].Anomaly, -0.5f) << "Mobile, not applied";
    EXPECT_FLOAT_EQ(tides.TideLocs[2].Anomaly, 0.4f);
    EXPECT_FLOAT_EQ(tides.TideLocs[2].AnomalyChange, 0.27f);
}

// ------------------------------------------------------------ tide browser

class Browser : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        NOAATideFormHooks hooks;
        hooks.Draw = [this](QPainter&, QSize, NOAATideBrowserState& st, NOAATideValueTexts&) {
            ++draws;
            st.HourWidth = 85.0f / (13 * st.TimeFrameStep);
            if (st.TimeCursor > 13 * st.TimeFrameStep - 1)
                st.TimeCursor = 13 * st.TimeFrameStep - 1;
            return true;
        };
        f = std::make_unique<NOAATideForm>(nullptr, hooks);
    }
    std::unique_ptr<NOAATideForm> f;
    int draws = 0;
};

TEST_F(Browser, TimeFrameSteps)
{
    const int longer[] = {8, 10, 12, 13};
    for (int step : longer) {
        f->ClickLonger();
        EXPECT_EQ(f->State().TimeFrameStep, step);
    }
    EXPECT_FALSE(f->LongerTFBtn()->isEnabled());
    const int shorter[] = {12, 10, 8, 6};
    for (int step : shorter) {
        f->ClickShorter();
        EXPECT_EQ(f->State().TimeFrameStep, step);
    }
    EXPECT_FALSE(f->ShorterTFBtn()->isEnabled());
    EXPECT_TRUE(f->LongerTFBtn()->isEnabled());
}

TEST_F(Browser, ScaleLimits)
{
    for (int i = 0; i < 5; ++i)
        f->ClickLower();
    EXPECT_FLOAT_EQ(f->State().ScaleFactor, 3);
    EXPECT_FALSE(f->LowerBtn()->isEnabled());
    for (int i = 0; i < 10; ++i)
        f->ClickHigher();
    EXPECT_FLOAT_EQ(f->State().ScaleFactor, 1);
    EXPECT_FALSE(f->HigherBtn()->isEnabled());
    f->ClickLower();
    EXPECT_TRUE(f->HigherBtn()->isEnabled());
    EXPECT_TRUE(f->LowerBtn()->isEnabled());
}

TEST_F(Browser, KeysAndClicks)
{
    f->State().TimeCursor = 0;
    f->PressKey(Qt::Key_Left);
    EXPECT_EQ(f->State().TimeCursor, 0);
    f->State().TimeCursor = 77;
    f->PressKey(Qt::Key_Right);
    EXPECT_EQ(f->State().TimeCursor, 77) << "kept at the last hour of the frame";

    // Hour i stands at 7 + (i + 1) x width: a click there selects i.
    const int before = draws;
    const float w = f->State().HourWidth;
    f->ClickCanvasAt(7 + 21 * w);
    EXPECT_EQ(f->State().TimeCursor, 20);
    EXPECT_EQ(draws, before + 1);
    // Left of the box: hour 0, not redrawn.
    f->ClickCanvasAt(3);
    EXPECT_EQ(f->State().TimeCursor, 0);
    EXPECT_EQ(draws, before + 1);
}

}  // namespace
