/*
 * Draws the stored overlay storms on one map, each with its own symbol shape, and then a legend
 * that pairs shapes with names. For each plotted slot the order is cone, past track, then forecast
 * hours; the displayed storm's average-error cone follows after all overlays, and the legend band
 * comes last, on top. Plotted overlays are numbered by a running count, not by slot, and the
 * legend relies on that same count to find each shape. A failed symbol or overlay cone clears
 * ctx.ok and ends the drawing.
 */
#include "plot/OverlayTracksLayer.h"

#include <algorithm>
#include <vector>

#include "basemap/MapColor.h"
#include "plot/CaptionText.h"
#include "plot/LabelPlan.h"
#include "plot/PastTrackLayer.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"
#include "plot/TrackMarks.h"

QString OverlayLegendText(const QString& stormName, int advyNumber, const QString& timeLabel)
{
    // The name is padded or cut to six characters so that the columns line up: "KATRINA" with
    // advisory 5 starts "KATRIN 05".
    const QString name = (TrimRight(stormName) + QStringLiteral("      ")).left(6);
    // Two digits at least; advisory 105 stays 105 (never "05").
    const QString num = QString::number(advyNumber).rightJustified(2, QLatin1Char('0'));
    return name + ' ' + num + QStringLiteral("  ") + timeLabel.leftJustified(13, ' ', true);
}

namespace {

bool DrawShape(MapCanvas& c, QPoint centre, int shape, int halfSize)
{
    std::vector<QPoint> pts = OverlayShapeOffsets(shape, halfSize);
    // The offsets are relative to the symbol's centre, so they are shifted to map pixels before
    // the polygon is drawn.
    for (QPoint& p : pts)
        p += centre;
    c.SetPolyFillMode(MapCanvas::FillWinding);
    return c.Polygon(pts.data(), static_cast<int>(pts.size()));
}

// Shapes 1..7 serve the overlays; an eighth overlay repeats the first shape.
int ShapeOfOverlay(int j)
{
    return (j - 1) % 7 + 1;
}

}  // namespace

void OverlayTracksLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const MapExtent& e = t.Extent();
    const int s = ctx.symbolHalfSize;
    const PlotLayerRegistry& reg = ctx.plotter.Layers();

    std::vector<QString> legend;
    const AdvyRec& active = v.Active();
    // The displayed storm must be entry 1, since the legend loop below gives that entry its own
    // shape.
    legend.push_back(OverlayLegendText(active.StormName, active.AdvyNumber, v.track.FcstTimeLabels[1]));

    int j = 0;
    for (int d = 1; d <= kOverlaySlots; ++d) {
        const OverlayRec& o = v.plot.Overlays[d];
        if (o.State != 1)
            continue;
        // Counts only plotted slots: with slots 2 and 5 in use they become overlays 1 and 2 and
        // legend entries 2 and 3.
        ++j;
        // Without a registered cone layer the overlay is drawn without its cone; only a cone that
        // fails to draw stops the work.
        if (v.ErrorConeMode != 0 && reg.OverlayCone() && !reg.OverlayCone()->DrawCone(ctx, d)) {
            ctx.ok = false;
            return;
        }
        legend.push_back(OverlayLegendText(o.StormName, o.AdvyNumber, o.FcstLabels[1]));
        const int shape = ShapeOfOverlay(j);
        // The arrays end at index 150, and the clamp keeps k + 1 below within that.
        const int pastCount = std::clamp<int>(o.AdvyIndex, 0, 150);
        // An overlay of the displayed storm itself, say another advisory, gets only its forecast
        // hours here and no past track.
        if (o.StormName != active.StormName) {
            bool nameBoxDrawn = false;
            // Each pass draws the segment from k to k + 1 and a symbol at its far end, so position
            // 1 gets no symbol and a single position draws nothing.
            for (int k = 1; k <= pastCount - 1; ++k) {
                const GeoPoint at{o.PastLat[k + 1], o.PastLon[k + 1]};
                c.Line(o.PastLon[k], o.PastLat[k], at.Lon, at.Lat, mapcolor::Black);
                c.SetDrawStyle(MapCanvas::LineSolid);
                // The name goes once per overlay, at the first position far enough inside the map
                // edges.
                if (!nameBoxDrawn &&
                    InsideNameBoxMargin(at.Lat, at.Lon, e.TopLat, e.LeftLon, e.BottomLat, e.RightLon)) {
                    nameBoxDrawn = true;
                    DoTextBox(c, at.Lon, at.Lat, TrimRight(o.StormName) + QString::number(o.Year), mapcolor::Black,
                              mapcolor::Yellow, -s, 0);
                }
                c.SetFillStyle(MapCanvas::FillSolid);
                uint32_t fill = 0;
                // When no wind colour applies the symbol stays hollow, and the map shows through
                // it.
                if (IntensityFill(o.PastWind[k + 1], v.Wind34Color, v.Wind50Color, v.Wind64Color, fill))
                    c.SetFillColor(fill);
                else
                    c.SetFillStyle(MapCanvas::FillTransparent);
                c.SetForeColor(mapcolor::Black);
                if (!DrawShape(c, t.ToPixel(at.Lat, at.Lon), shape, s)) {
                    ctx.ok = false;
                    return;
                }
            }
        }
        const int offset = v.track.FcstHourOffset;
        for (int h = 1; h <= 72; ++h) {
            // With offset 0 the large symbols fall on hours 3, 9, 15 and so on. With offset 2,
            // hour 1 also passes the test (1 + 2 + 3 = 6), but it lies before the offset and is
            // made small again, so the first large one is hour 7.
            int half = (h + offset + 3) % 6 == 0 ? s : 1;
            if (h > 0 && h < offset)
                half = 1;
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(mapcolor::Black);
            if (!DrawShape(c, t.ToPixel(o.HourlyLat[h], o.HourlyLon[h]), shape, half)) {
                ctx.ok = false;
                return;
            }
        }
    }

    if (v.ErrorConeMode != 0) {
        // This changes the view itself, and the hour stays 0 after the layer is done.
        v.DisplayHour = 0;
        ctx.plotter.ConeDisplayPreamble(ctx);
        if (!reg.Draw(LayerSlot::AvgError, ctx))
            return;
    }

    // Legend band: one line for up to four entries, two beyond; the cone
    // display adds a line for its sentence.
    int lines = j < 4 ? 1 : 2;
    if (v.ErrorConeMode != 0)
        ++lines;
    c.SetForeColor(mapcolor::Black);
    DrawAnnotateBox(c, lines, 1);
    const double span = SpanLonDeg(e);
    c.SetFontSize(8);
    if (v.ErrorConeMode != 0) {
        // The sentence takes the last line of the band, below the storm entries.
        c.SetCurrentPos(e.LeftLon - span / 30, BandLineLat(t, lines, 1, lines));
        c.Print(QStringLiteral(
            "Assuming AVERAGE FORECAST ERROR - these storms could track anywhere in these swaths in next 72 hours"));
    }
    const int top = t.RoundY(e.TopLat);
    // Four entries to a row, two rows: an eighth overlay (a ninth entry) has
    // no column of its own and is left out of the legend.
    for (int entry = 1; entry <= static_cast<int>(legend.size()) && entry <= 8; ++entry) {
        const bool secondRow = entry >= 5;
        const int column = secondRow ? entry - 5 : entry - 1;
        // Subtracting moves east because longitude is west-positive. Entry 6 is column 1 of the
        // second row: on a map 40 degrees wide it starts 10 + 1.33 degrees from the left edge.
        const double x = e.LeftLon - span / 4 * column - span / 30;
        c.SetCurrentPos(x, secondRow ? BandLineLat(t, lines, 1, 2) : e.TopLat);
        c.Print(legend[entry - 1]);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(mapcolor::Black);
        // The symbol stands 8 pixels left of its text, 6 pixels below the map's top edge for the
        // first row and 21 for the second.
        const QPoint centre(t.RoundX(x) - 8, top + (secondRow ? 21 : 6));
        // Shape 8 is kept for the displayed storm; entry - 1 is the overlay's running number,
        // which gives the same shape as on the map.
        if (!DrawShape(c, centre, entry == 1 ? 8 : ShapeOfOverlay(entry - 1), 4)) {
            ctx.ok = false;
            return;
        }
    }
}
