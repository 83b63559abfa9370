#pragma once
// The outer boundary of a pixel region as one plain polygon, found by walking
// a square of 0.02 degrees along the region's edge on the map, counter-
// clockwise with the region on the left, from a point known to lie inside.
// The cone, its 34-kt fringe and the overlay cones are unions of many
// overlapping circles; their traced outline is what gets filled, hit-tested
// and exported, so holes of the union are filled and circles that do not
// touch the area around the start are left out.
//
// Every cell corner is tested at its pixel on the map transform (rounded
// half to even), so the outline follows the region exactly as the canvas
// would paint it.

#include <functional>
#include <future>
#include <vector>

#include <QPoint>

#include "basemap/MapRegion.h"
#include "basemap/MapTransform.h"
#include "track/TrackState.h"

class Reporter;

inline constexpr double kOutlineStepDeg = 0.02;
inline constexpr int kOutlineWalkLimit = 10001;  // points of the working list
inline constexpr int kOutlineMaxPoints = 110;    // points handed on after thinning

struct TracedOutline {
    bool Started = false;           // false: the start point is outside the region
    int WalkPoints = 0;             // points the walk added (before thinning)
    std::vector<GeoPoint> LatLons;  // the outline, degrees; the polygon closes to the first
    std::vector<QPoint> Pixels;     // the same points on the transform, rounded
};

// Walks around region from (lat, lon) (degrees, longitude west-positive).
// When the start is not inside, reports "Initial point not inside region"
// through reporter (when given) and returns an outline that is not started.
// A walk that never closes stops after kOutlineWalkLimit points. Up to 100
// walked points are all handed on (but the last, which closes the ring);
// longer walks are thinned to between 60 and 110 points, densest near the
// start and end of the walk.
TracedOutline TraceRegionOutline(float lat, float lon, const MapRegion& region, const MapTransform& t,
                                 Reporter* reporter);

// The same round the union (winding rule) of polyCount polygons, counts[i]
// points each, pointCount in all.
TracedOutline TraceUnionOutline(float lat, float lon, const QPoint* points, int pointCount, const int* counts,
                                int polyCount, const MapTransform& t, Reporter* reporter);

// The last outline traced for one set of polygons (the cone's circles or
// its fringe), so that a redraw of the same advisory on the same map does
// not walk it again. The key is everything the walk depends on: the
// polygons in pixels, the start and the transform.
class OutlineCache {
public:
    // True, with out set, when the outline of exactly these inputs is kept.
    bool Find(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
              const MapTransform& t, TracedOutline& out) const;
    void Keep(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
              const MapTransform& t, const TracedOutline& outline);
    // Whether the outline kept is one of this map (whatever its polygons):
    // only then can Find find anything on it.
    bool Serves(const MapTransform& t) const;

private:
    bool valid_ = false;
    std::vector<QPoint> points_;
    std::vector<int> counts_;
    float lat_ = 0;
    float lon_ = 0;
    MapTransform t_;
    TracedOutline outline_;
};

// A walk round the union of one set of polygons (as OutlineCache keys it)
// started on a worker thread ahead of the drawing that needs it: the redraw
// draws the base map meanwhile. The walk has its own copy of everything it
// reads.
class OutlineAhead {
public:
    // The polygons of a walk: points, and the points of each polygon.
    struct Polygons {
        std::vector<QPoint> points;
        std::vector<int> counts;
    };

    OutlineAhead() = default;
    OutlineAhead(const OutlineAhead&) = delete;
    OutlineAhead& operator=(const OutlineAhead&) = delete;
    ~OutlineAhead();

    // Starts the walk from (lat, lon) round the union of the polygons that
    // make gives (on the worker: make must read nothing but its own copies).
    // A walk started before and not taken is dropped.
    void Start(std::function<Polygons()> make, float lat, float lon, const MapTransform& t);
    // True, with out set, when the walk started last had exactly these
    // inputs (waiting for it to end). Either way nothing is left started.
    bool Take(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
              const MapTransform& t, TracedOutline& out);

private:
    struct Walked {
        Polygons polygons;
        TracedOutline outline;
    };
    void Drop();

    float lat_ = 0;
    float lon_ = 0;
    MapTransform t_;
    std::future<Walked> walk_;
};

// The points retained from a walk whose last point has index n (n + 1 points):
// their indices in order.
std::vector<int> OutlineSampleIndices(int n);
