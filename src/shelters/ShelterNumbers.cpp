/*
 * Reads numbers from field texts, formats them, and guards the percent calculation: PercentFull
 * asks PercentOutOfRange before it rounds and narrows.
 */
#include "shelters/ShelterNumbers.h"

#include <cmath>

#include "core/NumberText.h"

double ShelterVal(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        s += c;
    }
    const double v = LegacyVal(s);
    // An infinite value would spoil every sum it entered.
    return std::isfinite(v) ? v : 0.0;
}

QString ShelterPlainNum(double value)
{
    return ShortNumber(value, 15);
}

QString ShelterBlankLedNum(double value)
{
    return SignedNumText(value, 15);
}

bool PercentOutOfRange(double population, double capacity)
{
    // False here does not mean a percent exists, so PercentFull tests the capacity itself.
    if (!(capacity > 0))
        return false;
    const double pct = population / capacity * 100.0;
    if (!std::isfinite(pct))
        return true;
    // Anything that rounds outside the 16-bit range; halves go to the even
    // neighbour, so 32767.5 rounds to 32768 and -32768.5 to -32768.
    return pct >= 32767.5 || pct < -32768.5;
}

std::optional<int16_t> PercentFull(double population, double capacity)
{
    if (!(capacity > 0) || PercentOutOfRange(population, capacity))
        return std::nullopt;
    // 400 of 1 gives 40000, which was refused above; what arrives here fits.
    return static_cast<int16_t>(RoundHalfEven(population / capacity * 100.0));
}
