#pragma once
// The storm symbol at the displayed hour: an open circle below 34 kt, a white
// disc with a dark outline from 34 kt, and from 64 kt four white arms on a
// dark casing that turn by 45 degrees from one hour to the next. In the error-ellipse display the
// symbol stays at hour 0. Nothing is drawn without a computed track.

#include <QRectF>

#include "plot/PlotLayer.h"

class StormSymbolLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
    // The hour the symbol is drawn at (0..120).
    static int SymbolHour(const PlotView& view);
    // The symbol's extent on the canvas (pixels), arms included; empty
    // without a computed track. Labels keep clear of it.
    static QRectF SymbolBounds(const PlotView& view, const MapTransform& transform);
};
