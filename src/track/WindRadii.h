#pragma once
// Hourly maximum wind and the 34/50/64-kt radii of every 10-degree sector,
// from the quadrant radii of the advisory's forecast points.

#include <array>
#include <cstdint>

#include "track/TrackState.h"

struct AdvyRec;
struct TrackErrorContext;

// Substitute radius (nm) of an empty quadrant when another quadrant has winds.
inline constexpr int16_t kRadiiWorkValue = 8;

// Sector profile 0..36 (nm) from the quadrant radii NE, SE, SW, NW: the
// quadrant values sit at sectors 4, 13, 22, 31, blend linearly in between,
// then each quadrant sector and north (36) become the mean of their two
// neighbours (halves to even). All four 0 gives all 0; an empty quadrant
// beside a non-empty one counts as workValue.
std::array<int16_t, kSectors> SectorProfile(int ne, int se, int sw, int nw, int workValue = kRadiiWorkValue);

// A wind rounded to the nearest 5 kt as the hourly winds are: last digit 0..2
// down to the ten, 3..7 to the ten plus 5, 8..9 up to the next ten.
int RoundWindToFive(int kt);

// Category 1..5 of the forecast maximum wind (never 0): mph = kt x 1.1508
// rounded; below 96 mph 1, 96..110 2, 111..130 3, 131..155 4, above 5.
int16_t NHCCategoryOfWind(int kt);

// Fills HourlyMaxWind (hours 0..120), Radius34Kt/50Kt/64Kt (radii to hour 72,
// 0 after), NHCMaxWind and NHCMaxCategory from the advisory, then the edge
// points and error radii (GetWindLatLons) with avgErr, the basin's average
// track error in nm at hours 0, 9, 21, 33, 45, 69, 72, 93, 117, 120.
// Needs ComputeHrlyPosits of the same advisory and mode first (returns false
// and reports through ctx when ts holds no track). After the last real
// forecast point (an absent point ends the track) the hours have no wind and
// no radii.
bool ComputeHrlyRanges(TrackState& ts, const AdvyRec& advy, bool fiveDayMode, const std::array<int16_t, 10>& avgErr,
                       const TrackErrorContext* ctx = nullptr);
