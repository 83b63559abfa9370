// The traced outline of a region: a disk walked all the way round, regions
// narrower than one step, small walks handed on whole, the thinning of long
// walks, a start outside the region, and walks started ahead on a worker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WhatIfFixtures.h"
#include "core/Reporter.h"
#include "whatif/RegionOutline.h"

namespace {

using whatiftest::Transform;

// A disk of radius r degrees (round in degrees on this map) as a 720-point polygon.
MapRegion Disk(const MapTransform& t, float lat, float lon, double r)
{
    std::vector<QPoint> pts;
    for (int i = 0; i < 720; ++i) {
        const double a = i * 3.14159265358979 / 360.0;
        pts.push_back(t.ToPixel(lat + r * std::cos(a), lon - r * std::sin(a)));
    }
    MapRegion region = MapRegion::FromPolygon(pts.data(), static_cast<int>(pts.size()));
    region.SetTestArea(QRect(QPoint(0, 0), t.Size()));
    return region;
}

TEST(RegionOutline, DiskIsWalkedRoundAndThinned)
{
    // 200 pixels a degree both ways: the disk is round on the map.
    const MapTransform t = Transform(30, 85, 20, 75, 2000, 2000);
    const MapRegion disk = Disk(t, 25, 80, 2.0);
    RecordingReporter rep;
    const TracedOutline o = TraceRegionOutline(25, 80, disk, t, &rep);
    ASSERT_TRUE(o.Started);
    EXPECT_TRUE(rep.messages.isEmpty());
    // About 100 steps east, then round the disk (perimeter 4 pi / 0.02 steps).
    EXPECT_GT(o.WalkPoints, 600);
    EXPECT_LT(o.WalkPoints, 1000);
    EXPECT_GE(o.LatLons.size(), 60u);
    EXPECT_LE(o.LatLons.size(), 110u);
    ASSERT_EQ(o.LatLons.size(), o.Pixels.size());
    for (size_t i = 0; i < o.LatLons.size(); ++i) {
        const GeoPoint& p = o.LatLons[i];
        const double d = std::hypot(p.Lat - 25.0, p.Lon - 80.0);
        EXPECT_NEAR(d, 2.0, 0.03) << i;
        EXPECT_EQ(o.Pixels[i], t.ToPixel(p.Lat, p.Lon)) << i;
    }
    // Counter-clockwise on the map: the first points lie on the east side and
    // the walk goes north from there.
    EXPECT_LT(o.LatLons[0].Lon, 78.1f);
    EXPECT_GT(o.LatLons[5].Lat, o.LatLons[0].Lat);
}

TEST(RegionOutline, SmallWalksAreHandedOnWholeAndLongOnesThinned)
{
    struct Case {
        int n;  // index of the last walked point
        size_t kept;
    };
    const Case cases[] = {{1, 1}, {50, 50}, {100, 100}, {101, 61}, {199, 110}, {200, 60}, {10000, 60}};
    for (const Case& c : cases) {
        const std::vector<int> idx = OutlineSampleIndices(c.n);
        EXPECT_EQ(idx.size(), c.kept) << c.n;
        if (idx.empty())
            continue;
        EXPECT_EQ(idx.front(), 0) << c.n;
        EXPECT_LE(idx.back(), c.n - 1) << c.n;  // the closing point is never handed on
        EXPECT_TRUE(std::is_sorted(idx.begin(), idx.end())) << c.n;
    }
}

TEST(RegionOutline, RegionNarrowerThanAStepAndSmallRegions)
{
    const MapTransform t = Transform(30, 85, 20, 75, 2000, 2000);
    // A box 0.01 degree wide east of the start: the first cell already
    // straddles the edge, so no step east is taken.
    const QPoint a = t.ToPixel(25.1, 80.0), b = t.ToPixel(24.9, 79.99);
    MapRegion thin = MapRegion::FromRect(a.x(), a.y(), b.x() + 1, b.y() + 1);
    const TracedOutline o = TraceRegionOutline(25.0f, 80.0f, thin, t, nullptr);
    ASSERT_TRUE(o.Started);
    ASSERT_FALSE(o.LatLons.empty());
    EXPECT_NEAR(o.LatLons[0].Lon, 80.0, 0.011);
    // A small disk: at most 101 walked points, all but the last kept.
    const MapRegion small = Disk(t, 25, 80, 0.15);
    const TracedOutline s = TraceRegionOutline(25, 80, small, t, nullptr);
    ASSERT_TRUE(s.Started);
    EXPECT_LE(s.WalkPoints, 101);
    EXPECT_EQ(static_cast<int>(s.LatLons.size()), s.WalkPoints - 1);
}

TEST(RegionOutline, StartOutsideSaysSoAndTracesNothing)
{
    const MapTransform t = Transform(30, 85, 20, 75, 1000, 1000);
    const MapRegion disk = Disk(t, 25, 80, 1.0);
    RecordingReporter rep;
    const TracedOutline o = TraceRegionOutline(28, 80, disk, t, &rep);
    EXPECT_FALSE(o.Started);
    EXPECT_TRUE(o.LatLons.empty());
    EXPECT_EQ(rep.messages, QStringList{"Initial point not inside region"});
}

// Two overlapping disks as one polygon array, the way the cone hands its
// circles on.
struct TwoDisks {
    std::vector<QPoint> points;
    std::vector<int> counts;
};

TwoDisks MakeTwoDisks(const MapTransform& t, double shift)
{
    TwoDisks d;
    for (int disk = 0; disk < 2; ++disk) {
        for (int i = 0; i < 36; ++i) {
            const double a = i * 3.14159265358979 / 18.0;
            d.points.push_back(t.ToPixel(25 + 1.5 * std::cos(a), 80 - disk * shift - 1.5 * std::sin(a)));
        }
        d.counts.push_back(36);
    }
    return d;
}

TracedOutline WalkHere(const TwoDisks& d, float lat, float lon, const MapTransform& t)
{
    const MapRegion r = MapRegion::FromPolyPolygon(d.points.data(), static_cast<int>(d.points.size()),
                                                   d.counts.data(), static_cast<int>(d.counts.size()));
    return TraceRegionOutline(lat, lon, r, t, nullptr);
}

TEST(RegionOutline, WalkStartedAheadGivesTheWalkOfItsOwnInputsOnly)
{
    const MapTransform t = Transform(30, 85, 20, 75, 1500, 1500);
    const TwoDisks d = MakeTwoDisks(t, 1.2);
    const TracedOutline here = WalkHere(d, 25, 80, t);
    ASSERT_TRUE(here.Started);
    const auto same = [](const TracedOutline& a, const TracedOutline& b) {
        return a.Started == b.Started && a.WalkPoints == b.WalkPoints && a.Pixels == b.Pixels &&
               a.LatLons.size() == b.LatLons.size() &&
               std::equal(a.LatLons.begin(), a.LatLons.end(), b.LatLons.begin(),
                          [](const GeoPoint& p, const GeoPoint& q) { return p.Lat == q.Lat && p.Lon == q.Lon; });
    };
    const int n = static_cast<int>(d.points.size());
    const auto polygonsOf = [](const TwoDisks& disks) {
        return [disks]() { return OutlineAhead::Polygons{disks.points, disks.counts}; };
    };

    // Taken with the inputs it was started on: the walk done here.
    OutlineAhead ahead;
    ahead.Start(polygonsOf(d), 25, 80, t);
    TracedOutline o;
    ASSERT_TRUE(ahead.Take(d.points.data(), n, d.counts, 25, 80, t, o));
    EXPECT_TRUE(same(o, here));
    // Taken once: nothing is left started.
    EXPECT_FALSE(ahead.Take(d.points.data(), n, d.counts, 25, 80, t, o));

    // Any other input does not take it (and drops it): other polygons than
    // the worker made, another start, another map.
    const TwoDisks moved = MakeTwoDisks(t, 1.3);
    const MapTransform other = Transform(30, 85, 20, 75, 1600, 1500);
    struct Case {
        const char* name;
        const QPoint* points;
        float lat;
        const MapTransform* map;
    };
    const Case cases[] = {{"points", moved.points.data(), 25, &t},
                          {"start", d.points.data(), 25.5f, &t},
                          {"map", d.points.data(), 25, &other}};
    for (const Case& c : cases) {
        ahead.Start(polygonsOf(d), 25, 80, t);
        EXPECT_FALSE(ahead.Take(c.points, n, d.counts, c.lat, 80, *c.map, o)) << c.name;
        EXPECT_FALSE(ahead.Take(d.points.data(), n, d.counts, 25, 80, t, o)) << c.name;
    }

    // A start outside is walked ahead as well and gives an outline that is
    // not started.
    ahead.Start(polygonsOf(d), 29, 80, t);
    ASSERT_TRUE(ahead.Take(d.points.data(), n, d.counts, 29, 80, t, o));
    EXPECT_FALSE(o.Started);
    // A cache knows the map it was kept on.
    OutlineCache cache;
    EXPECT_FALSE(cache.Serves(t));
    cache.Keep(d.points.data(), n, d.counts, 25, 80, t, here);
    EXPECT_TRUE(cache.Serves(t));
    EXPECT_FALSE(cache.Serves(other));
    // One started and never taken ends with its owner.
    OutlineAhead dropped;
    dropped.Start(polygonsOf(d), 25, 80, t);
}

}  // namespace
