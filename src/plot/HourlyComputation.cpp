/*
 * Brings the hourly arrays up to date in three dependent steps and stops at the first that fails,
 * leaving the later ones unrun. The hook class forwards to the same function.
 */
#include "plot/HourlyComputation.h"

#include <span>

#include "core/TimeBase.h"
#include "plot/PlotView.h"
#include "track/HourlyTimeView.h"
#include "track/HourlyTrack.h"
#include "track/TrackErrorContext.h"
#include "track/WindRadii.h"

bool ComputeHourlyArrays(PlotView& view, Reporter& reporter)
{
    CoreState& core = view.core;
    if (!view.HasAdvisory())
        return false;
    if (!ComputeFcstHours(core, reporter))
        return false;
    const AdvyRec& advy = core.Active();
    const bool fiveDay = core.FiveDayMode == -1;
    const TrackErrorContext ctx = MakeTrackErrorContext(reporter, advy);
    // The spans refer to the arrays in core.Time without copying them, so those must stay in place
    // while the track is computed.
    const HourlyTimeView times{std::span<const QDateTime>(core.Time.HourlyLocalTime),
                               std::span<const QString>(core.Time.HourlyTZLabel)};
    if (!ComputeHrlyPosits(view.track, advy, fiveDay, times, &ctx))
        return false;
    return ComputeHrlyRanges(view.track, advy, fiveDay, core.Basin.AvgErr, &ctx);
}

bool ComputingPlotHooks::ComputeHourlyArrays(PlotView& view, Reporter& reporter)
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::ComputeHourlyArrays(view, reporter);
}
