#pragma once
// The rows of the evacuation timing list of all locations: name, scenario,
// decision time, clearance duration, dark hours, classes, hazard arrivals and
// the nearest approach, every time assuming a direct hit. Formats only: the
// hours come from ComputeDirectHitTimes.

#include <vector>

#include "basemap/CountyRec.h"
#include "evacuation/EvacGridRows.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"

class Reporter;

inline constexpr int kEvacTimingColumns = 10;

struct EvacTimingRowsResult {
    EvacGridRows Rows;
    bool Ok = true;  // false: a value was beyond its table; Rows holds the rows made before
};

// One row per location in EvacLocs order (local counties only while
// evac.LocalOnlyEvac is -1); the notice row "No Local " / "Evac Times" when
// none is listed. Sets evac.Pre34KtTidesOn (-1 when a listed location floods
// before 34-kt winds). Column 9 shows the closest approach in statute miles.
EvacTimingRowsResult LoadEvacEffectsIntoFacGrid(EvacState& evac, const std::vector<CountyRec>& counties,
                                                const EvacTimes& times, const EvacAdvisory& advy, Reporter& reporter);

// The decision-time text of column 2 and the hazard-hour text of columns 6-8.
QString DecisionTimeText(const EvacTimes& times, int decisionHour, int arrive34Hour);
QString HazardHourText(const EvacTimes& times, int h);
// Nautical miles as the list's statute-mile distance text: "  52 mi.".
QString NearestMilesText(int nm);
// Whether the location's county is one of the user's local counties.
bool IsLocalEvacLoc(const EvacLocRec& loc, const std::vector<CountyRec>& counties);
