#pragma once
// The one place that knows which subsystems' commands this program has: it
// makes each subsystem's commands, in the order they are wired into the main
// window (that order is the order in which their menu items, redraw and
// close calls run).

#include <memory>
#include <vector>

#include "core/ui/CommandModule.h"
#include "core/ui/ProgramHost.h"

class MainForm;
class Reporter;
struct ProgramState;

// form, state and reporter are borrowed and must outlive the result; onAction
// and onButton connect a menu item or a tool button by name.
std::vector<std::unique_ptr<CommandModule>> MakeCommandModules(MainForm& form, ProgramState& state, Reporter& reporter,
                                                               const ProgramHost::ActionConnector& onAction,
                                                               const ProgramHost::ButtonConnector& onButton);
