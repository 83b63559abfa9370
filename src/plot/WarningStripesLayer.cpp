#include "plot/WarningStripesLayer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

#include <QPainter>
#include <QRegion>

#include "basemap/BaseMapPainter.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "basemap/MapState.h"
#include "core/WorkAhead.h"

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

// The stripes of one kind: the band's pen and the runs of pixels it strokes.
struct StripePass {
    int width = 1;
    QColor color;
    std::vector<std::vector<QPoint>> runs;
};

// Everything stroking the stripes of entries takes from the tables and the
// map, worked out before the stroking (which may run on a worker thread).
struct StripePlan {
    std::vector<StripePass> passes;
    bool moved = false;  // the current position moves to the last coast point
    double endLon = 0;
    double endLat = 0;
};

// The runs of the stripes of entries on the map t, in the order that puts
// warnings over watches. Consecutive coast lines make one run so that their
// joins are as crisp as the band.
StripePlan PlanStripes(const MapTransform& t, const PlotView& v, const std::vector<WarnEntry>& entries,
                       const WarnColors& colors)
{
    const ReferenceTables& tables = v.core.Tables;
    static constexpr int kPassTypes[4] = {4, 2, 3, 1};
    StripePlan plan;
    std::vector<QPoint> run;
    for (int type : kPassTypes) {
        StripePass pass;
        pass.width = StripeWidthPixels(type);
        pass.color = ToQColor(colors.ForType(type));
        const auto flush = [&]() {
            if (run.size() >= 2)
                pass.runs.push_back(run);
            run.clear();
        };
        for (const WarnEntry& e : entries) {
            if (e.Type != type || v.plot.ShowWarnStripes == 0)
                continue;
            const auto from = FindWarnPoint(tables, e.Area, e.From);
            const auto to = FindWarnPoint(tables, e.Area, e.To);
            // An ordinal the table does not hold has no coast to follow.
            if (!from || !to)
                continue;
            const auto lines = WarningStripesLayer::StripeLines(tables, tables.WarnPoints[*from].FirstCoastPt,
                                                                tables.WarnPoints[*to].FirstCoastPt);
            int last = -2;
            for (int k : lines) {
                const CoastPointRec& a = tables.CoastPoints[k];
                const CoastPointRec& b = tables.CoastPoints[k + 1];
                if (k != last + 1)
                    flush();
                if (run.empty())
                    run.push_back(QPoint(t.RoundX(a.Lon), t.RoundY(a.Lat)));
                // Coast points that fall on the pixel of the one before add
                // nothing to the band but a join to stroke.
                const QPoint q(t.RoundX(b.Lon), t.RoundY(b.Lat));
                if (q != run.back() || run.size() == 1)
                    run.push_back(q);
                plan.moved = true;
                plan.endLon = b.Lon;
                plan.endLat = b.Lat;
                last = k;
            }
            flush();
        }
        plan.passes.push_back(std::move(pass));
    }
    return plan;
}

// Strokes the stripes of plan on canvas c; boxes gets the pixel box of every
// run drawn (its band included).
void StrokeStripes(MapCanvas& c, const StripePlan& plan, std::vector<QRect>& boxes)
{
    QPainter& p = c.Painter();
    // A band paints within half its width (and a pixel of rounding) of its
    // points: of a run that leaves the canvas only the stretches near it
    // are stroked, each cut on a point beyond this margin, where its cap
    // or the join left out paints nothing on the canvas.
    const QRect canvasRect = c.Rect();
    for (const StripePass& pass : plan.passes) {
        const int width = pass.width;
        QPen pen(pass.color);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::BevelJoin);
        p.setPen(pen);
        const int m = width / 2 + 2;
        const QRect near = canvasRect.adjusted(-m, -m, m, m);
        const auto isNear = [&near](const QPoint& a, const QPoint& b) {
            return std::max(a.x(), b.x()) >= near.left() && std::min(a.x(), b.x()) <= near.right() &&
                   std::max(a.y(), b.y()) >= near.top() && std::min(a.y(), b.y()) <= near.bottom();
        };
        for (const std::vector<QPoint>& run : pass.runs) {
            const int n = static_cast<int>(run.size());
            int start = -1;
            for (int k = 0; k + 1 < n; ++k) {
                const bool close = isNear(run[static_cast<size_t>(k)], run[static_cast<size_t>(k) + 1]);
                if (close && start < 0) {
                    start = k;
                } else if (!close && start >= 0) {
                    p.drawPolyline(run.data() + start, k - start + 1);
                    start = -1;
                }
            }
            if (start >= 0)
                p.drawPolyline(run.data() + start, n - start);
            // The band's box a few lines at a time, so that a run along a
            // winding coast does not claim the land and sea inside its bends.
            constexpr size_t kLinesPerBox = 8;
            for (size_t i = 0; i + 1 < run.size(); i += kLinesPerBox) {
                const size_t end = std::min(run.size(), i + kLinesPerBox + 1);
                QRect box(run[i], run[i]);
                for (size_t k = i + 1; k < end; ++k)
                    box |= QRect(run[k], run[k]);
                boxes.push_back(box.adjusted(-m, -m, m, m));
            }
        }
    }
    if (plan.moved)
        c.SetCurrentPos(plan.endLon, plan.endLat);
}

// The stripes of entries on canvas c (see PlanStripes and StrokeStripes).
void DrawStripes(MapCanvas& c, const PlotView& v, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                 std::vector<QRect>& boxes)
{
    StrokeStripes(c, PlanStripes(c.Transform(), v, entries, colors), boxes);
}

// The boxes of the stripes, with the box of them all for a quick answer
// about the bulk of the coast that lies far from every stripe.
class StripeBoxes {
public:
    explicit StripeBoxes(const std::vector<QRect>& boxes) : boxes_(boxes)
    {
        for (const QRect& b : boxes)
            all_ |= b;
    }
    // Does the box x0..x1, y0..y1 (inclusive, in order) meet a stripe's box?
    bool Near(int x0, int y0, int x1, int y1) const
    {
        if (x1 < all_.left() || x0 > all_.right() || y1 < all_.top() || y0 > all_.bottom())
            return false;
        for (const QRect& b : boxes_)
            if (x1 >= b.left() && x0 <= b.right() && y1 >= b.top() && y0 <= b.bottom())
                return true;
        return false;
    }

private:
    const std::vector<QRect>& boxes_;
    QRect all_;
};

// Whether the land set's pixels are still kept, those a picture was drawn
// with (their projection's stamp with them): the same stamp says so at once,
// where comparing every point of the coast at each redraw would cost more
// than a tenth of the stripes' whole redraw. Pixels not stamped by a
// projection are compared.
bool SameLand(const std::vector<QPoint>& kept, uint64_t keptStamp, const PolySet& land)
{
    if (keptStamp != 0 && keptStamp == land.PixelsStamp)
        return kept.size() == land.Pixels.size();
    return kept == land.Pixels;
}

// The land outline's pixels by polygon, as the stripes' outline reads them:
// from the map's land set or from a copy of it.
struct LandLines {
    const QPoint* pixels = nullptr;
    const int* counts = nullptr;
    const QRect* boxes = nullptr;  // a polygon's box each, or null
    int pointCount = 0;
    int polyCount = 0;
    bool pixelsFit = false;  // a pixel for every point
};

LandLines LinesOf(const PolySet& land)
{
    LandLines l;
    l.pixels = land.Pixels.data();
    l.counts = land.PolyCounts.data();
    l.boxes = land.BoxesOrNull();
    l.pointCount = land.PointCount();
    l.polyCount = land.PolyCount();
    l.pixelsFit = static_cast<int>(land.Pixels.size()) == land.PointCount();
    return l;
}

// What the outline over the stripes needs of the land set, for a worker
// thread: the counts and boxes copied, the pixels those of a copy that stays
// unchanged until the worker is done.
struct LandCopy {
    const std::vector<QPoint>* pixels;
    std::vector<int> counts;
    std::vector<QRect> boxes;
    bool hasBoxes = false;
    int pointCount = 0;

    LandCopy(const PolySet& land, const std::vector<QPoint>& pixelsCopy)
        : pixels(&pixelsCopy), counts(land.PolyCounts), pointCount(land.PointCount())
    {
        if (const QRect* b = land.BoxesOrNull()) {
            boxes.assign(b, b + land.PolyCount());
            hasBoxes = true;
        }
    }
    LandLines Lines() const
    {
        LandLines l;
        l.pixels = pixels->data();
        l.counts = counts.data();
        l.boxes = hasBoxes ? boxes.data() : nullptr;
        l.pointCount = pointCount;
        l.polyCount = static_cast<int>(counts.size());
        l.pixelsFit = static_cast<int>(pixels->size()) == pointCount;
        return l;
    }
};

// The land outline again, in the canvas's pen, where the stripes lie: only
// the stretches of it that come into their boxes are drawn (the clip keeps
// the rest of the canvas as it was). False when the outline's counts do not
// fit its points.
bool DrawOutlineNear(MapCanvas& c, const LandLines& land, const std::vector<QRect>& boxes)
{
    if (land.polyCount <= 0 || !land.pixelsFit)
        return true;
    const StripeBoxes near(boxes);
    const QRect* polyBoxes = land.boxes;
    const QPoint* pts = land.pixels;
    std::vector<QPoint> points;
    std::vector<int> counts;
    int at = 0;
    for (int i = 0; i < land.polyCount; ++i) {
        const int n = land.counts[i];
        if (n < 0 || at + n > land.pointCount)
            return false;
        const QPoint* q = pts + at;
        at += n;
        if (n < 2)
            continue;
        if (polyBoxes != nullptr) {
            const QRect& b = polyBoxes[i];
            if (!near.Near(b.left() - 1, b.top() - 1, b.right() + 1, b.bottom() + 1))
                continue;
        }
        // A cut falls on a segment clear of every box: what it would paint
        // lies outside the clip.
        int start = -1;
        for (int k = 0; k + 1 < n; ++k) {
            const QPoint& a = q[k];
            const QPoint& b = q[k + 1];
            const bool close = near.Near(std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1,
                                         std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1);
            if (close && start < 0) {
                start = k;
            } else if (!close && start >= 0) {
                points.insert(points.end(), q + start, q + k + 1);
                counts.push_back(k - start + 1);
                start = -1;
            }
        }
        if (start >= 0) {
            points.insert(points.end(), q + start, q + n);
            counts.push_back(n - start);
        }
    }
    if (counts.empty())
        return true;
    return c.PolyPolyline(points.data(), static_cast<int>(points.size()), counts.data(),
                          static_cast<int>(counts.size()));
}

// Everything the picture's pixels and the state it leaves depend on, besides
// the land outline's pixels, for a redraw that reaches the stripes with the
// canvas in state s.
QByteArray PictureKey(const PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                      const MapCanvas::DrawState& s)
{
    QByteArray key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(value)));
    };
    MapCanvas& c = ctx.canvas;
    const PlotView& v = ctx.view;
    const MapState& map = v.map;
    const BaseMapOptions o = v.BaseMapOptionsNow();
    add(c.Width());
    add(c.Height());
    const MapTransform& t = c.Transform();
    for (float f : {t.PixPerDegX(), t.PixPerDegY(), t.PixOffsetX(), t.PixOffsetY()})
        add(f);
    add(&v.core.Tables);
    add(v.core.Tables.CoastPoints.size());
    add(v.core.Tables.WarnPoints.size());
    add(v.plot.ShowWarnStripes);
    for (int type = 1; type <= 4; ++type)
        add(colors.ForType(type));
    for (const WarnEntry& e : entries) {
        add(e.Type);
        add(e.Area);
        add(e.From);
        add(e.To);
    }
    add(c.Antialiasing());
    for (uint32_t u : {s.ForeColor, s.FillColor, s.OwnBrush.value_or(0)})
        add(u);
    add(s.OwnBrush.has_value());
    for (int16_t i : {s.FillStyle, s.DrawWidth, s.DrawStyle, s.DrawMode, s.PolyFillMode})
        add(i);
    key.append(s.FontName.toUtf8());
    key.append('\0');
    add(s.FontSize);
    add(s.FontBold);
    // The current position is not part of it: the stripes move it to their
    // end and the names on from there, and with nothing drawn it stays.
    for (float f : {map.Extent.TopLat, map.Extent.LeftLon, map.Extent.BottomLat, map.Extent.RightLon, map.MapSpanDeg})
        add(f);
    add(map.CloseZoom);
    add(&map.Geo.PlaceNames);
    add(map.Geo.PlaceNames.size());
    for (int i : {int(o.NamesOn), int(o.CityNamesOn), int(v.hydro.FloodMode)})
        add(i);
    return key;
}

// Stripes, then the outline and the names within the stripes' boxes, drawn
// straight on canvas c: for the draw modes that combine with what is there.
void DrawAll(MapCanvas& c, PlotView& v, const std::vector<WarnEntry>& entries, const WarnColors& colors,
             std::vector<QRect>& boxes)
{
    const uint32_t savedFill = c.FillColor();
    QPainter& p = c.Painter();
    p.save();
    // Crisp on every canvas: a smoothed band of this width costs several
    // times as much to draw and only blurs its edge against the coast.
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawStripes(c, v, entries, colors, boxes);
    p.restore();
    c.SetDrawWidth(1);
    c.SetDrawStyle(MapCanvas::LineSolid);
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.SetFillColor(savedFill);
    if (boxes.empty())
        return;
    p.save();
    QRegion area;
    for (const QRect& b : boxes)
        area += b;
    p.setClipRegion(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const bool outlined = DrawOutlineNear(c, LinesOf(v.map.Geo.Land), boxes);
    if (outlined && v.hydro.FloodMode != -1)
        BaseMapPainter::DrawNames(c, v.map, v.BaseMapOptionsNow());
    p.restore();
}

// The layer of the last picture, cleared, when it can take the new one (of
// the size and used by nothing else): off the stretches of its rows where
// the band lay (inked) it holds nothing already, so only those are cleared;
// else a new transparent layer. A new layer of the canvas's size costs a page
// fault for every 4 KiB it spans.
QImage ReusedLayer(QImage layer, const std::vector<QRect>& inked, QSize size)
{
    if (layer.isNull() || layer.size() != size || layer.format() != QImage::Format_ARGB32_Premultiplied ||
        !layer.isDetached())
        return MapCanvas::NewLayerImage(size);
    uchar* const bits = layer.bits();
    const size_t bytesPerLine = static_cast<size_t>(layer.bytesPerLine());
    for (const QRect& r : inked) {
        const QRect in = r & layer.rect();
        const size_t bytes = static_cast<size_t>(in.width()) * sizeof(QRgb);
        for (int y = in.top(); y <= in.bottom(); ++y)
            std::memset(bits + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(in.left()) * sizeof(QRgb), 0,
                        bytes);
    }
    return layer;
}

}  // namespace

// The stripes and the land outline over them on a layer, everything off the
// band cleared, with what laying the names over them and keeping the picture
// then need.
struct StripesAhead::Base {
    QImage band;
    bool drawn = false;            // a stripe was drawn
    QRect used;                    // the box of the band
    QRegion onBand;                // the band's pixels
    std::vector<QRect> inked;      // each row's stretch from its first band pixel to its last
    std::vector<QRect> runs;       // the band's pixels, run by run
    bool opaque = true;            // every band pixel is opaque
    MapCanvas::DrawState state{};  // as the stripes and the outline left the layer
    bool outlined = true;          // the outline's counts fitted its points
};

StripesAhead::~StripesAhead()
{
    Drop();
}

void StripesAhead::Drop()
{
    // The worker reads only its own copies (and land, which stays until
    // then); one begun is waited for so that it never outlives what started
    // it, one not begun yet is called off and never reads anything.
    QImage unused;
    if (base.valid() && !(turn && CallOffIfWaiting(unused)))
        base.wait();
    base = {};
    turn.reset();
    layer.reset();
    key.clear();
    // The pixels stay as the memory of the next copy (of as many pixels, on
    // the same land): with no key and no stamp they stand for no picture.
    landStamp = 0;
}

bool StripesAhead::CallOffIfWaiting(QImage& layerBack)
{
    int queued = 0;
    if (!base.valid() || !turn || !turn->compare_exchange_strong(queued, 2))
        return false;
    // The worker never begins now: its layer is the caller's again.
    if (layer)
        layerBack = std::move(*layer);
    base = {};
    turn.reset();
    layer.reset();
    key.clear();
    return true;
}

namespace {

// The stripes of plan on band (a transparent layer of the canvas's size),
// drawn for the map extent from canvas state state, then the land outline
// over them within their boxes, smooth or not as the canvas draws, and then
// everything off the band cleared again.
std::unique_ptr<StripesAhead::Base> DrawStripesBase(QImage band, const MapExtent& extent, MapCanvas::DrawState state,
                                                    bool smooth, const StripePlan& plan, const LandLines& land)
{
    auto base = std::make_unique<StripesAhead::Base>();
    std::vector<QRect> boxes;
    {
        MapCanvas layer(band);
        layer.SetScale(extent);
        layer.SetState(state);
        StrokeStripes(layer, plan, boxes);
        layer.SetDrawWidth(1);
        layer.SetDrawStyle(MapCanvas::LineSolid);
        layer.SetFillStyle(MapCanvas::FillTransparent);
        layer.SetFillColor(state.FillColor);
        state = layer.State();
    }
    base->drawn = !boxes.empty();
    QRect used;
    QRegion area;
    for (const QRect& b : boxes) {
        used |= b;
        area += b;
    }
    used &= band.rect();
    area &= band.rect();
    // The stripes lie within their boxes, and so does what is kept of the
    // outline and the names drawn next: the boxes' pixels as the stripes
    // left them (transparent, 0, off the band), before those are drawn.
    const size_t bytesPerLine = static_cast<size_t>(band.bytesPerLine());
    const auto rowAt = [&band, bytesPerLine](const QRect& r, int y) {
        return reinterpret_cast<QRgb*>(band.bits() + static_cast<size_t>(y) * bytesPerLine) + r.left();
    };
    std::vector<QRgb> onBand;
    size_t pixels = 0;
    for (const QRect& r : area)
        pixels += static_cast<size_t>(r.width()) * static_cast<size_t>(r.height());
    onBand.resize(pixels);
    {
        QRgb* to = onBand.data();
        for (const QRect& r : area)
            for (int y = r.top(); y <= r.bottom(); ++y, to += r.width())
                std::memcpy(to, rowAt(r, y), static_cast<size_t>(r.width()) * sizeof(QRgb));
    }
    if (base->drawn) {
        MapCanvas top(band);
        top.SetScale(extent);
        top.SetAntialiasing(smooth);
        top.SetState(state);
        top.Painter().setClipRegion(area);
        base->outlined = DrawOutlineNear(top, land, boxes);
        state = top.State();
    }
    base->state = state;
    // Off the band, the boxes become transparent again; the stretch of each
    // row from its first band pixel to its last is all the next picture
    // must clear.
    const QRgb* from = onBand.data();
    QRgb alphas = ~QRgb(0);
    std::vector<QRect> runs;  // the band's pixels, run by run
    for (const QRect& r : area) {
        const int w = r.width();
        for (int y = r.top(); y <= r.bottom(); ++y, from += w) {
            QRgb* o = rowAt(r, y);
            int first = 0, last = w - 1;
            while (first < w && from[first] == 0)
                ++first;
            if (first >= w) {
                std::memset(o, 0, static_cast<size_t>(w) * sizeof(QRgb));
                continue;
            }
            while (last > first && from[last] == 0)
                --last;
            std::memset(o, 0, static_cast<size_t>(first) * sizeof(QRgb));
            std::memset(o + last + 1, 0, static_cast<size_t>(w - 1 - last) * sizeof(QRgb));
            int runStart = -1;
            for (int x = first; x <= last; ++x) {
                const bool in = from[x] != 0;
                if (in) {
                    // The band's pixels (the stripes' own are opaque) keep
                    // their alpha under the outline.
                    alphas &= o[x];
                    if (runStart < 0)
                        runStart = x;
                } else {
                    o[x] = 0;
                    if (runStart >= 0) {
                        runs.emplace_back(r.left() + runStart, y, x - runStart, 1);
                        runStart = -1;
                    }
                }
            }
            runs.emplace_back(r.left() + runStart, y, last + 1 - runStart, 1);
            base->inked.emplace_back(r.left() + first, y, last - first + 1, 1);
        }
    }
    base->onBand.setRects(runs.data(), static_cast<int>(runs.size()));
    base->runs = std::move(runs);
    base->opaque = (alphas >> 24) == 0xFF;
    base->used = used;
    base->band = std::move(band);
    return base;
}

// Lays the names over base's stripes and outline, on the band's pixels alone
// and as the canvas draws them, and makes kept the picture of the band. Only
// the box of the band is kept; the layer takes memory only where it is
// painted. land: the land outline's pixels it was drawn with, taken into
// kept (land gets the memory of the pixels kept before).
void FinishPicture(std::unique_ptr<StripesAhead::Base> base, const PlotView& v, const MapExtent& extent, bool smooth,
                   std::vector<QPoint>& land, uint64_t landStamp, StripePicture& kept)
{
    QImage& band = base->band;
    MapCanvas::DrawState state = base->state;
    kept.drawn = base->drawn;
    if (kept.drawn && base->outlined && v.hydro.FloodMode != -1) {
        MapCanvas top(band);
        top.SetScale(extent);
        top.SetAntialiasing(smooth);
        top.SetState(state);
        top.Painter().setClipRegion(base->onBand);
        BaseMapPainter::DrawNames(top, v.map, v.BaseMapOptionsNow());
        state = top.State();
    }
    kept.state = state;
    kept.inked = std::move(base->inked);
    kept.runs = std::move(base->runs);
    kept.opaque = base->opaque;
    kept.at = base->used;
    // The layer itself, of which only the box is laid on: a copy of the box
    // would take every page of it. Kept with no stripe on this map too
    // (nothing of it is laid then): the next map's stripes are drawn on it
    // instead of on a new layer whose every page is cleared and faulted in.
    kept.image = std::move(band);
    // Swapped, not moved: the two buffers go on serving the next maps, so
    // that neither copy of the land's pixels takes new memory at a frame.
    kept.land.swap(land);
    kept.landStamp = landStamp;
}

// to := from, into the memory to had (the land's pixels keep their count
// from map to map), a large copy in pieces on the kept threads at once.
void CopyPoints(std::vector<QPoint>& to, const std::vector<QPoint>& from)
{
    to.resize(from.size());
    if (from.empty())
        return;
    static_assert(std::is_trivially_copyable_v<QPoint>);
    MapCanvas::CopyBytes(to.data(), from.data(), from.size() * sizeof(QPoint));
}

// Draws the picture of the stripes into kept, here and now.
void MakePicture(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors, StripePicture& kept)
{
    MapCanvas& c = ctx.canvas;
    const MapExtent extent = c.Transform().Extent();
    QImage band = ReusedLayer(std::move(kept.image), kept.inked, c.Size());
    kept.image = QImage();
    const StripePlan plan = PlanStripes(MapTransform::FromExtent(extent, c.Size()), ctx.view, entries, colors);
    auto base =
        DrawStripesBase(std::move(band), extent, c.State(), c.Antialiasing(), plan, LinesOf(ctx.view.map.Geo.Land));
    std::vector<QPoint> land = std::move(kept.land);
    CopyPoints(land, ctx.view.map.Geo.Land.Pixels);
    FinishPicture(std::move(base), ctx.view, extent, c.Antialiasing(), land, ctx.view.map.Geo.Land.PixelsStamp, kept);
}

}  // namespace

void WarningStripesLayer::Prepare(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                                  StripePicture& kept, StripesAhead& ahead)
{
    MapCanvas& c = ctx.canvas;
    const PlotView& v = ctx.view;
    // The screen's canvas only: a printer's page is drawn once, and its
    // picture would take a layer of the page's size.
    if (entries.empty() || !kept.hasFrom || !c.OwnsImage() || c.GetDrawMode() != MapCanvas::ModeCopyPen)
        return;
    QByteArray key = PictureKey(ctx, entries, colors, kept.from);
    const PolySet& landNow = v.map.Geo.Land;
    if ((key == kept.key && SameLand(kept.land, kept.landStamp, landNow)) ||
        (key == ahead.key && SameLand(ahead.land, ahead.landStamp, landNow) && ahead.base.valid()))
        return;
    // One begun for another map that no worker has taken up yet gives its
    // layer back for this one.
    if (ahead.CallOffIfWaiting(kept.image))
        kept.key.clear();
    ahead.Drop();
    const MapExtent extent = c.Transform().Extent();
    // Everything the worker reads is its own: the runs of the stripes, the
    // land outline, the state, and the layer of the last picture, which the
    // next picture of any other map replaces.
    auto plan =
        std::make_shared<StripePlan>(PlanStripes(MapTransform::FromExtent(extent, c.Size()), v, entries, colors));
    // The worker reads the land pixels from ahead.land, which is not
    // changed again before it is done. The kept picture's copy of them is
    // taken when it is of this very projection (another advisory's stripes
    // on the same map): that picture is replaced now, and a copy of the
    // whole coast is a twentieth of an advisory step.
    if (kept.landStamp != 0 && kept.landStamp == landNow.PixelsStamp && kept.land.size() == landNow.Pixels.size()) {
        ahead.land.swap(kept.land);
        kept.landStamp = 0;
    } else {
        CopyPoints(ahead.land, landNow.Pixels);
    }
    ahead.landStamp = landNow.PixelsStamp;
    auto land = std::make_shared<LandCopy>(v.map.Geo.Land, ahead.land);
    auto reused = std::make_shared<QImage>(std::move(kept.image));
    kept.image = QImage();
    kept.key.clear();
    auto turn = std::make_shared<std::atomic<int>>(0);
    try {
        ahead.base = RunAhead([plan, land, turn, reused, inked = kept.inked, size = c.Size(), extent, state = kept.from,
                               smooth = c.Antialiasing()]() {
            int queued = 0;
            if (!turn->compare_exchange_strong(queued, 1))
                return std::unique_ptr<StripesAhead::Base>();  // called off: land and the layer are not ours
            return DrawStripesBase(ReusedLayer(std::move(*reused), inked, size), extent, state, smooth, *plan,
                                   land->Lines());
        });
        ahead.turn = std::move(turn);
        ahead.layer = std::move(reused);
    } catch (const std::system_error&) {
        ahead.Drop();
        return;  // no thread to be had: the layer draws it itself
    }
    ahead.key = std::move(key);
}

void WarningStripesLayer::Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                               StripePicture* kept, StripesAhead* ahead)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    if (entries.empty())
        return;
    // An inverting or xor draw mode combines with what is there: it is
    // drawn as it stands.
    if (c.GetDrawMode() != MapCanvas::ModeCopyPen) {
        std::vector<QRect> boxes;
        DrawAll(c, v, entries, colors, boxes);
        return;
    }
    StripePicture own;
    StripePicture& pic = kept != nullptr ? *kept : own;
    const MapCanvas::DrawState from = c.State();
    QByteArray key = PictureKey(ctx, entries, colors, from);
    const PolySet& land = v.map.Geo.Land;
    if (key != pic.key || !SameLand(pic.land, pic.landStamp, land)) {
        pic.key.clear();
        // A picture begun for this map that no worker has taken up yet (they
        // are busy with other work begun ahead) is called off and drawn
        // here: waiting for it would take longer than drawing it.
        if (ahead != nullptr && ahead->base.valid() && key == ahead->key &&
            SameLand(ahead->land, ahead->landStamp, land) &&
            ahead->base.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
            ahead->CallOffIfWaiting(pic.image))
            ahead->Drop();
        if (ahead != nullptr && ahead->base.valid() && key == ahead->key &&
            SameLand(ahead->land, ahead->landStamp, land)) {
            // Begun ahead for exactly this map and state.
            std::unique_ptr<StripesAhead::Base> base = ahead->base.get();
            FinishPicture(std::move(base), v, c.Transform().Extent(), c.Antialiasing(), ahead->land, ahead->landStamp,
                          pic);
            ahead->Drop();
        } else {
            if (ahead != nullptr) {
                // Begun for another map or state: its layer, which took the
                // memory of the picture kept before, takes this picture
                // instead of a new layer of the canvas's size, whose every
                // page would be cleared and faulted in.
                // A picture no worker has begun is called off instead: its
                // layer is not waited for.
                if (ahead->base.valid() && pic.image.isNull() && !ahead->CallOffIfWaiting(pic.image)) {
                    try {
                        std::unique_ptr<StripesAhead::Base> base = ahead->base.get();
                        pic.image = std::move(base->band);
                        pic.inked = std::move(base->inked);
                    } catch (const std::exception&) {
                        pic.image = QImage();  // the worker failed: a new layer then
                    }
                }
                ahead->Drop();
            }
            MakePicture(ctx, entries, colors, pic);
        }
        pic.key = std::move(key);
        pic.from = from;
        pic.hasFrom = true;
    }
    const uint32_t savedFill = c.FillColor();
    // Where the band's pixels are all opaque they are copied over the
    // canvas run by run, which is what the painter's source-over makes of
    // them, without its pass over every transparent pixel of the band's box
    // (nor over those between a row's runs: a stretch of coast drawn along
    // a row's whole width has a few pixels of band at each end).
    if (!pic.image.isNull() && !pic.at.isEmpty() && !(pic.opaque && c.LayOpaquePixels(pic.image, pic.runs)))
        c.Painter().drawImage(pic.at.topLeft(), pic.image, pic.at);
    if (pic.drawn)
        c.SetState(pic.state);
    c.SetDrawWidth(1);
    c.SetDrawStyle(MapCanvas::LineSolid);
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.SetFillColor(savedFill);
}
