#pragma once
// The map's place while the fixed tool bar is hidden, as the settings and
// the window's resize record it: the map takes the window's width less a
// fifth-odd share, and starts a fifty-fourth of that width from the left.

#include <cstdint>

struct HiddenBarMapGeometry {
    int32_t Width = 0;  // map width, horizontal units (recorded as HiddenBarMapWidth)
    double Left = 0;    // map left edge, horizontal units (Width / 54, not rounded)
};

// outerWidthTwips: the main window's outer width in twips (>= 0; a negative
// width counts as 0). Width is outerWidthTwips - outerWidthTwips / 5.16,
// rounded to the nearest whole unit with halves to even.
HiddenBarMapGeometry HiddenBarMapGeometryFor(int32_t outerWidthTwips);
