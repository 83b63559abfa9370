// Extent arithmetic, zoom limits and the degree-to-pixel transform.

#include <gtest/gtest.h>

#include "basemap/MapBoundaries.h"
#include "basemap/MapState.h"
#include "basemap/MapTransform.h"
#include "basemap/MapWindowHooks.h"

namespace {

using ZB = MapWindowHooks::ZoomButton;
using TB = MapWindowHooks::ToolBar;

const QSize kCanvas(800, 550);

void ExpectExtent(const MapExtent& e, float top, float left, float bottom, float right)
{
    EXPECT_NEAR(e.TopLat, top, 1e-3);
    EXPECT_NEAR(e.LeftLon, left, 1e-3);
    EXPECT_NEAR(e.BottomLat, bottom, 1e-3);
    EXPECT_NEAR(e.RightLon, right, 1e-3);
}

struct ExtentCase {
    const char* name;
    MapExtent start;
    std::vector<int16_t> modes;
    MapExtent expected;
    int beeps;
    bool changed;  // the last call finished (base map dropped)
};

class SetMapBoundariesTable : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(SetMapBoundariesTable, EndsAtExpectedExtent)
{
    const ExtentCase& c = GetParam();
    MapState map;
    map.Extent = c.start;
    map.BaseMapCached = -1;
    MapExtentSettings settings;
    MapExtentInputs inputs;
    RecordingMapHooks hooks;
    for (int16_t m : c.modes) {
        map.BaseMapCached = -1;
        SetMapBoundaries(m, map, settings, inputs, kCanvas, hooks);
    }
    ExpectExtent(map.Extent, c.expected.TopLat, c.expected.LeftLon, c.expected.BottomLat, c.expected.RightLon);
    EXPECT_EQ(hooks.beeps, c.beeps);
    EXPECT_EQ(map.BaseMapCached, c.changed ? 0 : -1);
    if (c.changed) {
        EXPECT_FLOAT_EQ(map.MapSpanDeg, map.Extent.LeftLon - map.Extent.RightLon);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SetMapBoundariesTable,
    ::testing::Values(
        // Mid-latitude 27.5 rounds to 28 (0.92): the south edge moves to 4.4.
        ExtentCase{"ReapplyShapesToCanvas", {55, 100, 0, 20}, {0}, {55, 100, 4.4f, 20}, 0, true},
        ExtentCase{"ReapplyThenZoomIn", {55, 100, 0, 20}, {0, 1}, {48.675f, 90, 10.725f, 30}, 0, true},
        // Zoom out past 80 degrees: capped around the old centre, then cut at the limits.
        ExtentCase{"ZoomOutCappedAndLimited", {55, 100, 4.4f, 20}, {3}, {55, 100, 0, 20}, 1, true},
        ExtentCase{"ZoomOutAtFullBasinRefused", {55, 100, 0, 20}, {3}, {55, 100, 0, 20}, 1, false},
        ExtentCase{
            "ZoomInAtTwoDegreesProceeds", {26, 82, 24, 80}, {1}, {25.83672f, 81.75f, 24.85703f, 80.25f}, 0, true},
        ExtentCase{"ZoomInBelowTwoDegreesRefused", {26, 81.99f, 24, 80}, {1}, {26, 81.99f, 24, 80}, 1, false},
        ExtentCase{"PanNorthStopsAtLimit", {54, 90, 34, 60}, {11}, {55, 90, 35, 60}, 1, true},
        ExtentCase{"PanSouthKeepsSpan", {40, 90, 20, 60}, {10}, {37.5f, 90, 17.5f, 60}, 0, true},
        ExtentCase{"PanWestLargeStopsAtLimit", {40, 250, 20, 220}, {16}, {40, 255, 20, 225}, 1, true},
        ExtentCase{"PanEastStopsAtLimit", {40, 50, 20, 22}, {13}, {40, 48, 20, 20}, 1, true},
        ExtentCase{"LocalMapAsStored", {10, 10, 5, 5}, {5}, {35, 85, 15, 65}, 0, true},
        ExtentCase{"FullMapAsStored", {10, 10, 5, 5}, {6}, {55, 100, 0, 20}, 0, true}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

TEST(SetMapBoundaries, ZoomButtonsDisabledAtLimitsAndEnabledAgain)
{
    MapState map;
    map.Extent = {55, 100, 0, 20};
    MapExtentSettings settings;
    RecordingMapHooks hooks;
    SetMapBoundaries(mapmode::ZoomOutSmall, map, settings, {}, kCanvas, hooks);
    EXPECT_FALSE(hooks.IsEnabled(ZB::ZoomOut, TB::Main));
    EXPECT_FALSE(hooks.IsEnabled(ZB::ZoomOut, TB::Floating));
    EXPECT_TRUE(hooks.IsEnabled(ZB::ZoomIn, TB::Main));
    // The full-basin map disables only the main tool bar's zoom-out button.
    SetMapBoundaries(mapmode::FullBasinMap, map, settings, {}, kCanvas, hooks);
    EXPECT_FALSE(hooks.IsEnabled(ZB::ZoomOut, TB::Main));
    EXPECT_TRUE(hooks.IsEnabled(ZB::ZoomOut, TB::Floating));
    SetMapBoundaries(mapmode::ZoomInSmall, map, settings, {}, kCanvas, hooks);
    EXPECT_TRUE(hooks.IsEnabled(ZB::ZoomOut, TB::Main));
    map.Extent = {26, 81.5f, 24, 80};
    SetMapBoundaries(mapmode::ZoomInLarge, map, settings, {}, kCanvas, hooks);
    EXPECT_FALSE(hooks.IsEnabled(ZB::ZoomIn, TB::Main));
    EXPECT_FALSE(hooks.IsEnabled(ZB::ZoomIn, TB::Floating));
}

TEST(SetMapBoundaries, FullMapByBasin)
{
    struct Case {
        int basin;
        MapExtent expected;
    };
    const Case cases[] = {{1, {55, 100, 0, 20}},
                          {2, {55, 160, 0, 80}},
                          {3, {55, 160, 0, 80}},
                          {4, {55, 255, 0, 175}},
                          {5, {0, 225, -55, 145}}};
    for (const Case& c : cases) {
        MapState map;
        MapExtentSettings settings;
        settings.ActiveBasin = c.basin;
        RecordingMapHooks hooks;
        SetMapBoundaries(mapmode::FullBasinMap, map, settings, {}, kCanvas, hooks);
        EXPECT_EQ(map.Extent, c.expected) << "basin " << c.basin;
    }
}

// Zoom to the storm centres on the storm at the displayed hour, on the
// canvas's own shape, and widens the map until the wind field fits. The old
// centre halfway to the 36-hour position left a storm moving north on the
// bottom edge of the close zoom with its 34-kt ring cut off.
TEST(SetMapBoundaries, ZoomToStormCentresOnTheStormWithItsWindFieldInside)
{
    struct Case {
        const char* name;
        int16_t mode;
        QSize canvas;
        float fieldLat, fieldLon;  // reach of the 34-kt field, degrees
        float minHalfWidth;        // degrees of longitude either side at least
    };
    const Case cases[] = {
        {"wide, no field", mapmode::ZoomToStormWide, kCanvas, 0, 0, 15},
        {"close, small field", mapmode::ZoomToStormClose, kCanvas, 1.0f, 1.1f, 7},
        // A field of 3.5 degrees north-south does not fit 7 degrees either
        // side on a wide canvas: the map grows until it does.
        {"close, wide canvas, large field", mapmode::ZoomToStormClose, QSize(1800, 950), 3.5f, 3.9f, 7},
        {"close, tall canvas, wide field", mapmode::ZoomToStormClose, QSize(500, 900), 2.0f, 8.0f, 7},
    };
    for (const Case& c : cases) {
        MapState map;
        MapExtentInputs in;
        in.StormLatNow = 29.5f;  // moving north: 36 hours on it is 9 degrees further
        in.StormLonNow = 89.6f;
        in.StormLat36 = 38.5f;
        in.StormLon36 = 86.0f;
        in.StormFieldLatDeg = c.fieldLat;
        in.StormFieldLonDeg = c.fieldLon;
        RecordingMapHooks hooks;
        SetMapBoundaries(c.mode, map, {}, in, c.canvas, hooks);
        const MapExtent& e = map.Extent;
        EXPECT_NEAR((e.LeftLon + e.RightLon) / 2, 89.6f, 0.01f) << c.name;
        EXPECT_NEAR((e.TopLat + e.BottomLat) / 2, 29.5f, 0.01f) << c.name;
        EXPECT_GE((e.LeftLon - e.RightLon) / 2, c.minHalfWidth - 1e-3f) << c.name;
        // The field with room to spare on every side.
        EXPECT_GT(e.TopLat - 29.5f, c.fieldLat * 1.1f) << c.name;
        EXPECT_GT(29.5f - e.BottomLat, c.fieldLat * 1.1f) << c.name;
        EXPECT_GT(e.LeftLon - 89.6f, c.fieldLon * 1.1f) << c.name;
        // True to the canvas: 0.92 for 29.5 N (rounded 30).
        EXPECT_NEAR(e.TopLat - e.BottomLat, 0.92 * (e.LeftLon - e.RightLon) * c.canvas.height() / c.canvas.width(),
                    1e-3)
            << c.name;
        EXPECT_EQ(hooks.beeps, 0) << c.name;
    }
}

// A graph over the top of the map: the storm under it moves to the middle of
// the part below, spans kept; a storm clear of it, off the map east or west,
// or a graph over the whole map leaves the map where it is.
TEST(ExtentClearOfTopBand, MovesTheStormOutFromUnderTheGraph)
{
    const MapExtent map{35, 95, 20, 75};  // 15 degrees high
    struct Case {
        const char* name;
        double lat, lon, fraction, topLimit;
        MapExtent expected;
    };
    const Case cases[] = {
        // Under the top third (30..35 N): the storm goes to the middle of the
        // lower two thirds, 5 degrees above the new bottom edge.
        {"under the third", 33, 85, 1.0 / 3, 55, MapExtent{43, 95, 28, 75}},
        {"above the map", 37, 85, 1.0 / 3, 55, MapExtent{47, 95, 32, 75}},
        {"under the half", 29, 85, 0.5, 55, MapExtent{40.25f, 95, 25.25f, 75}},
        {"clear below", 26, 85, 1.0 / 3, 55, map},
        {"east of the map", 33, 70, 1.0 / 3, 55, map},
        {"whole map", 33, 85, 1.0, 55, map},
        // The north edge stops at the basin's limit.
        {"at the limit", 33, 85, 1.0 / 3, 36, MapExtent{36, 95, 21, 75}},
    };
    for (const Case& c : cases) {
        const MapExtent e = ExtentClearOfTopBand(map, c.lat, c.lon, c.fraction, c.topLimit);
        ExpectExtent(e, c.expected.TopLat, c.expected.LeftLon, c.expected.BottomLat, c.expected.RightLon);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << c.name;
            break;
        }
    }
}

TEST(SetMapBoundaries, ZoomBoxEitherDirectionAndTooNarrow)
{
    MapExtentSettings settings;
    RecordingMapHooks hooks;
    MapState a, b;
    MapExtentInputs in;
    in.ZoomBoxX1 = 90, in.ZoomBoxY1 = 30, in.ZoomBoxX2 = 80, in.ZoomBoxY2 = 22;
    SetMapBoundaries(mapmode::ZoomBox, a, settings, in, kCanvas, hooks);
    std::swap(in.ZoomBoxX1, in.ZoomBoxX2);
    std::swap(in.ZoomBoxY1, in.ZoomBoxY2);
    SetMapBoundaries(mapmode::ZoomBox, b, settings, in, kCanvas, hooks);
    EXPECT_EQ(a.Extent, b.Extent);
    EXPECT_FLOAT_EQ(a.Extent.LeftLon, 90);
    EXPECT_FLOAT_EQ(a.Extent.TopLat, 30);

    MapState c;
    c.BaseMapCached = -1;
    const MapExtent before = c.Extent;
    in.ZoomBoxX1 = 80, in.ZoomBoxX2 = 81.9f;
    SetMapBoundaries(mapmode::ZoomBox, c, settings, in, kCanvas, hooks);
    EXPECT_EQ(c.Extent, before);
    EXPECT_EQ(c.BaseMapCached, -1);
    EXPECT_EQ(hooks.beeps, 0);

    // A box of no height still gets the canvas's shape.
    MapState d;
    in.ZoomBoxX1 = 90, in.ZoomBoxY1 = 30, in.ZoomBoxX2 = 80, in.ZoomBoxY2 = 30;
    SetMapBoundaries(mapmode::ZoomBox, d, settings, in, kCanvas, hooks);
    EXPECT_TRUE(std::isfinite(d.Extent.BottomLat));
    EXPECT_LT(d.Extent.BottomLat, d.Extent.TopLat);
}

TEST(SetMapBoundaries, PanDragLimitsOnlyWestAndSouthEdges)
{
    MapState map;
    map.Extent = {40, 250, 20, 220};
    MapExtentInputs in;
    in.PanDragLon = -10;  // pointer moved east: the map moves west
    in.PanDragLat = 5;
    RecordingMapHooks hooks;
    SetMapBoundaries(mapmode::PanDrag, map, {}, in, kCanvas, hooks);
    EXPECT_FLOAT_EQ(map.Extent.LeftLon, 255);
    EXPECT_FLOAT_EQ(map.Extent.RightLon, 225);
    EXPECT_FLOAT_EQ(map.Extent.BottomLat, 15);
    EXPECT_FLOAT_EQ(map.Extent.TopLat, 35);
    EXPECT_EQ(hooks.beeps, 1);
}

TEST(LatitudeBandFactor, RoundsHalfToEven)
{
    struct Case {
        double lat;
        float factor;
    };
    const Case cases[] = {{14.5, 0.99f}, {15.5, 0.975f}, {20.5, 0.975f}, {-30, 0.99f}, {27.5, 0.92f},
                          {25.4, 0.95f}, {35, 0.88f},    {36, 0.83f},    {45, 0.77f},  {46, 0.69f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LatitudeBandFactor(c.lat), c.factor) << c.lat;
}

TEST(MapTransform, AtlanticOnEightHundredByFiveFifty)
{
    const MapTransform t = MapTransform::FromExtent({55, 100, 0, 20}, kCanvas);
    EXPECT_FLOAT_EQ(t.PixPerDegX(), -10);
    EXPECT_FLOAT_EQ(t.PixPerDegY(), -10);
    EXPECT_FLOAT_EQ(t.PixOffsetX(), -1000);
    EXPECT_FLOAT_EQ(t.PixOffsetY(), -550);
    EXPECT_FLOAT_EQ(t.Aspect(), 1);
    EXPECT_EQ(t.ToPixel(25, 80), QPoint(200, 300));
    const MapGeoPos g = t.ToGeo(QPointF(200, 300));
    EXPECT_NEAR(g.Lat, 25, 1e-5);
    EXPECT_NEAR(g.Lon, 80, 1e-5);
    EXPECT_EQ(t, MapTransform::FromExtent({55, 100, 0, 20}, kCanvas));
    EXPECT_NE(t, MapTransform::FromExtent({55, 100, 0, 20}, QSize(801, 550)));
    // Halves go to the even pixel.
    EXPECT_EQ(t.RoundX(79.95), 200);  // 200.5
    EXPECT_EQ(t.RoundX(79.85), 202);  // 201.5
}

TEST(MapTransform, DegenerateExtentIsInvalid)
{
    EXPECT_FALSE(MapTransform::FromExtent({10, 80, 10, 70}, kCanvas).IsValid());
    EXPECT_FALSE(MapTransform::FromExtent({20, 80, 10, 70}, QSize(0, 10)).IsValid());
}

}  // namespace
