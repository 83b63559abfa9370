#pragma once
// Step 4 of the exercise wizard: the five forecast points of every advisory,
// built by default and then stretched, contracted, bent or rotated with the
// adjustment buttons, or reset. A position typed into the boxes or a
// category chosen in the lists is the forecast point's from then on.

#include <array>

#include "exercise/ui/ExerciseStepForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ExerciseForm4 : public ExerciseStepForm {
public:
    explicit ExerciseForm4(ExerciseWizard& wizard);

    void Load() override;
    void Refresh() override;

    QLabel* AdvisoryLabel() const { return advisoryLabel_; }
    QLineEdit* LatText(int i) const { return latText_[static_cast<size_t>(i)]; }  // 0..4
    QLineEdit* LonText(int i) const { return lonText_[static_cast<size_t>(i)]; }
    QComboBox* CatList(int i) const { return catList_[static_cast<size_t>(i)]; }
    QLabel* MovementLabel(int i) const { return movementLabel_[static_cast<size_t>(i)]; }

private:
    // The boxes of the current advisory; the movement labels either all show
    // the advisory's default speed or each its leg's speed from the points.
    void ShowAdvisory(bool defaultSpeed);
    void Adjust(int type);
    // Stores the boxes of point i (0..4) the user has edited; false when
    // refused (the boxes then show the point again).
    bool ApplyEditedBoxes(int i);
    bool ApplyAllEditedBoxes();
    void MoveAdvisory(int delta);

    QLabel* advisoryLabel_ = nullptr;
    std::array<QLineEdit*, 5> latText_{};
    std::array<QLineEdit*, 5> lonText_{};
    std::array<QComboBox*, 5> catList_{};
    std::array<QLabel*, 5> movementLabel_{};
};
