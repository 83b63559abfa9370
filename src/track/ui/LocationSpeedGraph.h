#pragma once
// The storm statistics graph drawn over the top third of the map: maximum
// wind (mph, red), forward speed (knots, black) and central pressure (mb,
// blue) from the first advisory to the end of the displayed forecast, past
// values solid, forecast values dotted, with the Saffir-Simpson marks. Time
// runs left to right, the first advisory at the plot's left edge and the
// last forecast row at its right edge.
//
// It draws on the canvas's degree scale (x = longitude west-positive, y =
// latitude) from ts.LocSpeedRecs and ts.LocSpeedDays as ComputeLocationSpeed
// left them; it neither clears the canvas nor redraws the map. Text sizes and
// pixel offsets do not change with the map's extent.

#include <QString>

#include "track/TrackState.h"

class MapCanvas;

struct LocationSpeedGraphInputs {
    QString StormName;         // of the storm file's first advisory, as stored
    int AdvyNumber = 0;        // of the displayed advisory
    int ActiveAdvy = 1;        // 1-based number of the displayed advisory in the file (A)
    int AdvyCount = 1;         // advisories in the file
    bool FiveDayMode = false;  // forecast rows to hour 120 instead of 72
};

// Draws the graph. Returns false and draws nothing when there is less than a
// day to show (no statistics computed yet) or the table is shorter than
// A + L rows.
bool DrawLocationSpeedGraph(MapCanvas& canvas, const TrackState& ts, const LocationSpeedGraphInputs& in);
