#pragma once
// The county picker: a modal choice of one county or parish (or facility,
// when facility data are loaded) by state and name. The result is an index
// into the county table or -1; the list positions of the last OK are
// remembered by the caller (they are stored in the settings).

#include <span>

#include <QDialog>
#include <QTimer>

#include "basemap/CountyRec.h"

class QListWidget;
class QLabel;

class SelectCountyForm : public QDialog {
    Q_OBJECT
public:
    // states[i] = state number i (entry 0 unused). lastStateIdx and
    // lastCountyIdx are the remembered 0-based list positions (-1 none); a
    // position outside its list preselects nothing. The tables are borrowed
    // and must outlive the dialog.
    SelectCountyForm(QWidget* owner, std::span<const CountyRec> counties, std::span<const StateRec> states,
                     bool facilitiesLoaded, int lastStateIdx, int lastCountyIdx);

    // -1 when nothing was chosen (Cancel, Esc, the close box, no match).
    int SelectedCountyIdx() const { return selected_; }
    // The positions of the last OK (unchanged by Enter, Esc or Cancel).
    int LastStateIdx() const { return lastState_; }
    int LastCountyIdx() const { return lastCounty_; }

    QListWidget* StateList() const { return stateList_; }
    QListWidget* CountyList() const { return countyList_; }
    QLabel* CountyLabel() const { return countyLabel_; }
    void ClickOk();
    void ClickCancel();
    // Refills the county list for the selected state (what the state list's
    // deferred refill does).
    void FillCounties();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Choose();
    std::span<const CountyRec> counties_;
    std::span<const StateRec> states_;
    bool facilities_ = false;
    QListWidget* stateList_ = nullptr;
    QListWidget* countyList_ = nullptr;
    QLabel* countyLabel_ = nullptr;
    QTimer refill_;
    bool loading_ = true;
    int selected_ = -1;
    int lastState_ = -1;
    int lastCounty_ = -1;
};
