/*
 * Writes a pending GIS track export and then draws the displayed advisory's forecast track in one
 * of two styles. The export runs first and does not depend on the drawing, so a past track can be
 * written even when there is no forecast track to show. Both drawing styles walk the same hourly
 * arrays from hour 0 and stop at the mode's last hour or the last forecast hour, whichever comes
 * first. They share the canvas pen state, so each puts the draw width back to 1 after a mark.
 */
#include "plot/ForecastTrackLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "core/NumberText.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/TrackLabelLayer.h"
#include "plot/TrackLabelText.h"
#include "plot/TrackMarks.h"

// Works by position: the tail ":00:00 AM" is always 9 characters, so in 22 right-aligned
// characters the hour ends at the 13th. "8/9/2005 1:00:00 PM" gets three leading blanks and
// becomes "   8/9/2005 1 PM", 16 characters like every other label. The fixed US English locale
// keeps the marker at two letters, which the cut at the right end relies on.
QString GisDateLabel(const QDateTime& local)
{
    const QString text = QLocale(QLocale::English, QLocale::UnitedStates)
                             .toString(local, QStringLiteral("M/d/yyyy h:mm:ss AP"))
                             .rightJustified(22, ' ', true);
    return text.left(13) + ' ' + text.right(2);
}

namespace {

void ExportTracks(PlotContext& ctx)
{
    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    GisExportWriter* gis = reg.Gis();
    if (!gis)
        return;
    // Requests for other kinds are left pending for the layers that serve them.
    const GisExportKind kind = gis->PendingKind();
    if (kind != GisExportKind::ForecastTrack && kind != GisExportKind::PastTrack && kind != GisExportKind::BothTracks)
        return;
    const PlotView& v = ctx.view;
    const CoreState& core = v.core;
    const AdvyRec& first = core.AdvyRecs[1];
    if (kind == GisExportKind::PastTrack || kind == GisExportKind::BothTracks) {
        std::vector<GeoPoint> pts;
        std::vector<GisPointAttributes> attrs;
        // Advisory records count from 1, so slot 0 is not read. Each pass adds one point and one
        // attribute row, which keeps the two lists the same length, as the point layer needs.
        for (int i = 1; i <= core.AdvyCount; ++i) {
            const AdvyRec& r = core.AdvyRecs[i];
            pts.push_back({r.Points[0].Lat, r.Points[0].Lon});
            const QDateTime local = LabelLocalTime(r, AdvisoryYear(r, first), 0, v.TZStdOffset, v.TZDstOffset);
            attrs.push_back({GisDateLabel(local), static_cast<int>(RoundHalfEven(r.Points[0].MaxWind * 1.15))});
        }
        // With both tracks requested the past track must not be marked last, because that would
        // end the request before the forecast track below is written. The line layer follows the
        // point layer for the same reason: its last flag is the one that ends the request.
        const bool last = kind == GisExportKind::PastTrack;
        gis->WritePointLayer(pts, attrs, last);
        gis->WriteLineLayer(pts, QStringLiteral("0"), last);
    }
    if ((kind == GisExportKind::ForecastTrack || kind == GisExportKind::BothTracks) && v.HasTrack()) {
        const TrackState& tr = v.track;
        const AdvyRec& r = v.Active();
        const int pointCount = v.FiveDayMode == -1 ? 8 : 6;
        std::vector<GeoPoint> pts;
        std::vector<GisPointAttributes> attrs;
        for (int k = 1; k <= pointCount; ++k) {
            // The clamp keeps a stored forecast hour inside the hourly arrays before it is used as
            // an index.
            const int h = std::clamp<int>(tr.FcstPointHours[k], 0, kTrackHours - 1);
            // A zero wind marks the end of the usable forecast: this point and all later ones are
            // left out, even if a later one has a wind.
            if (tr.HourlyMaxWind[h] == 0)
                break;
            pts.push_back({tr.HourlyLat[h], tr.HourlyLon[h]});
            const QDateTime local = LabelLocalTime(r, AdvisoryYear(r, first), h, v.TZStdOffset, v.TZDstOffset);
            attrs.push_back({GisDateLabel(local), static_cast<int>(RoundHalfEven(tr.HourlyMaxWind[h] * 1.15))});
        }
        gis->WritePointLayer(pts, attrs, true);
        gis->WriteLineLayer(pts, QStringLiteral("120"), true);
    }
}

void DrawStandardTrack(PlotContext& ctx, int lastHour)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const PlotView& v = ctx.view;
    const TrackState& tr = v.track;
    const double span = SpanLonDeg(t.Extent());
    const bool fiveDay = v.FiveDayMode == -1;
    for (int i = 0; i <= lastHour && i <= tr.LastFcstHour; ++i) {
        // In this mode the track grows only as far as the hour on display; the other modes draw it
        // whole at once.
        if (v.LastMoveMode == 5 && i > v.DisplayHour)
            break;
        const TrackMarkStyle m = StandardTrackMark(i, tr.FcstHourOffset, span, fiveDay);
        if (!m.Draw)
            continue;
        const QPoint p = t.ToPixel(tr.HourlyLat[i], tr.HourlyLon[i]);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(m.BlackFill ? mapcolor::Black : mapcolor::White);
        c.SetDrawWidth(static_cast<int16_t>(m.LineWidth));
        c.SetForeColor(m.GreyPen ? kExtendedFcstColor : mapcolor::Black);
        const bool drawn = c.Rectangle(p.x() - m.HalfSize, p.y() - m.HalfSize, p.x() + m.HalfSize, p.y() + m.HalfSize);
        // The pen is reset before the result is tested, so a failed rectangle also leaves a black
        // pen of width 1 to whatever draws next.
        c.SetDrawWidth(1);
        c.SetForeColor(mapcolor::Black);
        if (!drawn)
            break;
    }
}

void DrawBriefingTrack(PlotContext& ctx, int lastHour)
{
    MapCanvas& c = ctx.canvas;
    const PlotView& v = ctx.view;
    const TrackState& tr = v.track;
    const bool lessSpecific = v.BriefingLessSpecific == -1;
    // Starts at the hour 0 position, so the first line runs from there to the first forecast
    // point.
    GeoPoint prev{tr.HourlyLat[0], tr.HourlyLon[0]};
    for (int i = 0; i <= lastHour && i <= tr.LastFcstHour; ++i) {
        const int n = NominalHour(i, tr.FcstHourOffset);
        if (n % 6 != 0)
            continue;
        const bool inner = n == 12 || n == 24 || n == 36 || n == 48 || n == 72;
        const bool outer = n == 96 || n == 120;
        c.SetFillStyle(lessSpecific ? MapCanvas::FillTransparent : MapCanvas::FillSolid);
        const uint32_t markColor = lessSpecific ? kExtendedFcstColor : mapcolor::Black;
        // Six-hourly steps such as 6 or 18 get no mark and leave prev alone, so a line always
        // joins two marked points, for example 12 to 24 or 72 to 96.
        if (!inner && !outer)
            continue;
        const GeoPoint here{tr.HourlyLat[i], tr.HourlyLon[i]};
        // The less specific form draws open circles only, with a smaller one at 12 hours, and no
        // joining lines.
        if (lessSpecific) {
            c.Circle(here.Lon, here.Lat, inner && n == 12 ? 0.55 : 0.71, markColor);
        } else if (inner) {
            c.SetFillColor(mapcolor::Black);
            c.Circle(here.Lon, here.Lat, 0.2, mapcolor::Black);
            c.SetDrawWidth(2);
            c.Line(prev.Lon, prev.Lat, here.Lon, here.Lat, mapcolor::Black);
        } else {
            c.SetFillColor(kExtendedFcstColor);
            c.Circle(here.Lon, here.Lat, 0.2, kExtendedFcstColor);
            c.SetDrawWidth(1);
            c.Line(prev.Lon, prev.Lat, here.Lon, here.Lat, kExtendedFcstColor);
        }
        c.SetDrawWidth(1);
        prev = here;
    }
    // Whatever the label settings; when labels are on, the redraw's end
    // draws the same labels and marks over everything drawn after this.
    if (!ctx.plotter.LeaveTrackLabelsToEnd()) {
        TrackLabelLayer::GetAdvyPlotLabel(ctx, v.core.ActiveAdvy);
        TrackLabelLayer::GetAdvyPlotLabel(ctx, v.core.AdvyCount);
    }
}

}  // namespace

void ForecastTrackLayer::Draw(PlotContext& ctx)
{
    // The 96 and 120 hour points of the briefing track can only appear with the longer limit.
    const int lastHour = ctx.view.FiveDayMode == -1 ? 120 : 72;
    ExportTracks(ctx);
    if (!ctx.view.HasTrack())
        return;
    if (ctx.view.BriefingMode == 0)
        DrawStandardTrack(ctx, lastHour);
    else
        DrawBriefingTrack(ctx, lastHour);
}
