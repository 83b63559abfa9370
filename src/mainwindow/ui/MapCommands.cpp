/*
 * Sets the map's bounds from the settings and, with a track loaded, from the storm's position at
 * the display hour and at hour 36, then clears the base map's cached flag.
 */
#include "mainwindow/ui/MapCommands.h"

#include <algorithm>

#include "state/ProgramState.h"

void ApplyMapBoundaries(ProgramState& ps, int16_t mode, MapExtentInputs inputs, QSize canvas, MapWindowHooks& hooks)
{
    const MapExtentSettings settings = MapExtentsFromSettings(ps.core.Settings, ps.core.ActiveBasin);
    if (ps.track.HasTrack) {
        // A display hour outside the track is held to its ends: -1 reads hour 0.
        const int h = std::clamp<int>(ps.mainwindow.DisplayHour, 0, kTrackHours - 1);
        inputs.StormLatNow = ps.track.HourlyLat[h];
        inputs.StormLonNow = ps.track.HourlyLon[h];
        inputs.StormLat36 = ps.track.HourlyLat[36];
        inputs.StormLon36 = ps.track.HourlyLon[36];
    }
    SetMapBoundaries(mode, ps.map, settings, inputs, canvas.expandedTo(QSize(1, 1)), hooks);
    ps.map.BaseMapCached = 0;
}
