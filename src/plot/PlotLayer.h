#pragma once
// A storm layer of the map: one drawing entry that receives the canvas and
// the degree-to-pixel transform of this redraw. Layers of other subsystems
// (cone, envelopes, rain, traffic, overlays, exercise, evacuation arcs and bar
// graph, ...) implement this interface and are placed in the PlotLayerRegistry
// slot the redraw calls them from.

#include "basemap/MapCanvas.h"
#include "basemap/MapTransform.h"
#include "plot/PlotView.h"

class Reporter;
class StormPlotter;

struct PlotContext {
    MapCanvas& canvas;       // borrowed for this redraw; its scale is the extent drawn
    MapTransform transform;  // of this redraw (the canvas's)
    PlotView& view;          // what the layers read and write
    Reporter& reporter;
    StormPlotter& plotter;   // for nested redraws of the special displays
    int symbolHalfSize = 2;  // track-symbol half-size of this redraw (2, 3 or 4 px)
    bool labelPass = false;  // the rainfall layer's second pass: amount labels and caption only
    // False once a drawing step failed: the redraw ends, later layers are not drawn.
    bool ok = true;
};

class PlotLayer {
public:
    virtual ~PlotLayer() = default;
    // Whether the layer's own switch is on; the redraw skips it otherwise.
    virtual bool IsOn(const PlotContext& ctx) const { return true; }
    // Draws on ctx.canvas. May set ctx.ok = false to end the redraw.
    virtual void Draw(PlotContext& ctx) = 0;
    // Called ahead of the layer's drawing in the same redraw, before the
    // base map (or the part of it) that comes first: the layer may start
    // work on worker threads that its Draw then finds done (or waits for),
    // so that the base map is drawn meanwhile. The work may read nothing the
    // redraw changes.
    virtual void Prepare(PlotContext& ctx) {}
};
