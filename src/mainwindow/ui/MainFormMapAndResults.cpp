// The main window's map mouse, its pan and area-selection tools, and the
// commands that open the track result windows and switch the statistics
// graph. Kept apart from MainForm.cpp so that the frame and the menus stay
// readable; every command here ends in the same menu-state refresh.

#include <QMenu>
#include <QTimer>

#include "basemap/MapBoundaries.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapCommands.h"
#include "mainwindow/ui/MapMouseHandler.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "mainwindow/ui/TrackCommands.h"
#include "state/ProgramState.h"

void MainForm::ConnectMapAndResultCommands(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    auto stopAnimation = [this] {
        animateTimer_->stop();
        state_.mainwindow.AnimateRunning = false;
    };

    // Track result windows (owned by this window through Qt's parent).
    trackCommands_ = new TrackCommands(*this, state_, reporter_);
    trackCommands_->StopAnimation = stopAnimation;
    trackCommands_->CloseAllResultWindows = [this] { UnloadModelessForms(); };
    auto toggleGraph = [this] {
        MainWindowState& w = state_.mainwindow;
        w.Flags.StatsGraphOn = w.Flags.StatsGraphOn == -1 ? 0 : -1;
        UpdateMenuChecks();
        PlotStormOnMap();
    };
    trackCommands_->ShowStatsGraph = [this] {
        state_.mainwindow.Flags.StatsGraphOn = -1;
        UpdateMenuChecks();
        PlotStormOnMap();
    };
    for (auto& [name, command] : trackCommands_->MenuCommands())
        onAction(name, command);
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_GraphStats"), toggleGraph);
    onAction(QStringLiteral("mainmenu_Utilities_LocationGraph"), [this, stopAnimation, toggleGraph] {
        stopAnimation();
        UnloadModelessForms();
        toggleGraph();
    });
    onButton("StatsBtn", [this, stopAnimation, toggleGraph](Qt::MouseButton b) {
        stopAnimation();
        if (b == Qt::RightButton)
            trackCommands_->StatsTableButton();
        else
            toggleGraph();
    });

    // The map tools.
    onButton("PanToolBtn", [this](Qt::MouseButton) {
        state_.mainwindow.PanToolOn = -1;
        UpdateMenuChecks();
        map_->setCursor(Qt::OpenHandCursor);
        map_->setFocus();
    });
    onButton("DefaultCursorBtn", [this](Qt::MouseButton) {
        state_.mainwindow.PanToolOn = 0;
        UpdateMenuChecks();
        map_->unsetCursor();
        map_->setFocus();
    });

    // The map's mouse.
    mapMouse_ = new MapMouseHandler(*map_, state_);
    mapMouse_->StopAnimation = stopAnimation;
    auto redraw = [this] {
        PlotStormOnMap();
        // The wind swath display needs a second pass after an extent change.
        if (state_.mainwindow.DisplayMode == 3)
            PlotStormOnMap();
    };
    mapMouse_->ApplyPan = [this, redraw](float dLon, float dLat) {
        MapExtentInputs in;
        in.PanDragLon = dLon;
        in.PanDragLat = dLat;
        ApplyMapBoundaries(state_, mapmode::PanDrag, in, map_->size(), *this);
        redraw();
        ApplyMenuModel();
    };
    mapMouse_->ApplyZoomBox = [this, redraw](float x1, float y1, float x2, float y2) {
        MapExtentInputs in;
        in.ZoomBoxX1 = x1;
        in.ZoomBoxY1 = y1;
        in.ZoomBoxX2 = x2;
        in.ZoomBoxY2 = y2;
        ApplyMapBoundaries(state_, mapmode::ZoomBox, in, map_->size(), *this);
        redraw();
        ApplyMenuModel();
    };
    mapMouse_->RightPickModeOn = [this] {
        const DisplayFlags& f = state_.mainwindow.Flags;
        return f.ClrTimeBrowseOn == -1 || f.FloodMode == -1 || f.NOAATideGagesShown == -1 || f.ExWizardOn == -1 ||
               f.ETISBrowseOn == -1;
    };
    mapMouse_->RightRelease = [this](float lon, float lat, QPoint globalPos) {
        // The picking modes of subsystems not in this build have nothing to
        // pick; without one the pop-up menu opens for the clicked point.
        if (mapMouse_->RightPickModeOn())
            return;
        state_.mainwindow.PickLat = lat;
        state_.mainwindow.PickLon = lon;
        if (popup_)
            popup_->popup(globalPos);
    };
}

void MainForm::CloseTrackResultWindows()
{
    if (trackCommands_)
        trackCommands_->CloseAll();
}
