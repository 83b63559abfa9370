/*
 * Both time functions go through one formatter and differ only in which view of EvacTimes they
 * hand it.
 */
#include "evacuation/EvacTimeText.h"

QString EvacNumText(int value)
{
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}


namespace {

QString TimeText(const HourlyTimeView& view, int h)
{
    // An hour the view lacks becomes a null QDateTime, with month and day 0, rather than an
    // out-of-range read.
    const QDateTime t = view.HasHour(h) ? view.LocalTime[h] : QDateTime();
    const QString zone = view.ZoneLetter(1);
    return QStringLiteral(" ") + TwoDigit(t.date().month()) + QStringLiteral("/") + TwoDigit(t.date().day()) +
           QStringLiteral(" ") + TwoDigit(t.time().hour()) + zone.left(1);
}

}  // namespace

QString FutureTimeText(const EvacTimes& times, int h)
{
    return TimeText(times.Hourly, h);
}

QString PastTimeText(const EvacTimes& times, int h)
{
    return TimeText(times.Past, h);
}
