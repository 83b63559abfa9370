#pragma once
// What the rain, flood, river-gage and tide tools own: the loaded rainfall
// forecast, the scope and size of the last rain list, the river and tide
// records, and the display flags of these tools, which the menus read.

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

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t RainDayShown = 0;  // 0 none, 1..3 day shown
    int16_t QPFLoaded = 0;
    int16_t AskQPFFile = 0;  // -1: the rain loader asks for a file; 0 reads the latest
    int16_t RFOLoaded = 0;
    int16_t QPFIsOld = 0;
    int16_t RFOFileIsOld = 0;
    int16_t FloodMode = 0;
    int16_t FloodOutlookShown = 0;
    int16_t RiverGageConfigLoaded = 0;
    int16_t NOAATideGagesShown = 0;
    int16_t NOAATideDataLoaded = 0;
    int16_t NOAATideLoadFull = 0;  // -1: the next tide load reads the full data set
    int16_t LoadOldTideFile = 0;
    int16_t TidesAvailable = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetHydroDefaults(HydroState& s)
{
    s.RainDayShown = 0;
    s.QPFLoaded = 0;
    s.AskQPFFile = 0;
    s.RFOLoaded = 0;
    s.QPFIsOld = 0;
    s.RFOFileIsOld = 0;
    s.FloodMode = 0;
    s.FloodOutlookShown = 0;
    s.RiverGageConfigLoaded = 0;
    s.NOAATideGagesShown = 0;
    s.NOAATideDataLoaded = 0;
    s.NOAATideLoadFull = 0;
    s.LoadOldTideFile = 0;
    s.TidesAvailable = 0;
}
