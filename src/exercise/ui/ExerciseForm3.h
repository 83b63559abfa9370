#pragma once
// Step 3 of the exercise wizard: the position and Saffir-Simpson category of
// every advisory, 6 hours apart, laid first on a straight line.

#include "exercise/ui/ExerciseStepForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ExerciseForm3 : public ExerciseStepForm {
public:
    explicit ExerciseForm3(ExerciseWizard& wizard);

    void Load() override;
    void Refresh() override;

    QLabel* AdvisoryLabel() const { return advisoryLabel_; }
    QLabel* ImpliedMotionLabel() const { return impliedMotionLabel_; }
    QLineEdit* LatText() const { return latText_; }
    QLineEdit* LonText() const { return lonText_; }
    QComboBox* SSCatList() const { return ssCatList_; }

private:
    void StoreBoxes();
    void MoveAdvisory(int delta);

    QLabel* advisoryLabel_ = nullptr;
    QLabel* impliedMotionLabel_ = nullptr;
    QLineEdit* latText_ = nullptr;
    QLineEdit* lonText_ = nullptr;
    QComboBox* ssCatList_ = nullptr;
};
