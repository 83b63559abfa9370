// The map's width and left edge recorded when the fixed tool bar is hidden.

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

}  // namespace
