#pragma once
// Watches and warnings of the displayed advisory: coastal stripes and/or a
// flag on a short pole at each breakpoint (two square flags for hurricane
// kinds, one on a shorter pole for tropical-storm kinds), a four-entry
// legend in a band along the bottom edge, then the track (and in the
// single- and multi-track displays the symbol and wind radii) once more on
// top. Switches: ShowWarnStripes, ShowWarnFlags (-1 on).

#include "plot/PlotLayer.h"
#include "plot/WarningList.h"
#include "plot/WarningStripesLayer.h"

class WarningsLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
    // Begins the picture of the stripes on a worker thread when this map
    // needs a new one (see WarningStripesLayer::Prepare).
    void Prepare(PlotContext& ctx) override;

    // The flag symbol of a type at a foot point (degrees), as map boxes and
    // the pole; a type outside 1..4 draws the pole alone (height s).
    static void DrawFlag(MapCanvas& canvas, const FlagGeometry& g, int type, double lat, double lon,
                         const WarnColors& colors);

private:
    StripePicture stripes_;
    StripesAhead stripesAhead_;
};
