#pragma once
// Shape of the storm symbol at the displayed hour, in map coordinates.
// Radii are degrees of longitude (the canvas draws them round in pixels);
// a latitude offset equal on screen to a longitude offset d is d x aspect.

#include <array>

#include "track/TrackState.h"

struct StormSymbolShape {
    enum class Kind { OpenCircle, Disc, Hurricane };
    Kind kind = Kind::OpenCircle;
    GeoPoint Centre;
    float Radius = 0.6f;       // outer radius, degrees of longitude
    float InnerRadius = 0.0f;  // black ring inside the disc
    // The four arms of a hurricane (from, to); empty below 64 kt.
    std::array<std::array<GeoPoint, 2>, 4> Arms{};
};

// The outer radius on screen stays within these pixels at every zoom: sized
// in degrees alone the symbol shrank to a dot on the basin map and grew to
// hundreds of pixels at parish zoom, hiding the coast it is making for.
inline constexpr double kStormSymbolMinRadiusPx = 4.0;
inline constexpr double kStormSymbolMaxRadiusPx = 20.0;

// windKt: the hour's maximum wind; hour: the hour drawn (arms turn by 45
// degrees from one hour to the next); aspect: pixels per degree of longitude
// over pixels per degree of latitude (positive); pxPerDegLon: pixels per
// degree of longitude of the map drawn on (positive; 0 or less keeps the
// sizes in degrees).
// Below 34 kt an open circle of 0.6; from 34 kt a white disc of radius
// wind / 155 x 0.5 (at least 0.13) with a ring of a quarter of it; from 64 kt
// also the arms. The radius is then brought within the pixel range above.
StormSymbolShape StormSymbolGeometry(float lat, float lon, int windKt, int hour, float aspect, double pxPerDegLon);
