#pragma once
// The map's mouse handling without the window: the pan drag with its moving
// 5-degree grid, the zoom box that keeps the map's proportions, and the
// right click that marks the point and then either feeds the active picking
// mode or opens the map's pop-up menu. The window turns each step into
// drawing (an overlay over the kept map image) and commands.
//
// Positions are map coordinates: x = longitude in degrees west-positive,
// 0..360 (above 180 east longitudes), y = latitude in degrees, south negative.

#include <vector>

#include <QLineF>
#include <QString>

#include "core/Settings.h"
#include "state/MainWindowState.h"

struct ProgramState;

enum class MapButton { Left, Right, Middle };

// What the handling reads at each event.
struct MapMouseEnv {
    MapExtent Map;  // the displayed extent
    // The farthest the map may show (55, 0, 255, 20; South Pacific 0, -55, 255, 90).
    int ZoomLimitTopLat = 55, ZoomLimitBottomLat = 0, ZoomLimitLeftLon = 255, ZoomLimitRightLon = 20;
    int ActiveBasin = 1;  // 5 = South Pacific: the drag grid's latitudes run 0..-55
    bool PanToolOn = false;
    bool MeasureMode = false;  // the measuring tool handles the mouse
    // A right-click picking mode (exercise wizard, river gages, tide gages,
    // traffic segments, clearance times) takes the right press: no marker.
    bool RightPickModeOn = false;
};

// What one event asks the window to do.
struct MapMouseStep {
    bool StopAnimation = false;
    bool DrawReferenceGrid = false;                    // pan start: the white grid once into the map image
    bool Marker = false;                               // a right press: a small circle at the point
    float MarkerX = 0, MarkerY = 0, MarkerRadius = 0;  // degrees (radius in longitude)
    bool ApplyPan = false;                             // move the extent by PanDragLon, PanDragLat
    float PanDragLon = 0, PanDragLat = 0;
    bool ApplyZoomBox = false;  // zoom to the box (ignored by the zoom when under 2 degrees wide)
    float ZoomBoxX1 = 0, ZoomBoxY1 = 0, ZoomBoxX2 = 0, ZoomBoxY2 = 0;
    bool RightRelease = false;  // picking mode or pop-up menu at (x, y)
    float X = 0, Y = 0;
    bool Redraw = false;         // the map is drawn again (twice in display mode 3)
    bool ToMeasureTool = false;  // the measuring tool takes the event
    bool OverlayChanged = false;
};

// The overlay figure shown now.
struct MapOverlayFigure {
    enum class Kind { None, PanGrid, ZoomBox } kind = Kind::None;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // zoom box corners
    float DLon = 0, DLat = 0;              // pan grid offset
};

class MapMouse {
public:
    MapMouseStep Down(MapButton button, float x, float y, const MapMouseEnv& env);
    MapMouseStep Move(float x, float y, const MapMouseEnv& env);
    MapMouseStep Up(MapButton button, float x, float y, const MapMouseEnv& env);

    MapOverlayFigure Figure() const;
    bool PanDragActive() const { return panDrag_; }
    bool MapDragActive() const { return mapDrag_; }

private:
    bool panDrag_ = false;
    bool mapDrag_ = false;
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    float panLon_ = 0, panLat_ = 0;
    float marginWest_ = 0, marginNorth_ = 0, marginEast_ = 0, marginSouth_ = 0;
};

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
class RightPickHost {
public:
    virtual ~RightPickHost() = default;
    virtual void UpdateExerciseTrack(float lon, float lat) = 0;
    // Builds the scan's target box around ScanBoxCenterLat/Lon.
    virtual void SetHistoricalScanBox() = 0;
    // The gage nearest the point within the tool's reach, selected; false: none.
    virtual bool GetRiverGageClicked(float lon, float lat) = 0;
    virtual bool RiverGageFormVisible() = 0;
    virtual void RiverGageFormRefresh() = 0;
    virtual void ShowRiverGageGraph() = 0;  // opens the window modeless and draws the graph
    virtual bool GetTideGageClicked(float lon, float lat) = 0;
    virtual void LoadNOAATideData() = 0;  // sets NOAATideDataLoaded
    virtual bool NOAATideFormVisible() = 0;
    virtual void NOAATideFormRefresh() = 0;
    virtual void ShowNOAATideGraph() = 0;
    virtual void ShowETISRoadSegmentInfo(float lon, float lat) = 0;
    virtual void ShowClearanceTimes(float lon, float lat) = 0;
    virtual void StopAnimation() = 0;
    virtual void UnloadModelessForms() = 0;
    virtual void PlotStormOnMap() = 0;
    virtual void OpenPopupMenu() = 0;  // the map's pop-up menu at the pointer
};

// A right release with no drag at (lon, lat): the first picking mode that is
// on takes it; with none the point is kept as PickLon/PickLat for the pop-up
// menu's commands and the menu opens. Returns the mode that took it.
RightPickMode DispatchRightRelease(float lon, float lat, ProgramState& ps, RightPickHost& host);

// The lines of the 5-degree drag grid moved by (dLon, dLat): latitudes 0..55
// (0..-55 in basin 5) across the map, longitudes 20..255 down it.
std::vector<QLineF> DragGridLines(const MapExtent& map, int activeBasin, float dLon, float dLat);

// "80.W", "90.07W", "160.E" (east above 180): format "###.##" then W or E.
QString MapLonText(float x);
// "29.95", "-.5": format "##.##".
QString MapLatText(float y);
