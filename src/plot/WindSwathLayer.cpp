/*
 * Paints the hourly wind areas of three thresholds as overlapping filled polygons, and traces the
 * outline of their union when an export is pending. The draw projects every polygon to pixels
 * first, because those pixels and the three colours form the key under which a finished picture
 * can be restored instead of filled again. Export, standard plot, disclaimer and title follow the
 * fills in that order, so the texts lie on top. The exporter does not reuse the drawn pixels: it
 * projects each level again, without closing points, and hands the result to the outline tracer.
 * The other free functions choose texts, thresholds and conditions from the view and draw nothing.
 */
#include "plot/WindSwathLayer.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapColor.h"
#include "basemap/MapRegion.h"
#include "core/Reporter.h"
#include "plot/CaptionText.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"

namespace {

constexpr int kSwathHours = 73;  // hours 0..72
// The tracer divides by this to learn how many polygons it was given, so whatever builds its input
// must use the same number of corners.
constexpr int kPolyPoints = 36;

// A level other than 1 or 2 reads as the 64-kt one; ColorOf and SwathThresholdKt fall through in
// the same way, so the three stay in step.
const HourSectorEdges& EdgesOf(const TrackState& tr, int level)
{
    return level == 1 ? tr.WindEdge34 : level == 2 ? tr.WindEdge50 : tr.WindEdge64;
}

uint32_t ColorOf(const PlotView& v, int level)
{
    return level == 1 ? v.Wind34Color : level == 2 ? v.Wind50Color : v.Wind64Color;
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, with a
// sign that depends on the winding, hence the abs. The square (0,0), (2,0), (2,2), (0,2) sums to 8
// and gives 4. The modulo joins the last corner to the first; a ring that already repeats its
// first point only adds a zero term.
double PolygonArea(const QPolygonF& p)
{
    double a = 0;
    for (int i = 0, n = p.size(); i < n; ++i) {
        const QPointF& u = p[i];
        const QPointF& w = p[(i + 1) % n];
        a += u.x() * w.y() - w.x() * u.y();
    }
    return std::abs(a) / 2;
}

// Writes the pending swath export: one layer per threshold whose outline
// can be traced, the last one finishing the output. When none can be
// written the request ends with a message rather than waiting for a later
// storm to complete it.
void ExportSwath(PlotContext& ctx)
{
    GisExportWriter* gis = ctx.plotter.Layers().Gis();
    const TrackState& tr = ctx.view.track;
    struct Layer {
        std::vector<GeoPoint> points;
        QString name;
    };
    std::vector<Layer> layers;
    // Tells the two failure messages apart: winds were strong enough but no outline could be
    // traced, or no hour exceeded any threshold.
    bool anySeed = false;
    for (int level = 1; level <= 3; ++level) {
        const int threshold = SwathThresholdKt(level);
        int seedHour = -1;
        // The first hour strictly above the threshold supplies the seed: with hourly winds of 45,
        // 50 and 55 kt, level 2 takes the hour with 55.
        for (int h = 0; h < kSwathHours; ++h)
            if (tr.HourlyMaxWind[h] > threshold) {
                seedHour = h;
                break;
            }
        if (seedHour < 0)
            continue;
        anySeed = true;
        // The storm's centre at that hour, in the pixel space the polygons are projected to, so
        // that the tracer can compare the two.
        const QPoint seed = ctx.transform.ToPixel(tr.HourlyLat[seedHour], tr.HourlyLon[seedHour]);
        const auto outline = TraceUnionOutline(SwathHourPolygons(tr, ctx.transform, level), seed);
        if (!outline)
            continue;  // no correct outline for this threshold: skipped
        Layer l;
        l.name = SwathLayerName(level);
        // The outline goes back from pixels to degrees through the same transform, so its detail
        // is that of the map now displayed.
        for (const QPointF& p : *outline)
            l.points.push_back(
                {static_cast<float>(ctx.transform.Lat(p.y())), static_cast<float>(ctx.transform.Lon(p.x()))});
        layers.push_back(std::move(l));
    }
    if (layers.empty()) {
        gis->CancelPending();
        ctx.reporter.Message(anySeed ? QStringLiteral("No wind swath could be exported: the outline of the "
                                                      "forecast wind areas could not be traced.")
                                     : QStringLiteral("No wind swath could be exported: the forecast has no winds "
                                                      "above 34 kt within 72 hours."),
                             MsgIcon::Exclamation);
        return;
    }
    // The writer has to be told which layer is the last, and that is known only after all levels
    // have been tried; this is why they are collected first. With two layers the flag is false,
    // then true.
    for (size_t i = 0; i < layers.size(); ++i)
        gis->WritePolygonLayer(layers[i].points, layers[i].name, i + 1 == layers.size());
}

}  // namespace

int SwathThresholdKt(int level)
{
    return level == 1 ? 34 : level == 2 ? 50 : 64;
}

// The names are the thresholds in miles per hour, rounded: 34 kt is 39.1, 50 kt is 57.5 and 64 kt
// is 73.7.
QString SwathLayerName(int level)
{
    return level == 1 ? QStringLiteral("39") : level == 2 ? QStringLiteral("58") : QStringLiteral("74");
}

// The second box extends the first one east, but only farther north: 38 N 70 W passes by it alone,
// while 25 N 70 W fails both.
bool StormNearUnitedStates(float lat, float lon)
{
    return (lat > 22 && lon > 72 && lon < 120) || (lat > 37 && lon > 65 && lon < 120);
}

// The flags compared here use -1 for on, so a DisclaimersShown of 1 would count as off.
bool DisclaimerAllowed(const PlotView& v)
{
    if (v.hydro.FloodMode == -1 || v.hydro.RainDayShown > 0 || v.core.ActiveBasin == 5 || v.plot.DisclaimersShown != -1)
        return false;
    if (v.DisplayMode != 1 && v.DisplayMode != 3)
        return false;
    return v.traffic.ETISPlotOn != -1 && v.window.ScreenResClass > 2;
}

std::array<QString, 2> DisclaimerLines(int mode)
{
    if (mode == 1)
        return {QStringLiteral("National Hurricane Center Disclaimer:  'Wind Range Contours show the maximum extent"
                               " of winds expected in each quadrant.  Users are cautioned that winds vary greatly"),
                QStringLiteral(" within each quadrant.  For quadrants extending over land and water, over-water"
                               " values are used, which may make the extent of inland wind radii appear"
                               " unrealistically large ' ")};
    if (mode == 3)
        return {QStringLiteral("National Hurricane Center Disclaimer:  'Depictions of forecast wind swaths are "
                               "determined from radii that represent the maximum possible extent of a given surface"),
                QStringLiteral(" wind speed within each quadrant. Therefore, not all locations falling within a "
                               "particular swath will experience the winds indicated by the swath.")};
    return {};
}

void WindDisclaimerLayer::Draw(PlotContext& ctx)
{
    const PlotView& v = ctx.view;
    // The track must be known to exist before its hour 0 position is read below.
    if (!DisclaimerAllowed(v) || !v.HasTrack())
        return;
    if (!StormNearUnitedStates(v.track.HourlyLat[0], v.track.HourlyLon[0]))
        return;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const MapExtent& e = t.Extent();
    DrawAnnotateBox(c, 3, 1);
    // Fifteen pixel rows expressed in degrees, made positive whatever the sign of the scale; the
    // lines start 15 and 30 rows below the top edge.
    const double l = std::abs(15.0 * t.DegPerPixY());
    const double span = v.map.MapSpanDeg;
    const auto lines = DisclaimerLines(v.DisplayMode);
    c.SetFontSize(8);
    // Longitudes are west-positive, so subtracting moves the text to the right, here a fiftieth of
    // the map's span in from the edge.
    c.SetCurrentPos(e.LeftLon - span / 50, e.TopLat - l);
    c.Print(lines[0]);
    c.SetCurrentPos(e.LeftLon - span / 50, e.TopLat - 2 * l);
    c.Print(lines[1]);
}

// An AltTrackActive other than -1 takes the official title whatever AltTrackKind holds, and is the
// one case with a legend. When it is -1 and the kind is not 1, 2 or 3, the text stays empty and
// the draw prints no title.
SwathTitle BuildSwathTitle(const PlotView& v)
{
    SwathTitle title;
    const QString name = TrimRight(v.core.AdvyRecs[1].StormName);
    const QString head = name + QStringLiteral(" #") + QStringLiteral(" %1").arg(v.Active().AdvyNumber);
    if (v.AltTrackActive != -1) {
        title.Text = head + QStringLiteral("     Forecast Wind Swath (to 72 hrs only!)");
        title.Legend = true;
    } else if (v.AltTrackKind == 1) {
        title.Text = head + QStringLiteral("   ERROR LEFT Wind Swath - THIS IS NOT AN OFFICIAL FORECAST!!");
    } else if (v.AltTrackKind == 2) {
        title.Text = head + QStringLiteral("   ERROR RIGHT Wind Swath - THIS IS NOT AN OFFICIAL FORECAST!!");
    } else if (v.AltTrackKind == 3) {
        QString state, county;
        const int idx = v.track.SelectedCountyIdx;
        // Counties are indexed from 0, and an index outside the list leaves both names blank in
        // the title. StateIdx is accepted from 1 up; one out of range blanks only the postal code.
        if (idx >= 0 && idx < v.map.CountyCount()) {
            const CountyRec& cr = v.map.Counties[idx];
            if (cr.StateIdx >= 1 && cr.StateIdx <= v.map.StateCount())
                state = v.map.States[cr.StateIdx].PostalCode;
            // Pads or cuts the name to exactly 20 characters, so the words after it start at a
            // constant distance.
            county = cr.CountyName.leftJustified(20, ' ', true);
        }
        title.Text = head + QStringLiteral("   DIRECT HIT ") + state + ' ' + county +
                     QStringLiteral(" Wind Swath - THIS IS NOT AN OFFICIAL FORECAST!!");
    }
    return title;
}

// The result is one flat list without closing points: corner k of hour h is at h * 36 + k, so hour
// 2 starts at 72. Sector index 36 - k runs from 36 down to 1, and entry 0 of an hour's edges is
// not read.
std::vector<QPoint> SwathHourPolygons(const TrackState& tr, const MapTransform& t, int level)
{
    const HourSectorEdges& edges = EdgesOf(tr, level);
    std::vector<QPoint> pts;
    pts.reserve(kSwathHours * kPolyPoints);
    for (int h = 0; h < kSwathHours; ++h)
        for (int k = 0; k < kPolyPoints; ++k) {
            const GeoPoint& g = edges[h][36 - k];
            pts.push_back(t.ToPixel(g.Lat, g.Lon));
        }
    return pts;
}

std::optional<std::vector<QPointF>> TraceUnionOutline(const std::vector<QPoint>& polys, QPoint seed)
{
    const int count = static_cast<int>(polys.size()) / kPolyPoints;
    std::vector<int> counts(count, kPolyPoints);
    const MapRegion region =
        MapRegion::FromPolyPolygon(polys.data(), static_cast<int>(polys.size()), counts.data(), count, Qt::WindingFill);
    if (!region.Contains(seed))
        return std::nullopt;
    // The union's boundary rings; of those around the seed the largest is
    // the outer edge of the seed's part (the others are holes within it).
    const QPainterPath merged = region.Path().simplified();
    // Simplifying merges the region's pieces, so that what remains are boundary rings rather than
    // the outlines of single hours.
    const QList<QPolygonF> rings = merged.toSubpathPolygons();
    const QPolygonF* best = nullptr;
    double bestArea = -1;
    for (const QPolygonF& r : rings) {
        // The seed is a whole pixel, so both its middle and its corner are tried and either is
        // enough: seed (10, 20) tests (10.5, 20.5), then (10, 20).
        if (!r.containsPoint(QPointF(seed) + QPointF(0.5, 0.5), Qt::WindingFill) &&
            !r.containsPoint(QPointF(seed), Qt::WindingFill))
            continue;
        const double a = PolygonArea(r);
        // Starting from -1 lets even a ring of zero area be chosen, and of two equal rings the
        // first is kept. The pointer refers into rings, which must stay unchanged until the copy
        // below.
        if (a > bestArea) {
            bestArea = a;
            best = &r;
        }
    }
    if (!best)
        return std::nullopt;
    std::vector<QPointF> out(best->begin(), best->end());
    // Drops the repeated closing point, so each corner is returned once; the size test keeps a
    // single-point ring from being emptied.
    if (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

void WindSwathLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    // Without a track the fills and the export are skipped, but the standard plot and the title
    // steps below still run.
    if (v.HasTrack()) {
        const TrackState& tr = v.track;
        // The hourly polygons of the three levels in pixels and their
        // colours: all the fills depend on, and the key of the kept picture.
        std::vector<QPoint> polys;
        polys.reserve(3 * kSwathHours * (kPolyPoints + 1));
        uint32_t colors[3];
        for (int level = 1; level <= 3; ++level) {
            const HourSectorEdges& edges = EdgesOf(tr, level);
            colors[level - 1] = ColorOf(v, level);
            for (int h = 0; h < kSwathHours; ++h) {
                for (int k = 0; k < kPolyPoints; ++k)
                    polys.push_back(t.ToPixel(edges[h][36 - k].Lat, edges[h][36 - k].Lon));
                // Repeats the polygon's first corner, which is 36 places back once all corners are
                // in. Each polygon thus takes 37 places, and the index in the fill loop must use
                // the same stride: level 2, hour 0 starts at 73 * 37 = 2701.
                polys.push_back(polys[polys.size() - kPolyPoints]);
            }
        }
        // The key is the raw bytes of the colours and points. Anything else the fills come to
        // depend on must be added here, or an outdated picture would be restored.
        QByteArray key("swath");
        key.append(reinterpret_cast<const char*>(colors), sizeof(colors));
        key.append(reinterpret_cast<const char*>(polys.data()), static_cast<qsizetype>(polys.size() * sizeof(QPoint)));
        if (ctx.plotter.RestoreUnderlay(ctx, key)) {
            // A restored picture skips the fill loop, so the canvas state that loop leaves behind
            // is set by hand; what is drawn next then starts from the same state either way.
            c.SetPolyFillMode(MapCanvas::FillWinding);
            c.SetForeColor(mapcolor::Black);
            c.SetDrawWidth(1);
            c.SelectCanvasBrush();
        } else {
            for (int level = 1; level <= 3; ++level) {
                const uint32_t color = colors[level - 1];
                for (int h = 0; h < kSwathHours; ++h) {
                    const QPoint* poly =
                        &polys[static_cast<size_t>(((level - 1) * kSwathHours + h) * (kPolyPoints + 1))];
                    c.SelectSolidBrush(color);
                    c.SetPolyFillMode(MapCanvas::FillWinding);
                    c.SetForeColor(color);
                    const bool drawn = c.Polygon(poly, kPolyPoints);
                    // Reset before the result is checked, so the early return leaves the pen and
                    // brush in the same state as a completed fill.
                    c.SetForeColor(mapcolor::Black);
                    c.SetDrawWidth(1);
                    c.SelectCanvasBrush();
                    if (!drawn) {
                        ctx.plotter.RestoreUnderlay(ctx, QByteArray());  // nothing to keep
                        return;                                          // the swath ends here; the redraw goes on
                    }
                }
            }
        }
        // Outside the restore branch, so a pending export is also served when the picture came
        // from the kept one.
        if (ctx.plotter.Layers().GisPending(GisExportKind::WindSwath))
            ExportSwath(ctx);
    }

    c.SetFillStyle(MapCanvas::FillTransparent);
    ctx.plotter.LayStandardPlotOver(ctx, 3);
    WindDisclaimerLayer().Draw(ctx);

    const MapExtent& e = t.Extent();
    const double span = v.map.MapSpanDeg;
    DrawAnnotateBox(c, 1, 1);
    // The title reads the advisory's storm name and number, so it needs an advisory as well as a
    // track.
    if (!v.HasAdvisory())
        return;
    c.SetCurrentPos(e.LeftLon - span / 30, e.TopLat);
    c.SetFontSize(8);
    const SwathTitle title = BuildSwathTitle(v);
    if (!title.Text.isEmpty())
        c.Print(title.Text);
    if (!title.Legend)
        return;
    for (int k = 1; k <= 3; ++k) {
        // Places the three entries at one half, two thirds and five sixths of the span from the
        // left edge.
        const double x = e.LeftLon - span / 6 * (k + 2);
        c.SetCurrentPos(x, e.TopLat);
        c.Print(kWindLegendTexts[k - 1]);
        c.SetCurrentPos(x, e.TopLat);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(ColorOf(v, k));
        // The colour box is placed in pixels relative to its text: it runs from 16 to 5 pixels
        // left of the text's start and from 3 to 11 below the top edge.
        const int px = RoundPixel(x * t.PixPerDegX() - t.PixOffsetX() - 12);
        const int py = RoundPixel(e.TopLat * t.PixPerDegY() - t.PixOffsetY() + 7);
        if (!c.Rectangle(px - 4, py - 4, px + 7, py + 4))
            return;
    }
}
