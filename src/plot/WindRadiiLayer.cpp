#include "plot/WindRadiiLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <system_error>
#include <tuple>
#include <utility>

#include "basemap/MapColor.h"
#include "core/WorkAhead.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "plot/WindRadiiContour.h"

namespace {

// The stretches of canvas rows within reach of a line of width pixels
// through points: every pixel its stroke may cover (the pen's half width, a
// round join or cap, a pixel of smoothing), merged so that no pixel is in
// two, in row order.
std::vector<QRect> StretchesNear(const std::array<QPoint, 37>& points, int width, QSize size)
{
    const double reach = width / 2.0 + 3.0;
    std::vector<std::tuple<int, int, int>> parts;  // row, first and last pixel
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const double ax = points[k].x(), ay = points[k].y();
        const double bx = points[k + 1].x(), by = points[k + 1].y();
        const int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - reach)));
        const int bottom = std::min(size.height() - 1, static_cast<int>(std::ceil(std::max(ay, by) + reach)));
        for (int y = top; y <= bottom; ++y) {
            // The part of the line within reach of this row.
            double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
            if (ay != by) {
                double t0 = (y - reach - ay) / (by - ay), t1 = (y + 1 + reach - ay) / (by - ay);
                if (t0 > t1)
                    std::swap(t0, t1);
                t0 = std::max(t0, 0.0);
                t1 = std::min(t1, 1.0);
                if (t0 > t1)
                    continue;
                const double p = ax + t0 * (bx - ax), q = ax + t1 * (bx - ax);
                x0 = std::min(p, q);
                x1 = std::max(p, q);
            }
            const int left = std::max(0, static_cast<int>(std::floor(x0 - reach)));
            const int right = std::min(size.width() - 1, static_cast<int>(std::ceil(x1 + reach)));
            if (left <= right)
                parts.emplace_back(y, left, right);
        }
    }
    std::sort(parts.begin(), parts.end());
    std::vector<QRect> stretches;
    for (const auto& [y, left, right] : parts) {
        if (!stretches.empty() && stretches.back().top() == y && left <= stretches.back().right() + 1) {
            stretches.back().setRight(std::max(stretches.back().right(), right));
            continue;
        }
        stretches.emplace_back(left, y, right - left + 1, 1);
    }
    return stretches;
}

// Strokes the ring in the canvas's pen on layer (transparent, of the
// canvas's size) and takes its coverage from the stretches near it, leaving
// them transparent again.
void MakeCover(RingCover& ring, QImage& layer)
{
    ring.stretches = StretchesNear(ring.points, ring.width, ring.canvas);
    {
        MapCanvas on(layer);
        on.SetAntialiasing(ring.smooth);
        on.SetFillStyle(MapCanvas::FillTransparent);
        on.SetDrawStyle(ring.style);
        on.SetDrawWidth(static_cast<int16_t>(ring.width));
        on.SetForeColor(mapcolor::White);
        on.Polyline(ring.points.data(), static_cast<int>(ring.points.size()));
    }
    // Each stretch is kept from its first covered pixel to its last, so
    // that laying it visits few pixels the line leaves alone.
    std::vector<QRect> near;
    near.swap(ring.stretches);
    ring.cover.clear();
    uchar* const bits = layer.bits();
    const size_t bytesPerLine = static_cast<size_t>(layer.bytesPerLine());
    for (const QRect& r : near) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(r.top()) * bytesPerLine) + r.left();
        int first = 0, last = r.width() - 1;
        while (first <= last && row[first] == 0)
            ++first;
        while (last > first && row[last] == 0)
            --last;
        if (first > last)
            continue;
        ring.stretches.emplace_back(r.left() + first, r.top(), last - first + 1, 1);
        // White on transparent: every channel of a premultiplied pixel
        // is the coverage.
        for (int x = first; x <= last; ++x) {
            ring.cover.push_back(static_cast<uint8_t>(row[x] >> 24));
            row[x] = 0;
        }
    }
    ring.valid = true;
}

// A layer for MakeCover: layer when it fits (every pixel transparent), else a new one.
QImage LayerFor(QImage layer, QSize size)
{
    if (layer.isNull() || layer.size() != size || layer.format() != QImage::Format_ARGB32_Premultiplied ||
        !layer.isDetached())
        return MapCanvas::NewLayerImage(size);
    return layer;
}

// Whether the rings of this map are laid from coverage on canvas c
// (LayCoverage refuses the rest). A line of 1 pixel is stroked: the painter
// draws its lines one by one, blending the pixels where two meet twice, and
// on the wide maps where the rings have it stroking them costs little.
bool CanLay(MapCanvas& c, const MapTransform& t)
{
    return c.OwnsImage() && c.GetDrawMode() == MapCanvas::ModeCopyPen && c.Image().format() == QImage::Format_RGB32 &&
           t.IsValid() && WindContourLineWidth(SpanLonDeg(t.Extent())) >= 2;
}

const std::array<uint32_t, 3> RingColors(const PlotContext& ctx)
{
    return {ctx.view.Wind34Color, ctx.view.Wind50Color, ctx.view.Wind64Color};
}

void ExportRanges(PlotContext& ctx, int hour)
{
    const PlotLayerRegistry& reg = ctx.plotter.Layers();
    if (reg.GisPending(GisExportKind::WindRanges)) {
        for (const WindRangeLayer& l : WindRangeExportLayers(ctx.view.track, hour))
            reg.Gis()->WritePolygonLayer(l.Points, l.Name, l.Last);
    }
}

int RingHour(const PlotContext& ctx)
{
    return std::clamp<int>(ctx.view.DisplayHour, 0, kTrackHours - 1);
}

}  // namespace

RingAhead::~RingAhead()
{
    Drop();
}

void RingAhead::Drop()
{
    QImage unused;
    if (made.valid() && !(turn && CallOffIfWaiting(unused)))
        made.wait();
    made = {};
    turn.reset();
    layer.reset();
    line = {};
}

bool RingAhead::CallOffIfWaiting(QImage& layerBack)
{
    int queued = 0;
    if (!made.valid() || !turn || !turn->compare_exchange_strong(queued, 2))
        return false;
    if (layer)
        layerBack = std::move(*layer);
    made = {};
    turn.reset();
    layer.reset();
    line = {};
    return true;
}

std::array<RingCover, 3> WindRadiiLayer::LinesNow(const PlotContext& ctx)
{
    const MapTransform& t = ctx.transform;
    const TrackState& tr = ctx.view.track;
    const int hour = RingHour(ctx);
    const int width = WindContourLineWidth(SpanLonDeg(t.Extent()));
    const HourSectorEdges* edges[3] = {&tr.WindEdge34, &tr.WindEdge50, &tr.WindEdge64};
    std::array<RingCover, 3> lines;
    for (size_t level = 0; level < lines.size(); ++level) {
        RingCover& l = lines[level];
        const auto pts = WindContourPoints(*edges[level], hour);
        for (size_t k = 0; k < l.points.size(); ++k)
            l.points[k] = t.ToPixel(pts[k].Lat, pts[k].Lon);
        l.width = width;
        l.style = ctx.canvas.GetDrawStyle();
        l.smooth = ctx.canvas.Antialiasing();
        l.canvas = ctx.canvas.Size();
        l.valid = true;
    }
    return lines;
}

void WindRadiiLayer::DrawStroked(PlotContext& ctx)
{
    if (!ctx.view.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const std::array<RingCover, 3> lines = LinesNow(ctx);
    const std::array<uint32_t, 3> colors = RingColors(ctx);
    for (size_t level = 0; level < lines.size(); ++level) {
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetForeColor(colors[level]);
        c.SetDrawWidth(static_cast<int16_t>(lines[level].width));
        const bool drawn = c.Polyline(lines[level].points.data(), static_cast<int>(lines[level].points.size()));
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
        if (!drawn)
            return;
    }
    ExportRanges(ctx, RingHour(ctx));
}

void WindRadiiLayer::Prepare(PlotContext& ctx)
{
    if (!ctx.view.HasTrack() || !CanLay(ctx.canvas, ctx.transform))
        return;
    const std::array<RingCover, 3> lines = LinesNow(ctx);
    for (size_t k = 0; k < rings_.size(); ++k) {
        Ring& r = rings_[k];
        const RingCover& line = lines[k];
        if (line.SameLine(r.kept.ring) || (r.ahead.made.valid() && line.SameLine(r.ahead.line)))
            continue;
        // Work begun for another map that no worker has taken up gives its
        // layer back.
        r.ahead.CallOffIfWaiting(r.kept.layer);
        r.ahead.Drop();
        auto layer = std::make_shared<QImage>(std::move(r.kept.layer));
        r.kept.layer = QImage();
        auto turn = std::make_shared<std::atomic<int>>(0);
        try {
            r.ahead.made = RunAhead([line, layer, turn]() {
                int queued = 0;
                if (!turn->compare_exchange_strong(queued, 1))
                    return std::unique_ptr<RingMade>();  // called off: the layer is not ours
                auto made = std::make_unique<RingMade>();
                made->ring = line;
                made->layer = LayerFor(std::move(*layer), line.canvas);
                MakeCover(made->ring, made->layer);
                return made;
            });
            r.ahead.turn = std::move(turn);
            r.ahead.layer = std::move(layer);
            r.ahead.line = line;
        } catch (const std::system_error&) {
            // No thread to be had: Draw makes the coverage itself.
            r.kept.layer = std::move(*layer);
            r.ahead.Drop();
        }
    }
}

const RingCover& WindRadiiLayer::CoverNow(size_t k, const RingCover& line)
{
    Ring& r = rings_[k];
    if (line.SameLine(r.kept.ring))
        return r.kept.ring;
    r.kept.ring = {};
    // Work begun for this map that no worker has taken up yet (they are busy
    // with other work begun ahead) is called off and done here: waiting
    // would take longer than doing it.
    std::unique_ptr<RingMade> made;
    if (r.ahead.made.valid()) {
        const bool forThis = line.SameLine(r.ahead.line);
        if (!r.ahead.CallOffIfWaiting(r.kept.layer)) {
            try {
                made = r.ahead.made.get();
            } catch (const std::exception&) {
                made.reset();  // the worker failed: made here then
            }
            if (made && !forThis) {
                // Made for another map: its layer serves this one.
                r.kept.layer = std::move(made->layer);
                made.reset();
            }
        }
        r.ahead.Drop();
    }
    if (made) {
        r.kept = std::move(*made);
    } else {
        r.kept.layer = LayerFor(std::move(r.kept.layer), line.canvas);
        r.kept.ring = line;
        MakeCover(r.kept.ring, r.kept.layer);
    }
    return r.kept.ring;
}

void WindRadiiLayer::Draw(PlotContext& ctx)
{
    if (!ctx.view.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    if (!CanLay(c, ctx.transform)) {
        DrawStroked(ctx);
        return;
    }
    const std::array<RingCover, 3> lines = LinesNow(ctx);
    const std::array<uint32_t, 3> colors = RingColors(ctx);
    for (size_t level = 0; level < lines.size(); ++level) {
        const RingCover& ring = CoverNow(level, lines[level]);
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetForeColor(colors[level]);
        c.SetDrawWidth(static_cast<int16_t>(ring.width));
        // A colour the painter would blend with its own alpha, a clip or a
        // transform set by the caller: stroked as it stands.
        if (!c.LayCoverage(ring.stretches, ring.cover))
            c.Polyline(ring.points.data(), static_cast<int>(ring.points.size()));
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
    }
    ExportRanges(ctx, RingHour(ctx));
}
