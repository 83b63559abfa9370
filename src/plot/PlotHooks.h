#pragma once
// What the redraw asks of the program around it: the hourly computations of
// the displayed advisory, the title panel, the decision-time alert and the
// warnings button of the main window. The main window implements the window
// parts; ComputingPlotHooks (HourlyComputation.h) serves printing, export,
// tests and benchmarks.

class Reporter;
struct PlotView;

class PlotHooks {
public:
    virtual ~PlotHooks() = default;
    // ComputeFcstHours, ComputeHrlyPosits and ComputeHrlyRanges for the
    // displayed advisory. Each reports its own error; false when any failed.
    virtual bool ComputeHourlyArrays(PlotView& view, Reporter& reporter) = 0;
    // Rechecks the decision-time alert (shows or closes the alert window).
    virtual void CheckDecisionAlert(PlotView&) {}
    // Refreshes the title panel for the displayed advisory at the displayed hour.
    virtual void UpdateMainFormTitle(PlotView&) {}
    // Shows the watches-and-warnings tool button only when the advisory has one.
    virtual void SetWarningsButtonVisible(bool) {}
};
