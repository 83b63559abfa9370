#pragma once
// What the five step windows of the exercise wizard share: the caption
// "Exercise Track Creation Wizard" without minimise and maximise buttons,
// help topic 960, the place 500 twips right of the main window's left edge
// at the top of its map area (under the map's caption lines), and the closing that ends the step (the close box is the
// same as Cancel).

#include <QDialog>

class ExerciseWizard;
class QCloseEvent;

inline constexpr int kExerciseHelpTopic = 960;

class ExerciseStepForm : public QDialog {
public:
    // wizard must outlive the window; the window belongs to the wizard's owner.
    explicit ExerciseStepForm(ExerciseWizard& wizard);

    // The opening of the step (Form_Load): fills the controls from the state.
    virtual void Load() = 0;
    // Shows the state again after a map pick.
    virtual void Refresh() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape closes, as Cancel does
    // Places the window beside the main window.
    void PlaceBesideOwner();

    ExerciseWizard& wizard_;

private:
    bool closed_ = false;
};
