/*
 * Reads river and lake outlines into flat point arrays with a parallel list of points per shape,
 * then projects and draws them. LoadRiversAndLakes passes both files through ParseShapeFile,
 * batches the rivers and moves the results into the shared RiversAndLakes, setting its loaded flag
 * last. The layers' IsOn tests that flag, so Draw can count on pixel arrays sized like the points
 * and refills them from the current transform.
 */
#include "hydro/RiversLakes.h"

#include <cmath>

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"

namespace {

constexpr double kMaxSpanDeg = 30.0;

// Both fields are compared with exactly -1, so another non-zero value keeps the layers off.
bool Shown(const PlotContext& ctx, const RiversAndLakes& s)
{
    return ctx.view.hydro.FloodMode == -1 && s.RiversLakesLoaded == -1;
}

bool TooWide(const PlotContext& ctx)
{
    // The test is strict: a map exactly 30 degrees wide is still drawn.
    return SpanLonDeg(ctx.transform.Extent()) > kMaxSpanDeg;
}

}  // namespace

std::optional<ShapeFile> ParseShapeFile(const QByteArray& bytes)
{
    ItemReader r(bytes);
    const auto s = r.Int32();
    const auto n = r.Int32();
    // The counts are bounded before the resize, so a damaged file cannot ask for a negative or
    // huge array. Zero shapes with zero points passes and gives an empty result.
    if (!s || !n || *s < 0 || *n < 0 || *n > kMaxShapePoints)
        return std::nullopt;
    ShapeFile f;
    f.Points.resize(static_cast<size_t>(*n));
    int current = 0;
    for (int i = 0; i < *n; ++i) {
        const auto lat = r.Real();
        const auto lon = r.Real();
        const auto flag = r.Int16();
        if (!lat || !lon || !flag)
            return std::nullopt;
        ShapePoint& p = f.Points[static_cast<size_t>(i)];
        p.Lat = static_cast<float>(*lat);
        p.Lon = static_cast<float>(*lon);
        p.Start = *flag;
        // A start flag closes the running shape and opens the next. With flags 1, 0, 0, 1, 0 and
        // two shapes announced, i = 3 stores 3 for the first shape and the end of the loop leaves
        // 2 for the second. So each shape has at least one point and the counts add up to N.
        if (p.Start != 0) {
            if (static_cast<int>(f.ShapePointCounts.size()) >= *s)
                return std::nullopt;  // more shapes than announced
            if (i > 0)
                f.ShapePointCounts.back() = current;
            f.ShapePointCounts.push_back(0);
            current = 0;
        } else if (i == 0) {
            return std::nullopt;  // points before the first shape belong to none
        }
        ++current;
    }
    if (!f.ShapePointCounts.empty())
        f.ShapePointCounts.back() = current;
    // Too many shapes were caught in the loop; too few show only here.
    if (static_cast<int>(f.ShapePointCounts.size()) != *s)
        return std::nullopt;
    return f;
}

std::optional<std::vector<RiverBatch>> MakeRiverBatches(const ShapeFile& rivers)
{
    const int lines = static_cast<int>(rivers.ShapePointCounts.size());
    if (lines > kMaxRiverLines)
        return std::nullopt;
    std::vector<RiverBatch> batches;
    int point = 0;
    for (int m = 0; m < lines; ++m) {
        if (m % kRiverBatchLines == 0) {
            if (point > kMaxShapePoints)
                return std::nullopt;
            batches.push_back({point, m, std::min(kRiverBatchLines, lines - m)});
        }
        point += rivers.ShapePointCounts[static_cast<size_t>(m)];
    }
    return batches;
}

void LoadRiversAndLakes(const QString& appDir, int16_t configLoaded, RiversAndLakes& shapes, Reporter& reporter)
{
    if (shapes.RiversLakesLoaded == -1)
        return;
    if (configLoaded == 0) {
        shapes.RiversLakesLoaded = 0;
        return;
    }
    auto read = [&](const QString& name) -> std::optional<ShapeFile> {
        const QString path = ResolveAppPath(appDir, name);
        std::optional<ShapeFile> f;
        if (const auto bytes = ReadFileBytes(path))
            f = ParseShapeFile(*bytes);
        if (!f)
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or had errors"),
                             MsgIcon::Exclamation);
        return f;
    };
    // Both files are tried, so that each one missing or damaged is named.
    std::optional<ShapeFile> lakes = read(QStringLiteral("lakes.dat"));
    std::optional<ShapeFile> rivers = read(QStringLiteral("rivers.dat"));
    if (!lakes || !rivers)
        return;
    std::optional<std::vector<RiverBatch>> batches = MakeRiverBatches(*rivers);
    if (!batches) {
        reporter.Message(QStringLiteral("The file ") + ResolveAppPath(appDir, QStringLiteral("rivers.dat")) +
                             QStringLiteral(" could not be loaded or had errors"),
                         MsgIcon::Exclamation);
        return;
    }
    shapes.LakePoints = std::move(lakes->Points);
    shapes.LakePolyPointCounts = std::move(lakes->ShapePointCounts);
    // One pixel per point: Draw writes this array by point index and never resizes it.
    shapes.LakePixels.assign(shapes.LakePoints.size(), QPoint());
    shapes.RiverPoints = std::move(rivers->Points);
    shapes.RiverLinePointCounts = std::move(rivers->ShapePointCounts);
    shapes.RiverPixels.assign(shapes.RiverPoints.size(), QPoint());
    shapes.RiverBatches = std::move(*batches);
    shapes.RiversLakesLoaded = -1;
}

bool RiversLayer::IsOn(const PlotContext& ctx) const
{
    return Shown(ctx, shapes_);
}

void RiversLayer::Draw(PlotContext& ctx)
{
    if (TooWide(ctx))
        return;
    for (size_t k = 0; k < shapes_.RiverPoints.size(); ++k)
        shapes_.RiverPixels[k] = ctx.transform.ToPixel(shapes_.RiverPoints[k].Lat, shapes_.RiverPoints[k].Lon);
    MapCanvas& c = ctx.canvas;
    const int points = static_cast<int>(shapes_.RiverPixels.size());
    for (const RiverBatch& b : shapes_.RiverBatches) {
        if (b.LineCount <= 0)
            continue;
        c.SetForeColor(mapcolor::Blue);
        // The second argument is the number of pixels from FirstPoint to the end of the array, not
        // the batch's own point count.
        const bool ok = c.PolyPolyline(&shapes_.RiverPixels[static_cast<size_t>(b.FirstPoint)], points - b.FirstPoint,
                                       &shapes_.RiverLinePointCounts[static_cast<size_t>(b.FirstLine)], b.LineCount);
        // Black is put back before the result is tested, so a failed call does not leave blue
        // selected.
        c.SetForeColor(mapcolor::Black);
        if (!ok)
            return;
    }
}

bool LakesLayer::IsOn(const PlotContext& ctx) const
{
    return Shown(ctx, shapes_);
}

void LakesLayer::Draw(PlotContext& ctx)
{
    if (TooWide(ctx) || shapes_.LakePolyPointCounts.empty())
        return;
    const MapTransform& t = ctx.transform;
    // A span of 10 degrees at 80 pixels per degree gives 800 + 1000 = 1800, so x = 25000 is held
    // at 1800. The absolute value keeps the limit positive, because std::clamp needs its lower
    // bound not to exceed the upper.
    const int limit = static_cast<int>(std::lround(std::fabs(SpanLonDeg(t.Extent()) * t.PixPerDegX()))) + 1000;
    for (size_t k = 0; k < shapes_.LakePoints.size(); ++k) {
        const QPoint p = t.ToPixel(shapes_.LakePoints[k].Lat, shapes_.LakePoints[k].Lon);
        shapes_.LakePixels[k] = QPoint(std::clamp(p.x(), -limit, limit), std::clamp(p.y(), -limit, limit));
    }
    MapCanvas& c = ctx.canvas;
    const int16_t mode = ctx.view.DisplayMode;
    const bool outlineOnly = ctx.view.map.OverlayRedraw == -1 || mode == 3 || mode == 6;
    // Saved for the outline case, which restores it at the end; the filled case selects the canvas
    // brush again instead.
    const int16_t fillBefore = c.GetFillStyle();
    if (outlineOnly)
        c.SetFillStyle(MapCanvas::FillTransparent);
    else
        c.SelectSolidBrush(ctx.view.core.Settings.Colors.SlotColor[WaterSlot]);
    c.SetPolyFillMode(MapCanvas::FillWinding);
    c.PolyPolygon(shapes_.LakePixels.data(), static_cast<int>(shapes_.LakePixels.size()),
                  shapes_.LakePolyPointCounts.data(), static_cast<int>(shapes_.LakePolyPointCounts.size()));
    if (outlineOnly)
        c.SetFillStyle(fillBefore);
    else
        c.SelectCanvasBrush();
}
