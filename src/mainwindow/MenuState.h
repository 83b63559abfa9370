#pragma once
// UpdateMenuChecks as a computation: brings the menu model (check marks,
// enabled and visible states, changing captions, tool-button values) in line
// with the display mode and the subsystems' display flags, and normalises the few flags it
// owns on the way (briefing display, label switch, rain day, traffic plot,
// error-cone request). It never runs a command; the window applies the model
// with signals blocked.

#include "state/MenuChecks.h"
#include "state/ProgramState.h"

// Reads the display mode and tool-bar state of the main window and the
// display flags of each subsystem; writes the menu model and the few flags
// named above.
MenuChecksResult ComputeMenuChecks(ProgramState& ps, const MenuContext& ctx);

