#pragma once
// Coastal stripes of the watches and warnings: a thick line along the coast
// from one breakpoint to the other in the kind's colour, drawn in the order
// tropical-storm watch, hurricane watch, tropical-storm warning, hurricane
// warning, so warnings lie over watches. The land outlines and the place
// names are drawn again afterwards so that they stay readable.

#include <vector>

#include <QByteArray>
#include <QImage>
#include <QRect>

#include "basemap/MapCanvas.h"
#include "plot/PlotLayer.h"
#include "plot/WarningList.h"

// The stripes of the last redraw as a picture of their own (transparent
// elsewhere), laid on the canvas while the entries, the colours and the map
// stay. Only used where laying it on paints what drawing the stripes would:
// opaque stripes, drawn without antialiasing in the normal draw mode.
struct StripePicture {
    QByteArray key;
    QImage image;        // the canvas's size, premultiplied ARGB
    QRect used;          // where the stripes are
    bool moved = false;  // a stripe was drawn: the current position is at its end
    double endX = 0, endY = 0;
};

// The whole canvas of the last redraw as it was before the stripes, the
// land outline and the place names drawn over them, and as they left it,
// with the drawing state they left. A redraw that comes to the stripes with
// the same key (the stripes, the drawing state, the render hints, the kept
// base map, the names' options) and a canvas equal pixel for pixel to the
// picture before puts the picture after back instead of drawing: drawing
// would paint exactly it, smooth (antialiased) or not. Anything else draws
// anew and keeps the new pair. Only kept on a canvas with its own image that
// draws smooth, without a clip or a painter transform: there the stripes
// cannot be laid from their own picture and the smooth outline is slow;
// drawing without antialiasing is quicker than comparing the canvas.
struct StripeComposite {
    QByteArray key;
    QImage before;
    QImage after;
    QRect changed;  // where after differs from before
    std::vector<QPoint> land;
    std::vector<int> landCounts;
    MapCanvas::DrawState state{};
};

class WarningStripesLayer {
public:
    // Draws the stripes of entries (nothing, and no outline redraw, when
    // empty). Leaves the canvas with a transparent fill, its entry fill
    // colour, line width 1 and a solid line style. kept (optional) holds the
    // stripes from one redraw to the next; composite (optional) the canvas
    // under and over the stripes, the outline and the names.
    static void Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors,
                     StripePicture* kept = nullptr, StripeComposite* composite = nullptr);

    // Indices of the coast lines (point k to k + 1) the stripe of one entry
    // draws, from the first coast points of its two breakpoints (either
    // order): a continuous (kind 1) run up to the first point of another
    // kind, or every stand-alone (kind 2) segment from one breakpoint's to
    // the other's, each whole. Indices outside the table end the run.
    static std::vector<int> StripeLines(const ReferenceTables& tables, int firstCoastPt1, int firstCoastPt2);
};
