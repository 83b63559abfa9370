// The tide commands through the main window with Katrina 2005 from the
// shipped program folder and a small tide configuration: the tide window
// from the Timing menu (lists, one lookup per choice, the cutoff at the
// 34-kt arrival, the picks kept), the tidal flooding flag of an evacuation
// location before its 34-kt winds, anomalies set and read back on the next
// opening, and the Tides menu with the gage pick opening the tide browser.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "NOAATideFixtures.h"
#include "TideFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/MapTransform.h"
#include "basemap/ui/MapMouseHandler.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "download/ui/DownloadCommands.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "hydro/TideConfig.h"
#include "hydro/TideFloodGraph.h"
#include "hydro/TidePrediction.h"
#include "hydro/ui/NOAATideForm.h"
#include "hydro/ui/RiverGageSplash.h"
#include "hydro/ui/TideAnomalyForm.h"
#include "hydro/ui/TideForm.h"
#include "hydro/ui/TidesCommands.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/SilentFtpTransfer.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

using namespace tidetest;

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

// One station of a 2-ft semidiurnal and a 0.5-ft diurnal constituent; an
// Orleans route low point at 1 ft and a St. Bernard one at 12 ft.
void WriteTideConfig(const testsupport::TempAppDir& app, float orleansFlood = 1.0f)
{
    // The shipped state tide files and anomalies make way for the test's own.
    for (const QString& f :
         QDir(app.Path()).entryList({QStringLiteral("??.tid"), QStringLiteral("??tidean.cfg")}, QDir::Files))
        QFile::remove(app.File(f));
    WriteLines(app.File("yearepoc.cfg"), ZeroYearEpochLines(2000, 30));
    WriteLines(app.File("la.tid"),
               StateFileLines("LA", {{"NEW ORLEANS", {{1, 2.0f, 0, 28.984104f}, {2, 0.5f, 0, 15.041069f}}}},
                              {{"Orleans", "I-10 Twin Span", orleansFlood, 1, 0},
                               {"St. Bernard", "Hwy 46 at Bayou Bienvenue", 12.0f, 1, 30}}));
    WriteLines(app.File("LAtidean.cfg"), {"1.0,0.3", "0,0"});
}

class TidesMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        WriteTideConfig(app);
        using namespace noaatest;
        WriteLines(app.File("noaatide.cfg"),
                   GageFileLines({{"8761927", "LA", "New Canal Station, LA", 30.027f, 90.113f, 1.0f, 0, 15.0f}}));
        QDir(app.Path()).mkdir("tides");
        testsupport::WriteAll(app.File("tides/latest.tid"),
                              DataLine("8761927", "08/27/2005 15", Series(1.0f, 0.01f), Series(0.9f, 0.01f)) + "\r\n");

        ASSERT_TRUE(program.EditSettings([](Config2Settings& c) { c.TimeZoneCode = 3; }));
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{32, 93, 28, 87})));
        form->Module<TidesCommands>()->SetOnlineCheck([this] {
            ++onlineChecks;
            return true;
        });
        ASSERT_FALSE(state.map.Counties.empty());
        orleans = -1;
        for (size_t i = 0; i < state.evac.EvacLocs.size(); ++i)
            if (state.evac.EvacLocs[i].LocState == "LA" && state.evac.EvacLocs[i].LocName.trimmed() == "Orleans")
                orleans = static_cast<int>(i);
        ASSERT_GE(orleans, 0) << "the shipped Orleans clearance table";
        state.hydro.TidesAvailable = -1;
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    void Show(int advisory)
    {
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AdvyNumber == advisory && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.core.FiveDayMode = 0;
        ASSERT_TRUE(ComputeFcstHours(state.core, reporter));
        ASSERT_TRUE(RecomputeTrack(state.track, state.core, reporter));
    }
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        Pump();
    }
    // Opens the tide window from the Timing menu; check runs while it is open.
    void OpenTideWindow(const std::function<void(TideForm&)>& check)
    {
        form->Module<TidesCommands>()->SetTideFormRunner([&](TideForm& f) {
            check(f);
            f.reject();
        });
        Trigger("MainMenu_Timing_Pre34KtTides");
    }
    int RedInColumn(const QImage& img, double hour, int span) const
    {
        const int x = static_cast<int>(std::lround((8 + hour * 84.0 / span) * img.width() / 100));
        int n = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int y = img.height() * 20 / 100; y < img.height() * 75 / 100; ++y)
                n += (img.pixel(x + dx, y) & 0xFFFFFF) == 0xFF0000u;
        return n;
    }

    int orleans = -1;
    int onlineChecks = 0;
};

TEST_F(TidesMenu, TideWindowOnKatrina26)
{
    OpenTideWindow([&](TideForm& f) {
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
        EXPECT_EQ(f.StateList()->currentText(), " LA");
        EXPECT_EQ(f.CountyList()->currentText(), " Orleans        ");
        EXPECT_EQ(f.LocationList()->currentText(), " I-10 Twin Span");
        EXPECT_EQ(f.DateRangeList()->currentText(), " 72 hours");
        EXPECT_EQ(f.LookupCount(), 1);
        EXPECT_EQ(f.DrawCount(), 1);
        EXPECT_EQ(state.hydro.tides.CurTideLoc, 1);
        // At advisory 26 the 34-kt winds already reach Orleans: the cutoff
        // stands at hour 0 and nothing floods before it.
        EXPECT_EQ(state.evac.EvacLocs[orleans].Arrive34Hour, 0);
        EXPECT_GT(RedInColumn(f.Picture(), 0, 72), 50);
        EXPECT_FALSE(form->Module<TidesCommands>()->TideFloodsBefore34For(orleans));
        EXPECT_TRUE(state.mainwindow.AdvyDateTimeText.startsWith("KATRINA - Advisory # 26  "));

        // Another county: its first location, one lookup and one drawing.
        f.CountyList()->setCurrentIndex(1);
        EXPECT_EQ(f.LocationList()->currentText(), " Hwy 46 at Bayou Bienvenue");
        EXPECT_EQ(f.LookupCount(), 2);
        EXPECT_EQ(f.DrawCount(), 2);
        EXPECT_EQ(state.hydro.tides.CurTideLoc, 2);
        // Another span: drawn again, the tide not looked up again.
        f.DateRangeList()->setCurrentIndex(1);
        EXPECT_EQ(f.LookupCount(), 2);
        EXPECT_EQ(f.DrawCount(), 3);
    });
    EXPECT_EQ(state.hydro.tides.TideFormStatePick, 0);
    EXPECT_EQ(state.hydro.tides.TideFormCountyPick, 1);
    EXPECT_EQ(state.hydro.tides.TideFormLocPick, 0);

    // The next opening starts on those picks, with the 72-hour span again.
    OpenTideWindow([&](TideForm& f) {
        EXPECT_EQ(f.CountyList()->currentIndex(), 1);
        EXPECT_EQ(f.DateRangeList()->currentIndex(), 5);
        EXPECT_EQ(f.LookupCount(), 1);
    });
}

// Before the storm nears, the tide plus its anomaly over the Orleans low
// point floods it ahead of the 34-kt winds; a higher roadbed does not.
TEST_F(TidesMenu, FloodingBefore34KtWindsAtAnEarlierAdvisory)
{
    int advisory = 26;
    for (; advisory >= 10; --advisory) {
        Show(advisory);
        ASSERT_TRUE(ComputeDirectHitTimesNow(state, reporter));
        if (state.evac.EvacLocs[orleans].Arrive34Hour > 6 && state.evac.EvacLocs[orleans].Arrive34Hour < 73)
            break;
    }
    ASSERT_GE(advisory, 10) << "an advisory with Orleans 34-kt winds some hours ahead";
    OpenTideWindow([&](TideForm& f) {
        const int A = state.evac.EvacLocs[orleans].Arrive34Hour;
        f.Picture().save(QDir(testsupport::TestOutputDir()).filePath("tide_window_orleans.png"));
        EXPECT_GT(RedInColumn(f.Picture(), A, 72), 50) << "the cutoff at hour " << A;
    });
    EXPECT_TRUE(form->Module<TidesCommands>()->TideFloodsBefore34For(orleans));

    // The check the evacuation timing runs for each location flags it.
    EvacProgramInputs in = GatherEvacInputs(state);
    in.Tides = [&](EvacState& evac, int i) {
        if (form->Module<TidesCommands>()->TideFloodsBefore34For(i))
            evac.EvacLocs[i].TideFloodBefore34 = -1;
    };
    ASSERT_TRUE(ComputeDirectHitTimes(state.evac, state.track, in.Times, state.map.Counties, state.map.States, in.Tides,
                                      in.Advy, reporter));
    EXPECT_EQ(state.evac.EvacLocs[orleans].TideFloodBefore34, -1);

    WriteTideConfig(app, 12.0f);
    OpenTideWindow([&](TideForm&) {});
    EXPECT_FALSE(form->Module<TidesCommands>()->TideFloodsBefore34For(orleans));
    ASSERT_TRUE(ComputeDirectHitTimes(state.evac, state.track, in.Times, state.map.Counties, state.map.States, in.Tides,
                                      in.Advy, reporter));
    EXPECT_EQ(state.evac.EvacLocs[orleans].TideFloodBefore34, 0);
}

// The decision arcs and the bar graph drawn on the map at an advisory where
// the tide floods the Orleans low point before its 34-kt winds give the tide
// tools' whole warning, as the evacuation lists do.
TEST_F(TidesMenu, DecisionArcsAndBarGraphGiveTheTidalWarning)
{
    int advisory = 26;
    for (; advisory >= 10; --advisory) {
        Show(advisory);
        ASSERT_TRUE(ComputeDirectHitTimesNow(state, reporter));
        if (state.evac.EvacLocs[orleans].Arrive34Hour > 6 && state.evac.EvacLocs[orleans].Arrive34Hour < 73)
            break;
    }
    ASSERT_GE(advisory, 10);
    // The arcs of Orleans.
    state.evac.DecisionArcCount = 1;
    state.evac.DecisionArcLocs[1] = static_cast<int16_t>(orleans);
    form->UpdateMenuChecks();
    form->DoStandardPlot();
    Pump();
    reporter.messages.clear();
    auto expectWarning = [&](const char* what) {
        form->Map()->repaint();
        Pump();
        ASSERT_FALSE(reporter.messages.isEmpty()) << what;
        EXPECT_EQ(reporter.messages.last(), TidalFloodingWarningMessage()) << what;
        EXPECT_EQ(reporter.messages.last().split('\n').size(), 12) << what;
        reporter.messages.clear();
    };
    // The arcs as their setup leaves them switched on.
    state.evac.DecisionArcsOn = -1;
    form->PlotStormOnMap();
    expectWarning("decision arcs");
    state.evac.DecisionArcsOn = 0;
    Trigger("mainmenu_Timing_EvacBarGraph");
    expectWarning("bar graph");
    Trigger("mainmenu_Timing_EvacBarGraph");
}

// Anomalies set with OK are written to the state's anomaly file, so the next
// opening (which reads the files) keeps them; Cancel changes nothing.
TEST_F(TidesMenu, AnomaliesSetAreKeptOnTheNextOpening)
{
    auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* w = qobject_cast<TideAnomalyForm*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Grid()->rowCount(), 2);
            EXPECT_EQ(w->AnomalyList()->currentText(), " 1.0 Ft ABOVE Normal");
            w->AnomalyList()->setCurrentIndex(15);  // 1.5 above
            w->FudgeFactorList()->setCurrentIndex(10);
            w->ApplyToAll();
            if (ok)
                w->ClickOK();
            else
                w->ClickCancel();
        });
    };
    OpenTideWindow([&](TideForm& f) {
        const int draws = f.DrawCount();
        answer(false);
        f.ClickSetAnomaly();
        EXPECT_EQ(f.DrawCount(), draws + 1) << "cancelled, still redrawn";
        EXPECT_FLOAT_EQ(state.hydro.tides.TideLocs[1].Anomaly, 1.0f);
        answer(true);
        f.ClickSetAnomaly();
        EXPECT_FLOAT_EQ(state.hydro.tides.TideLocs[1].Anomaly, 1.5f);
        EXPECT_FLOAT_EQ(state.hydro.tides.TideLocs[2].AnomalyChange, 0);
    });
    OpenTideWindow([&](TideForm&) {
        EXPECT_FLOAT_EQ(state.hydro.tides.TideLocs[1].Anomaly, 1.5f);
        EXPECT_FLOAT_EQ(state.hydro.tides.TideLocs[1].AnomalyChange, 0);
    });
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
}

// A gage list or epoch table that cannot be read, whether the gages are
// shown or the latest data reloaded: one message naming the file with its
// folder, the layer and its check mark stay off, and the river gages stay on.
TEST_F(TidesMenu, GagesThatCannotBeReadLeaveTheLayerOff)
{
    for (const char* item : {"mainmenu_Tides_Sub(0)", "mainmenu_Tides_Sub(3)"})
        for (const char* name : {"noaatide.cfg", "yearepoc.cfg"}) {
            SCOPED_TRACE(std::string(item) + " " + name);
            const QString file = app.File(QLatin1String(name));
            const QByteArray kept = testsupport::ReadAll(file);
            ASSERT_TRUE(QFile::remove(file));
            reporter.messages.clear();
            state.hydro.FloodMode = -1;
            form->UpdateMenuChecks();
            Trigger(item);
            ASSERT_EQ(reporter.messages.size(), 1) << reporter.messages.join("\n").toStdString();
            EXPECT_TRUE(reporter.messages[0].contains(file)) << reporter.messages[0].toStdString();
            EXPECT_EQ(state.hydro.NOAATideGagesShown, 0);
            EXPECT_EQ(state.hydro.tides.NOAATidePositionsLoaded, 0);
            EXPECT_EQ(state.hydro.FloodMode, -1);
            EXPECT_FALSE(form->Action(QStringLiteral("mainmenu_Tides_Sub(0)"))->isChecked());
            testsupport::WriteAll(file, kept);
        }
    // With the files back the layer comes on.
    reporter.messages.clear();
    Trigger("mainmenu_Tides_Sub(0)");
    EXPECT_EQ(state.hydro.NOAATideGagesShown, -1);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
}

TEST_F(TidesMenu, GagesShownPickedAndBrowsed)
{
    state.hydro.FloodMode = -1;
    Trigger("mainmenu_Tides_Sub(0)");
    EXPECT_EQ(state.hydro.FloodMode, 0) << "the river gages go off first";
    EXPECT_EQ(state.hydro.NOAATideGagesShown, -1);
    EXPECT_EQ(state.hydro.tides.NOAATidePositionsLoaded, -1);
    EXPECT_EQ(state.hydro.NOAATideDataLoaded, -1);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    // The latest data were checked online once before they were read.
    EXPECT_EQ(onlineChecks, 1);
    EXPECT_TRUE(state.hydro.tides.LastTideCheckTime.isValid());

    // A right click on the gage opens the browser on it.
    MapMouseHandler* mouse = form->MapMouse();
    const QPoint px = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(30.027, 90.113);
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    NOAATideForm* browser = form->Module<TidesCommands>()->TideBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(state.hydro.tides.SelNOAAGage, 1);
    EXPECT_EQ(browser->ObsTideText()->text(), "  1.48");
    EXPECT_EQ(browser->State().LatestObs, 48);
    // The storm's closest approach to the county nearest the gage: the
    // series starts 42 hours before advisory 26, so the mark falls within the
    // 72 forecast hours after it.
    EXPECT_GE(state.hydro.tides.CPAOffset, 42);
    EXPECT_LE(state.hydro.tides.CPAOffset, 42 + 72);

    // Another advisory: the open browser draws the closest approach of that
    // advisory, not the one it was opened on.
    const QString key26 = form->Module<TidesCommands>()->ClosestApproachAdvisory();
    Show(20);
    form->DoStandardPlot();
    Pump();
    EXPECT_NE(form->Module<TidesCommands>()->ClosestApproachAdvisory(), key26);
    EXPECT_TRUE(form->Module<TidesCommands>()->ClosestApproachAdvisory().contains(
        QStringLiteral("|%1|").arg(state.core.ActiveAdvy)));
    Show(26);
    form->DoStandardPlot();
    Pump();
    EXPECT_EQ(form->Module<TidesCommands>()->ClosestApproachAdvisory(), key26);

    // A second pick refreshes the open browser.
    browser->State().TimeCursor = 10;
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    EXPECT_EQ(form->Module<TidesCommands>()->TideBrowser(), browser);
    EXPECT_EQ(browser->ObsTideText()->text(), "  1.1");

    // Escape closes the browser; the next pick opens a new one.
    browser->reject();
    Pump();
    EXPECT_EQ(form->Module<TidesCommands>()->TideBrowser(), nullptr);
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    ASSERT_NE(form->Module<TidesCommands>()->TideBrowser(), nullptr);
    EXPECT_TRUE(form->Module<TidesCommands>()->TideBrowser()->isVisible());

    form->UnloadModelessForms();
    Pump();
    EXPECT_EQ(form->Module<TidesCommands>()->TideBrowser(), nullptr);

    Trigger("mainmenu_Tides_Sub(0)");
    EXPECT_EQ(state.hydro.NOAATideGagesShown, 0);

    // "Reload LATEST" over the river gages: the river gages go off and a
    // right click on the tide gage opens its browser.
    state.hydro.FloodMode = -1;
    form->UpdateMenuChecks();
    Trigger("mainmenu_Tides_Sub(3)");
    EXPECT_EQ(state.hydro.FloodMode, 0);
    EXPECT_EQ(state.hydro.NOAATideGagesShown, -1);
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    ASSERT_NE(form->Module<TidesCommands>()->TideBrowser(), nullptr);
    EXPECT_TRUE(form->Module<TidesCommands>()->TideBrowser()->isVisible());
    form->UnloadModelessForms();
    Pump();
    Trigger("mainmenu_Tides_Sub(0)");
    EXPECT_EQ(state.hydro.NOAATideGagesShown, 0);
    onlineChecks = 1;

    // "Load OLD NOAA Tide Data" cancelled: nothing read.
    form->Module<TidesCommands>()->SetFileChooser([](const QString&) { return QString(); });
    Trigger("mainmenu_Tides_Sub(2)");
    EXPECT_EQ(state.hydro.LoadOldTideFile, 0);
    EXPECT_EQ(state.hydro.NOAATideDataLoaded, 0);
    EXPECT_EQ(onlineChecks, 1) << "an old file is not checked online";
}

// A What-IF alternate track stands in the advisory shown: the open browser
// computes its closest-approach mark for that track, as a browser opened
// afresh on it would, and for the official track again once it is restored.
TEST_F(TidesMenu, ClosestApproachFollowsAnAlternateTrack)
{
    Trigger("mainmenu_Tides_Sub(0)");
    MapMouseHandler* mouse = form->MapMouse();
    const QPoint px = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(30.027, 90.113);
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    NOAATideForm* browser = form->Module<TidesCommands>()->TideBrowser();
    ASSERT_NE(browser, nullptr);
    const QString official = form->Module<TidesCommands>()->ClosestApproachAdvisory();
    const int32_t officialCPA = state.hydro.tides.CPAOffset;
    ASSERT_LT(officialCPA, 169);

    // The mark a browser computes from the start on what is shown now.
    auto fresh = [&] {
        const int32_t kept = state.hydro.tides.CPAOffset;
        const int16_t last = state.hydro.tides.LastGraphGage;
        state.hydro.tides.LastGraphGage = 0;
        browser->NOAATideFormRefresh();
        const int32_t v = state.hydro.tides.CPAOffset;
        state.hydro.tides.CPAOffset = kept;
        state.hydro.tides.LastGraphGage = last;
        browser->NOAATideFormRefresh();
        return v;
    };

    Trigger("mainmenu_WhatIfs_TrackLeft");
    ASSERT_EQ(state.whatif.AltTrackActive, -1);
    ASSERT_EQ(form->Module<TidesCommands>()->TideBrowser(), browser) << "the browser stays open";
    EXPECT_NE(form->Module<TidesCommands>()->ClosestApproachAdvisory(), official);
    const int32_t leftCPA = state.hydro.tides.CPAOffset;
    EXPECT_EQ(leftCPA, fresh());
    EXPECT_NE(leftCPA, officialCPA) << "the turned track passes the gage's parish at another hour";

    Trigger("mainmenu_WhatIfs_RestoreOriginal");
    EXPECT_EQ(state.whatif.AltTrackActive, 0);
    EXPECT_EQ(form->Module<TidesCommands>()->ClosestApproachAdvisory(), official);
    EXPECT_EQ(state.hydro.tides.CPAOffset, officialCPA);
}

// The shipped program folder as it is, Katrina's advisory 26 shown over the
// landfall states (no online check of the tide data).
class TidesShipped : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.EditSettings([](Config2Settings& c) { c.TimeZoneCode = 3; }));
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{32, 93, 28, 87})));
        form->Module<TidesCommands>()->SetOnlineCheck([] { return false; });
        // As start-up finds the state tide files.
        state.hydro.TidesAvailable = -1;
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    // Shows the tide gages and right-clicks New Canal (Lake Pontchartrain).
    void PickNewCanal()
    {
        QAction* gages = form->Action(QStringLiteral("mainmenu_Tides_Sub(0)"));
        ASSERT_NE(gages, nullptr);
        gages->trigger();
        Pump();
        ASSERT_EQ(state.hydro.NOAATideGagesShown, -1);
        const QPoint px = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(30.0272, 90.1133);
        form->MapMouse()->Feed(0, Qt::RightButton, px);
        form->MapMouse()->Feed(2, Qt::RightButton, px);
        Pump();
    }
};

// The tide browser on a fresh installation: the shipped gage data draw the
// gage's tides (the observed circles and the predicted line), say SAMPLE
// DATA, and place the storm's closest approach on the series.
TEST_F(TidesShipped, GageBrowserShowsTheShippedSampleTides)
{
    PickNewCanal();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    NOAATideForm* browser = form->Module<TidesCommands>()->TideBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    const TideState& t = state.hydro.tides;
    ASSERT_GE(t.SelNOAAGage, 1);
    EXPECT_EQ(t.NOAATideGages[t.SelNOAAGage].GageId, "8761927");
    EXPECT_EQ(browser->State().LatestObs, 48);
    EXPECT_NE(browser->ObsTideText()->text(), " N/A");
    EXPECT_FALSE(browser->ObsTideText()->text().isEmpty());
    EXPECT_EQ(browser->ResidualText()->text().trimmed(), ".") << "observed = predicted";

    const QImage& img = browser->Picture();
    int blue = 0, black = 0, red = 0;
    for (int x = img.width() * 7 / 100; x < img.width() * 92 / 100; ++x)
        for (int y = img.height() * 16 / 100; y < img.height() * 78 / 100; ++y) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            blue += p == 0x0000FFu;
            black += p == 0u;
        }
    for (int x = img.width() / 2; x < img.width(); ++x)
        for (int y = 0; y < img.height() * 9 / 100; ++y)
            red += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    EXPECT_GT(blue, 100) << "the observed circles";
    EXPECT_GT(black, 100) << "the predicted line";
    EXPECT_GT(red, 30) << "SAMPLE DATA on the title line";
    // Advisory 26 (29 Aug 09 UTC) is hour 45 of the series: the closest
    // approach falls within its forecast hours.
    EXPECT_GE(t.CPAOffset, 45);
    EXPECT_LE(t.CPAOffset, 45 + 72);
}

// Without gage data the pick says once that the gage has none and opens no
// empty window: the window drew its graph twice, and the second drawing,
// sent back to "no gage", said "Subscript out of range".
TEST_F(TidesShipped, GageWithoutDataOpensNoEmptyBrowser)
{
    ASSERT_TRUE(QFile::remove(app.File(QStringLiteral("tides/latest.tid"))));
    PickNewCanal();
    ASSERT_EQ(reporter.messages.size(), 1) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(reporter.messages[0].startsWith(QLatin1String(" No Current NOAA Data found for gage \nNew Canal")))
        << reporter.messages[0].toStdString();
    EXPECT_EQ(form->Module<TidesCommands>()->TideBrowser(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<NOAATideForm*>(w) && w->isVisible()) << "an empty browser window";
}

// A fresh installation as the program starts it (Katrina at its latest
// advisory): the first right click on a gage opens the browser on the
// shipped sample tides, with no message.
TEST(TidesFreshInstall, FirstGagePickOfTheStartedProgramShowsItsTides)
{
    App();
    testsupport::StartedProgram program;
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    {
        ASSERT_TRUE(program.Start());
        AppSession& session = program.Session();
        MainForm* form = session.Form();
        ASSERT_NE(form, nullptr);
        Pump();
        reporter.messages.clear();
        form->Module<TidesCommands>()->SetOnlineCheck([] { return false; });
        QAction* gages = form->Action(QStringLiteral("mainmenu_Tides_Sub(0)"));
        ASSERT_NE(gages, nullptr);
        ASSERT_TRUE(gages->isEnabled());
        gages->trigger();
        Pump();
        ASSERT_EQ(state.hydro.NOAATideGagesShown, -1);
        // Zoomed in on the landfall so that the gages lie apart on the map.
        state.map.Extent = MapExtent{32, 93, 28, 87};
        form->PlotStormOnMap();
        Pump();
        const QPoint px = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(29.2633, 89.9567);
        form->MapMouse()->Feed(0, Qt::RightButton, px);
        form->MapMouse()->Feed(2, Qt::RightButton, px);
        Pump();
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
        NOAATideForm* browser = form->Module<TidesCommands>()->TideBrowser();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->isVisible());
        const TideState& t = state.hydro.tides;
        EXPECT_EQ(t.NOAATideGages[t.SelNOAAGage].GageId, "8761724") << "Grand Isle";
        EXPECT_NE(browser->PredictedTideText()->text(), " N/A");
        int blue = 0;
        const QImage& img = browser->Picture();
        for (int x = 0; x < img.width(); ++x)
            for (int y = img.height() * 16 / 100; y < img.height() * 78 / 100; ++y)
                blue += (img.pixel(x, y) & 0xFFFFFF) == 0x0000FFu;
        EXPECT_GT(blue, 100) << "the observed circles";
        program.End();
    }
    Pump();
}

// A damaged gage data file: a pick says once that the file could not be
// read (the pick reads it, not again the window's drawing) and that the
// gage has no data, and opens no window.
TEST_F(TidesShipped, DamagedGageDataAreSaidOncePerPick)
{
    const QString data = app.File(QStringLiteral("tides/latest.tid"));
    testsupport::WriteAll(data, QByteArray("short\r\n"));
    QAction* gages = form->Action(QStringLiteral("mainmenu_Tides_Sub(0)"));
    ASSERT_NE(gages, nullptr);
    gages->trigger();
    Pump();
    ASSERT_EQ(state.hydro.NOAATideGagesShown, -1);
    ASSERT_EQ(reporter.messages.size(), 1) << reporter.messages.join("\n").toStdString();
    reporter.messages.clear();
    const QPoint px = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(30.0272, 90.1133);
    form->MapMouse()->Feed(0, Qt::RightButton, px);
    form->MapMouse()->Feed(2, Qt::RightButton, px);
    Pump();
    ASSERT_EQ(reporter.messages.size(), 2) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(reporter.messages[0], "The file " + data + " could not be loaded or had errors");
    EXPECT_TRUE(reporter.messages[1].startsWith(QLatin1String(" No Current NOAA Data found for gage ")));
    EXPECT_EQ(form->Module<TidesCommands>()->TideBrowser(), nullptr);
}

// The tide window opens from the Timing menu on Katrina's advisory 26 and
// predicts the tide of a NOAA station of the landfall states.
TEST_F(TidesShipped, TideWindowOnKatrina26PredictsAShippedStation)
{
    bool shown = false;
    form->Module<TidesCommands>()->SetTideFormRunner([&](TideForm& f) {
        shown = true;
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
        EXPECT_EQ(state.hydro.tides.TideStationCount, 9);
        EXPECT_TRUE(f.LocationList()->currentText().contains(QLatin1String("(SAMPLE flood level)")))
            << f.LocationList()->currentText().toStdString();
        EXPECT_GT(state.hydro.tides.CurTideLoc, 0);
        const auto [lo, hi] =
            std::minmax_element(state.hydro.tides.HourlyTide.begin(), state.hydro.tides.HourlyTide.begin() + 73);
        EXPECT_GT(*hi - *lo, 0.3f) << "a real tide, not a flat line";
        EXPECT_LT(*hi - *lo, 4.0f);
        f.reject();
    });
    QAction* a = form->Action(QStringLiteral("MainMenu_Timing_Pre34KtTides"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    Pump();
    EXPECT_TRUE(shown);
}

// Showing the tide gages checks latest.tid online behind the gage data
// notice; against a silent site its Close ends the check at once, no check
// time is stamped and the data on disk are read.
TEST_F(TidesMenu, TideCheckBehindTheNoticeEndsOnClose)
{
    form->Module<TidesCommands>()->SetOnlineCheck({});
    form->Module<DownloadCommands>()->SetTransferFactory([] { return std::make_unique<SilentFtpTransfer>(); });
    bool found = false;
    QString shown;
    QTimer::singleShot(800, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<RiverGageSplash*>(w); s && s->isVisible()) {
                found = true;
                shown = s->Label()->text();
                s->ClickClose();
            }
    });
    QElapsedTimer clock;
    clock.start();
    Trigger("mainmenu_Tides_Sub(0)");
    EXPECT_TRUE(found) << "the tide check has its notice";
    EXPECT_EQ(shown, RiverGageCheckingText());
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_FALSE(state.hydro.tides.LastTideCheckTime.isValid());
    EXPECT_EQ(state.hydro.NOAATideDataLoaded, -1) << "the data on disk are read";
    EXPECT_EQ(state.hydro.NOAATideGagesShown, -1);
}

}  // namespace
