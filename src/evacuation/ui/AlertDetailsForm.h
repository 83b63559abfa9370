#pragma once
// The details of a decision-time alert: the location, its settings, the
// direct-hit arrival of 34-kt winds, the clearance and decision times, and
// the choice to stop alerts for the rest of the session.

#include <QDialog>

#include "evacuation/ui/EvacWindowHooks.h"

class QLabel;
class QPushButton;
class QRadioButton;
struct ProgramState;
class Reporter;

class AlertDetailsForm : public QDialog {
    Q_OBJECT
public:
    AlertDetailsForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks, QWidget* parent);

    void FillAlertDetails();
    bool ShowEntireListChosen() const { return showEntireList_; }

    QLabel* AlertIsForLabel = nullptr;
    QLabel* ScenarioLabel = nullptr;
    QLabel* WindArriveLabel = nullptr;
    QLabel* ClearanceTimeLabel = nullptr;
    QLabel* DecisionTimeLabel = nullptr;
    QLabel* TimeOffsetLabel = nullptr;
    QLabel* CatSettingsLabel = nullptr;
    QLabel* OccupancySettingsLabel = nullptr;
    QLabel* ResponseSettingsLabel = nullptr;
    QWidget* AdditionalAlert = nullptr;
    QRadioButton* DontShowAlertOption = nullptr;
    QPushButton* ChangeSettingsBtn = nullptr;
    QPushButton* ShowEntireListBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void done(int r) override;

private:
    ProgramState& state_;
    Reporter& reporter_;
    EvacWindowHooks hooks_;
    bool showEntireList_ = false;
};
