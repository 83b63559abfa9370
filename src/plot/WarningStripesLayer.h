#pragma once
// Coastal stripes of the watches and warnings: a thick line along the coast
// from one breakpoint to the other in the kind's colour, drawn in the order
// tropical-storm watch, hurricane watch, tropical-storm warning, hurricane
// warning, so warnings lie over watches. The land outlines and the place
// names are drawn again afterwards so that they stay readable.

#include <vector>

#include "plot/PlotLayer.h"
#include "plot/WarningList.h"

class WarningStripesLayer {
public:
    // Draws the stripes of entries (nothing, and no outline redraw, when
    // empty). Leaves the canvas with a transparent fill, its entry fill
    // colour, line width 1 and a solid line style.
    static void Draw(PlotContext& ctx, const std::vector<WarnEntry>& entries, const WarnColors& colors);

    // Indices of the coast lines (point k to k + 1) the stripe of one entry
    // draws, from the first coast points of its two breakpoints (either
    // order): a continuous (kind 1) run up to the first point of another
    // kind, or every stand-alone (kind 2) segment from one breakpoint's to
    // the other's, each whole. Indices outside the table end the run.
    static std::vector<int> StripeLines(const ReferenceTables& tables, int firstCoastPt1, int firstCoastPt2);
};
