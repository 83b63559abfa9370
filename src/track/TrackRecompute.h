#pragma once
// The track computations on the program's own state: what the redraw, the
// result lists and the mode switch call.

#include <vector>

#include "track/HourlyTimeView.h"
#include "track/LocationSpeed.h"
#include "track/TrackGridRows.h"
#include "track/TrackState.h"

struct CoreState;
struct TimeBase;
struct TimelineSettings;
class Reporter;

// A view of the core's hourly local times and zone labels; valid while time lives.
HourlyTimeView TimeViewOf(const TimeBase& time);

// The US daylight rule of the time base.
IsDaylightFn UsDaylightRule();

// The user's zone as the time base uses it (zone code, custom label, offsets).
LocalZoneParams ZoneParamsOf(const CoreState& core);

// The user's timeline items as the single-place list places them.
std::vector<TimelineRowItem> TimelineRowsOf(const TimelineSettings& timeline);

// Hourly track (with forward speed), hourly winds, radii, edge points and
// error radii of core's displayed advisory in core's 4/5-day mode, with the
// basin's average-error table. ComputeFcstHours must have run for the same
// advisory (its labels are read). Errors go to reporter as module errors; on
// any failure ts holds no track (HasTrack false) and the result is false.
bool RecomputeTrack(TrackState& ts, const CoreState& core, Reporter& reporter);
