// The historical track scan over the shipped decade track files and storm
// files: a target box around New Orleans, the season and category filters,
// a name search reaching into a storm file, the hit limit and the error of
// a missing track file.

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>

#include "core/Reporter.h"
#include "history/HistoricalScan.h"
#include "support/TestSupport.h"

namespace {

ScanCriteria AllOf(int from, int to)
{
    ScanCriteria c;
    c.YearFrom = static_cast<int16_t>(from);
    c.YearTo = static_cast<int16_t>(to);
    c.MonthFrom = 1;
    c.MonthTo = 12;
    c.Cats = {-1, -1, -1, -1, -1, -1};
    c.AllAreas = -1;
    return c;
}

// A box of size x size degrees centred on New Orleans (29.95 N, 90.07 W).
ScanCriteria NewOrleans(int from, int to, float size)
{
    ScanCriteria c = AllOf(from, to);
    c.AllAreas = 0;
    c.TopLat = 29.95f + size / 2;
    c.BottomLat = 29.95f - size / 2;
    c.LeftLon = 90.07f + size / 2;
    c.RightLon = 90.07f - size / 2;
    return c;
}

std::vector<QString> Lines(const ScanSearchResult& r)
{
    std::vector<QString> out;
    for (const ScanHitRec& h : r.Hits)
        out.push_back(ScanResultLine(h));
    return out;
}

bool Has(const std::vector<QString>& lines, const char* line)
{
    return std::find(lines.begin(), lines.end(), QLatin1String(line)) != lines.end();
}

class Scan : public ::testing::Test {
protected:
    ScanSearchResult Run(const ScanCriteria& c, int basin = 1)
    {
        return SearchHistoricalTracks(c, basin, TrackYearRangeOfBasin(basin), app.Path(), 2026, reporter);
    }
    testsupport::TempAppDir app{true};
    RecordingReporter reporter;
};

TEST_F(Scan, MajorHurricanesNearNewOrleansInTheSixties)
{
    ScanCriteria c = NewOrleans(1960, 1969, 2);
    c.Cats = {0, 0, 0, -1, -1, -1};
    const ScanSearchResult r = Run(c);
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(reporter.messages.isEmpty());
    const auto lines = Lines(r);
    EXPECT_TRUE(Has(lines, " 1965 08/27 BETSY (cat  4)")) << lines.size();
    EXPECT_TRUE(Has(lines, " 1969 08/14 CAMILLE (cat  5)"));
    for (const ScanHitRec& h : r.Hits) {
        EXPECT_GE(h.Year, 1960);
        EXPECT_LE(h.Year, 1969);
        EXPECT_GE(h.HighestCat, 3);
        EXPECT_GT(h.FirstLine, 1);
    }
}

TEST_F(Scan, CategoryInsideTheBoxOnly)
{
    // Camille was category 5 over the Gulf; the box over northern Mississippi
    // holds only its weakening points inland.
    ScanCriteria c = AllOf(1969, 1969);
    c.AllAreas = 0;
    c.TopLat = 36, c.BottomLat = 32, c.LeftLon = 92, c.RightLon = 88;
    c.Cats = {0, -1, 0, 0, 0, 0};  // category 1 (65 kt at 32.2 N) is its strongest inside
    struct Case {
        int16_t inBoxOnly;
        bool hit;
    };
    for (const Case k : {Case{-1, true}, Case{0, false}}) {
        c.CatInBoxOnly = k.inBoxOnly;
        const auto lines = Lines(Run(c));
        EXPECT_EQ(Has(lines, " 1969 08/14 CAMILLE (cat  5)"), k.hit) << k.inBoxOnly;
    }
}

TEST_F(Scan, OneSeasonOneMonthCategoryFive)
{
    ScanCriteria c = AllOf(1992, 1992);
    c.MonthFrom = c.MonthTo = 8;
    c.Cats = {0, 0, 0, 0, 0, -1};
    const auto lines = Lines(Run(c));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QStringLiteral(" 1992 08/16 ANDREW (cat  5)"));
}

TEST_F(Scan, NameSearchListsTheDecadeAndReachesStormFiles)
{
    // The best tracks run to 2010: Katrina 2005 is found in its decade file
    // (once: the storm file K_2005.STM of the same season is not read), the
    // seasons after 2010 in their storm files.
    ScanCriteria c = AllOf(1992, 2017);
    c.StormName = QStringLiteral("KATRINA");
    const ScanSearchResult katrina = Run(c);
    ASSERT_TRUE(katrina.Ok);
    ASSERT_FALSE(katrina.Hits.empty());
    EXPECT_EQ(katrina.Hits.back().Year, 2005);
    EXPECT_NE(katrina.Hits.back().FirstLine, -1) << "from 2000satl.trk";
    EXPECT_EQ(katrina.Hits.back().HighestCat, 5);
    EXPECT_EQ(
        std::count_if(katrina.Hits.begin(), katrina.Hits.end(), [](const ScanHitRec& h) { return h.Year == 2005; }), 1);
    c.StormName = QStringLiteral("HARVEY");
    const ScanSearchResult r = Run(c);
    ASSERT_TRUE(r.Ok);
    ASSERT_FALSE(r.Hits.empty());
    const ScanHitRec& last = r.Hits.back();
    EXPECT_EQ(last.FirstLine, -1);
    EXPECT_EQ(last.FileStem, QStringLiteral("H_2017"));
    EXPECT_EQ(last.Year, 2017);
    EXPECT_EQ(last.HighestCat, 4);
    EXPECT_GT(last.LineCount, 20);
    // Name search: no test applies, decade-file storms outside the years show category -1.
    ScanCriteria andrew = AllOf(1992, 1992);
    andrew.StormName = QStringLiteral("ANDREW");
    andrew.Cats = {};
    const auto lines = Lines(Run(andrew));
    EXPECT_TRUE(Has(lines, " 1992 08/16 ANDREW (cat  5)"));
    EXPECT_FALSE(Has(lines, " 1998 08/16 ANDREW (cat  5)"));
}

TEST_F(Scan, CriteriaSearchStopsAtThreeHundredHits)
{
    const ScanSearchResult r = Run(AllOf(1851, 1994));
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.LimitReached);
    EXPECT_EQ(r.Hits.size(), 300u);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              QStringLiteral("The maximum of  300 storm hits has been reached.  Please narrow  your search!"));
}

TEST_F(Scan, MissingTrackFileIsReportedAndNothingListed)
{
    QFile::remove(app.File(QStringLiteral("data/1960satl.trk")));
    const ScanSearchResult r = Run(AllOf(1965, 1969));
    EXPECT_FALSE(r.Ok);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("Error # ")));
    EXPECT_TRUE(
        reporter.messages[0].contains(QStringLiteral("was generated in ComputeHistoricalScan routine loading file ")));
    EXPECT_TRUE(reporter.messages[0].endsWith(QStringLiteral("1960satl.trk")));
    // The East Pacific has no track files in the program folder.
    reporter.messages.clear();
    EXPECT_FALSE(Run(AllOf(1990, 1990), 2).Ok);
    EXPECT_EQ(reporter.messages.size(), 1);
    // A Central Pacific search up to 1998 has no source: no hits, no message.
    reporter.messages.clear();
    const ScanSearchResult cpac = Run(AllOf(1990, 1998), 3);
    EXPECT_TRUE(cpac.Ok);
    EXPECT_TRUE(cpac.Hits.empty());
    EXPECT_TRUE(reporter.messages.isEmpty());
}

}  // namespace
