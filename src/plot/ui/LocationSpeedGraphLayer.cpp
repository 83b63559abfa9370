/*
 * Draws the location speed graph as a plot layer while StatsGraphOn is set. Draw recomputes the
 * speeds into the track state each time, then hands them to the graph with the storm's details.
 */
#include "plot/ui/LocationSpeedGraphLayer.h"

#include <span>

#include "core/CoreState.h"
#include "track/LocationSpeed.h"
#include "track/TrackRecompute.h"
#include "track/ui/LocationSpeedGraph.h"

bool LocationSpeedGraphLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.StatsGraphOn != 0;
}

void LocationSpeedGraphLayer::Draw(PlotContext& ctx)
{
    CoreState& core = ctx.view.core;
    if (core.AdvyCount < 1 || core.ActiveAdvy < 1 || core.ActiveAdvy > core.AdvyCount)
        return;
    // Records count from 1, so the span needs one more for slot 0: 12 advisories give 13 elements,
    // 0 to 12.
    const std::span<const AdvyRec> advys(core.AdvyRecs.data(), static_cast<size_t>(core.AdvyCount) + 1);
    ComputeLocationSpeed(ctx.view.track, advys, core.ActiveAdvy, core.FiveDayMode != 0, ZoneParamsOf(core),
                         TimeViewOf(core.Time), &ctx.reporter);
    LocationSpeedGraphInputs in;
    in.StormName = core.AdvyRecs[1].StormName;
    in.AdvyNumber = core.Active().AdvyNumber;
    in.ActiveAdvy = core.ActiveAdvy;
    in.AdvyCount = core.AdvyCount;
    in.FiveDayMode = core.FiveDayMode != 0;
    DrawLocationSpeedGraph(ctx.canvas, ctx.view.track, in);
}

std::unique_ptr<PlotLayer> MakeLocationSpeedGraphLayer()
{
    return std::make_unique<LocationSpeedGraphLayer>();
}
