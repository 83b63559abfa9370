/*
 * Starts at the top on landscape pages, lower on others: width 800 gives height 600 and y 30.
 */
#include "output/DisplayPicturePage.h"

void LayOutDisplayPicturePage(ReportPrinter& p, int16_t printInColor)
{
    p.ColorMode = printInColor != 0 ? -1 : 0;
    const double w = p.ScaleWidth();
    const double h = w * 0.75;
    const double y = p.ScaleHeight() < p.ScaleWidth() ? 0.0 : h / 20.0;
    p.PaintPicture(0, y, w, h);
}
