// The harmonic tide prediction against hand-computed sums, and the tidal
// flooding check before 34-kt winds.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Reporter.h"
#include "hydro/TidePrediction.h"

namespace {

QDateTime Utc(int y, int m, int d, int h)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC);
}

YearEpochTable Table(int first, int count, float value = 0)
{
    YearEpochTable t;
    t.FirstYear = static_cast<int16_t>(first);
    t.YearCount = static_cast<int16_t>(count);
    t.Values.assign(static_cast<size_t>(kTideConstituents + 1) * (count + 1), value);
    return t;
}

// A tide state with one station per constants set and no locations.
TideState WithStations(const std::vector<TideConstants>& stations, YearEpochTable table)
{
    TideState t;
    t.Epochs = std::move(table);
    for (const TideConstants& k : stations) {
        TideStationRec s;
        s.Constants = k;
        t.TideStations.push_back(s);
    }
    t.TideStationCount = static_cast<int16_t>(stations.size());
    return t;
}

TideConstants One(int c, float amp, float epoch, float speed)
{
    TideConstants k;
    k.Amplitude[c] = amp;
    k.Epoch[c] = epoch;
    k.Speed[c] = speed;
    return k;
}

// Semidiurnal and diurnal constituents with table values 50 and 10 degrees.
TideConstants TwoConstituents()
{
    TideConstants k = One(1, 2.0f, 100.0f, 28.984104f);
    k.Amplitude[2] = 0.5f;
    k.Epoch[2] = 300.0f;
    k.Speed[2] = 15.041069f;
    return k;
}

YearEpochTable TwoConstituentTable()
{
    YearEpochTable t = Table(2005, 1);
    t.At(1, 1) = 50.0f;
    t.At(2, 1) = 10.0f;
    return t;
}

struct TideCase {
    const char* name;
    int offsetMinutes;
    int hour;
    double expected;
};

class StationTide : public testing::TestWithParam<TideCase> {};

// 29 August 2005 12 UTC is hour 5772 of the year. Hand sums, hour 0:
// 2 cos(206 deg) + 0.5 cos(127 deg) = -2.09849.
TEST_P(StationTide, HandComputedSums)
{
    const TideCase& c = GetParam();
    TideState t = WithStations({TwoConstituents()}, TwoConstituentTable());
    RecordingReporter rep;
    ASSERT_TRUE(ComputeTides(t, 1, c.offsetMinutes, Utc(2005, 8, 29, 12), rep));
    EXPECT_NEAR(t.HourlyTide[c.hour], c.expected, 1e-5);
    EXPECT_TRUE(rep.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Katrina, StationTide,
                         testing::Values(TideCase{"Hour0", 0, 0, -2.0984902}, TideCase{"Hour1", 0, 1, -1.5411441},
                                         TideCase{"Hour5", 0, 5, 1.5117908}, TideCase{"Hour72", 0, 72, -1.6854005},
                                         // 90 minutes of lag round to 2 hours: the station's tide 2 hours earlier
                                         TideCase{"Lag90", 90, 0, -1.7570393},
                                         // 150 minutes round to 2 as well, 30 minutes to none
                                         TideCase{"Lag150", 150, 0, -1.7570393}, TideCase{"Lag30", 30, 0, -2.0984902}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HarmonicTide, PhaseRoundingAndRemainder)
{
    struct Case {
        const char* name;
        float tableValue;
        double expectedDegrees;
    };
    const Case cases[] = {
        {"HalfDown", 2.5f, 2},  // a half goes to the even neighbour
        {"HalfUp", 3.5f, 4},
        {"NegativeRemainder", -725.2f, -5},
        {"FullTurn", 360.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const YearEpochTable table = Table(2000, 1, c.tableValue);
        const std::optional<float> v = HarmonicTide(One(3, 1.0f, 0, 0), table, 1, 0);
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(*v, static_cast<float>(std::cos(static_cast<float>(c.expectedDegrees * 3.1416 / 180))));
    }
    // Speed 30: hours 0, 6 and 12 give 1, cos(3.1416) and 1.
    const YearEpochTable zero = Table(2000, 1);
    const TideConstants k = One(1, 1.0f, 0, 30.0f);
    EXPECT_FLOAT_EQ(*HarmonicTide(k, zero, 1, 0), 1.0f);
    EXPECT_NEAR(*HarmonicTide(k, zero, 1, 6), -1.0, 1e-6);
    EXPECT_FLOAT_EQ(*HarmonicTide(k, zero, 1, 12), 1.0f);
    // No amplitude, no tide.
    EXPECT_FLOAT_EQ(*HarmonicTide(TideConstants{}, zero, 1, 1234), 0.0f);
}

TEST(HarmonicTide, YearIndexClampedToTheTable)
{
    const YearEpochTable t = Table(2000, 10);
    EXPECT_EQ(TideYearIndex(t, 1995), 1);
    EXPECT_EQ(TideYearIndex(t, 2000), 1);
    EXPECT_EQ(TideYearIndex(t, 2009), 10);
    EXPECT_EQ(TideYearIndex(t, 2020), 10);

    // The advisory's year picks its column: a year after the table uses the last.
    YearEpochTable table = Table(2000, 2);
    table.At(1, 1) = 0;
    table.At(1, 2) = 180;
    TideState s = WithStations({One(1, 1.0f, 0, 0)}, table);
    RecordingReporter rep;
    ASSERT_TRUE(ComputeTides(s, 1, 0, Utc(1990, 6, 1, 0), rep));
    EXPECT_FLOAT_EQ(s.HourlyTide[0], 1.0f);
    ASSERT_TRUE(ComputeTides(s, 1, 0, Utc(2030, 6, 1, 0), rep));
    EXPECT_NEAR(s.HourlyTide[0], -1.0, 1e-6);
}

TEST(HarmonicTide, HoursIntoYear)
{
    EXPECT_EQ(HoursIntoYear(Utc(2005, 1, 1, 0)), 0);
    EXPECT_EQ(HoursIntoYear(Utc(2005, 1, 2, 5)), 29);
    EXPECT_EQ(HoursIntoYear(Utc(2004, 12, 31, 23)), 366 * 24 - 1);
}

// A location lagging its station reaches back before 1 January for an
// advisory early on New Year's Day: its tide is the station's of those hours
// before the year's start, not of as many hours after it.
TEST(ComputeTides, LagBeforeTheYearStartCountsBack)
{
    const TideConstants k = One(1, 1.0f, 90.0f, 30.0f);
    TideState t = WithStations({k}, Table(2000, 30));
    RecordingReporter rep;
    ASSERT_TRUE(ComputeTides(t, 1, 180, Utc(2005, 1, 1, 1), rep));  // origin 2004-12-31 22Z
    const int yi = TideYearIndex(t.Epochs, 2005);
    for (int h : {0, 1, 2, 3, 10})
        EXPECT_FLOAT_EQ(t.HourlyTide[h], *HarmonicTide(k, t.Epochs, yi, h - 2.0)) << h;
    EXPECT_NEAR(t.HourlyTide[0], -0.866, 1e-3);  // 30 x -2 - 90 = -150 degrees
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST(ComputeTides, FailuresReportAndKeepTheTide)
{
    TideState t = WithStations({TwoConstituents()}, TwoConstituentTable());
    t.HourlyTide.fill(7.0f);
    RecordingReporter rep;
    EXPECT_FALSE(ComputeTides(t, 2, 0, Utc(2005, 8, 29, 12), rep));
    EXPECT_FALSE(ComputeTides(t, 0, 0, Utc(2005, 8, 29, 12), rep));
    TideState empty = WithStations({TwoConstituents()}, YearEpochTable{});
    EXPECT_FALSE(ComputeTides(empty, 1, 0, Utc(2005, 8, 29, 12), rep));
    ASSERT_EQ(rep.messages.size(), 3);
    EXPECT_EQ(rep.messages[0],
              "Error #  9  Subscript out of range\nwas generated in ComputeTides routine loading file ");
    EXPECT_FLOAT_EQ(t.HourlyTide[0], 7.0f);
}

TEST(ComputeNOAATides, SeriesStartAndFailures)
{
    TideState t;
    t.Epochs = TwoConstituentTable();
    NOAATideGageRec g;
    g.Constants = TwoConstituents();
    t.NOAATideGages.push_back(g);
    t.NOAATideGageCount = 1;
    std::array<float, 169> out{};
    RecordingReporter rep;
    ASSERT_TRUE(ComputeNOAATides(t, 1, QStringLiteral("08/29/2005 12"), out, rep));
    EXPECT_NEAR(out[0], -2.0984902, 1e-5);
    EXPECT_NEAR(out[72], -1.6854005, 1e-5);
    // The same sums from the gage's series start two hours earlier.
    ASSERT_TRUE(ComputeNOAATides(t, 1, QStringLiteral("08/29/2005 10"), out, rep));
    EXPECT_NEAR(out[2], -2.0984902, 1e-5);
    EXPECT_NEAR(out[0], -1.7570393, 1e-5);
    EXPECT_TRUE(rep.messages.isEmpty());

    out.fill(3.0f);
    EXPECT_FALSE(ComputeNOAATides(t, 2, QStringLiteral("08/29/2005 12"), out, rep));
    EXPECT_FALSE(ComputeNOAATides(t, 1, QStringLiteral("02/30/2005 12"), out, rep));
    ASSERT_EQ(rep.messages.size(), 2);
    EXPECT_EQ(rep.messages[0],
              "Error #  9  Subscript out of range\nwas generated in ComputeNOAATides routine loading "
              "file ErrorLocation 1 Tide Loc=2Date Time 08/29/2005 12");
    EXPECT_TRUE(rep.messages[1].contains("ErrorLocation 2 Tide Loc=1Date Time 02/30/2005 12"));
    EXPECT_FLOAT_EQ(out[0], 3.0f);
}

// --- tidal flooding before 34-kt winds ---

// Station 1: a steady tide of `level` feet (a constituent of speed 0).
TideState SteadyTide(float level)
{
    return WithStations({One(1, level, 0, 0)}, Table(2000, 30));
}

TideLocRec Loc(const char* state, const char* county, const char* location, float flood, float anomaly = 0,
               float change = 0)
{
    TideLocRec l;
    l.State = state;
    l.County = QString::fromLatin1(county).leftJustified(15);
    l.Location = QString::fromLatin1(location).leftJustified(50);
    l.FloodLevel = flood;
    l.Station = 1;
    l.Anomaly = anomaly;
    l.AnomalyChange = change;
    return l;
}

void Add(TideState& t, const TideLocRec& l)
{
    t.TideLocs.push_back(l);
    t.TideLocCount = static_cast<int16_t>(t.TideLocs.size() - 1);
}

struct FloodCase {
    const char* name;
    float tide;  // steady predicted tide, feet
    float anomaly, change;
    float flood;
    int arrive34;
    bool floods;
};

class FloodBefore34 : public testing::TestWithParam<FloodCase> {};

TEST_P(FloodBefore34, Cases)
{
    const FloodCase& c = GetParam();
    TideState t = SteadyTide(c.tide);
    Add(t, Loc("LA", "Orleans", "I-10 Twin Span", c.flood, c.anomaly, c.change));
    RecordingReporter rep;
    EXPECT_EQ(TideFloodsBefore34(t, "LA", "ORLEANS", c.arrive34, Utc(2005, 8, 28, 15), rep), c.floods);
    EXPECT_EQ(t.CurTideLoc, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FloodBefore34,
    testing::Values(
        // The level as it is against the flood level, never rounded to
        // whole feet first (5.4 rounds to 5, 4.6 to 5).
        FloodCase{"AboveByATenth", 5.4f, 0, 0, 5.3f, 73, true},
        FloodCase{"BelowByFourTenths", 4.6f, 0, 0, 5, 73, false}, FloodCase{"HalfBelow", 4.5f, 0, 0, 5, 73, false},
        FloodCase{"HalfBelowNotRoundedUp", 5.5f, 0, 0, 6, 73, false}, FloodCase{"Exactly", 5, 0, 0, 5, 73, true},
        FloodCase{"AnomalyTipsIt", 4.9f, 0.2f, 0, 5, 73, true},
        FloodCase{"NegativeAnomalyKeepsItDry", 5.2f, -0.3f, 0, 5, 73, false},
        // A level rising 1 ft an hour reaches 10 ft at hour 10: at the
        // arrival hour it does not count, one hour before it does.
        FloodCase{"AtArrivalHour", 0, 0, 24, 10, 10, false}, FloodCase{"BeforeArrival", 0, 0, 24, 10, 11, true},
        // 1.0 ft anomaly growing 2.4 ft a day: 2.5 ft at hour 15, 2.6 ft at
        // hour 16, against a road at 2.55 ft.
        FloodCase{"AnomalyGrowthHour16", 0, 1.0f, 2.4f, 2.55f, 17, true},
        FloodCase{"AnomalyGrowthHour15", 0, 1.0f, 2.4f, 2.55f, 16, false},
        // No 34-kt winds in the forecast: any hour 0..72 counts.
        FloodCase{"NoWindsLateFlood", 0, 0, 1.0f, 3, 73, true},
        // Winds already there: nothing is before them.
        FloodCase{"WindsAtHour0", 9, 0, 0, 1, 0, false}, FloodCase{"NeverReaches", 1, 0.5f, 0, 3, 73, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloodBefore34, MatchingRules)
{
    TideState t = WithStations({One(1, 0, 0, 0), One(1, 6, 0, 0)}, Table(2000, 30));
    Add(t, Loc("LA", "St. Bernard", "Dry Spot", 5));
    TideLocRec wet = Loc("LA", "St. Bernard", "Wet Spot", 5);
    wet.Station = 2;
    Add(t, wet);
    Add(t, Loc("MS", "Hancock", "Bay St Louis", 5));
    RecordingReporter rep;
    const QDateTime T = Utc(2005, 8, 28, 15);
    // Either location of the county flooding in time flags it; the later one
    // is the one looked up last.
    EXPECT_TRUE(TideFloodsBefore34(t, "LA", "  st. bernard ", 30, T, rep));
    EXPECT_EQ(t.CurTideLoc, 2);
    // The state code must match in case.
    t.CurTideLoc = 0;
    EXPECT_FALSE(TideFloodsBefore34(t, "la", "St. Bernard", 30, T, rep));
    EXPECT_EQ(t.CurTideLoc, 0);
    EXPECT_TRUE(rep.messages.isEmpty());

    // The tide window's named lookup: exact trimmed location name.
    t.HourlyTide.fill(-3.0f);
    EXPECT_FALSE(ComputeTidalFlooding(t, "LA", "St. Bernard", "wet spot", T, rep));
    EXPECT_FLOAT_EQ(t.HourlyTide[0], -3.0f);
    EXPECT_EQ(t.CurTideLoc, 0);
    EXPECT_TRUE(ComputeTidalFlooding(t, "LA", "ST. BERNARD", "Wet Spot", T, rep));
    EXPECT_EQ(t.CurTideLoc, 2);
    EXPECT_FLOAT_EQ(t.HourlyTide[0], 6.0f);
    EXPECT_FLOAT_EQ(t.HourlyTide[72], 6.0f);
    EXPECT_FLOAT_EQ(t.HourlyTide[73], -3.0f);  // hours past 72 are not predicted

    // No tide data: nothing to check.
    TideState none;
    EXPECT_FALSE(TideFloodsBefore34(none, "LA", "Orleans", 73, T, rep));
}

TEST(FloodBefore34, WarningText)
{
    const QStringList lines = TidalFloodingWarningMessage().split('\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "One or more counties shown/listed are estimated to have TIDAL FLOODING");
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[6], "preferable that responsible EM officials (rather than this computer ");
    EXPECT_TRUE(lines[9].isEmpty());
    EXPECT_EQ(lines[11], "and decide whether the situation warrants earlier Decision time(s).");
}

}  // namespace
