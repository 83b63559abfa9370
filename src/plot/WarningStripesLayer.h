#pragma once
// Coastal stripes of the watches and warnings: a crisp band along the coast
// from one breakpoint to the other in the kind's colour, drawn in the order
// tropical-storm watch, hurricane watch, tropical-storm warning, hurricane
// warning, so warnings lie over watches. The band keeps one width on the
// screen at every zoom and is never smoothed, so that close up it does not
// swallow the coast, the delta parishes and the wind rings beside it. Where
// the stripes lie, the land outline and the place names are drawn again so
// that they stay readable over them.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "basemap/MapCanvas.h"
#include "plot/PlotLayer.h"
#include "plot/WarningList.h"

// The stripes of the last redraw, with the outline and the names drawn over
// them, as a picture of the band's pixels alone (transparent elsewhere): it
// is laid on again while everything it was drawn from stays, so an hour step
// of the animation does not stroke the coast again. Every band pixel is
// opaque, so laying it on paints what drawing would.
struct StripePicture {
    QByteArray key;
    std::vector<QPoint> land;      // the land outline's pixels it was drawn with
    uint64_t landStamp = 0;        // and their projection's stamp (PolySet::PixelsStamp)
    QImage image;                  // premultiplied ARGB, of the canvas's size
    QRect at;                      // where on the canvas (and the image) the band lies
    std::vector<QRect> inked;      // rows' stretches of the image off which it is transparent
    std::vector<QRect> runs;       // the band's pixels, run by run along the rows
    bool opaque = true;            // every pixel is opaque or wholly transparent
    MapCanvas::DrawState state{};  // as the drawing left the canvas
    bool drawn = false;            // something was drawn (the state applies)
    // The canvas state it was drawn from (the part of its key that the map
    // does not give): a picture made ahead takes it for the next map's.
    MapCanvas::DrawState from{};
    bool hasFrom = false;
};

// The picture of the stripes for the next map, begun on a worker thread
// before the redraw reaches the stripes (WarningStripesLayer::Prepare): the
// stripes and the land outline over them are drawn there while the base map
// is drawn on the canvas; the names go over them when the layer draws.
struct StripesAhead {
    StripesAhead() = default;
    StripesAhead(const StripesAhead&) = delete;
    StripesAhead& operator=(const StripesAhead&) = delete;
    ~StripesAhead();
    // Forgets the picture: one no worker has begun yet is called off, one
    // being drawn is waited for (it reads land).
    void Drop();
    // Calls off the picture when no worker has begun it yet (true: the
    // caller draws it itself then; base is left invalid and the key
    // cleared), so that the window's thread never waits for a piece still
    // queued behind other work. The layer the picture was to be drawn on
    // (the memory of the picture kept before) is handed back into layer.
    bool CallOffIfWaiting(QImage& layer);
    struct Base;
    QByteArray key;            // the picture key it is drawn for
    std::vector<QPoint> land;  // the land outline's pixels it is drawn with
    uint64_t landStamp = 0;    // and their projection's stamp
    std::future<std::unique_ptr<Base>> base;
    // 0 queued, 1 begun by its worker, 2 called off; and the layer it is
    // to be drawn on, which the worker takes only once it has begun.
    std::shared_ptr<std::atomic<int>> turn;
    std::shared_ptr<QImage> layer;
};

class WarningStripesLayer {
public:
    // Draws the stripes of entries (nothing, and no outline redraw, when
    // empty), then over the band's pixels alone the land outline and the
    // place names again. Leaves the canvas with a transparent fill, its entry
    // fill colour, line width 1, a solid line style and the painter's clip
    // and render hints as it found them. kept (optional) holds the picture
    // of the stripes from one redraw to the next.
    static void Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                     StripePicture* kept = nullptr, StripesAhead* ahead = nullptr);
    // Begins, on a worker thread, the picture of the stripes that Draw will
    // need on this map, when kept does not serve it: for the canvas state
    // the last picture was drawn from, which Draw checks. To be called once
    // the base map's fills have put the land outline's pixels on this map.
    // Nothing is begun for a canvas that paints on a borrowed device.
    static void Prepare(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                        StripePicture& kept, StripesAhead& ahead);

    // Indices of the coast lines (point k to k + 1) the stripe of one entry
    // draws, from the first coast points of its two breakpoints (either
    // order): a continuous (kind 1) run up to the first point of another
    // kind, or every stand-alone (kind 2) segment from one breakpoint's to
    // the other's, each whole. Indices outside the table end the run.
    static std::vector<int> StripeLines(const ReferenceTables& tables, int firstCoastPt1, int firstCoastPt2);
};
