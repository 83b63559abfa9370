/*
 * Settles the radius first, in degrees of longitude, then derives the ring and the arm ends from
 * it, so that a radius held to the pixel range scales the whole figure.
 */
#include "plot/StormSymbolGeometry.h"

#include <algorithm>

namespace {

// radiusDeg brought within the symbol's pixel range on a map of pxPerDeg.
float WithinPixelRange(float radiusDeg, double pxPerDeg)
{
    // Written as a negation so that a NaN scale also keeps the radius in degrees.
    if (!(pxPerDeg > 0))
        return radiusDeg;
    const double px = std::clamp(radiusDeg * pxPerDeg, kStormSymbolMinRadiusPx, kStormSymbolMaxRadiusPx);
    return static_cast<float>(px / pxPerDeg);
}

}  // namespace

StormSymbolShape StormSymbolGeometry(float lat, float lon, int windKt, int hour, float aspect, double pxPerDegLon)
{
    StormSymbolShape s;
    s.Centre = {lat, lon};
    if (windKt < 34) {
        s.kind = StormSymbolShape::Kind::OpenCircle;
        s.Radius = WithinPixelRange(0.6f, pxPerDegLon);
        return s;
    }
    // At 34 kt the formula gives 0.11, raised to 0.13; 124 kt gives 0.4, which at 100 pixels per
    // degree is cut from 40 to 20 pixels, or 0.2 degrees.
    const float r = WithinPixelRange(std::max(static_cast<float>(windKt) / 155.0f * 0.5f, 0.13f), pxPerDegLon);
    s.Radius = r;
    s.InnerRadius = r / 4.0f;
    if (windKt < 64) {
        s.kind = StormSymbolShape::Kind::Disc;
        return s;
    }
    s.kind = StormSymbolShape::Kind::Hurricane;
    const float a = aspect;
    // "+" in longitude is west, to the left on the map.
    if (hour % 2 == 0) {
        // Each arm leaves the disc's edge along the tangent, clockwise, and ends 1.41 radii from
        // the centre.
        s.Arms = {{{{{lat - r * a, lon}, {lat - r * a, lon + r}}},
                   {{{lat + r * a, lon}, {lat + r * a, lon - r}}},
                   {{{lat, lon - r}, {lat - r * a, lon - r}}},
                   {{{lat, lon + r}, {lat + r * a, lon + r}}}}};
    } else {
        const float w = 0.66f * r;
        const float m = 1.4f * r;
        s.Arms = {{{{{lat - w * a, lon + w}, {lat, lon + m}}},
                   {{{lat + w * a, lon + w}, {lat + m * a, lon}}},
                   {{{lat + w * a, lon - w}, {lat, lon - m}}},
                   {{{lat - w * a, lon - w}, {lat - m * a, lon}}}}};
    }
    return s;
}
