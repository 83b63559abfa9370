#pragma once
// CommandModule: one subsystem's commands as the main window holds them. A
// subsystem's ui library derives its commands class from this, connects its
// menu items and tool buttons through the ProgramHost it is given, and
// answers the few calls the main window makes of every subsystem. The main
// window keeps a list of these and knows none of them by type.

#include <optional>

#include <QObject>

#include "core/ui/ProgramHost.h"

class PlotLayerRegistry;
struct ShutdownHooks;

class CommandModule : public QObject {
public:
    ~CommandModule() override = default;

    // UnloadModelessForms: the docked result windows of these commands close.
    virtual void CloseResultWindows() {}
    // A storm or advisory change: the result windows that would go on
    // showing the numbers of the storm or advisory before close. A module
    // whose window follows the change itself (redrawn in AfterRecompute)
    // keeps it open.
    virtual void CloseStaleResultWindows() { CloseResultWindows(); }
    // DoStandardPlot, once the hourly arrays of the shown advisory are
    // computed and before the map is drawn.
    virtual void AfterRecompute() {}
    // Once every subsystem's commands are wired in: the layers these
    // commands' tool draws go into the storm plot's slots (not called when
    // the map is drawn without layers).
    virtual void InstallPlotLayers(PlotLayerRegistry& layers) { (void)layers; }
    // UpdateMainFormTitle: the title panel's captions were set.
    virtual void TitlePanelChanged() {}
    // StormOrAdvisoryChanged, once the new advisory's hourly arrays are
    // computed and before the change listeners and the redraw: what these
    // commands keep for one storm and advisory goes back to its start.
    virtual void StormOrAdvisoryChanged() {}
    // RestoreOriginalTrack: the commands that made an alternate track put
    // the official positions back into the advisory it was taken from.
    virtual void RestoreOriginalTrack() {}
    // LeaveAlternateTrack, once the official track is back: results stored
    // while the alternate track was shown may have read its positions.
    virtual void AlternateTrackEnded() {}
    // The program is about to end: the settings writes these commands' tool
    // owns go into hooks (called in the order the commands were made; the
    // writes then run in the exit's own order).
    virtual void AddShutdownHooks(ShutdownHooks& hooks) { (void)hooks; }
    // The open result list of a print code, when these commands own lists
    // of that code (a list of that code not open has a null grid).
    virtual std::optional<PrintableList> ListForPrint(int printCode) const
    {
        (void)printCode;
        return std::nullopt;
    }
};
