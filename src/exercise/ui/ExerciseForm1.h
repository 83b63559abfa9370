#pragma once
// Step 1 of the exercise wizard: the date, time and position of the FIRST advisory.

#include "exercise/ui/ExerciseDateForm.h"

class ExerciseForm1 : public ExerciseDateForm {
public:
    explicit ExerciseForm1(ExerciseWizard& wizard) : ExerciseDateForm(wizard, 1) {}
};
