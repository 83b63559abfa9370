#pragma once
// Shared fixtures of the track tests: the Katrina 2005 advisory 26 record,
// an hourly time base, small county tables and synthetic wind fields.

#include <array>
#include <vector>

#include <QDateTime>
#include <QString>

#include "basemap/CountyRec.h"
#include "core/AdvyRec.h"
#include "track/HourlyTimeView.h"
#include "track/TrackState.h"

namespace trackfixtures {

// Hurricane Katrina forecast/advisory 26, 0900Z MON AUG 29 2005
// (corpus advisories/katrina-2005/al122005.fstadv.026.txt).
AdvyRec Katrina26();

// Local times and zone labels of hours 0..120 after a UTC advisory time, with
// a fixed offset and label (enough for the time texts the tests check).
struct FixtureTimes {
    std::array<QDateTime, kTrackHours> LocalTime;
    std::array<QString, kTrackHours> TZLabel;
    HourlyTimeView View() const { return {LocalTime, TZLabel}; }
};
FixtureTimes MakeTimeBase(const QDateTime& utc, int offsetHours, const QString& label);

// A county from its centre and half-extents (degrees): reference points
// 0 north, 1 centre, 2 east, 3 south, 4 west.
CountyRec MakeCounty(int stateIdx, const QString& code, const QString& name, float lat, float lon, float halfLat,
                     float halfLon);

// Gulf coast parishes and counties (approximate real centres and extents).
std::vector<StateRec> GulfStates();
std::vector<CountyRec> GulfCounties();
int IndexOf(const std::vector<CountyRec>& counties, const QString& code);

// A track state with the given hourly positions, the same wind and the same
// radius in every sector at every hour 0..72 (0 after), edge points computed.
struct UniformField {
    float wind = 100;
    int r34 = 120, r50 = 60, r64 = 30;
};
TrackState MakeFieldState(const std::array<float, kTrackHours>& lat, const std::array<float, kTrackHours>& lon,
                          const UniformField& field);
// A storm moving from (lat0, lon0) by (dLat, dLon) degrees per hour.
TrackState MakeMovingStorm(float lat0, float lon0, float dLatPerHour, float dLonPerHour, const UniformField& field);

}  // namespace trackfixtures
