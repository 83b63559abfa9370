#pragma once
// The NOAA tide gages on the storm map (DrawNOAATideGages): a white circle
// with a black outline at each gage position, with a bold "T" beside it on
// maps less than 11 degrees wide. Drawn while the gages are shown
// (NOAATideGagesShown -1) and their positions are loaded, also with the storm
// plots hidden.

#include "hydro/HydroState.h"
#include "plot/PlotLayerRegistry.h"

// Circle radius (degrees of longitude) at a map span (degrees): span / 80
// below 11, / 160 up to 24, / 220 up to 30, / 320 beyond.
double NOAATideGageRadius(double mapSpanDeg);

class NOAATideGageLayer : public PlotLayer {
public:
    // tides must outlive the layer.
    explicit NOAATideGageLayer(const TideState& tides) : tides_(tides) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    const TideState& tides_;
};

// Fills the tide gage slot. hydro must outlive the registry.
void InstallTideLayers(PlotLayerRegistry& registry, HydroState& hydro);
