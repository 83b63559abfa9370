#pragma once
// The rows of the facility timing list: for each facility the start and
// length of its mobilize, evacuate and close tasks, then the arrival of its
// hazard and of the eye, every time assuming a direct hit. Formats only.

#include <vector>

#include "basemap/CountyRec.h"
#include "evacuation/EvacGridRows.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"

class Reporter;

inline constexpr int kFacTimingColumns = 7;

struct FacilityTimingRowsResult {
    EvacGridRows Rows;
    bool Ok = true;  // false: a value was beyond its table; Rows holds the rows made before
};

// One row per facility location in EvacLocs order (local counties only while
// evac.LocalOnlyEvac is -1); the notice row when none is listed. A phase
// start earlier than 71 hours before the advisory leaves its cell empty.
FacilityTimingRowsResult LoadFacEvacEffectsIntoFacGrid(const EvacState& evac, const std::vector<CountyRec>& counties,
                                                       const EvacTimes& times, const EvacAdvisory& advy,
                                                       Reporter& reporter);
