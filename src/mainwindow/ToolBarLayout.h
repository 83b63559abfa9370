#pragma once
// Where the map canvas stands in the main window's client area, and how the
// window's resize and the switch between the fixed and the floating tool
// bars move it. Inside the client area one horizontal unit is 1.188 twips
// and one vertical unit is 1 twip, so left edges and widths are in
// horizontal units and heights in twips.

#include <cstdint>

#include "state/MapPlacement.h"

struct HiddenBarMapGeometry {
    int32_t Width = 0;  // map width, horizontal units (recorded as HiddenBarMapWidth)
    double Left = 0;    // map left edge, horizontal units (Width / 54, not rounded)
};

// outerWidthTwips: the main window's outer width in twips (>= 0; a negative
// width counts as 0). Width is outerWidthTwips - outerWidthTwips / 5.16,
// rounded to the nearest whole unit with halves to even.
HiddenBarMapGeometry HiddenBarMapGeometryFor(int32_t outerWidthTwips);

enum class WindowShowState { Normal, Maximised, Minimised };

struct MapResizeInput {
    WindowShowState show = WindowShowState::Maximised;
    // The fixed normal-state size (9000 x 6525 or 12000 x 8700 twips) was
    // applied by this resize: on a screen of class 3 or more the map then
    // takes a fixed width instead of the formula's.
    bool fixedNormalSizeApplied = false;
    int32_t outerWidthTwips = 0;
    int32_t outerHeightTwips = 0;
    bool toolBarHidden = false;
    int16_t screenResClass = 5;
    int32_t hiddenBarMapWidth = 0;
};

// The map after a resize of the main window. Height H - H / 10.5; width
// W - W / 5.16 with the fixed tool bar hidden, else W - W / 5.56 less the
// map's left edge. A minimised window keeps the map as it was. Sizes never
// come out negative.
MapPlacement MapPlacementAfterResize(const MapPlacement& current, const MapResizeInput& in);

// Hiding the fixed tool bar: the current left edge and width are saved
// (rounded), the map takes HiddenBarMapGeometryFor(outerWidthTwips) and the
// width is what the window's later resizes use. The height is kept.
MapPlacement MapPlacementOnHideToolBar(const MapPlacement& current, int32_t outerWidthTwips, ToolBarSavedMap& saved,
                                       int32_t& hiddenBarMapWidth);

// Showing it again: the saved left edge and width come back.
MapPlacement MapPlacementOnShowToolBar(const MapPlacement& current, const ToolBarSavedMap& saved);
