/*
 * Builds made-up input for the what-if tests: a constant-speed hourly track, and a map transform
 * from corner coordinates and a pixel size. The two functions share no state.
 */
#include "WhatIfFixtures.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapExtent.h"

namespace whatiftest {

TrackState StraightTrack(float lat0, float lon0, float speedKt, float bearingDeg, int lastHour)
{
    TrackState t;
    const double a = bearingDeg * 3.14159265358979 / 180.0;
    for (int h = 0; h < kTrackHours; ++h) {
        const int hh = std::min(h, lastHour);
        // Knots times hours are nautical miles, 60 to a degree of latitude: 12 kt for 10 h gives 2
        // degrees. Longitude uses the same scale, without a cosine of latitude.
        const double d = speedKt * hh / 60.0;
        t.HourlyLat[h] = static_cast<float>(lat0 + d * std::cos(a));
        t.HourlyLon[h] = static_cast<float>(lon0 - d * std::sin(a));
        t.HourlySpeed[h] = h <= lastHour ? speedKt : 0.0f;
    }
    t.HourlySpeed[0] = t.HourlySpeed[1];
    // Entry 0 is filler, as the loop fills points from 1.
    const int hours[] = {0, 0, 9, 21, 33, 45, 69, 93, 117};
    for (int k = 1; k <= 8; ++k)
        t.FcstPointHours[k] = static_cast<int16_t>(hours[k]);
    t.LastFcstHour = static_cast<int16_t>(lastHour);
    t.MeanSpeed36 = static_cast<int16_t>(speedKt);
    t.HasTrack = true;
    return t;
}

MapTransform Transform(float top, float left, float bottom, float right, int w, int h)
{
    MapExtent e;
    e.TopLat = top;
    e.LeftLon = left;
    e.BottomLat = bottom;
    e.RightLon = right;
    return MapTransform::FromExtent(e, QSize(w, h));
}

}  // namespace whatiftest
