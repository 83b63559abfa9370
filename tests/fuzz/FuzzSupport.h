#pragma once
// What the fuzz harnesses share: the input as text lines or as a file of a
// given name in a private program folder, for the readers that take a path.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/LegacyText.h"

namespace fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QStringList Lines(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& l : SplitLines(bytes))
        out.append(DecodeWindows1252(l));
    return out;
}

// A program folder of the process's own, removed at exit.
inline const QString& Folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// Writes bytes as relative (e.g. "evacdata/x.ctt") inside Folder(); the path.
inline QString WriteInput(const QString& relative, const QByteArray& bytes)
{
    const QString path = Folder() + '/' + relative;
    const QString dir = path.left(path.lastIndexOf('/'));
    QDir().mkpath(dir);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// Numbers at the edges of what a reader must refuse or take: the largest
// double and one beyond the range, a negative zero, not-a-number, infinity,
// and an integer beyond the 32-bit range.
inline const QList<QByteArray>& EdgeNumbers()
{
    static const QList<QByteArray> v{"1e308", "1e400", "-0", "nan", "inf", "99999999999"};
    return v;
}

// Where the numbers of the input stand: each run of digits with its sign
// and decimal point ("-12.5", "7"), in order.
inline QList<QPair<qsizetype, qsizetype>> NumberSpans(const QByteArray& bytes)
{
    QList<QPair<qsizetype, qsizetype>> spans;
    const qsizetype n = bytes.size();
    auto digit = [&](qsizetype i) { return i < n && bytes[i] >= '0' && bytes[i] <= '9'; };
    for (qsizetype i = 0; i < n;) {
        if (!digit(i) && !(bytes[i] == '.' && digit(i + 1))) {
            ++i;
            continue;
        }
        qsizetype start = i;
        if (start > 0 && (bytes[start - 1] == '-' || bytes[start - 1] == '+'))
            --start;
        while (i < n && (digit(i) || bytes[i] == '.'))
            ++i;
        spans.append({start, i - start});
    }
    return spans;
}

// Calls read(bytes) for the input as it is, then for copies of it with one
// number replaced by each edge number: every number of a small input (a
// settings file, a table row), a spread of them in a large one, so that each
// numeric field of each reader meets them.
// Inputs longer than variantsUpTo are read as they are only.
template <class Read>
void WithEdgeNumbers(const QByteArray& bytes, Read read, qsizetype variantsUpTo = std::numeric_limits<qsizetype>::max())
{
    read(bytes);
    if (bytes.size() > variantsUpTo)
        return;
    const auto spans = NumberSpans(bytes);
    if (spans.isEmpty())
        return;
#ifdef MAROVANE_LIBFUZZER
    // libFuzzer runs an input again and again in mutated forms: one edge
    // number at one field a run, both picked by the input's hash, keeps the
    // runs fast and still reaches every field and every number in time.
    {
        const size_t h = qHash(bytes);
        const qsizetype f = static_cast<qsizetype>(h % static_cast<size_t>(spans.size()));
        const qsizetype v =
            static_cast<qsizetype>((h / static_cast<size_t>(spans.size())) % static_cast<size_t>(EdgeNumbers().size()));
        QByteArray copy = bytes;
        copy.replace(spans[f].first, spans[f].second, EdgeNumbers()[v]);
        read(copy);
        return;
    }
#endif
    // Every field of a settings file or a table row; a spread of the
    // fields of a large file (the replay of the shipped files stays short).
    const qsizetype maxFields = bytes.size() <= 2048 ? 64 : bytes.size() <= 256 * 1024 ? 4 : 1;
    const qsizetype step = std::max<qsizetype>(1, spans.size() / maxFields);
    // The first field chosen moves with the input, so that libFuzzer's
    // mutations reach every field of a large file in time.
    const qsizetype first = static_cast<qsizetype>(qHash(bytes) % static_cast<size_t>(step));
    for (qsizetype f = first; f < spans.size(); f += step) {
        for (const QByteArray& v : EdgeNumbers()) {
            QByteArray copy = bytes;
            copy.replace(spans[f].first, spans[f].second, v);
            read(copy);
        }
    }
}

}  // namespace fuzz
