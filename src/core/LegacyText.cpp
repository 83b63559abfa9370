/*
 * Moves text between Windows-1252 bytes and QString. Reading splits the bytes into lines before
 * decoding each one; writing encodes each line, adds CR LF and hands the joined bytes to
 * WriteFileWhole. The kHigh table serves both directions, so each byte that is decoded encodes
 * back to the same byte.
 */
#include "core/LegacyText.h"

#include <QFile>

namespace {
// Code points of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined
// (those map to the C1 control of the same value, as Windows does).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 becomes U+20AC from the table; 0x81 has a 0 there and becomes U+0081. Bytes
        // outside this range equal their code points.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Goes by UTF-16 units, so a character stored as a surrogate pair gives two question marks.
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            // The second test takes back the C1 controls that decoding made from undefined bytes.
            // Other C1 controls, such as U+0080, match nothing and become '?'.
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.append(bytes.mid(start, i - start));
            // Takes CR LF as one line end; otherwise the LF would add an empty line after each
            // line.
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // Keeps a last line that has no line end.
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

std::optional<QByteArray> ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::optional<QStringList> ReadLegacyTextLines(const QString& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    QStringList lines;
    for (const QByteArray& l : SplitLines(*bytes))
        lines.append(DecodeWindows1252(l));
    return lines;
}

QByteArray LegacyTextLinesBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes.append(EncodeWindows1252(l));
        bytes.append("\r\n");
    }
    return bytes;
}

bool WriteLegacyTextLines(const QString& path, const QStringList& lines, QString* error)
{
    return WriteFileWhole(path, LegacyTextLinesBytes(lines), error);
}
