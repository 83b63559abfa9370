#pragma once
// Decision arcs: around each chosen evacuation location a ring whose radius
// is the distance the storm covers, at an assumed forward speed, during the
// location's clearance time. When the storm's 34-kt ring reaches the arc, the
// evacuation must be ordered. Up to three county locations (A, B, C), or one
// facility with its nested mobilize / evacuate / close (and pre-eye flood)
// rings. The plan is pure arithmetic on the displayed track; the painter
// draws a plan on the map canvas.
//
// Distances are nautical miles, speeds knots, hours whole forecast hours
// from the advisory time (73 = none within 72 hours).

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"
#include "track/TrackState.h"

class MapCanvas;
class Reporter;

inline constexpr int kArcRingPoints = 36;

// The 34-kt scan of one arc: the first hour 1..72 at which the storm's travel
// (rounded running sum of HourlySpeed) plus its 34-kt radius toward the
// location (sector 1..36) covers distanceNm; Reach[h] for the hours scanned.
struct ArcArrival {
    int Hour = kNoHour;               // 1..72, or 73 when none
    std::array<int64_t, 73> Reach{};  // nm, [1..Hour] filled
};
ArcArrival ScanArcArrival(const TrackState& track, int distanceNm, int sector);

// Assumed forward speed (kt) over the leadHours before the 34-kt arrival:
// (distance - reach(arrival - lead)) / lead while that hour is 1 or later,
// else the average of the hourly speeds up to that hour (at least hour 1),
// or of hours 1..72 without an arrival. A lead below 1 hour takes the
// average up to the arrival hour instead of dividing by it.
float ArcAssumedSpeed(const TrackState& track, const ArcArrival& arrival, int distanceNm, int leadHours);

// Ring radius in nm: round(hours x speed), at least 1.
int ArcRadiusNm(int hours, float speedKt);

// The 36 ring points, m = 1..36 at bearings 10 x m degrees clockwise from
// north (index m - 1), widened east-west by 1 / CosLatFactorFor(centreLat).
// Degrees north / west-positive; southern latitudes are kept as they are.
struct ArcRingPoints {
    std::array<float, kArcRingPoints> Lat{};
    std::array<float, kArcRingPoints> Lon{};
};
ArcRingPoints ArcRing(float centreLat, float centreLon, int radiusNm);

struct DecisionArcRing {
    int Pass = 1;         // 1..4
    int LocIndex = 0;     // into EvacLocs
    float CentreLat = 0;  // the county reference point nearest the storm
    float CentreLon = 0;
    int DistanceNm = 0;   // storm hour-0 position to the centre
    int RadiusHours = 0;  // hours the ring stands for
    float SpeedKt = 0;    // assumed forward speed
    int RadiusNm = 1;
    ArcRingPoints Ring;
    QString RingLabel;   // printed at the southern point (may be empty)
    int LegendLine = 1;  // 1 = lowest line of the band
    QString LegendText;
};

struct DecisionArcPlan {
    std::vector<DecisionArcRing> Rings;
    int LegendLines = 0;        // lines of the legend band; 0 = no band
    bool TidalWarning = false;  // a location drawn floods from the tide before 34-kt winds
    bool Failed = false;        // a value beyond its table; the arcs planned so far stay
    QString LastLabel;          // location label of the last pass ("NAME ST")
};

// Plans the arcs of evac.DecisionArcLocs 1..DecisionArcCount for the
// displayed track; writes each drawn location's CountyIndex and Arrive34Hour,
// the 34-kt row of DirectHitRemain for SelectedEvacLoc, DecArcAdvySpeed and
// DecisionArcLabel. A location without a county in the table ends the plan
// (no tidal warning). advy gives the current forecast point for a flood
// facility's approach class.
DecisionArcPlan PlanDecisionArcs(EvacState& evac, const TrackState& track, const std::vector<CountyRec>& counties,
                                 const std::vector<StateRec>& states, const EvacAdvisory& advy);

// Draws the plan's rings, centre dots, ring letters and the legend band at
// the bottom of the map on canvas (whose scale is set). False when a device
// call failed (the drawing ends there). The canvas's pen and fill settings
// are put back afterwards.
bool PaintDecisionArcs(MapCanvas& canvas, const DecisionArcPlan& plan);
// Radius of a ring's centre dot, pixels, at any zoom.
inline constexpr int kArcCentreMinPx = 2;
inline constexpr int kArcCentreMaxPx = 3;
