#pragma once
// The Utilities item of the risk profile.

#include "state/MenuChecks.h"

struct RiskProfileState;

// The risk profile's item shows only where the program folder has its data.
void ComputeRiskProfileMenuChecks(const RiskProfileState& risk, MenuModel& m);
