#pragma once
// The historical track display on the map (display mode 9): the red target
// box of the scan (unless all areas), the chosen tracks with 6-hour boxes or
// dots, date marks at the 00 UTC points when labels are on, name tags, and a
// two-line title band with the criteria, the counts and the wind-class legend.

#include "history/HistoryState.h"
#include "plot/PlotLayer.h"

class HistoricalScanLayer : public PlotLayer {
public:
    // history is borrowed and must outlive the layer.
    explicit HistoricalScanLayer(HistoryState& history) : h_(history) {}
    void Draw(PlotContext& ctx) override;

private:
    HistoryState& h_;
};

// First title line of the display for the criteria (allAreas -1 / 0).
QString HistoricalScanTitle(const ScanCriteria& c, int16_t allAreas);
