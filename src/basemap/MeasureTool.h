#pragma once
// The coordinates and measurement tool: the measuring part of the map's
// mouse handling and the Clear, Exit and close steps of its window. The
// window shows the texts of MeasureTexts; the main window calls these while
// map.Measure.MeasureMode is -1 (and the pan tool is off), and redraws the
// map (PlotStormOnMap) where noted, which removes every mark and segment
// drawn while measuring.
//
// Positions are map coordinates: longitude west-positive, latitude, degrees.

#include <QString>

class MapCanvas;
struct MapState;
struct MeasureState;

// The boxes of the measurement window.
struct MeasureTexts {
    QString BeginLat, BeginLon;  // start of the segment: "##.##", "###.##" + W/E
    QString EndLat, EndLon;      // end of the segment, or the pointer
    QString Bearing;             // " 45 deg. (NE)"
    QString SegNaut, SegStat;    // segment length, "#####"
    QString TotNaut, TotStat;    // segment + completed segments, "#####"
};

class MeasureTool {
public:
    // The menu command: tool on, a new path.
    static void Open(MeasureState& m);

    // A press on the map. rightButton: true for the right button. The caller
    // has stopped the animation. A right press ends the path (its segment is
    // added to the totals). A press adds the segment drawn so far to the
    // totals and starts the next one at the pressed point; pressing again
    // without moving adds nothing.
    static void MouseDown(MapState& map, MapCanvas& canvas, bool rightButton, double lon, double lat,
                          MeasureTexts& texts);
    // The pointer moved to (lon, lat): the rubber band follows it while a
    // segment is dragged, and the lengths and the bearing are shown.
    static void MouseMove(MapState& map, MapCanvas& canvas, double lon, double lat, MeasureTexts& texts);
    // A release: the right button erases the rubber band and stops the path.
    static void MouseUp(MapState& map, MapCanvas& canvas, bool rightButton);

    // Clear: empties the boxes, erases the rubber band, lengths to 0, the
    // tool stays on. The caller then redraws the map.
    static void Clear(MeasureState& m, MapCanvas& canvas, MeasureTexts& texts);
    // Exit and the window's closing: the tool goes off. The caller then
    // redraws the map and gives the map its default pointer and buttons back.
    static void Close(MeasureState& m, MapCanvas& canvas);
};
