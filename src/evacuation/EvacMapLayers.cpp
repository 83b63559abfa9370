/*
 * Computes evacuation results from the view's track, times and counties into the shared evacuation
 * state, then paints from them. The arcs are planned afresh on each draw, while the graph rows are
 * rebuilt only when the dirty flag is -1. Both layers write Pre34KtTidesOn, so it holds the result
 * of whichever wrote it last, and both raise the tidal warning only after painting succeeded.
 */
#include "evacuation/EvacMapLayers.h"

#include "core/Reporter.h"
#include "evacuation/DecisionArcs.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacBarGraph.h"

namespace {

// The warning is the tide tools' own (the hook); a build without them
// flags no location, so there is nothing to say then.
void TidalWarning(const EvacLayerHooks& hooks)
{
    if (hooks.ShowTidalFloodingWarning)
        hooks.ShowTidalFloodingWarning();
}

}  // namespace

EvacAdvisory EvacAdvisoryOf(const PlotView& view)
{
    EvacAdvisory a;
    const CoreState& core = view.core;
    const AdvyRec& active = view.Active();
    // Advisory records count from 1, so more than one element is needed before record 1 can be
    // read; otherwise the displayed advisory's name stands in.
    a.FirstStormName = core.AdvyCount > 0 && core.AdvyRecs.size() > 1 ? core.AdvyRecs[1].StormName : active.StormName;
    a.StormName = active.StormName;
    a.AdvyNumber = active.AdvyNumber;
    a.AdvyKind = active.AdvyKind;
    a.IsLatest = core.ActiveAdvy == core.AdvyCount;
    a.CurLat = active.Points[0].Lat;
    a.CurLon = active.Points[0].Lon;
    return a;
}

EvacTimes EvacTimesOf(const PlotView& view)
{
    const TimeBase& t = view.core.Time;
    return {HourlyTimeView{t.HourlyLocalTime, t.HourlyTZLabel}, HourlyTimeView{t.PastHourLocalTime, t.PastHourTZLabel}};
}

bool DecisionArcsLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.DecisionArcsOn != 0 && evac_.EvacLocCount() > 0;
}

void DecisionArcsLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    if (!v.HasTrack())
        return;
    const EvacAdvisory advy = EvacAdvisoryOf(v);
    // Without a tide check this computation is skipped and the plan works from the tide flags
    // already in the records.
    if (hooks_.Tides) {
        // Refresh the tide flags of the arc locations.
        if (!ComputeDirectHitTimes(evac_, v.track, EvacTimesOf(v), v.map.Counties, v.map.States, hooks_.Tides, advy,
                                   ctx.reporter))
            return;
    }
    const DecisionArcPlan plan = PlanDecisionArcs(evac_, v.track, v.map.Counties, v.map.States, advy);
    // Set here but never cleared here, so a later plan without rings leaves it at -1.
    if (!plan.Rings.empty())
        v.DecisionArcsDrawn = -1;
    const bool painted = PaintDecisionArcs(ctx.canvas, plan);
    evac_.Pre34KtTidesOn = plan.TidalWarning ? -1 : 0;
    if (plan.Failed)
        ctx.reporter.Message(QStringLiteral("There was an error in the Decision Arc Routines"));
    if (painted && plan.TidalWarning)
        TidalWarning(hooks_);
}

bool EvacBarGraphLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.evac.BarGraphOn == -1;
}

int EvacBarGraphLayer::RowsPerPage(const MapTransform& t) const
{
    // Size 0 means not chosen yet and counts as 1, so paging works before any options were stored.
    return BarGraphLayout(t, evac_.BarGraphSize == 0 ? 1 : evac_.BarGraphSize, evac_.BarGraphHours).RowsPerPage;
}

void EvacBarGraphLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    int16_t& dirty = v.evac.BarGraphDirty;
    if (evac_.BarGraphItems == 0)
        evac_.BarGraphItems = 1;
    bool tidal = false;
    const EvacAdvisory advy = EvacAdvisoryOf(v);
    if (dirty == -1) {
        // Starts true so that without a track the rows are still rebuilt, from the times already
        // stored in the locations.
        bool computed = true;
        if (v.HasTrack()) {
            // The graph shows every location: the single-location mode of an
            // open timeline window is left aside for this computation.
            const int16_t single = evac_.SingleEvacLocOnly;
            evac_.SingleEvacLocOnly = 0;
            computed = ComputeDirectHitTimes(evac_, v.track, EvacTimesOf(v), v.map.Counties, v.map.States, hooks_.Tides,
                                             advy, ctx.reporter);
            // Put back whether or not the computation succeeded.
            evac_.SingleEvacLocOnly = single;
        }
        // After a failed computation the flag stays -1, so the next draw tries again.
        if (computed) {
            tidal = BuildBarGraphRows(evac_, v.map.Counties);
            dirty = 0;
        }
    }
    BarGraphTitleInputs title;
    title.FirstStormName = advy.FirstStormName;
    title.AdvyNumber = advy.AdvyNumber;
    title.Hourly = EvacTimesOf(v).Hourly;
    const bool painted = PaintEvacBarGraph(ctx.canvas, evac_, title);
    evac_.Pre34KtTidesOn = tidal ? -1 : 0;
    // tidal can become true only in a rebuild, so repainting unchanged rows does not repeat the
    // warning.
    if (painted && tidal)
        TidalWarning(hooks_);
}

void InstallEvacuationLayers(PlotLayerRegistry& registry, EvacState& evac, EvacLayerHooks hooks)
{
    registry.Set(LayerSlot::DecisionArcs, std::make_unique<DecisionArcsLayer>(evac, hooks));
    registry.Set(LayerSlot::EvacBarGraph, std::make_unique<EvacBarGraphLayer>(evac, hooks));
}
