#pragma once
// The average-error cone as the risk profile tests it: per hour 0..72 a
// circle of the basin's average track error around the forecast position.

#include <array>
#include <cstdint>

#include <QString>

struct CountyRec;
struct RiskContext;
struct TrackState;

// Radius in degrees of latitude per hour 0..72 from the basin's average
// errors (nm at hours 0, 9, 21, 33, 45, 69, 72, linear between); hours after
// lastFcstHour keep that hour's radius.
std::array<float, 73> RiskConeRadiiDeg(const std::array<int16_t, 10>& avgErr, int lastFcstHour);

// First hour 0..72 at which the county's nearest reference point, its
// distance rounded to whole nautical miles, lies strictly inside the radius;
// 73 when none.
int RiskConeHour(const TrackState& track, const std::array<float, 73>& radii, const CountyRec& county);

// True when a reference point lies inside the cone widened at each hour by
// the 34-kt radius of the point's sector.
bool RiskInConeWithWinds(const TrackState& track, const std::array<float, 73>& radii, const CountyRec& county);

// RPCountyConeHour, RPCountyFringeFlag and RPStateConeHour of every state
// county entry for the displayed advisory, no answer written; returns the
// smallest cone hour (73 none).
int UpdateStateConeHours(RiskContext& ctx);
// Runs the state cone-hours criterion in its rows; without such a row the
// cone hours are computed all the same.
void EnsureStateConeHours(RiskContext& ctx);

struct StateClearanceResult {
    float Max = 0.0f;   // largest clearance hours of a location in the cone
    int MaxCat = 0;     // category 1..5 of that clearance
    QString Name;       // its county
    int Occupancy = 0;  // highest occupancy class 1..4 met, 0 none
};
// RPCountyClearance of every cone county (from the current cone hours and
// RPAdjustedCat), no answer written.
StateClearanceResult UpdateStateClearances(RiskContext& ctx);
// Runs the state clearance criterion in its rows; without such a row the
// cone hours, the adjusted category and the clearances are computed all the same.
void EnsureStateClearances(RiskContext& ctx);
