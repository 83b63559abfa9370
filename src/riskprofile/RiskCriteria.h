#pragma once
// The criterion procedures of the county and state profiles that answer from
// the forecast: watches and warnings, the error cone, strike probabilities,
// the storm's category, landfall and 34-kt arrival, forward speed, clearance
// and decision times, occupancy and special events, peak wind, approach
// trend and the wind-decay envelope.
//
// Every procedure answers the criterion that RPCurrentGroup /
// RPCurrentCriterion name: it writes ResultText and ResultLevel into its
// profile (county, state, or the one RPMode selects), raises its done flag
// (RiskDoneFlagIds.h) and returns with RPCurrent as it found it. One that
// needs another criterion's answer first runs that procedure in every row of
// its keyword whose flag is still clear. Hours count from the advisory time
// (73 = not within 72 hours); winds in mph where the answer says mph.
//
// The dispatchers call them through the keyword table (RiskKeywordTable.h)
// only while their done flag is 0.

struct RiskContext;

// Watches and warnings on the county's coast / the state's coast.
void CountyInWatchWarn(RiskContext& ctx);  // "COUNTYINWATCHORWARN"
void StateInWatchWarn(RiskContext& ctx);   // "STATEINWATCHORWARN"

// Error cone.
void CountyInErrorConeHours(RiskContext& ctx);            // "COUNTYINERRORCONEHOURS"
void StateInErrorConeHours(RiskContext& ctx);             // "STATEINERRORCONEHOURS"
void StateRegionsInErrorCone(RiskContext& ctx);           // "STATEREGIONSINERRORCONE"
void StateMaxClearanceTimeInErrorCone(RiskContext& ctx);  // "STATEMAXCLEARANCETIMEINERRORCONE"

// Strike probabilities.
void CountyStrikeProbAbsolute(RiskContext& ctx);        // "COUNTYSTRIKEPROBABSOLUTE"
void CountyStrikeProbRelative(RiskContext& ctx);        // "COUNTYSTRIKEPROBRELATIVE"
void CountyStrikeProbAbsoluteChange(RiskContext& ctx);  // "COUNTYSTRIKEPROBABSOLUTECHANGE"
void StateStrikeProbAbsolute(RiskContext& ctx);         // "STATESTRIKEPROBABSOLUTE"
void StateStrikeProbRelative(RiskContext& ctx);         // "STATESTRIKEPROBRELATIVE"
void StateStrikeProbAbsoluteChange(RiskContext& ctx);   // "STATESTRIKEPROBABSOLUTECHANGE"

// Storm category.
void CurrentCatOfStorm(RiskContext& ctx);            // "CURRENTCATOFSTORM"
void CatOfStormChangeFromCurrent(RiskContext& ctx);  // "CATOFSTORMCHANGEFROMCURRENT"
void WithinMphOfNextCat(RiskContext& ctx);           // "WITHINMPHOFNEXTCAT"
void EvacZoneUpOneCat(RiskContext& ctx);             // "EVACZONEUPONECAT"

// Landfall, 34-kt arrival and forward speed.
void StateCPAHoursToLandfall(RiskContext& ctx);      // "STATECPAHOURSTOLANDFALL"
void CountyCPATropStormWindHours(RiskContext& ctx);  // "COUNTYCPATROPSTORMWINDHOURS"
void StateCPATropStormWindHours(RiskContext& ctx);   // "STATECPATROPSTORMWINDHOURS"
void StormFwdSpeedChange(RiskContext& ctx);          // "STORMFWDSPEEDCHANGE"

// Clearance and decision times.
void GetCountyClearanceTime(RiskContext& ctx);          // "COUNTYGETCLEARANCETIME"
void CountyCPAHoursToDecision(RiskContext& ctx);        // "COUNTYCPAHOURSTODECISION"
void CountyDirectHitHoursToDecision(RiskContext& ctx);  // "COUNTYDTPHOURSTODECISION"
void CountyDTPDecisionTimeOfDay(RiskContext& ctx);      // "COUNTYDTPDECISIONTIMEOFDAY"

// Occupancy and special events.
void GetTouristOccupancy(RiskContext& ctx);    // "COUNTYGETTOURISTOCCUPANCY"
void SpecialEventsHolidays(RiskContext& ctx);  // "STATESPECIALEVENTSHOLIDAYSFL"

// Peak wind, approach trend and the wind-decay envelope.
void CountyCPAMaxWindMph(RiskContext& ctx);        // "COUNTYCPAMAXWINDMPH"
void StateCPAMaxWindMph(RiskContext& ctx);         // "STATECPAMAXWINDMPH"
void CountyCPARelativeMovement(RiskContext& ctx);  // "COUNTYCPARELATIVEMOVEMENT"
void StateCPARelativeMovement(RiskContext& ctx);   // "STATECPARELATIVEMOVEMENT"
void CountyMaxMEOWForce(RiskContext& ctx);         // "COUNTYMAXMEOWFORCE"
