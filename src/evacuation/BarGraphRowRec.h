#pragma once
// One row of the evacuation bar graph: a location's label and the hours of
// its evacuation phases. Hours count from the advisory time; 73 = none
// within the forecast; negative hours lie in the past.

#include <cstdint>

#include <QString>

struct BarGraphRowRec {
    QString BarName;              // 35 characters, blank-padded
    int16_t BarIsFacility = 0;    // -1 for a facility row
    int16_t BarMobilizeHour = 0;  // facility: mobilize start; county: 0
    int16_t BarEvacuateHour = 0;  // facility: evacuate start; county: decision hour
    int16_t BarClosureHour = 0;   // facility: close start; county: 34-kt arrival
    int16_t BarHazardsHour = 0;   // facility: 34-kt (normal) or flood hour; county: 34-kt arrival
    int16_t BarEyeHour = 0;       // eye arrival
    bool BarSample = false;       // from a SAMPLE clearance table or facility file
};
