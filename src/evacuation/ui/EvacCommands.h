#pragma once
// The main window's evacuation commands: the timing lists, the single
// location timeline, the facility list and the decision-time alert of the
// evacuation windows, and the decision arcs, bar graph, option dialogs,
// timeline setup and clearance-time browser of the evacuation map commands.
// The main window keeps one of these; it connects the Timing, Map, File and
// Utilities menu items, pages the bar graph from the keyboard, feeds the
// clearance browser from the map's right click and runs what every new
// storm or advisory needs (categories, bar-graph rows, the alert check).

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class EvacMapCommands;
class EvacWindows;
class Reporter;
struct ProgramState;

class EvacCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name (and marks it as built). The
    // map mouse of the form must exist already.
    EvacCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction);
    ~EvacCommands() override;

    // Start-up, after the county configuration: the saved locations and the
    // evacuation data. Returns the main window's caption when facility files
    // were loaded, else empty.
    QString LoadAtStartup();

    // DoStandardPlot, right after the hourly recompute: shown decision arcs
    // are drawn anew; on a storm or advisory not seen before, every
    // location's categories go back to the storm's forecast maximum, a shown
    // bar graph recomputes its rows, and then (alerts on) the decision-time
    // alert is checked.
    void AfterRecompute() override;
    // Every change of storm or advisory, the same one shown again too: the
    // categories go back to the forecast maximum of the advisory now shown,
    // before anything is drawn for it.
    void StormOrAdvisoryChanged() override;
    // General Setup closed: the alert is checked again while alerts are on.
    void AfterSetup();
    // Setup "Select NONE": the alert strip closes.
    void CloseAlert();
    // UnloadModelessForms: the docked evacuation lists close.
    void CloseResultWindows() override;
    // The chosen and alert locations go into the county selection with it.
    void AddShutdownHooks(ShutdownHooks& hooks) override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;

    // For the main window's other commands and for tests; null in a build
    // without the evacuation windows.
    EvacWindows* Windows() const;
    EvacMapCommands* Commands() const;
    // The open result list of this subsystem's print codes (the print
    // commands print it); nullopt for another code.
    std::optional<PrintableList> ListForPrint(int printCode) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
