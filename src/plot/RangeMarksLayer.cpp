#include "plot/RangeMarksLayer.h"

#include "basemap/RangeMarks.h"
#include "state/ProgramState.h"

bool RangeMarksLayer::IsOn(const PlotContext& ctx) const
{
    const int mode = ctx.view.DisplayMode;
    return ctx.view.map.RangeMarksOn != 0 && (mode == 1 || mode == 2);
}

void RangeMarksLayer::Draw(PlotContext& ctx)
{
    // The rings are drawn with this redraw's transform, so that a printed or
    // exported map gets them where the screen shows them.
    DrawRangeMarks(ctx.canvas, ctx.transform, ctx.view.map.MapSpanDeg, ctx.view.core.Settings.Config3);
}
