#pragma once
// The exercise track wizard as the main window runs it: one step window at a
// time (ExerciseForm1 .. ExerciseForm5), each modeless and owned by the main
// window. Every move between steps closes the open window (its closing runs:
// display mode 1, ExWizardOn 0, menus, redraw) and then opens the next (its
// opening runs: ExWizardOn -1, menus, redraw). Right clicks on the map while
// a step is open reach UpdateExerciseTrack. Cancel, or the close box, of any
// step ends the wizard and shows the storm as it was shown before the wizard.

#include <cstdint>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "exercise/ExerciseSave.h"
#include "exercise/ui/ExerciseStepForm.h"

class QWidget;
class Reporter;
struct ExerciseState;
struct ProgramState;

// What the wizard needs of the main window.
struct ExerciseWizardHost {
    QWidget* Owner = nullptr;  // the main window: owner and placement of the step windows
    std::function<void()> PlotStormOnMap;
    std::function<void()> UpdateMenuChecks;
    std::function<void()> DoStandardPlot;
    // Loads a storm file as the storm-file dialog does; false when refused.
    std::function<bool(const QString& path)> LoadStorm;
    // The forecast/advisory text of the loaded storm; empty when this build
    // has no text products; false when the text could not be made.
    std::function<bool()> WriteFcstAdvyText;
};

class ExerciseWizard : public QObject {
public:
    // state and reporter are borrowed and must outlive the wizard.
    ExerciseWizard(ProgramState& state, Reporter& reporter, ExerciseWizardHost host, QObject* parent = nullptr);
    ~ExerciseWizard() override;

    // "Exercise Track Wizard...": step 1. A step window already open is
    // closed first, so that only one step is ever open.
    void ShowExerciseForm1();
    // A right-button pick on the map at (lon, lat) degrees (longitude
    // west-positive) applied to the open step; the open window shows the
    // result. The caller redraws.
    void UpdateExerciseTrack(float lon, float lat);
    // Closes the open step window, which ends the wizard as Cancel does.
    void CloseWizard();
    // The open step window, null when none.
    ExerciseStepForm* OpenForm() const { return open_.data(); }

    // --- for the step windows ---------------------------------------------
    // Closes the open window and opens step (1..5).
    void ShowStep(int step);
    void StepOpened();
    void StepClosed(ExerciseStepForm* form);
    void Redraw();
    void Beep();
    ExerciseSaveResult Save(const QString& nameText);
    ExerciseState& Ex();
    ProgramState& State() { return state_; }
    Reporter& Messages() { return reporter_; }
    QWidget* Owner() const { return host_.Owner; }

private:
    // Closes the open window on the way to another step (the wizard goes on).
    void CloseForNextStep();

    ProgramState& state_;
    Reporter& reporter_;
    ExerciseWizardHost host_;
    QPointer<ExerciseStepForm> open_;
    // The display mode shown before the wizard started: Cancel (or the
    // close box) brings it back; a completed save shows the new storm instead.
    int16_t displayModeBefore_ = 1;
    bool movingOn_ = false;
    bool saved_ = false;
};
