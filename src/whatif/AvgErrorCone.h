#pragma once
// The average-error cone: the area inside which the storm centre stays if
// the official forecast has its long-term average track error. Each forecast
// hour gets a radius from the basin's table of average errors, and around the
// track position of every hour a circle of that radius is placed on the map
// as a 36-point pixel polygon; the union of the circles (with the first-leg
// quadrilateral that joins hour 0 to the first forecast point) is the cone.
//
// With the 34-kt fringe every circle point is pushed out by the forecast's
// 34-kt radius in that point's direction at that hour.
//
// Longitudes are stretched by sector so that a circle covers the same
// distance east-west as north-south: factor 1 towards north and south,
// 1 / CosLatFactorFor(lat) towards east and west.

#include <array>
#include <cstdint>

#include <QPoint>

#include "basemap/MapTransform.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

// Radius of the 3-day layout at hour h (0..72), nautical miles, linear
// between the table entries of hours 0, 9, 21, 33, 45, 69 and 72 (avgErr in
// the order of kAvgErrHours). Hours outside 0..72 are held at the ends.
float ConeRadiusNm(int h, const std::array<int16_t, 10>& avgErr);
// Radius of the 4-5 day layout at hour h (72..120), nautical miles, linear
// between the entries of hours 69, 93, 117 and 120 (so hour 72 lies on the
// line from 69 to 93, not on the 72-hour entry). Held at the ends.
float ExtendedConeRadiusNm(int h, const std::array<int16_t, 10>& avgErr);

// Pixel of the circle point at a sector (0..36, real; bearing 10 x sector
// degrees clockwise from north) of a circle of radius rDeg (degrees of
// latitude) around lat, lon. stretch is the longitude stretch table of the
// circle's latitude; the stretch of the nearest whole sector is used.
QPoint CirclePoint(double lat, double lon, double rDeg, double sector, const std::array<double, kSectors>& stretch,
                   const MapTransform& t);

// The 3-day cone of the track in w.ConeTrackLat / ConeTrackLon (hours 0..72,
// filled by the caller): AvgErrRadius 0..72 (hours after lastFcstHour keep
// the radius of lastFcstHour), the 73 circles and the quadrilateral from hour
// 0 to firstPointHour (the hour of the +12 h point, 0..72) in t's pixels.
// radius34 (nm by hour and sector) widens the circles when withWinds; the
// quadrilateral always uses the plain radius.
void ComputeAvgErrPlot(WhatIfState& w, const std::array<int16_t, 10>& avgErr, int lastFcstHour, int firstPointHour,
                       const HourSectorRadii& radius34, bool withWinds, const MapTransform& t);

// The parts of a track the cone's circles are worked out from: what the
// work begun ahead of a drawing copies (the whole track is 245 KB).
struct ConeTrack {
    std::array<float, kTrackHours> HourlyLat{};
    std::array<float, kTrackHours> HourlyLon{};
    int16_t LastFcstHour = 0;
    int16_t FirstPointHour = 0;  // the track's FcstPointHours[2]
    HourSectorRadii Radius34Kt{};
    explicit ConeTrack(const TrackState& track);
};

// The 4-5 day part: copies hours 72..120 of the hourly track into the cone
// track, AvgErrRadius 72..120 and the 49 circles of hours 72..120 at elements
// 36 x (h - 72). Never with the fringe.
void ComputeAvgErrExtendedPlot(WhatIfState& w, const TrackState& track, const std::array<int16_t, 10>& avgErr,
                               const MapTransform& t);
void ComputeAvgErrExtendedPlot(WhatIfState& w, const ConeTrack& track, const std::array<int16_t, 10>& avgErr,
                               const MapTransform& t);

// The cone track := the hourly track, hours 0..72.
void CopyTrackToCone(WhatIfState& w, const TrackState& track);
void CopyTrackToCone(WhatIfState& w, const ConeTrack& track);
