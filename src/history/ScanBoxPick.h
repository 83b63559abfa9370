#pragma once
// A right click on the map while the historical scan window is open centres
// the scan's target box on the point, unless the scan covers all areas
// (then it has no box and the click does nothing).
//
// Header-only: the right click's dispatch reaches it through the program
// state alone, in builds with or without the scan window.
//
// Positions are map coordinates: lon in degrees west-positive, 0..360, lat
// in degrees, south negative.

#include <functional>

#include "history/HistoryState.h"

// buildBox makes the box around the new centre (the scan window's sizes);
// the tracks chosen for the old box are dropped first. False when the scan
// covers all areas and nothing changed.
inline bool CentreScanBox(HistoryState& h, float lon, float lat, const std::function<void()>& buildBox)
{
    if (h.ScanAllAreas == -1)
        return false;
    h.ScanSelectedCount = 0;
    h.ScanBoxCenterLat = lat;
    h.ScanBoxCenterLon = lon;
    buildBox();
    h.HistScanDisplayOn = -1;
    h.ScanBoxPlaced = -1;
    return true;
}
