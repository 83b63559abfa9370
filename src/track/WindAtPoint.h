#pragma once
// Sustained wind and its direction at a point given by its sector and range
// from the storm centre at one forecast hour.

#include <cstdint>

#include "track/TrackState.h"

struct TrackErrorContext;

// sector: azimuth sector of the point seen from the centre, 0..36 (rounded
// half to even); rangeDeg: distance from the centre in degrees of latitude
// (nm / 60), an input only; hour 0..120.
// wind (knots) is written only when the sector has a radius at that hour: the
// hour's maximum wind falls linearly to 64 kt at the 64-kt radius, to 50 kt at
// the 50-kt radius, to 34 kt at the 34-kt radius, and is 33 kt beyond.
// direction (sector 1..36 the wind blows from) is always written: the point's
// sector turned 70 degrees clockwise north of the equator (hour 0's latitude
// >= 0), counter-clockwise south of it.
// An hour outside 0..120 or a sector outside 0..36 writes nothing, is
// reported through ctx and returns false.
bool WindHereFromAZRAN(const TrackState& ts, double sector, double rangeDeg, int hour, int16_t& wind,
                       int16_t& direction, const TrackErrorContext* ctx = nullptr);
