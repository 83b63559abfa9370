#pragma once
// The Traffic menu's items.

#include "state/MenuChecks.h"

struct ProgramState;

// The traffic plot draws only over the single track with no rain forecast
// shown, and never in the briefing display: anything else ends it before its
// item is checked. The browse and the open traffic table check theirs.
void ComputeTrafficMenuChecks(ProgramState& ps, MenuModel& m);
