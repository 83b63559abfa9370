/*
 * Formats numbers through "#" and "0" digit masks, and longitudes with their W or E letter. The
 * value is rounded once as a scaled whole number and then split into integer and decimal digits,
 * so a carry reaches the integer part. The mask's "#" count does not limit the integer digits.
 */
#include "basemap/NumberMask.h"

#include <cmath>

QString FormatNumberMask(double value, const QString& mask)
{
    if (!std::isfinite(value))
        value = 0;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString decMask = point < 0 ? QString() : mask.mid(point + 1);
    const int decimals = static_cast<int>(decMask.size());
    const int forcedInt = static_cast<int>(intMask.count(QLatin1Char('0')));
    // Ends as the position of the last "0", so trailing zeros up to there are kept.
    int forcedDec = 0;
    for (int i = 0; i < decimals; ++i)
        if (decMask[i] == QLatin1Char('0'))
            forcedDec = i + 1;

    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    // Halves away from zero; the small nudge keeps 0.125 from falling below
    // its half through binary representation.
    const double scaled = std::floor(std::fabs(value) * scale + 0.5 + 1e-9);
    // 27.25 under "##.#" scales to 273, giving whole 27 and frac 3.
    const double whole = std::floor(scaled / scale);
    const long long frac = static_cast<long long>(scaled - whole * scale);

    QString intPart = whole == 0 ? QString() : QString::number(static_cast<long long>(whole));
    while (intPart.size() < forcedInt)
        intPart.prepend(QLatin1Char('0'));
    QString decPart;
    if (decimals > 0) {
        // Padding keeps the place value: 0.05 under "##.##" has frac 5 and must print "05".
        decPart = QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
        while (decPart.size() > forcedDec && decPart.endsWith(QLatin1Char('0')))
            decPart.chop(1);
    }
    QString out = intPart;
    if (point >= 0)
        out += QLatin1Char('.') + decPart;
    // A negative value that rounds to zero gets no sign.
    if (negative && scaled != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatLonMask(double lon)
{
    // Exactly 180 stays west; 190 becomes "170.E".
    if (lon > 180)
        return FormatNumberMask(360 - lon, QStringLiteral("###.##")) + QStringLiteral("E");
    return FormatNumberMask(lon, QStringLiteral("###.##")) + QStringLiteral("W");
}
