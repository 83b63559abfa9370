#pragma once
// "Select Overlay(s) -  (max 7)": the advisories of the loaded storm, newest
// first, with extended multiple selection. "&Display" (or Enter in the list)
// accepts with the chosen positions; "&Close" (or Esc) closes with no
// change. The caller pushes the chosen advisories into the overlay bin.

#include <vector>

#include <QDialog>

class QListWidget;
class QPushButton;

class OverlaySelectForm : public QDialog {
    Q_OBJECT
public:
    // items: one text per advisory, list position 0 first.
    explicit OverlaySelectForm(const std::vector<QString>& items, QWidget* parent = nullptr);

    // selected[p]: list position p is chosen (as the dialog closed).
    std::vector<bool> Selected() const;
    QListWidget* List() const { return list_; }
    QPushButton* DisplayButton() const { return displayBtn_; }
    QPushButton* CloseButton() const { return closeBtn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    QPushButton* displayBtn_;
    QPushButton* closeBtn_;
};
