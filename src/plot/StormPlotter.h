#pragma once
// The two redraw entries of the map. DoStandardPlot brings the hourly arrays
// of the displayed advisory up to date when the storm file or the advisory
// changed, resets the displayed hour and the label slots and redraws;
// PlotStormOnMap redraws the map from the kept base map and the layers of the
// display mode. Both paint on a MapCanvas: the main window's map, a printer
// or an exported image. A canvas with its own image keeps the base map as its
// picture until the extent or a base-map option changes (BaseMapCached 0);
// a canvas on a borrowed device (a printer) gets the base map drawn anew.

#include "basemap/MapCanvas.h"
#include "plot/ForecastTrackLayer.h"
#include "plot/OverlayTracksLayer.h"
#include "plot/PastTrackLayer.h"
#include "plot/PlotHooks.h"
#include "plot/PlotLayer.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/PlotView.h"
#include "plot/StormSymbolLayer.h"
#include "plot/WindRadiiLayer.h"

class Reporter;

class StormPlotter {
public:
    // Every argument is borrowed and must outlive the plotter.
    StormPlotter(PlotView view, PlotLayerRegistry& layers, PlotHooks& hooks, Reporter& reporter);

    // Standard redraw after a change of storm, advisory, track or display mode.
    void DoStandardPlot(MapCanvas& canvas);
    // Redraw after a display option changed.
    void PlotStormOnMap(MapCanvas& canvas);

    // For the special displays: after drawing their fill they lay the
    // single-track plot over it (base map outlines, no clearing, no wind
    // radii) and get their display mode back.
    void LayStandardPlotOver(PlotContext& ctx, int restoreDisplayMode);
    // The steps the cone displays draw before the cone: title, warnings,
    // probabilities, statistics graph.
    void ConeDisplayPreamble(PlotContext& ctx);

    const PlotLayerRegistry& Layers() const { return layers_; }
    PlotView& View() { return view_; }
    // How many times the base map was drawn anew (tests and benchmarks).
    int BaseMapDrawCount() const { return baseMapDraws_; }

private:
    void Plot(MapCanvas& canvas);
    void PlotHiddenLayers(PlotContext& ctx);
    void PlotSingleOrMulti(PlotContext& ctx);
    void DrawHydrologyLayers(PlotContext& ctx);
    void DrawCaptionBand(PlotContext& ctx);
    void CommonEnd(PlotContext& ctx);
    void DrawRainPass(PlotContext& ctx);
    void DrawBaseMap(MapCanvas& canvas);

    PlotView view_;
    PlotLayerRegistry& layers_;
    PlotHooks& hooks_;
    Reporter& reporter_;
    int baseMapDraws_ = 0;

    PastTrackLayer pastTrack_;
    StormSymbolLayer symbol_;
    WindRadiiLayer radii_;
    ForecastTrackLayer forecastTrack_;
    OverlayTracksLayer overlays_;
};

// The watches-and-warnings button shows when any of the eleven entries
// (scanned from 0, stopping at the first) has a type of 1 or more.
bool AdvisoryHasWarnings(const AdvyRec& advy);
