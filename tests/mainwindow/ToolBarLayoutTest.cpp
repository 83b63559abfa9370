// Where the map stands: after a resize of the main window, and when the
// fixed tool bar is hidden and shown again.

#include <gtest/gtest.h>

#include "mainwindow/ToolBarLayout.h"

namespace {

TEST(ToolBarLayout, HiddenBarMapWidthAndLeftEdge)
{
    const struct {
        int32_t outer;
        int32_t width;
        double left;
    } cases[] = {
        {12000, 9674, 9674 / 54.0},  // 9674.42 rounds down; left 179.15
        {9000, 7256, 7256 / 54.0},   // 7255.81 rounds up
        {0, 0, 0},
        {-300, 0, 0},  // a window not yet sized records nothing negative
    };
    for (const auto& c : cases) {
        const HiddenBarMapGeometry g = HiddenBarMapGeometryFor(c.outer);
        EXPECT_EQ(g.Width, c.width) << c.outer;
        EXPECT_DOUBLE_EQ(g.Left, c.left) << c.outer;
    }
    EXPECT_NEAR(HiddenBarMapGeometryFor(12000).Left, 179.15, 0.005);
}

TEST(ToolBarLayout, ResizeSizesTheMapFromTheWindow)
{
    const MapPlacement designed;
    const struct {
        const char* what;
        MapResizeInput in;
        double width;
        double height;
    } cases[] = {
        // 12000 x 8700 with the tool bar: W - W/5.56 - left, H - H/10.5.
        {"normal", {WindowShowState::Normal, false, 12000, 8700, false, 5, 0},
         12000 - 12000 / 5.56 - 1740 / 1.188, 8700 - 8700 / 10.5},
        {"maximised", {WindowShowState::Maximised, false, 28800, 16200, false, 5, 0},
         28800 - 28800 / 5.56 - 1740 / 1.188, 16200 - 16200 / 10.5},
        {"hidden bar", {WindowShowState::Normal, false, 12000, 8700, true, 5, 0}, 12000 - 12000 / 5.16,
         8700 - 8700 / 10.5},
        // The fixed size just applied on a large screen: a fixed map width.
        {"first normal, large screen", {WindowShowState::Normal, true, 12000, 8700, false, 3, 0}, 8169,
         8700 - 8700 / 10.5},
        {"first normal, large screen, hidden bar", {WindowShowState::Normal, true, 12000, 8700, true, 4, 9674}, 9674,
         8700 - 8700 / 10.5},
        // On an 800-pixel screen the formula holds even then.
        {"first normal, small screen", {WindowShowState::Normal, true, 9000, 6525, false, 2, 0},
         9000 - 9000 / 5.56 - 1740 / 1.188, 6525 - 6525 / 10.5},
        // The override belongs to the normal state only.
        {"maximised, large screen", {WindowShowState::Maximised, true, 12000, 8700, false, 3, 0},
         12000 - 12000 / 5.56 - 1740 / 1.188, 8700 - 8700 / 10.5},
        {"too narrow", {WindowShowState::Normal, false, 1000, 100, false, 5, 0}, 0, 100 - 100 / 10.5},
    };
    for (const auto& c : cases) {
        const MapPlacement p = MapPlacementAfterResize(designed, c.in);
        EXPECT_NEAR(p.WidthUnits, c.width, 1e-6) << c.what;
        EXPECT_NEAR(p.HeightTwips, c.height, 1e-6) << c.what;
        EXPECT_DOUBLE_EQ(p.LeftUnits, designed.LeftUnits) << c.what;
    }
    // Minimised: nothing moves.
    MapPlacement odd;
    odd.WidthUnits = 123;
    odd.HeightTwips = 45;
    const MapPlacement p = MapPlacementAfterResize(odd, {WindowShowState::Minimised, false, 12000, 8700, false, 5, 0});
    EXPECT_DOUBLE_EQ(p.WidthUnits, 123);
    EXPECT_DOUBLE_EQ(p.HeightTwips, 45);
}

TEST(ToolBarLayout, HidingAndShowingTheBarGivesTheMapBack)
{
    MapPlacement before;
    before.LeftUnits = 1464.5;  // halves go to even
    before.WidthUnits = 8377.6;
    before.HeightTwips = 7871;
    ToolBarSavedMap saved;
    int32_t hiddenWidth = 0;
    const MapPlacement hidden = MapPlacementOnHideToolBar(before, 12000, saved, hiddenWidth);
    EXPECT_EQ(hiddenWidth, 9674);
    EXPECT_DOUBLE_EQ(hidden.WidthUnits, 9674);
    EXPECT_NEAR(hidden.LeftUnits, 179.15, 0.005);
    EXPECT_DOUBLE_EQ(hidden.HeightTwips, 7871);
    EXPECT_EQ(saved.Left, 1464);
    EXPECT_EQ(saved.Width, 8378);
    const MapPlacement shown = MapPlacementOnShowToolBar(hidden, saved);
    EXPECT_DOUBLE_EQ(shown.LeftUnits, 1464);
    EXPECT_DOUBLE_EQ(shown.WidthUnits, 8378);
    EXPECT_DOUBLE_EQ(shown.HeightTwips, 7871);
}

}  // namespace
