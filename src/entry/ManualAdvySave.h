#pragma once
// Checking what was typed into the manual entry window, storing it as one
// advisory of the working copy and rewriting the storm file; and removing an
// advisory from the working copy.
//
// Every message and question goes through the reporter. A check that stops,
// a No, or a storm file that cannot be written leaves the working copy, the
// advisory count, the file on disk and the new-storm path as they were; only
// radius boxes filled in by the completion keep their new values, so that the
// user sees what was filled in and can save again.

#include <array>

#include <QString>

#include "entry/EntryBoxes.h"

struct CoreState;
struct EntryState;
class Reporter;

// What the entry window shows at the moment of the save.
struct ManualEntryInputs {
    QString NumberText;               // advisory-number list ("12", "12A", typed)
    bool NumberListEnabled = true;    // false after a new storm file was created
    QString YearText;                 // " 2005"
    QString MonthText;                // "AUG"
    QString DayText;                  // " 28"
    QString TimeText;                 // " 2100 Z  .. (17EDT)"
    QString FileNameText;             // storm file name in core.Basin.BasinDataDir
    EntryBoxTexts Boxes;              // positions, winds, radii, pressure
    std::array<QString, 8> EastWest;  // "E" or "W" per row (east longitudes in basins 3..5)
};

// The sort key of an advisory: number + kind / 10 (12 -> 12.1, 12A -> 12.3).
float AdvySortKey(int number, int kind);

// Checks, completes, stores and writes the advisory (core.EditAdvys 1..
// core.AdvyCount, core.ActiveBasin, core.Basin.BasinDataDir). Latitudes are
// typed north-positive (degrees south in the South Pacific) and longitudes
// 0..180 with the hemisphere in EastWest. Uses entry.StrikeProbs and
// entry.EnteredWarnings for the advisory stored. On success: the storm file
// is written, entry.SavedStormFilePath is its path, entry.ManualSaveDone -1,
// entry.PendingNewStormFile emptied when it named that file; true.
// inputs.Boxes receives any radii the completion filled in.
bool SaveManualAdvy(CoreState& core, EntryState& entry, ManualEntryInputs& inputs, Reporter& reporter);

// Asks and removes the advisory the number text names from core.EditAdvys
// (lowering core.AdvyCount), or says that it is not yet part of the file.
// Writes no file. True when an advisory was removed.
bool DeleteManualAdvy(CoreState& core, const QString& numberText, const QString& fileNameText, Reporter& reporter);
