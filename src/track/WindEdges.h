#pragma once
// Edge points of the hourly wind fields and the average track-error radius.

#include <array>
#include <cstdint>

#include "track/TrackState.h"

// Average track-error radius (nm) of hour h from the basin table avgErr (nm at
// hours 0, 9, 21, 33, 45, 69, 72, 93, 117, 120), interpolated linearly between
// those fixed hours. In 3-day mode hours 70..72 run towards the 72-hour value;
// in 5-day mode towards the 93-hour value.
float AvgErrRadiusAt(int h, bool fiveDayMode, const std::array<int16_t, 10>& avgErr);

// For every hour 0..120 and sector 1..36: WindEdge34/50/64 = the hourly
// position moved by the sector's radius (nm / 60 degrees) in the sector's
// direction, the east-west move stretched by the sector stretch of the hour's
// latitude; and AvgErrRadius of every hour. A radius of 0 puts the edge on the
// centre. Past hour 72 in 3-day mode the error radius follows the 5-day table,
// so no hour keeps a value of an earlier computation.
void GetWindLatLons(TrackState& ts, bool fiveDayMode, const std::array<int16_t, 10>& avgErr);
