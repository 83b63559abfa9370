/*
 * Draws the tide gage circles on the storm map and registers the layer that does so. The layer
 * holds a reference to the shared TideState, so positions loaded after installation appear at the
 * next drawing without registering it again.
 */
#include "hydro/NOAATideGageLayer.h"

#include "basemap/MapColor.h"

double NOAATideGageRadius(double span)
{
    // The divisor grows with the span to keep circles small on wide maps: a span of 10 gives 0.125
    // degree, 20 also 0.125, and 30 about 0.136.
    if (span < 11)
        return span / 80;
    if (span <= 24)
        return span / 160;
    if (span <= 30)
        return span / 220;
    return span / 320;
}

bool NOAATideGageLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.hydro.NOAATideGagesShown == -1 && tides_.NOAATidePositionsLoaded == -1;
}

void NOAATideGageLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const double span = ctx.view.map.MapSpanDeg;
    const double r = NOAATideGageRadius(span);
    // Same bound as in the map pick, so each circle drawn can also be clicked.
    const size_t last = std::min(tides_.NOAATideGagePositions.size(),
                                 static_cast<size_t>(std::max<int>(tides_.NOAATideGageCount, 0)) + 1);
    c.SetFillColor(mapcolor::White);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetDrawWidth(1);
    for (size_t i = 1; i < last; ++i) {
        const NOAATideGagePosition& p = tides_.NOAATideGagePositions[i];
        c.Circle(p.Lon, p.Lat, r, mapcolor::Black);
        if (span < 11) {
            c.SetForeColor(mapcolor::Black);
            c.SetFontBold(true);
            // The offsets are fractions of the span, like the radius, so the letter keeps its
            // place relative to the circle at any zoom.
            c.SetCurrentPos(p.Lon + span / 200, p.Lat + span / 150);
            c.Print(QStringLiteral("T"));
            c.SetFontBold(false);
        }
    }
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetDrawWidth(1);
}

void InstallTideLayers(PlotLayerRegistry& registry, HydroState& hydro)
{
    registry.Set(LayerSlot::TideGages, std::make_unique<NOAATideGageLayer>(hydro.tides));
}
