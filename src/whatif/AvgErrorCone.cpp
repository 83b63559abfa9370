/*
 * Turns the hourly track and a table of average errors into radii and pixel polygons, all written
 * into the shared WhatIfState. The 3-day plot reads its positions from the cone track in that
 * state, so CopyTrackToCone has to run first; ComputeAvgErrPlot then fills the radii, the
 * first-leg quadrilateral and one circle per hour, or restores them from a memo when no input
 * changed. The 4-5 day plot copies its own hours and writes its circles from element 0 of the same
 * point array, replacing 3-day circles there. CircleLayout and CirclesWithWinds record which
 * result the array holds now.
 */
#include "whatif/AvgErrorCone.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "track/TrackGeometry.h"

namespace {

constexpr double kDegToRad = 0.0174533;
constexpr double kRadToDeg = 180.0 / 3.1416;

// One leg of the table: hours (h0, h1] run from entry a to entry b.
float Between(int16_t a, int16_t b, int span, int hoursIn)
{
    // The difference of two entries is whole nautical miles; the rest is
    // real arithmetic kept in single precision as the radii are stored.
    const int diff = static_cast<int16_t>(b - a);
    // The division is done in float because an integer one would drop the fraction: entries 60 and
    // 85 over 12 hours give 60 + 25 / 12 x 3 = 66.25 at the third hour, not 66.
    return static_cast<float>(a + static_cast<float>(diff) / static_cast<float>(span) * static_cast<float>(hoursIn));
}

// The 36 points of one circle, sectors 8, 7, ..., 1, 36, 35, ..., 9:
// counter-clockwise on the map, the same way round for every circle, so that
// overlapping circles make one union under the winding rule.
void PutCircle(WhatIfState& w, int first, float lat, float lon, float rDeg, const HourSectorRadii* radius34, int hour,
               const MapTransform& t)
{
    // One stretch table, that of the centre's latitude, serves the whole circle.
    const auto stretch = SectorStretchTable(CosLatFactorFor(lat));
    for (int a = 1; a <= kCirclePoints; ++a) {
        // a = 1 gives sector 8, a = 8 gives 1, a = 9 gives 0 and a = 10 gives -1, which wraps to
        // 35.
        int s = 9 - a;
        if (s < 0)
            s += 36;
        // North is stored as 36 here, so the 34-kt radii are read at sectors 1..36 and never at 0.
        if (s == 0)
            s = 36;
        double r = rDeg;
        // Radii in the wind table are nautical miles; 60 of them make one degree of latitude, the
        // unit of rDeg.
        if (radius34 && hour >= 0 && hour < kTrackHours)
            r += static_cast<double>((*radius34)[static_cast<size_t>(hour)][static_cast<size_t>(s)]) / 60.0;
        w.ErrorCirclePoints[static_cast<size_t>(first + a - 1)] = CirclePoint(lat, lon, r, s, stretch, t);
    }
}

}  // namespace

// Each branch subtracts the hour its leg starts at. Hour 57 lies 12 hours into the 24-hour leg
// from 45 to 69, so it gets the mean of entries 4 and 5.
float ConeRadiusNm(int h, const std::array<int16_t, 10>& e)
{
    h = std::clamp(h, 0, 72);
    if (h == 0)
        return e[0];
    if (h <= 9)
        return Between(e[0], e[1], 9, h);
    if (h <= 21)
        return Between(e[1], e[2], 12, h - 9);
    if (h <= 33)
        return Between(e[2], e[3], 12, h - 21);
    if (h <= 45)
        return Between(e[3], e[4], 12, h - 33);
    if (h <= 69)
        return Between(e[4], e[5], 24, h - 45);
    return Between(e[5], e[6], 3, h - 69);
}

float ExtendedConeRadiusNm(int h, const std::array<int16_t, 10>& e)
{
    h = std::clamp(h, 72, 120);
    // Entry 6, the 72-hour value, is passed over. With entries 5 and 7 at 160 and 200, hour 72
    // gets 160 + 40 / 24 x 3 = 165.
    if (h <= 93)
        return Between(e[5], e[7], 24, h - 69);
    if (h <= 117)
        return Between(e[7], e[8], 24, h - 93);
    return Between(e[8], e[9], 3, h - 117);
}

namespace {

// The cosine and sine of each whole sector's angle, computed once as
// CirclePoint computes them for any sector: a zoom builds thousands of
// circle points, all on whole sectors.
struct SectorTrig {
    // Indexed directly by sector; 0 and 36 both mean north, hence 37 elements.
    std::array<double, 37> cos{};
    std::array<double, 37> sin{};
};

const SectorTrig& WholeSectorTrig()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const SectorTrig trig = [] {
        SectorTrig t;
        for (int s = 0; s <= 36; ++s) {
            const double a = static_cast<double>(s) * 10.0 * kDegToRad;
            t.cos[static_cast<size_t>(s)] = std::cos(a);
            t.sin[static_cast<size_t>(s)] = std::sin(a);
        }
        return t;
    }();
    return trig;
}

}  // namespace

QPoint CirclePoint(double lat, double lon, double rDeg, double sector, const std::array<double, kSectors>& stretch,
                   const MapTransform& t)
{
    const int k = static_cast<int>(std::clamp<int64_t>(RoundHalfEven(sector), 0, 36));
    double c = 0;
    double s = 0;
    // Circles pass whole sectors and take the table values; the quadrilateral's corners usually
    // fall between sectors and need their own cosine and sine.
    if (sector == static_cast<double>(k)) {
        c = WholeSectorTrig().cos[static_cast<size_t>(k)];
        s = WholeSectorTrig().sin[static_cast<size_t>(k)];
    } else {
        const double a = sector * 10.0 * kDegToRad;
        c = std::cos(a);
        s = std::sin(a);
    }
    const double y = lat + rDeg * c;
    // Longitude grows westward here, so an eastward offset (positive sine) is subtracted.
    const double x = lon - rDeg * s * stretch[static_cast<size_t>(k)];
    return QPoint(t.RoundX(x), t.RoundY(y));
}

// The copied members keep TrackState's names because the templates below read either type through
// them.
ConeTrack::ConeTrack(const TrackState& track)
    : HourlyLat(track.HourlyLat),
      HourlyLon(track.HourlyLon),
      LastFcstHour(track.LastFcstHour),
      FirstPointHour(track.FcstPointHours[2]),
      Radius34Kt(track.Radius34Kt)
{
}

namespace {

template <class Track>
void CopyHoursToCone(WhatIfState& w, const Track& track, int from, int to)
{
    for (int h = from; h <= to; ++h) {
        w.ConeTrackLat[static_cast<size_t>(h)] = track.HourlyLat[static_cast<size_t>(h)];
        w.ConeTrackLon[static_cast<size_t>(h)] = track.HourlyLon[static_cast<size_t>(h)];
    }
}

}  // namespace

void CopyTrackToCone(WhatIfState& w, const TrackState& track)
{
    CopyHoursToCone(w, track, 0, 72);
}

void CopyTrackToCone(WhatIfState& w, const ConeTrack& track)
{
    CopyHoursToCone(w, track, 0, 72);
}

namespace {

bool SameInputs(const ConeCirclesMemo& m, const WhatIfState& w, const std::array<int16_t, 10>& avgErr, int lastFcstHour,
                int firstPointHour, const HourSectorRadii& radius34, bool withWinds, const MapTransform& t)
{
    // The transform is compared because the stored points are pixels: another zoom or map position
    // makes them useless even for the same track.
    if (!m.valid || m.avgErr != avgErr || m.lastFcstHour != lastFcstHour || m.firstPointHour != firstPointHour ||
        !(m.transform == t))
        return false;
    if (!std::equal(m.lat.begin(), m.lat.end(), w.ConeTrackLat.begin()) ||
        !std::equal(m.lon.begin(), m.lon.end(), w.ConeTrackLon.begin()))
        return false;
    // Without winds the 34-kt radii have no effect on the circles, so a change in them does not
    // void the memo.
    return !withWinds || std::equal(m.radius34.begin(), m.radius34.end(), radius34.begin());
}

}  // namespace

void ComputeAvgErrPlot(WhatIfState& w, const std::array<int16_t, 10>& avgErr, int lastFcstHour, int firstPointHour,
                       const HourSectorRadii& radius34, bool withWinds, const MapTransform& t)
{
    // Plain and widened circles have separate slots, so computing both in turn does not evict
    // either.
    ConeCirclesMemo& memo = w.CirclesMemo[withWinds ? 1 : 0];
    if (SameInputs(memo, w, avgErr, lastFcstHour, firstPointHour, radius34, withWinds, t)) {
        std::copy(memo.radius.begin(), memo.radius.end(), w.AvgErrRadius.begin());
        w.ErrorCirclePoints = memo.points;
        w.CircleLayout = ConeLayout::ThreeDay;
        w.CirclesWithWinds = withWinds;
        return;
    }
    // Radii: past the last forecast hour the radius stops growing.
    for (int h = 0; h <= 72; ++h) {
        // The h > 0 test keeps h - 1 from indexing before the array when lastFcstHour is negative.
        // With lastFcstHour 48, hours 49..72 all take the radius of hour 48.
        if (h > lastFcstHour && h > 0) {
            for (int k = h; k <= 72; ++k)
                w.AvgErrRadius[static_cast<size_t>(k)] = w.AvgErrRadius[static_cast<size_t>(h - 1)];
            break;
        }
        w.AvgErrRadius[static_cast<size_t>(h)] = ConeRadiusNm(h, avgErr) / 60.0f;
    }

    // The first-leg quadrilateral, from hour 0 to the first forecast point,
    // on the plain radius.
    const int p = std::clamp(firstPointHour, 0, 72);
    const float lat0 = w.ConeTrackLat[0], lon0 = w.ConeTrackLon[0];
    const float latP = w.ConeTrackLat[static_cast<size_t>(p)], lonP = w.ConeTrackLon[static_cast<size_t>(p)];
    const double factor = CosLatFactorFor(latP);
    // Dividing by the longitude factor brings the latitude difference to the scale of longitude
    // degrees before the angle is taken.
    const double dLat = (latP - lat0) / factor * 0.92;
    double dLon = lonP - lon0;
    // Without movement there is no heading, so the four corners collapse to one pixel and add no
    // area.
    if (dLat == 0.0 && dLon == 0.0) {
        const QPoint at(t.RoundX(lon0), t.RoundY(lat0));
        for (int i = 0; i < 4; ++i)
            w.ErrorCirclePoints[static_cast<size_t>(kQuadFirst + i)] = at;
    } else {
        if (dLon == 0.0)
            dLon = 0.0001;
        // The arctangent covers only half a turn; the sign of dLon picks the other half. Due
        // north, dLon becomes 0.0001, the angle is nearly 90 and the heading nearly 360: sector
        // 36, with right at 9 (east) and left at 27 (west).
        const double base = dLon < 0 ? 90.0 : 270.0;
        const double heading = std::atan(dLat / dLon) * kRadToDeg + base;
        const double s = heading / 10.0;
        double right = s + 9;
        if (right > 36)
            right -= 36;
        double left = s - 9;
        if (left < 0)
            left += 36;
        const auto stretch = SectorStretchTable(factor);
        const float r0 = w.AvgErrRadius[0];
        const float rP = w.AvgErrRadius[static_cast<size_t>(p)];
        // Left, right, right, left walks the outline without crossing itself, and
        // counter-clockwise like the circles, as their union under the winding rule needs.
        w.ErrorCirclePoints[kQuadFirst + 0] = CirclePoint(lat0, lon0, r0, left, stretch, t);
        w.ErrorCirclePoints[kQuadFirst + 1] = CirclePoint(lat0, lon0, r0, right, stretch, t);
        w.ErrorCirclePoints[kQuadFirst + 2] = CirclePoint(latP, lonP, rP, right, stretch, t);
        w.ErrorCirclePoints[kQuadFirst + 3] = CirclePoint(latP, lonP, rP, left, stretch, t);
    }

    // Every hour gets its circle, also past the last forecast hour (around
    // the last forecast position, which the hourly track repeats).
    for (int h = 0; h <= 72; ++h)
        PutCircle(w, kCirclePoints * h, w.ConeTrackLat[static_cast<size_t>(h)], w.ConeTrackLon[static_cast<size_t>(h)],
                  w.AvgErrRadius[static_cast<size_t>(h)], withWinds ? &radius34 : nullptr, h, t);
    w.CircleLayout = ConeLayout::ThreeDay;
    w.CirclesWithWinds = withWinds;

    // Stored only after the points are complete. Positions are copied by value since the next
    // CopyTrackToCone overwrites those in w.
    memo.valid = true;
    memo.avgErr = avgErr;
    memo.lastFcstHour = lastFcstHour;
    memo.firstPointHour = firstPointHour;
    memo.transform = t;
    std::copy_n(w.ConeTrackLat.begin(), kConeCircles, memo.lat.begin());
    std::copy_n(w.ConeTrackLon.begin(), kConeCircles, memo.lon.begin());
    if (withWinds)
        std::copy_n(radius34.begin(), kConeCircles, memo.radius34.begin());
    std::copy_n(w.AvgErrRadius.begin(), kConeCircles, memo.radius.begin());
    memo.points = w.ErrorCirclePoints;
}

namespace {

template <class Track>
void ExtendedPlot(WhatIfState& w, const Track& track, const std::array<int16_t, 10>& avgErr, const MapTransform& t)
{
    CopyHoursToCone(w, track, 72, 120);
    for (int h = 72; h <= 120; ++h) {
        // When the forecast ends before hour 72, this reads the radius of hour 71, so
        // ComputeAvgErrPlot must have filled the 3-day radii beforehand. With a last hour of 96,
        // hours 97..120 keep the radius of 96.
        if (h > track.LastFcstHour) {
            for (int k = h; k <= 120; ++k)
                w.AvgErrRadius[static_cast<size_t>(k)] = w.AvgErrRadius[static_cast<size_t>(h - 1)];
            break;
        }
        w.AvgErrRadius[static_cast<size_t>(h)] = ExtendedConeRadiusNm(h, avgErr) / 60.0f;
    }
    for (int i = 0; i < kExtendedCircles; ++i) {
        const size_t h = static_cast<size_t>(72 + i);
        // Hour 72 lands on elements 0..35 and hour 120 on 1728..1763; elements beyond those keep
        // what they held.
        PutCircle(w, kCirclePoints * i, w.ConeTrackLat[h], w.ConeTrackLon[h], w.AvgErrRadius[h], nullptr, 72 + i, t);
    }
    w.CircleLayout = ConeLayout::Extended;
    w.CirclesWithWinds = false;
}

}  // namespace

void ComputeAvgErrExtendedPlot(WhatIfState& w, const TrackState& track, const std::array<int16_t, 10>& avgErr,
                               const MapTransform& t)
{
    ExtendedPlot(w, track, avgErr, t);
}

void ComputeAvgErrExtendedPlot(WhatIfState& w, const ConeTrack& track, const std::array<int16_t, 10>& avgErr,
                               const MapTransform& t)
{
    ExtendedPlot(w, track, avgErr, t);
}
