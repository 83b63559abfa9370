#pragma once
// What the base map owns: the displayed extent and its degree-to-pixel
// transform, the zoom limits of the active basin, the base-map cache flags,
// the geography of the loaded set, the county table and the measuring state.
// Plain values; functions take the parts they need by reference.

#include <array>
#include <cstdint>
#include <vector>

#include "basemap/CountyRec.h"
#include "basemap/GeographySet.h"
#include "basemap/MapExtent.h"
#include "basemap/MapTransform.h"
#include "basemap/SetupCountyRec.h"
#include "core/Settings.h"

// The coordinates and measurement tool.
struct MeasureState {
    int16_t MeasureMode = 0;     // -1 while the tool is on
    int16_t MeasureStopped = 0;  // -1 after a right click ended the path
    int16_t MeasureSegNm = 0;    // segment being drawn, nautical miles
    int16_t MeasureSegMi = 0;    // the same, statute miles
    int32_t MeasureTotalNm = 0;  // completed segments of the path, nautical miles
    int32_t MeasureTotalMi = 0;  // the same, statute miles
    int16_t MapDragActive = 0;   // -1 while a rubber-band line or zoom box is dragged
    // Segment ends in map coordinates (x = longitude west-positive, y =
    // latitude); shared with the zoom box of the map's mouse handling.
    float ZoomBoxX1 = 0, ZoomBoxY1 = 0, ZoomBoxX2 = 0, ZoomBoxY2 = 0;
    bool RubberBandShown = false;  // a rubber-band line is on the canvas now
    // Canvas draw mode and line style at the press, put back at the release.
    int16_t SavedDrawMode = 13;
    int16_t SavedDrawStyle = 0;
};

struct MapState {
    // --- extent and transform ---
    // The current extent; restored from the settings at start-up.
    MapExtent Extent{50, 70, 40, 50};
    float MapSpanDeg = 20;     // Extent.LeftLon - Extent.RightLon, degrees: the zoom measure of every layer
    float MapSpanLatDeg = 10;  // latitude span, degrees
    // The degree-to-pixel transform (MapPixPerDegX ... MapAspect), set by
    // every base-map draw (and provisionally by SetMapBoundaries).
    MapTransform Transform;

    // Limits of the active basin (degrees), set by ApplyBasinZoomLimits.
    int16_t ZoomLimitTopLat = 55;
    int16_t ZoomLimitBottomLat = 0;
    int16_t ZoomLimitLeftLon = 255;
    int16_t ZoomLimitRightLon = 20;

    // --- base-map cache ---
    int16_t BaseMapCached = 0;  // -1 = the canvas's kept picture is the base map of the current extent
    int16_t OverlayRedraw = 0;  // -1 while a caller redraws the base map in outline mode
    int16_t CloseZoom = 0;      // -1 when MapSpanDeg < 15 at the last base-map draw
    // Which whole-degree points of the grid lie over water, by the land test
    // of the marks, for the land pixels of stamp GridWaterStamp and the
    // whole degrees GridWaterDegrees (east, west, south, north): a redraw
    // of the same map (an advisory step) tests none again.
    uint64_t GridWaterStamp = 0;
    std::array<int, 4> GridWaterDegrees{};
    std::vector<char> GridWater;

    // --- geography ---
    GeographySet Geo;
    int AppliedBasin = 0;  // basin whose geography set was applied last (0 = none yet)

    // --- county table (ctyedges.dat) ---
    std::vector<StateRec> States;               // 0..StateCount; entry 0 stays empty
    std::vector<CountyRec> Counties;            // 0..CountyCount-1, file order: the index is the county's identity
    std::vector<SetupCountyRec> SetupCounties;  // CountyCount entries
    // The closed outline of each county (ctyrings.dat, CountyOutline.h):
    // which county holds a point; empty without the file.
    PolySet CountyRings;
    int16_t SelectedCountyCount = 0;  // number of counties whose IsLocal is -1
    bool CountyConfigLoaded = false;  // ctyedges.dat was read whole
    // What became of selcnty2.dat at start-up; a Damaged file is not written over.
    SettingsFileStatus SelCntyStatus = SettingsFileStatus::NotRead;

    // --- measuring ---
    MeasureState Measure;

    int StateCount() const { return States.empty() ? 0 : static_cast<int>(States.size()) - 1; }
    int CountyCount() const { return static_cast<int>(Counties.size()); }

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off) ---
    int16_t NamesOn = -1;
    int16_t CityNamesOn = -1;
    int16_t RangeMarksOn = 0;
    int16_t LatLonMarksOn = -1;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetMapDefaults(MapState& s)
{
    s.NamesOn = -1;
    s.CityNamesOn = -1;
    s.RangeMarksOn = 0;
    s.LatLonMarksOn = -1;
}
