#pragma once
// "Set Pre-Storm  Tidal Anomaly": the counties of the state chosen in the
// tide window with their anomaly and 24-hour change; an amount and a change
// are picked from two lists and applied to all or to the selected rows, and
// OK writes the rows so applied into every tide location of each county
// (the other counties keep their values). Modal, built afresh at each
// opening.

#include <vector>

#include <QDialog>
#include <QString>

#include "hydro/TideState.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class TideAnomalyForm : public QDialog {
    Q_OBJECT
public:
    // tides is borrowed and must outlive the window; state is the tide
    // window's chosen state text.
    TideAnomalyForm(QWidget* owner, TideState& tides, const QString& state);

    void ApplyToAll();
    void ApplyToSelected();  // the rows of the grid's selection, either direction
    void ClickOK();          // writes the applied rows and closes
    void ClickCancel();

    QTableWidget* Grid() const { return grid_; }
    QComboBox* AnomalyList() const { return anomalyList_; }
    QComboBox* FudgeFactorList() const { return changeList_; }

private:
    void ApplyToRow(int row);

    TideState& tides_;
    std::vector<bool> edited_;  // per grid row: an Apply gave it list values
    QTableWidget* grid_ = nullptr;
    QComboBox* anomalyList_ = nullptr;
    QComboBox* changeList_ = nullptr;
};
