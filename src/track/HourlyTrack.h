#pragma once
// The hourly track of one advisory: where each forecast point lies in hours
// from the advisory time, and the position of every hour 0..72 (0..120 with
// the 5-day forecast), interpolated linearly along the legs between points.

#include "track/HourlyTimeView.h"
#include "track/TrackState.h"

struct AdvyRec;
struct TrackErrorContext;

// Offset (-3..5) of an advisory hour after its base hour; marked = the
// advisory's Probs[63] is exactly 1 (issued for the later base hour). An hour
// outside 0..23 gives previousOffset back.
int FcstHourOffsetFor(int advyHour, bool marked, int previousOffset);

// Number of leading forecast points that the advisory really gives (0..8):
// the first absent point (all zero) ends the forecast.
int CountRealFcstPoints(const AdvyRec& advy);

// Fills FcstHourOffset, FcstPointHours, FcstTimeLabels, HourlyLat, HourlyLon,
// LastFcstHour and RealFcstPointCount of ts from the advisory, then the forward
// speed (ComputeStormSpeed). Every hour 0..120 is written: past the mode's end
// (72 in 3-day mode) the hours continue the track's own points, so nothing of
// an earlier advisory or mode is left. An absent forecast point ends the track
// at the last real point; the hours after it stay at that position.
// times gives the labels (a short view leaves them blank). An advisory without
// a current position (or with non-finite positions) is reported through ctx,
// leaves ts invalidated and returns false.
bool ComputeHrlyPosits(TrackState& ts, const AdvyRec& advy, bool fiveDayMode, const HourlyTimeView& times,
                       const TrackErrorContext* ctx = nullptr);

// Clears every computed array and marks the state as holding no track. Called
// when the 4/5-day mode is switched, so no reader sees hours of the earlier mode.
void InvalidateHourlyArrays(TrackState& ts);

// True when ts holds a computed track of the given 4/5-day mode; readers that
// need the mode's hours ask this before reading.
inline bool TrackIsCurrent(const TrackState& ts, bool fiveDayMode)
{
    return ts.HasTrack && ts.ComputedFiveDayMode == fiveDayMode;
}
