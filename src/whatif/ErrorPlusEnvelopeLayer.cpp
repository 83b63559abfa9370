/*
 * Draws the cone and the decay envelope in one pass, from the forecast track to the caption. Each
 * stage leaves its result in the shared what-if state for the next: the error computation, the
 * circles made from it, then the traced outline. That outline serves as the white cone, as half of
 * the land clip and as the restored edge. A failed stage ends the drawing early, so the storm plot
 * and caption appear only over a finished cone.
 */
#include "whatif/ErrorPlusEnvelopeLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"
#include "whatif/AltTracks.h"
#include "whatif/AvgErrorCone.h"
#include "whatif/EnvelopePainting.h"
#include "whatif/EnvelopeTexts.h"
#include "whatif/ErrorConeLayers.h"

namespace {

constexpr int kMode = 7;

// These switches count as on only at -1; another non-zero value does not hold the caption back.
bool CaptionSuppressed(const PlotView& v)
{
    return v.evac.BarGraphOn == -1 || v.StatsGraphOn == -1 || v.BriefingMode == -1;
}

}  // namespace

void ErrorPlusEnvelopeLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    if (!v.HasTrack()) {
        // No forecast to build a cone on: the storm plot alone.
        ctx.plotter.LayStandardPlotOver(ctx, kMode);
        return;
    }
    const TrackState& tr = v.track;
    ComputeAvgError(w_, tr, v.core.Basin.ErrConeFactor, v.FiveDayMode == -1);

    // The 72-hour cone, whatever the forecast's length.
    CopyTrackToCone(w_, tr);
    // The last hour is capped, not stretched: a 120-hour forecast gives 72, a 48-hour one stays
    // 48.
    ComputeAvgErrPlot(w_, v.core.Basin.AvgErr, std::min<int>(tr.LastFcstHour, 72), tr.FcstPointHours[2], tr.Radius34Kt,
                      false, t);
    const MapRegion circles = ConeCircleRegion(w_, c);
    // A start outside the cone leaves no outline to draw: the drawing ends.
    if (!TraceConeOutline(w_, circles, tr.HourlyLat[0], tr.HourlyLon[0], t))
        return;
    // A reference into the shared state, not a copy: another trace into w_ before the last Polygon
    // call would change the shape being drawn.
    const std::vector<QPoint>& outline = w_.OutlinePixels;
    const int n = static_cast<int>(outline.size());

    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(mapcolor::White);
    c.SelectSolidBrush(mapcolor::White);
    c.SetPolyFillMode(MapCanvas::FillWinding);
    c.SetForeColor(mapcolor::Black);
    const bool coneOk = n >= 3 && c.Polygon(outline.data(), n);
    c.SelectCanvasBrush();
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    if (!coneOk)
        return;

    // Land inside the cone: the mainland polygon cut by the cone outline.
    MapRegion clip = c.MakePolygonRegion(outline.data(), n);
    const std::vector<QPoint> land = FirstLandPolygonPixels(v.map.Geo, t);
    clip.CombineWith(c.MakePolygonRegion(land.data(), static_cast<int>(land.size())), MapRegion::Combine::And);
    c.SetClipRegion(&clip);
    bool ok = PaintEnvelopeClasses(c, w_.Envelopes, v.core.Settings.Colors, t, nullptr);
    if (ok) {
        // The classes covered the cone's edge over land; it goes back on top.
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetPolyFillMode(MapCanvas::FillWinding);
        c.SetForeColor(mapcolor::Black);
        c.SetFillColor(mapcolor::White);
        // Filled transparently so the classes stay visible, and still under the land clip, so only
        // the covered part of the edge is redrawn.
        ok = c.Polygon(outline.data(), n);
        c.SetDrawWidth(1);
    }
    // Lifted before the result is tested, so a failed paint cannot leave later drawing cut to the
    // land inside the cone.
    c.SetClipRegion(nullptr);
    c.SetFillStyle(MapCanvas::FillTransparent);
    if (!ok)
        return;

    ctx.plotter.LayStandardPlotOver(ctx, kMode);
    if (CaptionSuppressed(v))
        return;
    const MapExtent& e = t.Extent();
    const WindEnvelopeData& d = w_.Envelopes;
    // Records count from 1, so the name needs at least one; without it the caption gets an empty
    // name.
    const QString name = v.core.AdvyCount >= 1 ? v.core.AdvyRecs[1].StormName : QString();
    const int advy = v.Active().AdvyNumber;
    DrawAnnotateBox(c, 2, 1);
    // Longitudes grow westward, so subtracting moves the text right: with the left edge at 90 and
    // a span of 30 degrees it starts at 89.
    c.SetCurrentPos(e.LeftLon - SpanLonDeg(e) / 30, e.TopLat);
    c.SetFontSize(8);
    c.Print(ErrorPlusMEOWCaptionText(name, advy, d.MEOWBasin, d.MEOWMaxWind, d.MEOWFwdSpeed));
    w_.ErrorPlusMEOWTitle = ErrorPlusMEOWTitleText(name, advy, d.MEOWBasin, d.MEOWMaxWind, d.MEOWFwdSpeed);
    DrawEnvelopeLegend(c, t, v.core.Settings.Colors);
}
