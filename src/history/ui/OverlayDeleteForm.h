#pragma once
// "Clear Overlay Plots": the tracks of the overlay bin with extended
// multiple selection. "   Clear   Selected" (or Enter in the list) and
// "Clear All  Overlays" accept with their choice; "Cancel" (or Esc) closes
// with no change. With an empty bin the list shows " No tracks in overlay
// bin..." and only "Cancel" can be used. The caller clears the bin.

#include <vector>

#include <QDialog>

class QListWidget;
class QPushButton;

class OverlayDeleteForm : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, ClearSelected, ClearAll };

    // items: one text per bin slot, slot 1 first; empty for an empty bin.
    explicit OverlayDeleteForm(const std::vector<QString>& items, QWidget* parent = nullptr);

    Choice Chosen() const { return choice_; }
    // selected[i]: bin slot i + 1 is chosen (as the dialog closed).
    std::vector<bool> Selected() const;
    QListWidget* List() const { return list_; }
    QPushButton* ClearAllButton() const { return allBtn_; }
    QPushButton* ClearSelectedButton() const { return selBtn_; }
    QPushButton* CancelButton() const { return cancelBtn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(Choice c);

    QListWidget* list_;
    QPushButton* allBtn_;
    QPushButton* selBtn_;
    QPushButton* cancelBtn_;
    bool empty_;
    Choice choice_ = Choice::None;
};
