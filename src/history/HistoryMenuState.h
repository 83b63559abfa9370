#pragma once
// The items of the yearly plot, the historical tracks and the overlay list.

#include "state/MenuChecks.h"

struct ProgramState;

// The yearly-plot and historical-tracks items are checked in their display
// modes (8 and 9); the overlay list is live only in the multi-track overlay
// (mode 2), where its bold button shows whether it lists storms or
// advisories.
void ComputeHistoryMenuChecks(const ProgramState& ps, MenuModel& m);
