#pragma once
// Step 2 of the exercise wizard: the date, time and position of the LAST advisory.

#include "exercise/ui/ExerciseDateForm.h"

class ExerciseForm2 : public ExerciseDateForm {
public:
    explicit ExerciseForm2(ExerciseWizard& wizard) : ExerciseDateForm(wizard, 2) {}
};
