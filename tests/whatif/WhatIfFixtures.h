#pragma once
// Small hand-made tracks and maps for the what-if computations.

#include "basemap/MapTransform.h"
#include "track/TrackState.h"

namespace whatiftest {

// A track from (lat0, lon0) moving at speedKt toward bearing (degrees; 0
// north, 270 west), hours 0..lastHour, then holding its last position. The
// forecast points are at 0, 9, 21, 33, 45, 69, 93, 117 h.
TrackState StraightTrack(float lat0, float lon0, float speedKt, float bearingDeg, int lastHour = 72);

// A transform of size pixels over the extent (degrees; longitudes west-positive).
MapTransform Transform(float top, float left, float bottom, float right, int w = 1000, int h = 800);

}  // namespace whatiftest
