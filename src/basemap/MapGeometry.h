#pragma once
// The flat-earth distance and bearing the map tools measure with: a degree
// of longitude shortened by the band factor of the mean latitude. The same
// rules as the track computations, kept here so that the base map does not
// depend on them.

#include <cstdint>

#include <QString>

// The east-west shrink of a degree of longitude at a latitude (degrees):
// 0.99 up to 15 N and for every southern latitude; 0.975 above 15 up to 20;
// 0.95 to 25; 0.92 to 30; 0.88 to 35; 0.83 to 40; 0.77 to 45; 0.69 above 45.
float CosLatBandFactor(float lat);

struct MapDistance {
    int16_t Nm = 0;  // nautical miles
    int16_t Mi = 0;  // statute miles (nm x 1.1508, rounded)
};
// Positions in degrees, longitudes west-positive.
MapDistance FlatDistance(float lon1, float lat1, float lon2, float lat2);

struct MapBearing {
    int16_t Degrees = 999;  // clockwise from north, 1..360; 999 when the points coincide
    QString Compass;        // 16-point name ("N", "NNE", ...); empty when they coincide
};
MapBearing FlatBearing(float lat1, float lon1, float lat2, float lon2);

// The 16-point compass name of a bearing in degrees.
QString CompassName(int bearingDeg);
