#pragma once
// WarnForm: the modal window in which the hurricane and tropical-storm
// watches and warnings of the advisory being entered are listed, each a type
// and a stretch of coast between two breakpoints of one area. OK hands the
// items back (Entries); Cancel and the close box give nothing.

#include <optional>

#include <QDialog>

#include "core/ReferenceTables.h"
#include "entry/EntryState.h"
#include "entry/WarningEntry.h"

class QListWidget;
class QRadioButton;
class Reporter;

class WarnForm : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString Caption;                      // "Watches and Warnings For KATRINA      #26"
        WarnEntries Shown;                    // the items the window opens with and restores
        std::optional<WarnEntries> Previous;  // the previous advisory's, nullopt for the first
        float Lat24 = 0;                      // forecast position 24 h after the advisory
        float Lon24 = 0;                      // (degrees north, west-positive)
    };
    // tables and reporter are borrowed and must outlive the window.
    WarnForm(QWidget* parent, const ReferenceTables& tables, Setup setup, Reporter& reporter);

    WarnEntries Entries() const { return items_.Entries(); }

    QListWidget* FromList() const { return fromList_; }
    QListWidget* ToList() const { return toList_; }
    QListWidget* WatchWarnList() const { return list_; }
    QRadioButton* AreaOption(int i) const { return areas_[i]; }
    QRadioButton* TypeOption(int i) const { return types_[i]; }
    int WarnType() const { return type_; }

    void ChooseArea(int area);
    void ChooseType(int index);
    void ClickAdd();
    void ClickDelete();
    void ClickClear();
    void ClickRestore();
    void ClickUseLast();
    void ClickOK();

private:
    void LoadItems(const WarnEntries& e, bool reportBadType);
    void ShowLines();

    const ReferenceTables& tables_;
    Setup setup_;
    Reporter& reporter_;
    WarnItemList items_;
    int area_ = 0;
    int type_ = 1;
    QListWidget* fromList_ = nullptr;
    QListWidget* toList_ = nullptr;
    QListWidget* list_ = nullptr;
    std::array<QRadioButton*, kWarnAreaCount> areas_{};
    std::array<QRadioButton*, 4> types_{};
};
