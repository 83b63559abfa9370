#pragma once
// The computed-answer flags of the risk profile and the advisory's local
// time, prepared before every page, summary and recalculation.

#include <cstdint>

#include <QDateTime>

struct CoreState;
struct RiskWindowState;

// Every done flag := 0 and RPLandfallHoursOnly := 0: the next page or summary
// recomputes every answer. RPLandfallHours is kept.
void ResetRiskFlags(RiskWindowState& window);

// The active advisory's time in the user's zone (TimeZoneCode of config2,
// custom zone 11 with UserTZOffset) and RPHoursSinceAdvisory: the whole
// hours 1..6 from the advisory to clockNow, else 0. clockNow is an instant
// (any time spec); both are compared in UTC, whatever zone the computer's
// clock runs in.
// Sets core.Time.StormYearText (the advisory's own year) and, for zone codes
// 1..11, core.Time.TZStdOffset/TZDstOffset; another code keeps the offsets.
// With no advisory loaded RPHoursSinceAdvisory becomes 0 and nothing else
// changes; an advisory date that does not exist also gives 0 hours.
// Returns the advisory's local time (invalid in those cases).
QDateTime ComputeAdvyLocalTime(CoreState& core, RiskWindowState& window, const QDateTime& clockNow);

// The present instant, in UTC.
QDateTime RiskClockNow();
