/*
 * Turns server listing lines and folder entries into fixed-width text lines, and reads names back
 * out of such lines. RemoteDirItem builds a name column and a field column, MarkLatestRemoteFiles
 * rewrites and thins lines of that form, and PanelNamesOfLine recovers the local and remote names
 * from them. Nothing is kept between calls: the text itself carries the state, so the name width
 * and the "=" mark with its three characters must stay the same on the writing and the reading
 * side.
 */
#include "download/ListingLines.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "core/WriteLeftovers.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
constexpr int kNameWidth = 13;
constexpr int kFieldWidth = 19;
constexpr int kMaxLogLines = 100;

QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QChar FirstNonBlankUpper(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return c.toUpper();
    return QChar();
}

// The number a storm copy's extension reads as: the three characters after
// the first ".", their leading number rounded; 0 when there is none.
long ExtensionNumber(const QString& line)
{
    const int dot = line.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    return std::lround(LegacyVal(line.mid(dot + 1, 3)));
}

}  // namespace

void AddTextToLogList(QStringList& log, const QString& text)
{
    // The check comes before the append, so a log of 101 lines drops to 100 and a one-line text
    // brings it back to 101.
    if (log.size() > kMaxLogLines)
        log.removeFirst();
    QString rest = text;
    if (!rest.contains(kCRLF))
        rest += kCRLF;
    int at;
    while ((at = rest.indexOf(kCRLF)) >= 0) {
        log.append(rest.left(at));
        rest = rest.mid(at + 2);
    }
}

QString RemoteDirItem(const QString& listingLine)
{
    QString line = listingLine;
    // A CR left on the end would count as part of the name and take one of its 13 columns.
    while (!line.isEmpty() && (line.back() == QLatin1Char('\r') || line.back() == QLatin1Char('\n')))
        line.chop(1);
    const int blank = line.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    const int slash = line.lastIndexOf(QLatin1Char('/'));
    const int nameStart = std::max(blank, slash) + 1;
    const QString name = TrimLeft(line.mid(nameStart));
    // A short line leaves fewer than 19 characters before the blank; the
    // field then holds what there is.
    const int fieldStart = std::max(0, blank - (kFieldWidth - 1));
    // With the blank at index 40 this takes characters 22 to 40; trimming drops the blank and the
    // padding returns it at the front, so the field ends flush right.
    const QString field = TrimRight(line.mid(fieldStart, blank - fieldStart + 1));
    return FixedWidth(name, kNameWidth) + field.rightJustified(kFieldWidth, QLatin1Char(' '), true);
}

QString ListingLineName(const QString& listingLine)
{
    QString line = listingLine;
    while (!line.isEmpty() && (line.back() == QLatin1Char('\r') || line.back() == QLatin1Char('\n')))
        line.chop(1);
    // Without a blank lastIndexOf gives -1, and the + 1 turns that into the whole line.
    return line.mid(line.lastIndexOf(QLatin1Char(' ')) + 1);
}

std::optional<int64_t> ListingLineSize(const QString& listingLine)
{
    // Folding runs of blanks makes the item positions independent of the server's column padding.
    const QStringList t = listingLine.simplified().split(QLatin1Char(' '));
    auto count = [](const QString& text) -> std::optional<int64_t> {
        // Fifteen digits at most keeps toLongLong in range; "<DIR>" fails the pattern and so gives
        // no size.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        return text.toLongLong();
    };
    // DOS form: date, time, size (or <DIR>), name.
    static const QRegularExpression dosDate(QStringLiteral("^[0-9]{2}-[0-9]{2}-[0-9]{2,4}$"));
    if (t.size() >= 4 && dosDate.match(t[0]).hasMatch())
        return count(t[2]);
    // Unix form: a regular file's mode, then the size right before the month.
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (t.size() < 6 || !t[0].startsWith(QLatin1Char('-')) || t[0].size() < 10)
        return std::nullopt;
    // Starting at 2 leaves an item before the month for the size, and i + 3 demands day, time or
    // year, and name after it. In "-rw-r--r-- 1 ftp ftp 10724 Aug 28 15:04 H_2017.026" the month
    // is item 5 of 9, so item 4, 10724, is read.
    for (qsizetype i = 2; i + 3 < t.size(); ++i)
        if (months.contains(t[i], Qt::CaseInsensitive))
            return count(t[i - 1]);
    return std::nullopt;
}

void MarkLatestRemoteFiles(QStringList& lines, const QString& ext)
{
    if (lines.isEmpty())
        return;
    const QString stale = QStringLiteral("  R");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bool newestFound = false;
        // Walking up from the end makes the last listed copy the newest, so the result depends on
        // the listing's order. With ext "stm", A_2005.026 becomes "A_2005.stm", its line ending in
        // "  =026", and an A_2005.025 above it is marked for removal.
        for (int i = lines.size() - 1; i >= 0; --i) {
            QString& line = lines[i];
            if (FirstNonBlankUpper(line) != QLatin1Char(letter))
                continue;
            const long number = ExtensionNumber(line);
            if (!newestFound) {
                if (number > 0) {
                    const int dot = line.indexOf(QLatin1Char('.'));
                    const QString old = line.mid(dot + 1, 3);
                    line = line.left(dot + 1) + ext + line.mid(dot + 1 + old.size()) + QStringLiteral("  =") + old;
                    newestFound = true;
                }
            } else if (number != 0) {
                line += stale;
            }
        }
    }
    // Only the marks added above end a line in "  R"; a name or field that
    // happens to end in R stays.
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].endsWith(stale))
            lines.removeAt(i);
}

int YearScrollTop(const QStringList& lines, int year)
{
    const QString y = QString::number(year);
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString& line = lines[i];
        // The match lands on the tenth row from the top: index 25 gives 16, index 4 gives 0.
        if (line.mid(2, 4) == y && FirstNonBlankUpper(line) != QLatin1Char('Z'))
            return std::max(0, i - 9);
    }
    return 0;
}

QStringList LocalDirLines(const QString& folder)
{
    QStringList out;
    QDir dir(folder);
    if (!dir.exists())
        return out;
    // A copy left by a cut-off write would be listed (and fetched over) as
    // a file of its own.
    RemoveWriteLeftovers(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    const QLocale locale = QLocale::system();
    for (const QFileInfo& fi : files) {
        // A size of 42 becomes four blanks and "42"; 1234567 becomes "234567".
        const QString size = (QStringLiteral("       ") + QString::number(fi.size())).right(6);
        const QDateTime when = fi.lastModified();
        out.append(FixedWidth(fi.fileName().trimmed().toUpper(), kNameWidth) + size + QLatin1Char(' ') +
                   when.toString(QStringLiteral("MM/dd/yy")) + QLatin1Char(' ') +
                   locale.toString(when.time(), QLocale::ShortFormat));
    }
    out.sort();
    return out;
}

PanelFileNames PanelNamesOfLine(const QString& line)
{
    PanelFileNames n;
    n.LocalName = TrimRight(TrimLeft(line).left(kNameWidth));
    n.RemoteName = n.LocalName;
    // Undoes the mark of MarkLatestRemoteFiles: "A_2005.stm" on a line ending in "=026" is stored
    // as A_2005.stm but fetched as A_2005.026. The old extension must therefore stay the last
    // three characters of the line.
    if (line.contains(QLatin1Char('='))) {
        const int dot = n.RemoteName.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            n.RemoteName = n.RemoteName.left(dot + 1) + line.right(3) + n.RemoteName.mid(dot + 4);
    }
    return n;
}
