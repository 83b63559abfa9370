#pragma once
// A map extent: the four edges of the map in degrees. Latitudes are positive
// north; longitudes are positive to the west, 0..360 (90 W is 90, 170 E is
// 190), so the west edge has the larger longitude. The settings files store
// extents in the field order TopLat, LeftLon, BottomLat, RightLon. The record
// itself belongs to the program core's settings.

#include "core/Settings.h"

inline float SpanLonDeg(const MapExtent& e)
{
    return e.LeftLon - e.RightLon;
}
inline float SpanLatDeg(const MapExtent& e)
{
    return e.TopLat - e.BottomLat;
}

// A map position from a pixel: degrees north, degrees west-positive.
struct MapGeoPos {
    double Lat = 0;
    double Lon = 0;
};
