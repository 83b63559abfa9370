#include "whatif/ErrorConeLayers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QRegion>

#include "basemap/MapColor.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"
#include "whatif/AltTracks.h"
#include "whatif/AvgErrorCone.h"
#include "whatif/ErrorPlusEnvelopeLayer.h"
#include "whatif/RegionOutline.h"
#include "whatif/WindEnvelopeLayer.h"

namespace {

// Points and counts of the first polyCount polygons of the circle array
// (polygon 74 is the quadrilateral).
int CircleCounts(int polyCount, std::vector<int>& counts)
{
    counts.assign(static_cast<size_t>(polyCount), kCirclePoints);
    int total = kCirclePoints * std::min(polyCount, kConeCircles);
    if (polyCount > kConeCircles) {
        counts.back() = 4;
        total = kErrorCirclePointCount;
    }
    return total;
}

// The union of the first polyCount polygons of the circle array, ready for
// point tests on this canvas.
MapRegion CircleUnion(const WhatIfState& w, int polyCount, const MapCanvas& c)
{
    std::vector<int> counts;
    const int total = CircleCounts(polyCount, counts);
    MapRegion r =
        MapRegion::FromPolyPolygon(w.ErrorCirclePoints.data(), total, counts.data(), polyCount, Qt::WindingFill);
    r.SetTestArea(c.Rect());
    return r;
}

// Traces the outline of the union of the first polyCount circles from
// (lat, lon) into w, or takes it from the cache when the circles, the start
// and the map are those of the last trace; false when the start is outside.
// Said nowhere: this runs inside a paint, where a message box would
// re-enter the painting (a map squeezed to a few pixels shrinks the hour-0
// circle to nothing at every paint); the drawing just ends.
bool TraceCirclesInto(WhatIfState& w, int polyCount, float lat, float lon, PlotContext& ctx, OutlineCache& cache,
                      OutlineAhead* ahead = nullptr)
{
    std::vector<int> counts;
    const int total = CircleCounts(polyCount, counts);
    TracedOutline o;
    if (!cache.Find(w.ErrorCirclePoints.data(), total, counts, lat, lon, ctx.transform, o)) {
        // The walk started ahead serves when it was started on exactly
        // these circles, this start and this map.
        if (ahead == nullptr || !ahead->Take(w.ErrorCirclePoints.data(), total, counts, lat, lon, ctx.transform, o))
            o = TraceUnionOutline(lat, lon, w.ErrorCirclePoints.data(), total, counts.data(), polyCount, ctx.transform,
                                  nullptr);
        cache.Keep(w.ErrorCirclePoints.data(), total, counts, lat, lon, ctx.transform, o);
    }
    if (!o.Started) {
        w.OutlineLatLons.clear();
        w.OutlinePixels.clear();
        return false;
    }
    w.OutlineLatLons = std::move(o.LatLons);
    w.OutlinePixels = std::move(o.Pixels);
    return true;
}

// The first polyCount polygons of w's circle array, as a walk takes them.
OutlineAhead::Polygons FirstCircles(const WhatIfState& w, int polyCount)
{
    OutlineAhead::Polygons p;
    const int total = CircleCounts(polyCount, p.counts);
    p.points.assign(w.ErrorCirclePoints.begin(), w.ErrorCirclePoints.begin() + total);
    return p;
}

std::vector<GeoPoint> CircleInDegrees(const WhatIfState& w, int first, const MapTransform& t)
{
    std::vector<GeoPoint> pts;
    for (int a = 0; a < kCirclePoints; ++a) {
        const QPoint& p = w.ErrorCirclePoints[static_cast<size_t>(first + a)];
        pts.push_back(GeoPoint{t.Lat(p.y()), t.Lon(p.x())});
    }
    return pts;
}

void WriteGis(PlotContext& ctx, const std::vector<GeoPoint>& pts, const char* label, bool last)
{
    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    if (reg.GisPending(kGisErrorCone) && !pts.empty())
        reg.Gis()->WritePolygonLayer(pts, QString::fromLatin1(label), last);
}

bool CaptionSuppressed(const PlotView& v)
{
    return v.evac.BarGraphOn == -1 || v.StatsGraphOn == -1 || v.BriefingMode == -1;
}

void DrawCaption(PlotContext& ctx, const QString& text, bool plusWinds)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const MapExtent& e = t.Extent();
    const double span = SpanLonDeg(e);
    const int lines = plusWinds ? 2 : 1;
    c.SetForeColor(mapcolor::Black);
    DrawAnnotateBox(c, lines, 1);
    c.SetFontSize(8);
    c.SetCurrentPos(e.LeftLon - span / 30, e.TopLat);
    const PlotView& v = ctx.view;
    const QString name = v.core.AdvyCount >= 1 ? TrimRight(v.core.AdvyRecs[1].StormName) : QString();
    c.Print(name + QStringLiteral(" #") + SignedNumText(v.Active().AdvyNumber) + text);
    if (plusWinds) {
        c.SetCurrentPos(e.LeftLon - span / 30, BandLineLat(t, lines, 1, 2));
        c.Print(FringeCaptionText());
    }
}

int RestoreMode(const PlotView& v)
{
    return v.ErrorConeMode != 0 ? 2 : 6;
}

// Fills and outlines the polygon with the canvas's current fill and pen.
bool DrawPolygon(MapCanvas& c, const QPoint* pts, int count)
{
    c.SetPolyFillMode(MapCanvas::FillWinding);
    return count >= 3 && c.Polygon(pts, count);
}

// The same with the fill crisp on a smooth canvas, under the smooth outline
// (its rows set on the kept threads on the canvas's own image).
bool DrawCrispFilledPolygon(MapCanvas& c, const QPoint* pts, int count)
{
    c.SetPolyFillMode(MapCanvas::FillWinding);
    return count >= 3 && (c.FillPolygonCrisp(pts, count) || c.PolyPolygon(pts, count, &count, 1));
}

void EndPainting(MapCanvas& c)
{
    c.SelectCanvasBrush();
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    c.SetFillStyle(MapCanvas::FillTransparent);
}

}  // namespace

QString ConeCaptionText(bool ellipse, bool plusWinds, bool fiveDay, int ellipseHour, const QString& dateTimeText)
{
    const QString lead = QStringLiteral(" -Assuming AVERAGE FORECAST ERROR - ");
    if (ellipse) {
        const QString body = plusWinds ? QStringLiteral("EYE should be in SOLID white cone in ")
                                       : QStringLiteral("EYE should be in white ellipse in ");
        return lead + body + SignedNumText(ellipseHour) + QStringLiteral(" hrs..") + dateTimeText;
    }
    if (fiveDay)
        return lead + QStringLiteral("the EYE should track in white cone next 3 days / grey 4-5 days");
    if (plusWinds)
        return lead + QStringLiteral("the EYE should track in SOLID white cone in next 72 hours");
    return lead + QStringLiteral("the EYE should track in the white cone in next 72 hours");
}

QString ExtendedEllipseCaptionText(int hour, const QString& dateTimeText)
{
    return QStringLiteral(" -Assuming AVERAGE FORECAST ERROR - EYE should be in gray ellipse in ") +
           SignedNumText(hour) + QStringLiteral(" hrs..") + dateTimeText;
}

QString FringeCaptionText()
{
    return QStringLiteral(
        "HATCHED area is max extent of winds greater than 34 Knots (39 MPH)..IF the EYE tracks near the EDGE of Avg "
        "Error Region...");
}

void AvgErrorLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    MapCanvas& c = ctx.canvas;
    if (!v.HasTrack()) {
        // No forecast to build a cone on: the storm plot alone.
        ctx.plotter.LayStandardPlotOver(ctx, RestoreMode(v));
        return;
    }
    const TrackState& tr = v.track;
    const auto& avgErr = v.core.Basin.AvgErr;
    ComputeAvgError(w_, tr, v.core.Basin.ErrConeFactor, v.FiveDayMode == -1);
    CopyTrackToCone(w_, tr);
    const bool ellipse = v.whatif.ErrorEllipseMode != 0;
    const bool plus = v.whatif.ErrorPlusWinds != 0;
    // The ellipse of an hour beyond 72 (five-day mode with a 3-day forecast)
    // is the 72-hour circle: the track and radius stop growing there.
    const int hour = std::clamp<int>(v.EllipseHour, 0, 72);
    const int firstPoint = tr.FcstPointHours[2];

    // The polygons of the passes (the hatched fringe, then the white cone)
    // first: they are all the fills depend on, and the key of the picture
    // kept under the laid-over plot.
    struct Pass {
        bool fringe = false;
        std::vector<QPoint> polygon;
        std::vector<GeoPoint> gis;
    };
    std::vector<Pass> passes;
    bool complete = true;
    for (int pass = plus ? 0 : 1; pass <= 1; ++pass) {
        Pass p;
        p.fringe = pass == 0;
        ComputeAvgErrPlot(w_, avgErr, tr.LastFcstHour, firstPoint, tr.Radius34Kt, p.fringe, ctx.transform);
        if (ellipse) {
            const QPoint* first = &w_.ErrorCirclePoints[static_cast<size_t>(kCirclePoints * hour)];
            p.polygon.assign(first, first + kCirclePoints);
            p.gis = CircleInDegrees(w_, kCirclePoints * hour, ctx.transform);
        } else {
            // A start outside the union leaves no outline: the drawing ends
            // there, as a failed polygon call would end it.
            if (!TraceCirclesInto(w_, p.fringe ? kConeCircles : kConeCircles + 1, tr.HourlyLat[0], tr.HourlyLon[0], ctx,
                                  w_.ConeOutlines[static_cast<size_t>(pass)], &ahead_[static_cast<size_t>(pass)])) {
                complete = false;
                break;
            }
            p.polygon = w_.OutlinePixels;
            p.gis = w_.OutlineLatLons;
        }
        passes.push_back(std::move(p));
    }
    QByteArray key;
    if (complete) {
        key = QByteArray(ellipse ? "ellipse" : "cone");
        for (const Pass& p : passes) {
            key.append(p.fringe ? 'f' : 'c');
            key.append(reinterpret_cast<const char*>(p.polygon.data()),
                       static_cast<qsizetype>(p.polygon.size() * sizeof(QPoint)));
        }
    }
    const bool restored = ctx.plotter.RestoreUnderlay(ctx, key);
    // On the canvas's own picture the fringe's hatch is set pixel by pixel
    // from its rows, leaving out those the white cone fills over, and the
    // cone is then filled crisp under its smooth outline (which hides the
    // fill's edge, as on the land). So is the cone, or the ellipse, drawn
    // alone on a smooth canvas: a smooth fill of it took a tenth of an
    // advisory step. Where that cannot be done the fringe is
    // filled through the canvas, its hatching left out only where the cone
    // will cover every pixel whole, which changes no pixel. (A printer's
    // page keeps its shapes.)
    const std::vector<QPoint>* cone = passes.size() == 2 && passes[0].fringe ? &passes[1].polygon : nullptr;
    bool hatchedByRows = false;
    for (const Pass& p : passes) {
        c.SelectCanvasBrush();
        c.SetForeColor(mapcolor::Black);
        if (p.fringe) {
            c.SetFillStyle(MapCanvas::FillUpwardDiagonal);
            c.SetFillColor(mapcolor::Black);
        } else {
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(mapcolor::White);
        }
        if (restored) {
            c.SetPolyFillMode(MapCanvas::FillWinding);
        } else {
            const int n = static_cast<int>(p.polygon.size());
            bool drawn = false;
            if (p.fringe) {
                c.SetPolyFillMode(MapCanvas::FillWinding);
                hatchedByRows = c.HatchPolygon(p.polygon.data(), n, cone != nullptr ? cone->data() : nullptr,
                                               cone != nullptr ? static_cast<int>(cone->size()) : 0);
                drawn = hatchedByRows;
            } else if (hatchedByRows || (c.OwnsImage() && c.Antialiasing())) {
                drawn = DrawCrispFilledPolygon(c, p.polygon.data(), n);
            }
            const bool limited = !drawn && p.fringe && cone != nullptr && c.OwnsImage();
            if (limited)
                c.SetClipPixels(MapRegion::FromPolygon(cone->data(), static_cast<int>(cone->size()), Qt::WindingFill)
                                    .NotWhollyCovered(c.Rect()));
            if (!drawn)
                drawn = DrawPolygon(c, p.polygon.data(), n);
            if (limited)
                c.SetClipRegion(nullptr);
            if (!drawn)
                return;
        }
        WriteGis(ctx, p.gis, p.fringe ? "0" : "72", !p.fringe);
    }
    if (!complete)
        return;
    EndPainting(c);
    ctx.plotter.LayStandardPlotOver(ctx, RestoreMode(v));
    if (CaptionSuppressed(v))
        return;
    DrawCaption(ctx, ConeCaptionText(ellipse, plus, v.FiveDayMode == -1, v.EllipseHour, v.window.AdvyDateTimeText),
                plus);
}

namespace {

// Everything the circles of a walk are computed from but the map, the
// track up to lastHour: a new advisory or track changes it, a repaint does
// not.
QByteArray CirclesFrom(const TrackState& tr, const std::array<int16_t, 10>& avgErr, int lastHour)
{
    QByteArray from;
    const auto add = [&from](const auto& v) { from.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (int h = 0; h <= lastHour; ++h) {
        add(tr.HourlyLat[static_cast<size_t>(h)]);
        add(tr.HourlyLon[static_cast<size_t>(h)]);
    }
    add(tr.LastFcstHour);
    add(tr.FcstPointHours[2]);
    add(tr.Radius34Kt);
    add(avgErr);
    return from;
}

}  // namespace

void AvgErrorLayer::Prepare(PlotContext& ctx)
{
    const PlotView& v = ctx.view;
    if (!v.HasTrack() || v.whatif.ErrorEllipseMode != 0)
        return;
    const TrackState& tr = v.track;
    std::shared_ptr<const ConeTrack> track;
    const QByteArray from = CirclesFrom(tr, v.core.Basin.AvgErr, 72);
    for (int pass = v.whatif.ErrorPlusWinds != 0 ? 0 : 1; pass <= 1; ++pass) {
        // On the map of the kept outline, from the same track, the drawing
        // finds it kept: a repaint computes no circles twice. Another
        // advisory on the same map is walked ahead as a new map is.
        const size_t i = static_cast<size_t>(pass);
        if (w_.ConeOutlines[i].Serves(ctx.transform) && circlesFrom_[i] == from)
            continue;
        circlesFrom_[i] = from;
        const bool fringe = pass == 0;
        const int polyCount = fringe ? kConeCircles : kConeCircles + 1;
        // The worker computes the circles as the drawing will, from its own
        // copy of the parts of the track they are worked out from.
        if (!track)
            track = std::make_shared<const ConeTrack>(tr);
        ahead_[static_cast<size_t>(pass)].Start(
            [track, avgErr = v.core.Basin.AvgErr, fringe, polyCount, t = ctx.transform]() {
                auto w = std::make_unique<WhatIfState>();
                CopyTrackToCone(*w, *track);
                ComputeAvgErrPlot(*w, avgErr, track->LastFcstHour, track->FirstPointHour, track->Radius34Kt, fringe, t);
                return FirstCircles(*w, polyCount);
            },
            tr.HourlyLat[0], tr.HourlyLon[0], ctx.transform);
    }
}

void AvgErrorExtendedLayer::Prepare(PlotContext& ctx)
{
    const PlotView& v = ctx.view;
    if (!v.HasTrack() || v.whatif.ErrorEllipseMode != 0)
        return;
    const TrackState& tr = v.track;
    QByteArray from = CirclesFrom(tr, v.core.Basin.AvgErr, kTrackHours - 1);
    from.append(reinterpret_cast<const char*>(&w_.AvgErrRadius), sizeof w_.AvgErrRadius);
    if (outline_.Serves(ctx.transform) && circlesFrom_ == from)
        return;
    circlesFrom_ = std::move(from);
    ahead_.Start(
        [track = std::make_shared<const ConeTrack>(tr), radii = w_.AvgErrRadius, avgErr = v.core.Basin.AvgErr,
         t = ctx.transform]() {
            auto w = std::make_unique<WhatIfState>();
            w->AvgErrRadius = radii;
            ComputeAvgErrExtendedPlot(*w, *track, avgErr, t);
            return FirstCircles(*w, kExtendedCircles);
        },
        tr.HourlyLat[72], tr.HourlyLon[72], ctx.transform);
}

void AvgErrorExtendedLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    MapCanvas& c = ctx.canvas;
    if (!v.HasTrack())
        return;
    const TrackState& tr = v.track;
    ComputeAvgErrExtendedPlot(w_, tr, v.core.Basin.AvgErr, ctx.transform);
    c.SelectCanvasBrush();
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.SetForeColor(kExtendedFcstColor);

    if (v.whatif.ErrorEllipseMode == 0) {
        if (!TraceCirclesInto(w_, kExtendedCircles, tr.HourlyLat[72], tr.HourlyLon[72], ctx, outline_, &ahead_))
            return;
        const auto& pts = w_.OutlineLatLons;
        if (pts.size() < 2)
            return;
        QByteArray key("extended");
        key.append(reinterpret_cast<const char*>(pts.data()), static_cast<qsizetype>(pts.size() * sizeof(GeoPoint)));
        // Under the cone's fills: drawn with them, or not at all when their
        // kept picture is put back.
        ctx.plotter.DrawUnderFills(key, [&c, pts]() {
            for (size_t k = 1; k <= pts.size(); ++k) {
                const GeoPoint& a = pts[k - 1];
                const GeoPoint& b = pts[k % pts.size()];
                c.Line(a.Lon, a.Lat, b.Lon, b.Lat, kExtendedFcstColor);
            }
        });
        // The plain cone, drawn next, ends the export.
        WriteGis(ctx, pts, "120", false);
        return;
    }

    v.EllipseHour = static_cast<int16_t>(std::clamp(v.DisplayHour - 72, 0, kExtendedCircles - 1));
    const int first = kCirclePoints * v.EllipseHour;
    ctx.plotter.SettleFills(c);
    if (!DrawPolygon(c, &w_.ErrorCirclePoints[static_cast<size_t>(first)], kCirclePoints))
        return;
    WriteGis(ctx, CircleInDegrees(w_, first, ctx.transform), "120", true);
    EndPainting(c);
    ctx.plotter.LayStandardPlotOver(ctx, RestoreMode(v));
    if (CaptionSuppressed(v))
        return;
    DrawCaption(ctx, ExtendedEllipseCaptionText(v.EllipseHour + 72, v.window.AdvyDateTimeText),
                v.whatif.ErrorPlusWinds != 0);
}

bool OverlayErrorConeLayer::DrawCone(PlotContext& ctx, int slot)
{
    PlotView& v = ctx.view;
    if (slot < 1 || slot > kOverlaySlots)
        return true;
    const OverlayRec& o = v.plot.Overlays[static_cast<size_t>(slot)];
    for (int h = 0; h <= 72; ++h) {
        w_.ConeTrackLat[static_cast<size_t>(h)] = o.HourlyLat[static_cast<size_t>(h)];
        w_.ConeTrackLon[static_cast<size_t>(h)] = o.HourlyLon[static_cast<size_t>(h)];
    }
    const int firstPoint = v.track.HasTrack ? v.track.FcstPointHours[2] : 9;
    ComputeAvgErrPlot(w_, v.core.Basin.AvgErr, 72, firstPoint, v.track.Radius34Kt, false, ctx.transform);
    MapCanvas& c = ctx.canvas;
    if (!TraceCirclesInto(w_, kConeCircles + 1, o.HourlyLat[0], o.HourlyLon[0], ctx,
                          outlines_[static_cast<size_t>(slot)]))
        return true;  // this overlay has no cone; the others still get theirs
    c.SelectCanvasBrush();
    c.SetForeColor(mapcolor::Black);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(mapcolor::White);
    const bool ok = DrawPolygon(c, w_.OutlinePixels.data(), static_cast<int>(w_.OutlinePixels.size()));
    EndPainting(c);
    return ok;
}

MapRegion ConeCircleRegion(const WhatIfState& w, const MapCanvas& c)
{
    return CircleUnion(w, kConeCircles + 1, c);
}

bool TraceConeOutline(WhatIfState& w, const MapRegion& region, float lat, float lon, const MapTransform& t)
{
    TracedOutline o = TraceRegionOutline(lat, lon, region, t, nullptr);
    if (!o.Started) {
        w.OutlineLatLons.clear();
        w.OutlinePixels.clear();
        return false;
    }
    w.OutlineLatLons = std::move(o.LatLons);
    w.OutlinePixels = std::move(o.Pixels);
    return true;
}

void InstallWhatIfLayers(PlotLayerRegistry& registry, WhatIfState& w)
{
    registry.Set(LayerSlot::WindEnvelope, std::make_unique<WindEnvelopeLayer>(w));
    registry.Set(LayerSlot::ErrorPlusEnvelope, std::make_unique<ErrorPlusEnvelopeLayer>(w));
    registry.Set(LayerSlot::AvgError, std::make_unique<AvgErrorLayer>(w));
    registry.Set(LayerSlot::AvgErrorExtended, std::make_unique<AvgErrorExtendedLayer>(w));
    registry.SetOverlayCone(std::make_unique<OverlayErrorConeLayer>(w));
}
