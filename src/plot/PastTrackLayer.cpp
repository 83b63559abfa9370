/*
 * Draws the storm's track one advisory step at a time, each pass joining record u to u + 1 and
 * marking the later position. The displayed advisory splits the steps: earlier ones get solid
 * lines and squares, later ones dashed lines and circles, or nothing. Labels are chosen separately
 * in the same loop, so hiding the track ahead does not remove them.
 */
#include "plot/PastTrackLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "plot/CaptionText.h"
#include "plot/LabelPlan.h"
#include "plot/TextBoxes.h"
#include "plot/TrackLabelLayer.h"
#include "plot/TrackLabelText.h"

// Leaves fill untouched when it returns false, so test the result first. A threshold belongs to
// the stronger band: 49 kt gives wind34, 50 kt wind50 and 64 kt wind64.
bool IntensityFill(int windKt, uint32_t wind34, uint32_t wind50, uint32_t wind64, uint32_t& fill)
{
    if (windKt < 34)
        return false;
    fill = windKt < 50 ? wind34 : windKt < 64 ? wind50 : wind64;
    return true;
}

void PastTrackLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const CoreState& core = v.core;
    if (!v.HasAdvisory())
        return;
    const MapExtent& e = t.Extent();
    const int s = ctx.symbolHalfSize;
    const LabelSettings labels = v.Labels();
    const int every = labels.LabelEvery;
    const int active = core.ActiveAdvy;
    const int count = std::min<int>(core.AdvyCount, static_cast<int>(core.AdvyRecs.size()) - 1);
    bool nameBoxDrawn = false;
    int fullCounted = 0;
    // Marks fall on u + 1, so record 1 gets none, and a lone advisory draws nothing here.
    for (int u = 1; u <= count - 1; ++u) {
        const AdvyPointRec& from = core.AdvyRecs[u].Points[0];
        const AdvyPointRec& at = core.AdvyRecs[u + 1].Points[0];
        const bool ahead = u >= active;
        if (!(ahead && v.HideActualTrackAhead != 0)) {
            // The actual track after the shown advisory is dashed, with round
            // marks: dotted, beside the forecast's row of square dots, it
            // read as a second forecast.
            if (ahead)
                c.SetDrawStyle(MapCanvas::LineDash);
            c.Line(from.Lon, from.Lat, at.Lon, at.Lat, mapcolor::Blue);
            c.SetDrawStyle(MapCanvas::LineSolid);
            // The box goes to the first drawn position inside the margin, so a track that enters
            // the map late is still named.
            if (!nameBoxDrawn && InsideNameBoxMargin(at.Lat, at.Lon, e.TopLat, e.LeftLon, e.BottomLat, e.RightLon)) {
                nameBoxDrawn = true;
                const AdvyRec& r = core.AdvyRecs[u];
                const QString text = TrimRight(r.StormName) + QString::number(AdvisoryYear(r, core.AdvyRecs[1]));
                DoTextBox(c, at.Lon, at.Lat, text, mapcolor::Black, mapcolor::White, -s, 0);
            }
            c.SetFillStyle(MapCanvas::FillSolid);
            uint32_t fill = 0;
            if (IntensityFill(at.MaxWind, v.Wind34Color, v.Wind50Color, v.Wind64Color, fill))
                c.SetFillColor(fill);
            else
                c.SetFillStyle(MapCanvas::FillTransparent);
            c.SetForeColor(mapcolor::Black);
            const QPoint p = t.ToPixel(at.Lat, at.Lon);
            const bool drawn = ahead ? c.Ellipse(p.x() - s - 1, p.y() - s - 1, p.x() + s + 1, p.y() + s + 1)
                                     : c.Rectangle(p.x() - s, p.y() - s, p.x() + s, p.y() + s);
            if (!drawn) {
                ctx.ok = false;
                return;
            }
        }
        if (labels.LabelsOn != 0) {
            // k counts back from the displayed advisory while u counts up. With active 6 and every
            // 2, k runs 5, 4, 3, 2, 1; if all are kind 1, the labels fall on 4 and 2.
            const int k = active - u;
            if (k >= 1 && core.AdvyRecs[k].AdvyKind == 1) {
                ++fullCounted;
                if (fullCounted % every == 0)
                    TrackLabelLayer::GetAdvyPlotLabel(ctx, k);
            }
            // The last record gets its label whatever its kind or the label step.
            if (u == count - 1)
                TrackLabelLayer::GetAdvyPlotLabel(ctx, count);
        }
    }
}
