#include "plot/WarningStripesLayer.h"

#include <utility>

#include "basemap/BaseMapPainter.h"
#include "basemap/MapState.h"

std::vector<int> WarningStripesLayer::StripeLines(const ReferenceTables& tables, int c1, int c2)
{
    std::vector<int> lines;
    const auto& pts = tables.CoastPoints;
    const int n = static_cast<int>(pts.size());
    if (c1 > c2)
        std::swap(c1, c2);
    if (c1 < 1 || c2 >= n)
        return lines;
    const auto kindAt = [&](int k) { return k >= 1 && k < n ? pts[k].Kind : int16_t(0); };
    if (kindAt(c1) == 1) {
        for (int k = c1; k < c2; ++k) {
            if (kindAt(k + 1) != 1)
                break;
            lines.push_back(k);
        }
    } else if (kindAt(c1) == 2) {
        int m = c1;
        while (true) {
            const int count = pts[m].PointCount;
            // A segment must have a point at least; a damaged count would
            // otherwise walk on the spot.
            if (count < 1)
                break;
            for (int k = m; k <= m + count - 2; ++k) {
                if (kindAt(k + 1) != 2)
                    break;
                lines.push_back(k);
            }
            const int next = m + count;
            if (next > c2 || kindAt(next) != 2)
                break;
            m = next;
        }
    }
    return lines;
}

void WarningStripesLayer::Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    const ReferenceTables& tables = v.core.Tables;
    const uint32_t savedFill = c.FillColor();
    if (entries.empty())
        return;
    const int base = StripeBaseWidth(v.map.MapSpanDeg, ctx.transform.PixPerDegX());
    static constexpr int kPassTypes[4] = {4, 2, 3, 1};
    for (int type : kPassTypes) {
        for (const WarnEntry& e : entries) {
            if (e.Type != type || v.window.Flags.ShowWarnStripes == 0)
                continue;
            const auto from = FindWarnPoint(tables, e.Area, e.From);
            const auto to = FindWarnPoint(tables, e.Area, e.To);
            // An ordinal the table does not hold has no coast to follow.
            if (!from || !to)
                continue;
            const auto lines =
                StripeLines(tables, tables.WarnPoints[*from].FirstCoastPt, tables.WarnPoints[*to].FirstCoastPt);
            const uint32_t color = colors.ForType(type);
            for (int k : lines) {
                const CoastPointRec& a = tables.CoastPoints[k];
                const CoastPointRec& b = tables.CoastPoints[k + 1];
                c.SetDrawStyle(MapCanvas::LineDash);
                c.SetDrawWidth(static_cast<int16_t>(base * StripeWidthFactor(type)));
                c.Line(a.Lon, a.Lat, b.Lon, b.Lat, color);
                c.SetDrawWidth(1);
                c.SetDrawStyle(MapCanvas::LineSolid);
            }
        }
    }
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.SetFillColor(savedFill);
    PolySet& land = v.map.Geo.Land;
    if (land.PolyCount() > 0 && static_cast<int>(land.Pixels.size()) == land.PointCount()) {
        if (!c.PolyPolyline(land.Pixels.data(), land.PointCount(), land.PolyCounts.data(), land.PolyCount(),
                            land.BoxesOrNull()))
            return;
    }
    if (v.window.Flags.FloodMode != -1)
        BaseMapPainter::DrawNames(c, v.map, v.BaseMapOptionsNow());
}
