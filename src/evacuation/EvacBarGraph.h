#pragma once
// The evacuation bar graph: a timing chart of the evacuation locations drawn
// over the upper third, half or whole of the map, assuming a direct hit. One
// row per location with bars for mobilize (yellow), evacuate (green),
// closure (red) and pre-landfall hazards (cyan) and a mark at the eye's
// arrival. The time frame (24, 48 or 72 hours) runs left to right: hour 0 at
// the left edge of the plot area, next to the names. Rows are sorted by name, decision (or
// mobilize) time, closure time or hazard arrival and paged with the keys.
//
// Hours count from the advisory time; 73 = none within the forecast.

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "basemap/CountyRec.h"
#include "basemap/MapTransform.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"

class MapCanvas;

// The 35-character label of a row: "ST NAME / SCENARIO", with " (tide*)"
// after the trimmed label when the location floods before 34-kt winds.
QString BarGraphLabel(const EvacLocRec& loc);

// Rebuilds evac.BarGraphRows from the computed times of every location (only
// those of local counties when evac.BarGraphItems is 2) and puts the page back
// at row 1. True when a listed location floods before 34-kt winds.
bool BuildBarGraphRows(EvacState& evac, const std::vector<CountyRec>& counties);

// "0000" + the number, last four characters (7 -> "0007", -5 -> "00-5").
QString P4(int value);

// Sort key of row m (1-based) for sort 1 name, 2 decision / mobilize,
// 3 closure, 4 hazards; each ends in " " + P4(m). The hours are keyed with
// 100 added, so that past hours (-71..-1) sort before later ones as numbers
// ("0095" before "0097"), not as texts ("00-3" before "00-5").
QString BarGraphSortKey(const BarGraphRowRec& row, int m, int sort);

// The hour label under a time mark: the local hour as two digits and the
// whole zone label ("15EDT").
QString BarGraphHourLabel(const QDateTime& local, const QString& zoneLabel);

// Row indexes (0-based into rows) in sorted order, keys compared by
// character codes.
std::vector<int> BarGraphOrder(const std::vector<BarGraphRowRec>& rows, int sort);

// Time frame in hours of a BarGraphHours setting: 1 -> 24, 2 -> 48, else 72.
int BarGraphFrameHours(int setting);

// Pixel geometry of the graph on a canvas with transform t.
struct BarGraphGeometry {
    double BoxBottom = 0;   // px; the box spans the map's width from y = 0
    double XL = 0, XR = 0;  // px, plot area left (hour 0, by the names) and right (hour F)
    double YT = 0, YB = 0;  // px, plot area top and bottom
    int RowsPerPage = 0;    // whole 14-pixel rows in the plot area
    int FrameHours = 72;
    // Time runs left to right, as on every other time axis the user reads.
    double X(double hour) const { return XL + hour * (XR - XL) / FrameHours; }
};
BarGraphGeometry BarGraphLayout(const MapTransform& t, int sizeSetting, int hoursSetting);

// Page limits: the first shown position moved into 1..count - rows + 1 (at
// least 1), and the last shown position.
struct BarGraphPage {
    int Scroll = 1;
    int LastRow = 0;
    bool Limited = false;  // the asked position lay beyond the rows
};
BarGraphPage LimitBarGraphPage(int scroll, int rowsPerPage, int count);

enum class BarGraphKey { PageUp, PageDown, Up, Down, Home, End };

// A paging key: moves evac.BarGraphScroll and limits it for the page size.
// Returns true when the step was refused at a limit (the caller beeps; a
// plain redraw never does).
bool PageBarGraph(EvacState& evac, BarGraphKey key, int rowsPerPage);

// What the title reads of the displayed advisory.
struct BarGraphTitleInputs {
    QString FirstStormName;  // storm name of advisory 1
    int AdvyNumber = 0;
    HourlyTimeView Hourly;  // local time and zone label of hours 0..72
};

// Draws the graph with evac's rows and settings over the canvas (its scale
// set), limiting evac.BarGraphScroll / BarGraphLastRow to the page. False
// when a device call failed. Zero settings take their defaults.
bool PaintEvacBarGraph(MapCanvas& canvas, EvacState& evac, const BarGraphTitleInputs& title);
