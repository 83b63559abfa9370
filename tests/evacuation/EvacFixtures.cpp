/*
 * Fills whole records with uniform values, so a test can predict a result from one number and then
 * change just the field it is about. County tables are made in two steps: BaseTable sets up the
 * states, then Add appends a county and returns the index that a location's CountyIndex refers to.
 */
#include "evacuation/EvacFixtures.h"

#include "core/ItemReader.h"

namespace evacfix {

TrackState NorthboundTrack(float lat0, float lon0, float speedKt, int r34, int r50, int r64)
{
    TrackState t;
    t.HasTrack = true;
    t.LastFcstHour = 72;
    t.NHCMaxCategory = 3;
    for (int h = 0; h < kTrackHours; ++h) {
        // A degree of latitude is 60 nautical miles, so 12 kt for 10 hours gives 2 degrees. After
        // hour 72 the storm stays where it was, with its speed still filled in.
        t.HourlyLat[h] = lat0 + speedKt * std::min(h, 72) / 60.0f;
        t.HourlyLon[h] = lon0;
        t.HourlySpeed[h] = speedKt;
        if (h > 72)
            continue;
        // Sector numbers start at 1; slot 0 keeps its default.
        for (int s = 1; s < kSectors; ++s) {
            t.Radius34Kt[h][s] = static_cast<int16_t>(r34);
            t.Radius50Kt[h][s] = static_cast<int16_t>(r50);
            t.Radius64Kt[h][s] = static_cast<int16_t>(r64);
        }
    }
    return t;
}

int CountyTable::Add(int stateIdx, const QString& name, float lat, float lon, bool local)
{
    CountyRec c;
    c.StateIdx = static_cast<int16_t>(stateIdx);
    c.CountyName = FixedWidth(name, 20);
    c.IsLocal = local ? -1 : 0;
    c.RefLat.fill(lat);
    c.RefLon.fill(lon);
    Counties.push_back(c);
    return static_cast<int>(Counties.size()) - 1;
}

CountyTable BaseTable()
{
    CountyTable t;
    t.States.resize(4);
    t.States[1].PostalCode = "LA";
    t.States[2].PostalCode = "MS";
    t.States[3].PostalCode = "AL";
    return t;
}

EvacTimes TimeArrays::View() const
{
    return EvacTimes{HourlyTimeView{Local, Zone}, HourlyTimeView{PastLocal, PastZone}};
}

TimeArrays MakeTimes(const QDateTime& start, const QString& zone)
{
    TimeArrays t;
    for (int h = 0; h < kEvacHours; ++h) {
        // Hour 0 is the start in both arrays; from 12:00, Local[3] is 15:00 and PastLocal[13] is
        // 23:00 the day before.
        t.Local[h] = start.addSecs(3600LL * h);
        t.PastLocal[h] = start.addSecs(-3600LL * h);
        t.Zone[h] = zone;
        t.PastZone[h] = zone;
    }
    return t;
}

EvacLocRec CountyLoc(const QString& state, const QString& name, float hours, const QString& scenario)
{
    EvacLocRec r;
    r.LocState = state;
    r.LocName = FixedWidth(name, 20);
    r.Scenario = FixedWidth(scenario, 10);
    for (auto& a : r.ClearanceHours)
        for (auto& b : a)
            b.fill(hours);
    return r;
}

EvacAdvisory Advisory(const QString& name, int number)
{
    EvacAdvisory a;
    a.FirstStormName = FixedWidth(name, 12);
    a.StormName = FixedWidth(name, 12);
    a.AdvyNumber = static_cast<int16_t>(number);
    return a;
}

}  // namespace evacfix
