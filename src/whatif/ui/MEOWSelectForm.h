#pragma once
// The modal choice of a wind decay envelope from the catalogue, one row per
// entry (its title without trailing blanks), opened with the entry that
// matches the storm already selected. OK, a double click or Enter take the
// selected row; Cancel or Escape leave everything as it was.
//
// The dialog only reports the choice: the caller applies it
// (ApplyMEOWEntry) and redraws.

#include <QDialog>
#include <QString>

#include "whatif/WindEnvelopeData.h"

class QListWidget;
class QPushButton;

class MEOWSelectForm : public QDialog {
    Q_OBJECT
public:
    // data is read while the dialog is built; wantedId is the identifier to
    // preselect (PreselectMEOWId); when no entry has it, the nearest entry
    // of its approach is selected (NearestMEOWEntry), and none when the
    // catalogue has no envelope of that approach.
    MEOWSelectForm(QWidget* parent, const WindEnvelopeData& data, const QString& wantedId);

    // 0 after OK (or while open), 2 after Cancel.
    int DialogResult() const { return result_; }
    // The catalogue entry (1..MEOWCount) of the row taken by OK; 0 when the
    // list was empty or the dialog was cancelled.
    int ChosenEntry() const { return chosen_; }

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    void ClickOk();
    void ClickCancel();

    // Closing the window counts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int result_ = 0;
    int chosen_ = 0;
};
