#include "whatif/RegionOutline.h"

#include <algorithm>

#include "core/NumberText.h"
#include "core/Reporter.h"

namespace {

enum class Dir { North, South, East, West };

double Hundredths(double v)
{
    return static_cast<double>(RoundHalfEven(v * 100.0)) / 100.0;
}

int64_t HundredthsKey(double v)
{
    return RoundHalfEven(v * 100.0);
}

struct Walker {
    const MapRegion& region;
    const MapTransform& t;
    double lat = 0;  // north-west corner of the cell
    double lon = 0;
    std::vector<GeoPoint> pts;

    // Corners are tested on the 0.01-degree grid the walk moves on, so that
    // a corner shared by two cells always gives the same answer: computed
    // twice in floating point it could fall either side of a pixel's half
    // and end an approach with the start wrongly "outside".
    bool In(double la, double lo) const { return region.Contains(t.RoundX(Hundredths(lo)), t.RoundY(Hundredths(la))); }
    bool NW() const { return In(lat, lon); }
    bool SW() const { return In(lat - kOutlineStepDeg, lon); }
    bool SE() const { return In(lat - kOutlineStepDeg, lon - kOutlineStepDeg); }
    bool NE() const { return In(lat, lon - kOutlineStepDeg); }
    void Add(double la, double lo) { pts.push_back(GeoPoint{la, lo}); }
    void AddTop() { Add(lat, lon - kOutlineStepDeg / 2); }
    void AddBottom() { Add(lat - kOutlineStepDeg, lon - kOutlineStepDeg / 2); }
    void AddWest() { Add(lat - kOutlineStepDeg / 2, lon); }
    void AddEast() { Add(lat - kOutlineStepDeg / 2, lon - kOutlineStepDeg); }
    void AddEdge(Dir d)
    {
        switch (d) {
            case Dir::North:
                AddTop();
                break;
            case Dir::South:
                AddBottom();
                break;
            case Dir::East:
                AddEast();
                break;
            case Dir::West:
                AddWest();
                break;
        }
    }
    void Step(Dir d)
    {
        switch (d) {
            case Dir::North:
                lat += kOutlineStepDeg;
                break;
            case Dir::South:
                lat -= kOutlineStepDeg;
                break;
            case Dir::East:
                lon -= kOutlineStepDeg;
                break;
            case Dir::West:
                lon += kOutlineStepDeg;
                break;
        }
        lat = Hundredths(lat);
        lon = Hundredths(lon);
    }
    // The turn after a step in d: right when the right-front corner is
    // inside, straight when only the left-front one is, else left.
    Dir Next(Dir d) const
    {
        switch (d) {
            case Dir::South:
                return SW() ? Dir::West : SE() ? Dir::South : Dir::East;
            case Dir::East:
                return SE() ? Dir::South : NE() ? Dir::East : Dir::North;
            case Dir::North:
                return NE() ? Dir::East : NW() ? Dir::North : Dir::West;
            case Dir::West:
                return NW() ? Dir::North : SW() ? Dir::West : Dir::South;
        }
        return d;
    }
};

}  // namespace

std::vector<int> OutlineSampleIndices(int n)
{
    std::vector<int> out;
    if (n <= 0)
        return out;
    if (n <= 100) {
        for (int k = 0; k <= n - 1; ++k)
            out.push_back(k);
        return out;
    }
    const int q = n / 100;
    int j = 0;
    for (int k = 0; k <= n - 1; k += q) {
        ++j;
        if (k <= 10 * q || k >= n - 10 * q || j % 2 == 1)
            out.push_back(k);
    }
    return out;
}

TracedOutline TraceRegionOutline(float lat, float lon, const MapRegion& region, const MapTransform& t,
                                 Reporter* reporter)
{
    TracedOutline result;
    // The walk tests cell corners all round the region, off the canvas too
    // where the cone reaches past it: the point tests are answered from one
    // mask over the region's whole box rather than from the outline.
    MapRegion covered = region;
    covered.SetTestArea(region.BoundingRect().adjusted(-1, -1, 1, 1));
    Walker w{covered, t, lat, lon, {}};
    w.pts.reserve(1024);

    // Approach: east along the start row to the region's edge. A region is
    // bounded, but a walk east is held at a full turn of the globe so that
    // no region can keep it going.
    Dir dir = Dir::North;
    constexpr int kMaxApproachSteps = 18000;
    for (int steps = 0;; ++steps) {
        if (!w.NW() || steps > kMaxApproachSteps) {
            if (reporter)
                reporter->Message(QStringLiteral("Initial point not inside region"));
            return result;
        }
        const bool se = w.SE();
        const bool ne = w.NE();
        if (se && ne) {
            w.lon = Hundredths(w.lon - kOutlineStepDeg);
            continue;
        }
        if (se && !ne) {
            w.AddEast();
            dir = Dir::North;
            w.AddTop();
        } else if (!se && ne) {
            w.AddWest();
            dir = Dir::East;
            w.AddEast();
        } else {
            w.AddWest();
            dir = Dir::North;
            w.AddTop();
        }
        break;
    }
    const int64_t startLat = HundredthsKey(w.lat);
    const int64_t startLon = HundredthsKey(w.lon);
    w.Step(dir);

    for (;;) {
        if (static_cast<int>(w.pts.size()) - 1 > kOutlineWalkLimit - 2)
            break;
        if (HundredthsKey(w.lat) == startLat && HundredthsKey(w.lon) == startLon)
            break;
        dir = w.Next(dir);
        w.AddEdge(dir);
        w.Step(dir);
    }

    result.Started = true;
    const int n = static_cast<int>(w.pts.size()) - 1;
    result.WalkPoints = n + 1;
    for (int k : OutlineSampleIndices(n)) {
        const GeoPoint& p = w.pts[static_cast<size_t>(k)];
        result.LatLons.push_back(p);
        result.Pixels.push_back(t.ToPixel(p.Lat, p.Lon));
    }
    return result;
}

bool OutlineCache::Find(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
                        const MapTransform& t, TracedOutline& out) const
{
    if (!valid_ || lat_ != lat || lon_ != lon || !(t_ == t) || counts_ != counts ||
        static_cast<int>(points_.size()) != pointCount || !std::equal(points_.begin(), points_.end(), points))
        return false;
    out = outline_;
    return true;
}

void OutlineCache::Keep(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
                        const MapTransform& t, const TracedOutline& outline)
{
    points_.assign(points, points + pointCount);
    counts_ = counts;
    lat_ = lat;
    lon_ = lon;
    t_ = t;
    outline_ = outline;
    valid_ = true;
}
