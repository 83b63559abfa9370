#pragma once
// The Timing items of the evacuation tools.

#include "state/MenuChecks.h"

struct EvacState;

// The evacuation timings need evacuation locations; the decision-arc switch
// needs arcs drawn, its speed item the arcs on; the facility details show
// once the facilities are read; the clearance-time browse, bar graph and
// decision alerts show their switches.
void ComputeEvacMenuChecks(const EvacState& evac, MenuModel& m);
