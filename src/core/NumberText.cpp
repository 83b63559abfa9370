#include "core/NumberText.h"

#include <cmath>
#include <limits>

int64_t RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // A double beyond the 64-bit range cannot be converted at all; such a
    // value saturates so that every range check after it refuses it as too
    // large (or too small) rather than seeing a wrapped, opposite value.
    // 2^63 is exact in a double; INT64_MIN is -2^63 itself.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    const double r = std::nearbyint(value);  // default FE_TONEAREST: halves to even
    if (r >= kTwoTo63)
        return std::numeric_limits<int64_t>::max();
    if (r < -kTwoTo63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

int16_t RoundToInt16(double value)
{
    const int64_t r = RoundHalfEven(value);
    if (r > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (r < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(r);
}

QString ShortNumber(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', significantDigits);
    if (s.contains('e') || s.contains('E')) {
        // Very large or small values: plain fixed form is clearer for the
        // ranges this program stores (degrees, knots, miles).
        s = QString::number(value, 'f', significantDigits);
        if (s.contains('.')) {
            while (s.endsWith('0'))
                s.chop(1);
            if (s.endsWith('.'))
                s.chop(1);
        }
    }
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString SignedNumText(double value, int significantDigits)
{
    const QString s = ShortNumber(value, significantDigits);
    return s.startsWith('-') ? s : QStringLiteral(" ") + s;
}

QString WrittenNumber(double value, int significantDigits)
{
    return ShortNumber(value, significantDigits);
}

QString TwoDigit(int value)
{
    return (QStringLiteral("00") + QString::number(value)).right(2);
}

double LegacyVal(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    QString num;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        num += text[i++];
    bool dot = false;
    bool digits = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit()) {
            num += c;
            digits = true;
        } else if (c == '.' && !dot) {
            num += c;
            dot = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == '-' || text[j] == '+'))
            exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit()) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}
