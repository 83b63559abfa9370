#include "track/CountyWindTiming.h"

#include <algorithm>
#include <cmath>

#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"

namespace {

// Below this edge radius (degrees, 5 nm) a field counts as absent in a sector.
constexpr double kNoEdgeDeg = 0.0833;

struct Threshold {
    int speed;
    double minBoxDeg;  // the long-standing fixed box, kept as the least box
    const HourSectorRadii* radii;
    const HourSectorEdges* edges;
    int16_t CountyRec::*first;
    int16_t CountyRec::*end;
};

// Largest extent of a county's reference points from its point 1, degrees.
struct CountySpan {
    double lat = 0.0;
    double lon = 0.0;
};

CountySpan SpanOf(const CountyRec& c)
{
    CountySpan s;
    for (int p = 0; p < 5; ++p) {
        s.lat = std::max(s.lat, std::fabs(static_cast<double>(c.RefLat[p]) - c.RefLat[1]));
        s.lon = std::max(s.lon, std::fabs(static_cast<double>(c.RefLon[p]) - c.RefLon[1]));
    }
    return s;
}

// False only when the full test cannot find the county inside: every
// reference point lies beyond the field's reach (a distance is never shorter
// than either of its shortened components) and the centre is too far from the
// county's points to lie between them. The longitude factor is at least 0.69.
bool MayBeInside(double dLat1, double dLon1, const CountySpan& span, double reachDeg)
{
    if (reachDeg < kNoEdgeDeg)
        return false;  // no field edge at 5 nm or more: the first point already stops the test
    const bool beyondReach = dLat1 - span.lat > reachDeg || (dLon1 - span.lon) * 0.69 > reachDeg;
    const bool centreAway = dLat1 > 2.0 * span.lat + 0.01 || dLon1 > 2.0 * span.lon + 0.01;
    return !(beyondReach && centreAway);
}

}  // namespace

namespace {

// What the inside test needs of one reference point at one hour; the same
// for the three thresholds.
struct PointGeometry {
    int sector = 0;       // 1..36 seen from the centre
    double factor = 0.0;  // longitude factor of the mean latitude
    double distDeg = 0.0;
};

using CountyGeometry = std::array<PointGeometry, 5>;

CountyGeometry GeometryOf(const TrackState& ts, const CountyRec& county, int h)
{
    CountyGeometry g;
    const double clat = ts.HourlyLat[h];
    const double clon = ts.HourlyLon[h];
    for (int p = 0; p < 5; ++p) {
        const double plat = county.RefLat[p];
        const double plon = county.RefLon[p];
        g[p].factor = CosLatFactorFor((clat + plat) / 2.0);
        g[p].sector = SectorFromCentre(clat, clon, plat, plon);
        g[p].distDeg = FlatDistanceDeg(clat, clon, plat, plon, g[p].factor);
    }
    return g;
}

// Edge radii of one hour and threshold by sector and longitude factor, worked
// out once when first needed.
class EdgeRadiusCache {
public:
    EdgeRadiusCache(const TrackState& ts, const HourSectorEdges& edges, int h) : ts_(ts), edges_(edges), h_(h)
    {
        for (auto& band : value_)
            band.fill(-1.0);
    }
    double Get(int sector, double factor)
    {
        const int band = BandOf(factor);
        double& v = value_[band][sector];
        if (v < 0.0) {
            const GeoPoint& e = edges_[h_][sector];
            v = FlatDistanceDeg(e.Lat, e.Lon, ts_.HourlyLat[h_], ts_.HourlyLon[h_], factor);
        }
        return v;
    }

private:
    static int BandOf(double factor)
    {
        static constexpr std::array<double, 8> kFactors{0.99, 0.975, 0.95, 0.92, 0.88, 0.83, 0.77, 0.69};
        for (int i = 0; i < 8; ++i)
            if (kFactors[i] == factor)
                return i;
        return 7;
    }
    const TrackState& ts_;
    const HourSectorEdges& edges_;
    int h_;
    std::array<std::array<double, kSectors>, 8> value_{};
};

template <typename EdgeFn>
CountyFieldTest InsideTest(const CountyGeometry& g, EdgeFn edgeOf)
{
    CountyFieldTest r;
    int firstSector = kNoBearing;
    for (int p = 0; p < 5; ++p) {
        const int s = g[p].sector;
        const double edgeDeg = edgeOf(s, g[p].factor);
        if (edgeDeg < kNoEdgeDeg)
            break;  // no field in this point's direction: the later points are not looked at
        if (p == 0)
            firstSector = s;
        const int apart = std::abs(firstSector - s);
        if (apart >= 15 && apart <= 21) {
            // Points 150..210 degrees apart seen from the centre: the centre is inside the county.
            r.Inside = true;
            r.NearestDeg = 0.0;
            r.NearestSector = s;
        }
        const double d = g[p].distDeg;
        if (d < r.NearestDeg) {
            r.NearestDeg = d;
            r.NearestSector = s;
        }
        if (d < edgeDeg)
            r.Inside = true;
    }
    return r;
}

}  // namespace

CountyFieldTest TestCountyInField(const TrackState& ts, const CountyRec& county, int h, const HourSectorEdges& edges)
{
    const CountyGeometry g = GeometryOf(ts, county, h);
    const double clat = ts.HourlyLat[h];
    const double clon = ts.HourlyLon[h];
    return InsideTest(g, [&](int s, double factor) {
        const GeoPoint& e = edges[h][s];
        return FlatDistanceDeg(e.Lat, e.Lon, clat, clon, factor);
    });
}

bool ComputeEffects(TrackState& ts, std::span<CountyRec> counties, bool localOnly,
                    const std::function<void(int)>& progress)
{
    if (!ts.HasTrack)
        return false;
    ts.WindAffectedCount = 0;
    std::vector<CountySpan> spans(counties.size());
    for (size_t n = 0; n < counties.size(); ++n) {
        CountyRec& c = counties[n];
        c.FirstHour34 = c.FirstHour50 = c.FirstHour64 = kNotInForecast;
        c.EndHour64 = c.EndHour50 = c.EndHour34 = kNotInForecast;
        c.PeakWindKt = 0;
        spans[n] = SpanOf(c);
    }
    const std::array<Threshold, 3> thresholds{{
        {34, 8.0, &ts.Radius34Kt, &ts.WindEdge34, &CountyRec::FirstHour34, &CountyRec::EndHour34},
        {50, 5.0, &ts.Radius50Kt, &ts.WindEdge50, &CountyRec::FirstHour50, &CountyRec::EndHour50},
        {64, 3.0, &ts.Radius64Kt, &ts.WindEdge64, &CountyRec::FirstHour64, &CountyRec::EndHour64},
    }};
    struct HourBox {
        double lat, lon, reach;
    };
    for (int h = 0; h <= 72; ++h) {
        const double clat = ts.HourlyLat[h];
        const double clon = ts.HourlyLon[h];
        std::array<HourBox, 3> boxes{};
        for (int t = 0; t < 3; ++t) {
            const auto& row = (*thresholds[t].radii)[h];
            const int maxRadiusNm = *std::max_element(row.begin() + 1, row.end());
            // The edge lies at most the radius away in latitude and the radius
            // stretched by 1 / factor in longitude; half as much again covers
            // the distance rule's own factor.
            const double rDeg = static_cast<double>(maxRadiusNm) / 60.0 * 1.5;
            boxes[t].lat = std::max(thresholds[t].minBoxDeg, rDeg);
            boxes[t].lon = std::max(thresholds[t].minBoxDeg, rDeg / CosLatFactorFor(clat));
            // No edge reaches farther than this from the centre.
            boxes[t].reach = rDeg;
        }
        std::array<EdgeRadiusCache, 3> edgeCache{EdgeRadiusCache(ts, *thresholds[0].edges, h),
                                                 EdgeRadiusCache(ts, *thresholds[1].edges, h),
                                                 EdgeRadiusCache(ts, *thresholds[2].edges, h)};
        // Each county's results depend on its own sequence of hours and
        // thresholds only, so the county loop may hold the three thresholds.
        for (size_t n = 0; n < counties.size(); ++n) {
            CountyRec& c = counties[n];
            if (localOnly && c.IsLocal == 0)
                continue;
            const double dLat1 = std::fabs(c.RefLat[1] - clat);
            const double dLon1 = std::fabs(c.RefLon[1] - clon);
            bool haveGeometry = false;
            CountyGeometry geometry;
            for (int t = 0; t < 3; ++t) {
                const Threshold& th = thresholds[t];
                bool inside = false;
                CountyFieldTest test;
                // A county outside the box is outside the field.
                if (dLat1 <= boxes[t].lat + spans[n].lat && dLon1 <= boxes[t].lon + spans[n].lon &&
                    MayBeInside(dLat1, dLon1, spans[n], boxes[t].reach)) {
                    if (!haveGeometry) {
                        geometry = GeometryOf(ts, c, h);
                        haveGeometry = true;
                    }
                    test = InsideTest(geometry, [&](int s, double f) { return edgeCache[t].Get(s, f); });
                    inside = test.Inside;
                }
                if (inside) {
                    int16_t wind = 0, dir = 0;
                    WindHereFromAZRAN(ts, test.NearestSector, test.NearestDeg, h, wind, dir);
                    if (wind > c.PeakWindKt) {
                        c.PeakWindKt = wind;
                        c.PeakWindSector = dir;
                        c.PeakWindHour = static_cast<int16_t>(h);
                    }
                    if (c.*th.first == kNotInForecast)
                        c.*th.first = static_cast<int16_t>(h);
                } else if (c.*th.first != kNotInForecast && c.*th.end == kNotInForecast) {
                    c.*th.end = static_cast<int16_t>(h);
                }
            }
        }
        if (progress)
            progress(h);
    }
    return true;
}
