/*
 * Draw turns the active advisory into one list of entries and feeds it to the stripes and the
 * flags, then adds the legend and puts the track back over them. Prepare can run earlier and
 * passes the stripe layer entries and colours from the same sources, so that a picture begun ahead
 * can match what Draw asks for. The two calls meet in stripes_ and stripesAhead_, which live as
 * long as the layer. With no advisory or no entries, Draw leaves the canvas untouched.
 */
#include "plot/WarningsLayer.h"

#include <cmath>

#include "basemap/MapColor.h"
#include "plot/ForecastTrackLayer.h"
#include "plot/StormPlotter.h"
#include "plot/StormSymbolLayer.h"
#include "plot/TextBoxes.h"
#include "plot/WarningStripesLayer.h"
#include "plot/WindRadiiLayer.h"

bool WarningsLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.plot.ShowWarnStripes != 0 || ctx.view.plot.ShowWarnFlags != 0;
}

void WarningsLayer::DrawFlag(MapCanvas& c, const FlagGeometry& g, int type, double lat, double lon,
                             const WarnColors& colors)
{
    const double a = g.Side, d = g.Inset;
    double pole = g.Size;
    c.SetDrawWidth(1);
    if (type >= 1 && type <= 4) {
        pole = type <= 2 ? g.PoleHu : g.PoleTs;
        const double h = pole;
        c.SetFillColor(colors.ForType(type));
        c.SetFillStyle(MapCanvas::FillSolid);
        // Longitude grows to the west (the legend steps right by subtracting), so lon + a puts the
        // flag left of its pole. The second box is inset by d / 2 on every edge.
        c.LineBox(lon + a, lat + h, lon, lat + h - a, mapcolor::Black);
        c.LineBoxFilled(lon + a - d / 2, lat + h - d / 2, lon + d / 2, lat + h - a + d / 2, mapcolor::Black);
        if (type <= 2) {
            c.SetFillColor(colors.ForType(type));
            c.SetFillStyle(MapCanvas::FillSolid);
            // The lower flag starts one side and one gap further down: with h 1.0, a 0.3 and Gap
            // 0.1 it reaches from lat + 0.6 to lat + 0.3.
            const double top = lat + h - a - g.Gap;
            c.LineBox(lon + a, top, lon, top - a, mapcolor::Black);
            c.LineBoxFilled(lon + a - d / 2, top - d / 2, lon + d / 2, top - a + d / 2, mapcolor::Black);
        }
    }
    c.SetFillColor(mapcolor::White);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.Circle(lon, lat, 0.05, mapcolor::Black);
    c.SetForeColor(mapcolor::Black);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.Line(lon, lat, lon, lat + pole, mapcolor::Black);
}

void WarningsLayer::Prepare(PlotContext& ctx)
{
    const PlotView& v = ctx.view;
    if (v.plot.ShowWarnStripes == 0 || !v.HasAdvisory())
        return;
    WarningStripesLayer::Prepare(ctx, CollectWarnEntries(v.Active()), WarnKindColors(), stripes_, stripesAhead_);
}

void WarningsLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    if (!v.HasAdvisory())
        return;
    const uint32_t savedFill = c.FillColor();
    const std::vector<WarnEntry> entries = CollectWarnEntries(v.Active());
    if (entries.empty())
        return;
    const WarnColors colors = WarnKindColors();

    if (v.plot.ShowWarnStripes != 0)
        WarningStripesLayer::Draw(ctx, entries, colors, &stripes_, &stripesAhead_);

    if (v.plot.ShowWarnFlags != 0) {
        const FlagGeometry g = FlagGeometryFor(v.map.MapSpanDeg);
        for (const WarnEntry& e : entries) {
            for (int ordinal : {int(e.From), int(e.To)}) {
                // A breakpoint the table does not hold gets no flag rather
                // than one at 0 N 0 W or at an earlier entry's breakpoint.
                const auto idx = FindWarnPoint(v.core.Tables, e.Area, ordinal);
                if (!idx)
                    continue;
                const WarnPointRec& p = v.core.Tables.WarnPoints[*idx];
                // A breakpoint shared by two entries is drawn once for each, its type looked up in
                // the whole list.
                DrawFlag(c, g, FlagTypeAt(entries, e.Area, ordinal, e.Type), p.Lat, p.Lon, colors);
            }
        }
    }

    const bool briefingBox = v.plot.InfoBoxOn != 0 && v.plot.InfoBoxTechnical == 0;
    if (v.BriefingMode != -1 && !briefingBox) {
        const MapTransform& t = ctx.transform;
        const MapExtent& ext = t.Extent();
        const double span = v.map.MapSpanDeg;
        DrawAnnotateBox(c, 1, 2);
        const double y = ext.BottomLat + std::abs(15.0 * t.DegPerPixY());
        c.SetFontSize(8);
        for (int k = 0; k < 4; ++k) {
            // Four equal columns: on a map 32 degrees wide the captions start 2, 10, 18 and 26
            // degrees right of the left edge.
            const double x = ext.LeftLon - span / 16 - k * span / 4;
            c.SetCurrentPos(x, y);
            c.Print(QString::fromLatin1(kWarnCaptions[k]));
            c.SetCurrentPos(x, y);
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(colors.ForType(k + 1));
            // Map degrees become canvas pixels here; the swatch then spans 24 to 5 pixels left of
            // the caption's start.
            const int px = RoundPixel(x * t.PixPerDegX() - t.PixOffsetX() - 16);
            const int py = RoundPixel(y * t.PixPerDegY() - t.PixOffsetY() + 7);
            c.SetForeColor(mapcolor::Black);
            if (!c.Rectangle(px - 8, py - 4, px + 11, py + 4))
                return;
        }
    }
    // The flags and the legend changed the fill, so the entry colour returns before other layers
    // draw.
    c.SetFillColor(savedFill);

    if (v.BriefingMode != -1) {
        ForecastTrackLayer track;
        track.Draw(ctx);
        if ((v.DisplayMode == 1 || v.DisplayMode == 2) && v.map.OverlayRedraw == 0) {
            StormSymbolLayer symbol;
            symbol.Draw(ctx);
            // The plotter's own radii layer is used, since it keeps its rings between draws.
            ctx.plotter.Radii().Draw(ctx);
        }
    }
}
