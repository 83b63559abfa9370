#pragma once
// Where the map canvas stands in the main window's client area, as plain
// values the window state keeps. Inside the client area one horizontal unit
// is 1.188 twips and one vertical unit is 1 twip, so left edges and widths
// are in horizontal units and heights in twips.

#include <cstdint>

inline constexpr double kTwipsPerHorizontalUnit = 1.188;

// The map's left edge and width (horizontal units) and height (twips); its
// top stays at the top of the client area. The defaults are the designed
// place, right of the tool column: 1740 twips in, 10125 x 7275 twips.
struct MapPlacement {
    double LeftUnits = 1740 / kTwipsPerHorizontalUnit;
    double WidthUnits = 10125 / kTwipsPerHorizontalUnit;
    double HeightTwips = 7275;
};

// What hiding the fixed tool bar keeps, to give back when it returns.
struct ToolBarSavedMap {
    int32_t Left = 0;   // the map's left edge, rounded (halves to even)
    int32_t Width = 0;  // the map's width, rounded the same way
};
