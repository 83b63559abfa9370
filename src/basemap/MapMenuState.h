#pragma once
// The Map items of the base map: county and city names, range marks and
// latitude/longitude marks.

#include "state/MenuChecks.h"

struct ProgramState;

// The items show the base map's switches. The briefing display turns city
// names on and the latitude/longitude marks off; the city-names item shows
// the switch as it was before that, the marks item as it is after, so this
// runs after the storm plot has ended or kept the briefing display.
void ComputeMapMenuChecks(ProgramState& ps, MenuModel& m);
