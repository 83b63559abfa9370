#pragma once
// The range rings around the user's chosen centre, over the single-track
// and multi-track displays while RangeMarksOn is set (the pop-up's "Range
// Marks" submenu and the Map menu switch it). The rings, their unit,
// interval and centre are the base map's (DrawRangeMarks, config3.dat).

#include "plot/PlotLayer.h"

class RangeMarksLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
};
