#pragma once
// The yearly plot on the map (display mode 8): each stored storm as a black
// line with a small box at each point filled by its wind class, date marks
// at the 00 UTC points when labels are on, one name tag per storm, the title
// band and the wind-class legend. Recounts the season's major hurricanes.

#include "history/HistoryState.h"
#include "plot/PlotLayer.h"

class YearlyPlotLayer : public PlotLayer {
public:
    // history is borrowed and must outlive the layer.
    explicit YearlyPlotLayer(HistoryState& history) : h_(history) {}
    void Draw(PlotContext& ctx) override;

private:
    HistoryState& h_;
};

// The title's text: "Yearly" + basin text + "Storm Tracks for " + the year
// with one leading blank + " - (" + the storm count + ")".
QString YearlyPlotTitle(int basin, int year, int stormCount);
