/*
 * Walks the storm hour by hour past a fixed place and records how far the wind edges and the eye
 * are from it and what wind it gets. Both public functions check their input, pack the place as
 * five points or one, and leave the work to ComputeTiming. The hourly positions, maximum winds and
 * sector edges in ts must already be filled. The wind of one hour is carried into the next, so the
 * hours have to run in order.
 */
#include "track/SingleLocTiming.h"

#include <cmath>

#include "track/TrackErrorContext.h"
#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"

namespace {

constexpr double kNoEdgeDeg = 0.0833;  // an edge nearer the centre than 5 nm is no edge

struct Place {
    std::array<float, 5> lat{};
    std::array<float, 5> lon{};
    int count = 1;
    bool isCounty = false;
};

void ComputeTiming(TrackState& ts, const Place& place, const std::function<void(int)>& progress)
{
    int16_t speed = 0;  // kept from the previous hour when the nearest sector has no radii
    for (int h = 0; h <= 72; ++h) {
        const double clat = ts.HourlyLat[h];
        const double clon = ts.HourlyLon[h];
        const std::array<const HourSectorEdges*, 3> edges{&ts.WindEdge34, &ts.WindEdge50, &ts.WindEdge64};
        std::array<bool, 3> inside{};
        std::array<double, 3> edgeDist{};
        double eyeDist = 10000.0;
        int nearestSector = 0;
        for (int t = 0; t < 3; ++t) {
            // A starting value in degrees that the first real distance replaces. eyeDist restarts
            // for each threshold too, so the nearest sector is found anew with it.
            edgeDist[t] = 10000.0;
            eyeDist = 10000.0;
            int firstSector = kNoBearing;
            for (int p = 0; p < place.count; ++p) {
                const double plat = place.lat[p];
                const double plon = place.lon[p];
                // One factor serves both the edge radius r and the distance d of the point, so the
                // two can be subtracted and compared.
                const double factor = CosLatFactorFor((clat + plat) / 2.0);
                const int s = SectorFromCentre(clat, clon, plat, plon);
                const GeoPoint& e = (*edges[t])[h][s];
                double r = FlatDistanceDeg(e.Lat, e.Lon, clat, clon, factor);
                // With a radius of 0 the distance to the edge becomes the distance to the centre,
                // and d < r below cannot hold.
                if (r < kNoEdgeDeg)
                    r = 0.0;
                if (place.isCounty) {
                    if (p == 0)
                        firstSector = s;
                    // Two points in opposite sectors have the centre between them: sectors 4 and
                    // 22 are 18 apart. The range 15..21 is symmetric about 18, so counting the
                    // other way round the circle (36 - 15 = 21) gives the same answer and the wrap
                    // at 36 needs no care.
                    const int apart = std::abs(firstSector - s);
                    if (apart >= 15 && apart <= 21) {
                        inside[t] = true;
                        eyeDist = 0.0;
                        nearestSector = s;
                    }
                }
                const double d = FlatDistanceDeg(clat, clon, plat, plon, factor);
                if (d < eyeDist) {
                    eyeDist = d;
                    nearestSector = s;
                }
                const double ed = d - r;
                if (ed < edgeDist[t])
                    edgeDist[t] = ed < 0.0 ? 0.0 : ed;
                if (place.isCounty && d < r)
                    inside[t] = true;
            }
        }
        SingleLocHourRec& row = ts.SingleLocHours[h];
        int16_t* distField[3] = {&row.Dist34, &row.Dist50, &row.Dist64};
        for (int t = 0; t < 3; ++t)
            *distField[t] = inside[t] ? 0 : static_cast<int16_t>(std::floor(edgeDist[t] * 60.0));
        row.EyeDist = static_cast<int16_t>(std::floor(eyeDist * 60.0));
        int16_t dir = 0;
        WindHereFromAZRAN(ts, nearestSector, eyeDist, h, speed, dir);
        int16_t kt = speed;
        if (place.isCounty) {
            // The highest threshold reached sets the floor, and the cap must come after it: a
            // centre between the county's points marks all three thresholds as inside, so with a
            // maximum wind of 45 kt the floor of 64 is brought back to 45.
            if (inside[2])
                kt = std::max<int16_t>(kt, 64);
            else if (inside[1])
                kt = std::max<int16_t>(kt, 50);
            else if (inside[0])
                kt = std::max<int16_t>(kt, 34);
            kt = std::min(kt, ts.HourlyMaxWind[h]);
        }
        row.WindKt = kt;
        // The next hour starts from the wind after floor and cap.
        speed = kt;
        if (progress)
            progress(h);
        row.WindDirSector = dir;
    }
    // Clears what a previous place may have left; the timing covers 72 hours in either forecast
    // mode.
    for (int h = 73; h < kTrackHours; ++h)
        ts.SingleLocHours[h] = SingleLocHourRec{};
}

}  // namespace

bool ComputeTimingSingleLoc(TrackState& ts, std::span<const CountyRec> counties, int countyIndex,
                            const TrackErrorContext* ctx, const std::function<void(int)>& progress)
{
    if (countyIndex < 0 || static_cast<size_t>(countyIndex) >= counties.size() || !ts.HasTrack) {
        if (ctx != nullptr)
            ctx->Report(kErrSubscriptRange, QStringLiteral("Subscript out of range"),
                        QStringLiteral("was generated in ComputeTimingSingleLoc routine"));
        return false;
    }
    const CountyRec& c = counties[static_cast<size_t>(countyIndex)];
    Place place;
    place.lat = c.RefLat;
    place.lon = c.RefLon;
    place.count = 5;
    place.isCounty = true;
    ComputeTiming(ts, place, progress);
    return true;
}

bool ComputeTimingAtLatLon(TrackState& ts, float pickLat, float pickLon, const TrackErrorContext* ctx,
                           const std::function<void(int)>& progress)
{
    // Comparisons with NaN are false, so a non-finite position would leave the distances at their
    // starting value. The check comes before any hour is written.
    if (!ts.HasTrack || !std::isfinite(pickLat) || !std::isfinite(pickLon)) {
        if (ctx != nullptr)
            ctx->Report(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"),
                        QStringLiteral("was generated in ComputeTimingAtLatLon routine"));
        return false;
    }
    Place place;
    place.lat[0] = pickLat;
    place.lon[0] = pickLon;
    ComputeTiming(ts, place, progress);
    return true;
}
