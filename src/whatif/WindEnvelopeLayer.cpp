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
    return v.evac.BarGraphOn == -1 || v.StatsGraphOn == -1 || v.BriefingMode == -1;
}

// One drawn contour as the GIS export receives it.
struct ExportPart {
    QString label;
    bool final = false;  // the first class whose mph label reaches the envelope's wind
    std::vector<GeoPoint> points;
};

ExportPart MakeExportPart(int maxWind, int contour, const std::vector<MEOWPointRec>& pts)
{
    ExportPart part;
    part.label = MEOWGisLabel(contour);
    part.final = !(contour == 1 || part.label.toInt() < maxWind);
    part.points.reserve(pts.size());
    for (const MEOWPointRec& p : pts)
        part.points.push_back(GeoPoint{p.Lat, p.Lon});
    return part;
}

// Writes the drawn contours in class order up to the final one. An envelope
// stronger than every class label (above 127 kt) has no final class: its
// last contour finishes the export, so the files are written and the export
// does not stay pending.
void WriteExportParts(PlotContext& ctx, const std::vector<ExportPart>& parts)
{
    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    for (size_t i = 0; i < parts.size() && reg.GisPending(kGisWindEnvelope); ++i) {
        const bool last = parts[i].final || i + 1 == parts.size();
        reg.Gis()->WritePolygonLayer(parts[i].points, parts[i].label, last);
        if (last)
            break;
    }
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
    const bool exporting = ctx.plotter.Layers().GisPending(kGisWindEnvelope);
    std::vector<ExportPart> parts;
    const bool ok =
        PaintEnvelopeClasses(c, d, colors, ctx.transform, [&](int contour, const std::vector<MEOWPointRec>& pts) {
            if (exporting)
                parts.push_back(MakeExportPart(d.MEOWMaxWind, contour, pts));
        });
    WriteExportParts(ctx, parts);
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
