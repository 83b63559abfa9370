#pragma once
// The displayed map extent: zoom, pan, the stored full maps and the zoom
// limits of the basin. Every change of what part of the world is shown goes
// through SetMapBoundaries; its caller redraws afterwards.

#include <cstdint>

#include <QSize>

#include "basemap/MapExtent.h"

struct MapState;
class MapWindowHooks;

// The stored extents and step settings (kept in the settings files by the
// program core; the defaults are the start-up values).
struct MapExtentSettings {
    MapExtent LocalExtent{35, 85, 15, 65};   // the user's local map
    MapExtent AtlExtent{55, 100, 0, 20};     // Atlantic (basin 1)
    MapExtent PacExtent{55, 160, 0, 80};     // East and Central Pacific (basins 2, 3)
    MapExtent WPacExtent{55, 255, 0, 175};   // West Pacific (basin 4)
    MapExtent SPacExtent{0, 225, -55, 145};  // South Pacific (basin 5)
    float ZoomStepSmall = 0.25f;             // fraction of the span, 0..1
    float ZoomStepLarge = 0.5f;
    int16_t PanStepSmall = 8;  // a pan moves the span / step (step >= 1)
    int16_t PanStepLarge = 2;
    int ActiveBasin = 1;  // 1 Atl, 2 EPac, 3 CPac, 4 WPac, 5 SPac
};

// The stored extents of the program's settings (local, Atlantic and Pacific
// maps from the second settings file, West and South Pacific from the third)
// with the active basin (1..5); the zoom and pan steps keep their defaults.
MapExtentSettings MapExtentsFromSettings(const ProgramSettings& settings, int activeBasin);

// What the map's mouse handling and the hourly track give the modes that use them.
struct MapExtentInputs {
    // Zoom-box corners in map coordinates (X longitude west-positive, Y latitude), mode 9.
    float ZoomBoxX1 = 0, ZoomBoxY1 = 0, ZoomBoxX2 = 0, ZoomBoxY2 = 0;
    // Pan-tool displacement in degrees (pointer at release minus at press), mode 18.
    float PanDragLon = 0, PanDragLat = 0;
    // Storm position at the displayed hour and at hour 36 of the hourly
    // track (degrees; longitude west-positive), modes 7 and 8.
    float StormLatNow = 0, StormLonNow = 0, StormLat36 = 0, StormLon36 = 0;
    // How far the largest wind field (34 kt) reaches from the storm at the
    // displayed hour, north-south in degrees of latitude and east-west in
    // degrees of longitude (>= 0; 0 when the storm has none).
    float StormFieldLatDeg = 0, StormFieldLonDeg = 0;
};

// Modes of SetMapBoundaries.
namespace mapmode {
inline constexpr int16_t Reapply = 0;
inline constexpr int16_t ZoomInSmall = 1;
inline constexpr int16_t ZoomInLarge = 2;
inline constexpr int16_t ZoomOutSmall = 3;
inline constexpr int16_t ZoomOutLarge = 4;
inline constexpr int16_t LocalMap = 5;
inline constexpr int16_t FullBasinMap = 6;
// Zoom to the storm: centred on the storm at the displayed hour, at least
// 15 (or 7) degrees of longitude either side, widened until its wind field
// fits with a margin on the canvas's own shape.
inline constexpr int16_t ZoomToStormWide = 7;   // half-width 15 degrees
inline constexpr int16_t ZoomToStormClose = 8;  // half-width 7 degrees
inline constexpr int16_t ZoomBox = 9;
inline constexpr int16_t PanSouth = 10;
inline constexpr int16_t PanNorth = 11;
inline constexpr int16_t PanWest = 12;
inline constexpr int16_t PanEast = 13;
inline constexpr int16_t PanSouthLarge = 14;
inline constexpr int16_t PanNorthLarge = 15;
inline constexpr int16_t PanWestLarge = 16;
inline constexpr int16_t PanEastLarge = 17;
inline constexpr int16_t PanDrag = 18;
}  // namespace mapmode

// The width of a degree of longitude over that of a degree of latitude for a
// mid-latitude rounded to a whole degree (halves to even): 0.99 below 15
// (every southern latitude), 0.975 for 15..20, 0.95 21..25, 0.92 26..30,
// 0.88 31..35, 0.83 36..40, 0.77 41..45, 0.69 from 46.
float LatitudeBandFactor(double midLatDeg);

// Sets the extent for mode (any value not listed re-applies the current
// extent). canvasSize: the map canvas in pixels; it shapes the map (the
// latitude span follows the canvas's height over width) in the zooming modes.
// Zoom refusals beep, disable the zoom button concerned and change nothing;
// every other call enables the four zoom buttons first, ends with
// BaseMapCached = 0 and the kept picture dropped, and sets MapSpanDeg.
void SetMapBoundaries(int16_t mode, MapState& map, const MapExtentSettings& settings, const MapExtentInputs& inputs,
                      QSize canvasSize, MapWindowHooks& hooks);

// The zoom limits of a basin: 55 N, 0, 255, 20 for basins 1..4; 0, 55 S, 255, 90 for 5.
void ApplyBasinZoomLimits(MapState& map, int basin);

// The extent moved north or south, spans kept, so that a point that lies
// under the top `fraction` of the map (or above the map) stands midway down
// the part of the map below it: what a graph drawn over the top of the map
// would hide. The north edge stays at most topLimitLat. A point east or west
// of the map, a point already clear of the band, or a fraction outside
// 0 < fraction < 1 leaves the extent as it is.
MapExtent ExtentClearOfTopBand(const MapExtent& e, double lat, double lon, double fraction, double topLimitLat);

// Marks the base map stale: BaseMapCached = 0 and the kept picture dropped.
void DropBaseMap(MapState& map, MapWindowHooks& hooks);
