#pragma once
// UpdateMenuChecks as a computation: brings the menu model (check marks,
// enabled and visible states, changing captions, tool-button values) in line
// with the display mode and the subsystems' display flags, and normalises the few flags it
// owns on the way (briefing display, label switch, rain day, traffic plot,
// error-cone request). It never runs a command; the window applies the model
// with signals blocked.

#include <array>

#include <QString>

#include "core/ui/ProgramHost.h"
#include "state/ProgramState.h"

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

// Names of the tool-bar copies on the floating tool bars: the program
// host's names, which the subsystems' commands use too.
inline constexpr auto& Floating = FloatingControlName;

// Reads the display mode and tool-bar state of the main window and the
// display flags of each subsystem; writes the menu model and the few flags
// named above.
MenuChecksResult ComputeMenuChecks(ProgramState& ps, const MenuContext& ctx);

// File-menu caption of a recent storm file: upper-case name trimmed and fitted
// to 12 characters, a blank, the basin label, " - " and the storm name without
// trailing blanks.
QString RecentFileCaption(const RecentMenuEntry& entry);

// True when a configured outside-program path names a program: not empty and
// not "NONE" in any letter case (blanks around it ignored).
bool IsProgramPathSet(const QString& path);
