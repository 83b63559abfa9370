#pragma once
// The storm plot's items: the briefing display, labels, information box,
// custom text, wind tags, warnings, probabilities and track switches.

#include "state/MenuChecks.h"

struct ProgramState;

// Leaving the display mode of the briefing display (6) ends it; outside it
// the label switch kept from before comes back, the label nudges are cleared
// (result.ClearLabelNudges) and the disclaimers follow their option. Inside it
// the labels are forced on after their items are set, so the items show the
// forced value from the next call on. Runs first: the rest of the menu state
// reads whether the briefing display goes on.
void ComputePlotMenuChecks(ProgramState& ps, MenuModel& m, MenuChecksResult& result);
