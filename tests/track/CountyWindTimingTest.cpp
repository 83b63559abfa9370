// Arrival, end and peak of the 34/50/64-kt winds per county.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "track/CountyWindTiming.h"
#include "track/TrackGeometry.h"
#include "track/WindEdges.h"

using namespace trackfixtures;

namespace {

const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

struct Hours {
    int f34, f50, f64, e64, e50, e34;
};

Hours HoursOf(const CountyRec& c)
{
    return {c.FirstHour34, c.FirstHour50, c.FirstHour64, c.EndHour64, c.EndHour50, c.EndHour34};
}

void ExpectHours(const CountyRec& c, Hours h, const char* what)
{
    const Hours got = HoursOf(c);
    EXPECT_EQ(got.f34, h.f34) << what;
    EXPECT_EQ(got.f50, h.f50) << what;
    EXPECT_EQ(got.f64, h.f64) << what;
    EXPECT_EQ(got.e64, h.e64) << what;
    EXPECT_EQ(got.e50, h.e50) << what;
    EXPECT_EQ(got.e34, h.e34) << what;
}

TEST(CountyWindTiming, PassageOfASmallField)
{
    // A 34-kt-only storm (40 kt, 30 nm) moving west 0.1 degree an hour along
    // 25N passes a small county 1.5 degrees west of its start: 5.7 nm an hour,
    // so the county is within 30 nm from hour 10 to hour 20.
    TrackState ts = MakeMovingStorm(25.0f, 80.0f, 0.0f, 0.1f, {40, 30, 0, 0});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Small", 25.0f, 81.5f, 0.001f, 0.001f),
                                    MakeCounty(1, "XX002", "Far", 35.0f, 95.0f, 0.2f, 0.2f)};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    ExpectHours(counties[0], {10, 73, 73, 73, 73, 21}, "small county");
    EXPECT_GE(counties[0].PeakWindKt, 39);
    EXPECT_LE(counties[0].PeakWindKt, 40);
    EXPECT_EQ(counties[0].PeakWindHour, 15);
    ExpectHours(counties[1], {73, 73, 73, 73, 73, 73}, "far county");
    EXPECT_EQ(counties[1].PeakWindKt, 0);
}

TEST(CountyWindTiming, InsideFromHourZeroToBeyondTheForecast)
{
    TrackState ts = MakeMovingStorm(29.0f, 90.0f, 0.0f, 0.0f, {120, 150, 90, 40});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Under", 29.2f, 90.0f, 0.1f, 0.1f)};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    ExpectHours(counties[0], {0, 0, 0, 73, 73, 73}, "county under a stationary storm");
    // The same wind at every hour: the earliest hour keeps the peak.
    EXPECT_EQ(counties[0].PeakWindHour, 0);
    EXPECT_GT(counties[0].PeakWindKt, 64);
}

TEST(CountyWindTiming, CentreBetweenTheReferencePoints)
{
    // A large county whose points lie 30 nm from its middle, a field of 20 nm:
    // no point is inside an edge, but the centre lies between points 0 and 2.
    TrackState ts = MakeMovingStorm(30.0f, 90.0f, 0.0f, 0.0f, {90, 20, 15, 10});
    CountyRec c;
    c.CountyCode = "XX001";
    c.RefLat = {30.5f, 30.0f, 29.5f, 30.0f, 30.35f};
    c.RefLon = {90.0f, 89.4f, 90.0f, 90.6f, 89.6f};
    std::vector<CountyRec> counties{c};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    ExpectHours(counties[0], {0, 0, 0, 73, 73, 73}, "centre inside the county");
    EXPECT_EQ(counties[0].PeakWindKt, 90);  // range 0: the hour's maximum wind
}

TEST(CountyWindTiming, LocalScanLeavesOtherCountiesUnreached)
{
    TrackState ts = MakeMovingStorm(29.0f, 90.0f, 0.0f, 0.0f, {120, 150, 90, 40});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Local", 29.2f, 90.0f, 0.1f, 0.1f),
                                    MakeCounty(1, "XX002", "Other", 29.2f, 90.1f, 0.1f, 0.1f)};
    counties[0].IsLocal = -1;
    counties[1].FirstHour34 = 5;  // an earlier run's result is reset
    counties[1].PeakWindKt = 80;
    ASSERT_TRUE(ComputeEffects(ts, counties, true));
    EXPECT_EQ(counties[0].FirstHour34, 0);
    ExpectHours(counties[1], {73, 73, 73, 73, 73, 73}, "non-local county");
    EXPECT_EQ(counties[1].PeakWindKt, 0);
}

TEST(CountyWindTiming, NoFieldInTheDirectionOfPointZero)
{
    // Point 0 of the county lies in a sector where the 64-kt field is empty:
    // the county gets no 64-kt hours although its other points are inside.
    TrackState ts = MakeMovingStorm(29.0f, 90.0f, 0.0f, 0.0f, {120, 150, 90, 60});
    const CountyRec c = MakeCounty(1, "XX001", "North", 29.4f, 90.0f, 0.1f, 0.1f);
    // Point 0 is 0.5 degree north of the centre, seen in sector 35.
    ASSERT_EQ(SectorFromCentre(29.0f, 90.0f, c.RefLat[0], c.RefLon[0]), 35);
    std::vector<CountyRec> counties{c};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    EXPECT_EQ(counties[0].FirstHour64, 0);
    for (int h = 0; h <= 72; ++h)
        ts.Radius64Kt[h][35] = 0;
    GetWindLatLons(ts, false, kAtlErr);
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    EXPECT_EQ(counties[0].FirstHour64, 73);
    EXPECT_EQ(counties[0].FirstHour34, 0);
}

// Fault: a fixed 8-degree box around the centre skipped counties inside a
// large wind field. At 38N a degree of longitude is 50 nm, so a county 8.5
// degrees west of a storm with a 450-nm 34-kt radius lies 423 nm away.
TEST(CountyWindTiming, LargeFieldReachesCountiesBeyondTheOldBox)
{
    TrackState ts = MakeMovingStorm(38.0f, 72.0f, 0.0f, 0.0f, {80, 450, 200, 80});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Inland", 38.0f, 80.5f, 0.05f, 0.05f),
                                    MakeCounty(1, "XX002", "Beyond", 38.0f, 82.0f, 0.05f, 0.05f)};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    EXPECT_EQ(counties[0].FirstHour34, 0);
    EXPECT_EQ(counties[0].EndHour34, 73);
    EXPECT_EQ(counties[1].FirstHour34, 73);  // 10 degrees = 498 nm: outside
}

TEST(CountyWindTiming, EndHourIsFoundWhenTheStormRacesAway)
{
    // A fast storm (1 degree an hour north): the county leaves the small field
    // between two hours and the end hour is still the first hour outside.
    TrackState ts = MakeMovingStorm(29.0f, 90.0f, 1.0f, 0.0f, {70, 40, 20, 10});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Coast", 29.3f, 90.0f, 0.02f, 0.02f)};
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    EXPECT_EQ(counties[0].FirstHour34, 0);
    EXPECT_EQ(counties[0].EndHour34, 1);
}

// Fault: the edge points and distances were worked in single precision. For
// a point almost due north or south of the centre the angle of the distance
// rule sits next to 90 degrees, where single precision lost up to 6% of the
// radius (11.8 nm of 197 nm) and moved county hours. Half a nautical mile
// inside every edge is inside and half a mile beyond it is outside, in the
// four main directions, at low, middle and high latitudes.
TEST(CountyWindTiming, EdgesHoldToHalfAMileInTheMainDirections)
{
    const UniformField field{130, 197, 120, 60};
    struct Threshold {
        int radiusNm;
        const HourSectorEdges TrackState::*edges;
        int16_t CountyRec::*first;
        const char* name;
    };
    const Threshold thresholds[] = {{field.r34, &TrackState::WindEdge34, &CountyRec::FirstHour34, "34 kt"},
                                    {field.r50, &TrackState::WindEdge50, &CountyRec::FirstHour50, "50 kt"},
                                    {field.r64, &TrackState::WindEdge64, &CountyRec::FirstHour64, "64 kt"}};
    struct Direction {
        const char* name;
        double north, west;  // unit move in degrees of latitude / of shortened longitude
    };
    const Direction directions[] = {{"north", 1, 0}, {"south", -1, 0}, {"east", 0, -1}, {"west", 0, 1}};
    for (const float lat : {10.0f, 25.0f, 40.0f}) {
        const float lon = 80.0f;
        TrackState ts = MakeMovingStorm(lat, lon, 0.0f, 0.0f, field);
        const double factor = CosLatFactorFor(lat);
        std::vector<CountyRec> counties;
        struct Expect {
            const Threshold* t;
            bool inside;
            std::string what;
        };
        std::vector<Expect> expected;
        for (const Threshold& t : thresholds) {
            for (const Direction& d : directions) {
                for (const double offsetNm : {-0.5, 0.5}) {
                    const double deg = (t.radiusNm + offsetNm) / 60.0;
                    // A county whose five reference points are this one point.
                    const float plat = static_cast<float>(lat + d.north * deg);
                    const float plon = static_cast<float>(lon + d.west * deg / factor);
                    counties.push_back(MakeCounty(1, "XX001", "Point", plat, plon, 0.0f, 0.0f));
                    expected.push_back({&t, offsetNm < 0,
                                        std::string(t.name) + " " + d.name + " at lat " + std::to_string(int(lat)) +
                                            (offsetNm < 0 ? " inside" : " outside")});
                }
            }
        }
        for (size_t i = 0; i < counties.size(); ++i) {
            const CountyFieldTest test = TestCountyInField(ts, counties[i], 0, ts.*(expected[i].t->edges));
            EXPECT_EQ(test.Inside, expected[i].inside) << expected[i].what;
        }
        ASSERT_TRUE(ComputeEffects(ts, counties, false));
        for (size_t i = 0; i < counties.size(); ++i)
            EXPECT_EQ(counties[i].*(expected[i].t->first), expected[i].inside ? 0 : 73) << expected[i].what;
    }
}

TEST(CountyWindTiming, NothingComputedWithoutATrack)
{
    TrackState ts;
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "Any", 29.3f, 90.0f, 0.1f, 0.1f)};
    counties[0].FirstHour34 = 12;
    EXPECT_FALSE(ComputeEffects(ts, counties, false));
    EXPECT_EQ(counties[0].FirstHour34, 12);
}

}  // namespace
