/*
 * Connects the program's core state to the track computations. Small adapters reshape times, zone
 * settings and timeline items into the types those computations and the result lists take.
 * RecomputeTrack then runs positions before ranges on the same track state and stops at the first
 * failure.
 */
#include "track/TrackRecompute.h"

#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "track/HourlyTrack.h"
#include "track/TrackErrorContext.h"
#include "track/WindRadii.h"

HourlyTimeView TimeViewOf(const TimeBase& time)
{
    return HourlyTimeView{time.HourlyLocalTime, time.HourlyTZLabel};
}

IsDaylightFn UsDaylightRule()
{
    // When the rule gives no answer for a time, value_or(0) makes it count as standard time.
    return [](const QDateTime& utc) { return IsStandardOrDaylight(utc).value_or(0) != 0; };
}

LocalZoneParams ZoneParamsOf(const CoreState& core)
{
    LocalZoneParams z;
    z.TimeZoneCode = core.Settings.Config2.TimeZoneCode;
    z.UserTZLabel = core.Settings.Config2.UserTZLabel;
    z.TZStdOffset = core.Time.TZStdOffset;
    z.TZDstOffset = core.Time.TZDstOffset;
    z.IsDaylight = UsDaylightRule();
    return z;
}

std::vector<TimelineRowItem> TimelineRowsOf(const TimelineSettings& timeline)
{
    std::vector<TimelineRowItem> items;
    items.reserve(timeline.Items.size());
    for (const auto& it : timeline.Items)
        items.push_back({it.Landmark, it.Offset, it.Action});
    return items;
}

bool RecomputeTrack(TrackState& ts, const CoreState& core, Reporter& reporter)
{
    const AdvyRec& advy = core.Active();
    const TrackErrorContext ctx = MakeTrackErrorContext(reporter, advy);
    const bool fiveDay = core.FiveDayMode != 0;
    if (core.ActiveAdvy < 1 || core.ActiveAdvy > core.AdvyCount) {
        InvalidateHourlyArrays(ts);
        return false;
    }
    if (!ComputeHrlyPosits(ts, advy, fiveDay, TimeViewOf(core.Time), &ctx))
        return false;
    if (!ComputeHrlyRanges(ts, advy, fiveDay, core.Basin.AvgErr, &ctx)) {
        // The position step has already succeeded here, so its hours must be withdrawn or readers
        // would see a track without matching winds.
        InvalidateHourlyArrays(ts);
        return false;
    }
    return true;
}
