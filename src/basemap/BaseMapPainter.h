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

    // The base map as the kept picture: when map.BaseMapCached is 0 (or the
    // canvas keeps no picture) draws it anew, keeps it and sets
    // BaseMapCached to -1; otherwise only clears the canvas to the kept
    // picture (restoring the scale). A canvas without its own image (a
    // printer) is always drawn anew.
    static void RestoreOrDrawBaseMap(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);

    // The layers of DrawCurrentMap, in drawing order; each expects the scale
    // and map.Transform set for map.Extent.
    static void DrawLatLonGrid(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);
    static void DrawLand(MapCanvas& canvas, MapState& map, const BaseMapOptions& options);
    static void DrawStates(MapCanvas& canvas, MapState& map);
    static void DrawCounties(MapCanvas& canvas, MapState& map);
    static void DrawNames(MapCanvas& canvas, const MapState& map, const BaseMapOptions& options);
};
