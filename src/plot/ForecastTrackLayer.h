#pragma once
// The forecast track of the displayed advisory, hour by hour: small squares,
// bigger at the synoptic hours and the forecast points; in the briefing
// display only the forecast points, as dots joined by lines or as open grey
// circles. Before drawing it writes a pending GIS export of the past track,
// the forecast track or both.

#include <QString>

#include "plot/PlotLayer.h"

class ForecastTrackLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};

// GIS date label of a local date-time: the general date text with its time
// part ("8/29/2005 10:00:00 AM") right-aligned in 22 characters, of which
// the first 13, a blank and the last 2 are kept (" 8/29/2005 10 AM").
QString GisDateLabel(const QDateTime& local);
