#pragma once
// The hourly arrays of the displayed advisory as the standard redraw brings
// them up to date: the hourly times (ComputeFcstHours), the hourly track
// (ComputeHrlyPosits) and the hourly winds, radii and edge points
// (ComputeHrlyRanges), in that order. Each reports its own error through the
// reporter.

#include "plot/PlotHooks.h"

class Reporter;
struct PlotView;

// True when all three computations succeeded for core.ActiveAdvy.
bool ComputeHourlyArrays(PlotView& view, Reporter& reporter);

// Hooks that compute the hourly arrays for real and leave the window parts
// (title panel, alert, warnings button) to do nothing: for printing, image
// export, tests and benchmarks.
class ComputingPlotHooks : public PlotHooks {
public:
    bool ComputeHourlyArrays(PlotView& view, Reporter& reporter) override;
};
