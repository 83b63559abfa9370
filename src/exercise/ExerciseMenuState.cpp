/*
 * Sets the wizard menu item's check from whether ExWizardOn is nonzero.
 */
#include "exercise/ExerciseMenuState.h"

#include "exercise/ExerciseState.h"

void ComputeExerciseMenuChecks(const ExerciseState& exercise, MenuModel& m)
{
    m.Check(QStringLiteral("mainmenu_GeneralMenus(1)"), exercise.ExWizardOn != 0);
}
