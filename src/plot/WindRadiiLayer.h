#pragma once
// Outlines of the 34, 50 and 64-kt wind fields around the storm at the
// displayed hour, each a closed line in its user colour (drawn in that order
// so an inner outline crossing an outer one lies on top). A pending
// wind-range GIS export is written from the same edges.

#include "plot/PlotLayer.h"

class WindRadiiLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};
