#pragma once
// What the main window owns: the display mode, the hour shown, the stepping
// and animation state, the docking offset of the result windows, the title
// texts other windows print, and the last state of every menu item and tool
// button (so that the window can be redrawn from it at any time).

#include <cstdint>

#include <QString>

#include "state/MapPlacement.h"
#include "state/MenuModel.h"

struct MainWindowState {
    // 1 single track, 2 multi-track overlay, 3 wind swath, 4 wind decay envelope,
    // 6 error cone/ellipse (and briefing display), 7 cone plus envelope,
    // 8 yearly plot, 9 historical tracks.
    int16_t DisplayMode = 1;
    // Code of the open result list, 1..20; 0 when none is open.
    int16_t PrintRequest = 0;
    // Forecast hour shown, 0..120, counted from the advisory time.
    int16_t DisplayHour = 0;
    // Mode of the last hour step: 1 +1 h, 2 +6 h to a mark, 3 -1 h, 4 -6 h, 5 animation tick
    // (the forecast track is drawn only up to DisplayHour); 0 when the forecast was
    // drawn afresh after a stopped animation, with no hour stepped since.
    int16_t LastMoveMode = 1;
    int16_t AnimatePastOn = 0;     // -1: the animation shows past advisories first
    int16_t AnimatePastPhase = 0;  // -1: the animation is stepping through past advisories
    // Animation timer: running or not and its interval (600 ms normal, 200 ms fast).
    bool AnimateRunning = false;
    int AnimateIntervalMs = 600;

    int16_t ToolBarHidden = 0;      // -1 while the fixed tool bar is hidden
    MapPlacement StormMapPlace;     // the map canvas's left edge, width and height in the client area
    ToolBarSavedMap BarSavedMap;    // the map's left edge and width before the fixed tool bar was hidden
    int16_t BarSavedInfoBoxOn = 0;  // the information box flag at the same moment
    int32_t HiddenBarMapWidth = 0;  // map width stored when the fixed tool bar was hidden (1.188-twip units)
    int32_t ListWindowLeft = 1825;  // twips from the main window's left edge to a docked result window
    int16_t NormalSizeApplied = 0;  // -1 once the fixed normal-state size was applied
    // The fixed normal size was just set and its resize has not yet placed the map.
    bool FixedNormalSizePending = false;
    // Screen width class: 1 for 640 pixels, 2 for 800, 3 for 1024, 4 for 1152, 5 any other.
    int16_t ScreenResClass = 5;

    int16_t OpenAsOverlay = 0;  // -1 opens the storm-file dialog with "Overlay Plot" chosen
    float PickLat = 0.0f;       // last right-clicked map point, degrees north
    float PickLon = 0.0f;       // degrees west-positive, 0..360
    int16_t PanToolOn = 0;
    int16_t LabelsBeforeBriefing = 0;  // 1 labels were on, 2 off, before the briefing display

    // Local date/time of the shown hour and of hour 0, as the title panel built them.
    QString AdvyDateTimeText;
    QString AdvyIssueTimeText;
    // Caption of the floating move bar's frame ("Initial Position", "24 Hr Forecast").
    QString FloatingMoveCaption = QStringLiteral(" Move -");

    // Last state of every menu item and tool button, by control name.
    MenuModel Menu;
};
