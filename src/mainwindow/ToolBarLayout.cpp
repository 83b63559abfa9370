#include "mainwindow/ToolBarLayout.h"

#include <algorithm>

#include "core/NumberText.h"

HiddenBarMapGeometry HiddenBarMapGeometryFor(int32_t outerWidthTwips)
{
    const double w = std::max<int32_t>(0, outerWidthTwips);
    HiddenBarMapGeometry g;
    g.Width = static_cast<int32_t>(RoundHalfEven(w - w / 5.16));
    g.Left = g.Width / 54.0;
    return g;
}
