// The storm at the shown hour moved out from under a graph drawn over the
// top of the map: which hour's position counts, and that the base map is
// marked stale only when the extent moved.

#include <gtest/gtest.h>

#include "basemap/MapWindowHooks.h"
#include "plot/StormUnderGraph.h"
#include "state/ProgramState.h"

namespace {

TEST(StormUnderGraph, OnlyTheShownHourUnderTheBandMovesTheMap)
{
    const MapExtent map{35, 95, 20, 75};  // 15 degrees high; the top third is 30..35 N
    struct Case {
        const char* name;
        bool hasTrack;
        int displayHour;
        bool moves;
    };
    // Hour 0 and hour 120 lie under the top third, hour 12 below it.
    const Case cases[] = {
        {"no hourly track", false, 0, false},
        {"under the band", true, 0, true},
        {"clear of the band", true, 12, false},
        {"hour past the track's end reads its last hour", true, 500, true},
        {"negative hour reads hour 0", true, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState ps;
        ps.map.Extent = map;
        ps.map.ZoomLimitTopLat = 55;
        ps.map.BaseMapCached = -1;
        ps.track.HasTrack = c.hasTrack;
        ps.track.HourlyLat[0] = ps.track.HourlyLat[kTrackHours - 1] = 33;
        ps.track.HourlyLon[0] = ps.track.HourlyLon[kTrackHours - 1] = 85;
        ps.track.HourlyLat[12] = 26;
        ps.track.HourlyLon[12] = 85;
        ps.mainwindow.DisplayHour = static_cast<int16_t>(c.displayHour);
        RecordingMapHooks hooks;

        EXPECT_EQ(MoveStormOutFromUnderGraph(ps, 1.0 / 3, hooks), c.moves);
        EXPECT_EQ(ps.map.Extent == map, !c.moves);
        EXPECT_EQ(hooks.drops, c.moves ? 1 : 0);
        EXPECT_EQ(ps.map.BaseMapCached, c.moves ? 0 : -1);
        if (c.moves) {
            // The storm stands midway down the lower two thirds.
            EXPECT_FLOAT_EQ(ps.map.Extent.TopLat, 43);
            EXPECT_FLOAT_EQ(ps.map.Extent.BottomLat, 28);
        }
    }
}

}  // namespace
