#pragma once
// Small hand-built inputs for the evacuation computations: a straight track
// towards a county, a county table of a few counties, hourly local times.

#include <array>
#include <vector>

#include <QDateTime>

#include "basemap/CountyRec.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"
#include "track/TrackState.h"

namespace evacfix {

// A storm starting at (lat0, lon0) and moving due north at speedKt, with the
// same radii in every sector and hour (0..72; hours beyond stay 0).
TrackState NorthboundTrack(float lat0, float lon0, float speedKt, int r34, int r50, int r64);

// A county table: States[0] empty, States[1] "LA", States[2] "MS"; counties
// named as given, all five reference points at one position.
struct CountyTable {
    std::vector<StateRec> States;
    std::vector<CountyRec> Counties;
    int Add(int stateIdx, const QString& name, float lat, float lon, bool local = false);
};
CountyTable BaseTable();

// Local times: hour 0 at start (local), each forecast hour one hour later,
// past hours one hour earlier, every label "zone".
struct TimeArrays {
    std::array<QDateTime, kEvacHours> Local;
    std::array<QString, kEvacHours> Zone;
    std::array<QDateTime, kEvacHours> PastLocal;
    std::array<QString, kEvacHours> PastZone;
    EvacTimes View() const;
};
TimeArrays MakeTimes(const QDateTime& start, const QString& zone);

// A clearance-time location with every table value = hours.
EvacLocRec CountyLoc(const QString& state, const QString& name, float hours, const QString& scenario = "Cat 1-2");

EvacAdvisory Advisory(const QString& name = "KATRINA", int number = 26);

}  // namespace evacfix
