#pragma once
// Steps 1 and 2 of the exercise wizard: the date, time slot and position of
// the FIRST (step 1) or LAST (step 2) advisory. The two windows are alike but
// for their texts and step 2's Previous button.

#include "exercise/ui/ExerciseStepForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ExerciseDateForm : public ExerciseStepForm {
public:
    // step 1 or 2.
    ExerciseDateForm(ExerciseWizard& wizard, int step);

    void Load() override;
    void Refresh() override;

    // Controls by their names, for the tests.
    QComboBox* MonthList() const { return monthList_; }
    QComboBox* DateList() const { return dateList_; }
    QComboBox* YearList() const { return yearList_; }
    QComboBox* TimeList() const { return timeList_; }
    QLineEdit* LatText() const { return latText_; }
    QLineEdit* LonText() const { return lonText_; }
    QPushButton* NextBtn() const { return nextBtn_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }
    QPushButton* PrevBtn() const { return prevBtn_; }  // null in step 1

private:
    void Next();

    int step_;
    QComboBox* monthList_ = nullptr;
    QComboBox* dateList_ = nullptr;
    QComboBox* yearList_ = nullptr;
    QComboBox* timeList_ = nullptr;
    QLineEdit* latText_ = nullptr;
    QLineEdit* lonText_ = nullptr;
    QPushButton* nextBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* prevBtn_ = nullptr;
};
