#pragma once
// The congestion map (PlotETISCongestion): every road segment of the ETIS
// network as a line in the colour, width and dash of its congestion class
// (None thin black, Light cyan, Moderate green, Heavy blue, Extreme red,
// Closed thin black dotted; classed lines 2 pixels wide on maps of 10
// degrees or less, else 1), the route shields on maps of 10 degrees or less,
// the evacuating counties' marks at every span, a legend in a white band
// along the bottom edge, and rings at both ends of the segment picked in a
// table (ETISSelectedSegment: the picked segment's number).
//
// Drawn while the congestion map is on and the network is loaded; the
// redraw calls it in the single-track display and with the storm plots
// hidden. The layer keeps nothing between calls but the pixel table of the
// points, recomputed at each call.

#include "plot/PlotLayerRegistry.h"
#include "traffic/TrafficState.h"

// Line colour of segments whose code belongs to no class: a grey that no
// class uses, so that codes the forecast should not hold stand out.
inline constexpr uint32_t kETISUnclassedColor = 0x808080;

class ETISCongestionLayer : public PlotLayer {
public:
    explicit ETISCongestionLayer(TrafficState& t) : t_(t) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    TrafficState& t_;
};

// Fills the traffic slot of the redraw. traffic must outlive the registry.
void InstallTrafficLayers(PlotLayerRegistry& registry, TrafficState& traffic);
