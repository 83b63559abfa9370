#pragma once
// The wind decay envelope display of the storm map (display mode 4): the
// contours of the selected envelope filled in their class colours over the
// mainland only, the base-map lines and the single-track plot laid over
// them, and a two-line caption band with the six-class legend. A pending
// GIS export of the envelope receives each contour drawn ("39" .. "127";
// the first contour whose mph label reaches the envelope's wind, other than
// class 1, ends the export).

#include "plot/GisExportWriter.h"
#include "plot/PlotLayer.h"
#include "whatif/WhatIfState.h"

// The GIS export kind of the envelope.
inline constexpr GisExportKind kGisWindEnvelope = GisExportKind::WindEnvelope;

// PlotMEOW.
class WindEnvelopeLayer : public PlotLayer {
public:
    explicit WindEnvelopeLayer(WhatIfState& w) : w_(w) {}
    void Draw(PlotContext& ctx) override;

private:
    WhatIfState& w_;
};
