#include "plot/WindRadiiLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/WindRadiiContour.h"

void WindRadiiLayer::Draw(PlotContext& ctx)
{
    if (!ctx.view.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const TrackState& tr = ctx.view.track;
    const int hour = std::clamp<int>(ctx.view.DisplayHour, 0, kTrackHours - 1);
    const int width = WindContourLineWidth(SpanLonDeg(t.Extent()));
    const HourSectorEdges* edges[3] = {&tr.WindEdge34, &tr.WindEdge50, &tr.WindEdge64};
    const uint32_t colors[3] = {ctx.view.Wind34Color, ctx.view.Wind50Color, ctx.view.Wind64Color};
    for (int level = 0; level < 3; ++level) {
        const auto pts = WindContourPoints(*edges[level], hour);
        QPoint px[37];
        for (int k = 0; k < 37; ++k)
            px[k] = t.ToPixel(pts[k].Lat, pts[k].Lon);
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetForeColor(colors[level]);
        c.SetDrawWidth(static_cast<int16_t>(width));
        const bool drawn = c.Polyline(px, 37);
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
        if (!drawn)
            return;
    }

    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    if (reg.GisPending(GisExportKind::WindRanges)) {
        for (const WindRangeLayer& l : WindRangeExportLayers(tr, hour))
            reg.Gis()->WritePolygonLayer(l.Points, l.Name, l.Last);
    }
}
