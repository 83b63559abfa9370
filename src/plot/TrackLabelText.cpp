/*
 * Builds the label texts from small pieces, each switched on or off by the label settings. The
 * caller first settles the year with AdvisoryYear, then gets the local time from LabelLocalTime,
 * and passes it to one of the two label functions. Both add the shared time and wind pieces
 * through AppendTimeAndWindPieces, so their order is the same in each label. The pieces bring
 * their own blanks, and the label functions add no separators.
 */
#include "plot/TrackLabelText.h"

#include <QTimeZone>

#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/TimeBase.h"
#include "plot/PlotNumbers.h"
#include "track/TrackGeometry.h"

namespace {

bool On(int16_t flag)
{
    // Only -1 is on; another nonzero value counts as off.
    return flag == -1;
}

QString TwoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

int AdvisoryYear(const AdvyRec& advy, const AdvyRec& firstAdvy)
{
    if (advy.AdvyYear >= 1800 && advy.AdvyYear <= 2200)
        return advy.AdvyYear;
    // Without a usable year of its own the advisory takes the first one's, or 2000. An earlier
    // month means the year has turned: a first advisory in December 2004 puts one of January in
    // 2005.
    int year = firstAdvy.AdvyYear >= 1800 && firstAdvy.AdvyYear <= 2200 ? firstAdvy.AdvyYear : 2000;
    if (advy.AdvyMonth >= 1 && advy.AdvyMonth < firstAdvy.AdvyMonth)
        ++year;
    return year;
}

bool IsUsDaylightUtc(const QDateTime& utc)
{
    // When no answer can be given, standard time is assumed.
    return IsStandardOrDaylight(utc).value_or(0) == 1;
}

QDateTime LabelLocalTime(const AdvyRec& advy, int year, int hoursAfter, int stdOffset, int dstOffset)
{
    const QDate date(year, advy.AdvyMonth, advy.AdvyDay);
    // The invalid result tells the caller to leave the label out.
    if (!date.isValid() || advy.AdvyHour < 0 || advy.AdvyHour > 23)
        return {};
    const QDateTime utc = QDateTime(date, QTime(advy.AdvyHour, 0), Qt::UTC).addSecs(3600LL * hoursAfter);
    // Daylight time is judged at the shifted hour, not at the advisory's, so a forecast that
    // crosses the changeover gets the new offset. 21 UTC plus 12 hours is 09 UTC the next day, or
    // 05 local with an offset of -4.
    return utc.addSecs(3600LL * (IsUsDaylightUtc(utc) ? dstOffset : stdOffset));
}

QString LabelAdvyNumPiece(int advyNumber, int advyKind)
{
    // Numbers below 100 keep their two-digit form; three-digit numbers (long
    // West Pacific series) are shown whole rather than cut to two digits.
    QString s = QStringLiteral("#") +
                (advyNumber >= 0 && advyNumber < 100 ? TwoDigits(advyNumber) : QString::number(advyNumber));
    if (advyKind == 3)
        s += 'A';
    else if (advyKind == 4)
        s += 'B';
    else if (advyKind == 5)
        s += 'C';
    return s + ' ';
}

QString LabelDatePiece(const QDateTime& local)
{
    const QDate d = local.date();
    return TwoDigits(d.month()) + '/' + TwoDigits(d.day()) + '/' + TwoDigits(d.year() % 100) + ' ';
}

QString LabelTimePiece(int hour)
{
    // Midnight and noon come first, since the rules below would make them 0 AM and 0 PM.
    if (hour == 0)
        return QStringLiteral("Mid ");
    if (hour == 12)
        return QStringLiteral("noon ");
    if (hour < 12)
        return QStringLiteral(" %1 AM ").arg(hour);
    return QStringLiteral(" %1 PM ").arg(hour - 12);
}

QString LabelDayOfWeekPiece(const QDateTime& local)
{
    static const char* const kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The date must be valid: an invalid one has weekday 0 and would index before the table.
    return QStringLiteral(" ") + QLatin1String(kNames[local.date().dayOfWeek() - 1]) + ' ';
}

QString LabelWindPiece(int windKt, bool inKnots)
{
    const int value = inKnots ? windKt : KtToRoundedMph(windKt);
    return DigitMask(value) + (inKnots ? QStringLiteral("kts ") : QStringLiteral("mph "));
}

QString LabelCategoryPiece(int windKt)
{
    return QStringLiteral("(%1) ").arg(SaffirSimpsonCategory(windKt));
}

QString LabelPressurePiece(int pressureMb)
{
    return QStringLiteral(" %1mb").arg(pressureMb);
}

QString LabelSpeedPiece(double speedKt)
{
    // Takes knots and prints mph whatever LabelInKnots says; 10 knots give 12.
    return QStringLiteral("Movg ") + DigitMask(static_cast<int>(RoundHalfEven(speedKt * 1.1508))) +
           QStringLiteral("mph");
}

namespace {

// The pieces both labels share, in label order: date, time, weekday, wind, category.
void AppendTimeAndWindPieces(QString& t, const QDateTime& local, int windKt, const LabelSettings& s)
{
    if (On(s.LabelDate))
        t += LabelDatePiece(local);
    if (On(s.LabelTime))
        t += LabelTimePiece(local.time().hour());
    if (On(s.LabelDayOfWeek))
        t += LabelDayOfWeekPiece(local);
    if (On(s.LabelMaxWind))
        t += LabelWindPiece(windKt, s.LabelInKnots != 0);
    if (On(s.LabelCategory))
        t += LabelCategoryPiece(windKt);
}

}  // namespace

QString AdvyPositionLabelText(const AdvyRec& advy, const QDateTime& local, const LabelSettings& s)
{
    QString t;
    if (On(s.LabelAdvyNum))
        t += LabelAdvyNumPiece(advy.AdvyNumber, advy.AdvyKind);
    AppendTimeAndWindPieces(t, local, advy.Points[0].MaxWind, s);
    if (On(s.LabelPressure))
        t += LabelPressurePiece(advy.Pressure);
    // A movement speed of 99 is not printed as a number; the piece is left out.
    if (On(s.LabelFwdSpeed) && advy.MoveSpeed != 99)
        t += LabelSpeedPiece(advy.MoveSpeed);
    return t;
}

QString ForecastLabelText(const QDateTime& local, int windKt, double speedKt, const LabelSettings& s)
{
    QString t;
    AppendTimeAndWindPieces(t, local, windKt, s);
    if (On(s.LabelFwdSpeed))
        t += LabelSpeedPiece(speedKt);
    return t;
}
