#pragma once
// What the exercise track wizard owns while an exercise storm is being built.

struct ExerciseState {};
