/*
 * Turns the program's display state into the texts of the title panel and draws nothing itself.
 * TitleInputsOf copies what the program state knows but leaves Hour at its defaults, so the caller
 * must fill it in before BuildTitleTexts is called for the advisory display. BuildTitleTexts then
 * works from those inputs alone and takes one of three forms by display mode. Labels that a form
 * does not set stay empty.
 */
#include "plot/TitlePanel.h"

#include <cmath>

#include "core/Basin.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "state/ProgramState.h"

namespace {

QString Weekday(const QDate& d)
{
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const int dow = d.dayOfWeek();  // 1 Monday .. 7 Sunday
    // An invalid date has weekday 0 and gives an empty name instead of an index before the table.
    return dow >= 1 && dow <= 7 ? QLatin1String(kDays[dow - 1]) : QString();
}

}  // namespace

// Drops the leading zero after rounding to two decimals, so 0.999 keeps its digit as "1.00" while
// -0.25 becomes "-.25" and 0 becomes ".00".
QString FormatHundredths(double v)
{
    QString s = QString::number(v, 'f', 2);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

QString FormatWhole(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

int SaffirSimpsonCategoryOf(int knots)
{
    return SaffirSimpsonCategory(knots);
}

int KtToRoundedMphOf(int knots)
{
    // 65 knots are 74.8 mph, which lies between 70 and 75 and gives 75.
    const double mph = knots * 1.1508;
    const double lower = std::floor(mph / 5.0) * 5.0;
    const double upper = lower + 5.0;
    return static_cast<int>(mph - lower <= upper - mph ? lower : upper);
}

TitleInputs TitleInputsOf(const ProgramState& ps)
{
    const CoreState& core = ps.core;
    TitleInputs in;
    in.DisplayMode = ps.mainwindow.DisplayMode;
    in.ActiveAdvy = core.ActiveAdvy;
    in.AdvyCount = core.AdvyCount;
    in.Advy = core.Active();
    in.DisplayHour = ps.mainwindow.DisplayHour;
    // The yearly plot's season, its storms and those that became major hurricanes.
    in.YearlyPlotYear = ps.history.YearlyPlotYear;
    in.YearlyStormCount = ps.history.YearlyStormCount;
    in.YearlyMajorCount = ps.history.YearlyHurricaneCount;
    return in;
}

std::optional<TitleTexts> BuildTitleTexts(const TitleInputs& in, QString* error)
{
    TitleTexts t;
    // The yearly and historic forms return before the hour is checked, so a leftover DisplayHour
    // cannot make them fail.
    if (in.DisplayMode == 8) {
        t.FrameCaption = QStringLiteral("Yearly Plot");
        t.Labels[0] = QStringLiteral("-- Year ") + SignedNumText(in.YearlyPlotYear) + QStringLiteral(" --");
        t.Labels[1] = SignedNumText(in.YearlyStormCount) + QStringLiteral(" Named Storms");
        t.Labels[2] = SignedNumText(in.YearlyMajorCount) + QStringLiteral(" Major (>=Cat3)");
        return t;
    }
    if (in.DisplayMode == 9) {
        t.FrameCaption = QStringLiteral("Historic Tracks");
        return t;
    }
    const int h = in.DisplayHour;
    if (h < 0 || h > 120) {
        if (error)
            *error = QStringLiteral("Subscript out of range");
        return std::nullopt;
    }
    const AdvyRec& a = in.Advy;
    const TitleHourValues& v = in.Hour;

    t.FrameCaption = in.ActiveAdvy == in.AdvyCount ? QStringLiteral("LATEST Advisory") : QStringLiteral("OLD Advisory");
    QString first = TrimRight(a.StormName) + QStringLiteral(" # ") + TwoDigit(a.AdvyNumber);
    // Kinds 3, 4 and 5 add a letter to the number; other kinds leave it bare.
    if (a.AdvyKind == 3)
        first += QLatin1Char('A');
    else if (a.AdvyKind == 4)
        first += QLatin1Char('B');
    else if (a.AdvyKind == 5)
        first += QLatin1Char('C');
    t.Labels[0] = first;

    const QDate d = v.LocalTime.date();
    // The hour is directly followed by the first letter of the zone label, as in "14E" for 14
    // hours EDT.
    const QString dateTime = Weekday(d) + QLatin1Char(' ') + TwoDigit(d.month()) + QLatin1Char('/') +
                             TwoDigit(d.day()) + QLatin1Char('/') + TwoDigit(d.year() % 100) + QLatin1Char(' ') +
                             TwoDigit(v.LocalTime.time().hour()) + v.TZLabel.left(1);
    t.AdvyDateTimeText = dateTime;
    if (h == 0)
        t.AdvyIssueTimeText = dateTime;
    t.Labels[1] = QLatin1Char(' ') + dateTime;

    const QString u = TwoDigit(v.UtcHour);
    if (h == 0) {
        t.Labels[2] = QStringLiteral("(") + u + QStringLiteral("Z)-Initial Posit.");
        t.FloatingMoveCaption = QStringLiteral("Initial Position");
    } else {
        t.Labels[2] =
            QStringLiteral("(") + u + QStringLiteral("Z) - ") + QString::number(h) + QStringLiteral(" Hr Fcst");
        t.FloatingMoveCaption = QString::number(h) + QStringLiteral(" Hr Forecast");
    }

    QString pos = FormatHundredths(std::fabs(v.Lat)) + (v.Lat >= 0 ? QStringLiteral(" N  ") : QStringLiteral(" S  "));
    // Exactly 180 still counts as west. Above it the longitude is counted from the other side: 200
    // prints as 160.00 E.
    if (v.Lon <= 180.0f)
        pos += FormatHundredths(v.Lon) + QStringLiteral(" W");
    else
        pos += FormatHundredths(360.0 - v.Lon) + QStringLiteral(" E");
    t.Labels[3] = pos;

    t.Labels[4] = FormatWhole(v.MaxWind) + QStringLiteral("kt (") + QString::number(KtToRoundedMphOf(v.MaxWind)) +
                  QStringLiteral("mph)");
    t.Labels[6] = QStringLiteral("Saf Sim Category") + SignedNumText(SaffirSimpsonCategoryOf(v.MaxWind));

    // Speeds are rounded to whole mph, not to steps of 5 like the wind: 10 knots give "10kt
    // (12mph)".
    auto speedText = [](double kt) {
        return FormatWhole(static_cast<int>(RoundHalfEven(kt))) + QStringLiteral("kt (") +
               FormatWhole(static_cast<int>(RoundHalfEven(kt * 1.1508))) + QStringLiteral("mph)");
    };
    // Hour 0 goes by the movement speed stored in the advisory. The value 99 switches to the speed
    // in the hour's values, under a different lead word.
    if (h == 0) {
        if (a.MoveSpeed == 0)
            t.Labels[5] = QStringLiteral("Movmt Stationary");
        else if (a.MoveSpeed == 99)
            t.Labels[5] = QStringLiteral("FcstMove.") + speedText(v.Speed);
        else
            t.Labels[5] = QStringLiteral("Movg ") + speedText(a.MoveSpeed);
    } else {
        t.Labels[5] = QStringLiteral("Movg ") + speedText(v.Speed);
        // Exactly 55 knots still prints as a speed; anything above is replaced by N/A, padded with
        // 18 blanks.
        if (v.Speed > 55.0f)
            t.Labels[5] = QStringLiteral("Movg N/A") + QString(18, QLatin1Char(' '));
        // Tested on the rounded speed, so 0.4 knots counts as stationary. FormatWhole has no
        // digits for 0, and the text would otherwise read "Movg kt (mph)".
        if (RoundHalfEven(v.Speed) == 0)
            t.Labels[5] = QStringLiteral("Movg Stationary");
    }
    return t;
}
