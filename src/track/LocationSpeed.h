#pragma once
// The location and speed statistics: one row per earlier advisory of the
// storm and one per forecast hour of the displayed advisory, on a common
// time axis of 6-hour steps.

#include <span>

#include <QString>

#include "track/HourlyTimeView.h"
#include "track/StormSpeed.h"
#include "track/TrackState.h"

class Reporter;
struct AdvyRec;

// The user's zone as the time base left it.
struct LocalZoneParams {
    int TimeZoneCode = 2;     // 1..11 (11 = the user's own offset and label)
    QString UserTZLabel;      // label of zone 11
    int TZStdOffset = -5;     // hours added to UTC in standard time
    int TZDstOffset = -4;     // hours added to UTC in daylight time
    IsDaylightFn IsDaylight;  // US daylight time at a UTC moment; none = always standard
};

// The 3-character zone label of a zone code in daylight or standard time
// (2: "EDT"/"EST", 3: "CDT"/"CST", ...; 11: userLabel; other codes: empty).
QString ZoneLabelFor(int timeZoneCode, bool daylight, const QString& userLabel);

// Rebuilds ts.LocSpeedRecs (rows 0..A+L, A = activeAdvy, L = 72 or 120),
// ts.LocSpeedDays and ts.StormYearText from advys[1..A] (advys[0] unused),
// the hourly track, winds and speeds of ts and the hourly local times. Each
// past advisory is dated in its own four-digit year. A date that cannot be
// formed, or an activeAdvy outside 1..advys.size()-1, shows "There was an
// error in the ComputeLocationSpeed routine" through reporter (when given);
// the rows written before stay, the rest are empty, LocSpeedDays keeps its
// value, and the result is false.
bool ComputeLocationSpeed(TrackState& ts, std::span<const AdvyRec> advys, int activeAdvy, bool fiveDayMode,
                          const LocalZoneParams& zone, const HourlyTimeView& times, Reporter* reporter = nullptr);
