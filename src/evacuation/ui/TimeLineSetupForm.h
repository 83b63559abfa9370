#pragma once
// "TimeLine Setup": the user's actions tied to storm landmarks, saved into
// the timeline items on Save; Cancel (or the close box) keeps them as they
// were.

#include <QDialog>

#include "evacuation/TimelineSetupList.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Reporter;

class TimeLineSetupForm : public QDialog {
    Q_OBJECT
public:
    // items: the timeline items, rewritten by Save only.
    TimeLineSetupForm(std::vector<TimelineItemRec>& items, Reporter& reporter, QWidget* parent = nullptr);

    QRadioButton* LandmarkOption[kLandmarkCount] = {};
    QLineEdit* HrsOffsetText = nullptr;
    QLineEdit* ActionTakenText = nullptr;
    QTableWidget* TimeLineGrid = nullptr;
    QPushButton* AddToListBtn = nullptr;
    QPushButton* DeleteFromListBtn = nullptr;
    QPushButton* SortBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void AddToList();
    void DeleteFromList();
    void SortList();
    void Save();
    const TimelineSetupList& List() const { return list_; }

private:
    void FillGrid();
    std::vector<TimelineItemRec>& items_;
    Reporter& reporter_;
    TimelineSetupList list_;
    int landmark_ = 0;
};
