#pragma once
// Direct-hit arrival and decision times: for every evacuation location, on
// the assumption that the storm of the displayed advisory moves straight at
// it at its forecast forward speed, the forecast hours at which 34/50/64-kt
// winds and the eye arrive, and from the location's clearance time the hour
// by which the evacuation must be ordered. The same pass finds the closest
// approach of the forecast track, counts the dark hours of the evacuation
// and builds each facility's task timeline.
//
// Hours count from the advisory time; 73 = not within the 72-hour forecast.

#include <optional>
#include <vector>

#include <QDateTime>

#include "basemap/CountyRec.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"
#include "track/TrackState.h"

class Reporter;

// Flat-earth distance in degrees between a track position and a point, the
// longitude difference shortened by cosLat (CosLatFactorFor).
double EvacDistanceDeg(double lat0, double lon0, double lat1, double lon1, double cosLat);

// The reference point of a county nearest a storm position: of its five
// points the first with the least EvacDistanceDeg (the cosine taken at the
// mid-latitude of the two), its distance in whole nautical miles (degrees x
// 60, halves to even) and the sector 1..36 of the point seen from the storm
// (SectorFromCentre). Left at 0 nm, sector 36 and the first point when no
// distance is below 10000 degrees.
struct NearestRefPoint {
    int DistanceNm = 0;
    int Sector = 36;
    float Lat = 0;  // degrees north
    float Lon = 0;  // degrees, west-positive
};
NearestRefPoint NearestCountyRefPoint(const CountyRec& county, float stormLat, float stormLon);

// Approach class 0..5 of a flood facility, from the bearing between the
// facility region point (40.65N 74.0W) and the storm's current position.
int ApproachClass(float stormLat, float stormLon);

// The clearance time in whole hours of a location for its classes and
// category in use (table value + 0.01 rounded, so halves go up), plus its
// safety buffer when useBuffer. nullopt when a class or the category is
// beyond its table.
std::optional<int> ClearanceFor(const EvacLocRec& loc, bool useBuffer);

// True when the local time counts as dark for the dark-hour count: May to
// August 22-06 o'clock, September 21-07, October 20-07, November to April 19-07.
bool IsDarkHourForCount(const QDateTime& local);

// Fills the computed fields of evac.EvacLocs and evac.Facilities, and
// evac.DirectHitRemain for evac.SelectedEvacLoc, for the displayed advisory
// whose hourly track, forward speed and wind radii track holds (hours 0..72
// are read). times gives the local time of each forecast hour.
// With evac.SingleEvacLocOnly -1 only SelectedEvacLoc is computed; every
// other location then reads 73, and so does every location while track holds
// no computed track (HasTrack false). Every location's category 0 first becomes
// the storm's NHCMaxCategory. tides may be empty (no tide configuration).
// A value beyond its table ends the run with the module error message
// naming this routine; false then.
bool ComputeDirectHitTimes(EvacState& evac, const TrackState& track, const EvacTimes& times,
                           const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                           const TideFloodCheck& tides, const EvacAdvisory& advy, Reporter& reporter);
