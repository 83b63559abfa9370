#pragma once
// State-profile criteria of the storm's strength before landfall, the
// hurricane-force wind swath over the state's regions, the tourist occupancy
// of the counties in the error cone and the one-way (contraflow) evacuation
// option. Each answers the criterion at RPCurrent in RPStateCriteria and,
// except StateGetTouristOccupancy (run on every evaluation), raises its done
// flag; each runs its prerequisite criterion first (in every row of that
// keyword whose flag is clear). Hours count from the advisory; 73 = none
// within 72 hours; RPStateTSWindHour 10000 = no county with winds above 38 mph.

struct RiskContext;

void IsOrWillBeCat4Or5BeforeLandfall(RiskContext& ctx);   // "ISORWILLBECAT4OR5BEFORELANDFALL"
void StateRegionsInWindSwath(RiskContext& ctx);           // "STATEREGIONSINWINDSWATH"
void StateHrsDaylightAfterOneWaySetup(RiskContext& ctx);  // "STATEHRSDAYLIGHTAFTERONEWAYSETUP"
void StateCloseToOneWaySetup(RiskContext& ctx);           // "STATECLOSETOONEWAYSETUP"
void StateHoursLeftForOneWayOption(RiskContext& ctx);     // "STATEHRSLEFTFORONEWAYOPTION"
void StateGetTouristOccupancy(RiskContext& ctx);          // "STATEGETTOURISTOCCUPANCY"

// The one-way allowance in hours before the 34-kt arrival: set-up hours plus
// the wait for daylight from clock hour 0..23 of the arrival (0 with no
// arrival within 72 hours).
int OneWayAllowanceHours(int arrivalHour, int arrivalClockHour, int setupHours);
