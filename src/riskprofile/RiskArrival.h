#pragma once
// Arrival tests of the risk profile on the displayed advisory's hourly track.

#include <vector>

struct CountyRec;
struct TrackState;

// First forecast hour 0..72 at which the county is inside the 34-kt wind
// field (a reference point nearer the centre than the 34-kt edge of its
// sector, a radius under 5 nm counting as none) or the centre passes between
// two of its reference points (sectors 15 to 21 apart); 73 when none.
int TropStormArrivalHour(const TrackState& track, const CountyRec& county);

// First forecast hour 0..72 at which the centre lies inside one of the
// counties' five-point reference polygons (winding rule, in degrees); -1 when none.
int LandfallHour(const TrackState& track, const std::vector<const CountyRec*>& counties);
