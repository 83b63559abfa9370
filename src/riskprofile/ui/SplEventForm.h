#pragma once
// SplEventForm, the "Special Event Option" dialog: forces the special-event
// criterion RED, YELLOW or GREEN (at most one box checked), or releases the
// force with no box checked.

#include <QDialog>

class QCheckBox;
class QPushButton;
struct RiskProfileState;

class SplEventForm : public QDialog {
    Q_OBJECT
public:
    // force: the override in effect, 0 none, 1 RED, 2 YELLOW, 3 GREEN.
    SplEventForm(QWidget* parent, int force);

    // The override the boxes give: 0 none, else the checked box 1..3.
    int ChosenForce() const;

    QCheckBox* Check[4] = {};  // 1..3
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void ClickCheck(int box);
};

// On page 4 only: the dialog, modal; OK stores the chosen override in
// RPSpecialEventForce and makes the stored summary stale. Cancel changes
// nothing. Returns true when OK was pressed.
bool ShowSpecialEventOption(QWidget* parent, RiskProfileState& rp);
