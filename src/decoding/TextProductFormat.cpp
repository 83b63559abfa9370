/*
 * Turns numbers, dates, positions and winds into the words and column fields of the bulletins. The
 * functions keep no state and depend on no call order. Numbers pass through ProductNumberText,
 * which NumberField then fits to a width, while LatText and LonText pick the hemisphere letter
 * themselves and leave the digits to OneDecimal. The wind functions return multiples of 5 as
 * integers, leaving the layout to the caller.
 */
#include "decoding/TextProductFormat.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/NumberText.h"

QString ProductNumberText(double value)
{
    return SignedNumText(value, 15);
}

QString NumberField(double value, int width)
{
    // QString::right returns the whole text for a negative count, so such a width has to be
    // stopped here.
    if (width < 1)
        return {};
    // With width blanks in front there is always enough to cut from, so right() both pads and
    // truncates; a cut drops leading digits or the sign without notice.
    return (QString(width, QLatin1Char(' ')) + ProductNumberText(value)).right(width);
}

QString ZTimeText(int hour)
{
    // The "00" is joined on afterwards because arg() would read "%100" as the marker %10 followed
    // by a 0.
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
}

QString DayOfMonthText(const QDate& date)
{
    return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString DayOfWeekWord(const QDate& date)
{
    static const std::array<const char*, 7> words{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    // Qt numbers Monday 1 to Sunday 7 but gives 0 for an invalid date, which would index before
    // the table.
    if (!date.isValid())
        return {};
    return QString::fromLatin1(words[static_cast<size_t>(date.dayOfWeek() - 1)]);
}

QString MonthWord(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC").mid(3 * month - 3, 3);
}

QString LocalTimePhrase(int hour)
{
    // Hours 0 and 12 need their own cases, since the rules below would print "0 AM" and "0 PM".
    // The hour is not range-checked.
    if (hour == 0)
        return QStringLiteral("12 AM");
    if (hour < 12)
        return QString::number(hour) + QStringLiteral(" AM");
    if (hour == 12)
        return QStringLiteral("12 PM");
    return QString::number(hour - 12) + QStringLiteral(" PM");
}

namespace {

// One decimal, half away from zero, without the zero before the point.
QString OneDecimal(double value)
{
    // Stored positions are single precision: 28.35 arrives as 28.3500004, so
    // rounding the tenths of the double value is what the eye expects.
    const double tenths = std::round(value * 10.0);
    QString text = QString::number(std::fabs(tenths) / 10.0, 'f', 1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    // The sign goes on after the leading zero is removed, so -0.4 becomes "-.4"; -0.04 rounds to
    // zero tenths and gets no sign.
    if (tenths < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace

QString LatText(double lat)
{
    // The letter follows the rounded tenths, so -0.04 reads "  .0N" rather than south.
    const QChar hemisphere = std::round(lat * 10.0) < 0 ? QLatin1Char('S') : QLatin1Char('N');
    return (QStringLiteral("   ") + OneDecimal(std::fabs(lat))).right(4) + hemisphere;
}

QString LonText(double lon)
{
    // West-positive on 0..360: 180 and below lie west, above 180 east
    // (216.7 is 143.3 E); a value below 0 is an east longitude with a sign.
    double size = lon;
    QChar hemisphere = QLatin1Char('W');
    if (lon > 180.0) {
        size = 360.0 - lon;
        hemisphere = QLatin1Char('E');
    } else if (std::round(lon * 10.0) < 0) {
        // Reached only when the rounded value is below zero: -75.5 gives " 75.5E", while -0.04
        // stays "   .0W".
        size = -lon;
        hemisphere = QLatin1Char('E');
    }
    return (QStringLiteral("    ") + OneDecimal(size)).right(5) + hemisphere;
}

QString CompassWordLong(const QString& a, const QString& fallback)
{
    struct Word {
        const char* abbr;
        const char* word;
    };
    static const std::array<Word, 16> words{{{"N", "NORTH"},
                                             {"NNE", "NORTH-NORTHEAST"},
                                             {"NE", "NORTHEAST"},
                                             {"ENE", "EAST-NORTHEAST"},
                                             {"E", "EAST"},
                                             {"ESE", "EAST-SOUTHEAST"},
                                             {"SE", "SOUTHEAST"},
                                             {"SSE", "SOUTH-SOUTHEAST"},
                                             {"S", "SOUTH"},
                                             {"SSW", "SOUTH-SOUTHWEST"},
                                             {"SW", "SOUTHWEST"},
                                             {"WSW", "WEST-SOUTHWEST"},
                                             {"W", "WEST"},
                                             {"WNW", "WEST-NORTHWEST"},
                                             {"NW", "NORTHWEST"},
                                             {"NNW", "NORTH-NORTHWEST"}}};
    for (const Word& w : words)
        if (a == QLatin1String(w.abbr))
            return QString::fromLatin1(w.word);
    // The match is exact, so lower-case or blank-padded abbreviations also end here.
    return fallback;
}

int GustKt(int windKt)
{
    // In tenths of a knot the arithmetic is exact: 1.2 x wind = 12 x wind / 10.
    const int64_t g10 = 12 * static_cast<int64_t>(windKt);
    // Rounds down to a multiple of 50 tenths (5 kt); the -49 is needed because integer division
    // truncates toward zero. For 65 kt, 780 lies between 750 and 800 and becomes 80 kt.
    int64_t lo = (g10 >= 0 ? g10 / 50 : (g10 - 49) / 50) * 50;
    int64_t gust = (g10 - lo) * 2 <= 50 ? lo : lo + 50;
    gust /= 10;
    // The limits apply after rounding: 165 kt gives 1980, then 200, and is held at 190.
    if (gust < 5)
        return 5;
    if (gust > 190)
        return 190;
    return static_cast<int>(gust);
}

int RoundToFive(double value)
{
    // Written as a negation so that NaN also returns 0 instead of reaching the integer cast.
    if (!(value > 0))
        return 0;
    // No ceiling: the strongest storms reach 325 km/h (175 kt).
    if (value > 1e6)
        return 1000000;
    // For 138.1 the lower multiple is 135; it is 3.1 away and 140 only 1.9, so 140 wins.
    const double lo = std::floor(value / 5.0) * 5.0;
    // A tiny allowance keeps x.5 results of mph arithmetic (57.54 x 2) from
    // being pushed up by their binary error.
    const double r = (value - lo) <= (lo + 5.0 - value) + 1e-9 ? lo : lo + 5.0;
    return static_cast<int>(r);
}

QString StormTypeWord(int stormType, bool longDepression)
{
    switch (stormType) {
        case 1:
            return longDepression ? QStringLiteral("TROPICAL DEPRESSION") : QStringLiteral("DEPRESSION");
        case 2:
            return QStringLiteral("TROPICAL STORM");
        case 3:
            return QStringLiteral("HURRICANE");
        // Storm types 4 to 9, which storm files also hold, get an empty word here.
        default:
            return {};
    }
}
