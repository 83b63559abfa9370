#pragma once
// The criteria of the Virginia profile, usable by any profile that names
// their keywords: the storm's approach angle to the Virginia coast, the time
// of day of the advisory, the Virginia rule for raising the evacuation
// category, the hours until the centre reaches the Virginia/North Carolina
// landfall area, the pressure change since the previous advisory and the
// mean forward speed until landfall. Each answers the criterion at RPCurrent
// in the table RPMode selects (county profile for "Local", else the state
// profile) and classifies with that table's amount rules.

#include <QPoint>
#include <vector>

struct RiskContext;
class MapTransform;

void AngleToVACoastline(RiskContext& ctx);       // "ANGLETOVACOASTLINE"
void TimeOfAdvisoryLocalTime(RiskContext& ctx);  // "TIMEOFADVISORYLOCALTIME"
void EvacZoneUpOneCatVA(RiskContext& ctx);       // "EVACZONEUPONECATVA"
// "CPAHOURSTOLANDFALLVA": stores the hours (first hour 0..72 with the centre
// inside the landfall area, less RPHoursSinceAdvisory; 73 none) in
// RPLandfallHours; with RPLandfallHoursOnly -1 it stops there, unanswered and
// unflagged.
void CPAHoursToLandfallVA(RiskContext& ctx);
void PressureDifference(RiskContext& ctx);  // "PRESSUREDIFFERENCE": never keeps its answer
void StormFwdSpeed(RiskContext& ctx);       // "STORMFORWARDSPEED": never keeps its answer

// Clock direction 1..12 of an approach bearing in whole degrees (0..360,
// 360 being north as ComputeBearing gives it); 0 for any other value.
int ApproachClock(int bearing);

// First hour 0..72 of the track (lat, lon per hour; west-positive) whose
// pixel under transform lies inside the Virginia/North Carolina outline
// (winding rule); -1 when none. An invalid transform tests on a fixed grid
// of 100 pixels per degree.
int FirstHourInVALandfallArea(const float* lat, const float* lon, int hourCount, const MapTransform& transform);
