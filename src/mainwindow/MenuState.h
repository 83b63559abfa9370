#pragma once
// UpdateMenuChecks as a computation: brings the menu model (check marks,
// enabled and visible states, changing captions, tool-button values) in line
// with the display mode and the subsystems' display flags. The frame sets its
// own items (display mode, stepping, tool bars, map tools) and asks each
// subsystem for its items in a fixed order; the subsystems normalise the few
// flags they own on the way (briefing display, label switch, rain day,
// traffic plot, error-cone request). It never runs a command; the window
// applies the model with signals blocked.

#include "state/MenuChecks.h"
#include "state/ProgramState.h"

// Reads the display mode and tool-bar state of the main window and the
// display flags of each subsystem; writes the menu model and the few flags
// named above. Where two steps write the same item or flag, the later one
// wins; the source says at each step what it must follow.
MenuChecksResult ComputeMenuChecks(ProgramState& ps, const MenuContext& ctx);

