// Shelter numbers, the editor's statistics and the list's totals and rows.

#include <gtest/gtest.h>

#include "shelters/ShelterFile.h"
#include "shelters/ShelterList.h"
#include "shelters/ShelterNumbers.h"
#include "shelters/ShelterStats.h"
#include "shelters/ShelterTestPrint.h"

namespace {

// Checks the shelter arithmetic without a window: numbers read from text fields, percents, and the
// sums, caption, legend and list rows built from them. Tables of cases cover the two basic
// functions; the later tests pass records made by Shelter, some gathered by County into an array
// counted from 1, to the statistics, totals and row functions. A percent that does not exist shows
// as n/a, while one that is too large counts as a failure.
struct ValCase {
    QString text;
    double value;
};

// Blanks between digits are skipped, so "1 200" is 1200, and reading stops at text that cannot
// belong to the number. Text with no leading number, a field of NUL characters and 1e999, too
// large for a double, give 0.
TEST(ShelterVal, ReadsTheLeadingNumber)
{
    const ValCase cases[] = {
        {"1 200", 1200}, {"  12abc", 12}, {"abc", 0},       {QString(6, QChar(0)), 0},
        {"-3", -3},      {"1e3", 1000},   {"12.5 %", 12.5}, {"1e999", 0},
        {"", 0},         {" 60   ", 60},
    };
    for (const ValCase& c : cases)
        EXPECT_DOUBLE_EQ(ShelterVal(c.text), c.value) << c.text.toStdString();
}

struct PctCase {
    double population, capacity;
    // Empty when the capacity is 0 or less, or when the percent is too large.
    std::optional<int16_t> percent;
};

// 1 of 8 is 12.5 and goes to the even 12; 3 of 8 is 37.5 and goes to 38. 327 in 1 gives 32700,
// still within 32767, but 400 in 1 gives 40000.
TEST(ShelterPercent, RoundsHalvesToEvenAndRefusesWhatA16BitCountCannotHold)
{
    const PctCase cases[] = {
        {150, 100, 150},       {45, 100, 45},          {1, 8, 12},      {3, 8, 38},    {5, 0, std::nullopt},
        {5, -1, std::nullopt}, {400, 1, std::nullopt}, {327, 1, 32700}, {-3, 1, -300},
    };
    for (const PctCase& c : cases)
        EXPECT_EQ(PercentFull(c.population, c.capacity), c.percent) << c.population << " in " << c.capacity;
}

ShelterRec Shelter(const char* pop, const char* cap, const char* open)
{
    ShelterRec r;
    StoreField(r, &ShelterRec::Population, QLatin1String(pop));
    StoreField(r, &ShelterRec::Capacity, QLatin1String(cap));
    StoreField(r, &ShelterRec::OpenStatus, QLatin1String(open));
    return r;
}

// Index 0 stays unused. Record 1 carries the county's code and name and is written even for an
// empty list, so the array must reach index 1 then too.
std::vector<ShelterRec> County(std::initializer_list<ShelterRec> shelters)
{
    std::vector<ShelterRec> v = NewShelterArray(static_cast<int>(shelters.size()));
    int i = 1;
    for (const ShelterRec& s : shelters)
        v[static_cast<size_t>(i++)] = s;
    StoreField(v[1], &ShelterRec::CountyCode, "FL086");
    StoreField(v[1], &ShelterRec::CountyName, "Miami-Dade");
    return v;
}

// A label that the result lacks gives "<unset>", so a missing text cannot pass for an empty one.
QString Text(const ShelterStatsResult& r, ShelterStatLabel which)
{
    for (const auto& [l, t] : r.Texts)
        if (l == which)
            return t;
    return QStringLiteral("<unset>");
}

TEST(ShelterStats, ThisOpenAndAllShelters)
{
    using L = ShelterStatLabel;
    // "yes " counts as open; "No", blank and "Yess" do not.
    const auto v = County({Shelter("100", "250", " yes "), Shelter("50", "250", "Yes"), Shelter("150", "0", "No"),
                           Shelter("10", "", ""), Shelter("7", "100", "Yess")});
    // Five shelters, the third on screen. All: 100 + 50 + 150 + 10 + 7 = 317 of 600. Open: 150 of
    // 500, which is 30 %.
    const ShelterStatsResult r = ComputeShelterStats(v, 5, 3);
    EXPECT_FALSE(r.Failed);
    EXPECT_EQ(r.OpenCount, 2);
    EXPECT_EQ(Text(r, L::PopulationAll), "317");
    EXPECT_EQ(Text(r, L::CapacityAll), "600");
    EXPECT_EQ(Text(r, L::PopulationOpen), "150");
    EXPECT_EQ(Text(r, L::CapacityOpen), "500");
    EXPECT_EQ(Text(r, L::PercentThis), "n/a");  // capacity 0
    EXPECT_EQ(Text(r, L::PercentAll), "53 %");  // 52.83
    EXPECT_EQ(Text(r, L::PercentOpen), "30 %");
    EXPECT_EQ(Text(r, L::HowManyOpen), "2 of the  5 Shelters are Open...");
    EXPECT_EQ(Text(r, L::PopulationThis), "150   ");
}

// Shelter 1 alone overflows, at 40000 %. The two together hold 550 in 101 places, about 545 %,
// which fits, so the same records succeed when shelter 2 is shown.
TEST(ShelterStats, PercentBeyondTheRangeStopsAfterTheSums)
{
    const auto v = County({Shelter("400", "1", "Yes"), Shelter("150", "100", "Yes")});
    const ShelterStatsResult shown1 = ComputeShelterStats(v, 2, 1);
    EXPECT_TRUE(shown1.Failed);
    EXPECT_EQ(shown1.Texts.size(), 4u);  // the four sums, no percent
    const ShelterStatsResult shown2 = ComputeShelterStats(v, 2, 2);
    EXPECT_FALSE(shown2.Failed);
    EXPECT_EQ(Text(shown2, ShelterStatLabel::PercentThis), "150 %");
}

TEST(ShelterListTotals, LegendCountsTheOpenSheltersAndTheirPercent)
{
    const auto v = County({Shelter("60", "250", "Yes"), Shelter("40", "250", "Yes"), Shelter("30", "250", "No"),
                           Shelter("20", "250", "")});
    const ShelterListTotals t = ComputeShelterListTotals(v, 4, false);
    EXPECT_EQ(t.OpenCount, 2);
    EXPECT_EQ(t.Legend, "Number Open:  2     Population:  100    Open Capacity:  500     20 % Full");
    // The county name keeps its 20 characters before the five blanks.
    EXPECT_EQ(t.Caption, " Shelters for FL MIAMI-DADE" + QString(16, ' ') + "Shelters:  4      Capacity:  1000");
}

TEST(ShelterListTotals, FileWithoutSheltersShowsNa)
{
    const auto v = County({});
    const ShelterListTotals t = ComputeShelterListTotals(v, 0, false);
    EXPECT_TRUE(t.Caption.endsWith(" Shelters:  0      Capacity:  0"));
    EXPECT_TRUE(t.Legend.endsWith("     n/a Full"));
}

struct RowCase {
    const char* name;
    ShelterRec rec;
    QString percent;
    ShelterRowColour colour;
};

// 199 of 200 is 99.5, which rounds to 100 and is red, while 99 of 100 is not. Red comes before the
// open status. Without a usable capacity the open status alone sets the colour, and the n/a is no
// failure.
TEST(ShelterListRows, PercentAndColour)
{
    const RowCase cases[] = {
        {"FullOpenIsRed", Shelter("100", "100", "Yes"), "100%", ShelterRowColour::Full},
        {"FullClosedIsRed", Shelter("100", "100", "No"), "100%", ShelterRowColour::Full},
        {"AlmostFullOpenIsGreen", Shelter("99", "100", "Yes"), "99%", ShelterRowColour::Open},
        {"AlmostFullClosedIsPlain", Shelter("99", "100", "No"), "99%", ShelterRowColour::Default},
        {"JustOverNinetyNineIsRed", Shelter("199", "200", "No"), "100%", ShelterRowColour::Full},
        {"BlankCapacityIsNeverRed", Shelter("500", "", "No"), "n/a", ShelterRowColour::Default},
        {"ZeroCapacityOpen", Shelter("500", "0", "Yes"), "n/a", ShelterRowColour::Open},
    };
    for (const RowCase& c : cases) {
        const ShelterListRow row = ShelterListRowOf(c.rec);
        EXPECT_FALSE(row.PercentFailed) << c.name;
        EXPECT_EQ(row.Cells[5], c.percent) << c.name;
        EXPECT_EQ(row.Colour, c.colour) << c.name;
    }
    EXPECT_TRUE(ShelterListRowOf(Shelter("400", "1", "Yes")).PercentFailed);
}

// The leading blank of the address is trimmed, yet the joined text still ends in two blanks.
TEST(ShelterListRows, LocationJoinsTheTrimmedAddressAndCity)
{
    ShelterRec r;
    StoreField(r, &ShelterRec::StreetAddress, " 12 Main St");
    StoreField(r, &ShelterRec::CityZip, "Tampa 33601");
    EXPECT_EQ(ShelterListRowOf(r).Cells[1], "12 Main St Tampa 33601  ");
}

}  // namespace
