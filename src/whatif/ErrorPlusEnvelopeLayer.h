#pragma once
// The combined cone and envelope display of the storm map (display mode 7):
// the 72-hour average-error cone in white with a black edge, the selected
// wind decay envelope's classes painted only where the mainland lies inside
// the cone, the cone's edge restored over them, the base-map lines and the
// single-track plot laid over everything, then a two-line caption band with
// the six-class legend. The caption also sets w.ErrorPlusMEOWTitle, the
// title the error-cone list shows in this display.
//
// The cone always ends at hour 72, also in five-day mode, and the ellipse
// setting is not consulted.

#include "plot/PlotLayer.h"
#include "whatif/WhatIfState.h"

// ComputeAvgError + PlotErrorPlusMEOW.
class ErrorPlusEnvelopeLayer : public PlotLayer {
public:
    explicit ErrorPlusEnvelopeLayer(WhatIfState& w) : w_(w) {}
    void Draw(PlotContext& ctx) override;

private:
    WhatIfState& w_;
};
