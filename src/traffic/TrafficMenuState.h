#pragma once
// The Traffic menu's items.

#include "state/MenuChecks.h"

struct ProgramState;

// Any storm display but the single track, a rain forecast shown over the
// single track, and the briefing display end the traffic plot before its item
// is checked (the yearly and historical plots leave it), so this runs after
// the storm plot's step has ended or kept the briefing display. The browse
// and the open traffic table check their items.
void ComputeTrafficMenuChecks(ProgramState& ps, MenuModel& m);
