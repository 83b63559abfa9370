#pragma once
// The Rain, Flood and Tides items and the rain and flood buttons.

#include "state/MenuChecks.h"

struct ProgramState;

// The rain forecast shows only in the single-track display: any other storm
// display ends it, and the yearly and historical plots clear its items. In
// the single track the rain and flood-outlook items name the age of their
// files. The flood, tide and rain switches check their items and buttons;
// the flood pick mode takes the swath buttons' enabling, so this runs after
// the alternate track's rule on the error-swath button.
void ComputeHydroMenuChecks(ProgramState& ps, MenuModel& m);
