#pragma once
// The two evacuation layers of the storm map: the decision arcs (drawn among
// the overlay layers while DecisionArcsOn is set) and the evacuation bar
// graph (the last layer while BarGraphOn is -1). Both read the evacuation
// state they were made with; the display switches are the main window's.

#include <functional>
#include <memory>

#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"
#include "plot/PlotLayerRegistry.h"

// What the layers need besides the plot context. Empty hooks are skipped.
struct EvacLayerHooks {
    TideFloodCheck Tides;                            // empty: no tide configuration
    std::function<void()> ShowTidalFloodingWarning;  // the tide tools' warning; empty: none is shown
};

class DecisionArcsLayer : public PlotLayer {
public:
    DecisionArcsLayer(EvacState& evac, EvacLayerHooks hooks) : evac_(evac), hooks_(std::move(hooks)) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    EvacState& evac_;
    EvacLayerHooks hooks_;
};

class EvacBarGraphLayer : public PlotLayer {
public:
    EvacBarGraphLayer(EvacState& evac, EvacLayerHooks hooks) : evac_(evac), hooks_(std::move(hooks)) {}
    bool IsOn(const PlotContext& ctx) const override;
    // Recomputes the rows first while BarGraphDirty is -1.
    void Draw(PlotContext& ctx) override;
    // Rows a page of the graph holds on this canvas (for the paging keys).
    int RowsPerPage(const MapTransform& t) const;

private:
    EvacState& evac_;
    EvacLayerHooks hooks_;
};

// Fills the decision-arc and bar-graph slots. evac must outlive the registry.
void InstallEvacuationLayers(PlotLayerRegistry& registry, EvacState& evac, EvacLayerHooks hooks = {});

// The displayed advisory as the evacuation computations read it.
EvacAdvisory EvacAdvisoryOf(const PlotView& view);
EvacTimes EvacTimesOf(const PlotView& view);
