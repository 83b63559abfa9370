#include "whatif/RegionOutline.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/WorkAhead.h"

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

// The pixel of each 0.01-degree line of one axis the walk meets, worked out
// once: the walk comes back to the same lines at almost every step.
class AxisPixels {
public:
    AxisPixels(const MapTransform& t, bool lonAxis) : t_(t), lonAxis_(lonAxis) {}
    // The pixel of the line at key hundredths of a degree.
    int At(int64_t key)
    {
        if (key < base_ || key >= base_ + static_cast<int64_t>(pixels_.size()))
            Grow(key);
        int& p = pixels_[static_cast<size_t>(key - base_)];
        if (p == kUnknown) {
            const double deg = static_cast<double>(key) / 100.0;
            p = lonAxis_ ? t_.RoundX(deg) : t_.RoundY(deg);
        }
        return p;
    }

private:
    // Not yet worked out. A line whose pixel is this one (the int range's
    // end, where RoundPixel holds lines far off the canvas) is simply worked
    // out again whenever it is asked for.
    static constexpr int kUnknown = std::numeric_limits<int>::min();
    void Grow(int64_t key)
    {
        if (pixels_.empty()) {
            base_ = key - 256;
            pixels_.assign(512, kUnknown);
            return;
        }
        const int64_t size = static_cast<int64_t>(pixels_.size());
        const int64_t lo = std::min(base_, key - size / 2);
        const int64_t hi = std::max(base_ + size, key + size / 2 + 1);
        std::vector<int> grown(static_cast<size_t>(hi - lo), kUnknown);
        std::copy(pixels_.begin(), pixels_.end(), grown.begin() + (base_ - lo));
        pixels_.swap(grown);
        base_ = lo;
    }

    const MapTransform& t_;
    bool lonAxis_;
    int64_t base_ = 0;
    std::vector<int> pixels_;
};

struct Walker {
    const MapRegion& region;
    const MapTransform& t;
    double lat = 0;  // north-west corner of the cell
    double lon = 0;
    std::vector<GeoPoint> pts;
    AxisPixels xs{t, true};
    AxisPixels ys{t, false};
    // Once the walk is on the grid (after the approach): lat and lon in
    // hundredths, lat == latKey / 100.0 and lon == lonKey / 100.0 exactly.
    int64_t latKey = 0;
    int64_t lonKey = 0;

    // Corners are tested on the 0.01-degree grid the walk moves on, so that
    // a corner shared by two cells always gives the same answer: computed
    // twice in floating point it could fall either side of a pixel's half
    // and end an approach with the start wrongly "outside".
    bool In(double la, double lo) { return region.Contains(xs.At(HundredthsKey(lo)), ys.At(HundredthsKey(la))); }
    bool NW() { return In(lat, lon); }
    bool SW() { return In(lat - kOutlineStepDeg, lon); }
    bool SE() { return In(lat - kOutlineStepDeg, lon - kOutlineStepDeg); }
    bool NE() { return In(lat, lon - kOutlineStepDeg); }
    // The same on the grid by key: a step is two hundredths, and lat - 0.02
    // rounds to exactly two hundredths below lat.
    bool InKey(int64_t la, int64_t lo) { return region.Contains(xs.At(lo), ys.At(la)); }
    bool GridNW() { return InKey(latKey, lonKey); }
    bool GridSW() { return InKey(latKey - kStepKey, lonKey); }
    bool GridSE() { return InKey(latKey - kStepKey, lonKey - kStepKey); }
    bool GridNE() { return InKey(latKey, lonKey - kStepKey); }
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
    // The first step, from the approach's cell onto the grid.
    void FirstStep(Dir d)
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
        latKey = HundredthsKey(lat);
        lonKey = HundredthsKey(lon);
        lat = static_cast<double>(latKey) / 100.0;
        lon = static_cast<double>(lonKey) / 100.0;
    }
    // Later steps stay on the grid: lat and lon are the keys over 100, as
    // rounding them to hundredths after each step would leave them.
    void Step(Dir d)
    {
        switch (d) {
            case Dir::North:
                latKey += kStepKey;
                break;
            case Dir::South:
                latKey -= kStepKey;
                break;
            case Dir::East:
                lonKey -= kStepKey;
                break;
            case Dir::West:
                lonKey += kStepKey;
                break;
        }
        lat = static_cast<double>(latKey) / 100.0;
        lon = static_cast<double>(lonKey) / 100.0;
    }
    // The turn after a step in d: right when the right-front corner is
    // inside, straight when only the left-front one is, else left.
    Dir Next(Dir d)
    {
        switch (d) {
            case Dir::South:
                return GridSW() ? Dir::West : GridSE() ? Dir::South : Dir::East;
            case Dir::East:
                return GridSE() ? Dir::South : GridNE() ? Dir::East : Dir::North;
            case Dir::North:
                return GridNE() ? Dir::East : GridNW() ? Dir::North : Dir::West;
            case Dir::West:
                return GridNW() ? Dir::North : GridSW() ? Dir::West : Dir::South;
        }
        return d;
    }

    static constexpr int64_t kStepKey = 2;  // kOutlineStepDeg in hundredths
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
    w.FirstStep(dir);

    for (;;) {
        if (static_cast<int>(w.pts.size()) - 1 > kOutlineWalkLimit - 2)
            break;
        if (w.latKey == startLat && w.lonKey == startLon)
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

TracedOutline TraceUnionOutline(float lat, float lon, const QPoint* points, int pointCount, const int* counts,
                                int polyCount, const MapTransform& t, Reporter* reporter)
{
    const MapRegion region = MapRegion::FromPolyPolygon(points, pointCount, counts, polyCount, Qt::WindingFill);
    return TraceRegionOutline(lat, lon, region, t, reporter);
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

OutlineAhead::~OutlineAhead()
{
    Drop();
}

void OutlineAhead::Drop()
{
    // A walk still going is waited for: it reads only its own copies, but
    // the thread must not outlive what started it.
    if (walk_.valid())
        walk_.wait();
    walk_ = std::future<Walked>();
}

void OutlineAhead::Start(std::function<Polygons()> make, float lat, float lon, const MapTransform& t)
{
    Drop();
    lat_ = lat;
    lon_ = lon;
    t_ = t;
    try {
        walk_ = RunAhead([make = std::move(make), lat, lon, t]() {
            Walked w;
            w.polygons = make();
            const Polygons& p = w.polygons;
            w.outline = TraceUnionOutline(lat, lon, p.points.data(), static_cast<int>(p.points.size()),
                                          p.counts.data(), static_cast<int>(p.counts.size()), t, nullptr);
            return w;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the drawing walks it itself.
        walk_ = std::future<Walked>();
    }
}

bool OutlineAhead::Take(const QPoint* points, int pointCount, const std::vector<int>& counts, float lat, float lon,
                        const MapTransform& t, TracedOutline& out)
{
    if (!walk_.valid() || lat_ != lat || lon_ != lon || !(t_ == t)) {
        Drop();
        return false;
    }
    Walked w = walk_.get();
    const Polygons& p = w.polygons;
    if (p.counts != counts || static_cast<int>(p.points.size()) != pointCount ||
        !std::equal(p.points.begin(), p.points.end(), points))
        return false;
    out = std::move(w.outline);
    return true;
}

bool OutlineCache::Serves(const MapTransform& t) const
{
    return valid_ && t_ == t;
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
