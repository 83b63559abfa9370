#pragma once
// Step 5 of the exercise wizard: the storm's name, the advisories that get an
// intermediate advisory (right clicks on the map), and the save.

#include "exercise/ui/ExerciseStepForm.h"

class QLineEdit;
class QPushButton;

class ExerciseForm5 : public ExerciseStepForm {
public:
    explicit ExerciseForm5(ExerciseWizard& wizard);

    void Load() override;
    void Refresh() override {}

    QLineEdit* StormNameText() const { return stormNameText_; }

private:
    void Save();

    QLineEdit* stormNameText_ = nullptr;
};
