#pragma once
// The File and Utilities items that follow the program's settings: the
// recent storm files, the outside programs, and the 5-day track switch.

#include <QString>

#include "state/MenuChecks.h"

struct CoreState;

// The menu context as the settings and the loaded storm give it: the shown
// advisory and the advisory count, the recent files and the outside-program
// paths (MeasureMode is the map's and stays false).
MenuContext CoreMenuContext(const CoreState& core);

// Recent files 2..5 get their captions and show (entry 1 is the file in use
// and is never listed; a blank entry leaves its item as it was); the
// outside-program items follow their configured paths; the 5-day switch is
// offered only while 4-day tracks are on.
void ComputeCoreMenuChecks(const CoreState& core, const MenuContext& ctx, MenuModel& m);

// File-menu caption of a recent storm file: upper-case name trimmed and fitted
// to 12 characters, a blank, the basin label, " - " and the storm name without
// trailing blanks.
QString RecentFileCaption(const RecentMenuEntry& entry);

// True when a configured outside-program path names a program: not empty and
// not "NONE" in any letter case (blanks around it ignored).
bool IsProgramPathSet(const QString& path);
