// Sector profiles, hourly winds and radii, edge points, error radius and the
// wind at a point.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "core/Reporter.h"
#include "track/HourlyTrack.h"
#include "track/TrackErrorContext.h"
#include "track/WindAtPoint.h"
#include "track/WindEdges.h"
#include "track/WindRadii.h"

using namespace trackfixtures;

namespace {

// Runs the wind chain in the order it depends on: hourly positions first, then hourly winds and
// radii, which are refused without a track of the same mode. Computed does both steps for an
// advisory made by WindAdvisory, and the tests read the resulting TrackState. Edge points and the
// wind at a point start instead from MakeFieldState, which takes a wind and radii directly. The
// table here holds average errors in nm for hours 0, 9, 21, 33, 45, 69, 72, 93, 117 and 120.
const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

std::vector<int> Sectors1To36(const std::array<int16_t, kSectors>& p)
{
    // Slot 0 is dropped because sectors count from 1 to 36, with 36 as north.
    return std::vector<int>(p.begin() + 1, p.end());
}

TEST(WindRadii, SectorProfilesOfQuadrantRadii)
{
    struct C {
        int ne, se, sw, nw;
        std::vector<int> expected;
    };
    // Sector values are blended between quadrants, so a quadrant's own radius need not appear:
    // with 120 in the north-east the largest sector is 117, and with 60 in the south-west the
    // smallest is 63. Two zero quadrants still leave 8 in the sectors between them, while four
    // zeros give 0 all round and four equal radii stay unchanged.
    const C cases[] = {
        {120, 90, 60, 90, {110, 113, 117, 117, 117, 113, 110, 107, 103, 100, 97, 93, 90, 87, 83, 80,  77,  73,
                           70,  67,  63,  63,  63,  67,  70,  73,  77,  80,  83, 87, 90, 93, 97, 100, 103, 106}},
        {100, 0, 0, 50, {83, 89, 94, 92, 90, 80, 69, 59, 49, 39, 28, 18, 13, 8,  8,  8,  8,  8,
                         8,  8,  8,  10, 13, 17, 22, 27, 31, 36, 41, 45, 50, 56, 61, 67, 72, 78}},
        {0, 0, 0, 0, std::vector<int>(36, 0)},
        {75, 75, 75, 75, std::vector<int>(36, 75)},
    };
    for (const auto& c : cases) {
        const auto p = SectorProfile(c.ne, c.se, c.sw, c.nw);
        EXPECT_EQ(Sectors1To36(p), c.expected) << c.ne << "/" << c.se << "/" << c.sw << "/" << c.nw;
    }
}

TEST(WindRadii, WindsRoundToFiveAndCategoriesStartAtOne)
{
    const std::pair<int, int> fives[] = {{42, 40}, {43, 45}, {47, 45}, {48, 50}, {50, 50}, {130, 130}, {0, 0}};
    for (const auto& [kt, r] : fives)
        EXPECT_EQ(RoundWindToFive(kt), r) << kt;
    // The pairs stand on both sides of each limit: 83, 97, 114 and 136 kt are the lowest winds of
    // categories 2 to 5. Winds below 83, even 30 kt, count as 1.
    const std::pair<int, int> cats[] = {{30, 1},  {82, 1},  {83, 2},  {96, 2},  {97, 3},
                                        {113, 3}, {114, 4}, {135, 4}, {136, 5}, {160, 5}};
    for (const auto& [kt, cat] : cats)
        EXPECT_EQ(NHCCategoryOfWind(kt), cat) << kt;
}

// Five points 12 hours apart on hours 0, 9, 21, ... with chosen winds.
AdvyRec WindAdvisory(std::array<int, 8> winds, int r34 = 100, int r50 = 50, int r64 = 25)
{
    // With advisory hour 9 the eight points fall on hours 0, 9, 21, 33, 45, 69, 93 and 117.
    // Points[k] is point k + 1 in the tests' numbering.
    AdvyRec a;
    a.StormName = "WINDS       ";
    a.AdvyYear = 2005;
    a.AdvyMonth = 9;
    a.AdvyDay = 1;
    a.AdvyHour = 9;
    for (int k = 0; k < 8; ++k) {
        auto& p = a.Points[k];
        p.MaxWind = static_cast<int16_t>(winds[k]);
        p.Lat = 20.0f + k;
        p.Lon = 70.0f + k;
        // The same radius in all four quadrants gives every sector that value, so tests can look
        // at any one sector and see only the blending over time.
        p.R34 = {int16_t(r34), int16_t(r34), int16_t(r34), int16_t(r34)};
        p.R50 = {int16_t(r50), int16_t(r50), int16_t(r50), int16_t(r50)};
        p.R64 = {int16_t(r64), int16_t(r64), int16_t(r64), int16_t(r64)};
    }
    return a;
}

TrackState Computed(const AdvyRec& a, bool fiveDay)
{
    TrackState ts;
    // The date repeats the one set in WindAdvisory, and the hour is taken from the advisory so
    // that both agree.
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 9, 1), QTime(a.AdvyHour, 0), Qt::UTC), -4, "EDT");
    // Positions must come before ranges, with the same fiveDay value, or ComputeHrlyRanges returns
    // false.
    EXPECT_TRUE(ComputeHrlyPosits(ts, a, fiveDay, times.View()));
    EXPECT_TRUE(ComputeHrlyRanges(ts, a, fiveDay, kAtlErr));
    return ts;
}

TEST(WindRadii, HourlyWindsBlendAndRoundAlongTheLegs)
{
    // Leg 9 -> 21 from 40 to 50 kt: hour 12 is 42.5 -> 42 -> 40.
    const TrackState ts = Computed(WindAdvisory({40, 40, 50, 50, 50, 50, 50, 50}), false);
    EXPECT_EQ(ts.HourlyMaxWind[12], 40);
    EXPECT_EQ(ts.HourlyMaxWind[15], 45);
    EXPECT_EQ(ts.HourlyMaxWind[9], 40);
    EXPECT_EQ(ts.HourlyMaxWind[21], 50);

    // Point hours keep the points' own winds; other hours are multiples of 5.
    const TrackState odd = Computed(WindAdvisory({47, 53, 61, 72, 88, 96, 99, 101}), true);
    const std::array<int, 8> own{47, 53, 61, 72, 88, 96, 99, 101};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(odd.HourlyMaxWind[odd.FcstPointHours[k]], own[k - 1]) << k;
    EXPECT_EQ(odd.HourlyMaxWind[1] % 5, 0);
    // The highest hourly value is 101 at the last point, which rounds to 100 and so falls in
    // category 3 (97 to 113).
    EXPECT_EQ(odd.NHCMaxWind, 100);  // the strongest hourly value, rounded to 5
    EXPECT_EQ(odd.NHCMaxCategory, 3);
}

TEST(WindRadii, RadiiFollowTheHourlyWind)
{
    const TrackState ts = Computed(WindAdvisory({30, 45, 70, 70, 70, 70, 70, 70}), false);
    for (int s = 0; s <= 36; ++s) {
        EXPECT_EQ(ts.Radius34Kt[0][s], 0) << s;  // 30 kt: no radii at all
        EXPECT_EQ(ts.Radius64Kt[0][s], 0) << s;
    }
    // Hour 9: 45 kt, 34-kt radii only.
    EXPECT_EQ(ts.Radius34Kt[9][5], 100);
    EXPECT_EQ(ts.Radius50Kt[9][5], 0);
    EXPECT_EQ(ts.Radius64Kt[9][5], 0);
    // Hour 0 had no 34-kt field: hour 3 blends from 0 towards 100 at hour 9.
    EXPECT_EQ(ts.Radius34Kt[3][5], 33);
    // The 50-kt field at hour 9 is 0 (45 kt), so the leg to hour 21 blends from 0.
    EXPECT_EQ(ts.Radius50Kt[15][5], 25);
}

TEST(WindRadii, NoRadiiPastHour72AndPoint6RadiiToTheEnd)
{
    for (bool fiveDay : {false, true}) {
        AdvyRec a = WindAdvisory({100, 100, 100, 100, 100, 100, 100, 100});
        // Points[5] is point 6, at hour 69. Its 140 differs from the 100 of the other points, so a
        // blend towards point 7 in five-day mode would show: the radius must stay 140 up to hour
        // 72.
        a.Points[5].R34 = {140, 140, 140, 140};
        const TrackState ts = Computed(a, fiveDay);
        for (int h = ts.FcstPointHours[6]; h <= 72; ++h)
            EXPECT_EQ(ts.Radius34Kt[h][9], 140) << h;
        for (int h = 73; h <= 120; ++h) {
            for (int s = 0; s <= 36; ++s)
                ASSERT_EQ(ts.Radius34Kt[h][s] + ts.Radius50Kt[h][s] + ts.Radius64Kt[h][s], 0) << h;
            EXPECT_EQ(ts.HourlyMaxWind[h], 100) << h;
        }
        // Slot 0 of the sector arrays holds no radius at any hour.
        for (int h = 0; h <= 120; ++h)
            EXPECT_EQ(ts.Radius34Kt[h][0], 0);
    }
}

TEST(WindRadii, FiveDayWindsFollowPoints7And8)
{
    const TrackState ts = Computed(WindAdvisory({100, 100, 100, 100, 100, 90, 60, 40}), true);
    EXPECT_EQ(ts.HourlyMaxWind[93], 60);
    // Hour 105 is halfway between point 7 at hour 93 (60 kt) and point 8 at hour 117 (40 kt).
    EXPECT_EQ(ts.HourlyMaxWind[105], 50);
    const TrackState three = Computed(WindAdvisory({100, 100, 100, 100, 100, 90, 60, 40}), false);
    EXPECT_EQ(three.HourlyMaxWind[105], 90);  // point 6's wind from its hour on
}

TEST(WindRadii, RangesNeedTheTrackOfTheSameMode)
{
    RecordingReporter rep;
    const AdvyRec a = WindAdvisory({100, 100, 100, 100, 100, 100, 100, 100});
    const TrackErrorContext ctx = MakeTrackErrorContext(rep, a);
    TrackState ts;
    // A fresh state has no track at all. The second call below has one, but for five days while
    // three are asked for. Both are refused with one message each.
    EXPECT_FALSE(ComputeHrlyRanges(ts, a, false, kAtlErr, &ctx));
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 9, 1), QTime(9, 0), Qt::UTC), -4, "EDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, a, true, times.View()));
    EXPECT_FALSE(ComputeHrlyRanges(ts, a, false, kAtlErr, &ctx));
    ASSERT_EQ(rep.messages.size(), 2);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputeHrlyRanges routine"));
}

TEST(WindEdges, EdgePointsOfARadius)
{
    std::array<float, kTrackHours> lat{}, lon{};
    lat.fill(30.0f);
    lon.fill(80.0f);
    // The four values are the wind, then the 34-, 50- and 64-kt radii. A radius of 60 nm is one
    // degree of latitude, so the north and south edges lie at 31 and 29.
    TrackState ts = MakeFieldState(lat, lon, {100, 60, 0, 0});
    const GeoPoint east = ts.WindEdge34[0][9];
    EXPECT_NEAR(east.Lat, 30.0f, 1e-4);
    EXPECT_NEAR(80.0f - east.Lon, 1.0f / 0.92f, 1e-3);  // 1.087 degrees east
    EXPECT_NEAR(ts.WindEdge34[0][36].Lat, 31.0f, 1e-4);
    EXPECT_NEAR(ts.WindEdge34[0][36].Lon, 80.0f, 1e-4);
    EXPECT_NEAR(ts.WindEdge34[0][18].Lat, 29.0f, 1e-4);
    EXPECT_EQ(ts.WindEdge64[0][9], (GeoPoint{30.0f, 80.0f}));    // radius 0: on the centre
    EXPECT_EQ(ts.WindEdge34[100][9], (GeoPoint{30.0f, 80.0f}));  // past hour 72

    // South of the equator the factor is that of the absolute latitude:
    // at 20 S the east edge lies 1 / 0.975 degree east.
    lat.fill(-20.0f);
    lon.fill(190.0f);
    ts = MakeFieldState(lat, lon, {100, 60, 0, 0});
    EXPECT_NEAR(190.0f - ts.WindEdge34[0][9].Lon, 1.0f / 0.975f, 1e-3);
}

TEST(WindEdges, AverageErrorRadius)
{
    EXPECT_NEAR(AvgErrRadiusAt(0, false, kAtlErr), 20.0f, 1e-4);
    // Hour 5 is 5/9 of the way from 20 to 45: 20 + 25 x 5 / 9 = 33.889.
    EXPECT_NEAR(AvgErrRadiusAt(5, false, kAtlErr), 33.889f, 1e-3);
    // The mode decides which entry ends the leg from hour 69. For three days it is hour 72: 225 +
    // 10 x 2 / 3 = 231.667. For five days that entry is passed over for hour 93: 225 + 57 x 2 / 24
    // = 229.75.
    EXPECT_NEAR(AvgErrRadiusAt(71, false, kAtlErr), 231.667f, 1e-3);
    EXPECT_NEAR(AvgErrRadiusAt(71, true, kAtlErr), 229.75f, 1e-3);
    EXPECT_NEAR(AvgErrRadiusAt(72, false, kAtlErr), 235.0f, 1e-3);
    EXPECT_NEAR(AvgErrRadiusAt(93, true, kAtlErr), 282.0f, 1e-3);
    EXPECT_NEAR(AvgErrRadiusAt(117, true, kAtlErr), 374.0f, 1e-3);
    EXPECT_NEAR(AvgErrRadiusAt(120, true, kAtlErr), 384.0f, 1e-3);
}

TEST(WindAtPoint, ProfilesAlongASector)
{
    struct Ring {
        float v;
        int r64, r50, r34;
        std::vector<std::pair<int, int>> nmToKt;
    };
    // The wind falls in straight lines from the centre through 64, 50 and 34 kt at their radii,
    // and is 33 beyond the last. A zero radius drops its step: with 55 kt and no 64-kt radius, 30
    // nm lies on the line from 55 to 50 at 40 nm, so 55 - 5 x 30 / 40 = 51.25 gives 51.
    const Ring rings[] = {
        {100, 30, 60, 120, {{0, 100}, {15, 82}, {30, 64}, {45, 57}, {60, 50}, {90, 42}, {120, 34}, {150, 33}}},
        {55, 0, 40, 80, {{0, 55}, {30, 51}, {60, 42}, {90, 33}}},
        {40, 0, 0, 60, {{30, 37}, {60, 34}}},
    };
    for (const auto& r : rings) {
        std::array<float, kTrackHours> lat{}, lon{};
        lat.fill(25.0f);
        lon.fill(80.0f);
        TrackState ts = MakeFieldState(lat, lon, {r.v, r.r34, r.r50, r.r64});
        for (const auto& [nm, kt] : r.nmToKt) {
            int16_t wind = -1, dir = -1;
            // The range argument is in degrees, hence nm / 60.
            ASSERT_TRUE(WindHereFromAZRAN(ts, 5.0f, nm / 60.0f, 3, wind, dir));
            EXPECT_EQ(wind, kt) << "V " << r.v << " at " << nm << " nm";
        }
    }
}

TEST(WindAtPoint, NoRadiiLeavesTheWindAndDirectionTurnsByHemisphere)
{
    std::array<float, kTrackHours> lat{}, lon{};
    lat.fill(25.0f);
    lon.fill(80.0f);
    TrackState ts = MakeFieldState(lat, lon, {30, 0, 0, 0});
    int16_t wind = 17, dir = 0;
    ASSERT_TRUE(WindHereFromAZRAN(ts, 9.0f, 0.5f, 0, wind, dir));
    // Without radii the caller's wind stays as it was, yet the call succeeds and still sets the
    // direction.
    EXPECT_EQ(wind, 17);
    EXPECT_EQ(dir, 16);
    // North of the equator the direction is the sector plus 7, wrapped at 36: 29 gives 36, 30
    // gives 1. With a southern centre 7 is subtracted, so sector 9 gives 2.
    const std::pair<float, int> north[] = {{29, 36}, {30, 1}, {36, 7}};
    for (const auto& [s, d] : north) {
        ASSERT_TRUE(WindHereFromAZRAN(ts, s, 0.5f, 0, wind, dir));
        EXPECT_EQ(dir, d) << s;
    }
    ts.HourlyLat[0] = -15.0f;
    ASSERT_TRUE(WindHereFromAZRAN(ts, 9.0f, 0.5f, 0, wind, dir));
    EXPECT_EQ(dir, 2);
}

TEST(WindAtPoint, BadHourOrSectorIsReportedAndWritesNothing)
{
    TrackState ts;
    RecordingReporter rep;
    const TrackErrorContext ctx{&rep, "TEST        ", 1};
    // Each value lies just outside the accepted hours 0 to 120 or just past the sector range.
    const std::pair<float, int> bad[] = {{5.0f, -1}, {5.0f, 121}, {37.0f, 3}, {-1.0f, 3}};
    for (const auto& [sector, hour] : bad) {
        int16_t wind = 5, dir = 6;
        EXPECT_FALSE(WindHereFromAZRAN(ts, sector, 0.1f, hour, wind, dir, &ctx));
        EXPECT_EQ(wind, 5);
        EXPECT_EQ(dir, 6);
    }
    EXPECT_EQ(rep.messages.size(), 4);
    EXPECT_TRUE(rep.messages[0].contains("was generated in WindHereFromAZRAN routine"));
}

}  // namespace

namespace {

// A storm whose forecast ends at +24 h ("DISSIPATED"): no winds after the
// last real point, so no county keeps 34-kt winds to the end of the forecast.
TEST(WindRadii, WindsEndWithTheLastRealPoint)
{
    AdvyRec a = WindAdvisory({70, 60, 45, 0, 0, 0, 0, 0}, 100, 50, 25);
    // WindAdvisory gives even the zero-wind points a position and radii, so these points are
    // emptied whole.
    for (int k = 3; k < 8; ++k)
        a.Points[k] = {};
    const TrackState ts = Computed(a, false);
    EXPECT_EQ(ts.RealFcstPointCount, 3);
    EXPECT_EQ(ts.LastFcstHour, 21);
    EXPECT_EQ(ts.HourlyMaxWind[21], 45);
    for (int h = 22; h <= 120; ++h) {
        // The wind stops at once after hour 21 and does not fade from 45 towards the empty point,
        // while the position stays at the last real one.
        EXPECT_EQ(ts.HourlyMaxWind[h], 0) << h;
        EXPECT_EQ(ts.Radius34Kt[h][9], 0) << h;
        EXPECT_FLOAT_EQ(ts.HourlyLat[h], ts.HourlyLat[21]) << h;
    }
    EXPECT_EQ(ts.Radius34Kt[21][9], 100);
    EXPECT_EQ(ts.NHCMaxWind, 70);
}

}  // namespace
