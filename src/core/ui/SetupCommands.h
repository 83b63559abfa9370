#pragma once
// File, Program Setup, "General Setup....": the setup window over the main
// window. Each subsystem fills its part of the window's context (the base
// map its counties and colours, the evacuation tools the alert location)
// and applies what the window changed in its state through the host's
// setup hooks; an OK then redraws the map on the same extent with the new
// colours and the hourly times in the zone now chosen. The main window
// keeps one of these among its command modules.

#include "core/ui/CommandModule.h"

class Reporter;
struct CoreState;

class SetupCommands : public CommandModule {
public:
    // host, core and reporter are borrowed and must outlive this object;
    // onAction connects the menu item by name.
    SetupCommands(ProgramHost& host, CoreState& core, Reporter& reporter, const ProgramHost::ActionConnector& onAction);

    // The setup window, modal; returns when it closed.
    void OpenSetup();

private:
    ProgramHost& host_;
    CoreState& core_;
    Reporter& reporter_;
};
