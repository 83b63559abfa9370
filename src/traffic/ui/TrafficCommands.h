#pragma once
// The main window's traffic commands: the Traffic menu (ETIS plot, browser and tables)
// and the road-segment pick of the browser (ProgramHost::PickHooks().ShowETISRoadSegmentInfo).
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class ETISBrowseForm;
class ETISTableForm;
class Reporter;
class ResultGrid;
struct ProgramState;

class TrafficCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    TrafficCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                    const ButtonConnector& onButton);
    ~TrafficCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;

    // The open traffic table (PrintRequest 13..18) and its grid, or null.
    ETISTableForm* OpenTable() const;
    ResultGrid* OpenTableGrid() const;
    // The open result list of this subsystem's print codes (the print
    // commands print it); nullopt for another code.
    std::optional<PrintableList> ListForPrint(int printCode) const override;
    // The browse panel while it is open, or null.
    ETISBrowseForm* BrowsePanel() const;

    // After a download stored a new latest.trf: reads it (and the road
    // network when it is not in yet), switches the congestion map on and the
    // city names off, shows the single-track display and redraws with a new
    // base map.
    void ShowLatestForecast();

    // The computer's local time as the forecast's age check reads it (tests
    // set a fixed one); by default the clock.
    void SetClock(std::function<QDateTime()> nowLocal);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
