/*
 * Reads decade track files into storms and works out which files cover a basin and its years. The
 * text is split into lines, each storm block is cut out by fixed columns, and storms are handed
 * over only once the END line is met. ReadBestTrackStormAt reads the whole file again and looks
 * the storm up by line number, so it depends on the file being unchanged since that number was
 * taken. The season functions at the end pick storm files by name alone, without opening them.
 */
#include "history/BestTrackFile.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Columns first..last (1-based) of a line; columns past its end are blanks.
QByteArray Columns(const QByteArray& line, int first, int last)
{
    // Columns count from 1 and mid from 0, so columns 7 to 11 are mid(6, 5). A line of 9
    // characters yields 3 of them, and two blanks are added below.
    QByteArray out = line.mid(first - 1, last - first + 1);
    if (out.size() < last - first + 1)
        out.append(QByteArray(last - first + 1 - out.size(), ' '));
    return out;
}

// Numeric prefix of a fixed field: blanks anywhere are skipped, an optional
// sign, then digits up to the first other character; a blank field is 0.
// Bounded to the field's width, so no overflow is possible.
int FieldNumber(const QByteArray& field)
{
    int sign = 1;
    bool started = false;
    int value = 0;
    for (char c : field) {
        if (c == ' ')
            continue;
        // A sign counts only before the first digit or other sign; a later one ends the number, so
        // "-12-4" gives -12 and "--5" gives 0.
        if (!started && (c == '-' || c == '+')) {
            sign = c == '-' ? -1 : 1;
            started = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        started = true;
        value = value * 10 + (c - '0');
    }
    return sign * value;
}

QString Latin(const QByteArray& b)
{
    return QString::fromLatin1(b);
}

bool IsEndMark(const QByteArray& line)
{
    return line.trimmed().toUpper() == "END";
}

std::vector<QByteArray> SplitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    // A final newline adds no empty line, and a last line without one is kept: "A\nB" and "A\nB\n"
    // both give two lines.
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        qsizetype end = nl < 0 ? bytes.size() : nl;
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        if (nl < 0)
            break;
        start = nl + 1;
    }
    return lines;
}

BestTrackDay ParseDay(const QByteArray& line)
{
    BestTrackDay day;
    day.Date = Latin(Columns(line, 7, 11));
    day.Month = FieldNumber(Columns(line, 7, 8));
    for (int k = 0; k < 4; ++k) {
        // c is 12, 29, 46 and 63, the column just before each group; column c + 8, between
        // longitude and wind, is not read.
        const int c = 12 + 17 * k;
        BestTrackGroup& g = day.Groups[static_cast<size_t>(k)];
        // Tenths become degrees: "280" reads as 28.0, and a blank field as 0.
        g.Lat = static_cast<float>(FieldNumber(Columns(line, c + 1, c + 3))) / 10.0f;
        g.Lon = static_cast<float>(FieldNumber(Columns(line, c + 4, c + 7))) / 10.0f;
        g.Wind = static_cast<int16_t>(FieldNumber(Columns(line, c + 9, c + 11)));
    }
    return day;
}

}  // namespace

TrkYearRange TrackYearRangeOfBasin(int basin)
{
    // Last matters even where First is 0: the historical scan starts its storm files at Last + 1,
    // so basin 4 begins with 2001.
    switch (basin) {
        case 2:
            return {1949, 1998};
        case 3:
            return {0, 1998};
        case 4:
            return {0, 2000};
        case 5:
            return {0, 2003};
        default:
            return {1851, 2010};
    }
}

QString TrackFileSuffix(int basin)
{
    switch (basin) {
        case 2:
            return QStringLiteral("epc.trk");
        case 3:
        case 4:
        case 5:
            return {};
        default:
            return QStringLiteral("atl.trk");
    }
}

QString TrackFileName(int basin, int year)
{
    const QString suffix = TrackFileSuffix(basin);
    if (suffix.isEmpty())
        return {};
    return QString::number(year / 10) + QStringLiteral("0s") + suffix;
}

TrkDecades TrackFileDecades(const TrkYearRange& range, int yearFrom, int yearTo)
{
    if (range.First == 0)
        return {};
    // Cuts the request to the range: 1940 to 1960 within 1949 to 1998 becomes 1949 to 1960,
    // decades 194 to 196.
    const int from = std::max<int>(yearFrom, range.First);
    const int to = std::min<int>(yearTo, range.Last);
    // The default result runs from 1 to 0, so a loop over it does nothing.
    if (from > to)
        return {};
    return {from / 10, to / 10};
}

BestTrackParse ParseBestTrackText(const QByteArray& bytes, std::optional<int> onlyYear)
{
    BestTrackParse result;
    const std::vector<QByteArray> lines = SplitLines(bytes);
    std::vector<BestTrackStorm> storms;
    size_t i = 0;  // index of the line read next; its line number is i + 1
    while (true) {
        if (i >= lines.size()) {
            result.Error = QStringLiteral("the file ends without its END line");
            return result;
        }
        const QByteArray& header = lines[i];
        if (IsEndMark(header))
            break;
        BestTrackStorm storm;
        storm.StartDate = Latin(Columns(header, 7, 11));
        storm.Year = FieldNumber(Columns(header, 13, 16));
        storm.DayCount = FieldNumber(Columns(header, 20, 21));
        storm.Name = Latin(Columns(header, 36, 45));
        // The header is line i + 1 counted from 1, so the first day line is i + 2.
        storm.FirstDayLine = static_cast<int>(i) + 2;
        // Must be refused before the casts to size_t below, which would turn a negative count into
        // a huge one.
        if (storm.DayCount < 0) {
            result.Error = QStringLiteral("line %1 gives a negative day count").arg(i + 1);
            return result;
        }
        // Day lines and the trailer must all be there before the next header.
        if (i + static_cast<size_t>(storm.DayCount) + 1 >= lines.size()) {
            // With the header at index 0 and 3 day lines the trailer is index 4, so at least 5
            // lines are needed.
            result.Error = QStringLiteral("the storm of line %1 runs past the end of the file").arg(i + 1);
            return result;
        }
        // Storms of other years are still measured and stepped over, so damage in their blocks
        // fails the parse too.
        const bool keep = !onlyYear || *onlyYear == storm.Year;
        for (int d = 0; d < storm.DayCount; ++d) {
            const QByteArray& line = lines[i + 1 + static_cast<size_t>(d)];
            if (keep)
                storm.Days.push_back(ParseDay(line));
        }
        i += static_cast<size_t>(storm.DayCount) + 2;  // header, day lines, trailer
        if (keep)
            storms.push_back(std::move(storm));
    }
    result.Ok = true;
    // Filled only on success; the error returns above leave Storms empty, even when some storms
    // were already read.
    result.Storms = std::move(storms);
    return result;
}

BestTrackParse ReadBestTrackFile(const QString& path, std::optional<int> onlyYear)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        BestTrackParse r;
        r.Error = QStringLiteral("%1 cannot be opened").arg(path);
        return r;
    }
    return ParseBestTrackText(f.readAll(), onlyYear);
}

std::optional<BestTrackStorm> ReadBestTrackStormAt(const QString& path, int firstDayLine, int dayCount)
{
    if (firstDayLine < 2 || dayCount < 0)
        return std::nullopt;
    const BestTrackParse parse = ReadBestTrackFile(path);
    if (!parse.Ok)
        return std::nullopt;
    for (const BestTrackStorm& s : parse.Storms)
        if (s.FirstDayLine == firstDayLine) {
            // A different count means another storm now stands at this line, so the lookup fails
            // instead of returning it.
            if (s.DayCount != dayCount)
                return std::nullopt;
            return s;
        }
    return std::nullopt;
}

bool IsSeasonStormFileName(const QString& fileName, int basin, int year)
{
    if (year < 1000 || year > 9999)
        return false;
    const QString y = QString::number(year);
    // For 2004, "T05_2004.stm" matches in basins 4 and 5, and "A_2004.stm" in the others, where
    // exactly one character may stand before the underscore.
    const QString pattern = (basin == 4 || basin == 5) ? QStringLiteral("^T[^/]{2}_%1\\.stm$").arg(y)
                                                       : QStringLiteral("^[^/]_%1\\.stm$").arg(y);
    // One object per thread is reused; the pattern is set on each call because basin and year may
    // differ.
    static thread_local QRegularExpression re;
    re.setPattern(pattern);
    re.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

QStringList SeasonStormFiles(const QString& folder, int basin, int year)
{
    QStringList out;
    // A folder that does not exist lists nothing, so the result is then empty.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& n : names)
        if (IsSeasonStormFileName(n, basin, year))
            out << n;
    return out;
}
