// The main window's commands that hand over to the neighbouring tools: the
// multi-track overlay mode, the rain and flood displays, the downloads, and
// the windows of manual entry, tides, shelters, the exercise wizard, the risk
// profile and the raster viewer. Each command keeps the main window's part
// (animation, alternate track, display mode, flags, redraw) and calls the
// tool through MainForm::Neighbours(); a command whose tool is not wired in
// stays disabled.

#include <QApplication>
#include <QTimer>

#include "mainwindow/MainWindowState.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "plot/PlotState.h"
#include "state/ProgramState.h"

namespace {

bool Has(const std::function<void()>& f)
{
    return static_cast<bool>(f);
}

}  // namespace

void MainForm::ConnectNeighbourCommands(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    // The tools fill these entries after the commands are connected.
    NeighbourServices* n = &neighbours_;
    auto stop = [this] {
        animateTimer_->stop();
        state_.mainwindow.AnimateRunning = false;
    };
    auto when = [this](const char* name, std::function<bool()> available) {
        availableIf_[QLatin1String(name)] = std::move(available);
    };
    // (R) the official forecast track goes back in place of an alternate one.
    auto restoreTrack = [this] {
        DisplayFlags& f = state_.mainwindow.Flags;
        if (f.AltTrackActive == 0)
            return false;
        RestoreOriginalTrack();
        state_.plot.ComputedAdvy = 0;
        f.AltTrackActive = 0;
        return true;
    };
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };

    // Display Mode, "Multi-Track (Overlay) Mode": the first use after a
    // storm load only sets the overlays up; the display changes on the next.
    onAction(QStringLiteral("mainmenu_DisplayMode_Multi"), [this, stop] {
        MainWindowState& w = state_.mainwindow;
        DisplayFlags& f = w.Flags;
        w.DisplayHour = 0;
        f.ErrorEllipseMode = 0;
        stop();
        f.StormPlotsHidden = 0;
        if (f.OverlaySetupDone == 0) {
            f.OverlaySetupDone = -1;
            return;
        }
        if (w.DisplayMode == 2)
            return;
        w.DisplayMode = 2;
        UpdateMenuChecks();
        PlotStormOnMap();
    });

    // Rain: the display mode item and the HPCRainBtn tool. The animation
    // keeps running; a first display reads the latest forecast file.
    // The rain items of the Display Mode and Rain menus, unchecked when a
    // rain display could not be shown (the mode restored may not touch them).
    auto uncheckRain = [this] {
        for (const char* item : {"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_DisplayHPCDay2",
                                 "mainmenu_Rain_DisplayHPCDay3", "mainmenu_DisplayMode_HPC"})
            state_.mainwindow.Menu.Check(QLatin1String(item), false);
    };
    // True when a forecast is in memory afterwards; a failed read has said
    // so in its own message.
    auto loadRainIfNeeded = [this, n] {
        DisplayFlags& f = state_.mainwindow.Flags;
        if (f.QPFLoaded == 0) {
            f.AskQPFFile = 0;
            if (n->LoadQPFFile)
                n->LoadQPFFile();
        }
        return f.QPFLoaded != 0;
    };
    onAction(QStringLiteral("mainmenu_DisplayMode_HPC"), [this, loadRainIfNeeded, uncheckRain] {
        MainWindowState& w = state_.mainwindow;
        DisplayFlags& f = w.Flags;
        if (f.RainDayShown <= 0) {
            const int16_t modeBefore = w.DisplayMode;
            f.RainDayShown = 1;
            w.DisplayMode = 1;
            if (!loadRainIfNeeded()) {
                // No forecast: the rain display stays off, as before the click.
                f.RainDayShown = 0;
                w.DisplayMode = modeBefore;
                uncheckRain();
                UpdateMenuChecks();
                return;
            }
        } else {
            f.RainDayShown = 0;
        }
        UpdateMenuChecks();
        PlotStormOnMap();
    });
    when("mainmenu_DisplayMode_HPC", [n] { return Has(n->LoadQPFFile); });
    onButton("HPCRainBtn", [this, loadRainIfNeeded, uncheckRain](Qt::MouseButton button) {
        map_->setFocus();
        MainWindowState& w = state_.mainwindow;
        DisplayFlags& f = w.Flags;
        const int16_t dayBefore = f.RainDayShown;
        const int16_t modeBefore = w.DisplayMode;
        if (button == Qt::LeftButton) {
            if (f.RainDayShown > 0) {
                f.RainDayShown = 0;
                map_->setProperty("helpContextId", 10);
                UpdateMenuChecks();
                PlotStormOnMap();
                return;
            }
            f.RainDayShown = 1;
        } else {
            // Days 1, 2, 3 in turn.
            f.RainDayShown = static_cast<int16_t>(f.RainDayShown + 1 > 3 ? 1 : f.RainDayShown + 1);
        }
        w.DisplayMode = 1;
        if (!loadRainIfNeeded()) {
            // No forecast: the button, the menu and the map stay as they were.
            f.RainDayShown = dayBefore;
            w.DisplayMode = modeBefore;
            if (dayBefore == 0)
                uncheckRain();
            UpdateMenuChecks();
            return;
        }
        map_->setProperty("helpContextId", 830);
        UpdateMenuChecks();
        PlotStormOnMap();
    });
    when("HPCRainBtn", [n] { return Has(n->LoadQPFFile); });

    // FloodModeBtn: left the river flood outlook, right the river gages.
    onButton("FloodModeBtn", [this, n](Qt::MouseButton button) {
        MainWindowState& w = state_.mainwindow;
        DisplayFlags& f = w.Flags;
        MenuModel& m = w.Menu;
        const QString outlookItem = QStringLiteral("mainmenuFlood(1)");
        const QString gageItem = QStringLiteral("mainmenuFlood(6)");
        if (button == Qt::LeftButton) {
            map_->setFocus();
            map_->setProperty("helpContextId", 940);
            if (m.Checked(outlookItem)) {
                m.Check(outlookItem, false);
                f.FloodOutlookShown = 0;
            } else {
                const int16_t modeBefore = w.DisplayMode;
                m.Check(outlookItem, true);
                f.FloodOutlookShown = -1;
                w.DisplayMode = 1;
                if (f.RFOLoaded == 0 && n->LoadRFOFile)
                    n->LoadRFOFile();
                if (f.RFOLoaded == 0) {
                    // No outlook: no legend, no check mark, the button up.
                    m.Check(outlookItem, false);
                    f.FloodOutlookShown = 0;
                    w.DisplayMode = modeBefore;
                    UpdateMenuChecks();
                    return;
                }
            }
            UpdateMenuChecks();
            DoStandardPlot();
            return;
        }
        if (ToolButton* b = Button(QStringLiteral("FloodModeBtn"))) {
            b->setProperty("helpContextId", 980);
            b->setFocus();
        }
        UnloadModelessForms();
        if (f.FloodMode != 0) {
            f.FloodMode = 0;
            m.Check(gageItem, false);
        } else {
            if (f.RiverGageConfigLoaded == -1 && n->LoadRiverGageData)
                n->LoadRiverGageData();
            if (n->LoadRiversAndLakes)
                n->LoadRiversAndLakes();
            w.DisplayMode = 1;
            f.FloodMode = -1;
            m.Check(gageItem, true);
            // River gages and tide gages are never picked at once.
            if (f.NOAATideGagesShown == -1)
                f.NOAATideGagesShown = 0;
        }
        SetMapBoundaries(0);
        UpdateMenuChecks();
        DoStandardPlot();
    });
    when("FloodModeBtn", [n] { return Has(n->LoadRFOFile); });

    // Downloads. The automatic download is shown again as long as it closes
    // asking to try the other site.
    auto autoDownload = [this, n] {
        DisplayFlags& f = state_.mainwindow.Flags;
        do {
            f.DownloadRetryOtherSite = 0;
            f.AutoLogon = 0;
            if (!n->ShowAutoDownloadForm)
                return;
            n->ShowAutoDownloadForm();
        } while (f.DownloadRetryOtherSite == -1);
    };
    onAction(QStringLiteral("mainmenuFile_DownloadByProfile"), autoDownload);
    when("mainmenuFile_DownloadByProfile", [n] { return Has(n->ShowAutoDownloadForm); });
    onAction(QStringLiteral("mainmenuFile_DownloadSetup"), [stop, n, call] {
        stop();
        call(n->ShowDownloadSetupForm);
    });
    when("mainmenuFile_DownloadSetup", [n] { return Has(n->ShowDownloadSetupForm); });
    onAction(QStringLiteral("mainmenuFile_AutoDownload"), [this, restoreTrack, n, call] {
        if (restoreTrack()) {
            UpdateMenuChecks();
            DoStandardPlot();
        }
        call(n->ShowFTPForm);
    });
    when("mainmenuFile_AutoDownload", [n] { return Has(n->ShowFTPForm); });
    onButton("DownloadBtn", [this, restoreTrack, autoDownload, n, call](Qt::MouseButton button) {
        map_->setFocus();
        if (restoreTrack()) {
            UpdateMenuChecks();
            DoStandardPlot();
        }
        if (button == Qt::LeftButton) {
            autoDownload();
        } else {
            state_.mainwindow.Flags.AutoLogon = 0;
            call(n->ShowFTPForm);
        }
    });
    when("DownloadBtn", [n] { return Has(n->ShowAutoDownloadForm) && Has(n->ShowFTPForm); });

    // The windows of the other tools.
    onAction(QStringLiteral("mainmenuFile_ManualEntry"), [stop, n, call] {
        stop();
        call(n->ShowManualEntryForm);
    });
    when("mainmenuFile_ManualEntry", [n] { return Has(n->ShowManualEntryForm); });
    onAction(QStringLiteral("MainMenu_Timing_Pre34KtTides"), [n, call] { call(n->ShowTideForm); });
    when("MainMenu_Timing_Pre34KtTides", [n] { return Has(n->ShowTideForm); });
    onAction(QStringLiteral("mainmenu_GeneralMenus(0)"), [n, call] { call(n->ShowShelterForm); });
    when("mainmenu_GeneralMenus(0)", [n] { return Has(n->ShowShelterForm); });
    onAction(QStringLiteral("mainmenu_GeneralMenus(1)"), [n, call] { call(n->ShowExerciseForm1); });
    when("mainmenu_GeneralMenus(1)", [n] { return Has(n->ShowExerciseForm1); });
    onAction(QStringLiteral("mainmenu_Utilities_RiskProfile"), [n, call] { call(n->ShowRiskProfileForm); });
    when("mainmenu_Utilities_RiskProfile", [n] { return Has(n->ShowRiskProfileForm); });
    onAction(QStringLiteral("mainmenu_Utilities_RasterGraphics"), [n, call] {
        // The viewer sets the pointer back when it has loaded.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        call(n->ShowRasterViewForm);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
    when("mainmenu_Utilities_RasterGraphics", [n] { return Has(n->ShowRasterViewForm); });
}
