/*
 * Holds the timeline rows as the dialog's cell text, each with a numeric key for sorting. Stored
 * items become rows in the constructor, Add appends typed ones, and Items reads the offsets back
 * out of the cells. The list is kept at one row or more, a blank one standing for "empty"; Add
 * relies on that when it looks at the first and last row.
 */
#include "evacuation/TimelineSetupList.h"

#include <algorithm>

#include "core/NumberText.h"

namespace {

// Same order as kBases. The first 14 characters become the stored text, so the blanks count.
const char* const kCaptions[kLandmarkCount] = {
    "34kt (39mph) ", "50kt(58mph)", "64kt (74mph)", "  Eye",
    " Evac Decision Time (only available for counties with clearance times)"};
const int kBases[kLandmarkCount] = {400, 600, 800, 1000, 200};

}  // namespace

QString LandmarkCaption(int index)
{
    return QString::fromLatin1(kCaptions[std::clamp(index, 0, kLandmarkCount - 1)]);
}

QString LandmarkText(int index)
{
    // "50kt(58mph)" gains three blanks; the decision caption is cut to " Evac Decision".
    return LandmarkCaption(index).left(14).leftJustified(14, QLatin1Char(' '));
}

int LandmarkKeyBase(int index)
{
    return kBases[std::clamp(index, 0, kLandmarkCount - 1)];
}

QString OffsetCellText(int offset)
{
    return QStringLiteral("  ") + SignedNumText(offset) + QStringLiteral("    ");
}

TimelineSetupList::TimelineSetupList(const std::vector<TimelineItemRec>& items)
{
    int base = 0;
    for (const TimelineItemRec& item : items) {
        const QString t = item.Landmark.trimmed();
        // Trimming matters: the padded 14 characters would not be found in a shorter caption. The
        // last match wins.
        for (int i = 0; i < kLandmarkCount; ++i)
            if (LandmarkCaption(i).contains(t))
                base = kBases[i];
        rows_.push_back({item.Landmark, OffsetCellText(item.Offset), item.Action, base + item.Offset});
    }
    if (rows_.empty())
        rows_.push_back({});
}

TimelineSetupList::AddResult TimelineSetupList::Add(int landmark, const QString& offsetText, const QString& actionText)
{
    const QString action = actionText.trimmed();
    if (action.isEmpty())
        return AddResult::NoAction;
    const int64_t v = RoundHalfEven(LegacyVal(offsetText));
    // The limits are those of int16_t, which Items casts to. An entry of 0.5 rounds to 0 and is
    // refused below.
    const int offset = static_cast<int>(std::clamp<int64_t>(v, -32768, 32767));
    if (offset == 0)
        return AddResult::NoOffset;
    // A blank first row is filled instead of adding another.
    if (!rows_[0].Event.isEmpty())
        rows_.push_back({});
    TimelineRow& r = rows_.back();
    r.Event = LandmarkText(landmark);
    r.Offset = OffsetCellText(offset);
    r.Action = action;
    // The eye with -6 gives 1000 - 6 = 994, sorting before the eye with +2 at 1002.
    r.Key = LandmarkKeyBase(landmark) + offset;
    return AddResult::Added;
}

QString TimelineSetupList::DeleteQuestion(int row) const
{
    QString cells;
    if (row >= 1 && row <= static_cast<int>(rows_.size())) {
        const TimelineRow& r = rows_[static_cast<size_t>(row - 1)];
        cells = r.Event + QStringLiteral("  ") + r.Offset + QStringLiteral("  ") + r.Action;
    }
    return QStringLiteral("Remove item ") + QLatin1Char('\r') + cells + QStringLiteral(" ?");
}

void TimelineSetupList::Delete(int row)
{
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return;
    // The last row is blanked, not erased, so the list never loses its one row.
    if (rows_.size() == 1) {
        rows_[0] = {};
        return;
    }
    rows_.erase(rows_.begin() + (row - 1));
}

void TimelineSetupList::Sort()
{
    if (Empty())
        return;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const TimelineRow& a, const TimelineRow& b) { return a.Key < b.Key; });
}

std::vector<TimelineItemRec> TimelineSetupList::Items() const
{
    std::vector<TimelineItemRec> items;
    if (Empty())
        return items;
    for (const TimelineRow& r : rows_)
        items.push_back({r.Event, static_cast<int16_t>(LegacyVal(r.Offset)), r.Action});
    return items;
}
