#pragma once
// The exercise wizard's menu item.

#include "state/MenuChecks.h"

struct ExerciseState;

// Checked while the exercise wizard runs.
void ComputeExerciseMenuChecks(const ExerciseState& exercise, MenuModel& m);
