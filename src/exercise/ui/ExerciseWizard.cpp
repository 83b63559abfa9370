/*
 * Drives the exercise wizard by keeping one step window open and mirroring its state into the
 * program state. Every move passes through ShowStep, which closes the old window before it makes
 * the new one; the windows answer through StepOpened and StepClosed. StepClosed reads movingOn_
 * and saved_ to tell a move or a completed save from a cancel, and only a cancel restores the
 * earlier display mode.
 */
#include "exercise/ui/ExerciseWizard.h"

#include "core/Reporter.h"
#include "exercise/ExerciseTrackEdit.h"
#include "exercise/ui/ExerciseForm1.h"
#include "exercise/ui/ExerciseForm2.h"
#include "exercise/ui/ExerciseForm3.h"
#include "exercise/ui/ExerciseForm4.h"
#include "exercise/ui/ExerciseForm5.h"
#include "state/ProgramState.h"

ExerciseWizard::ExerciseWizard(ProgramState& state, Reporter& reporter, ExerciseWizardHost host, QObject* parent)
    : QObject(parent), state_(state), reporter_(reporter), host_(std::move(host))
{
}

ExerciseWizard::~ExerciseWizard()
{
    // The windows call back into the wizard while they close.
    if (open_) {
        ExerciseStepForm* f = open_.data();
        // Cleared before the delete, so a callback made during it finds no open window.
        open_.clear();
        delete f;
    }
}

ExerciseState& ExerciseWizard::Ex()
{
    return state_.exercise;
}

void ExerciseWizard::ShowExerciseForm1()
{
    ShowStep(1);
}

void ExerciseWizard::ShowStep(int step)
{
    if (step < 1 || step > 5)
        return;
    // Taken only when no step is open; between steps the mode is already the wizard's own 1.
    if (!open_)
        displayModeBefore_ = state_.mainwindow.DisplayMode;  // the wizard starts
    // Must come before the new window: a later StepClosed would leave ExWizardOn at 0 under an
    // open step.
    CloseForNextStep();
    ExerciseStepForm* f = nullptr;
    switch (step) {
        case 1:
            f = new ExerciseForm1(*this);
            break;
        case 2:
            f = new ExerciseForm2(*this);
            break;
        case 3:
            f = new ExerciseForm3(*this);
            break;
        case 4:
            f = new ExerciseForm4(*this);
            break;
        case 5:
            f = new ExerciseForm5(*this);
            break;
        default:
            return;
    }
    // Set before Load and show, so that OpenForm already returns this window while they run.
    open_ = f;
    f->Load();
    f->show();
}

void ExerciseWizard::CloseWizard()
{
    if (open_) {
        ExerciseStepForm* f = open_.data();
        f->close();
        open_.clear();
    }
}

void ExerciseWizard::CloseForNextStep()
{
    movingOn_ = true;
    CloseWizard();
    movingOn_ = false;
}

void ExerciseWizard::UpdateExerciseTrack(float lon, float lat)
{
    if (!open_)
        return;
    ::UpdateExerciseTrack(state_.exercise, lon, lat);
    open_->Refresh();
}

void ExerciseWizard::StepOpened()
{
    state_.mainwindow.DisplayMode = 1;
    state_.exercise.ExWizardOn = -1;
    if (host_.UpdateMenuChecks)
        host_.UpdateMenuChecks();
    Redraw();
}

void ExerciseWizard::StepClosed(ExerciseStepForm* form)
{
    // Another window's late close must not drop the one now open.
    if (open_ == form)
        open_.clear();
    state_.mainwindow.DisplayMode = 1;
    state_.exercise.ExWizardOn = 0;
    // The wizard ends here unless another step opens next: without a saved
    // exercise storm the map goes back to what it showed before the wizard.
    if (!movingOn_ && !saved_)
        state_.mainwindow.DisplayMode = displayModeBefore_;
    // Reset so that a save counts for one close only.
    saved_ = false;
    if (host_.UpdateMenuChecks)
        host_.UpdateMenuChecks();
    Redraw();
}

void ExerciseWizard::Redraw()
{
    if (host_.PlotStormOnMap)
        host_.PlotStormOnMap();
}

void ExerciseWizard::Beep()
{
    reporter_.Beep();
}

ExerciseSaveResult ExerciseWizard::Save(const QString& nameText)
{
    ExerciseSaveHooks hooks;
    hooks.LoadStorm = host_.LoadStorm;
    hooks.DoStandardPlot = host_.DoStandardPlot;
    hooks.WriteFcstAdvyText = host_.WriteFcstAdvyText;
    const ExerciseSaveResult result = SaveExerciseStorm(state_.exercise, state_.core, nameText, reporter_, hooks);
    // A failed save also clears the flag, so closing afterwards counts as a cancel.
    saved_ = result == ExerciseSaveResult::Saved;
    return result;
}
