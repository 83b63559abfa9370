/*
 * Moves the map's extent when a graph would cover the storm, and has the base map dropped only
 * when the extent really changed.
 */
#include "plot/StormUnderGraph.h"

#include <algorithm>

#include "basemap/MapBoundaries.h"
#include "state/ProgramState.h"

bool MoveStormOutFromUnderGraph(ProgramState& ps, double fraction, MapWindowHooks& hooks)
{
    const TrackState& track = ps.track;
    if (!track.HasTrack)
        return false;
    const int h = std::clamp<int>(ps.mainwindow.DisplayHour, 0, kTrackHours - 1);
    MapState& map = ps.map;
    const MapExtent moved =
        ExtentClearOfTopBand(map.Extent, track.HourlyLat[h], track.HourlyLon[h], fraction, map.ZoomLimitTopLat);
    // An unchanged extent leaves the kept base map valid, so no redraw of it is forced.
    if (moved == map.Extent)
        return false;
    map.Extent = moved;
    DropBaseMap(map, hooks);
    return true;
}
