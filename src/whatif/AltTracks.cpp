#include "whatif/AltTracks.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "track/TrackGeometry.h"

namespace {

constexpr double kDegToRad = 0.0174533;
constexpr double kRadToDeg = 180.0 / 3.1416;

// One step of d nautical miles in sector s from (lat, lon) with a given
// longitude stretch table.
GeoPoint StepWith(double lat, double lon, double d, double s, const std::array<double, kSectors>& stretch)
{
    GeoPoint p;
    const double a = 10.0 * s * kDegToRad;
    p.Lat = lat + d / 60.0 * std::cos(a);
    const int k = static_cast<int>(std::clamp<int64_t>(RoundHalfEven(s), 0, 36));
    p.Lon = lon - d / 60.0 * std::sin(a) * stretch[static_cast<size_t>(k)];
    return p;
}

// The same with the stretch of the new point's latitude (latitude first,
// then the table, then the longitude).
GeoPoint StepFrom(double lat, double lon, double d, double s)
{
    const double a = 10.0 * s * kDegToRad;
    const double newLat = lat + d / 60.0 * std::cos(a);
    return StepWith(lat, lon, d, s, SectorStretchTable(CosLatFactorFor(newLat)));
}

int HourAt(const TrackState& track, int point)
{
    return std::clamp<int>(track.FcstPointHours[static_cast<size_t>(point)], 0, kTrackHours - 1);
}

}  // namespace

void ComputeAvgError(WhatIfState& w, const TrackState& track, float errConeFactor, bool fiveDayMode)
{
    const int last = fiveDayMode ? 8 : 6;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1.0 : 1.0;  // LEFT turns against the clock
        auto& pts = w.AltTrackPoints;
        pts[1][side * 2] = track.HourlyLat[0];
        pts[1][side * 2 + 1] = track.HourlyLon[0];
        double turned = 0;
        for (int k = 2; k <= last; ++k) {
            const int h0 = HourAt(track, k - 1);
            const int h1 = HourAt(track, k);
            double length = 0;
            for (int h = h0; h < h1; ++h)
                length += track.HourlySpeed[static_cast<size_t>(h)];
            const float prevLat = pts[k - 1][side * 2];
            const float prevLon = pts[k - 1][side * 2 + 1];
            if (!(length > 0) || h1 <= h0) {
                // The forecast does not move along this leg (a stall, or a
                // forecast that ends before it): the alternate track stays.
                pts[k][side * 2] = prevLat;
                pts[k][side * 2 + 1] = prevLon;
                continue;
            }
            const double hours = h1 - h0;
            const double angle = std::atan(hours * errConeFactor * 60.0 / length) * kRadToDeg;
            const int hE = k == 6 ? 72 : h1;
            const float mean =
                (track.HourlyLat[static_cast<size_t>(hE)] + track.HourlyLat[static_cast<size_t>(h0)]) / 2;
            const double factor = CosLatFactorFor(mean);
            const float dy =
                (track.HourlyLat[static_cast<size_t>(hE)] - track.HourlyLat[static_cast<size_t>(h0)]) / factor * 0.92f;
            float dx = track.HourlyLon[static_cast<size_t>(hE)] - track.HourlyLon[static_cast<size_t>(h0)];
            if (dy != 0.0f || dx != 0.0f) {
                if (dx == 0.0f)
                    dx = 0.0001f;
                const double heading = std::atan(static_cast<double>(dy) / dx) * kRadToDeg + (dx > 0 ? 270.0 : 90.0);
                turned = heading / 10.0 + sign * angle / 10.0;
                if (turned > 36)
                    turned -= 36;
                if (turned < 0)
                    turned += 36;
            }
            const GeoPoint p = StepFrom(prevLat, prevLon, length, turned);
            pts[k][side * 2] = static_cast<float>(p.Lat);
            pts[k][side * 2 + 1] = static_cast<float>(p.Lon);
        }
    }
}

void SaveOriginalTrack(WhatIfState& w, const AdvyRec& advy, int advyIndex, const QString& stormFile)
{
    w.OriginalStormName = advy.StormName;
    for (int k = 1; k <= kAdvyPointCount; ++k)
        w.OriginalTrack[static_cast<size_t>(k)] =
            GeoPoint{advy.Points[static_cast<size_t>(k - 1)].Lat, advy.Points[static_cast<size_t>(k - 1)].Lon};
    w.OriginalAdvy = advyIndex;
    w.OriginalStormFile = stormFile;
}

bool RestoreOriginalTrack(WhatIfState& w, std::vector<AdvyRec>& advyRecs, int advyCount, const QString& stormFile)
{
    const int i = w.OriginalAdvy;
    if (i < 1 || i > advyCount || i >= static_cast<int>(advyRecs.size()) || stormFile != w.OriginalStormFile)
        return false;
    AdvyRec& advy = advyRecs[static_cast<size_t>(i)];
    advy.StormName = w.OriginalStormName;
    advy.AltTrack = false;
    for (int k = 1; k <= kAdvyPointCount; ++k) {
        advy.Points[static_cast<size_t>(k - 1)].Lat = static_cast<float>(w.OriginalTrack[static_cast<size_t>(k)].Lat);
        advy.Points[static_cast<size_t>(k - 1)].Lon = static_cast<float>(w.OriginalTrack[static_cast<size_t>(k)].Lon);
    }
    return true;
}

namespace {

// Writes points 2..8 of an alternate track into the advisory. Points the
// advisory does not give stay absent. In 72-hour mode the alternate track
// stops at +72 h; the +96 and +120 h points keep the official forecast's
// course from there, moved by the alternate track's offset at +72 h, so
// that a switch to the 4/5-day display shows a continuous track and never
// a leg to latitude 0, longitude 0.
void WriteAltPoints(AdvyRec& advy, const std::array<GeoPoint, 9>& alt, bool fiveDayMode)
{
    const AdvyPointRec official72 = advy.Points[5];
    for (int k = 2; k <= kAdvyPointCount; ++k) {
        AdvyPointRec& p = advy.Points[static_cast<size_t>(k - 1)];
        if (p.IsAbsent())
            continue;
        if (!fiveDayMode && k >= 7) {
            if (official72.IsAbsent())
                continue;
            p.Lat += static_cast<float>(alt[6].Lat - official72.Lat);
            p.Lon += static_cast<float>(alt[6].Lon - official72.Lon);
            continue;
        }
        // The advisory record keeps single-precision positions.
        p.Lat = static_cast<float>(alt[static_cast<size_t>(k)].Lat);
        p.Lon = static_cast<float>(alt[static_cast<size_t>(k)].Lon);
    }
}

}  // namespace

void ApplyAltTrack(const WhatIfState& w, AltSide side, bool fiveDayMode, AdvyRec& advy)
{
    advy.StormName = (side == AltSide::Left ? kLeftTrackName : kRightTrackName).leftJustified(12, ' ', true);
    advy.AltTrack = true;
    const int col = side == AltSide::Left ? 0 : 2;
    std::array<GeoPoint, 9> alt{};
    for (int k = 2; k <= kAdvyPointCount; ++k)
        alt[static_cast<size_t>(k)] = GeoPoint{w.AltTrackPoints[static_cast<size_t>(k)][static_cast<size_t>(col)],
                                               w.AltTrackPoints[static_cast<size_t>(k)][static_cast<size_t>(col + 1)]};
    WriteAltPoints(advy, alt, fiveDayMode);
}

void ComputeDirectHitTrack(const TrackState& track, const CountyRec& county, bool fiveDayMode, AdvyRec& advy)
{
    float clat = 0, clon = 0;
    for (int p = 0; p < 5; ++p) {
        clat += county.RefLat[static_cast<size_t>(p)];
        clon += county.RefLon[static_cast<size_t>(p)];
    }
    clat /= 5;
    clon /= 5;
    const float lat0 = track.HourlyLat[0], lon0 = track.HourlyLon[0];
    const float dlat = clat - lat0;
    float dlon = clon - lon0;
    if (dlon == 0.0f)
        dlon = 0.1f;
    const double s = (std::atan(static_cast<double>(dlat) / dlon) * kRadToDeg + (dlon >= 0 ? 270.0 : 90.0)) / 10.0;
    // One longitude factor for the whole track: that of the middle latitude
    // between the storm and the county, the county held no further north
    // than the forecast reaches by 72 h.
    const float aimLat = std::min(clat, track.HourlyLat[72]);
    const double factor = CosLatFactorFor((lat0 + aimLat) / 2);
    const auto stretch = SectorStretchTable(factor);
    const bool south = lat0 < 0;
    // A leg never leaves the storm's hemisphere nor goes below longitude 0.
    auto hold = [south](GeoPoint p) {
        if (!south && p.Lat < 0)
            p.Lat = 0;
        if (south && p.Lat > 0)
            p.Lat = 0;
        if (p.Lon < 0)
            p.Lon = 0;
        return p;
    };

    std::array<GeoPoint, 9> pts{};
    pts[1] = GeoPoint{lat0, lon0};
    const int last = fiveDayMode ? 8 : 6;
    for (int k = 2; k <= last; ++k) {
        const int hk = HourAt(track, k);
        const int hPrev = HourAt(track, k - 1);
        const double v = track.HourlySpeed[static_cast<size_t>(std::max(0, hk - 1))];
        const double hours = hk - hPrev;
        double d = v * hours;
        GeoPoint p = hold(StepWith(pts[k - 1].Lat, pts[k - 1].Lon, d, s, stretch));
        if (v != 0 && hours > 0) {
            // Measure the step on the flat earth and scale it so that the
            // leg's length comes close to the forecast speed over its hours.
            const double a = std::fabs(p.Lat - pts[k - 1].Lat);
            double dx = std::fabs(p.Lon - pts[k - 1].Lon) * factor;
            if (dx == 0)
                dx = 0.0001;
            const double m = dx / std::cos(std::atan(a / dx)) * 60.0;
            if (m > 0) {
                d = d * v / (m / hours);
                p = hold(StepWith(pts[k - 1].Lat, pts[k - 1].Lon, d, s, stretch));
            }
        }
        pts[k] = p;
    }
    advy.StormName = kDirectHitName.leftJustified(12, ' ', true);
    advy.AltTrack = true;
    WriteAltPoints(advy, pts, fiveDayMode);
}
