#pragma once
// Map picks of the exercise track wizard and the step-4 forecast adjustments.
// Positions in degrees, latitude north-positive, longitude west-positive.

#include "exercise/ExerciseState.h"

// A right-button pick on the map at (lon, lat), applied to the open step
// (ExWizardStep): 1 / 2 move the first / last position (unrounded) and ask
// for a new straight line; 3 moves the current advisory (its category stays)
// and marks its default forecast for rebuilding; 4 applies the adjustment
// ExAdjustType to the current advisory's forecast (the pick plays no part);
// 5 switches the intermediate mark of the advisory nearest to the pick
// (|dLon| + |dLat|, the lowest number among equals). Any other step does
// nothing. The caller redraws and refreshes the open window.
void UpdateExerciseTrack(ExerciseState& ex, float lon, float lat);

// The adjustment of the current advisory's forecast points 1..5 by
// ExAdjustType: 1 stretch (x 1.1), 2 contract (x 0.9), 3 / 4 bend left / right
// (2, 4, 6, 8 and 11 degrees for points 1..5), 5 / 6 rotate left / right by 10
// degrees; any other value re-places the points from their whole-degree
// bearings and whole-mile distances unchanged. Points on one bearing stay on
// it; a point on the advisory position stays there.
void AdjustExerciseForecast(ExerciseState& ex);
