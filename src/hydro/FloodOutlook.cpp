/*
 * Reads a river flood outlook file, keeps it in the river state and draws it as a map layer.
 * LoadRFOFile passes the bytes through ParseFloodOutlook and replaces the stored outlook only when
 * the whole file parsed. The polygons share one flat point array, with a start, count, category
 * and label for each in parallel arrays. FloodOutlookLayer reads that state at each draw: a
 * pending export first, then outlines, labels and the bottom band with its legend.
 */
#include "hydro/FloodOutlook.h"

#include <algorithm>
#include <cmath>

#include <QRegion>

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"

namespace {

constexpr double kCloseZoomSpanDeg = 15.0;

int Clamped(int category)
{
    return std::clamp(category, 1, 3);
}

}  // namespace

QString FloodCategoryLegend(int category)
{
    static const char* const kTexts[] = {" Possible", " Likely", " Imminent or Occurring"};
    return QLatin1String(kTexts[Clamped(category) - 1]);
}

uint32_t FloodCategoryColor(int category)
{
    switch (Clamped(category)) {
        case 2:
            return LegacyRGB(0, 0, 255, false);
        case 3:
            return LegacyRGB(255, 0, 0, false);
        default:
            return mapcolor::Black;
    }
}

int FloodOutlineWidth(int category, bool closeZoom)
{
    // Category 2 is 4 pixels wide over a 10 degree span and 2 over a 20 degree span; category 1 is
    // 2 in both.
    return Clamped(category) >= 2 && closeZoom ? 4 : 2;
}

std::optional<FloodOutlook> ParseFloodOutlook(const QByteArray& bytes)
{
    ItemReader r(bytes);
    const auto header = r.Line();
    if (!header)
        return std::nullopt;
    FloodOutlook o;
    // The reader moves forward with each call, so the order of the calls is the order of the items
    // in the file.
    const auto issue = r.Text();
    const auto n = r.Int16();
    if (!issue || !n || *n < 0)
        return std::nullopt;
    o.IssuedText = *issue;
    o.Sample = MarksSample(*header) || MarksSample(*issue);
    // Returns before the total point count is read, so a file without polygons may end after its
    // zero.
    if (*n == 0) {
        o.NoFlooding = -1;
        return o;
    }
    const auto total = r.Int16();
    if (!total || *total < 0)
        return std::nullopt;
    o.Points.reserve(static_cast<size_t>(*total));
    for (int j = 0; j < *n; ++j) {
        const auto m = r.Int16();
        const auto code = r.Int16();
        const auto label = r.Text();
        if (!m || !code || !label || *m < 0)
            return std::nullopt;
        // Checked before the points are read. With a total of 10 and 8 points held, a polygon of 3
        // is refused because 11 exceeds 10; ending with fewer points than the total is accepted.
        if (static_cast<int>(o.Points.size()) + *m > *total)
            return std::nullopt;
        // The start is the number of points held so far: after a first polygon of 4 points the
        // second starts at 4.
        o.Starts.push_back(static_cast<int>(o.Points.size()));
        o.PointCounts.push_back(*m);
        // File codes 0 to 2 become 1 to 3, which leaves 0 free to mean no flooding in the county
        // table.
        o.Categories.push_back(static_cast<int16_t>(*code + 1));
        o.Labels.push_back(*label);
        for (int k = 0; k < *m; ++k) {
            const auto lon = r.Real();
            const auto lat = r.Real();
            if (!lon || !lat)
                return std::nullopt;
            // The file gives longitude first, the point holds latitude first. The absolute value
            // makes longitude west-positive, so -90.5 and 90.5 both become 90.5.
            o.Points.push_back({static_cast<float>(*lat), static_cast<float>(std::fabs(*lon))});
        }
    }
    return o;
}

QString LatestRFOPath(const QString& appDir)
{
    return ResolveAppPath(appDir, QStringLiteral("rain/latest.rfo"));
}

bool IsLatestRFOPath(const QString& path)
{
    return path.toUpper().contains(QLatin1String("LATEST"));
}

QString RFOLoadFailedText(const QString& path)
{
    return QStringLiteral("unable to load file ") + path +
           QStringLiteral(" - has the LATEST River Flood Outlook (latest.rfo) been downloaded?");
}

bool LoadRFOFile(const QString& path, RiverState& river, int16_t& rfoLoaded, int countyCount, Reporter& reporter)
{
    std::optional<FloodOutlook> o;
    // An empty path leaves the outlook unset and so takes the same way out as an unreadable file.
    if (!path.isEmpty())
        if (const auto bytes = ReadFileBytes(path))
            o = ParseFloodOutlook(*bytes);
    river.CountyFloods.assign(static_cast<size_t>(std::max(countyCount, 0)), CountyFlood{});
    if (!o) {
        reporter.Message(RFOLoadFailedText(path), MsgIcon::None);
        return false;
    }
    // Taken before the move, after which the contents of the local outlook can no longer be relied
    // on.
    const bool polygons = o->NoFlooding == 0;
    river.Outlook = std::move(*o);
    if (polygons)
        rfoLoaded = -1;
    return true;
}

QString FloodIssuedText(const FloodOutlook& o)
{
    return o.Sample ? WithoutSampleLead(o.IssuedText) : o.IssuedText;
}

QString FloodOutlookTitle(const FloodOutlook& o)
{
    QString t = SampleLead(o.Sample) + QStringLiteral("NWS River Flood Outlook ") + FloodIssuedText(o);
    if (o.NoFlooding == -1)
        t += QStringLiteral("   NO FLOODING EXPECTED");
    return t;
}

bool FloodOutlookLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.hydro.FloodOutlookShown == -1;
}

void FloodOutlookLayer::ExportAreas(PlotContext& ctx) const
{
    const FloodOutlook& o = river_.Outlook;
    GisExportWriter* gis = ctx.plotter.Layers().Gis();
    const int polys = o.NoFlooding == -1 ? 0 : o.PolyCount();
    // The usable polygons are collected first, because the writer must be told which one is the
    // last. If the fourth of four has no points, the third carries the final flag.
    std::vector<int> areas;
    for (int j = 0; j < polys; ++j) {
        const int m = o.PointCounts[static_cast<size_t>(j)];
        const int s = o.Starts[static_cast<size_t>(j)];
        if (m >= 1 && s >= 0 && s + m <= static_cast<int>(o.Points.size()))
            areas.push_back(j);
    }
    if (areas.empty()) {
        // Nothing would ever finish the files: end the export and say why.
        gis->CancelPending();
        ctx.reporter.Message(QStringLiteral("No flood outlook could be exported: the river flood outlook has no "
                                            "flooding areas."),
                             MsgIcon::Exclamation);
        return;
    }
    std::vector<GeoPoint> ring;
    for (size_t i = 0; i < areas.size(); ++i) {
        const int j = areas[i];
        const int m = o.PointCounts[static_cast<size_t>(j)];
        const int s = o.Starts[static_cast<size_t>(j)];
        ring.clear();
        for (int k = 0; k < m; ++k) {
            const FloodOutlookPoint& p = o.Points[static_cast<size_t>(s + k)];
            ring.push_back({p.Lat, p.Lon});
        }
        gis->WritePolygonLayer(ring, QString::number(o.Categories[static_cast<size_t>(j)]), i + 1 == areas.size());
    }
}

void FloodOutlookLayer::Draw(PlotContext& ctx)
{
    // Runs before any drawing, so the early returns further down cannot skip the export.
    if (ctx.plotter.Layers().GisPending(GisExportKind::FloodOutlook))
        ExportAreas(ctx);

    const FloodOutlook& o = river_.Outlook;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const MapExtent& e = t.Extent();
    const double span = SpanLonDeg(e);
    const double spanLat = SpanLatDeg(e);
    const bool closeZoom = span < kCloseZoomSpanDeg;
    // An outlook without flooding draws no outlines or labels, only the band with its title.
    const int polys = o.NoFlooding == -1 ? 0 : o.PolyCount();

    // The outlines and their labels stay inside the map: below the bands
    // along its top (the caption and the wind disclaimer, three lines) and
    // above this layer's own band at its bottom. At county zoom an outline
    // reaches far beyond the canvas and used to run across both texts.
    const QRect topBands = AnnotateBandRect(t, 3, 1);
    const QRect ownBand = AnnotateBandRect(t, 1, 2);
    const QRect inside(QPoint(0, topBands.bottom() + 1), QPoint(c.Width() - 1, ownBand.top() - 1));
    // Lifts the clip on every way out, including the return after a failed outline; otherwise
    // later drawing on this canvas would stay clipped.
    struct ClipWhileDrawing {
        MapCanvas& canvas;
        ~ClipWhileDrawing() { canvas.SetClipRegion(nullptr); }
    } clip{c};
    c.SetClipPixels(QRegion(inside));

    // Outlines: the ring closed on screen, the inside not filled.
    std::vector<QPoint> ring;
    for (int j = 0; j < polys; ++j) {
        const int m = o.PointCounts[static_cast<size_t>(j)];
        const int s = o.Starts[static_cast<size_t>(j)];
        if (m < 1 || s < 0 || s + m > static_cast<int>(o.Points.size()))
            continue;
        ring.clear();
        for (int k = 0; k < m; ++k)
            ring.push_back(
                t.ToPixel(o.Points[static_cast<size_t>(s + k)].Lat, o.Points[static_cast<size_t>(s + k)].Lon));
        // The first point is repeated to close the ring, so a polygon of m points gives m + 1
        // entries.
        ring.push_back(ring.front());
        const int cat = o.Categories[static_cast<size_t>(j)];
        c.SetForeColor(FloodCategoryColor(cat));
        c.SetDrawWidth(static_cast<int16_t>(FloodOutlineWidth(cat, closeZoom)));
        const bool ok = c.Polyline(ring.data(), static_cast<int>(ring.size()));
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
        // A failed line ends the drawing of the layer, except for a polygon of one point, whose
        // ring has just 2 entries.
        if (!ok && ring.size() > 2)
            return;
    }

    // Labels at the first point well inside the map.
    for (int j = 0; j < polys; ++j) {
        const int m = o.PointCounts[static_cast<size_t>(j)];
        const int s = o.Starts[static_cast<size_t>(j)];
        for (int k = 0; k < m && s + k < static_cast<int>(o.Points.size()); ++k) {
            const FloodOutlookPoint& p = o.Points[static_cast<size_t>(s + k)];
            // Longitude grows to the west, so the left edge has the larger value. With the left
            // edge at 100 and the right at 76, the span is 24 and the point must lie between 79
            // and 98. The wider margin on the right leaves room for the label, which stands on
            // that side. A polygon with no such point gets no label.
            if (p.Lon > e.RightLon + span / 8 && p.Lon < e.LeftLon - span / 12 && p.Lat > e.BottomLat + spanLat / 12 &&
                p.Lat < e.TopLat - spanLat / 12) {
                const uint32_t color = FloodCategoryColor(o.Categories[static_cast<size_t>(j)]);
                c.SetDrawWidth(1);
                c.Line(p.Lon, p.Lat, p.Lon - span / 50, p.Lat, color);
                DoTextBox(c, static_cast<float>(p.Lon - span / 50), p.Lat, o.Labels[static_cast<size_t>(j)], color,
                          mapcolor::White, -4, 0);
                break;
            }
        }
    }

    // Title band and legend.
    c.SetClipRegion(nullptr);
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    // Saved so that both ways out below can put the canvas fill back as it was found.
    const uint32_t fillBefore = c.FillColor();
    const int16_t styleBefore = c.GetFillStyle();
    DrawAnnotateBox(c, 1, 2);
    const double textLat = e.BottomLat + std::abs(t.DegPerPixY() * 15.0);
    c.SetFontSize(8);
    c.SetForeColor(mapcolor::Black);
    const QString title = FloodOutlookTitle(o);
    c.SetCurrentPos(e.LeftLon - span / 50, textLat);
    c.Print(title);
    if (o.NoFlooding == -1) {
        c.SetFillColor(fillBefore);
        c.SetFillStyle(styleBefore);
        return;
    }
    // The keys stand from a little left of the middle; a title reaching
    // further moves them right, so that no key is drawn over it (a key's
    // swatch lies 24 pixels left of its text).
    constexpr int kKeyLeftOfText = 24, kGapPx = 12;
    const double titleEnd = t.X(e.LeftLon - span / 50) + c.TextSizePixels(title).width();
    // The text of the first key starts at its usual place or clear of the title, whichever is
    // further right. A title ending at pixel 500 needs at least 500 + 12 + 24 = 536; the swatch
    // then begins at 536 - 16 - 8 = 512, 12 pixels after the title.
    const double firstKey = std::max(t.X(e.LeftLon - span / 2.2), titleEnd + kGapPx + kKeyLeftOfText);
    // The shift in degrees, 0 when the title is short; it is applied to all three keys, so their
    // spacing stays the same.
    const double keyShiftDeg = e.LeftLon - span / 2.2 - t.Lon(firstKey);
    for (int g = 1; g <= 3; ++g) {
        // Subtracting moves right, as longitude is west-positive; the keys stand a sixth of the
        // span apart.
        const double lon = e.LeftLon - span / 2.2 - keyShiftDeg - (g - 1) * span / 6;
        c.SetForeColor(mapcolor::Black);
        c.SetCurrentPos(lon, textLat);
        c.Print(FloodCategoryLegend(g));
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(FloodCategoryColor(g));
        const int x = static_cast<int>(std::lround(t.X(lon))) - 16;
        const int y = static_cast<int>(std::lround(t.Y(textLat))) + 7;
        c.SetForeColor(mapcolor::Black);
        // Leaves the loop rather than the method, so that the fill settings are still restored.
        if (!c.Rectangle(x - 8, y - 4, x + 11, y + 4))
            break;
    }
    c.SetFillColor(fillBefore);
    c.SetFillStyle(styleBefore);
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
}
