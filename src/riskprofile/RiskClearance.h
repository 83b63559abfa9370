#pragma once
// Direct-hit arrival and decision-hour levels of the county decision criteria.

struct CountyRec;
struct TrackState;

// First hour 0..72 at which the 34-kt radius (of the sector facing the
// county's nearest reference point at hour 0) plus the distance the storm has
// run at its hourly forward speeds reaches that point; 73 when none.
int DirectHitArrival34(const TrackState& track, const CountyRec& county);

// Level of a decision at local clock hour 0..23 on weekday 1 (Sunday) .. 7:
// 7-8 green; 9-16 green on weekends, red on weekdays; 17-22 yellow; night red.
int DecisionHourLevel(int hour, int weekday);
