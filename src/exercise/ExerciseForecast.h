#pragma once
// Step 4 of the exercise track wizard: the default forecast of every
// advisory, extrapolated 10 degrees left of the line to the next advisory at
// the speed that reaches it in 6 hours, the leg speeds and their labels, and
// Reset. The adjustments of the forecast are in ExerciseTrackEdit.h.

#include <array>

#include <QString>

#include "exercise/ExerciseState.h"

// Hours of motion from the advisory position to forecast points 1..5 (the
// 12-, 24-, 36-, 48- and 72-hour points are placed 9..69 hours ahead, as the
// advisory itself is issued 3 hours after its synoptic time).
inline constexpr std::array<int, 5> kExFcstHours{9, 21, 33, 45, 69};
// Hours of leg p (1..5) from point p - 1 to point p.
inline constexpr std::array<int, 5> kExLegHours{9, 12, 12, 12, 24};

// Opening of step 4: step 4, advisory 1 current, the tables created anew
// when step 1 asked for it (or resized when the advisory count changed since),
// and the default forecasts of the advisories marked for rebuilding.
void OpenExerciseStep4(ExerciseState& ex);

// The default forecasts of the advisories whose ExFcstRebuild is -1 (each
// lowered); every advisory's current category is copied into point 0 of
// ExFcstCat. ExAdvySpeed of the last advisory repeats the one before it.
void BuildDefaultExerciseForecasts(ExerciseState& ex);

// " 12( 14)": knots and miles per hour (knots x 1.1508, halves to even).
QString ExerciseMovementLabel(int knots);

// Speed of leg p (1..5) of advisory k, knots: the distance from point p - 1 to
// point p over the leg's hours, halves to even. 0 for an index out of range.
int ExerciseLegKnots(const ExerciseState& ex, int k, int leg);

// Reset: points 1..5 of the current advisory back to its default forecast.
void ResetExerciseForecast(ExerciseState& ex);

// The step-4 tables hold entries 0..ExAdvyCount.
bool ExerciseForecastTablesFit(const ExerciseState& ex);
