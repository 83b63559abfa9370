/*
 * Lists the storm files of a folder for the two choices of the merge and joins one depression file
 * to one named file. The merge works on raw advisory lines: both files are read and split, the
 * depression's earlier lines are put before the named file's lines, and the joined bytes are
 * parsed as a test before they replace the named file. The checks come before the single write at
 * the end, so a refusal leaves the disk untouched. The first line of the named file is kept as the
 * first line of the result.
 */
#include "entry/StormFileMerging.h"

#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "core/AdvyRec.h"
#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"

namespace {

QStringList StormFilesOf(const QString& dataDir)
{
    QStringList names = QDir(dataDir).entryList(QDir::Files, QDir::Name);
    QStringList out;
    for (const QString& n : names)
        if (n.endsWith(QLatin1String(".stm"), Qt::CaseInsensitive))
            out << n;
    // This sort compares character codes, so upper-case names come before lower-case ones whatever
    // order the folder gave.
    out.sort();
    return out;
}

QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

struct HeldFile {
    QByteArray NameLine;
    std::vector<QByteArray> Lines;  // advisory lines in file order
};

// Reads a storm file as lines; the failing advisory line's count (0 before
// the first) in *badLine on failure.
std::optional<HeldFile> ReadHeld(const QString& path, bool needNumbers, int* badLine)
{
    *badLine = 0;
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines = SplitLines(*bytes);
    if (lines.isEmpty())
        return std::nullopt;
    HeldFile held;
    held.NameLine = lines.front();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& l = lines[i];
        // Blank lines are dropped uncounted, so the number reported for a bad line counts advisory
        // lines, not physical lines of the file.
        if (l.trimmed().isEmpty())
            continue;
        // Counting before the tests makes the reported number that of the refused line itself.
        ++*badLine;
        // A line too short to carry an advisory number cannot be placed.
        if (held.Lines.size() >= static_cast<size_t>(kMaxAdvys) || (needNumbers && l.size() < 2))
            return std::nullopt;
        held.Lines.push_back(l);
    }
    return held;
}

void ReadFailed(Reporter& reporter, const QString& path, int badLine)
{
    reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or found ") +
                         QLatin1Char('\n') + QStringLiteral("The bad data was on line #") + QString::number(badLine) +
                         QStringLiteral(" of the file"),
                     MsgIcon::Exclamation);
}

void WriteFailed(Reporter& reporter, const QString& path, const QString& why = QString())
{
    reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written to ") +
                         (why.isEmpty() ? QString() : QStringLiteral("- ") + why) + QLatin1Char('\n') +
                         QStringLiteral("If on a network...the user may be restricted in writing to files...check "
                                        "with your local net administrator."),
                     MsgIcon::Exclamation);
}

}  // namespace

QStringList DepressionFileEntries(const QString& dataDir)
{
    QStringList out;
    for (const QString& n : StormFilesOf(dataDir))
        if (n.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
            out << n;
    if (out.isEmpty())
        out << QStringLiteral("No T.D. Files...");
    return out;
}

QStringList NamedFileEntries(const QString& dataDir)
{
    const QStringList all = StormFilesOf(dataDir);
    if (all.isEmpty())
        return {QStringLiteral("No Files...")};
    QStringList out;
    for (const QString& n : all)
        if (!TrimLeft(n).startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
            out << n;
    return out;
}

QString DepressionFileLabel(const QString& entry)
{
    // For "Z05_2004.STM" positions 1 and 2 give "05" and positions 4 to 7 give "2004"; the
    // placeholder of an empty list has no such parts and gets no label.
    const QString t = TrimLeft(entry);
    if (t.startsWith(QLatin1String("No")))
        return {};
    return QStringLiteral("Trop.Depression #") + t.mid(1, 2) + QStringLiteral(" -") + t.mid(4, 4);
}

QString NamedFileLabel(const QString& entry)
{
    const QString t = TrimLeft(entry);
    return QStringLiteral("Storm ") + t.left(1) + QStringLiteral(" for ") + t.mid(2, 4);
}

bool MergeStormFiles(const QString& dataDir, const QString& depressionFile, const QString& namedFile,
                     Reporter& reporter)
{
    const QString d = depressionFile.trimmed();
    const QString n = namedFile.trimmed();
    const QString path1 = dataDir + d;
    const QString path2 = dataDir + n;
    int bad = 0;
    // Names typed into the boxes must stay inside the storm-file folder.
    if (!IsPlainFileName(d)) {
        ReadFailed(reporter, path1, 0);
        return false;
    }
    // Numbers are required of every depression line because the filter below reads byte 1 of each
    // one.
    const std::optional<HeldFile> dep = ReadHeld(ResolveExistingPathCaseInsensitive(path1), true, &bad);
    if (!dep) {
        ReadFailed(reporter, path1, bad);
        return false;
    }
    if (!IsPlainFileName(n)) {
        ReadFailed(reporter, path2, 0);
        return false;
    }
    const QString target = ResolveExistingPathCaseInsensitive(path2);
    const std::optional<HeldFile> named = ReadHeld(target, false, &bad);
    if (!named) {
        ReadFailed(reporter, path2, bad);
        return false;
    }
    // Only the first named line needs a number, as it alone sets the limit for the depression's
    // lines.
    if (named->Lines.empty() || named->Lines.front().size() < 2) {
        WriteFailed(reporter, path2);
        return false;
    }
    const unsigned char c = static_cast<unsigned char>(named->Lines.front()[1]);
    std::vector<QByteArray> lines;
    for (const QByteArray& l : dep->Lines)
        if (static_cast<unsigned char>(l[1]) < c)
            lines.push_back(l);
    lines.insert(lines.end(), named->Lines.begin(), named->Lines.end());
    if (lines.size() > static_cast<size_t>(kMaxAdvys)) {
        reporter.Message(QStringLiteral("The merged file ") + path2 + QStringLiteral(" would hold more than ") +
                             QString::number(kMaxAdvys) + QStringLiteral(" advisories...nothing was merged"),
                         MsgIcon::Exclamation);
        return false;
    }
    QByteArray bytes = named->NameLine + "\r\n";
    for (const QByteArray& l : lines)
        bytes += l + "\r\n";
    // The result must read back as a storm file before it replaces the old one.
    const std::optional<int> year = StormYearFromPath(target);
    // The parsed result is thrown away: what gets written is the joined bytes as they stand, so
    // the advisory lines are carried over without being rebuilt. A path that gives no year is
    // parsed with year 0.
    if (!ParseStormFile(bytes, year.value_or(0)).Ok) {
        WriteFailed(reporter, path2);
        return false;
    }
    QString why;
    if (!WriteFileWhole(target, bytes, &why)) {
        WriteFailed(reporter, path2, why);
        return false;
    }
    return true;
}
