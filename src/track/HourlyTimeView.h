#pragma once
// A borrowed view of the time base of the displayed advisory: the local time
// and the 3-character zone label of every forecast hour 0..120. The arrays
// belong to the program core and must outlive the view; a view shorter than
// 121 entries gives blank texts for the hours it lacks.

#include <span>

#include <QDateTime>
#include <QString>

struct HourlyTimeView {
    std::span<const QDateTime> LocalTime;  // [h] advisory time + h hours + zone offset
    std::span<const QString> TZLabel;      // [h] "EDT", "CST", ...

    bool HasHour(int h) const
    {
        return h >= 0 && static_cast<size_t>(h) < LocalTime.size() && static_cast<size_t>(h) < TZLabel.size() &&
               LocalTime[static_cast<size_t>(h)].isValid();
    }
    // First character of the zone label of hour h (empty when unknown).
    QString ZoneLetter(int h) const
    {
        if (h < 0 || static_cast<size_t>(h) >= TZLabel.size())
            return {};
        return TZLabel[static_cast<size_t>(h)].left(1);
    }
};
