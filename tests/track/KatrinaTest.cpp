// Hurricane Katrina 2005, forecast/advisory 26 (0900Z 29 August), from the
// advisory record to the county wind timing of the Gulf coast.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "track/CountyWindTiming.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

using namespace trackfixtures;

namespace {

const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

class Katrina26Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        advy = Katrina26();
        times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
        ASSERT_TRUE(ComputeHrlyPosits(ts, advy, false, times.View()));
        ASSERT_TRUE(ComputeHrlyRanges(ts, advy, false, kAtlErr));
        counties = GulfCounties();
        ASSERT_TRUE(ComputeEffects(ts, counties, false));
    }
    const CountyRec& County(const char* code) const { return counties[IndexOf(counties, code)]; }

    AdvyRec advy;
    FixtureTimes times;
    TrackState ts;
    std::vector<CountyRec> counties;
};

TEST_F(Katrina26Test, TrackAndIntensity)
{
    // 0900Z: offset 0, points at 29/09Z, 29/18Z, 30/06Z, 30/18Z, 31/06Z, 01/06Z.
    const std::array<int, 9> hours{0, 0, 9, 21, 33, 45, 69, 93, 117};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(ts.FcstPointHours[k], hours[k]);
    EXPECT_EQ(ts.LastFcstHour, 72);
    // 28.8N to 30.6N in 9 hours, due north: 0.2 degree (12 nm) an hour.
    EXPECT_NEAR(ts.HourlyLat[3], 29.4f, 1e-4);
    EXPECT_FLOAT_EQ(ts.HourlyLon[3], 89.6f);
    EXPECT_NEAR(ts.HourlySpeed[3], 12.0f, 0.01f);
    // 130 kt -> 110 kt over 9 hours; 150 mph is category 4.
    EXPECT_EQ(ts.HourlyMaxWind[0], 130);
    EXPECT_EQ(ts.HourlyMaxWind[5], 120);  // 130 - 20 x 5/9 = 118.9 -> 119 -> 120
    EXPECT_EQ(ts.HourlyMaxWind[9], 110);
    EXPECT_EQ(ts.NHCMaxWind, 130);
    EXPECT_EQ(ts.NHCMaxCategory, 4);
    // 64-kt radii of the quadrants: NE 90 and NW 80 give north (sector 36) 86.
    EXPECT_EQ(ts.Radius64Kt[0][36], 86);
    EXPECT_EQ(ts.Radius34Kt[0][9], 200);
    // 30/0600Z has 60 kt: no 64-kt field from hour 21 on.
    EXPECT_EQ(ts.Radius64Kt[21][9], 0);
    EXPECT_GT(ts.Radius50Kt[21][9], 0);
}

TEST_F(Katrina26Test, CountyWindTimingCheckedFromTheRadii)
{
    struct Expect {
        const char* code;
        int f34, f50, f64, e64, e50, e34;
    };
    const Expect cases[] = {
        // Plaquemines (centre 29.45N 89.65W) is 39 nm north of the hour-0 centre,
        // inside the 64-kt radius of 80-90 nm: every field "Existing". By hour 15
        // (32.1N 89.3W) its nearest point is 136 nm away and the 34-kt radius
        // towards it has shrunk to 132 nm (half-way from 167 to 97).
        {"LA075", 0, 0, 0, 10, 11, 15},
        // Harrison (30.42N 89.08W): its south point (30.24N) is 91 nm from the
        // hour-0 centre against a 64-kt radius of 87 nm in sector 2, and 80 nm
        // at hour 1: 64-kt winds from hour 1. At hour 13 (31.6N 89.4W) its north
        // point is 62 nm away and the 64-kt radius in sector 16 is 51 nm (two
        // thirds of 77 on the way to no 64-kt field at hour 21): end at 13.
        {"MS047", 0, 0, 1, 13, 14, 18},
        // Hinds (Jackson MS, 32.27N 90.44W): 166 nm from the hour-3 centre against
        // a 34-kt radius of 174 nm; never 50 kt.
        {"MS049", 3, 73, 73, 73, 73, 20},
        // Escambia (30.6N 87.3W): 167 nm ENE of the hour-0 centre, inside the
        // 200-nm NE 34-kt radius; no 50-kt winds reach it.
        {"FL033", 0, 73, 73, 73, 73, 18},
        // Cameron (29.85N 93.2W): 199 nm west, beyond the 150/180 nm of the west side.
        {"LA023", 73, 73, 73, 73, 73, 73},
        {"FL086", 73, 73, 73, 73, 73, 73},
    };
    for (const auto& e : cases) {
        const CountyRec& c = County(e.code);
        EXPECT_EQ(c.FirstHour34, e.f34) << e.code;
        EXPECT_EQ(c.FirstHour50, e.f50) << e.code;
        EXPECT_EQ(c.FirstHour64, e.f64) << e.code;
        EXPECT_EQ(c.EndHour64, e.e64) << e.code;
        EXPECT_EQ(c.EndHour50, e.e50) << e.code;
        EXPECT_EQ(c.EndHour34, e.e34) << e.code;
    }
    // The arrivals and ends keep their order in every county.
    for (const auto& c : counties) {
        if (c.FirstHour64 != kNotInForecast) {
            EXPECT_LE(c.FirstHour50, c.FirstHour64) << qPrintable(c.CountyCode);
            EXPECT_LE(c.EndHour64, c.EndHour50) << qPrintable(c.CountyCode);
        }
        if (c.FirstHour50 != kNotInForecast) {
            EXPECT_LE(c.FirstHour34, c.FirstHour50) << qPrintable(c.CountyCode);
        }
    }
}

TEST_F(Katrina26Test, PeakWinds)
{
    // Plaquemines is passed at hour 1 near the eyewall: 126 kt.
    EXPECT_EQ(County("LA075").PeakWindKt, 126);
    EXPECT_EQ(County("LA075").PeakWindHour, 1);
    // Hurricane-force peaks along the coast, tropical-storm force inland.
    EXPECT_GE(County("MS047").PeakWindKt, 64);
    EXPECT_LT(County("MS049").PeakWindKt, 50);
    EXPECT_EQ(County("LA023").PeakWindKt, 0);
}

TEST_F(Katrina26Test, FiveDayTrackEndsAtTheLastOutlookPoint)
{
    TrackState five;
    ASSERT_TRUE(ComputeHrlyPosits(five, advy, true, times.View()));
    ASSERT_TRUE(ComputeHrlyRanges(five, advy, true, kAtlErr));
    EXPECT_EQ(five.LastFcstHour, 93);  // +120 h "DISSIPATED INLAND"
    EXPECT_EQ(five.HourlyMaxWind[93], 25);
    for (int h = 94; h <= 120; ++h) {
        EXPECT_EQ(five.HourlyMaxWind[h], 0) << h;
        EXPECT_FLOAT_EQ(five.HourlyLat[h], 51.0f) << h;
    }
    // The 3-day county timing is the same in both modes.
    auto again = GulfCounties();
    ASSERT_TRUE(ComputeEffects(five, again, false));
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].FirstHour34, counties[i].FirstHour34);
        EXPECT_EQ(again[i].EndHour34, counties[i].EndHour34);
    }
}

}  // namespace
