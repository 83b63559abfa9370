#pragma once
// The statistics graph as a storm layer: while StatsGraphOn is set, every
// redraw recomputes the location and speed table of the displayed advisory
// and draws the graph over the top third of the map.

#include <memory>

#include "plot/PlotLayer.h"

class LocationSpeedGraphLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
};

std::unique_ptr<PlotLayer> MakeLocationSpeedGraphLayer();
