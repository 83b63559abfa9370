/*
 * Draws a loaded rainfall forecast on the map in two passes and exports it on request. Draw first
 * converts the forecast points to pixels, then hands over to the fill pass or the label pass, and
 * last to the export if one is pending. Contours are slices (Start, PointCount) of one shared
 * point list, so the pixel list must keep the same indexes as that list. The free functions at the
 * top derive colour, identifier and caption from a contour's or day's text.
 */
#include "hydro/RainForecastLayer.h"

#include "hydro/NOAATideGageLayer.h"

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"
#include "hydro/RiverLayers.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"

namespace {

constexpr double kAmountsMaxSpanDeg = 55.0;  // wider maps get no amount labels
constexpr int kCaptionLinePixels = 15;

// Longitudes grow westward here, so RightLon is the smaller one. On a map 24 degrees wide a label
// must lie at least 3 degrees inside the east edge and 2 inside the west edge.
bool InInnerWindow(const MapExtent& e, double lon, double lat)
{
    const double span = SpanLonDeg(e);
    const double spanLat = SpanLatDeg(e);
    // Keep labels off the map's edges: a wide margin at the east side, where
    // the legend boxes sit, narrower ones elsewhere.
    return lon > e.RightLon + span / 8 && lon < e.LeftLon - span / 12 && lat > e.BottomLat + spanLat / 12 &&
           lat < e.TopLat - spanLat / 12;
}

}  // namespace

uint32_t RainFillColor(const QString& label)
{
    // Half-even rounding sends 0.50 to 0 and so to the first colour, while 0.75 rounds to 1 and
    // takes the second.
    const int64_t cls = RoundHalfEven(LegacyVal(label));
    return cls < 1 ? LegacyRGB(0, 255, 0, false) : LegacyRGB(0, 220, 0, true);
}

QString RainGisId(const QString& label)
{
    // Rounding matters because the product can fall just short of the whole number: 0.29 times 100
    // comes out slightly below 29, and cutting it off would give 28.
    return QString::number(RoundHalfEven(LegacyVal(label) * 100.0));
}

QString RainCaptionText(const QPFForecast& f, int day, bool stormPlotsHidden)
{
    // A day outside 0 to 3 uses entry 0, which keeps the index within the per-day arrays.
    const size_t d = static_cast<size_t>(day >= 0 && day <= 3 ? day : 0);
    QString time;
    const QDateTime& t = f.DayEndTimes[d];
    if (t.isValid())
        time = QStringLiteral("  ") + t.toString(QStringLiteral("MM/dd/yy")) + QStringLiteral("  ") +
               t.toString(QStringLiteral("HH")) + f.DayEndLabels[d].left(1);
    else
        time = f.ValidTexts[d];  // no usable issue time: the file's own words
    QString text = SampleLead(f.Sample) + f.DayCaptions[d] + time;
    if (!stormPlotsHidden)
        text += QStringLiteral(" - Forecast may not reflect the latest storm forecast track");
    return text;
}

bool RainForecastLayer::IsOn(const PlotContext& ctx) const
{
    // The flag counts as set at -1, not at 1; day 0 switches the layer off.
    return ctx.view.hydro.RainDayShown >= 1 && ctx.view.hydro.RainDayShown <= 3 && ctx.view.hydro.QPFLoaded == -1;
}

void RainForecastLayer::Draw(PlotContext& ctx)
{
    QPFForecast& f = h_.QPF;
    const int day = ctx.view.hydro.RainDayShown;
    // Refilled on every draw, in both passes, since the pixels hold for the current transform
    // alone.
    f.ContourPixels.resize(f.Points.size());
    for (size_t i = 0; i < f.Points.size(); ++i)
        f.ContourPixels[i] = ctx.transform.ToPixel(f.Points[i].Lat, f.Points[i].Lon);

    MapCanvas& c = ctx.canvas;
    c.SetForeColor(mapcolor::Black);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetPolyFillMode(MapCanvas::FillWinding);
    if (ctx.labelPass)
        LabelPass(ctx, day);
    else
        FillPass(ctx, day);
    if (ctx.plotter.Layers().GisPending(GisExportKind::RainDay))
        ExportDay(ctx, day);
}

void RainForecastLayer::ExportDay(PlotContext& ctx, int day)
{
    const QPFForecast& f = h_.QPF;
    GisExportWriter* gis = ctx.plotter.Layers().Gis();
    // The contours are collected before any is written, because the writer has to be told which
    // polygon is the last.
    std::vector<const QPFContour*> contours;
    for (const QPFContour& k : f.Contours)
        if (k.Day == day && k.PointCount > 0 && k.Start >= 0 &&
            static_cast<size_t>(k.Start) + static_cast<size_t>(k.PointCount) <= f.Points.size())
            contours.push_back(&k);
    if (contours.empty()) {
        // Nothing would ever finish the files: end the export and say why.
        gis->CancelPending();
        ctx.reporter.Message(QStringLiteral("No rainfall could be exported: the HPC rainfall forecast has no "
                                            "contours for day ") +
                                 QString::number(day) + QLatin1Char('.'),
                             MsgIcon::Exclamation);
        return;
    }
    std::vector<GeoPoint> ring;
    for (size_t i = 0; i < contours.size(); ++i) {
        const QPFContour& k = *contours[i];
        ring.clear();
        for (int p = 0; p < k.PointCount; ++p) {
            const QPFPoint& q = f.Points[static_cast<size_t>(k.Start + p)];
            ring.push_back({q.Lat, q.Lon});
        }
        // The last argument is true for the final contour only. With three contours that is at i =
        // 2.
        gis->WritePolygonLayer(ring, RainGisId(k.Label), i + 1 == contours.size());
    }
}

void RainForecastLayer::FillPass(PlotContext& ctx, int day)
{
    QPFForecast& f = h_.QPF;
    MapCanvas& c = ctx.canvas;
    // Painting follows the stored order, so where contours overlap the later one covers the
    // earlier.
    for (const QPFContour& k : f.Contours) {
        if (k.Day != day)
            continue;
        // An outline of fewer than three points encloses nothing; it is
        // passed over rather than ending the drawing of the other contours.
        if (k.PointCount < 3 || k.Start < 0 || k.Start + k.PointCount > static_cast<int>(f.ContourPixels.size()))
            continue;
        c.SetFillColor(RainFillColor(k.Label));
        c.SetForeColor(kRainOutlineColor);
        // A failed polygon call ends the pass, leaving the remaining contours unpainted.
        if (!c.Polygon(&f.ContourPixels[static_cast<size_t>(k.Start)], k.PointCount))
            return;
        c.SetForeColor(mapcolor::White);
    }
}

void RainForecastLayer::LabelPass(PlotContext& ctx, int day)
{
    const QPFForecast& f = h_.QPF;
    MapCanvas& c = ctx.canvas;
    const MapExtent& e = ctx.transform.Extent();
    const double span = SpanLonDeg(e);
    c.SetFillColor(mapcolor::White);
    if (span <= kAmountsMaxSpanDeg) {
        for (const QPFContour& k : f.Contours) {
            if (k.Day != day)
                continue;
            const QString text = k.Label + QStringLiteral(" \"");
            // Looks for the first point that, shifted by 0.1 degree, falls in the inner window,
            // and puts the amount there. The break gives each contour one label at most; a contour
            // with no such point gets none.
            for (int i = 0; i < k.PointCount; ++i) {
                const size_t at = static_cast<size_t>(k.Start + i);
                if (at >= f.Points.size())
                    break;
                c.SetDrawStyle(MapCanvas::LineSolid);
                const double lon = f.Points[at].Lon + 0.1;
                const double lat = f.Points[at].Lat + 0.1;
                if (InInnerWindow(e, lon, lat)) {
                    DoTextBox(c, static_cast<float>(lon), static_cast<float>(lat), text, mapcolor::Black,
                              mapcolor::White, -4, 0);
                    break;
                }
            }
        }
    }

    const bool hidden = ctx.view.StormPlotsHidden == -1;
    c.SetForeColor(mapcolor::Black);
    // With the storm plots shown the caption carries the extra notice, so the box is asked for 2
    // instead of 1 and the text starts at pixel row 15 instead of the top edge.
    DrawAnnotateBox(c, hidden ? 1 : 2, 1);
    const double y = hidden ? e.TopLat : ctx.transform.Lat(kCaptionLinePixels);
    c.SetCurrentPos(e.LeftLon - span / 50, y);
    c.SetFontSize(8);
    c.SetForeColor(mapcolor::Black);
    c.Print(RainCaptionText(f, day, hidden));
}

void InstallHydroLayers(PlotLayerRegistry& registry, HydroState& hydro)
{
    // The layer keeps a reference to hydro, so a forecast loaded later is seen without installing
    // the layer again.
    registry.Set(LayerSlot::RainForecast, std::make_unique<RainForecastLayer>(hydro));
    InstallRiverLayers(registry, hydro.rivers);
    InstallTideLayers(registry, hydro);
}
