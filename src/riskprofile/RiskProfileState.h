#pragma once
// What the risk profile owns: the loaded definition with its county and state
// criterion tables, the location and page being evaluated, and the results
// kept per county of the state county list.

#include <cstdint>

#include <QString>

#include "riskprofile/RiskWindowState.h"

struct RiskProfileState {
    QString RPMode = QStringLiteral("Local");  // "Local" (a county) or "State"
    QString RPLocationName;                    // the county's name, or RPStateName
    int16_t RPCurrentGroup = 1;                // page 1..5
    int16_t RPCurrentCriterion = 1;            // criterion row being evaluated, from 1
    int16_t RPAdjustedCat = 0;                 // evacuation category 1..5 the profile recommends

    RiskWindowState window;
};
