/*
 * Turns the chosen scan hits into one flat point array and an index that says where each storm's
 * points lie. Slots for all storms are laid out first; one pass then fills them from the decade
 * files, and a second from the storm files. A storm that is not read therefore keeps its slots,
 * with zero points in them. A decade file error ends the work before the second pass, while a
 * storm file error skips only that storm.
 */
#include "history/ChosenTracks.h"

#include <map>

#include <QFile>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "history/YearlyPlot.h"

namespace {

// path may be empty, as for the overflow, which belongs to no single file.
void ReportBuildError(Reporter& reporter, int number, const QString& description, const QString& path)
{
    reporter.Message(QStringLiteral("Error # ") + SignedNumText(number) + QStringLiteral("  ") + description +
                     QStringLiteral("\nwas generated in ComputeHistoricScanIndex routine loading file ") + path);
}

}  // namespace

ChosenTracks ComputeHistoricScanIndex(const std::vector<ScanHitRec>& chosen, int yearFrom, int yearTo, int basin,
                                      const TrkYearRange& range, const QString& appDir, Reporter& reporter)
{
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    ChosenTracks out;
    long total = 0;
    // FirstLine -1 marks a storm-file hit with one point an advisory; others have four a day line.
    // A hit of 10 day lines and one of 25 advisories make 40 + 25 = 65 points. Negative counts add
    // nothing.
    for (const ScanHitRec& h : chosen)
        total += h.FirstLine == -1 ? std::max<int>(h.LineCount, 0) : 4L * std::max<int>(h.LineCount, 0);
    if (total > INT16_MAX) {
        ReportBuildError(reporter, 6, QStringLiteral("Overflow"), QString());
        return out;
    }
    out.Points.assign(static_cast<size_t>(total), ScanPointRec{});
    int next = 0;
    for (const ScanHitRec& h : chosen) {
        ScanTrackRec t;
        t.Hit = h;
        // In the order of chosen, each storm starts where the one before ends: for 40 and 25
        // points, at 0 and 40.
        t.FirstPoint = next;
        t.PointCount = h.FirstLine == -1 ? std::max<int>(h.LineCount, 0) : 4 * std::max<int>(h.LineCount, 0);
        next += t.PointCount;
        out.Index.push_back(t);
    }

    if (range.First != 0) {
        const TrkDecades decades = TrackFileDecades(range, yearFrom, yearTo);
        for (int d = decades.First; d <= decades.Last; ++d) {
            // A decade file is opened only if a chosen storm needs it, so a missing file of an
            // unused decade raises no error.
            bool wanted = false;
            for (const ScanTrackRec& t : out.Index)
                wanted = wanted || (t.Hit.FirstLine != -1 && t.Hit.Year / 10 == d);
            if (!wanted)
                continue;
            const QString path = TrackFilePath(appDir, basin, d * 10);
            if (!QFile::exists(path)) {
                ReportBuildError(reporter, 53, QStringLiteral("File not found"), path);
                return out;
            }
            const BestTrackParse parse = ReadBestTrackFile(path);
            if (!parse.Ok) {
                ReportBuildError(reporter, 62, QStringLiteral("Input past end of file"), path);
                return out;
            }
            // The pointers refer into parse.Storms, so the map must not outlive parse.
            std::map<int, const BestTrackStorm*> byLine;
            for (const BestTrackStorm& s : parse.Storms)
                byLine[s.FirstDayLine] = &s;
            for (const ScanTrackRec& t : out.Index) {
                if (t.Hit.FirstLine == -1 || t.Hit.Year / 10 != d)
                    continue;
                const auto it = byLine.find(t.Hit.FirstLine);
                // The file no longer holds that storm at that line: it keeps no points.
                if (it == byLine.end() || it->second->DayCount < t.Hit.LineCount) {
                    ReportBuildError(reporter, 62, QStringLiteral("Input past end of file"), path);
                    return out;
                }
                int p = t.FirstPoint;
                // Takes LineCount days even if the storm now has more, which keeps the points
                // within the slots laid out for it.
                for (int day = 0; day < t.Hit.LineCount; ++day) {
                    const BestTrackDay& dl = it->second->Days[static_cast<size_t>(day)];
                    // The four groups get the hours 0, 6, 12 and 18.
                    for (int q = 0; q < 4; ++q) {
                        const BestTrackGroup& g = dl.Groups[static_cast<size_t>(q)];
                        out.Points[static_cast<size_t>(p++)] =
                            ScanPointRec{g.Lat, g.Lon, g.Wind, dl.Date, TwoDigit(6 * q)};
                    }
                }
            }
        }
    }

    // Storm-file hits are read whatever yearFrom and yearTo say; those limits apply to the decade
    // files only.
    for (const ScanTrackRec& t : out.Index) {
        if (t.Hit.FirstLine != -1)
            continue;
        const QString stem = t.Hit.FileStem.trimmed();
        // The stem came from a folder listing; anything else is not read.
        if (stem.isEmpty() || !IsPlainFileName(stem + QStringLiteral(".stm")))
            continue;
        const QString path =
            ResolveAppPath(appDir, BasinDataFolderName(basin) + QLatin1Char('/') + stem + QStringLiteral(".stm"));
        QFile f(path);
        StormFileParse parse;
        if (f.open(QIODevice::ReadOnly))
            parse = ParseStormFile(f.readAll(), t.Hit.Year);
        if (!parse.Ok) {
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or found ") +
                                 QStringLiteral("\nThe bad data was on line #") + SignedNumText(parse.BadLine) +
                                 QStringLiteral(" of the file"),
                             MsgIcon::Exclamation);
            continue;
        }
        // The file may have changed since the scan: extra advisories are cut off, and missing ones
        // leave zero points at the end.
        const int n = std::min(parse.Count, t.PointCount);
        // Advisory records are read from index 1 but points count from 0, so record 1 goes to
        // FirstPoint itself.
        for (int j = 1; j <= n; ++j) {
            const AdvyRec& a = parse.Recs[static_cast<size_t>(j)];
            out.Points[static_cast<size_t>(t.FirstPoint + j - 1)] =
                ScanPointRec{a.Points[0].Lat, a.Points[0].Lon, a.Points[0].MaxWind,
                             TwoDigit(a.AdvyMonth) + QLatin1Char('/') + TwoDigit(a.AdvyDay), TwoDigit(a.AdvyHour)};
        }
    }
    return out;
}
