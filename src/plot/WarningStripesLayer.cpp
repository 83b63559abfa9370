#include "plot/WarningStripesLayer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QPainter>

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

namespace {

// The stripes of entries on canvas c, in the order that puts warnings over watches.
void DrawStripes(MapCanvas& c, const PlotView& v, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                 int base)
{
    const ReferenceTables& tables = v.core.Tables;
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
            const auto lines = WarningStripesLayer::StripeLines(tables, tables.WarnPoints[*from].FirstCoastPt,
                                                                tables.WarnPoints[*to].FirstCoastPt);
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
}

// Everything the stripes' pixels depend on.
QByteArray StripeKey(const MapCanvas& c, const PlotView& v, const std::vector<WarnEntry>& entries,
                     const WarnColors& colors, int base)
{
    QByteArray key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(value)));
    };
    const MapTransform& t = c.Transform();
    add(c.Width());
    add(c.Height());
    for (float f : {t.PixPerDegX(), t.PixPerDegY(), t.PixOffsetX(), t.PixOffsetY()})
        add(f);
    add(&v.core.Tables);
    add(v.core.Tables.CoastPoints.size());
    add(v.core.Tables.WarnPoints.size());
    add(v.window.Flags.ShowWarnStripes);
    add(base);
    for (int type = 1; type <= 4; ++type)
        add(colors.ForType(type));
    for (const WarnEntry& e : entries) {
        add(e.Type);
        add(e.Area);
        add(e.From);
        add(e.To);
    }
    return key;
}

// Everything, besides the canvas's pixels and the land outline's points,
// that the stripes, the outline and the names drawn over them depend on and
// the drawing state they start from.
QByteArray CompositeKey(const PlotContext& ctx, const QByteArray& stripeKey)
{
    QByteArray key = stripeKey;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(value)));
    };
    MapCanvas& c = ctx.canvas;
    const PlotView& v = ctx.view;
    const MapState& map = v.map;
    const BaseMapOptions o = v.BaseMapOptionsNow();
    // The kept base map stands for the map files it was drawn from: the
    // land and the place names.
    add(c.PictureKey());
    add(static_cast<int>(c.Painter().renderHints()));
    const MapCanvas::DrawState s = c.State();
    for (uint32_t u : {s.ForeColor, s.FillColor, s.OwnBrush.value_or(0)})
        add(u);
    add(s.OwnBrush.has_value());
    for (int16_t i : {s.FillStyle, s.DrawWidth, s.DrawStyle, s.DrawMode, s.PolyFillMode})
        add(i);
    key.append(s.FontName.toUtf8());
    key.append('\0');
    add(s.FontSize);
    add(s.FontBold);
    add(s.CurrentX);
    add(s.CurrentY);
    for (float f : {ctx.transform.PixPerDegX(), ctx.transform.PixPerDegY(), ctx.transform.PixOffsetX(),
                    ctx.transform.PixOffsetY()})
        add(f);
    for (float f : {map.Extent.TopLat, map.Extent.LeftLon, map.Extent.BottomLat, map.Extent.RightLon, map.MapSpanDeg})
        add(f);
    add(map.CloseZoom);
    add(&map.Geo.PlaceNames);
    add(map.Geo.PlaceNames.size());
    for (int i : {int(o.NamesOn), int(o.CityNamesOn), int(v.window.Flags.FloodMode)})
        add(i);
    return key;
}

// The box of the pixels that differ between two images of one size.
QRect ChangedBox(const QImage& a, const QImage& b)
{
    const int w = a.width();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::memcmp(ra, rb, static_cast<size_t>(w) * sizeof(QRgb)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x0 = 0;
        while (ra[x0] == rb[x0])
            ++x0;
        int x1 = w - 1;
        while (ra[x1] == rb[x1])
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The stripes, then the land outline and the names over them; false when
// the outline could not be drawn (the names are not drawn then).
bool DrawStripesAndOutline(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors, int base,
                           const QByteArray& stripeKey, StripePicture* kept)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    const uint32_t savedFill = c.FillColor();
    QPainter& p = c.Painter();
    const bool layable = kept != nullptr && c.GetDrawMode() == MapCanvas::ModeCopyPen && !p.hasClipping() &&
                         !p.testRenderHint(QPainter::Antialiasing) && c.Transform() == ctx.transform;
    if (!layable) {
        DrawStripes(c, v, entries, colors, base);
    } else {
        QByteArray key = stripeKey.isEmpty() ? StripeKey(c, v, entries, colors, base) : stripeKey;
        if (key != kept->key || kept->image.size() != c.Size()) {
            kept->key.clear();
            kept->image = QImage(c.Size(), QImage::Format_ARGB32_Premultiplied);
            kept->image.fill(Qt::transparent);
            {
                MapCanvas layer(kept->image);
                layer.SetScale(ctx.transform.Extent());
                const double x0 = -1e9, y0 = -1e9;
                layer.SetCurrentPos(x0, y0);
                DrawStripes(layer, v, entries, colors, base);
                kept->moved = layer.CurrentX() != x0 || layer.CurrentY() != y0;
                kept->endX = layer.CurrentX();
                kept->endY = layer.CurrentY();
            }
            // The box of the stripes' pixels, so that only it is laid on.
            QRect used;
            for (int y = 0; y < kept->image.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(kept->image.constScanLine(y));
                int x0 = -1, x1 = -1;
                for (int x = 0; x < kept->image.width(); ++x)
                    if (qAlpha(row[x]) != 0) {
                        if (x0 < 0)
                            x0 = x;
                        x1 = x;
                    }
                if (x0 >= 0)
                    used |= QRect(x0, y, x1 - x0 + 1, 1);
            }
            kept->used = used;
            kept->key = std::move(key);
        }
        if (!kept->used.isEmpty())
            p.drawImage(kept->used.topLeft(), kept->image, kept->used);
        if (kept->moved)
            c.SetCurrentPos(kept->endX, kept->endY);
        c.SetDrawWidth(1);
        c.SetDrawStyle(MapCanvas::LineSolid);
    }
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.SetFillColor(savedFill);
    PolySet& land = v.map.Geo.Land;
    if (land.PolyCount() > 0 && static_cast<int>(land.Pixels.size()) == land.PointCount()) {
        if (!c.PolyPolyline(land.Pixels.data(), land.PointCount(), land.PolyCounts.data(), land.PolyCount(),
                            land.BoxesOrNull()))
            return false;
    }
    if (v.window.Flags.FloodMode != -1)
        BaseMapPainter::DrawNames(c, v.map, v.BaseMapOptionsNow());
    return true;
}

}  // namespace

void WarningStripesLayer::Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                               StripePicture* kept, StripeComposite* composite)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    if (entries.empty())
        return;
    const int base = StripeBaseWidth(v.map.MapSpanDeg, ctx.transform.PixPerDegX());
    const QPainter& p = c.Painter();
    const bool composable = composite != nullptr && c.OwnsImage() && !p.hasClipping() &&
                            p.worldTransform().isIdentity() && p.opacity() == 1.0 &&
                            p.testRenderHint(QPainter::Antialiasing);
    if (!composable)
        return static_cast<void>(DrawStripesAndOutline(ctx, entries, colors, base, QByteArray(), kept));

    const QByteArray stripeKey = StripeKey(c, v, entries, colors, base);
    QByteArray key = CompositeKey(ctx, stripeKey);
    const PolySet& land = v.map.Geo.Land;
    if (key == composite->key && land.Pixels == composite->land && land.PolyCounts == composite->landCounts &&
        c.Shows(composite->before)) {
        c.PutImage(composite->after, composite->changed);
        c.SetState(composite->state);
        return;
    }
    composite->key.clear();
    composite->before = c.Image().copy();
    if (!DrawStripesAndOutline(ctx, entries, colors, base, stripeKey, kept)) {
        composite->before = QImage();
        composite->after = QImage();
        return;
    }
    composite->after = c.Image().copy();
    composite->changed = ChangedBox(composite->before, composite->after);
    composite->land = land.Pixels;
    composite->landCounts = land.PolyCounts;
    composite->state = c.State();
    composite->key = std::move(key);
}
