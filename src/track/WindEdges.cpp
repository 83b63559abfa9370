/*
 * Turns hourly radii into map points and fills the hourly track-error radius. GetWindLatLons
 * builds the sine and cosine of each sector once, then for each hour takes one stretch table from
 * the latitude and applies it to all three wind fields. It reads the positions and radii already
 * in the track state, so both must be final before the call.
 */
#include "track/WindEdges.h"

#include <cmath>

#include "track/TrackGeometry.h"

float AvgErrRadiusAt(int h, bool fiveDayMode, const std::array<int16_t, 10>& e)
{
    // (difference / length) x hours past the start + start, in single precision.
    auto lerp = [](int from, int to, int len, int past) {
        // With 20 at hour 9 and 44 at hour 21, hour 15 gives 24 / 12 x 6 + 20 = 32.
        return static_cast<float>(to - from) / static_cast<float>(len) * static_cast<float>(past) +
               static_cast<float>(from);
    };
    if (h <= 0)
        return e[0];
    if (h <= 9)
        return lerp(e[0], e[1], 9, h);
    if (h <= 21)
        return lerp(e[1], e[2], 12, h - 9);
    if (h <= 33)
        return lerp(e[2], e[3], 12, h - 21);
    if (h <= 45)
        return lerp(e[3], e[4], 12, h - 33);
    if (h <= 69)
        return lerp(e[4], e[5], 24, h - 45);
    // The 72-hour value ends a short side leg: hour 73 goes back to the line from hour 69 to hour
    // 93 in either mode.
    if (h <= 72 && !fiveDayMode)
        return lerp(e[5], e[6], 3, h - 69);
    if (h <= 93)
        return lerp(e[5], e[7], 24, h - 69);
    if (h <= 117)
        return lerp(e[7], e[8], 24, h - 93);
    return lerp(e[8], e[9], 3, h - 117);
}

void GetWindLatLons(TrackState& ts, bool fiveDayMode, const std::array<int16_t, 10>& avgErr)
{
    constexpr double kDegToRad = 0.0174533;
    std::array<double, kSectors> sinA{}, cosA{};
    for (int s = 1; s <= 36; ++s) {
        // Sector s points 10 x s degrees clockwise from north, so the sine is the eastward part
        // and the cosine the northward part. Entry 0 stays unused.
        const double a = static_cast<double>(10 * s) * kDegToRad;
        sinA[s] = std::sin(a);
        cosA[s] = std::cos(a);
    }
    for (int h = 0; h < kTrackHours; ++h) {
        const double factor = CosLatFactorFor(ts.HourlyLat[h]);
        ts.AvgErrRadius[h] = AvgErrRadiusAt(h, fiveDayMode, avgErr);
        const auto stretch = SectorStretchTable(factor);
        const double clat = ts.HourlyLat[h];
        const double clon = ts.HourlyLon[h];
        const std::array<std::pair<const HourSectorRadii*, HourSectorEdges*>, 3> fields{
            {{&ts.Radius64Kt, &ts.WindEdge64}, {&ts.Radius50Kt, &ts.WindEdge50}, {&ts.Radius34Kt, &ts.WindEdge34}}};
        // Sector 0 is reset to a default point in each field; real edges start at sector 1.
        for (const auto& [radii, edges] : fields) {
            (*edges)[h][0] = GeoPoint{};
            for (int s = 1; s <= 36; ++s) {
                // No wind field of this strength here (every sector past
                // the last radii, most of the 50 and 64 kt): no division
                // either, whose result would be the same 0.
                const int16_t r = (*radii)[h][s];
                const double rDeg = r == 0 ? 0.0 : static_cast<double>(r) / 60.0;
                GeoPoint& e = (*edges)[h][s];
                // Longitude counts positive to the west, so an eastward move is subtracted. A
                // radius of 60 nm in sector 9 lowers it by 1 degree times the stretch and leaves
                // the latitude practically unchanged.
                e.Lon = clon - rDeg * sinA[s] * stretch[s];
                e.Lat = clat + rDeg * cosA[s];
            }
        }
    }
}
