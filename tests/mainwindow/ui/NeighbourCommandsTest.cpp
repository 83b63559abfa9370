// The main window's commands that hand over to neighbouring tools: the
// multi-track mode's set-up step, the rain and flood tools, the download
// retries and the tool windows. A tool wired in through Neighbours() enables
// its command; without it the command stays disabled.

#include <QAction>
#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

class NeighbourCommands : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart().Sized({1000, 700})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
    }
    void TearDown() override { program.End(); }
    // Enabled states are brought up to date after every command.
    bool Enabled(const char* action)
    {
        emit form->Button("LabelBtn")->MouseDown(Qt::LeftButton);
        emit form->Button("LabelBtn")->MouseDown(Qt::LeftButton);
        return form->Action(QLatin1String(action))->isEnabled();
    }
};

// Fault: the first use after a storm load changed nothing on the screen;
// it switches to the overlay display at once, and again stays there.
TEST_F(NeighbourCommands, MultiTrackModeSwitchesAtTheFirstUse)
{
    MainWindowState& w = state.mainwindow;
    ASSERT_EQ(state.history.OverlaySetupDone, 0);
    QAction* multi = form->Action("mainmenu_DisplayMode_Multi");
    ASSERT_TRUE(multi->isEnabled());
    w.DisplayHour = 5;
    multi->trigger();
    EXPECT_EQ(w.DisplayMode, 2);
    EXPECT_TRUE(multi->isChecked());
    EXPECT_EQ(state.history.OverlaySetupDone, -1);
    EXPECT_EQ(w.DisplayHour, 0);
    multi->trigger();
    EXPECT_EQ(w.DisplayMode, 2);
    // Another storm of the same basin keeps the flag; one of another basin
    // clears it.
    ASSERT_TRUE(form->LoadStorm(app.File(QStringLiteral("data/I_2003.STM"))));
    EXPECT_EQ(state.history.OverlaySetupDone, -1);
    const QString pacific = app.File(QStringLiteral("dataepac/K_2005.STM"));
    ASSERT_TRUE(QFile::copy(app.File(QStringLiteral("data/K_2005.STM")), pacific));
    ASSERT_TRUE(form->LoadStorm(pacific));
    EXPECT_EQ(state.history.OverlaySetupDone, 0);
}

TEST_F(NeighbourCommands, ToolCommandsStayDisabledUntilTheirToolIsWiredIn)
{
    // As in a build without any of the tools.
    form->Neighbours() = MainForm::NeighbourServices{};
    const char* items[] = {"mainmenu_DisplayMode_HPC",       "mainmenuFile_DownloadByProfile",
                           "mainmenuFile_DownloadSetup",     "mainmenuFile_AutoDownload",
                           "mainmenuFile_ManualEntry",       "MainMenu_Timing_Pre34KtTides",
                           "mainmenu_GeneralMenus(0)",       "mainmenu_GeneralMenus(1)",
                           "mainmenu_Utilities_RiskProfile", "mainmenu_Utilities_RasterGraphics"};
    for (const char* item : items)
        EXPECT_FALSE(Enabled(item)) << item;
    EXPECT_FALSE(form->Button("HPCRainBtn")->isEnabled());
    EXPECT_FALSE(form->Button("FloodModeBtn")->isEnabled());
    EXPECT_FALSE(form->Button("DownloadBtn")->isEnabled());

    std::vector<std::string> shown;
    auto record = [&](const char* what) { return [&shown, what] { shown.push_back(what); }; };
    MainForm::NeighbourServices& n = form->Neighbours();
    n.LoadQPFFile = record("rain");
    n.LoadRFOFile = record("outlook");
    n.ShowAutoDownloadForm = record("auto");
    n.ShowFTPForm = record("ftp");
    n.ShowDownloadSetupForm = record("setup");
    n.ShowManualEntryForm = record("entry");
    n.ShowTideForm = record("tide");
    n.ShowShelterForm = record("shelter");
    n.ShowExerciseForm1 = record("exercise");
    n.ShowRiskProfileForm = record("risk");
    n.ShowRasterViewForm = record("raster");
    // The tide and risk-profile items show only when their data exist.
    state.hydro.TidesAvailable = -1;
    state.riskprofile.RiskProfileAvailable = -1;
    for (const char* item : items)
        EXPECT_TRUE(Enabled(item)) << item;
    EXPECT_TRUE(form->Button("HPCRainBtn")->isEnabled());
    EXPECT_TRUE(form->Button("DownloadBtn")->isEnabled());

    const struct {
        const char* item;
        const char* window;
    } windows[] = {{"mainmenuFile_DownloadSetup", "setup"},    {"mainmenuFile_AutoDownload", "ftp"},
                   {"mainmenuFile_ManualEntry", "entry"},      {"MainMenu_Timing_Pre34KtTides", "tide"},
                   {"mainmenu_GeneralMenus(0)", "shelter"},    {"mainmenu_GeneralMenus(1)", "exercise"},
                   {"mainmenu_Utilities_RiskProfile", "risk"}, {"mainmenu_Utilities_RasterGraphics", "raster"},
                   {"mainmenuFile_DownloadByProfile", "auto"}};
    for (const auto& c : windows) {
        shown.clear();
        form->Action(QLatin1String(c.item))->trigger();
        ASSERT_EQ(shown.size(), 1u) << c.item;
        EXPECT_EQ(shown[0], c.window) << c.item;
    }
    // The raster viewer leaves no hourglass behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NeighbourCommands, AutomaticDownloadIsShownAgainWhileItAsksForTheOtherSite)
{
    int shows = 0;
    form->Neighbours().ShowFTPForm = [] {};
    form->Neighbours().ShowAutoDownloadForm = [&] {
        ++shows;
        EXPECT_EQ(state.download.AutoLogon, 0);
        state.download.AutoLogon = -1;
        state.download.DownloadRetryOtherSite = shows < 3 ? -1 : 0;
    };
    emit form->Button("DownloadBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(shows, 3);
    shows = 10;  // closes without asking: shown once
    form->Action("mainmenuFile_DownloadByProfile")->trigger();
    EXPECT_EQ(shows, 11);
    // The right button opens the download panel instead.
    int panels = 0;
    form->Neighbours().ShowFTPForm = [&] { ++panels; };
    emit form->Button("DownloadBtn")->MouseDown(Qt::RightButton);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(shows, 11);
}

TEST_F(NeighbourCommands, RainButtonRunsThroughTheDaysAndLoadsOnce)
{
    int loads = 0;
    form->Neighbours().LoadQPFFile = [&] {
        ++loads;
        state.hydro.QPFLoaded = -1;
    };
    ToolButton* rain = form->Button("HPCRainBtn");
    state.hydro.AskQPFFile = -1;
    const int16_t days[] = {1, 2, 3, 1};
    for (int16_t day : days) {
        emit rain->MouseDown(Qt::RightButton);
        EXPECT_EQ(state.hydro.RainDayShown, day);
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(state.hydro.AskQPFFile, 0);  // the display reads the latest file
    EXPECT_TRUE(rain->isChecked());
    // A left click while a day is shown turns the rain off; the next one shows day 1.
    emit rain->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.hydro.RainDayShown, 0);
    EXPECT_FALSE(rain->isChecked());
    emit rain->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.hydro.RainDayShown, 1);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    // The Display Mode item toggles the same display.
    form->Action("mainmenu_DisplayMode_HPC")->trigger();
    EXPECT_EQ(state.hydro.RainDayShown, 0);
    form->Action("mainmenu_DisplayMode_HPC")->trigger();
    EXPECT_EQ(state.hydro.RainDayShown, 1);
    EXPECT_EQ(loads, 1);
}

TEST_F(NeighbourCommands, FloodButtonTogglesTheOutlookAndTheRiverGages)
{
    MainWindowState& w = state.mainwindow;
    std::vector<std::string> loads;
    MainForm::NeighbourServices& n = form->Neighbours();
    n.LoadRFOFile = [&] {
        loads.push_back("outlook");
        state.hydro.RFOLoaded = -1;
    };
    n.LoadRiverGageData = [&] { loads.push_back("stages"); };
    n.LoadRiversAndLakes = [&] { loads.push_back("rivers"); };
    ToolButton* flood = form->Button("FloodModeBtn");
    w.DisplayMode = 3;
    emit flood->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.hydro.FloodOutlookShown, -1);
    EXPECT_EQ(w.DisplayMode, 1);
    EXPECT_TRUE(w.Menu.Checked(QStringLiteral("mainmenuFlood(1)")));
    emit flood->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.hydro.FloodOutlookShown, 0);
    EXPECT_FALSE(w.Menu.Checked(QStringLiteral("mainmenuFlood(1)")));
    emit flood->MouseDown(Qt::LeftButton);
    EXPECT_EQ(loads, std::vector<std::string>{"outlook"});  // read once

    // Right: river gages on, tide gages off; the gage stages are read only
    // with a gage configuration.
    loads.clear();
    state.hydro.NOAATideGagesShown = -1;
    state.hydro.RiverGageConfigLoaded = -1;
    emit flood->MouseDown(Qt::RightButton);
    EXPECT_EQ(state.hydro.FloodMode, -1);
    EXPECT_EQ(state.hydro.NOAATideGagesShown, 0);
    EXPECT_EQ(loads, (std::vector<std::string>{"stages", "rivers"}));
    emit flood->MouseDown(Qt::RightButton);
    EXPECT_EQ(state.hydro.FloodMode, 0);
    EXPECT_FALSE(w.Menu.Checked(QStringLiteral("mainmenuFlood(6)")));
}

// An outlook that cannot be read leaves the button up, the menu item
// unchecked, no legend and the display mode as it was; the next click tries
// to read it again.
TEST_F(NeighbourCommands, FloodButtonWithoutAnOutlookStaysOff)
{
    MainWindowState& w = state.mainwindow;
    int loads = 0;
    form->Neighbours().LoadRFOFile = [&] { ++loads; };  // fails: RFOLoaded stays 0
    ToolButton* flood = form->Button("FloodModeBtn");
    w.DisplayMode = 3;
    for (int click = 1; click <= 2; ++click) {
        emit flood->MouseDown(Qt::LeftButton);
        EXPECT_EQ(loads, click);
        EXPECT_EQ(state.hydro.FloodOutlookShown, 0);
        EXPECT_EQ(w.DisplayMode, 3);
        EXPECT_FALSE(w.Menu.Checked(QStringLiteral("mainmenuFlood(1)")));
        EXPECT_FALSE(flood->isChecked());
    }
    // The Flood menu's outlook item behaves the same (it reads the file itself:
    // the shipped sample outlook is taken away).
    QFile::remove(app.File(QStringLiteral("rain/latest.rfo")));
    if (QAction* a = form->Action("mainmenuFlood(1)"); a != nullptr && a->isEnabled()) {
        a->trigger();
        EXPECT_EQ(state.hydro.FloodOutlookShown, 0);
        EXPECT_FALSE(w.Menu.Checked(QStringLiteral("mainmenuFlood(1)")));
    }
}

}  // namespace
