#pragma once
// What the main window needs of the computations and the drawing behind the
// map: the recompute of the shown advisory, the hourly values of the title
// panel, the extent of the map and the drawing of the whole map onto a
// painter. The main window holds one implementation: the storm plot, or the
// stand-in that needs no program folder. The tools' own layers go into the
// storm plot's layer slots (Layers()) when their commands are wired in.

#include <memory>

#include <QSize>

#include "plot/TitleHourValues.h"

class GisExportWriter;
class MapFilesPreload;
class MapWindowHooks;
class PlotLayerRegistry;
class QPainter;
class Reporter;
struct ProgramState;

// The stepping limits of the shown advisory.
struct PlotStepLimits {
    int LastHour = 72;     // 72, or 120 in five-day mode
    int Point24Hour = 24;  // display hour of the 24-hour forecast point
};

class PlotServices {
public:
    virtual ~PlotServices() = default;
    // Start-up: the base map of the active basin and the county configuration,
    // taken from preload when it read them for the program folder in use.
    virtual void LoadBaseMap(ProgramState& ps, Reporter& reporter, MapFilesPreload* preload = nullptr) {}
    // The geography of a newly chosen basin.
    virtual void ApplyBasin(ProgramState& ps, Reporter& reporter) {}
    // Recomputes the hourly times, track and radii of the shown advisory when
    // the storm file or the advisory differs from the pair computed last.
    virtual void RecomputeIfNeeded(ProgramState& ps, Reporter& reporter) = 0;
    // Values of forecast hour 0..120 of the shown advisory.
    virtual TitleHourValues HourValues(const ProgramState& ps, int hour) const = 0;
    // Last forecast hour and the hour of the 24-hour point, for stepping.
    virtual PlotStepLimits StepLimits(const ProgramState& ps) const = 0;
    // Sets the map extent by mode (0 re-fit, 5 local, 6 full basin, 7/8 zoom to
    // the storm, ...) for a canvas of the given size in pixels.
    virtual void SetMapBoundaries(ProgramState& ps, int mode, QSize canvas) = 0;
    // Draws the map for the current display mode and hour onto painter, whose
    // device is size pixels.
    virtual void Paint(QPainter& painter, QSize size, ProgramState& ps) = 0;
    // The GIS export the storm layers hand their shapes to while one is
    // pending (borrowed; null for none). Without the storm plot nothing
    // is exported.
    virtual void SetGisWriter(GisExportWriter* writer) { (void)writer; }
    // The storm plot's layer slots, where each tool's commands put the layers
    // they draw; null for a drawing without layers (the stand-in).
    virtual PlotLayerRegistry* Layers() { return nullptr; }
};

// What the main window draws with: the time base, hourly track and radii of
// the computations, the base map, and the storm's track over it. hooks (the
// zoom buttons, the beep) may be null; hooks and reporter must outlive the result.
std::unique_ptr<PlotServices> MakeDefaultPlotServices(MapWindowHooks* hooks, Reporter& reporter);

// A stand-in needing no program folder: interpolated hours, a plain extent and
// a map with grid lines, the forecast track and the storm position.
std::unique_ptr<PlotServices> MakeStandInPlotServices();
