// Single-place timing, closest approach and the location/speed statistics.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "core/Reporter.h"
#include "track/ClosestApproach.h"
#include "track/HourlyTrack.h"
#include "track/LocationSpeed.h"
#include "track/SingleLocTiming.h"
#include "track/TrackErrorContext.h"
#include "track/WindEdges.h"
#include "track/WindRadii.h"

using namespace trackfixtures;

namespace {

const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

TEST(SingleLocTiming, CountyAroundTheCentre)
{
    // Points 0.5 degree (30 nm) around a stationary 90-kt storm with radii of
    // 20/15/10 nm: the centre lies between the points.
    TrackState ts = MakeMovingStorm(30.0f, 90.0f, 0.0f, 0.0f, {90, 20, 15, 10});
    CountyRec c;
    c.RefLat = {30.5f, 30.0f, 29.5f, 30.0f, 30.35f};
    c.RefLon = {90.0f, 89.4f, 90.0f, 90.6f, 89.6f};
    const std::vector<CountyRec> counties{c};
    int lastHour = -1;
    ASSERT_TRUE(ComputeTimingSingleLoc(ts, counties, 0, nullptr, [&lastHour](int h) { lastHour = h; }));
    EXPECT_EQ(lastHour, 72);
    for (int h : {0, 40, 72}) {
        const auto& r = ts.SingleLocHours[h];
        EXPECT_EQ(r.Dist34, 0) << h;
        EXPECT_EQ(r.Dist50, 0) << h;
        EXPECT_EQ(r.Dist64, 0) << h;
        EXPECT_EQ(r.EyeDist, 0) << h;
        EXPECT_EQ(r.WindKt, 90) << h;  // range 0, raised to 64 and capped at the hour's 90 kt
    }
    EXPECT_EQ(ts.SingleLocHours[73], SingleLocHourRec{});
}

TEST(SingleLocTiming, FartherPointInsideTheEdge)
{
    // The county's nearest point (its north point) lies outside the 34-kt edge;
    // its south point lies inside. Dist34 is 0 and the wind at least 34 kt.
    std::array<float, kTrackHours> lat{}, lon{};
    lat.fill(28.0f);
    lon.fill(90.0f);
    TrackState ts = MakeFieldState(lat, lon, {60, 60, 0, 0});
    // Narrow the field towards the north to 30 nm (sectors 34..36, 1..2).
    for (int h = 0; h <= 72; ++h)
        for (int s : {34, 35, 36, 1, 2})
            ts.Radius34Kt[h][s] = 30;
    GetWindLatLons(ts, false, kAtlErr);
    CountyRec c;
    // Point 0 (and 1, 3, 4) 36 nm due north, beyond the 30-nm edge there;
    // point 2 49 nm east-north-east, inside the 60-nm part of the field.
    c.RefLat = {28.6f, 28.6f, 28.3f, 28.6f, 28.6f};
    c.RefLon = {90.0f, 90.0f, 89.2f, 90.0f, 90.0f};
    const std::vector<CountyRec> counties{c};
    ASSERT_TRUE(ComputeTimingSingleLoc(ts, counties, 0));
    EXPECT_EQ(ts.SingleLocHours[0].Dist34, 0);
    EXPECT_GE(ts.SingleLocHours[0].WindKt, 34);
    EXPECT_LE(ts.SingleLocHours[0].WindKt, 60);
    EXPECT_EQ(ts.SingleLocHours[0].EyeDist, 36);
}

TEST(SingleLocTiming, PickedPointWithoutFloorOrCap)
{
    TrackState ts = MakeMovingStorm(25.0f, 80.0f, 0.0f, 0.0f, {45, 60, 0, 0});
    // 45 nm due east: inside the 34-kt edge; the wind of the profile, no floor.
    ASSERT_TRUE(ComputeTimingAtLatLon(ts, 25.0f, 80.0f - 45.0f / 60.0f / 0.95f));
    const auto& r = ts.SingleLocHours[0];
    EXPECT_EQ(r.EyeDist, 45);
    EXPECT_EQ(r.Dist34, 0);
    EXPECT_EQ(r.WindKt, 36);  // 45 - 45/60 x 11 = 36.75, rounded down
    // No 64-kt winds: the 64-kt edge is the centre and Dist64 the eye distance.
    EXPECT_EQ(r.Dist64, r.EyeDist);
    // The centre itself: eye distance 0.0001 degree.
    ASSERT_TRUE(ComputeTimingAtLatLon(ts, 25.0f, 80.0f));
    EXPECT_EQ(ts.SingleLocHours[5].EyeDist, 0);
    EXPECT_EQ(ts.SingleLocHours[5].WindKt, 44);  // 45 - 0.006/60 x 11, rounded down
}

TEST(SingleLocTiming, BadCountyIndexIsReported)
{
    TrackState ts = MakeMovingStorm(25.0f, 80.0f, 0.0f, 0.0f, {45, 60, 0, 0});
    ts.SingleLocHours[3].WindKt = 77;
    RecordingReporter rep;
    const TrackErrorContext ctx{&rep, "TEST        ", 2};
    const std::vector<CountyRec> counties(2);
    EXPECT_FALSE(ComputeTimingSingleLoc(ts, counties, 2, &ctx));
    EXPECT_FALSE(ComputeTimingSingleLoc(ts, counties, -1, &ctx));
    EXPECT_EQ(ts.SingleLocHours[3].WindKt, 77);
    ASSERT_EQ(rep.messages.size(), 2);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputeTimingSingleLoc routine"));
}

TEST(ClosestApproach, NearestHourPointAndBearing)
{
    // Storm moving north along 90W at 0.2 degree an hour from 28N.
    TrackState ts = MakeMovingStorm(28.0f, 90.0f, 0.2f, 0.0f, {90, 100, 50, 25});
    std::vector<CountyRec> counties{MakeCounty(1, "XX001", "East", 29.0f, 89.0f, 0.01f, 0.01f),
                                    MakeCounty(1, "XX002", "OnTrack", 30.0f, 90.0f, 0.1f, 0.1f),
                                    MakeCounty(1, "XX003", "Untouched", 31.0f, 88.0f, 0.1f, 0.1f)};
    ASSERT_TRUE(ComputeClosestApch(ts, counties, 0, false));
    // Nearest at hour 5 (29N 90W), 0.99 degree west of the county's west
    // point at the factor 0.92 of the storm's latitude: 55 nm, bearing 270 W.
    EXPECT_EQ(counties[0].ClosestApchHour, 5);
    EXPECT_EQ(counties[0].ClosestApchNm, 55);
    EXPECT_EQ(counties[0].ClosestApchDir, "270  W");
    EXPECT_EQ(counties[2].ClosestApchHour, kNotInForecast);  // single-county call

    ASSERT_TRUE(ComputeClosestApch(ts, counties, -1, false));
    // The track passes over the county's centre point at hour 10: 0 nm, no bearing.
    EXPECT_EQ(counties[1].ClosestApchNm, 0);
    EXPECT_EQ(counties[1].ClosestApchDir, "999   ");
    EXPECT_EQ(counties[1].ClosestApchHour, 10);
}

TEST(ClosestApproach, BadIndexIsReported)
{
    TrackState ts = MakeMovingStorm(28.0f, 90.0f, 0.2f, 0.0f, {90, 100, 50, 25});
    std::vector<CountyRec> counties(1);
    RecordingReporter rep;
    EXPECT_FALSE(ComputeClosestApch(ts, counties, 1, false, &rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], "Error in ComputeClosestApch routine..Error is Subscript out of range");
}

TEST(ClosestApproach, DirectionText)
{
    EXPECT_EQ(ClosestApchDirText(5, "N"), "  5  N");
    EXPECT_EQ(ClosestApchDirText(95, "E"), " 95  E");
    EXPECT_EQ(ClosestApchDirText(320, "NW"), "320 NW");
    EXPECT_EQ(ClosestApchDirText(200, "SSW"), "200SSW");
}

}  // namespace
