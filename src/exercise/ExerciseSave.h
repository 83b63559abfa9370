#pragma once
// Saving the exercise storm: the records of the exercise are written as the
// storm file "X_" + year + ".stm" in the storm-file folder of the basin where
// the exercise starts, then loaded as the active storm like any storm file.

#include <functional>

#include <QString>

#include "exercise/ExerciseState.h"

struct CoreState;
class Reporter;

// The storm-file path of the exercise: the basin folder of the first
// advisory's position (ExerciseTrack(1, 0), unrounded) under appDir, "X_", the
// year 2000 + the first advisory's picked year, ".stm". Empty when the
// exercise has no forecast tables yet (step 4 never opened).
QString ExerciseStormPath(const ExerciseState& ex, const QString& appDir);

// What the save needs of the main window.
struct ExerciseSaveHooks {
    // Loads a storm file as the storm-file dialog does and redraws; false when
    // the loader refused it (it has said why).
    std::function<bool(const QString& path)> LoadStorm;
    // Recomputes and redraws the loaded storm.
    std::function<void()> DoStandardPlot;
    // Writes the forecast/advisory text of the loaded storm into the program
    // folder's FcstAdvy.txt. Empty in a build without the text products: the
    // save then does not offer the text. False when the text could not be
    // made (the product has said why).
    std::function<bool()> WriteFcstAdvyText;
};

enum class ExerciseSaveResult {
    Declined,  // the user said No to the file name: nothing written
    Failed,    // conversion, write or load failed (reported); the loaded storm is unchanged
    Saved,     // written and loaded as the active storm
};

// The save of step 5. nameText is the name box; ExStormName becomes it upper
// cased and trimmed. Asks for the file name, converts (GetExerciseData),
// writes the storm file whole with each record's advisory speed, loads it,
// redraws, and offers the forecast/advisory text. A conversion that fails
// writes nothing; a write or load that fails leaves the loaded storm and its
// advisory count as they were.
ExerciseSaveResult SaveExerciseStorm(ExerciseState& ex, CoreState& core, const QString& nameText, Reporter& reporter,
                                     const ExerciseSaveHooks& hooks);
