/*
 * Gathers one season's storm tracks for a basin into the shared HistoryState, and works out which
 * years can be gathered at all. The source depends on the year: a year inside the basin's
 * track-file range is read from a decade file, any other year from the season's own storm files.
 * Both sources fill the same records, numbered from 1, and YearlyStormCount tells readers how many
 * are valid. Gathering ends with a recount of the major hurricanes, so that figure follows the
 * records. The availability functions build their paths through the same TrackFilePath as the
 * loader, so what is offered and what is opened agree.
 */
#include "history/YearlyPlot.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"

namespace {

// The fixed width matters: the map layer finds the hours 00 and 03 by searching the labels for a
// blank and two digits.
QString Hour2(int hour)
{
    return QString::number(hour).rightJustified(2, '0');
}

QString PointLabel(const QString& mmdd, int year, int hour)
{
    return mmdd + QLatin1Char('/') + TwoDigit(year) + QLatin1Char(' ') + Hour2(hour);
}

// One record more than asked for, because record 0 stays unused: room for 50 storms takes 51
// records. The count goes to 0 here, so a load that stops early shows nothing.
void ClearPlot(HistoryState& h, size_t records)
{
    h.YearlyTracks.assign(records + 1, YearlyTrackRec{});
    h.YearlyStormCount = 0;
}

}  // namespace

QString TrackFilePath(const QString& appDir, int basin, int year)
{
    // An empty name becomes an empty path rather than a bare folder, and the loader tests for that
    // before naming a file to the user.
    const QString name = TrackFileName(basin, year);
    if (name.isEmpty())
        return {};
    return ResolveAppPath(appDir, BasinDataFolderName(basin) + QLatin1Char('/') + name);
}

// Counts back from the end, so only the tail of the path matters: "al052023.dat" has 12
// characters, and the four from position 4 are "2023". Trailing blanks go first because each one
// would shift that window.
int SeasonOfStormFile(const QString& activeStormFile)
{
    QString s = activeStormFile;
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    if (s.size() < 8)
        return 0;
    return static_cast<int>(LegacyVal(s.mid(s.size() - 8, 4)));
}

namespace {

// The storms of the plot (see ComputeYearlyPlot), without the count.
bool CollectYearlyPlot(HistoryState& h, int basin, int year, const QString& appDir, Reporter& reporter)
{
    // Corrected before it is stored, so YearlyPlotBasin and the title drawn from it name the basin
    // that was really read.
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    h.YearlyPlotYear = year;
    h.YearlyPlotBasin = static_cast<int16_t>(basin);
    h.TrkYears = TrackYearRangeOfBasin(basin);
    const TrkYearRange r = h.TrkYears;

    // A First of 0 marks a basin without track files. Such a basin, and any year outside the
    // range, falls through to the storm files below.
    if (r.First != 0 && year >= r.First && year <= r.Last) {
        // Cleared before the read, so a refused file leaves an empty plot and not the storms of
        // the previous one.
        ClearPlot(h, kYearlyMaxTrackFileStorms);
        const QString path = TrackFilePath(appDir, basin, year);
        const BestTrackParse parse = ReadBestTrackFile(path, year);
        if (!parse.Ok) {
            // The user is told which file to put back or replace, and why it
            // was refused when it is there but damaged.
            QString text = QStringLiteral("error in ComputeYearlyPlot routine");
            if (!path.isEmpty()) {
                text += QStringLiteral("\nThe file ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(" could not be loaded or had errors");
                // The reader's own error text is added only for a file that exists; for an absent
                // one the line above already says enough.
                if (QFileInfo::exists(path) && !parse.Error.isEmpty())
                    text += QStringLiteral(" (") + parse.Error + QLatin1Char(')');
            }
            reporter.Message(text);
            return false;
        }
        int i = 0;
        for (const BestTrackStorm& s : parse.Storms) {
            if (i == kYearlyMaxTrackFileStorms)
                break;
            // The index goes up before use, so the first storm lands in record 1 and i ends as the
            // storm count.
            YearlyTrackRec& rec = h.YearlyTracks[static_cast<size_t>(++i)];
            // Pads short names and cuts long ones, so each name is exactly 12 characters; the map
            // layer trims the padding again.
            rec.Name = s.Name.leftJustified(12, ' ', true);
            rec.Year = static_cast<int16_t>(year);
            // 37 day lines give 148 points and fit; 38 would give 152 and are held to 150.
            rec.PointCount = static_cast<int16_t>(std::min(4 * s.DayCount, kYearlyMaxPoints));
            int p = 0;
            for (const BestTrackDay& d : s.Days) {
                // p runs on across the days while k restarts, so the second day's first group is
                // point 5 with hour 00. The test on p keeps the writes inside the record's arrays.
                for (int k = 0; k < 4 && p < kYearlyMaxPoints; ++k) {
                    ++p;
                    const BestTrackGroup& g = d.Groups[static_cast<size_t>(k)];
                    rec.Lat[static_cast<size_t>(p)] = g.Lat;
                    rec.Lon[static_cast<size_t>(p)] = g.Lon;
                    rec.Wind[static_cast<size_t>(p)] = g.Wind;
                    rec.Labels[static_cast<size_t>(p)] = PointLabel(d.Date, year, 6 * k);
                }
            }
        }
        h.YearlyStormCount = static_cast<int16_t>(i);
        return true;
    }

    const QString folder = BasinDataDir(appDir, basin);
    const QStringList files = SeasonStormFiles(folder, basin, year);
    // A season without files is a valid empty plot, not an error. Old records may remain in
    // YearlyTracks, but the count of 0 keeps readers away from them.
    if (files.isEmpty()) {
        h.YearlyStormCount = 0;
        return true;
    }
    ClearPlot(h, static_cast<size_t>(files.size()));
    int i = 0;
    for (const QString& name : files) {
        const QString path = folder + name;
        QFile f(path);
        StormFileParse parse;
        if (f.open(QIODevice::ReadOnly))
            parse = ParseStormFile(f.readAll(), year);
        // A refused file is skipped before i moves on, so the stored records have no gaps. The
        // check for at least one advisory also covers the use of Recs[1] for the name below.
        if (!parse.Ok || parse.Count < 1) {
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or found ") +
                                 QStringLiteral("\nThe bad data was on line #") + SignedNumText(parse.BadLine) +
                                 QStringLiteral(" of the file"),
                             MsgIcon::Exclamation);
            continue;
        }
        YearlyTrackRec& rec = h.YearlyTracks[static_cast<size_t>(++i)];
        const int count = std::min(parse.Count, kYearlyMaxPoints);
        rec.Name = parse.Recs[1].StormName.leftJustified(12, ' ', true);
        rec.Year = static_cast<int16_t>(year);
        rec.PointCount = static_cast<int16_t>(count);
        for (int j = 1; j <= count; ++j) {
            const AdvyRec& a = parse.Recs[static_cast<size_t>(j)];
            const AdvyPointRec& now = a.Points[0];
            rec.Lat[static_cast<size_t>(j)] = now.Lat;
            rec.Lon[static_cast<size_t>(j)] = now.Lon;
            rec.Wind[static_cast<size_t>(j)] = now.MaxWind;
            rec.Labels[static_cast<size_t>(j)] =
                PointLabel(TwoDigit(a.AdvyMonth) + QLatin1Char('/') + TwoDigit(a.AdvyDay), year, a.AdvyHour);
        }
    }
    h.YearlyStormCount = static_cast<int16_t>(i);
    return true;
}

}  // namespace

// Counts storms, not segments: the inner loop stops at the first segment that qualifies. A
// longitude of 0 means the point has no position. Since the wind is taken from a segment's first
// point, 100 kt reached only at the last point does not count.
int CountYearlyMajorHurricanes(const HistoryState& h)
{
    // Never more than the records held (record 0 is unused).
    const int held = std::max<int>(static_cast<int>(h.YearlyTracks.size()) - 1, 0);
    const int count = std::clamp<int>(h.YearlyStormCount, 0, held);
    int majors = 0;
    for (int i = 1; i <= count; ++i) {
        const YearlyTrackRec& s = h.YearlyTracks[static_cast<size_t>(i)];
        const int points = std::clamp<int>(s.PointCount, 0, kYearlyMaxPoints);
        for (int j = 1; j <= points - 1; ++j) {
            const size_t a = static_cast<size_t>(j);
            if (s.Lon[a] != 0 && s.Lon[a + 1] != 0 && SaffirSimpsonCategory(s.Wind[a]) >= 3) {
                ++majors;
                break;
            }
        }
    }
    return majors;
}

bool ComputeYearlyPlot(HistoryState& h, int basin, int year, const QString& appDir, Reporter& reporter)
{
    const bool ok = CollectYearlyPlot(h, basin, year, appDir, reporter);
    // Runs after a failed load too; the storm count is 0 then, so the figure of the previous plot
    // is replaced by 0.
    h.YearlyHurricaneCount = static_cast<int16_t>(CountYearlyMajorHurricanes(h));
    return ok;
}

YearlyPlotChoices YearlyPlotYears(const QString& appDir, int basin)
{
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    const TrkYearRange r = TrackYearRangeOfBasin(basin);
    YearlyPlotChoices out;
    const QStringList names = QDir(BasinDataDir(appDir, basin)).entryList(QDir::Files, QDir::Name);
    for (int y = 2050; y > r.Last; --y) {
        const bool any = std::any_of(names.begin(), names.end(),
                                     [&](const QString& n) { return IsSeasonStormFileName(n, basin, y); });
        if (any)
            out.Years.push_back(y);
    }
    // A track-file year is offered only when its decade file is there: a
    // basin whose files are not installed would otherwise list fifty years
    // that each fail to open.
    out.MissingTrackFiles = MissingTrackFiles(appDir, basin);
    // Starts one past the range, which is what the label shows if no decade file is found. The
    // loop below compares path text, so it relies on TrackFilePath giving 1987 the same path as
    // 1980, the year MissingTrackFiles asks with. Years older than a missing decade are still
    // offered.
    int oldest = r.Last + 1;
    if (r.First != 0)
        for (int y = r.Last; y >= r.First; --y)
            if (!out.MissingTrackFiles.contains(TrackFilePath(appDir, basin, y))) {
                out.Years.push_back(y);
                oldest = y;
            }
    out.AvailableText = QStringLiteral("Available data goes back to year ") + SignedNumText(oldest);
    return out;
}

QStringList MissingTrackFiles(const QString& appDir, int basin)
{
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    const TrkYearRange r = TrackYearRangeOfBasin(basin);
    QStringList missing;
    if (r.First == 0)
        return missing;
    // Whole decades, by integer division: a range of 1945 to 2022 checks 194 to 202, and so asks
    // for 1940 even though that year is before the range.
    for (int decade = r.First / 10; decade <= r.Last / 10; ++decade) {
        const QString path = TrackFilePath(appDir, basin, decade * 10);
        if (!QFileInfo::exists(path))
            missing << path;
    }
    return missing;
}

int OldestUnbrokenTrackYear(const QString& appDir, int basin)
{
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    const TrkYearRange r = TrackYearRangeOfBasin(basin);
    if (r.First == 0)
        return r.Last + 1;
    int oldest = r.Last + 1;
    // Walks from the newest decade back and stops at the first gap, so an older file behind a
    // missing one does not count.
    for (int decade = r.Last / 10; decade >= r.First / 10; --decade) {
        if (!QFileInfo::exists(TrackFilePath(appDir, basin, decade * 10)))
            break;
        // The first decade may begin before the range does: with a First of 1945, decade 194 gives
        // 1945, not 1940.
        oldest = std::max<int>(decade * 10, r.First);
    }
    return oldest;
}

QString MissingTrackFilesMessage(const QStringList& paths)
{
    QStringList lines;
    for (const QString& p : paths)
        lines << QStringLiteral("The file ") + p + QStringLiteral(" could not be found or loaded");
    return lines.join(QLatin1Char('\n'));
}
