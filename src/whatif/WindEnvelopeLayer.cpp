#include "whatif/WindEnvelopeLayer.h"

#include "basemap/MapColor.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"
#include "whatif/EnvelopePainting.h"
#include "whatif/EnvelopeTexts.h"

namespace {

bool CaptionSuppressed(const PlotView& v)
{
    return v.window.Flags.BarGraphOn == -1 || v.StatsGraphOn == -1 || v.BriefingMode == -1;
}

void ExportContour(PlotContext& ctx, int maxWind, int contour, const std::vector<MEOWPointRec>& pts)
{
    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    if (!reg.GisPending(kGisWindEnvelope))
        return;
    const QString label = MEOWGisLabel(contour);
    const bool last = !(contour == 1 || label.toInt() < maxWind);
    std::vector<GeoPoint> geo;
    geo.reserve(pts.size());
    for (const MEOWPointRec& p : pts)
        geo.push_back(GeoPoint{p.Lat, p.Lon});
    reg.Gis()->WritePolygonLayer(geo, label, last);
}

}  // namespace

void WindEnvelopeLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    MapCanvas& c = ctx.canvas;
    const WindEnvelopeData& d = w_.Envelopes;
    const ColorSettings& colors = v.core.Settings.Colors;

    const std::vector<QPoint> land = FirstLandPolygonPixels(v.map.Geo, ctx.transform);
    const MapRegion clip = c.MakePolygonRegion(land.data(), static_cast<int>(land.size()));
    c.SetClipRegion(&clip);
    const bool ok = PaintEnvelopeClasses(
        c, d, colors, ctx.transform,
        [&](int contour, const std::vector<MEOWPointRec>& pts) { ExportContour(ctx, d.MEOWMaxWind, contour, pts); });
    // The clip goes in every case: what follows draws over the whole map.
    c.SetClipRegion(nullptr);
    c.SetFillStyle(MapCanvas::FillTransparent);
    if (!ok)
        return;

    ctx.plotter.LayStandardPlotOver(ctx, 4);
    if (CaptionSuppressed(v))
        return;
    const MapTransform& t = ctx.transform;
    const MapExtent& e = t.Extent();
    DrawAnnotateBox(c, 2, 1);
    c.SetFontSize(8);
    c.SetCurrentPos(e.LeftLon - SpanLonDeg(e) / 40, e.TopLat);
    c.Print(MEOWCaptionText(d.MEOWBasin, d.MEOWMaxWind, d.MEOWFwdSpeed));
    DrawEnvelopeLegend(c, t, colors);
}
