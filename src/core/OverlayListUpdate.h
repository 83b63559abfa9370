#pragma once
// Keeps the recent-storm overlay list in step with the storm just loaded.
// The list lives in the settings (ovlylist.dat); the list box that shows it
// and the overlay slots belong to the main window and the overlay tools,
// which apply what the update returns in the load outcome.

#include <QString>

#include "core/Settings.h"
#include "core/StormFile.h"

// Basin 1..5 of a storm-file path by its data-folder name ("DATAEPAC" 2,
// "DATACPAC" 3, "DATAWPAC" 4, "DATASPAC" 5; anything else 1).
int BasinOfStormPath(const QString& path);

// Title of an overlay entry: the storm name with only its first letter kept
// as is and the rest in lower case, a blank and the year, in 20 characters
// ("Andrew 1992"). A blank name gives "Unnamed 1992".
QString OverlayTitle(const QString& stormName, int year);

// Runs the overlay-list part of a storm load: marks the storm's entry as the
// current storm, or inserts it as entry 1 (unless reloading overlays or
// loading a recent file), and fills the list-box view, slot states and
// OverlaySaveNeeded of outcome. path as the caller gave it; stormName the
// 12-character name; appDir the program folder (for the basin data folders).
void UpdateOverlayListForLoad(OverlayListSettings& overlays, const QString& path, const QString& stormName, int year,
                              const QString& appDir, const StormLoadFlags& flags, StormLoadOutcome& outcome);
