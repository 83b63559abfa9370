#pragma once
// Peak wind and wind-decay envelope choice of the risk profile's wind criteria.

#include <QString>

struct CountyRec;
struct RiskContext;
struct TrackState;

// Highest forecast wind (knots) at the county over hours 0..72: at each
// hour, for the 34-, 50- and 64-kt fields in turn (skipped once the county's
// second reference point lies more than 8, 5, 3 degrees from the centre), the
// wind at the nearest reference point when one lies inside the field or the
// centre passes between the points. 0 when no field reaches it.
int RiskMaxWindKt(const TrackState& track, const CountyRec& county);

// The wind-decay envelope for a county: region (1 Northeast, 2 Southeast, 3
// Gulf), maximum-wind and forward-speed classes in knots.
struct MEOWChoice {
    int Basin = 0;
    int MaxWind = 0;
    int FwdSpeed = 0;
};
// FL: Southeast, Gulf when the centre is at 81 W or further west at hour 0;
// VA: Northeast; other states keep last's region and take the class steps of
// meowRegionCode (0/1 Gulf-Southeast, 2 Northeast, else last's classes).
// adjustedCat 0..5 gives the representative wind 70, 85, 103, 120, 143, 160 kt.
MEOWChoice ChooseMEOWClasses(const QString& stateCode, int meowRegionCode, float lon0, int adjustedCat, int meanSpeed36,
                             MEOWChoice last);

// RPCountyPeakWindMph of every entry of the state county list for the
// displayed advisory (mph); returns the highest, its entry's name in bestName.
int FillStatePeakWinds(RiskContext& ctx, QString* bestName);
// The peak winds by the state criterion's rows, else computed.
void EnsureStatePeakWinds(RiskContext& ctx);
// Forecast hour 0..72 of the track's closest approach to the mean of the
// county's reference points (the first hour of the smallest distance).
int CountyClosestHour(const TrackState& track, const CountyRec& county);
// RPCountyCPAHour of the chosen county: by the approach-trend criterion's
// rows, else computed.
void EnsureCountyCPAHour(RiskContext& ctx);
