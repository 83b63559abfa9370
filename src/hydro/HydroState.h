#pragma once
// What the rain, flood, river-gage and tide tools own: the loaded rainfall
// forecast and the scope and size of the last rain list. The display flags
// of these tools (RainDayShown, QPFLoaded, AskQPFFile, QPFIsOld) are the main
// window's, as its menus read them.

#include <cstdint>

#include "hydro/QPFForecast.h"
#include "hydro/RiverState.h"
#include "hydro/TideState.h"

struct HydroState {
    QPFForecast QPF;
    int16_t LocalOnlyRain = 0;  // -1: the rain list shows only the local counties
    int32_t GridRowCount = 0;   // county rows of the last rain list fill (0 when none)
    RiverState rivers;
    TideState tides;
};
