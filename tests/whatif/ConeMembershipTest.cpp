// Which counties the cone and its fringe reach, and the closest-approach
// hour with its earliest and latest hours.

#include <gtest/gtest.h>

#include "WhatIfFixtures.h"
#include "core/Reporter.h"
#include "whatif/ConeMembership.h"

namespace {

using whatiftest::StraightTrack;
using whatiftest::Transform;

// Runs a small set of counties against a straight northward track. IsInErrorSwath marks each
// county as in the cone or its fringe, ConeListShows reads those marks, and ComputeErrorSwathStats
// then fills the closest, earliest and latest hours of the listed counties. The marks must
// therefore be set before the hours are computed. A mark is -1 when set and 0 when clear.
const std::array<int16_t, 10> kAtlantic{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

CountyRec County(std::array<float, 5> lats, std::array<float, 5> lons, int16_t local = 0)
{
    CountyRec c;
    c.RefLat = lats;
    c.RefLon = lons;
    c.IsLocal = local;
    return c;
}

CountyRec CountyAt(float lat, float lon, int16_t local = 0)
{
    // All five reference points coincide, so the county is either wholly inside a circle or wholly
    // outside it.
    return County({lat, lat, lat, lat, lat}, {lon, lon, lon, lon, lon}, local);
}

class ConeMembership : public testing::Test {
protected:
    void SetUp() override
    {
        // 12 kt for 36 h is 432 nm, or 7.2 degrees, which puts the storm at 32.2 N beside the test
        // counties.
        track = StraightTrack(25, 80, 12, 0);
        for (int h = 0; h <= 72; ++h)
            for (int s = 1; s <= 36; ++s)
                track.Radius34Kt[h][s] = 120;
        // County 3 lies 3 degrees of longitude off the track, roughly 150 nm. The table gives
        // about 125 nm at 36 h, which falls short of it; adding the 120 nm wind radius reaches it.
        counties = {
            CountyAt(32.2f, 80.0f),                                    // 0 on the track at 36 h
            County({32.2f, 32, 32, 32, 32}, {81.0f, 95, 95, 95, 95}),  // 1 one point inside
            CountyAt(32.0f, 95.0f),                                    // 2 far west
            CountyAt(32.2f, 77.0f),                                    // 3 beyond the cone, in the fringe
            CountyAt(25.1f, 80.0f, -1),                                // 4 at the storm now, local
        };
    }
    TrackState track;
    std::vector<CountyRec> counties;
    MapTransform t = Transform(50, 100, 15, 60, 1000, 1000);
    WhatIfState w;
    RecordingReporter rep;
};

TEST_F(ConeMembership, ConeAndFringeCounties)
{
    struct Case {
        bool fringe;
        std::array<int16_t, 5> cone, inFringe;
        std::array<bool, 5> listed;
    };
    // One reference point inside is enough for county 1. The plain run must also clear the fringe
    // marks, so county 3 is listed in the fringe run alone.
    const Case cases[] = {
        {false, {-1, -1, 0, 0, -1}, {0, 0, 0, 0, 0}, {true, true, false, false, true}},
        {true, {-1, -1, 0, 0, -1}, {-1, -1, 0, -1, -1}, {true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        for (CountyRec& k : counties)
            k.InConeFringe = -1;  // whatever an earlier run left
        ASSERT_TRUE(IsInErrorSwath(w, track, kAtlantic, t, c.fringe, counties, &rep))
            << c.fringe << rep.messages.join(";").toStdString();
        for (size_t i = 0; i < counties.size(); ++i) {
            EXPECT_EQ(counties[i].InErrorCone, c.cone[i]) << "fringe " << c.fringe << " county " << i;
            EXPECT_EQ(counties[i].InConeFringe, c.inFringe[i]) << "fringe " << c.fringe << " county " << i;
            EXPECT_EQ(ConeListShows(counties[i], c.fringe), c.listed[i]) << "fringe " << c.fringe << " county " << i;
        }
    }
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(w.CircleLayout, ConeLayout::ThreeDay);
    EXPECT_TRUE(w.CirclesWithWinds);  // the fringe circles were built last
}

TEST_F(ConeMembership, NoTrackNoCounty)
{
    track.HasTrack = false;
    // A mark left by an earlier run must be cleared even when the call returns false for want of a
    // track.
    counties[0].InErrorCone = -1;
    EXPECT_FALSE(IsInErrorSwath(w, track, kAtlantic, t, false, counties, &rep));
    EXPECT_EQ(counties[0].InErrorCone, 0);
}

TEST_F(ConeMembership, ClosestHourAndItsSpread)
{
    // The hours are computed for marked counties, so this call has to come first.
    ASSERT_TRUE(IsInErrorSwath(w, track, kAtlantic, t, true, counties, &rep));
    counties[2].CPAHour = 55;  // not listed: keeps its value
    ComputeErrorSwathStats(track, 0.06f, true, false, counties);
    struct Expect {
        int county, cpa, earliest, latest;
    };
    // 36 h at 12 kt: 36 x 0.06 x 60 / 12 = 10.8, so 11 h either side.
    for (const Expect e : {Expect{0, 36, 25, 47}, Expect{4, 0, 0, 0}, Expect{2, 55, 0, 0}}) {
        EXPECT_EQ(counties[e.county].CPAHour, e.cpa) << e.county;
        EXPECT_EQ(counties[e.county].EarliestHour, e.earliest) << e.county;
        EXPECT_EQ(counties[e.county].LatestHour, e.latest) << e.county;
    }
    // Local counties only: a listed county that is not local keeps its hours.
    counties[0].CPAHour = 99;
    ComputeErrorSwathStats(track, 0.06f, true, true, counties);
    EXPECT_EQ(counties[0].CPAHour, 99);
    EXPECT_EQ(counties[4].CPAHour, 0);
}

TEST_F(ConeMembership, StalledTrackStillBracketsTheClosestHour)
{
    TrackState still = StraightTrack(25, 80, 0, 0);
    // At zero speed ErrorTimeSpread gives -1 instead of dividing; the window then opens to the
    // whole 0 to 72 h. All hours are equally near, and the first one is kept.
    still.MeanSpeed36 = 0;
    std::vector<CountyRec> one{CountyAt(25.5f, 80.0f)};
    one[0].InErrorCone = -1;
    ComputeErrorSwathStats(still, 0.06f, false, false, one);
    EXPECT_EQ(one[0].CPAHour, 0);
    EXPECT_EQ(one[0].EarliestHour, 0);
    EXPECT_EQ(one[0].LatestHour, 72);
}

TEST(ErrorTimeSpread, ByHourAndSpeed)
{
    struct Case {
        int cpa;
        float factor, speed;
        int spread;
    };
    // The spread is hour x factor x 60 / speed, rounded to the nearest hour: 3 x 0.06 x 60 / 2 =
    // 5.4 gives 5, while 10.8 gives 11.
    const Case cases[] = {{36, 0.06f, 12, 11}, {0, 0.06f, 12, 0},  {70, 0.06f, 50, 5},
                          {3, 0.06f, 2, 5},    {36, 0.04f, 12, 7}, {10, 0.06f, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ErrorTimeSpread(c.cpa, c.factor, c.speed), c.spread) << c.cpa << " " << c.speed;
}

}  // namespace
