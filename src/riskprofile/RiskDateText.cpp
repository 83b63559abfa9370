/*
 * Turns date-times into the short texts that answers and lists show, and moves them by whole
 * hours. An invalid date-time never stops the work: it comes back unchanged, as an empty text or
 * as weekday 0, so a caller can join the results unchecked. RiskDayName takes its day from
 * RiskWeekday, so both keep the same numbering.
 */
#include "riskprofile/RiskDateText.h"

#include "core/NumberText.h"

QDateTime AddHoursToDate(const QDateTime& start, int hours)
{
    if (!start.isValid())
        return start;
    return start.addSecs(3600LL * hours);
}

QString RiskHourWords(int hour)
{
    if (hour == 0)
        return QStringLiteral("Mid ");
    if (hour == 12)
        return QStringLiteral("noon ");
    if (hour >= 1 && hour <= 11)
        return SignedNumText(hour) + QStringLiteral(" AM ");
    if (hour >= 13 && hour <= 23)
        return SignedNumText(hour - 12) + QStringLiteral(" PM ");
    return {};
}

QString RiskAnswerDateTime(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    return t.date().toString(QStringLiteral("MM/dd/yy")) + RiskHourWords(t.time().hour());
}

QString RiskListStamp(const QDateTime& t, const QString& zoneLabel)
{
    if (!t.isValid())
        return {};
    return t.date().toString(QStringLiteral("MM/dd/yy")) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(t.time().hour(), 2, 10, QLatin1Char('0')) + zoneLabel.left(1);
}

int RiskWeekday(const QDateTime& t)
{
    if (!t.isValid())
        return 0;
    // The remainder brings Sunday from 7 down to 0 before the one is added: Sunday gives 1, Monday
    // 2 and Saturday 7.
    return t.date().dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

QString RiskDayName(const QDateTime& t)
{
    static const char* const kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const int w = RiskWeekday(t);
    return w >= 1 ? QString::fromLatin1(kNames[w - 1]) : QString();
}

QString RiskFixedWidth(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}
