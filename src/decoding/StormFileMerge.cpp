/*
 * Puts one decoded advisory line into a storm file, which holds a name line followed by one line
 * for each advisory. The first byte of an advisory line is its kind and the second its number, and
 * these two decide whether the new line replaces a stored one, goes in before a higher number or
 * is added at the end. On replacement, watches, warnings and probabilities that the new line lacks
 * are taken over from the stored one. The merged bytes are built completely in memory, and only a
 * successful merge is handed to the writer.
 */
#include "decoding/StormFileMerge.h"

#include <QFileInfo>
#include <QList>

#include "core/AdvyRec.h"
#include "core/LegacyText.h"

// The name is encoded before it is cut and padded, so the 12 counts bytes of the file. An empty
// name gives twelve blanks.
QByteArray StormNameLine(const QString& stormName)
{
    QByteArray name = EncodeWindows1252(stormName);
    name = name.left(12);
    while (name.size() < 12)
        name.append(' ');
    return name;
}

namespace {
bool IsBlankLine(const QByteArray& l)
{
    for (char c : l)
        if (c != ' ')
            return false;
    return true;
}

// Positions (from 1) of the strike probabilities and of the watch/warning
// entries in an advisory line, and the code of "no probabilities received"
// at the first of them.
constexpr int kFirstProbPos = 111;
constexpr int kLastProbPos = 173;
constexpr int kFirstWarnPos = 174;
constexpr int kLastWarnPos = 217;
// The mark 101 is stored raised by 32, as byte 133. The cast gives it the type of the line's own
// bytes, so the comparisons hold whether or not char is signed.
constexpr char kNoProbsCode = static_cast<char>(101 + 32);

// Reads positions counted from 1 without checking the length; the caller must know that the line
// reaches `last`.
bool BlankFrom(const QByteArray& l, int first, int last)
{
    for (int p = first; p <= last; ++p)
        if (l[p - 1] != ' ')
            return false;
    return true;
}

// The line that replaces `old` (the same kind and number): the new line,
// with the stored watches and warnings and strike probabilities put back
// where the new text gave none, as a decoded text never carries the
// watches and warnings and not every one its probabilities.
QByteArray Replacement(const QByteArray& old, QByteArray line)
{
    if (old.size() < kLastWarnPos || line.size() < kLastWarnPos)
        return line;
    // One filled position among the 44 is enough to keep the new entries as they are; old and new
    // are not mixed within the span.
    if (BlankFrom(line, kFirstWarnPos, kLastWarnPos))
        for (int p = kFirstWarnPos; p <= kLastWarnPos; ++p)
            line[p - 1] = old[p - 1];
    // The two tests differ on purpose: the new line must carry the mark followed by blanks to
    // count as having none, while an old span counts as empty with the mark or when wholly blank.
    // Probabilities are thus copied only where there are some to save.
    const bool newHasNone = line[kFirstProbPos - 1] == kNoProbsCode && BlankFrom(line, kFirstProbPos + 1, kLastProbPos);
    const bool oldHasNone = old[kFirstProbPos - 1] == kNoProbsCode || BlankFrom(old, kFirstProbPos, kLastProbPos);
    if (newHasNone && !oldHasNone)
        for (int p = kFirstProbPos; p <= kLastProbPos; ++p)
            line[p - 1] = old[p - 1];
    return line;
}

// A quoted name runs to the closing quote and may hold a comma; an unquoted one ends at the first
// comma. Without a closing quote the rest of the line is taken.
QString NameFromLine(const QByteArray& raw)
{
    QString s = DecodeWindows1252(raw).trimmed();
    const qsizetype comma = s.indexOf(',');
    if (s.startsWith('"')) {
        const qsizetype close = s.indexOf('"', 1);
        s = close < 0 ? s.mid(1) : s.mid(1, close - 1);
    } else if (comma >= 0) {
        s = s.left(comma);
    }
    return s.trimmed();
}
}  // namespace

// nullopt means that the file could not be read or has no lines; a blank name line gives an empty
// string instead.
std::optional<QString> StormNameOfFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines = SplitLines(*bytes);
    if (lines.isEmpty())
        return std::nullopt;
    return NameFromLine(lines.front());
}

std::optional<QByteArray> MergedStormFileBytes(const QString& path, const QString& stormName, const QByteArray& line,
                                               NameLineRule rule, QString* error)
{
    auto failed = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Kind and number are read as line[0] and line[1] below, so shorter input must stop here.
    if (line.size() < 2)
        return failed(QStringLiteral("the advisory line is too short"));

    QByteArray nameLine = StormNameLine(stormName);
    QList<QByteArray> old;
    if (QFileInfo::exists(path)) {
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes)
            return failed(QStringLiteral("the file cannot be read"));
        old = SplitLines(*bytes);
        if (old.isEmpty())
            return failed(QStringLiteral("the file has no name line"));
        // Keep carries over the stored bytes unchanged, without the twelve-byte form. A file that
        // does not exist yet takes the given name under either rule.
        if (rule == NameLineRule::Keep)
            nameLine = old.front();
        old.removeFirst();
    }

    QList<QByteArray> merged;
    bool placed = false;
    for (const QByteArray& l : old) {
        if (l.size() >= 2 && l[0] == line[0] && l[1] == line[1]) {
            // The first line of this kind and number is replaced; a later
            // duplicate is dropped.
            if (!placed) {
                merged.append(Replacement(l, line));
                placed = true;
            }
            continue;
        }
        // With numbers 1 and 3 of a kind stored, a new 2 goes in before the 3. The bytes are
        // compared unsigned so that values above 127 sort after the lower ones.
        if (!placed && l.size() >= 2 && l[0] == line[0] &&
            static_cast<unsigned char>(l[1]) > static_cast<unsigned char>(line[1])) {
            merged.append(line);
            placed = true;
            merged.append(l);
            continue;
        }
        if (IsBlankLine(l))
            continue;
        merged.append(l);
    }
    if (!placed)
        merged.append(line);
    // Checked after merging, so replacing a line in a full file still succeeds while adding one
    // fails.
    if (merged.size() > kMaxAdvys)
        return failed(QStringLiteral("the file would hold more than %1 advisories").arg(kMaxAdvys));

    QByteArray out = nameLine;
    out.append("\r\n");
    for (const QByteArray& l : merged) {
        out.append(l);
        out.append("\r\n");
    }
    return out;
}

bool MergeDecodedLine(const QString& path, const QString& stormName, const QByteArray& line, NameLineRule rule,
                      QString* error)
{
    const std::optional<QByteArray> out = MergedStormFileBytes(path, stormName, line, rule, error);
    if (!out)
        return false;
    QString why;
    if (!WriteFileWhole(path, *out, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}
