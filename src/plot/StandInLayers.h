#pragma once
// Until the what-if and swath layers exist, their display modes show the
// standard single-track plot laid over the base map, as those layers will lay
// it over their fills: the storm is never missing from a display mode.

#include "plot/PlotLayerRegistry.h"

class StandardPlotOverLayer : public PlotLayer {
public:
    explicit StandardPlotOverLayer(int displayMode) : mode_(displayMode) {}
    void Draw(PlotContext& ctx) override;

private:
    int mode_;
};

// Fills the empty slots of the wind-swath, envelope and cone displays with
// StandardPlotOverLayer; filled slots are left alone.
void InstallSpecialDisplayStandIns(PlotLayerRegistry& registry);
