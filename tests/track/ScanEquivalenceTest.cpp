// The county scans skip far counties and far track hours without the full
// distance rule; these tests hold them to the plain, point-by-point rule on
// a dense table of counties around real tracks.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/HourlyTrack.h"
#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"
#include "track/WindRadii.h"

using namespace trackfixtures;

namespace {

const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

// Every county, every hour, every threshold through the full test.
void PlainEffects(const TrackState& ts, std::vector<CountyRec>& counties)
{
    // Clears what the scan below tests or raises. PeakWindSector and PeakWindHour are left as they
    // came in, so a county that no field reaches keeps its incoming values there.
    for (auto& c : counties) {
        c.FirstHour34 = c.FirstHour50 = c.FirstHour64 = kNotInForecast;
        c.EndHour64 = c.EndHour50 = c.EndHour34 = kNotInForecast;
        c.PeakWindKt = 0;
    }
    // The three arrays share the index t (0 for 34 kt, 1 for 50 kt, 2 for 64 kt), so their order
    // must stay the same.
    const std::array<const HourSectorEdges*, 3> edges{&ts.WindEdge34, &ts.WindEdge50, &ts.WindEdge64};
    const std::array<int16_t CountyRec::*, 3> first{&CountyRec::FirstHour34, &CountyRec::FirstHour50,
                                                    &CountyRec::FirstHour64};
    const std::array<int16_t CountyRec::*, 3> end{&CountyRec::EndHour34, &CountyRec::EndHour50, &CountyRec::EndHour64};
    // Hours must run upward in the outer loop: the first hit is then the arrival and the first
    // miss after it the end.
    for (int h = 0; h <= 72; ++h)
        for (int t = 0; t < 3; ++t)
            for (auto& c : counties) {
                const CountyFieldTest test = TestCountyInField(ts, c, h, *edges[t]);
                if (test.Inside) {
                    int16_t wind = 0, dir = 0;
                    WindHereFromAZRAN(ts, static_cast<float>(test.NearestSector), test.NearestDeg, h, wind, dir);
                    // Strictly greater, so of several hours with the same peak wind the earliest
                    // is kept.
                    if (wind > c.PeakWindKt) {
                        c.PeakWindKt = wind;
                        c.PeakWindSector = dir;
                        c.PeakWindHour = static_cast<int16_t>(h);
                    }
                    // Each field is written once. A county inside at hours 3 to 19 and outside at
                    // 20 gets first 3 and end 20; a later return changes neither, and one still
                    // inside at hour 72 keeps kNotInForecast as its end.
                    if (c.*first[t] == kNotInForecast)
                        c.*first[t] = static_cast<int16_t>(h);
                } else if (c.*first[t] != kNotInForecast && c.*end[t] == kNotInForecast) {
                    c.*end[t] = static_cast<int16_t>(h);
                }
            }
}

void PlainClosest(const TrackState& ts, std::vector<CountyRec>& counties, int lastHour)
{
    for (auto& c : counties) {
        float minimum = 10000.0f;
        for (int h = 0; h <= lastHour; ++h) {
            // The longitude factor comes from the storm's latitude at this hour, not the county's,
            // and serves all five reference points.
            const float factor = CosLatFactorFor(ts.HourlyLat[h]);
            for (int p = 0; p < 5; ++p) {
                const float d = FlatDistanceDeg(ts.HourlyLat[h], ts.HourlyLon[h], c.RefLat[p], c.RefLon[p], factor);
                // The unrounded degrees are compared, so a gain too small to change the rounded
                // miles still moves the hour, while an exact tie keeps the earlier one.
                if (d < minimum) {
                    minimum = d;
                    c.ClosestApchNm = static_cast<int16_t>(std::lround(d * 60.0));
                    c.ClosestApchHour = static_cast<int16_t>(h);
                }
            }
        }
    }
}

// Counties every 0.25 degree around the track, some on its exact longitude.
std::vector<CountyRec> DenseCounties(float lat0, float lat1, float lon0, float lon1)
{
    std::vector<CountyRec> v;
    // Steps of 0.25 are exact in float, so both end values are included: 26 to 38 by 82 to 96
    // gives 49 x 57 = 2793 counties. Longitude runs fastest, so failing index 100 there is row 1,
    // column 43: 26.25N 92.75W.
    for (float lat = lat0; lat <= lat1; lat += 0.25f)
        for (float lon = lon0; lon <= lon1; lon += 0.25f)
            v.push_back(MakeCounty(1, "XX000", "Dense", lat, lon, 0.12f, 0.15f));
    return v;
}

TEST(ScanEquivalence, KatrinaCountyTimingMatchesThePlainRule)
{
    const AdvyRec k = Katrina26();
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    TrackState ts;
    ASSERT_TRUE(ComputeHrlyPosits(ts, k, false, times.View()));
    ASSERT_TRUE(ComputeHrlyRanges(ts, k, false, kAtlErr));
    auto fast = DenseCounties(26.0f, 38.0f, 82.0f, 96.0f);
    // Copied before either scan runs, so both start from identical records.
    auto plain = fast;
    ASSERT_TRUE(ComputeEffects(ts, fast, false));
    PlainEffects(ts, plain);
    int reached = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        const auto& f = fast[i];
        const auto& p = plain[i];
        ASSERT_EQ(f.FirstHour34, p.FirstHour34) << i;
        ASSERT_EQ(f.FirstHour50, p.FirstHour50) << i;
        ASSERT_EQ(f.FirstHour64, p.FirstHour64) << i;
        ASSERT_EQ(f.EndHour34, p.EndHour34) << i;
        ASSERT_EQ(f.EndHour50, p.EndHour50) << i;
        ASSERT_EQ(f.EndHour64, p.EndHour64) << i;
        ASSERT_EQ(f.PeakWindKt, p.PeakWindKt) << i;
        ASSERT_EQ(f.PeakWindHour, p.PeakWindHour) << i;
        reached += f.FirstHour34 != kNotInForecast;
    }
    // Without this, a field that reached no county would pass, with kNotInForecast equal on both
    // sides.
    EXPECT_GT(reached, 300);
}

TEST(ScanEquivalence, ClosestApproachMatchesThePlainRule)
{
    const AdvyRec k = Katrina26();
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    // The five-day track stands still from hour 93 on, which also tests that ties resolve to the
    // earliest hour. Wind ranges are not computed because only positions matter here.
    for (bool fiveDay : {false, true}) {
        TrackState ts;
        ASSERT_TRUE(ComputeHrlyPosits(ts, k, fiveDay, times.View()));
        auto fast = DenseCounties(24.0f, 48.0f, 66.0f, 96.0f);
        auto plain = fast;
        ASSERT_TRUE(ComputeClosestApch(ts, fast, -1, fiveDay));
        PlainClosest(ts, plain, fiveDay ? 120 : 72);
        for (size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i].ClosestApchHour, plain[i].ClosestApchHour) << i;
            ASSERT_NEAR(fast[i].ClosestApchNm, plain[i].ClosestApchNm, 0) << i;
        }
    }
}

}  // namespace
