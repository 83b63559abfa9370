#pragma once
// What the menu-state computations share: the main window hands each
// subsystem the menu model, these few values it reads besides the display
// flags, and the result the window acts on afterwards.

#include <array>

#include <QString>

#include "state/MenuModel.h"

// One recent storm file as the File menu shows it.
struct RecentMenuEntry {
    QString FileName;   // bare file name, up to 19 characters, may be blank
    QString StormName;  // 12 characters, blank-padded
    int Basin = 0;      // 1..5; any other value shows a single blank as the basin label
};

// What the menu state reads besides the flags.
struct MenuContext {
    int ActiveAdvy = 0;                       // 1..AdvyCount, 0 with no storm
    int AdvyCount = 0;                        // 0..150
    std::array<RecentMenuEntry, 5> Recent{};  // entries 1..5 at 0..4
    QString TextEditorPath;
    QString InundationGISPath;
    // The measuring tool is open: it keeps the map's mouse, so the pan and
    // area-selection tools wait until its window closes.
    bool MeasureMode = false;
};

struct MenuChecksResult {
    // The label-nudge table of the storm plot must be cleared (outside the briefing display).
    bool ClearLabelNudges = false;
};

// The display modes that show the loaded storm: 1 single track, 2 overlay,
// 3 wind swath, 4 wind decay envelope, 6 error cone, 7 cone plus envelope.
// The yearly plot (8), the historical tracks (9) and any other value do not.
inline bool IsStormDisplayMode(int mode)
{
    return mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == 7;
}

// The menu model's name of a tool button's copy on floating tool bar `bar`
// (1..3): "FloatingToolBar2.PanToolBtn". The main window names the buttons
// of its floating tool bars the same way.
inline QString Floating(int bar, const char* control)
{
    return QStringLiteral("FloatingToolBar%1.%2").arg(bar).arg(QLatin1String(control));
}
