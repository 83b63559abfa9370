#pragma once
// Arrival tests of the risk profile on the displayed advisory's hourly track.

#include <vector>

struct CountyRec;
struct RiskContext;
struct RiskCriteriaTable;
struct TrackState;

// First forecast hour 0..72 at which the county is inside the 34-kt wind
// field (a reference point nearer the centre than the 34-kt edge of its
// sector, a radius under 5 nm counting as none) or the centre passes between
// two of its reference points (sectors 15 to 21 apart); 73 when none.
int TropStormArrivalHour(const TrackState& track, const CountyRec& county);

// First forecast hour 0..72 at which the centre lies inside one of the
// counties' five-point reference polygons (winding rule, in degrees); -1 when none.
int LandfallHour(const TrackState& track, const std::vector<const CountyRec*>& counties);

// RPLandfallHours of the displayed advisory (hours from now; 73 none), no
// answer written. Returns the landfall hour from the advisory time, -1 none.
int UpdateLandfallHours(RiskContext& ctx);
// Runs the landfall criterion in its rows of table; without such a row the
// landfall hours are computed all the same.
void EnsureLandfallHours(RiskContext& ctx, const RiskCriteriaTable& table);
// RPCountyTSWindHour of the chosen county: by its criterion's rows, else
// computed (73 for a county outside the state county list).
void EnsureCountyTSWindHour(RiskContext& ctx);
// RPCountyCPAWindHour of every state county entry (73 where 34-kt winds do
// not arrive within 72 h) and RPStateTSWindHour, no answer written.
void UpdateStateTSWindHours(RiskContext& ctx);
// Runs the state tropical-storm-wind criterion in its rows; without such a
// row the arrival hours are computed all the same.
void EnsureStateTSWindHours(RiskContext& ctx);
