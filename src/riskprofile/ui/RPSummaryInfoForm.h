#pragma once
// RPSummaryInfoForm, the indicator information window of one summary cell:
// location, advisory and its time, the criterion and its question, the answer
// stored for that advisory and the three colour levels with an arrow at the
// cell's level. Modal; every caption is set from the texts handed in.

#include <QDialog>

#include "riskprofile/IndicatorInfo.h"

class QLabel;
class QPushButton;

class RPSummaryInfoForm : public QDialog {
    Q_OBJECT
public:
    RPSummaryInfoForm(QWidget* parent, const IndicatorInfoTexts& texts);

    QLabel* GroupLabel = nullptr;
    QLabel* LocationLabel = nullptr;
    QLabel* AdvyLabel = nullptr;
    QLabel* QuestionLabel = nullptr;
    QLabel* AnswerLabel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* CatLabel[3] = {};       // Cat1Label..Cat3Label: the arrow
    QLabel* CategoryLabel[3] = {};  // Category1Label..Category3Label
    QPushButton* ExitBtn = nullptr;
};
