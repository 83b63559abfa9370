/*
 * Works out the map canvas's position and size by arithmetic alone: each placement function copies
 * the current placement, changes what its event affects and returns the copy for the caller to
 * store.
 */
#include "mainwindow/ToolBarLayout.h"

#include <algorithm>

#include "core/NumberText.h"

HiddenBarMapGeometry HiddenBarMapGeometryFor(int32_t outerWidthTwips)
{
    const double w = std::max<int32_t>(0, outerWidthTwips);
    HiddenBarMapGeometry g;
    // A window 12000 twips wide gives 12000 - 2325.58 = 9674.42, so Width is 9674 and Left about
    // 179.15.
    g.Width = static_cast<int32_t>(RoundHalfEven(w - w / 5.16));
    g.Left = g.Width / 54.0;
    return g;
}

MapPlacement MapPlacementAfterResize(const MapPlacement& current, const MapResizeInput& in)
{
    if (in.show == WindowShowState::Minimised)
        return current;
    const double w = std::max<int32_t>(0, in.outerWidthTwips);
    const double h = std::max<int32_t>(0, in.outerHeightTwips);
    MapPlacement p = current;
    p.HeightTwips = h - h / 10.5;
    p.WidthUnits = in.toolBarHidden ? w - w / 5.16 : w - w / 5.56 - current.LeftUnits;
    // Replaces the width just computed, so it must come after the formula; the height keeps its
    // formula value.
    if (in.show == WindowShowState::Normal && in.fixedNormalSizeApplied && in.screenResClass >= 3)
        p.WidthUnits = in.toolBarHidden ? in.hiddenBarMapWidth : 8169;
    // With the bar shown, outer width 0 and left edge 100 give -100, which becomes 0.
    p.WidthUnits = std::max(0.0, p.WidthUnits);
    p.HeightTwips = std::max(0.0, p.HeightTwips);
    return p;
}

MapPlacement MapPlacementOnHideToolBar(const MapPlacement& current, int32_t outerWidthTwips, ToolBarSavedMap& saved,
                                       int32_t& hiddenBarMapWidth)
{
    // A second hide without a show between would save the hidden-bar geometry over these values.
    saved.Left = static_cast<int32_t>(RoundHalfEven(current.LeftUnits));
    saved.Width = static_cast<int32_t>(RoundHalfEven(current.WidthUnits));
    const HiddenBarMapGeometry g = HiddenBarMapGeometryFor(outerWidthTwips);
    hiddenBarMapWidth = g.Width;
    MapPlacement p = current;
    p.LeftUnits = g.Left;
    p.WidthUnits = g.Width;
    return p;
}

MapPlacement MapPlacementOnShowToolBar(const MapPlacement& current, const ToolBarSavedMap& saved)
{
    MapPlacement p = current;
    p.LeftUnits = saved.Left;
    p.WidthUnits = saved.Width;
    return p;
}
