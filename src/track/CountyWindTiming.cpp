#include "track/CountyWindTiming.h"

#include <algorithm>
#include <cmath>

#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"

namespace {

// Below this edge radius (degrees, 5 nm) a field counts as absent in a sector.
constexpr float kNoEdgeDeg = 0.0833f;

struct Threshold {
    int speed;
    float minBoxDeg;  // the long-standing fixed box, kept as the least box
    const HourSectorRadii* radii;
    const HourSectorEdges* edges;
    int16_t CountyRec::*first;
    int16_t CountyRec::*end;
};

// Largest extent of a county's reference points from its point 1, degrees.
struct CountySpan {
    float lat = 0.0f;
    float lon = 0.0f;
};

CountySpan SpanOf(const CountyRec& c)
{
    CountySpan s;
    for (int p = 0; p < 5; ++p) {
        s.lat = std::max(s.lat, std::fabs(c.RefLat[p] - c.RefLat[1]));
        s.lon = std::max(s.lon, std::fabs(c.RefLon[p] - c.RefLon[1]));
    }
    return s;
}

}  // namespace

CountyFieldTest TestCountyInField(const TrackState& ts, const CountyRec& county, int h, const HourSectorEdges& edges)
{
    CountyFieldTest r;
    const float clat = ts.HourlyLat[h];
    const float clon = ts.HourlyLon[h];
    int firstSector = kNoBearing;
    for (int p = 0; p < 5; ++p) {
        const float plat = county.RefLat[p];
        const float plon = county.RefLon[p];
        const float factor = CosLatFactorFor((clat + plat) / 2.0f);
        const int s = SectorFromCentre(clat, clon, plat, plon);
        const GeoPoint& e = edges[h][s];
        const float edgeDeg = FlatDistanceDeg(e.Lat, e.Lon, clat, clon, factor);
        if (edgeDeg < kNoEdgeDeg)
            break;  // no field in this point's direction: the later points are not looked at
        if (p == 0)
            firstSector = s;
        const int apart = std::abs(firstSector - s);
        if (apart >= 15 && apart <= 21) {
            // Points 150..210 degrees apart seen from the centre: the centre is inside the county.
            r.Inside = true;
            r.NearestDeg = 0.0f;
            r.NearestSector = s;
        }
        const float d = FlatDistanceDeg(clat, clon, plat, plon, factor);
        if (d < r.NearestDeg) {
            r.NearestDeg = d;
            r.NearestSector = s;
        }
        if (d < edgeDeg)
            r.Inside = true;
    }
    return r;
}

bool ComputeEffects(TrackState& ts, std::span<CountyRec> counties, bool localOnly)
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
        {34, 8.0f, &ts.Radius34Kt, &ts.WindEdge34, &CountyRec::FirstHour34, &CountyRec::EndHour34},
        {50, 5.0f, &ts.Radius50Kt, &ts.WindEdge50, &CountyRec::FirstHour50, &CountyRec::EndHour50},
        {64, 3.0f, &ts.Radius64Kt, &ts.WindEdge64, &CountyRec::FirstHour64, &CountyRec::EndHour64},
    }};
    for (int h = 0; h <= 72; ++h) {
        const float clat = ts.HourlyLat[h];
        const float clon = ts.HourlyLon[h];
        for (const Threshold& t : thresholds) {
            const auto& row = (*t.radii)[h];
            const int maxRadiusNm = *std::max_element(row.begin() + 1, row.end());
            // The edge lies at most the radius away in latitude and the radius
            // stretched by 1 / factor in longitude; half as much again covers
            // the distance rule's own factor.
            const float rDeg = static_cast<float>(maxRadiusNm) / 60.0f * 1.5f;
            const float boxLat = std::max(t.minBoxDeg, rDeg);
            const float boxLon = std::max(t.minBoxDeg, rDeg / CosLatFactorFor(clat));
            for (size_t n = 0; n < counties.size(); ++n) {
                CountyRec& c = counties[n];
                if (localOnly && c.IsLocal == 0)
                    continue;
                bool inside = false;
                CountyFieldTest test;
                if (std::fabs(c.RefLat[1] - clat) <= boxLat + spans[n].lat &&
                    std::fabs(c.RefLon[1] - clon) <= boxLon + spans[n].lon) {
                    test = TestCountyInField(ts, c, h, *t.edges);
                    inside = test.Inside;
                }
                if (inside) {
                    int16_t wind = 0, dir = 0;
                    WindHereFromAZRAN(ts, static_cast<float>(test.NearestSector), test.NearestDeg, h, wind, dir);
                    if (wind > c.PeakWindKt) {
                        c.PeakWindKt = wind;
                        c.PeakWindSector = dir;
                        c.PeakWindHour = static_cast<int16_t>(h);
                    }
                    if (c.*t.first == kNotInForecast)
                        c.*t.first = static_cast<int16_t>(h);
                } else if (c.*t.first != kNotInForecast && c.*t.end == kNotInForecast) {
                    c.*t.end = static_cast<int16_t>(h);
                }
            }
        }
    }
    return true;
}
