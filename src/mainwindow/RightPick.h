#pragma once
// The right click on the map with no drag: the first right-click picking
// mode that is on (exercise wizard, historical scan, river gages, tide
// gages, traffic segments, clearance times) takes the point; with none the
// point is kept for the map's pop-up menu, which opens.
//
// Positions are map coordinates: lon in degrees west-positive, 0..360 (above
// 180 east longitudes), lat in degrees, south negative.

#include "hydro/GagePick.h"

struct ProgramState;

// The right-click picking modes, in the order a right release tests them.
enum class RightPickMode { None, ExerciseWizard, HistoricalScan, RiverGage, TideGage, TrafficSegment, ClearanceTime };

// The first mode that is on; None opens the map's pop-up menu.
RightPickMode ActiveRightPickMode(const ProgramState& ps);

// Whether a right press leaves all to the release (no marker circle): the
// exercise wizard, the river and tide gages, the traffic browser and the
// clearance-time browser. The historical scan window lets the marker show.
bool RightPressLeftToPickMode(const ProgramState& ps);

// What a right click reaches in the tools that pick on the map. Each tool
// answers for its own part; a tool not present finds nothing.
class RightPickHost : public GagePickSteps {
public:
    virtual void UpdateExerciseTrack(float lon, float lat) = 0;
    // Builds the scan's target box around ScanBoxCenterLat/Lon.
    virtual void SetHistoricalScanBox() = 0;
    virtual void ShowETISRoadSegmentInfo(float lon, float lat) = 0;
    virtual void ShowClearanceTimes(float lon, float lat) = 0;
    virtual void PlotStormOnMap() = 0;
    virtual void OpenPopupMenu() = 0;  // the map's pop-up menu at the pointer
};

// A right release with no drag at (lon, lat): the first picking mode that is
// on takes it; with none the point is kept as PickLon/PickLat for the pop-up
// menu's commands and the menu opens. Returns the mode that took it.
RightPickMode DispatchRightRelease(float lon, float lat, ProgramState& ps, RightPickHost& host);
