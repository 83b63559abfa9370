// The decade track files shipped in the program folder, read back by the
// program's own reader and checked against the best-track source they were
// made from; the reader's failures on damaged copies; the yearly plot's
// collection of a season from track files and from storm files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/Reporter.h"
#include "history/BestTrackFile.h"
#include "history/ChosenTracks.h"
#include "history/YearlyPlot.h"
#include "support/TestSupport.h"

namespace {

QString ShippedTrackFile(const QString& name)
{
    return QDir(testsupport::SourceAppDir()).filePath("data/" + name);
}

QString HurdatSource()
{
    return testsupport::CorpusFile(QStringLiteral("hurdat/tracks1851to2010_atl_2011rev.txt"));
}

// Storm headers of the source by header year, found by their own layout.
std::map<int, int> SourceStormsPerYear()
{
    std::map<int, int> out;
    const QList<QByteArray> lines = testsupport::ReadAll(HurdatSource()).split('\n');
    static const QRegularExpression header(QStringLiteral("^\\d{5} \\d\\d/\\d\\d/(\\d{4}) M=[ \\d]\\d"));
    for (const QByteArray& l : lines) {
        const auto m = header.match(QString::fromLatin1(l));
        if (m.hasMatch())
            ++out[m.captured(1).toInt()];
    }
    return out;
}

TEST(DecadeTrackFiles, EveryDecadeHoldsTheStormsOfItsYearsInTheSource)
{
    REQUIRE_CORPUS();
    const std::map<int, int> perYear = SourceStormsPerYear();
    ASSERT_FALSE(perYear.empty());
    for (int decade = 185; decade <= 201; ++decade) {
        int expected = 0;
        for (int y = decade * 10; y < decade * 10 + 10; ++y)
            expected += perYear.count(y) ? perYear.at(y) : 0;
        const QString name = TrackFileName(1, decade * 10 + 5);
        const BestTrackParse p = ReadBestTrackFile(ShippedTrackFile(name));
        ASSERT_TRUE(p.Ok) << name.toStdString() << ": " << p.Error.toStdString();
        EXPECT_EQ(static_cast<int>(p.Storms.size()), expected) << name.toStdString();
        for (const BestTrackStorm& s : p.Storms) {
            EXPECT_EQ(s.Year / 10, decade) << name.toStdString();
            EXPECT_EQ(static_cast<int>(s.Days.size()), s.DayCount);
        }
    }
    // The files run to the source's last season, where the program's track
    // years end: later seasons come from storm files.
    EXPECT_EQ(perYear.rbegin()->first, 2010);
    EXPECT_EQ(TrackYearRangeOfBasin(1).Last, perYear.rbegin()->first);
    EXPECT_EQ(TrackYearRangeOfBasin(1).First, perYear.begin()->first);
    EXPECT_FALSE(QFile::exists(ShippedTrackFile(QStringLiteral("2020satl.trk"))));
}

// The converter run again on the source gives the shipped files byte for byte.
TEST(DecadeTrackFiles, ConverterReproducesTheShippedFiles)
{
    REQUIRE_CORPUS();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not available";
    const QString script = QDir(testsupport::SourceAppDir()).filePath(QStringLiteral("../tools/hurdat/convert.py"));
    ASSERT_TRUE(QFile::exists(script));
    QTemporaryDir out;
    QProcess p;
    p.start(python, {script, HurdatSource(), out.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (int decade = 185; decade <= 201; ++decade) {
        const QString name = QString::number(decade) + QStringLiteral("0satl.trk");
        EXPECT_EQ(testsupport::ReadAll(QDir(out.path()).filePath(name)), testsupport::ReadAll(ShippedTrackFile(name)))
            << name.toStdString();
    }
}

struct KnownPoint {
    const char* file;
    int year;
    const char* name;
    int dayCount;
    int day;    // 0-based day line
    int group;  // 0..3 for 00, 06, 12, 18 UTC
    float lat, lon;
    int wind;
    const char* sourceDayLine;  // the source's day line, first 11 columns
};

// Values copied from the day lines of the best-track source.
const KnownPoint kKnownPoints[] = {
    {"1990satl.trk", 1992, "ANDREW    ", 13, 0, 0, 0.0f, 0.0f, 0, "56220 08/16"},  // starts at 18 UTC
    {"1990satl.trk", 1992, "ANDREW    ", 13, 0, 3, 10.8f, 35.5f, 25, "56220 08/16"},
    {"1990satl.trk", 1992, "ANDREW    ", 13, 7, 3, 25.4f, 75.8f, 150, "56255 08/23"},
    {"1990satl.trk", 1992, "ANDREW    ", 13, 8, 0, 25.4f, 77.5f, 125, "56260 08/24"},
    {"1990satl.trk", 1992, "ANDREW    ", 13, 12, 1, 35.4f, 84.0f, 20, "56280 08/28"},
};

TEST(DecadeTrackFiles, KnownStormPointsMatchTheSourceLines)
{
    for (const KnownPoint& k : kKnownPoints) {
        SCOPED_TRACE(std::string(k.name) + " day " + std::to_string(k.day));
        const QString path = ShippedTrackFile(QLatin1String(k.file));
        const BestTrackParse p = ReadBestTrackFile(path, k.year);
        ASSERT_TRUE(p.Ok) << p.Error.toStdString();
        const BestTrackStorm* found = nullptr;
        for (const BestTrackStorm& s : p.Storms)
            if (s.Name == QLatin1String(k.name))
                found = &s;
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->DayCount, k.dayCount);
        const BestTrackGroup& g = found->Days[static_cast<size_t>(k.day)].Groups[static_cast<size_t>(k.group)];
        EXPECT_FLOAT_EQ(g.Lat, k.lat);
        EXPECT_FLOAT_EQ(g.Lon, k.lon);
        EXPECT_EQ(g.Wind, k.wind);
        // The storm's line number leads back to the same day line.
        const QList<QByteArray> lines = testsupport::ReadAll(path).split('\n');
        const int lineNo = found->FirstDayLine + k.day;
        ASSERT_LE(lineNo, lines.size());
        EXPECT_TRUE(lines[lineNo - 1].startsWith(k.sourceDayLine)) << lines[lineNo - 1].toStdString();
        // And the storm is found again by its first day line and day count.
        const auto again = ReadBestTrackStormAt(path, found->FirstDayLine, found->DayCount);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->Name, found->Name);
        EXPECT_FALSE(ReadBestTrackStormAt(path, found->FirstDayLine, found->DayCount + 1).has_value());
    }
}

TEST(DecadeTrackFiles, CamilleNineteenSixtyNine)
{
    const BestTrackParse p = ReadBestTrackFile(ShippedTrackFile(QStringLiteral("1960satl.trk")), 1969);
    ASSERT_TRUE(p.Ok) << p.Error.toStdString();
    bool seen = false;
    for (const BestTrackStorm& s : p.Storms) {
        if (s.Name != QLatin1String("CAMILLE   "))
            continue;
        seen = true;
        EXPECT_EQ(s.StartDate, QStringLiteral("08/14"));
        EXPECT_EQ(s.DayCount, 9);
        int peak = 0;
        for (const BestTrackDay& d : s.Days)
            for (const BestTrackGroup& g : d.Groups)
                peak = std::max<int>(peak, g.Wind);
        EXPECT_EQ(peak, 165);  // the source's highest wind for Camille
    }
    EXPECT_TRUE(seen);
}

// A storm's place in a file: the first storm of 1851 has 4 day lines, so the
// second storm's header is line 7 and its first day line line 8.
TEST(DecadeTrackFiles, SecondStormOfTheFileStartsOnLineEight)
{
    const BestTrackParse p = ReadBestTrackFile(ShippedTrackFile(QStringLiteral("1850satl.trk")));
    ASSERT_TRUE(p.Ok);
    ASSERT_GE(p.Storms.size(), 2u);
    EXPECT_EQ(p.Storms[0].DayCount, 4);
    EXPECT_EQ(p.Storms[0].FirstDayLine, 2);
    EXPECT_EQ(p.Storms[1].FirstDayLine, 8);
}

struct NameCase {
    int basin, year;
    const char* name;
};
const NameCase kNames[] = {
    {1, 1851, "1850satl.trk"},
    {1, 1994, "1990satl.trk"},
    {1, 1999, "1990satl.trk"},
    {1, 2005, "2000satl.trk"},
    {1, 2010, "2010satl.trk"},
    {2, 1949, "1940sepc.trk"},
    {2, 1998, "1990sepc.trk"},
    {3, 1990, ""},
    {4, 1990, ""},
    {9, 1871, "1870satl.trk"},
};

// The decade files a span of years reads: only those within the basin's
// track years (a span reaching past them reads no file that is not there).
struct DecadeCase {
    TrkYearRange range;
    int from, to;
    int first, last;  // first > last: none
};
const DecadeCase kDecades[] = {
    {{1851, 2010}, 1992, 2005, 199, 200}, {{1851, 2010}, 1800, 2026, 185, 201}, {{1851, 2010}, 2011, 2026, 1, 0},
    {{1851, 2010}, 1995, 1999, 199, 199}, {{1949, 1998}, 1990, 2005, 199, 199}, {{0, 1998}, 1990, 1995, 1, 0},
};

TEST(DecadeTrackFiles, FileNameOfAYear)
{
    for (const NameCase& c : kNames)
        EXPECT_EQ(TrackFileName(c.basin, c.year), QLatin1String(c.name)) << c.basin << " " << c.year;
    for (const DecadeCase& c : kDecades) {
        const TrkDecades d = TrackFileDecades(c.range, c.from, c.to);
        EXPECT_EQ(d.First, c.first) << c.from << "-" << c.to;
        EXPECT_EQ(d.Last, c.last) << c.from << "-" << c.to;
    }
    EXPECT_EQ(TrackYearRangeOfBasin(1), (TrkYearRange{1851, 2010}));
    EXPECT_EQ(TrackYearRangeOfBasin(2), (TrkYearRange{1949, 1998}));
    EXPECT_EQ(TrackYearRangeOfBasin(3), (TrkYearRange{0, 1998}));
    EXPECT_EQ(TrackYearRangeOfBasin(4), (TrkYearRange{0, 2000}));
    EXPECT_EQ(TrackYearRangeOfBasin(5), (TrkYearRange{0, 2003}));
}

struct PatternCase {
    const char* file;
    int basin, year;
    bool match;
};
const PatternCase kPatterns[] = {
    {"A_2004.STM", 1, 2004, true},   {"X_2004.stm", 1, 2004, true},      {"Z05_2004.stm", 1, 2004, false},
    {"A_2004.STM", 1, 2005, false},  {"A_2004.STM.bak", 1, 2004, false}, {"T05_2004.stm", 4, 2004, true},
    {"t12_2004.STM", 5, 2004, true}, {"A_2004.stm", 4, 2004, false},     {"T05_2004.stm", 1, 2004, false},
};

TEST(SeasonStormFiles, NamePatternOfTheBasin)
{
    for (const PatternCase& c : kPatterns)
        EXPECT_EQ(IsSeasonStormFileName(QLatin1String(c.file), c.basin, c.year), c.match) << c.file;
}

TEST(DecadeTrackFiles, DamagedCopiesFailWhole)
{
    const QList<QByteArray> lines = testsupport::ReadAll(ShippedTrackFile(QStringLiteral("1850satl.trk"))).split('\n');
    QByteArray first;  // storm 1 complete (header, 4 days, trailer)
    for (int i = 0; i < 6; ++i)
        first += lines[i] + '\n';
    struct Case {
        const char* what;
        QByteArray text;
        bool ok;
        int storms;
    };
    const Case cases[] = {
        {"ends with END", first + "END\r\n", true, 1},
        {"END with blanks and lower case", first + "  end  \r\n", true, 1},
        {"LF line ends", QByteArray(first).replace("\r\n", "\n") + "END\n", true, 1},
        {"no END line", first, false, 0},
        {"block cut short", first + lines[6] + '\n' + lines[7] + '\n', false, 0},
        {"empty file", QByteArray(), false, 0},
        {"END only", "END\r\n", true, 0},
    };
    testsupport::TempAppDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(dir.Path()).filePath(QStringLiteral("1850satl.trk"));
        testsupport::WriteAll(path, c.text);
        const BestTrackParse p = ReadBestTrackFile(path);
        EXPECT_EQ(p.Ok, c.ok) << p.Error.toStdString();
        EXPECT_EQ(static_cast<int>(p.Storms.size()), c.storms);
        if (!c.ok) {
            EXPECT_FALSE(p.Error.isEmpty());
        }
    }
    const BestTrackParse missing = ReadBestTrackFile(QDir(dir.Path()).filePath(QStringLiteral("1860satl.trk")));
    EXPECT_FALSE(missing.Ok);
}

// Chosen tracks: a decade-file hit read again from its line, a storm-file
// hit from its file, and a decade file that no longer holds the storm.
TEST(ChosenTracksBuild, DecadeAndStormFileHitsAndADamagedFile)
{
    testsupport::TempAppDir app(true);
    RecordingReporter reporter;
    ScanCriteria c;
    c.YearFrom = 1992;
    c.YearTo = 2017;
    c.MonthFrom = 1;
    c.MonthTo = 12;
    c.AllAreas = -1;
    c.Cats = {-1, -1, -1, -1, -1, -1};
    c.StormName = QStringLiteral("ANDREW");
    ScanSearchResult andrew = SearchHistoricalTracks(c, 1, TrackYearRangeOfBasin(1), app.Path(), 2026, reporter);
    c.StormName = QStringLiteral("HARVEY");
    const ScanSearchResult harvey = SearchHistoricalTracks(c, 1, TrackYearRangeOfBasin(1), app.Path(), 2026, reporter);
    ASSERT_FALSE(andrew.Hits.empty());
    ASSERT_FALSE(harvey.Hits.empty());
    std::vector<ScanHitRec> chosen;
    for (const ScanHitRec& h : andrew.Hits)
        if (h.Year == 1992)
            chosen.push_back(h);
    chosen.push_back(harvey.Hits.back());  // H_2017.STM
    ASSERT_EQ(chosen.size(), 2u);
    ASSERT_EQ(chosen[1].FirstLine, -1);
    const ChosenTracks t =
        ComputeHistoricScanIndex(chosen, 1992, 2017, 1, TrackYearRangeOfBasin(1), app.Path(), reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    ASSERT_EQ(t.Index.size(), 2u);
    EXPECT_EQ(t.Index[0].PointCount, 52);
    EXPECT_EQ(t.Index[1].FirstPoint, 52);
    EXPECT_EQ(t.Index[1].PointCount, chosen[1].LineCount);
    EXPECT_EQ(t.Points[3], (ScanPointRec{10.8f, 35.5f, 25, QStringLiteral("08/16"), QStringLiteral("18")}));
    EXPECT_GT(t.Points[52].Lat, 10.0f);  // Harvey's first advisory position
    EXPECT_EQ(t.Points[52].Date.left(3), QStringLiteral("08/"));

    // Years in force that leave the 1990s out: Andrew is not read, Harvey still is.
    const ChosenTracks later =
        ComputeHistoricScanIndex(chosen, 2000, 2017, 1, TrackYearRangeOfBasin(1), app.Path(), reporter);
    EXPECT_EQ(later.Points[3], ScanPointRec{});
    EXPECT_GT(later.Points[52].Lat, 10.0f);

    // The decade file cut short: an error naming the file; nothing is read past it.
    QByteArray cut = testsupport::ReadAll(app.File(QStringLiteral("data/1990satl.trk")));
    cut.truncate(cut.size() / 2);
    testsupport::WriteAll(app.File(QStringLiteral("data/1990satl.trk")), cut);
    reporter.messages.clear();
    ComputeHistoricScanIndex(chosen, 1992, 2017, 1, TrackYearRangeOfBasin(1), app.Path(), reporter);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(
        QStringLiteral("was generated in ComputeHistoricScanIndex routine loading file ")));
    EXPECT_TRUE(reporter.messages[0].endsWith(QStringLiteral("1990satl.trk")));
}

// --- the yearly plot's collection ---

class YearlyCollect : public ::testing::Test {
protected:
    HistoryState h;
    RecordingReporter reporter;
    testsupport::TempAppDir app{true};
};

TEST_F(YearlyCollect, AtlanticNineteenNinetyTwoFromTheTrackFile)
{
    REQUIRE_CORPUS();
    ASSERT_TRUE(ComputeYearlyPlot(h, 1, 1992, app.Path(), reporter));
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(h.YearlyStormCount, SourceStormsPerYear().at(1992));
    EXPECT_EQ(h.YearlyPlotYear, 1992);
    EXPECT_EQ(h.YearlyPlotBasin, 1);
    EXPECT_EQ(h.TrkYears, (TrkYearRange{1851, 2010}));
    const YearlyTrackRec* andrew = nullptr;
    for (int i = 1; i <= h.YearlyStormCount; ++i) {
        EXPECT_EQ(h.YearlyTracks[static_cast<size_t>(i)].Year, 1992);
        if (h.YearlyTracks[static_cast<size_t>(i)].Name == QLatin1String("ANDREW      "))
            andrew = &h.YearlyTracks[static_cast<size_t>(i)];
    }
    ASSERT_NE(andrew, nullptr);
    EXPECT_EQ(andrew->PointCount, 52);
    EXPECT_EQ(andrew->Lon[1], 0.0f);  // no position before 18 UTC of the first day
    EXPECT_FLOAT_EQ(andrew->Lat[4], 10.8f);
    EXPECT_EQ(andrew->Labels[4], QStringLiteral("08/16/92 18"));
    EXPECT_EQ(andrew->Labels[5], QStringLiteral("08/17/92 00"));
    EXPECT_EQ(andrew->Wind[32], 150);  // 08/23 18 UTC
}

TEST_F(YearlyCollect, CapsOfStormsAndPoints)
{
    // 55 copies of a 40-day storm of 1992: 50 storms kept, 150 points each.
    const QList<QByteArray> src = testsupport::ReadAll(ShippedTrackFile(QStringLiteral("1990satl.trk"))).split('\n');
    int andrewHeader = -1;
    for (int i = 0; i < src.size(); ++i)
        if (src[i].contains("08/16/1992") && src[i].contains("ANDREW"))
            andrewHeader = i;
    ASSERT_GE(andrewHeader, 0);
    QByteArray header = src[andrewHeader];
    header.replace(19, 2, "40");
    QByteArray block = header + '\n';
    for (int d = 0; d < 40; ++d)
        block += src[andrewHeader + 1 + d % 13] + '\n';
    block += src[andrewHeader + 14] + '\n';
    QByteArray file;
    for (int n = 0; n < 55; ++n)
        file += block;
    file += "END\r\n";
    testsupport::WriteAll(app.File(QStringLiteral("data/1990satl.trk")), file);
    ASSERT_TRUE(ComputeYearlyPlot(h, 1, 1992, app.Path(), reporter));
    EXPECT_EQ(h.YearlyStormCount, 50);
    EXPECT_EQ(h.YearlyTracks[50].PointCount, 150);
    // Point 150 is the second group of day 38 (source day 12 of 13, 08/27).
    EXPECT_EQ(h.YearlyTracks[50].Labels[150], QStringLiteral("08/27/92 06"));
}

TEST_F(YearlyCollect, LaterSeasonFromItsStormFiles)
{
    ASSERT_TRUE(ComputeYearlyPlot(h, 1, 2017, app.Path(), reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    // H_2017.STM only: the depression file Z09_2017.STM does not match.
    ASSERT_EQ(h.YearlyStormCount, 1);
    const YearlyTrackRec& k = h.YearlyTracks[1];
    EXPECT_TRUE(k.Name.startsWith(QLatin1String("HARVEY"))) << k.Name.toStdString();
    EXPECT_GT(k.PointCount, 20);
    EXPECT_GT(k.Lat[1], 10.0f);
    EXPECT_TRUE(k.Labels[1].startsWith(QLatin1String("08/1"))) << k.Labels[1].toStdString();
    EXPECT_EQ(h.YearlyHurricaneCount, 1) << "Harvey reached category 4";
}

// The seasons of the track files' last years, 1995-1999 of 1990satl.trk
// among them, come from the track files, every storm of the source's season
// (Katrina's season is no longer the one storm file of 2005), and the count
// of major hurricanes is there as soon as the storms are collected (before
// any drawing). The counts of major hurricanes are those of the seasons'
// records.
TEST_F(YearlyCollect, TrackFileSeasonsToTwentyTen)
{
    REQUIRE_CORPUS();
    const std::map<int, int> perYear = SourceStormsPerYear();
    const struct {
        int year;
        int majors;
        const char* storm;
    } cases[] = {{1995, 5, "OPAL"}, {1999, 5, "FLOYD"}, {2005, 7, "KATRINA"}, {2010, 5, "EARL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        reporter.messages.clear();
        ASSERT_TRUE(ComputeYearlyPlot(h, 1, c.year, app.Path(), reporter));
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
        EXPECT_EQ(h.YearlyStormCount, std::min(perYear.at(c.year), 50));
        bool found = false;
        for (int i = 1; i <= h.YearlyStormCount; ++i) {
            EXPECT_EQ(h.YearlyTracks[static_cast<size_t>(i)].Year, c.year);
            found = found || h.YearlyTracks[static_cast<size_t>(i)].Name.startsWith(QLatin1String(c.storm));
        }
        EXPECT_TRUE(found) << c.storm;
        EXPECT_EQ(h.YearlyHurricaneCount, c.majors);
    }
}

TEST_F(YearlyCollect, SourcesThatAreMissingOrNone)
{
    struct Case {
        int basin, year;
        bool ok;
        bool message;
    };
    const Case cases[] = {
        {2, 1990, false, true},  // East Pacific track files are not shipped
        {3, 1990, true, false},  // no source holds the year: an empty plot
        {4, 2010, true, false},  // no West Pacific storm files of that season
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        h.YearlyStormCount = 7;
        EXPECT_EQ(ComputeYearlyPlot(h, c.basin, c.year, app.Path(), reporter), c.ok) << c.basin;
        EXPECT_EQ(h.YearlyStormCount, 0);
        EXPECT_EQ(!reporter.messages.isEmpty(), c.message);
        if (c.message) {
            // The message names the file the plot needs.
            const QStringList lines = reporter.messages.first().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.first(), QStringLiteral("error in ComputeYearlyPlot routine"));
            EXPECT_TRUE(reporter.messages.first().contains(QLatin1String("1990sepc.trk could not be loaded")))
                << reporter.messages.first().toStdString();
        }
    }
}

TEST(YearlyChoices, YearListOfTheBasin)
{
    testsupport::TempAppDir app(true);
    const YearlyPlotChoices atl = YearlyPlotYears(app.Path(), 1);
    EXPECT_EQ(atl.AvailableText, QStringLiteral("Available data goes back to year  1851"));
    ASSERT_FALSE(atl.Years.empty());
    EXPECT_EQ(atl.Years.front(), 2020);  // L_2020.STM is the newest season file
    EXPECT_EQ(atl.Years.back(), 1851);
    EXPECT_EQ(std::count(atl.Years.begin(), atl.Years.end(), 1994), 1);
    const YearlyPlotChoices wpac = YearlyPlotYears(app.Path(), 4);
    EXPECT_EQ(wpac.AvailableText, QStringLiteral("Available data goes back to year  2001"));
    // No East Pacific track file is shipped: none of its track-file years is
    // offered (each would fail to open), and the text names no year before
    // the storm files.
    const YearlyPlotChoices epac = YearlyPlotYears(app.Path(), 2);
    EXPECT_TRUE(epac.Years.empty()) << epac.Years.size() << " years offered";
    EXPECT_EQ(epac.AvailableText, QStringLiteral("Available data goes back to year  1999"));
    // With one decade file installed, just that decade's years are offered.
    ASSERT_TRUE(QDir(app.Path()).mkpath(QStringLiteral("dataepac")));
    QFile::copy(app.Path() + QStringLiteral("/data/1980satl.trk"),
                app.Path() + QStringLiteral("/dataepac/1980sepc.trk"));
    const YearlyPlotChoices epac80 = YearlyPlotYears(app.Path(), 2);
    ASSERT_EQ(epac80.Years.size(), 10u);
    EXPECT_EQ(epac80.Years.front(), 1989);
    EXPECT_EQ(epac80.Years.back(), 1980);
    EXPECT_EQ(epac80.AvailableText, QStringLiteral("Available data goes back to year  1980"));
    EXPECT_EQ(SeasonOfStormFile(QStringLiteral("/x/data/K_2005.STM  ")), 2005);
    EXPECT_EQ(SeasonOfStormFile(QString()), 0);
}

// The decade files that are not there are named, and the years a scan may
// run over stop where the first one from the newest back is missing.
TEST(YearlyChoices, MissingDecadeFilesAreNamed)
{
    testsupport::TempAppDir app(true);
    EXPECT_TRUE(YearlyPlotYears(app.Path(), 1).MissingTrackFiles.isEmpty());
    EXPECT_TRUE(MissingTrackFiles(app.Path(), 1).isEmpty());
    EXPECT_EQ(OldestUnbrokenTrackYear(app.Path(), 1), 1851);
    // Basins without track files miss none; the East Pacific ships none.
    EXPECT_TRUE(MissingTrackFiles(app.Path(), 4).isEmpty());
    EXPECT_EQ(OldestUnbrokenTrackYear(app.Path(), 4), 2001);
    const QStringList epac = MissingTrackFiles(app.Path(), 2);
    ASSERT_EQ(epac.size(), 6);
    EXPECT_TRUE(epac.front().endsWith(QStringLiteral("/dataepac/1940sepc.trk"))) << epac.front().toStdString();
    EXPECT_TRUE(epac.back().endsWith(QStringLiteral("/dataepac/1990sepc.trk")));
    EXPECT_EQ(OldestUnbrokenTrackYear(app.Path(), 2), 1999);

    ASSERT_TRUE(QFile::remove(app.File(QStringLiteral("data/1850satl.trk"))));
    ASSERT_TRUE(QFile::remove(app.File(QStringLiteral("data/1990satl.trk"))));
    const YearlyPlotChoices atl = YearlyPlotYears(app.Path(), 1);
    const QStringList expected{app.File(QStringLiteral("data/1850satl.trk")),
                               app.File(QStringLiteral("data/1990satl.trk"))};
    EXPECT_EQ(atl.MissingTrackFiles, expected);
    EXPECT_EQ(MissingTrackFiles(app.Path(), 1), expected);
    EXPECT_EQ(std::count(atl.Years.begin(), atl.Years.end(), 1995), 0);
    EXPECT_EQ(atl.AvailableText, QStringLiteral("Available data goes back to year  1860"));
    EXPECT_EQ(OldestUnbrokenTrackYear(app.Path(), 1), 2000);
    EXPECT_EQ(MissingTrackFilesMessage(expected), QStringLiteral("The file ") + expected[0] +
                                                      QStringLiteral(" could not be found or loaded\nThe file ") +
                                                      expected[1] + QStringLiteral(" could not be found or loaded"));
    // Without the newest, storm files alone are left to a scan.
    ASSERT_TRUE(QFile::remove(app.File(QStringLiteral("data/2010satl.trk"))));
    EXPECT_EQ(OldestUnbrokenTrackYear(app.Path(), 1), 2011);
}

}  // namespace
