// The rainfall per county on the shipped county table: contours drawn around
// a county's reference points give it their class, the largest per day and
// never lowered; the rows, range texts, colours and headings of the list.

#include <gtest/gtest.h>

#include "QPFFixtures.h"
#include "basemap/CountyConfig.h"
#include "hydro/QPFFile.h"
#include "hydro/RainByCounty.h"
#include "support/TestSupport.h"

using namespace qpftest;

namespace {

// gtest builds a new fixture for each test, so every test starts from a freshly loaded table and
// may overwrite rain amounts or local flags without touching the next one. Harrison County is held
// as an index, which the accessors look up again on each call.
class ShippedCounties : public testing::Test {
protected:
    void SetUp() override
    {
        auto table = ReadCtyEdges(testsupport::SourceAppDir() + "/ctyedges.dat");
        // A skip raised in SetUp keeps the test body from running, so a program folder without the
        // table gives skipped tests, not failed ones.
        if (!table)
            GTEST_SKIP() << "no county table in the program folder";
        counties = table->Counties;
        states = table->States;
        for (size_t i = 0; i < counties.size(); ++i)
            if (counties[i].CountyCode == QLatin1String("MS047"))  // Harrison County, Mississippi
                harrison = static_cast<int>(i);
        // The index starts at -1 and Harrison() casts it to size_t, so a table without MS047 has
        // to stop here, before a test body uses it as a subscript.
        ASSERT_GE(harrison, 0);
    }
    // A forecast of the given lines loaded as the program loads it.
    QPFForecast Forecast(const QStringList& lines)
    {
        const auto parsed = ParseQPFLines(lines);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is
        // recorded here and the caller goes on with an empty forecast.
        EXPECT_TRUE(parsed);
        return parsed ? parsed->Forecast : QPFForecast{};
    }
    const CountyRec& Harrison() const { return counties[static_cast<size_t>(harrison)]; }
    double Lat() const { return Harrison().RefLat[0]; }
    double Lon() const { return Harrison().RefLon[0]; }
    // Position of a county in the list, or -1 when it has no row. Dry counties are left out, so a
    // row number is not a county index.
    int Row(const std::vector<RainRow>& rows, int county) const
    {
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].CountyIndex == county)
                return static_cast<int>(r);
        return -1;
    }

    std::vector<CountyRec> counties;
    std::vector<StateRec> states;
    int harrison = -1;
    // Covers 24 to 36 N and 80 to 96 W on 1000 by 700 pixels, which takes in the Mississippi coast
    // but not Maine.
    MapTransform t = MapTransform::FromExtent(MapExtent{36, 96, 24, 80}, QSize(1000, 700));
};

TEST_F(ShippedCounties, LargestClassOfEachDayAndNeverLowered)
{
    QStringList lines = Header();
    // Both squares enclose the reference point, the wider one with the smaller amount, so day 1
    // must come out as the larger class, 0.50.
    lines << DayLine(1) << Square("0.25", Lat(), Lon(), 0.6) << Square("0.50", Lat(), Lon(), 0.3);
    lines << DayLine(2) << DayLine(3) << Square("0.10", Lat(), Lon(), 0.3);
    QPFForecast f = Forecast(lines);
    IsInQPFPolygon(f, t, counties);
    // Amounts are hundredths of an inch indexed by day number: 0.50 on day 1 gives 50, day 2 has
    // no contour and stays 0, 0.10 on day 3 gives 10. Element 0 belongs to no day and stays 0.
    EXPECT_EQ(Harrison().RainAmounts, (std::array<int16_t, 4>{0, 50, 0, 10}));
    EXPECT_EQ(f.ContourPixels.size(), f.Points.size());
    // A far county stays dry.
    for (const CountyRec& c : counties)
        if (c.CountyCode.startsWith(QLatin1String("ME"))) {
            EXPECT_EQ(c.RainAmounts, (std::array<int16_t, 4>{})) << c.CountyCode.toStdString();
        }
    // Again, with a smaller class only: nothing is lowered.
    QStringList smaller = Header();
    smaller << DayLine(1) << Square("0.01", Lat(), Lon(), 0.6);
    QPFForecast g = Forecast(smaller);
    // The counties still carry the amounts of the first forecast, so day 1 compares 1 with the
    // stored 50 and keeps 50.
    IsInQPFPolygon(g, t, counties);
    EXPECT_EQ(Harrison().RainAmounts[1], 50);

    const std::vector<RainRow> rows = RainListRows(counties, states, false, Qt::gray);
    const int r = Row(rows, harrison);
    ASSERT_GE(r, 0);
    const RainRow& row = rows[static_cast<size_t>(r)];
    // The name is padded or cut to exactly 20 characters, so with the postal code and a space the
    // cell is 23 wide.
    EXPECT_EQ(row.Cells[0], QStringLiteral("MS ") + Harrison().CountyName.leftJustified(20, ' ', true));
    EXPECT_EQ(row.Cells[1], QStringLiteral("0.50 to 1.00 Inches "));
    EXPECT_EQ(row.Cells[2], QStringLiteral("0.00 Inches "));
    // 0.10 is not one of the standard contour classes, so its upper end is the amount plus one
    // inch.
    EXPECT_EQ(row.Cells[3], QStringLiteral("0.10 to 1.10 Inches "));
    // The total adds the lower ends of the three days: 50 + 0 + 10 = 60 hundredths.
    EXPECT_EQ(row.Cells[4], QStringLiteral("0.60 Inches or more"));
    EXPECT_EQ(row.Back, QColor(Qt::gray));
    // Table order, and only counties with rain.
    for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_LT(rows[k - 1].CountyIndex, rows[k].CountyIndex);
}

TEST_F(ShippedCounties, DegenerateContoursHoldNothing)
{
    QStringList lines = Header();
    // Two points make a line with no area. It starts at the reference point itself, so a test that
    // counted touching the contour as inside would store 300.
    lines << DayLine(1) << QStringLiteral("3.00 ") + Pt(Lat(), Lon()) + QStringLiteral(" ") + Pt(Lat() + 1, Lon());
    QPFForecast f = Forecast(lines);
    IsInQPFPolygon(f, t, counties);
    EXPECT_EQ(Harrison().RainAmounts[1], 0);
}

TEST_F(ShippedCounties, LocalOnlyListsLocalCounties)
{
    // One county has rain on day 1 only and the other on day 3 only; rain on a single day is
    // enough for a row.
    counties[static_cast<size_t>(harrison)].RainAmounts = {0, 100, 0, 0};
    counties[0].RainAmounts = {0, 0, 0, 25};
    // The loaded table may already mark counties as local, so the flags are cleared before
    // counting rows.
    for (CountyRec& c : counties)
        c.IsLocal = 0;
    EXPECT_EQ(RainListRows(counties, states, false, Qt::gray).size(), 2u);
    EXPECT_TRUE(RainListRows(counties, states, true, Qt::gray).empty());
    // Flags in these records use -1 for true.
    counties[static_cast<size_t>(harrison)].IsLocal = -1;
    const auto rows = RainListRows(counties, states, true, Qt::gray);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CountyIndex, harrison);
}

TEST(RainText, ClassesAndTotals)
{
    // The standard classes run up to the next contour amount. The last two entries, 10 and 1250,
    // are outside that set and get a range one inch wide.
    const struct {
        int v;
        const char* text;
    } classes[] = {{0, "0.00 Inches "},           {1, "0.01 to 0.25 Inches "},   {25, "0.25 to 0.50 Inches "},
                   {50, "0.50 to 1.00 Inches "},  {100, "1.00 to 1.50 Inches "}, {150, "1.50 to 2.00 Inches "},
                   {200, "2.00 to 3.00 Inches "}, {10, "0.10 to 1.10 Inches "},  {1250, "12.50 to 13.50 Inches "}};
    for (const auto& c : classes)
        EXPECT_EQ(RainClassText(c.v), QLatin1String(c.text)) << c.v;

    // State 0 stays blank, so the FL in the first cell can only come from following StateIdx 1.
    std::vector<StateRec> states(2);
    states[1].PostalCode = QStringLiteral("FL");
    // The colours follow the three-day total, not the largest day: 50 and 25 keep the gray passed
    // in, 150 gives cyan, 300 yellow, and 500 red with white text.
    const struct {
        std::array<int16_t, 4> a;
        const char* total;
        QColor fore, back;
    } rows[] = {{{0, 50, 0, 0}, "0.50 Inches or more", Qt::black, Qt::gray},
                {{0, 100, 50, 0}, "1.50 Inches or more", Qt::black, QColor(0, 255, 255)},
                {{0, 100, 100, 100}, "3.00 Inches or more", Qt::black, QColor(255, 255, 0)},
                {{0, 200, 200, 100}, "5.00 Inches or more", Qt::white, QColor(255, 0, 0)},
                {{0, 0, 0, 25}, "0.25 Inches or more", Qt::black, Qt::gray}};
    for (const auto& r : rows) {
        std::vector<CountyRec> one(1);
        one[0].StateIdx = 1;
        one[0].CountyName = QStringLiteral("Bay");
        one[0].RainAmounts = r.a;
        const auto out = RainListRows(one, states, false, Qt::gray);
        ASSERT_EQ(out.size(), 1u) << r.total;
        EXPECT_EQ(out[0].Cells[0], QStringLiteral("FL Bay                 "));
        EXPECT_EQ(out[0].Cells[4], QLatin1String(r.total));
        EXPECT_EQ(out[0].Fore, r.fore) << r.total;
        EXPECT_EQ(out[0].Back, r.back) << r.total;
    }
}

TEST(RainText, HeadingsFromTimesOrValidTexts)
{
    QPFForecast f;
    // With no issue date or end times set, the headings fall back to these texts from the day
    // lines. Index 0 stands for the issue time and has no text.
    f.ValidTexts = {QString(), QStringLiteral("12Z 08/29/05"), QStringLiteral("12Z 08/30/05"),
                    QStringLiteral("12Z 08/31/05")};
    auto h = RainListHeadings(f);
    EXPECT_TRUE(h[0].isEmpty());
    EXPECT_EQ(h[2], QStringLiteral("12Z 08/30/05"));
    // The empty issue heading leaves two spaces between "issued" and "for".
    EXPECT_EQ(RainListCaption(h[0], false),
              QStringLiteral("NOAA H.P.C. Rainfall Forecast in inches issued  for 24 hour periods ending at.."));

    f.IssueDate = QStringLiteral("2005-08-28");
    // Entry 0 is the issue time and each later one ends 24 hours after the one before, so entry 2
    // falls on 08/30 at 08. The times are stored as UTC, yet the headings must end in C, taken
    // from the CDT label.
    for (int e = 0; e <= 3; ++e)
        f.DayEndTimes[static_cast<size_t>(e)] =
            QDateTime(QDate(2005, 8, 28), QTime(8, 0), Qt::UTC).addSecs(24LL * 3600 * e);
    // The letter is the forecast's own zone label's.
    f.DayEndLabels = {QStringLiteral("CDT"), QStringLiteral("CDT"), QStringLiteral("CDT"), QStringLiteral("CDT")};
    h = RainListHeadings(f);
    EXPECT_EQ(h[0], QStringLiteral("  08/28/2005  08C"));
    EXPECT_EQ(h[2], QStringLiteral("Day 2  08/30/05  08C"));
    EXPECT_EQ(RainLocationsHeading(0), QStringLiteral("Locations (0)"));
}

}  // namespace
