#pragma once
// The state profile's decision-time criteria: how many hours are left before
// the earliest evacuation decision among the state's counties, along the
// forecast track (closest approach, CPA) and for a storm heading straight at
// each county (direct hit, DTP), and at what time of day those decisions
// fall. The two hours criteria also fill the county decision-time list
// (RiskWindowState::RPDecTimes) unless the summary is running.
//
// Each procedure answers the criterion at RPCurrent in RPStateCriteria,
// raises its done flag and returns with RPCurrent as it found it. Hours count
// from the advisory time (forecast hour 0); 73 = none within 72 hours.

struct CountyRec;
struct RiskContext;
struct TrackState;

void StateCPAHoursToDecision(RiskContext& ctx);     // "STATECPAHOURSTODECISION"
void StateDTPHoursToDecision(RiskContext& ctx);     // "STATEDTPHOURSTODECISION"
void StateDTPDecisionTimeOfDay(RiskContext& ctx);   // "STATEDTPDECISIONTIMEOFDAY"
void StateCPADecisionTimeOfDay(RiskContext& ctx);   // "STATECPADECISIONTIMEOFDAY"
void StateDTPTropStormWindHours(RiskContext& ctx);  // "STATEDTPTROPSTORMWINDHOURS": an accepted keyword, no answer

// The first forecast hour 0..72 at which the 34-kt radius would reach the
// county if the storm moved straight at it at its forecast forward speed
// (HourlySpeed, knots; Radius34Kt of the sector facing the county's nearest
// reference point); 73 when none. Needs a computed track.
int DirectHitArrivalHour(const TrackState& track, const CountyRec& county);

// Level of a decision at clock hour 0..23 on weekday 1 (Sunday) .. 7: night
// and weekday office hours red, mornings and weekend days green, evenings
// yellow; 23:00 is red for the direct-hit and yellow for the closest-approach
// decision.
int DecisionTimeOfDayLevel(int hour, int weekday, bool directHit);
