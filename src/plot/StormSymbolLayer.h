#pragma once
// The storm symbol at the displayed hour: an open circle below 34 kt, a white
// disc from 34 kt, a white disc with four arms from 64 kt that turn by 45
// degrees from one hour to the next. In the error-ellipse display the
// symbol stays at hour 0. Nothing is drawn without a computed track.

#include "plot/PlotLayer.h"

class StormSymbolLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
    // The hour the symbol is drawn at (0..120).
    static int SymbolHour(const PlotView& view);
};
