#include "whatif/ConeMembership.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "track/TrackGeometry.h"
#include "whatif/AvgErrorCone.h"
#include "whatif/RegionOutline.h"

namespace {

// The traced outline of the union of the first polyCount polygons of the
// circle array, as one polygon region; empty when no outline was traced.
// The cone display has usually walked the same circles on the same map just
// before: its outline is taken from cache then.
MapRegion TracedRegion(WhatIfState& w, int polyCount, const TrackState& track, const MapTransform& t,
                       OutlineCache& cache, Reporter* reporter)
{
    std::vector<int> counts(static_cast<size_t>(polyCount), kCirclePoints);
    int total = kCirclePoints * std::min(polyCount, kConeCircles);
    if (polyCount > kConeCircles) {
        counts.back() = 4;
        total = kErrorCirclePointCount;
    }
    const float lat = track.HourlyLat[0];
    const float lon = track.HourlyLon[0];
    TracedOutline o;
    if (!cache.Find(w.ErrorCirclePoints.data(), total, counts, lat, lon, t, o)) {
        o = TraceUnionOutline(lat, lon, w.ErrorCirclePoints.data(), total, counts.data(), polyCount, t, nullptr);
        cache.Keep(w.ErrorCirclePoints.data(), total, counts, lat, lon, t, o);
    }
    if (!o.Started) {
        if (reporter)
            reporter->Message(QStringLiteral("Initial point not inside region"));
        return MapRegion();
    }
    w.OutlineLatLons = std::move(o.LatLons);
    w.OutlinePixels = std::move(o.Pixels);
    MapRegion r =
        MapRegion::FromPolygon(w.OutlinePixels.data(), static_cast<int>(w.OutlinePixels.size()), Qt::WindingFill);
    r.SetTestArea(r.BoundingRect());
    return r;
}

// Whether the pixel that x, y (unrounded) round to may lie in box: only
// pixels of a region's bounding box can be inside it. Not-a-number is
// rounded like any other value and so may.
bool MayRoundInto(const QRect& box, double x, double y)
{
    if (!(x == x) || !(y == y))
        return true;
    return !box.isEmpty() && x >= box.left() - 1 && x <= box.right() + 1 && y >= box.top() - 1 &&
           y <= box.bottom() + 1;
}

}  // namespace

bool ConeListShows(const CountyRec& c, bool withFringe)
{
    return c.InErrorCone != 0 || (withFringe && c.InConeFringe != 0);
}

bool IsInErrorSwath(WhatIfState& w, const TrackState& track, const std::array<int16_t, 10>& avgErr,
                    const MapTransform& t, bool withFringe, std::vector<CountyRec>& counties, Reporter* reporter)
{
    for (CountyRec& c : counties) {
        c.InErrorCone = 0;
        c.InConeFringe = 0;
    }
    if (!track.HasTrack || !t.IsValid())
        return false;
    CopyTrackToCone(w, track);
    const int firstPoint = track.FcstPointHours[2];
    ComputeAvgErrPlot(w, avgErr, track.LastFcstHour, firstPoint, track.Radius34Kt, false, t);
    const MapRegion cone = TracedRegion(w, kConeCircles + 1, track, t, w.ConeOutlines[1], reporter);
    if (cone.IsEmpty())
        return false;
    MapRegion fringe;
    if (withFringe) {
        ComputeAvgErrPlot(w, avgErr, track.LastFcstHour, firstPoint, track.Radius34Kt, true, t);
        fringe = TracedRegion(w, kConeCircles, track, t, w.ConeOutlines[0], reporter);
    }
    const bool fringeTested = withFringe && !fringe.IsEmpty();
    // A county is in a region when one of its five reference points is.
    // Most counties lie far from the cone: their points are passed over on
    // the region's box before they are rounded to pixels and tested.
    const QRect coneBox = cone.BoundingRect();
    const QRect fringeBox = fringeTested ? fringe.BoundingRect() : QRect();
    for (CountyRec& c : counties) {
        bool inCone = false, inFringe = false;
        for (size_t p = 0; p < 5 && !(inCone && (inFringe || !fringeTested)); ++p) {
            const double x = t.X(c.RefLon[p]), y = t.Y(c.RefLat[p]);
            const bool nearCone = !inCone && MayRoundInto(coneBox, x, y);
            const bool nearFringe = fringeTested && !inFringe && MayRoundInto(fringeBox, x, y);
            if (!nearCone && !nearFringe)
                continue;
            const QPoint px = t.ToPixel(c.RefLat[p], c.RefLon[p]);
            inCone = inCone || (nearCone && cone.Contains(px));
            inFringe = inFringe || (nearFringe && fringe.Contains(px));
        }
        c.InErrorCone = inCone ? -1 : 0;
        c.InConeFringe = inFringe ? -1 : 0;
    }
    return !withFringe || !fringe.IsEmpty();
}

int ErrorTimeSpread(int cpaHour, float errConeFactor, float speedKt)
{
    if (!(speedKt > 0))
        return -1;
    const double dt = cpaHour * static_cast<double>(errConeFactor) / (speedKt / 60.0);
    return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(dt), 0, 1000));
}

void ComputeErrorSwathStats(const TrackState& track, float errConeFactor, bool withFringe, bool localOnly,
                            std::vector<CountyRec>& counties, const std::function<void(int)>& progress)
{
    for (size_t i = 0; i < counties.size(); ++i) {
        CountyRec& c = counties[i];
        if (progress)
            progress(static_cast<int>(i));
        if (!ConeListShows(c, withFringe))
            continue;
        if (localOnly && c.IsLocal != -1)
            continue;
        double best = 10000.0;
        int cpa = 0;
        for (int h = 0; h <= 72; ++h) {
            const float lat = track.HourlyLat[static_cast<size_t>(h)];
            const float lon = track.HourlyLon[static_cast<size_t>(h)];
            const double f = CosLatFactorFor(lat);
            for (int p = 0; p < 5; ++p) {
                const double d =
                    FlatDistanceDeg(lat, lon, c.RefLat[static_cast<size_t>(p)], c.RefLon[static_cast<size_t>(p)], f);
                if (d < best) {
                    best = d;
                    cpa = h;
                }
            }
        }
        int dt = ErrorTimeSpread(cpa, errConeFactor, track.HourlySpeed[static_cast<size_t>(cpa)]);
        if (dt < 0)
            dt = ErrorTimeSpread(cpa, errConeFactor, track.MeanSpeed36);
        c.CPAHour = static_cast<int16_t>(cpa);
        if (dt < 0) {
            // A track that stands still gives no speed to spread by: the
            // centre could pass at any hour of the forecast.
            c.EarliestHour = 0;
            c.LatestHour = 72;
        } else {
            c.EarliestHour = static_cast<int16_t>(std::max(0, cpa - dt));
            c.LatestHour = static_cast<int16_t>(std::min(72, cpa + dt));
        }
    }
}
