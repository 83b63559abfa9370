/*
 * Searches a basin for storms either by name or by month, area and category. Decade track files
 * are searched first, then the storm files of the seasons after range.Last. StormTester folds a
 * storm's points into one PointTest and judges it only after the last point. Both passes store
 * hits through the same record step, so a single limit covers the whole search. Ok is set when the
 * search reaches its end or the limit; a decade file error returns before that.
 */
#include "history/HistoricalScan.h"

#include <algorithm>

#include <QFile>

#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "history/YearlyPlot.h"

namespace {

// What the points seen so far have shown of one storm. The maxima start at -1, which no category
// choice accepts, so a storm without points fails.
struct PointTest {
    bool monthOk = false;
    bool inBox = false;
    int highest = -1;
    int highestInBox = -1;
};

// Keeps a reference to the criteria, which must outlive it. The methods change only the PointTest
// passed in, so one tester serves all storms as long as each gets a fresh PointTest.
class StormTester {
public:
    explicit StormTester(const ScanCriteria& c) : c_(c) {}
    void Month(int month, PointTest& t) const
    {
        // One point within the months is enough. The range does not wrap round the year: from 11
        // to 2 matches no month.
        if (month >= c_.MonthFrom && month <= c_.MonthTo)
            t.monthOk = true;
    }
    void Point(float lat, float lon, int wind, PointTest& t) const
    {
        // The overall maximum counts points inside and outside the box alike; Passes chooses
        // between it and the box maximum.
        const int cat = SaffirSimpsonCategory(wind);
        t.highest = std::max(t.highest, cat);
        // Strictly inside: a point on an edge is outside.
        if (c_.BottomLat < lat && lat < c_.TopLat && c_.RightLon < lon && lon < c_.LeftLon) {
            // With latitudes 20 to 30 and longitudes 70 to 80, the point (25, 75) counts and (30,
            // 75) does not. Longitude is west-positive, so LeftLon is the larger bound.
            t.inBox = true;
            t.highestInBox = std::max(t.highestInBox, cat);
        }
    }
    bool Passes(const PointTest& t) const
    {
        if (!t.monthOk)
            return false;
        if (c_.AllAreas != -1 && !t.inBox)
            return false;
        // A category is chosen when its entry is -1; the range check keeps the index within the
        // six entries used.
        auto wanted = [&](int cat) { return cat >= 0 && cat <= 5 && c_.Cats[static_cast<size_t>(cat)] == -1; };
        // A storm that peaks at category 4 outside the box and 1 inside it is judged as a 4 here,
        // but as a 1 when CatInBoxOnly is set.
        if (c_.CatInBoxOnly == 0)
            return wanted(t.highest);
        // Needs a point in the box even when AllAreas is -1.
        return t.inBox && wanted(t.highestInBox);
    }
    // Only the storm's name is trimmed and put in capitals, so c_.StormName must already be in
    // that form.
    bool NameMatches(const QString& name) const { return name.trimmed().toUpper() == c_.StormName; }

private:
    const ScanCriteria& c_;
};

void ReportFileError(Reporter& reporter, int number, const QString& description, const QString& path)
{
    reporter.Message(QStringLiteral("Error # ") + SignedNumText(number) + QStringLiteral("  ") + description +
                     QStringLiteral("\nwas generated in ComputeHistoricalScan routine loading file ") + path);
}

}  // namespace

QString ScanResultLine(const ScanHitRec& hit)
{
    // The search pads names to 12 characters; only the blanks at the end are cut here.
    QString name = hit.Name;
    while (!name.isEmpty() && name.back() == QLatin1Char(' '))
        name.chop(1);
    return SignedNumText(hit.Year) + QLatin1Char(' ') + hit.StartDate + QLatin1Char(' ') + name +
           QStringLiteral(" (cat ") + SignedNumText(hit.HighestCat) + QLatin1Char(')');
}

ScanSearchResult SearchHistoricalTracks(const ScanCriteria& c, int basin, const TrkYearRange& range,
                                        const QString& appDir, int currentYear, Reporter& reporter)
{
    if (basin < 1 || basin > kBasinCount)
        basin = 1;
    ScanSearchResult out;
    const bool byName = !c.StormName.isEmpty();
    const int limit = byName ? kScanHitCapacity : kScanCriteriaLimit;
    const StormTester tester(c);
    // Records a hit; false when the limit was reached (the search ends).
    auto record = [&](ScanHitRec hit) {
        // Tested before adding, so a search with exactly limit hits ends without the message; the
        // next hit brings it.
        if (static_cast<int>(out.Hits.size()) >= limit) {
            reporter.Message(QStringLiteral("The maximum of ") + SignedNumText(limit) +
                             QStringLiteral(" storm hits has been reached.  Please narrow ") +
                             QStringLiteral(" your search!"));
            out.LimitReached = true;
            return false;
        }
        out.Hits.push_back(std::move(hit));
        return true;
    };

    if (range.First != 0) {
        const TrkDecades decades = TrackFileDecades(range, c.YearFrom, c.YearTo);
        for (int d = decades.First; d <= decades.Last; ++d) {
            const QString path = TrackFilePath(appDir, basin, d * 10);
            if (!QFile::exists(path)) {
                ReportFileError(reporter, 53, QStringLiteral("File not found"), path);
                // Hits of earlier decades stay in out, but the storm files are not searched.
                return out;
            }
            const BestTrackParse parse = ReadBestTrackFile(path);
            if (!parse.Ok) {
                ReportFileError(reporter, 62, QStringLiteral("Input past end of file"), path);
                return out;
            }
            for (const BestTrackStorm& s : parse.Storms) {
                // The seasons after the track files' range come from the storm
                // files below, even where a decade file also holds them.
                const bool inYears = s.Year >= c.YearFrom && s.Year <= c.YearTo && s.Year <= range.Last;
                PointTest t;
                if (inYears)
                    for (const BestTrackDay& day : s.Days) {
                        tester.Month(day.Month, t);
                        for (const BestTrackGroup& g : day.Groups)
                            tester.Point(g.Lat, g.Lon, g.Wind, t);
                    }
                // A name search takes matches from the whole decade file: with 1995 to 1996 asked
                // for, a storm of 1992 in the same file is a hit too. Its points were not tested,
                // so its category is stored as -1 below.
                const bool hit = byName ? tester.NameMatches(s.Name) : inYears && tester.Passes(t);
                if (!hit)
                    continue;
                // The hit keeps both numbers in 16 bits, so larger ones must be refused before the
                // casts.
                if (s.FirstDayLine > INT16_MAX || s.DayCount > INT16_MAX) {
                    ReportFileError(reporter, 6, QStringLiteral("Overflow"), path);
                    return out;
                }
                ScanHitRec h;
                h.Name = s.Name.leftJustified(12, ' ', true);
                h.Year = static_cast<int16_t>(s.Year);
                h.FirstLine = static_cast<int16_t>(s.FirstDayLine);
                h.LineCount = static_cast<int16_t>(s.DayCount);
                h.HighestCat = static_cast<int16_t>(inYears ? t.highest : -1);
                h.StartDate = s.StartDate;
                if (!record(std::move(h))) {
                    // Reaching the limit still counts as a valid search; LimitReached tells that
                    // it was cut short.
                    out.Ok = true;
                    return out;
                }
            }
        }
    }

    const QString folder = BasinDataDir(appDir, basin);
    // Starting after range.Last keeps this pass off the seasons the decade files cover. Years
    // outside the request are skipped here even for a name search.
    for (int y = range.Last + 1; y <= currentYear; ++y) {
        if (y < c.YearFrom || y > c.YearTo)
            continue;
        for (const QString& name : SeasonStormFiles(folder, basin, y)) {
            const QString path = folder + name;
            QFile f(path);
            StormFileParse parse;
            if (f.open(QIODevice::ReadOnly))
                parse = ParseStormFile(f.readAll(), y);
            // An unreadable file costs only its own storm; the search goes on with the next.
            if (!parse.Ok || parse.Count < 1) {
                reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or found ") +
                                     QStringLiteral("\nThe bad data was on line #") + SignedNumText(parse.BadLine) +
                                     QStringLiteral(" of the file"),
                                 MsgIcon::Exclamation);
                continue;
            }
            PointTest t;
            for (int j = 1; j <= parse.Count; ++j) {
                const AdvyRec& a = parse.Recs[static_cast<size_t>(j)];
                tester.Month(a.AdvyMonth, t);
                tester.Point(a.Points[0].Lat, a.Points[0].Lon, a.Points[0].MaxWind, t);
            }
            // Recs[1] is the first advisory and exists because a Count below 1 was turned away
            // above.
            const AdvyRec& first = parse.Recs[1];
            const bool hit = byName ? tester.NameMatches(first.StormName) : tester.Passes(t);
            if (!hit)
                continue;
            ScanHitRec h;
            h.Name = first.StormName.leftJustified(12, ' ', true);
            h.Year = static_cast<int16_t>(y);
            // Tells ComputeHistoricScanIndex to read this storm from the file named by FileStem.
            h.FirstLine = -1;
            h.LineCount = static_cast<int16_t>(parse.Count);
            h.HighestCat = static_cast<int16_t>(t.highest);
            h.StartDate = TwoDigit(first.AdvyMonth) + QLatin1Char('/') + TwoDigit(first.AdvyDay);
            // Eight characters hold the longest matching stem: "T05_2004.stm" gives "T05_2004".
            h.FileStem = name.section(QLatin1Char('.'), 0, 0).left(8);
            if (!record(std::move(h))) {
                out.Ok = true;
                return out;
            }
        }
    }
    out.Ok = true;
    return out;
}

void SetHistoricalScanBox(ScanCriteria& c, int16_t& widthNm, int16_t& heightNm, int widthIndex, int heightIndex,
                          float centreLat, float centreLon)
{
    widthIndex = std::clamp(widthIndex, 0, 17);
    heightIndex = std::clamp(heightIndex, 0, 17);
    // Each list position adds 60 nautical miles: position 10 is 600, and the last, 17, is 1020.
    widthNm = static_cast<int16_t>(widthIndex * 60);
    heightNm = static_cast<int16_t>(heightIndex * 60);
    // Half the size in degrees, at 60 nautical miles a degree: 600 gives 5, so a centre at 25
    // spans 20 to 30. The width uses the same factor at every latitude. Position 0 gives equal
    // bounds, and no point lies strictly between those.
    const float h = static_cast<float>(heightNm) / 60.0f / 2.0f;
    const float w = static_cast<float>(widthNm) / 60.0f / 2.0f;
    c.TopLat = centreLat + h;
    c.LeftLon = centreLon + w;
    c.BottomLat = centreLat - h;
    c.RightLon = centreLon - w;
}

QString ScanSizeEntry(int n)
{
    // n is the same list position as in SetHistoricalScanBox: 0 shows as a blank entry, and 5
    // stands for 300 NM or 5 degrees.
    if (n <= 0)
        return QStringLiteral(" ");
    return SignedNumText(60 * n) + QStringLiteral(" NM (") + SignedNumText(n) + QStringLiteral(" degs)");
}
