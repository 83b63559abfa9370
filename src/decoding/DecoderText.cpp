/*
 * Searches, cuts and number parsing on single lines of text, with positions counted from 1 where
 * QString counts from 0. Pos answers 0 for an absent keyword and Mid turns that 0 into nullopt, so
 * a missed search does not become a cut at the wrong place. TextNumber reads forwards from the
 * start of its text, while the two EndingAt functions walk backwards from a position. No state is
 * kept between calls.
 */
#include "decoding/DecoderText.h"

#include <QFileInfo>

#include "core/LegacyText.h"
#include "core/NumberText.h"

namespace decodertext {

int Pos(const QString& line, const QString& what, int from)
{
    if (from < 1)
        from = 1;
    const qsizetype i = line.indexOf(what, from - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : static_cast<int>(i) + 1;
}

std::optional<QString> Mid(const QString& text, int p, int k)
{
    if (p < 1 || k < 0)
        return std::nullopt;
    if (p > text.size())
        return QString();
    return text.mid(p - 1, k);
}

// Position 0 is accepted here and gives the whole text, so a 0 from Pos has to be tested by the
// caller.
std::optional<QString> After(const QString& text, int p)
{
    if (p < 0 || p > text.size())
        return std::nullopt;
    return text.mid(p);
}

double TextNumber(const QString& text)
{
    QString num;
    bool digits = false;
    bool dot = false;
    for (const QChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        // A sign counts only ahead of the first digit or point; a later one ends the number, so
        // "12-5" reads as 12.
        if ((c == '-' || c == '+') && num.isEmpty()) {
            num += c;
        } else if (c >= '0' && c <= '9') {
            num += c;
            digits = true;
        } else if (c == '.' && !dot) {
            num += c;
            dot = true;
        } else {
            // In "29...CORRECTED" the second point ends the reading and the value is 29.
            break;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

int TextInt(const QString& text)
{
    const double v = TextNumber(text);
    // Numbers of these texts are small; anything beyond the int range is
    // nonsense that the range checks of the encoder refuse.
    if (v > 2.0e9 || v < -2.0e9)
        return v > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(RoundHalfEven(v));
}

std::optional<double> NumberEndingAt(const QString& text, int p)
{
    int i = p - 2;  // 0-based index of the character before p
    if (i >= text.size())
        i = static_cast<int>(text.size()) - 1;
    while (i >= 0 && text[i] == ' ')
        --i;
    const int end = i;
    while (i >= 0 && (text[i].isDigit() || text[i] == '.'))
        --i;
    // Nothing but blanks before p, or a p of 0 or 1, leaves end below 0.
    if (end < 0 || i == end)
        return std::nullopt;
    const QString num = text.mid(i + 1, end - i);
    bool anyDigit = false;
    for (QChar c : num)
        anyDigit = anyDigit || c.isDigit();
    if (!anyDigit)
        return std::nullopt;
    return TextNumber(num);
}

std::optional<int> DigitsEndingAt(const QString& text, int p, int maxDigits)
{
    int i = p - 2;  // 0-based index of the character before p
    if (i >= text.size())
        i = static_cast<int>(text.size()) - 1;
    while (i >= 0 && text[i] == ' ')
        --i;
    const int end = i;
    while (i >= 0 && text[i] >= '0' && text[i] <= '9')
        --i;
    // The whole run is measured first, so "1295" with maxDigits 3 is refused and not cut to 295.
    const int digits = end - i;
    if (digits < 1 || digits > maxDigits)
        return std::nullopt;
    return text.mid(i + 1, digits).toInt();
}

std::optional<QByteArray> ReadTextFile(const QString& path)
{
    // The size is tested before any byte is read.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxProductTextBytes)
        return std::nullopt;
    return ReadFileBytes(path);
}

QString TrimLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.mid(i);
}

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.left(n);
}

QString TrimBlanks(const QString& s)
{
    return TrimLeft(TrimRight(s));
}

}  // namespace decodertext
