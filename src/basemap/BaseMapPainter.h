#pragma once
// Draws the base map of the current extent on a map canvas: the background,
// the degree scale and transform, the latitude/longitude grid, then land and
// water, state lines, county lines and place names. Works on any canvas (the
// main window's map, a printer, a test image).
//
// Outline mode (map.OverlayRedraw = -1): the canvas is not cleared and no
// brushes are made, so land and water come out as outlines over whatever
// the caller filled before; lines, names and the grid are drawn as usual.

#include <cstdint>

#include <QByteArray>

#include "basemap/MapColor.h"

class MapCanvas;
struct MapState;

// The display settings the base map follows.
struct BaseMapOptions {
    uint32_t LandColor = mapcolor::DefaultLand;    // stored colour values
    uint32_t WaterColor = mapcolor::DefaultWater;  // also the map background
    int16_t GridSpacingDeg = 5;  // whole-line grid and label interval, degrees (>= 1; others count as 5)
    int16_t LatLonMarksOn = -1;  // -1 = whole-degree plus marks over water
    int16_t NamesOn = -1;        // -1 = place names
    int16_t CityNamesOn = -1;    // -1 = city names (types 4 and 5) when zoomed in
    int16_t FloodMode = 0;       // -1 = river-gage display: no county lines, no names
    int16_t DisplayMode = 1;     // 3 (wind swath) and 6 (error cone) draw the water as outlines
    int ActiveBasin = 1;         // 5 = South Pacific grid tables; others the northern ones
};

class BaseMapPainter {
public:
    // The whole base map for map.Extent; sets map.Transform and map.CloseZoom.
    static void DrawCurrentMap(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);

    // The base map as the kept picture: when map.BaseMapCached is 0, the
    // canvas keeps no picture or its picture is not the base map of this
    // extent and these options (its tag is not KeptMapKey), draws it anew,
    // keeps it under KeptMapKey and sets BaseMapCached to -1; otherwise only
    // clears the canvas to the kept picture (restoring the scale). A canvas
    // without its own image (a printer) is always drawn anew.
    static void RestoreOrDrawBaseMap(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);

    // The key of everything the base map's picture on canvas depends on
    // besides the map files (a reload of those sets BaseMapCached 0): the
    // canvas's size and smoothing, the extent, and the options (of
    // the display mode only whether the water is drawn as outlines).
    // fillsOnly: the key of the picture DrawMapFills draws.
    static QByteArray KeptMapKey(const MapCanvas& canvas, const MapState& map, const BaseMapOptions& options,
                                 bool fillsOnly = false);

    // The base map's fills alone (the water's colour, the land filled crisp,
    // without its outline): for a display that fills over the map and then
    // draws the base map's lines over its fills (the cone display), so that
    // the lines are drawn once. Sets map.Transform and map.CloseZoom as
    // DrawCurrentMap does.
    static void DrawMapFills(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);

    // Sets the scale and map.Transform for map.Extent and projects the land
    // outline as drawing the base map does, before it is drawn: a layer
    // that begins its work ahead of the base map (on another thread) reads
    // the pixels the base map is then drawn with.
    static void ProjectLandAhead(MapCanvas& canvas, MapState& map);

    // The type the base map's grid labels and place names start from. Set
    // by DrawCurrentMap and DrawNames, so that they never print in what an
    // earlier drawing left on the canvas (the outline pass over a display's
    // fills prints the grid labels over the kept ones: in the same type they
    // cover them exactly).
    static void SetBaseMapFont(MapCanvas& canvas);

    // The layers of DrawCurrentMap, in drawing order; each expects the scale
    // and map.Transform set for map.Extent.
    static void DrawLatLonGrid(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);
    // The grid's two parts: its lines (reading map only, so that the bands
    // draw them at once), then its labels and marks.
    static void DrawGridLines(MapCanvas& canvas, const MapState& map, const BaseMapOptions& options);
    static void DrawGridLabelsAndMarks(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);
    static void DrawLand(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);
    static void DrawStates(MapCanvas& canvas, MapState& map);
    static void DrawCounties(MapCanvas& canvas, MapState& map);
    static void DrawNames(MapCanvas& canvas, const MapState& map, const BaseMapOptions& options);
};
