#pragma once
// The main window's base-map commands: the map extents (full basin map,
// local map, zoom and pan by menu and tool button, the extents kept as the
// defaults), the base-map options drawn afresh (county and city names,
// latitude/longitude marks), the pan and area-selection tools and the
// measuring tool with its window. The main window keeps one of these among
// its command modules.

#include <memory>

#include "core/ui/CommandModule.h"

class MapMouseHandler;
class Reporter;
class QWidget;
struct ProgramState;

class BaseMapCommands : public CommandModule {
public:
    using ActionConnector = ProgramHost::ActionConnector;
    using ButtonConnector = ProgramHost::ButtonConnector;

    // host, state and the map's mouse are borrowed and must outlive this
    // object (the measuring tool takes the mouse's measuring events and
    // clears the path it draws); onAction and onButton connect the menu
    // items and tool buttons by name.
    BaseMapCommands(ProgramHost& host, ProgramState& state, MapMouseHandler& mouse, const ActionConnector& onAction,
                    const ButtonConnector& onButton);
    ~BaseMapCommands() override;
    // The local county flags into the county selection, and selcnty2.dat.
    void AddShutdownHooks(ShutdownHooks& hooks) override;

    // The measuring tool's window while it is open, else null.
    QWidget* MeasurementWindow() const;

private:
    void ConnectExtents(const ActionConnector& onAction, const ButtonConnector& onButton);
    void ConnectMeasurementTool(const ActionConnector& onAction);
    struct Impl;
    std::unique_ptr<Impl> d_;
};
