// The alternate tracks: the LEFT and RIGHT turns by the average angular
// error, the direct hit along one sector, the official track kept aside and
// put back only where it came from.

#include <gtest/gtest.h>

#include <cmath>

#include "WhatIfFixtures.h"
#include "whatif/AltTracks.h"

namespace {

using whatiftest::StraightTrack;

double DistNm(float lat1, float lon1, float lat2, float lon2, float factor)
{
    return std::hypot(lat2 - lat1, (lon2 - lon1) * factor) * 60.0;
}

AdvyRec AdvisoryOf(const TrackState& tr)
{
    AdvyRec a;
    a.StormName = QStringLiteral("KATRINA     ");
    const int hours[] = {0, 12, 24, 36, 48, 72, 96, 120};
    for (int k = 0; k < 8; ++k) {
        a.Points[k].MaxWind = 100;
        a.Points[k].Lat = tr.HourlyLat[std::min(hours[k], 120)];
        a.Points[k].Lon = tr.HourlyLon[std::min(hours[k], 120)];
    }
    return a;
}

TEST(AltTracks, NorthwardTrackTurnsLeftWestAndRightEast)
{
    // Steady 15 kt due north: every leg turns by atan(3.6 / 15) = 13.5
    // degrees and is as long as the forecast leg.
    const TrackState tr = StraightTrack(20, 70, 15, 0);
    WhatIfState w;
    ComputeAvgError(w, tr, 0.06f, false);
    const auto& p = w.AltTrackPoints;
    EXPECT_FLOAT_EQ(p[1][0], 20.0f);
    EXPECT_FLOAT_EQ(p[1][3], 70.0f);
    const double turn = std::atan(3.6 / 15) * 180 / 3.14159265;
    EXPECT_NEAR(turn, 13.5, 0.02);
    struct Leg {
        int k;
        double nm;
    };
    for (const Leg leg : {Leg{2, 135}, Leg{3, 180}, Leg{6, 360}}) {
        const double latStep = p[leg.k][0] - p[leg.k - 1][0];
        EXPECT_NEAR(latStep * 60, leg.nm * std::cos(turn * 3.14159265 / 180), 0.5) << leg.k;
        EXPECT_GT(p[leg.k][1], p[leg.k - 1][1]) << "LEFT goes west, leg " << leg.k;  // west-positive
        EXPECT_LT(p[leg.k][3], p[leg.k - 1][3]) << "RIGHT goes east, leg " << leg.k;
        EXPECT_NEAR(p[leg.k][0], p[leg.k][2], 1e-3) << leg.k;  // mirror images
    }
    // Points 7 and 8 are left alone in 72-hour mode.
    EXPECT_EQ(p[7][0], 0.0f);
    ComputeAvgError(w, tr, 0.06f, true);
    EXPECT_GT(w.AltTrackPoints[8][0], w.AltTrackPoints[6][0]);
}

TEST(AltTracks, StalledLegKeepsThePreviousPoint)
{
    // A forecast that stops at 30 h: the legs from +36 h on have no forward distance.
    const TrackState tr = StraightTrack(20, 70, 10, 0, 30);
    WhatIfState w;
    ComputeAvgError(w, tr, 0.06f, false);
    for (int k = 5; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(w.AltTrackPoints[k][0], w.AltTrackPoints[4][0]) << k;
        EXPECT_FLOAT_EQ(w.AltTrackPoints[k][3], w.AltTrackPoints[4][3]) << k;
    }
}

TEST(AltTracks, ApplyRestoreAndTheRecordItCameFrom)
{
    const TrackState tr = StraightTrack(20, 70, 15, 0);
    std::vector<AdvyRec> recs(4);
    recs[2] = AdvisoryOf(tr);
    recs[2].Points[7] = AdvyPointRec{};  // no +120 h point
    const AdvyRec official = recs[2];
    WhatIfState w;
    SaveOriginalTrack(w, recs[2], 2, QStringLiteral("/data/K_2005.STM"));
    ComputeAvgError(w, tr, 0.06f, false);
    ApplyAltTrack(w, AltSide::Left, false, recs[2]);
    EXPECT_EQ(recs[2].StormName, QStringLiteral("ErrorLeft   "));
    EXPECT_FLOAT_EQ(recs[2].Points[1].Lat, w.AltTrackPoints[2][0]);
    EXPECT_EQ(recs[2].Points[1].MaxWind, 100);  // winds and radii stay
    // +96 h, beyond the 72-hour alternate track, keeps the official course
    // from the moved +72 h point: never a leg to 0, 0.
    EXPECT_NEAR(recs[2].Points[6].Lat - recs[2].Points[5].Lat, official.Points[6].Lat - official.Points[5].Lat, 1e-4);
    EXPECT_NEAR(recs[2].Points[6].Lon - recs[2].Points[5].Lon, official.Points[6].Lon - official.Points[5].Lon, 1e-4);
    EXPECT_TRUE(recs[2].Points[7].IsAbsent());  // an absent point stays absent
    ApplyAltTrack(w, AltSide::Right, false, recs[2]);
    EXPECT_EQ(recs[2].StormName, QStringLiteral("ErrorRight  "));
    // Another storm file loaded meanwhile: nothing is written into it.
    std::vector<AdvyRec> other(4);
    other[2] = AdvisoryOf(StraightTrack(15, 50, 10, 270));
    const AdvyRec otherCopy = other[2];
    EXPECT_FALSE(RestoreOriginalTrack(w, other, 3, QStringLiteral("/data/R_2005.STM")));
    EXPECT_EQ(other[2], otherCopy);
    EXPECT_TRUE(RestoreOriginalTrack(w, recs, 3, QStringLiteral("/data/K_2005.STM")));
    EXPECT_EQ(recs[2], official);
}

TEST(AltTracks, DirectHitHeadsAlongOneSectorAtTheForecastSpeeds)
{
    const TrackState tr = StraightTrack(25, 80, 12, 0);
    struct Case {
        const char* name;
        float lat, lon;  // county centre
    };
    const Case cases[] = {{"due west", 25, 90}, {"northwest", 30, 85}};
    for (const Case& c : cases) {
        CountyRec county;
        county.RefLat.fill(c.lat);
        county.RefLon.fill(c.lon);
        AdvyRec a = AdvisoryOf(tr);
        ComputeDirectHitTrack(tr, county, false, a);
        EXPECT_EQ(a.StormName, QStringLiteral("DirectHit   ")) << c.name;
        const AdvyRec official = AdvisoryOf(tr);
        for (int k : {6, 7})  // beyond 72 h: the official course from the moved +72 h point
            EXPECT_NEAR(a.Points[k].Lon - a.Points[5].Lon, official.Points[k].Lon - official.Points[5].Lon, 1e-4)
                << c.name << " " << k;
        float prevLat = 25, prevLon = 80;
        for (int k = 1; k <= 5; ++k) {
            const float lat = a.Points[k].Lat, lon = a.Points[k].Lon;
            // Every leg heads the same way, toward the county.
            EXPECT_GT(lon, prevLon) << c.name << " " << k;
            if (c.lat == 25)
                EXPECT_NEAR(lat, 25.0f, 1e-3) << c.name << " " << k;
            else
                EXPECT_GT(lat, prevLat) << c.name << " " << k;
            prevLat = lat;
            prevLon = lon;
        }
        // The first leg is 12 kt x 9 h long on the flat earth (the factor of the
        // middle latitude between storm and county).
        const float f = c.lat == 25 ? 0.95f : 0.92f;
        EXPECT_NEAR(DistNm(25, 80, a.Points[1].Lat, a.Points[1].Lon, f), 108.0, 2.0) << c.name;
    }
}

TEST(AltTracks, DirectHitNeverLeavesTheStormsHemisphere)
{
    // A South Pacific storm 3 degrees south of the equator aimed far north:
    // the track is held on the equator instead of crossing it.
    const TrackState tr = StraightTrack(-3, 185, 20, 0);
    CountyRec county;
    county.RefLat.fill(20.0f);
    county.RefLon.fill(185.0f);
    AdvyRec a = AdvisoryOf(tr);
    ComputeDirectHitTrack(tr, county, false, a);
    for (int k = 1; k <= 5; ++k)
        EXPECT_LE(a.Points[k].Lat, 0.0f) << k;
    EXPECT_EQ(a.Points[5].Lat, 0.0f);
}

}  // namespace
