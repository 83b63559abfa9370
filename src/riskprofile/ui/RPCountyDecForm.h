#pragma once
// RPCountyDecForm, the county decision-time list: the rows the state
// decision-time criteria left (one per evacuation location of a county in
// the error cone or its wind fringe), coloured by threat, with the counts of
// threatened counties, sorted on request and handed to the print dialog.
// Modal; it shows the list as it stands and computes nothing.

#include <functional>
#include <vector>

#include <QDialog>
#include <QTimer>

#include "riskprofile/RPCountyDecRows.h"

class QLabel;
class QPushButton;
class QRadioButton;
class ResultGrid;
struct CoreState;
struct RiskProfileState;

class RPCountyDecForm : public QDialog {
    Q_OBJECT
public:
    // rp and core are borrowed for the window's life; print opens the list's
    // print dialog with the window as owner (nothing when empty).
    RPCountyDecForm(QWidget* parent, const RiskProfileState& rp, const CoreState& core,
                    std::function<void(QWidget*)> print);

    // The list filled and sorted by "DTP Decision" (the 100 ms timer's work).
    void LoadDecTimsIntoGrid();
    void RunPendingLoad();
    // Sort option 0..4.
    void ClickSort(int option);

    // The caption of the sort option chosen ("DTP Decision"); empty before the load.
    QString SortCaption() const;
    // Grid rows from the current row to the selection's end row, both
    // included; 1 when nothing more is selected.
    int SelectedRowCount() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    ResultGrid* RPDecTimeGrid = nullptr;
    QRadioButton* SortOption[5] = {};
    QPushButton* PrintBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

private:
    void ShowRows();

    const RiskProfileState& rp_;
    const CoreState& core_;
    std::function<void(QWidget*)> print_;
    std::vector<RPCountyDecRow> rows_;
    QTimer timer_;
    bool loaded_ = false;
};
