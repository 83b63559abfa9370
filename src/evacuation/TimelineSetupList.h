#pragma once
// The list the timeline setup dialog edits: the user's actions tied to storm
// landmarks (34/50/64-kt winds, the eye, the evacuation decision time) by an
// offset in whole hours. Rows are 1-based as the dialog shows them; an empty
// list still shows one blank row.

#include <vector>

#include <QString>

#include "core/Settings.h"

inline constexpr int kLandmarkCount = 5;

// Option caption and stored 14-character landmark text of landmark 0..4.
QString LandmarkCaption(int index);
QString LandmarkText(int index);
// Sort-key base of landmark 0..4 (decision 200, 34 kt 400, 50 kt 600, 64 kt 800, eye 1000).
int LandmarkKeyBase(int index);
// The offset cell: "  " + the offset with a leading blank when not negative + "    ".
QString OffsetCellText(int offset);

struct TimelineRow {
    QString Event;   // landmark text; empty only in the blank row of an empty list
    QString Offset;  // offset cell text
    QString Action;
    int Key = 0;  // key base + offset
};

class TimelineSetupList {
public:
    enum class AddResult { Added, NoAction, NoOffset };

    // Builds the rows from stored items; an item whose landmark text matches
    // no caption takes the key base of the item before it (0 for the first).
    explicit TimelineSetupList(const std::vector<TimelineItemRec>& items);

    const std::vector<TimelineRow>& Rows() const { return rows_; }
    bool Empty() const { return rows_.size() == 1 && rows_[0].Event.isEmpty(); }

    // Adds landmark 0..4 with the offset typed (its leading number rounded,
    // half to even) and the action (trimmed).
    AddResult Add(int landmark, const QString& offsetText, const QString& actionText);
    // Text of the question asked before deleting row (1-based).
    QString DeleteQuestion(int row) const;
    // Deletes row (1-based); row 0 or beyond the rows does nothing.
    void Delete(int row);
    // Orders the rows by key, ascending (ties keep their order).
    void Sort();
    // The items as shown (Save does not sort); empty for an empty list.
    std::vector<TimelineItemRec> Items() const;

private:
    std::vector<TimelineRow> rows_;
};
