#pragma once
// Steps 1 to 3 of the exercise track wizard as computations on the wizard
// state: the time slots and advisory labels, the checks and stores of the
// Next buttons of steps 1 and 2, the span check, the opening of step 3 with
// its straight-line track, and the step-3 boxes and moves. The windows only
// gather the entries and show the state.

#include <array>

#include <QString>

#include "exercise/ExerciseState.h"

class Reporter;

// The labels of the four advisory time slots (03, 09, 15 and 21 UTC) in a zone
// whose standard and daylight times are stdOffset / dstOffset hours from UTC
// (local minus UTC, -12..14): the standard hour, " LST / ", the daylight hour,
// " LDT)". Slot 0 is the one whose standard hour lies in 0..5. Eastern time
// gives "04 LST / 05 LDT)", "10 LST / 11 LDT)", "16 LST / 17 LDT)", "22 LST / 23 LDT)".
std::array<QString, 4> ExerciseTimeSlotLabels(int stdOffset, int dstOffset);

// The label of advisory k (1..ExAdvyCount) in steps 3 and 4:
// "Advisory # 3 of 12    08/01/05  16 LST / 17 LDT)".
QString ExerciseAdvisoryLabel(const ExerciseState& ex, int k);

// Nearest tenth of a degree, halves away from zero (25.25 -> 25.3).
float RoundTenthAway(float degrees);
// A position value as the wizard's text boxes show it ("25.3", "-12", "0").
QString ExerciseBoxText(float degrees);

// Opening of step 1 (step 1) or step 2 (step 2) in a zone of the given
// offsets (hours, local minus UTC): the step number and the four slot labels.
// Step 1 stores them in ExTimeLabels and marks the step-4 tables for
// re-creation; step 2 only returns them.
std::array<QString, 4> OpenExercisePickStep(ExerciseState& ex, int step, int stdOffset, int dstOffset);

// What the user chose in step 1 or step 2: list positions (-1 = nothing
// selected) and the texts of the latitude and longitude boxes.
struct ExPickEntry {
    int Month = -1;     // 0..11
    int Day = -1;       // 0..30
    int Year = -1;      // 0..30 (2000..2030)
    int TimeSlot = -1;  // 0..3
    QString LatText;
    QString LonText;
};

// Next of step 1 (step 1) or step 2 (step 2). Checks the entry in order (month,
// day, year, time slot, latitude -90..90, longitude 0..255, bounds valid); the
// first failure is reported and nothing is stored (false). Otherwise stores the
// picks, the position rounded to a tenth (raising ExRefillTrack when it
// changed) and the advisory time: the date, with the day clamped to the
// month's length, plus the slot's standard hour. Returns true.
bool StoreExercisePick(ExerciseState& ex, int step, const ExPickEntry& entry, Reporter& reporter);

// Six-hour steps from ExStartTime to ExEndTime, truncated toward zero.
int ExerciseSpanSteps(const ExerciseState& ex);
// The span check of step 2: 1..120 steps pass; otherwise the message is
// reported and false returned.
bool CheckExerciseSpan(const ExerciseState& ex, Reporter& reporter);

// Opening of step 3: the advisory count from the span (tables created anew,
// all zero, when it changed), every advisory marked for a new default
// forecast, advisory 1 current, and the straight line laid when ExRefillTrack
// asks for it or the tables are new.
void OpenExerciseStep3(ExerciseState& ex);

// The straight line in latitude and longitude from ExFirstPos to ExLastPos
// with categories 0, 1, 2 and then 3.
void FillStraightExerciseTrack(ExerciseState& ex);

// Stores the step-3 boxes into the current advisory: the leading numbers of
// the texts, unrounded and unchecked, and the category (0..5; -1 when none is
// selected).
void StoreExerciseStep3Boxes(ExerciseState& ex, const QString& latText, const QString& lonText, int category);

// Moves the current advisory by delta (+1 / -1) within 1..ExAdvyCount; false,
// with the advisory unchanged, at either end (the caller beeps).
bool MoveExerciseAdvisory(ExerciseState& ex, int delta);

// The implied speed of the current advisory from the one before it, shown in
// step 3: "Implied Speed 12kt or 14mph"; "Implied Speed N/A" for advisory 1.
QString ExerciseImpliedSpeedText(const ExerciseState& ex);

// The per-advisory tables hold entries 0..ExAdvyCount.
bool ExerciseTablesFit(const ExerciseState& ex);

// A step-4 edit of forecast point (1..5) of the current advisory: the
// leading numbers of the latitude and longitude texts, unrounded. A latitude
// outside -90..90 or a longitude outside 0..360 is reported ("Please enter a
// valid Latitude amount" / "... Longitude amount") and stores nothing
// (false).
bool StoreExerciseForecastPoint(ExerciseState& ex, int point, const QString& latText, const QString& lonText,
                                Reporter& reporter);
// The category 0..5 chosen for forecast point (1..5) of the current advisory.
void StoreExerciseForecastCategory(ExerciseState& ex, int point, int category);
