#pragma once
// Outlines of the 34, 50 and 64-kt wind fields around the storm at the
// displayed hour, each a closed line in its user colour (drawn in that order
// so an inner outline crossing an outer one lies on top). A pending
// wind-range GIS export is written from the same edges.
//
// The single-track plot strokes the rings twice in one redraw (under and
// over the watches and warnings), and a smooth 2-pixel line of a ring that
// fills a close zoom costs the painter about half a millisecond: the layer
// keeps the coverage of each ring's line (how much of every pixel it
// covers, taken from the painter's own stroke on a layer of the canvas's
// size) and lays it in the ring's colour, which paints what stroking it
// again would. After a zoom or a pan the coverage of each of the next map's
// rings is begun on a worker thread of its own while the base map is drawn
// (Prepare). The 1-pixel rings of the wide maps are stroked: the painter
// draws such a line segment by segment, blending twice where two meet, and
// stroking them costs little.

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "plot/PlotLayer.h"

// One ring's line on one canvas: what its coverage is of, and the coverage.
struct RingCover {
    std::array<QPoint, 37> points{};  // the ring's pixels
    int width = 0;                    // pen width
    int16_t style = 0;                // the canvas's line style
    bool smooth = false;
    QSize canvas;
    bool valid = false;
    std::vector<QRect> stretches;  // one row each, within the canvas
    std::vector<uint8_t> cover;    // a byte a pixel of the stretches, in order

    bool SameLine(const RingCover& o) const
    {
        return valid && o.valid && points == o.points && width == o.width && style == o.style && smooth == o.smooth &&
               canvas == o.canvas;
    }
};

// One ring's coverage, made on a layer of the canvas's size whose every
// pixel is transparent before and after.
struct RingMade {
    RingCover ring;
    QImage layer;
};

// The coverage of one of the next map's rings begun on a worker (see
// StripesAhead, which works the same way; each ring has its own, so that
// the three are made at once): one no worker has begun is called off and
// made by the window's thread itself.
struct RingAhead {
    RingAhead() = default;
    RingAhead(const RingAhead&) = delete;
    RingAhead& operator=(const RingAhead&) = delete;
    ~RingAhead();
    // Forgets the work: called off when not begun, else waited for.
    void Drop();
    // Calls the work off when no worker has begun it (true; its layer is
    // handed back into layer).
    bool CallOffIfWaiting(QImage& layer);
    RingCover line;  // what is being made (without coverage)
    std::future<std::unique_ptr<RingMade>> made;
    std::shared_ptr<std::atomic<int>> turn;  // 0 queued, 1 begun, 2 called off
    std::shared_ptr<QImage> layer;
};

class WindRadiiLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
    // Begins the coverage of this map's rings on a worker, unless it is kept
    // already; for a canvas with an image of its own.
    void Prepare(PlotContext& ctx) override;
    // Strokes the rings through the painter, as they are drawn where no
    // coverage can be laid (a printer's page): the picture the laid
    // coverage must equal.
    static void DrawStroked(PlotContext& ctx);

    // The ring lines (without coverage) that Draw lays on this canvas now.
    static std::array<RingCover, 3> LinesNow(const PlotContext& ctx);

private:
    struct Ring {
        RingMade kept;
        RingAhead ahead;
    };
    // The coverage of ring k for the canvas now: kept, taken from the work
    // begun ahead, or made here.
    const RingCover& CoverNow(size_t k, const RingCover& line);
    std::array<Ring, 3> rings_;
};
