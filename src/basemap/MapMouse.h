#pragma once
// The map's mouse handling without the window: the pan drag with its moving
// 5-degree grid, the zoom box that keeps the map's proportions, and the
// right click that marks the point and hands it on (the main window's
// right-click dispatch, mainwindow/RightPick.h, decides what takes it). The
// window turns each step into drawing (an overlay over the kept map image)
// and commands.
//
// Positions are map coordinates: x = longitude in degrees west-positive,
// 0..360 (above 180 east longitudes), y = latitude in degrees, south negative.

#include <vector>

#include <QLineF>
#include <QString>

#include "core/Settings.h"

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

// The lines of the 5-degree drag grid moved by (dLon, dLat): latitudes 0..55
// (0..-55 in basin 5) across the map, longitudes 20..255 down it.
std::vector<QLineF> DragGridLines(const MapExtent& map, int activeBasin, float dLon, float dLat);

// "80.W", "90.07W", "160.E" (east above 180): format "###.##" then W or E.
QString MapLonText(float x);
// "29.95", "-.5": format "##.##".
QString MapLatText(float y);
