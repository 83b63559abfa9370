#pragma once
// Forward speed of the hourly track, and the local-time labels of the past
// advisories of the loaded storm.

#include <functional>
#include <span>

#include <QDateTime>
#include <QLocale>

#include "track/TrackState.h"

struct AdvyRec;
struct TrackErrorContext;

// HourlySpeed[h] (knots, unrounded) = flat-earth distance from hour h-1 to h
// with the longitude factor of hour h's latitude, for h = 1..72 (1..120 with
// the 5-day forecast); HourlySpeed[0] = HourlySpeed[1]; hours past the mode's
// end are 0. MeanSpeed36 = mean of hours 1..36, rounded half to even.
void ComputeStormSpeed(TrackState& ts, bool fiveDayMode);

// Tells whether US daylight time is in force at a UTC moment (the core's
// IsStandardOrDaylight).
using IsDaylightFn = std::function<bool(const QDateTime& utc)>;

// PastPosLabels[i] for advisories i = 1..advyCount of advys (advys[0] unused):
// the advisory's UTC time in its own four-digit year, shifted by dstOffset or
// stdOffset hours (by isDaylight), as the locale's short date, a blank and the
// long time without zone; the date alone at local midnight; left-aligned in 22
// characters. Entries 0 and above advyCount are not changed. An advisory whose
// date cannot be formed is reported through ctx and ends the run (later labels
// keep their text); returns false then.
bool ComputePastPositHours(TrackState& ts, std::span<const AdvyRec> advys, int advyCount, int stdOffset, int dstOffset,
                           const IsDaylightFn& isDaylight, const QLocale& locale = QLocale::system(),
                           const TrackErrorContext* ctx = nullptr);

// UTC date-time of an advisory from its own year, month, day and hour; invalid
// when they do not form a date.
QDateTime AdvisoryUtcTime(const AdvyRec& advy);
