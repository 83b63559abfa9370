#pragma once
// The two redraw entries of the map. DoStandardPlot brings the hourly arrays
// of the displayed advisory up to date when the storm file or the advisory
// changed, resets the displayed hour and the label slots and redraws;
// PlotStormOnMap redraws the map from the kept base map and the layers of the
// display mode. Both paint on a MapCanvas: the main window's map, a printer
// or an exported image. A canvas with its own image keeps the base map as its
// picture until the extent or a base-map option changes (BaseMapCached 0);
// a canvas on a borrowed device (a printer) gets the base map drawn anew.

#include <functional>
#include <vector>

#include <QByteArray>
#include <QImage>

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

    // The picture under the laid-over plot (the kept base map, a display's
    // fills and the base-map outlines over them) is kept from one redraw to
    // the next. A display passes the key of everything its fills depend on;
    // when the picture of that key on this map is kept, RestoreUnderlay puts
    // it on the canvas and returns true: the display then skips its fills,
    // and the next LayStandardPlotOver skips the outlines. Otherwise the next
    // LayStandardPlotOver keeps the picture under that key. An empty key, a
    // canvas without its own image, a redraw with layers drawn before the
    // fills (see Plot) or a step of a zoom or pan that goes on in the cone
    // display (see its fills below) keeps nothing.
    bool RestoreUnderlay(PlotContext& ctx, const QByteArray& key);
    // A layer that draws under the display's fills in the same redraw adds
    // the key of what it drew.
    void AddUnderlayKey(const QByteArray& part);
    // The cone display's base-map fills wait until the display knows
    // whether its kept underlay serves the redraw: a repaint of the same map
    // then puts the underlay back without drawing them. A layer that draws
    // under the display's fills passes its drawing with its key (see
    // AddUnderlayKey): it runs now, or after the fills when they are drawn,
    // and not at all when the underlay is put back. draw is kept until then.
    void DrawUnderFills(const QByteArray& part, std::function<void()> draw);
    // Draws the waiting fills (from the canvas's kept picture when it holds
    // them) and what waits to be drawn over them, before a layer draws on
    // the canvas by other means; nothing when nothing waits.
    void SettleFills(MapCanvas& canvas);
    // The steps the cone displays draw before the cone: title, warnings,
    // probabilities, statistics graph.
    void ConeDisplayPreamble(PlotContext& ctx);

    // The labels of the displayed advisory's track (GetAdvyPlotLabel with
    // the displayed and the latest advisory), which more than one step of
    // a redraw draws (the briefing track, the nested single-track plot's
    // end, the redraw's own end): drawn once, by the last of them, over
    // everything else. A step before it calls this instead of drawing them;
    // true when they are left to the end of the outer redraw.
    bool LeaveTrackLabelsToEnd();
    // The same for the information box, which the single-track plot and
    // the end of each redraw draw.
    bool LeaveInfoBoxToEnd();

    const PlotLayerRegistry& Layers() const { return layers_; }
    // The wind rings of the single- and multi-track plots, which keep the
    // coverage of their lines: the watches and warnings lay them again.
    WindRadiiLayer& Radii() { return radii_; }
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
    void DrawTrackLabels(PlotContext& ctx);
    void DrawRainPass(PlotContext& ctx);
    void DrawBaseMap(MapCanvas& canvas);
    void BeginFills(MapCanvas& canvas, const QByteArray& key);
    // The key of the base map of this map in any display, which the picture
    // set aside must share with the one kept.
    QByteArray MapKeyOfAnyDisplay(const MapCanvas& canvas) const;
    // Before another picture of the canvas is drawn: the kept one is set
    // aside when it is of this map (a change of display), else dropped with
    // the one set aside.
    void SetPictureAside(MapCanvas& canvas);
    QByteArray UnderlayKey(const PlotContext& ctx, const QByteArray& displayKey) const;
    // Whether the kept underlay is one of this map (whatever the display's
    // key): only then can RestoreUnderlay put it back.
    bool UnderlayMayServe(const PlotContext& ctx) const;

    PlotView view_;
    PlotLayerRegistry& layers_;
    PlotHooks& hooks_;
    Reporter& reporter_;
    int baseMapDraws_ = 0;
    QByteArray asideMapKey_;  // MapKeyOfAnyDisplay of the picture set aside

    struct Underlay {
        QByteArray key;
        QImage image;
        MapCanvas::DrawState state{};
        int16_t closeZoom = 0;
    };
    Underlay underlay_;
    bool underlayAllowed_ = false;     // this redraw draws nothing before the display's fills
    QByteArray underlayPrefix_;        // keys added by the layers drawn before the fills
    QByteArray underlayPending_;       // key the next LayStandardPlotOver keeps its picture under
    bool underlayRestored_ = false;    // the next LayStandardPlotOver finds its outlines drawn
    bool linesPending_ = false;        // the base map's fills are drawn, its lines are not yet
    bool firstOfMap_ = false;          // this redraw is the cone display's first of its map
    bool previousFirstOfMap_ = false;  // and so was the redraw before (of another map)
    bool labelsAtEnd_ = false;         // the outer redraw's end draws the track labels
    bool labelsLeft_ = false;          // a step before it left them to it
    bool infoBoxAtEnd_ = false;        // the same for the information box
    bool infoBoxLeft_ = false;

    // The cone display's fills: each base map they are drawn for (the key,
    // the canvas and its kept picture, while the map is not marked stale)
    // is a generation, the underlay's key of the map under it. The first
    // redraw of a generation keeps no picture of them: a zoom or a pan that
    // goes on leaves that map at once, and a repaint of it is served by the
    // underlay. Drawn a second time they are kept. When the redraw before
    // was the first of its map too (a zoom or pan going on), the underlay
    // is not kept either: the repaint after the last step draws the map
    // again and keeps the underlay, its fills counted as drawn the first
    // time.
    bool fillsFrame_ = false;    // this redraw's fills are the cone display's
    bool fillsPending_ = false;  // they are not drawn yet
    QByteArray fillsKey_;
    const MapCanvas* fillsCanvas_ = nullptr;
    qint64 fillsPicture_ = 0;  // the canvas's kept picture as the generation left it
    qint64 fillsGeneration_ = 0;
    int fillsDrawn_ = 0;                             // times drawn in this generation
    int fillsRedraws_ = 0;                           // redraws of this generation
    std::vector<std::function<void()>> underFills_;  // drawings that wait for the fills

    PastTrackLayer pastTrack_;
    StormSymbolLayer symbol_;
    WindRadiiLayer radii_;
    ForecastTrackLayer forecastTrack_;
    OverlayTracksLayer overlays_;
};

// The watches-and-warnings button shows when any of the eleven entries
// (scanned from 0, stopping at the first) has a type of 1 or more.
bool AdvisoryHasWarnings(const AdvyRec& advy);
