// The base-map layers on small made-up geography: grid marks and meridians,
// land and water passes, close-zoom outlines, names by zoom, range rings and
// the measuring rubber band.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <QDir>
#include <QGuiApplication>

#include "basemap/BaseMapPainter.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapGeometry.h"
#include "basemap/MapState.h"
#include "basemap/MeasureTool.h"
#include "basemap/RangeMarks.h"
#include "support/TestSupport.h"

namespace {

// Colours are compared as 0xRRGGBB with the alpha byte cleared. QImage::pixel returns 0xFF in the
// top byte for an opaque pixel, so an unmasked value would never equal these.
constexpr QRgb kBlack = 0x000000, kBlue = 0x0000FF, kRed = 0xFF0000, kWhite = 0xFFFFFF;

// Brings the packed colours held in the options into the same alpha-free form that At and AtPx
// return, so the two can be compared directly.
QRgb Rgb(uint32_t legacy)
{
    return ToQColor(legacy).rgb() & 0xFFFFFF;
}

// Appends one ring or line to the set's flat point list, in the order given and without repeating
// the first point at the end. The start of a part is flagged with 1 on its first point: in Int1
// for ordinary sets, in Int2 for outlines, where Int1 carries the county number on each point
// instead.
void AddRing(PolySet& set, const std::vector<std::pair<float, float>>& latLon, int16_t county = 0, bool outline = false)
{
    for (size_t i = 0; i < latLon.size(); ++i) {
        MapPointRec p;
        p.Lat = latLon[i].first;
        p.Lon = latLon[i].second;
        if (outline) {
            p.Int1 = county;
            p.Int2 = i == 0 ? 1 : 0;
        } else {
            p.Int1 = i == 0 ? 1 : 0;
        }
        set.Points.push_back(p);
    }
    set.PolyCounts.push_back(static_cast<int>(latLon.size()));
    // Pixels runs parallel to Points, index for index, and must grow with it. The tests read the
    // projected positions from it after a draw.
    set.Pixels.resize(set.Points.size());
}

// Each test gets a fresh map, options and made-up geography, so a test may replace any of them
// without affecting the next. Within one test they persist from draw to draw, and cases run in a
// loop must set again whatever they depend on.
class LayersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process and needs it before fonts can be used for
        // text. It keeps a reference to argc and uses argv for as long as it lives, hence the
        // statics, and it is left alive until the process ends.
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char arg0[] = "test_basemap_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }
    void SetUp() override
    {
        // Land: 20..30 N, 70..90 W, with a lake at 24..26 N, 78..82 W; a
        // state line across the land at 25 N; a county outline at 80 W.
        AddRing(map.Geo.Land, {{20, 70}, {20, 90}, {30, 90}, {30, 70}});
        AddRing(map.Geo.Water, {{24, 78}, {24, 82}, {26, 82}, {26, 78}});
        // This line runs along 27.5 N from 70 to 90 W, north of the lake and midway between two
        // 5-degree parallels, so a colour read on it is not that of a grid line.
        AddRing(map.Geo.States, {{27.5f, 70}, {27.5f, 90}});
        // Runs along 85.5 W from 21 to 29 N as county 1, between whole-degree meridians and west
        // of the lake. The close-zoom test samples it at 23.3 N.
        AddRing(map.Geo.CountyLines, {{21, 85.5f}, {29, 85.5f}}, 1, true);
        // Derived from the land, so this has to follow the land ring. A test that replaces the
        // land and looks at the grid has to derive the tables again.
        map.Geo.Grid = DeriveGridTables(map.Geo.Land, false);
    }
    void TearDown() override
    {
        if (HasFailure() && image)
            image->save(
                QDir(testsupport::TestOutputDir())
                    .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                              ".png"));
    }
    // Draws the map of the extent; the canvas is 10 px per degree of longitude.
    void Draw(MapCanvas& canvas, const MapExtent& e)
    {
        image = &canvas.Image();
        map.Extent = e;
        // Longitudes count positive to the west, so the left edge has the larger value: 100 to 60
        // W gives a span of 40 degrees. The zoom rules tested below are stated in this span.
        map.MapSpanDeg = e.LeftLon - e.RightLon;
        BaseMapPainter::DrawCurrentMap(canvas, map, options);
    }
    // Uses the transform of the most recent draw. With two canvases in one test, the first must be
    // sampled before the second is drawn, and the position must fall inside the image.
    QRgb At(const MapCanvas& c, double lat, double lon) const
    {
        return c.Image().pixel(map.Transform.ToPixel(lat, lon)) & 0xFFFFFF;
    }
    QRgb AtPx(const MapCanvas& c, int x, int y) const { return c.Image().pixel(x, y) & 0xFFFFFF; }
    // Any pixel of the colour in the box.
    static bool Ink(const MapCanvas& c, QRect box, QRgb color)
    {
        // Clipping keeps every read inside the image. A box wholly outside becomes empty, and the
        // answer is then false.
        box = box.intersected(c.Rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                // Text edges are blended with the background: near the colour counts.
                const QRgb p = c.Image().pixel(x, y);
                // The three channel differences are summed and must stay below 60: against black,
                // a grey of 19 gives 57 and counts, while a grey of 20 gives 60 and does not.
                if (std::abs(qRed(p) - qRed(color)) + std::abs(qGreen(p) - qGreen(color)) +
                        std::abs(qBlue(p) - qBlue(color)) <
                    60)
                    return true;
            }
        return false;
    }

    MapState map;
    BaseMapOptions options;
    const QImage* image = nullptr;
};

// Fill samples sit 0.3 degree off whole degrees, 3 pixels at this scale, to miss the grid lines
// and plus marks. The coastline sample lies exactly on the land's south edge at 20 N.
TEST_F(LayersTest, LandWaterAndCoastline)
{
    MapCanvas canvas(QSize(400, 300));
    Draw(canvas, {35, 100, 5, 60});
    EXPECT_EQ(At(canvas, 22.3, 75.3), Rgb(options.LandColor));
    EXPECT_EQ(At(canvas, 25.3, 80.3), Rgb(options.WaterColor));  // the lake over the land
    EXPECT_EQ(At(canvas, 32.3, 95.3), Rgb(options.WaterColor));
    EXPECT_EQ(At(canvas, 20, 75.3), kBlack);  // coastline in the pen colour
    EXPECT_EQ(map.CloseZoom, 0);
}

TEST_F(LayersTest, OutlinePassKeepsEarlierFill)
{
    MapCanvas canvas(QSize(400, 300));
    Draw(canvas, {35, 100, 5, 60});
    // A fill of the caller's, then the outline pass.
    canvas.SetFillStyle(MapCanvas::FillSolid);
    // The yellow box spans 21.5 to 28.5 N and 71.5 to 88.5 W, so it covers both the land sample
    // and the whole lake. Any fill by the second pass would replace the yellow there.
    canvas.SetFillColor(mapcolor::Yellow);
    canvas.SetForeColor(mapcolor::Yellow);
    const QPoint a = map.Transform.ToPixel(28.5, 88.5), b = map.Transform.ToPixel(21.5, 71.5);
    canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
    canvas.SetForeColor(mapcolor::Black);
    // A value of -1 asks for the outlines alone, drawn over what the canvas already holds. It
    // stays in the map state until changed, so it is put back to 0 after the call.
    map.OverlayRedraw = -1;
    BaseMapPainter::DrawCurrentMap(canvas, map, options);
    map.OverlayRedraw = 0;
    EXPECT_EQ(At(canvas, 22.3, 75.3), 0xFFFF00u);  // the fill is still there
    EXPECT_EQ(At(canvas, 25.3, 80.3), 0xFFFF00u);  // the lake is outlined, not filled
    EXPECT_EQ(At(canvas, 24, 80.3), kBlack);
    EXPECT_EQ(At(canvas, 32.3, 95.3), Rgb(options.WaterColor));  // not cleared
}

// In display mode 3 the lake's inside keeps the land colour while its shore at 24 N is still
// drawn. The last check also fixes the fill style the painter leaves behind for whoever draws
// next.
TEST_F(LayersTest, WindSwathShowsWaterAsOutlines)
{
    MapCanvas canvas(QSize(400, 300));
    options.DisplayMode = 3;
    Draw(canvas, {35, 100, 5, 60});
    EXPECT_EQ(At(canvas, 25.3, 80.3), Rgb(options.LandColor));  // lake only outlined
    EXPECT_EQ(At(canvas, 24, 80.3), kBlack);
    EXPECT_EQ(canvas.GetFillStyle(), MapCanvas::FillTransparent);
}

TEST_F(LayersTest, LandClampedStateLinesNot)
{
    MapCanvas canvas(QSize(400, 300));
    // At 10 pixels per degree, longitude 10000 projects to (100 - 10000) * 10 = -99000, far beyond
    // the left edge. The same longitude goes into both sets to show that only land is held back.
    AddRing(map.Geo.Land, {{10, 10000}, {11, 10000}, {11, 10001}});
    AddRing(map.Geo.States, {{10, 10000}, {11, 10000}});
    Draw(canvas, {35, 100, 5, 60});
    // The bound is the canvas width plus 1000 pixels, here 1400.
    const int bound = 40 * 10 + 1000;
    // SetUp has already put four land points and two state points in the sets, so the added ones
    // begin at index 4 and index 2.
    EXPECT_EQ(map.Geo.Land.Pixels[4].x(), -bound);
    EXPECT_EQ(map.Geo.States.Pixels[2].x(), map.Transform.RoundX(10000));
    EXPECT_LT(map.Geo.States.Pixels[2].x(), -90000);
}

// The outlines are projected to the nearest pixel, halves to the even
// neighbour, as RoundPixel rounds; land is then held within the bound, and
// a state line point beyond the int range is held at its ends.
TEST_F(LayersTest, OutlinePixelsRoundAsRoundPixel)
{
    // 512 x 480 pixels over 32 x 30 degrees: 16 pixels a degree, so that
    // longitudes in 32nds of a degree fall on exact half pixels.
    const float inf = std::numeric_limits<float>::infinity();
    // Latitude comes first. Offsets in sixteenths and 32nds of a degree are exact in a float, so
    // the halves are true halves: 100 - 2.5/16 projects to x = 2.5. The value 134217728 is 2 to
    // the 27th; times 16 it lands 1600 short of the lowest int, so it still fits, while the 3.0e38
    // and infinite points do not.
    const std::vector<std::pair<float, float>> points = {{35, 100 - 2.5f / 16},
                                                         {35, 100 - 3.5f / 16},
                                                         {35, 100 + 2.5f / 16},
                                                         {35, 100 + 3.5f / 16},
                                                         {34.96875f, 99.90625f},
                                                         {20, 80 - 0.5f / 16},
                                                         {20, 80 - 1.5f / 16},
                                                         {5, 68.03125f},
                                                         {1.0e7f, -1.0e7f},
                                                         {-1.0e7f, 1.0e7f},
                                                         {3.0e38f, -3.0e38f},
                                                         {20, 134217728.0f},
                                                         {-inf, inf},
                                                         {20, 80}};
    AddRing(map.Geo.Land, points);
    AddRing(map.Geo.States, points);
    MapCanvas canvas(QSize(512, 480));
    Draw(canvas, {35, 100, 5, 68});
    const MapTransform& t = map.Transform;
    // The scale is negative because longitude grows westward while x grows to the right. The
    // half-pixel cases mean nothing at another scale, so the test stops here if it differs.
    ASSERT_EQ(t.PixPerDegX(), -16.0f);
    const int bound = 32 * 16 + 1000;
    // The added points are the last ones in each set, so counting back from the end finds them
    // whatever SetUp put in front.
    const size_t landAt = map.Geo.Land.Points.size() - points.size();
    const size_t statesAt = map.Geo.States.Points.size() - points.size();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << points[i].first << " " << points[i].second);
        const double x = t.X(points[i].second), y = t.Y(points[i].first);
        const QPoint line = map.Geo.States.Pixels[statesAt + i];
        EXPECT_EQ(line, QPoint(RoundPixel(x), RoundPixel(y)));
        const QPoint land = map.Geo.Land.Pixels[landAt + i];
        // The one bound, taken from the width (512 + 1000 = 1512), limits y as well as x. Rounding
        // comes first and clamping second.
        EXPECT_EQ(land, QPoint(std::clamp(RoundPixel(x), -bound, bound), std::clamp(RoundPixel(y), -bound, bound)));
    }
    // The halves themselves: 2.5 and -2.5 go to 2 and -2, 3.5 and -3.5 to 4 and -4.
    EXPECT_EQ(map.Geo.States.Pixels[statesAt + 0].x(), 2);
    EXPECT_EQ(map.Geo.States.Pixels[statesAt + 1].x(), 4);
    EXPECT_EQ(map.Geo.States.Pixels[statesAt + 2].x(), -2);
    EXPECT_EQ(map.Geo.States.Pixels[statesAt + 3].x(), -4);
    // Point 10 lies far north and far east. East is to the right, so x stops at the highest int; y
    // grows downward, so north stops at the lowest.
    EXPECT_EQ(map.Geo.States.Pixels[statesAt + 10],
              QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
}

// The limit is strict: a span of 92.5 - 77.5 = 15 is not close, 92 - 78 = 14 is. Close zoom turns
// state lines from black to red and adds county lines.
TEST_F(LayersTest, CloseZoomBelowFifteenDegrees)
{
    struct Case {
        MapExtent extent;
        int16_t floodMode;
        bool counties;
        QRgb stateColor;
    };
    const Case cases[] = {
        {{32.5f, 92.5f, 22.5f, 77.5f}, 0, false, kBlack},  // exactly 15: not close
        {{32, 92, 22, 78}, 0, true, kRed},
        {{32, 92, 22, 78}, -1, false, kRed},  // river-gage display: no county lines
    };
    for (const Case& c : cases) {
        MapCanvas canvas(QSize(600, 400));
        options.FloodMode = c.floodMode;
        Draw(canvas, c.extent);
        // Flood mode does not cancel close zoom, it only suppresses the county lines, so -1 is
        // expected in the third case too.
        EXPECT_EQ(map.CloseZoom, c.counties || c.floodMode ? -1 : 0);
        // Comparing two booleans checks both directions: black where county lines are due, and not
        // black where they are not.
        EXPECT_EQ(At(canvas, 23.3, 85.5) == kBlack, c.counties) << c.extent.LeftLon;
        EXPECT_EQ(At(canvas, 27.5, 88.3), c.stateColor);
    }
}

TEST_F(LayersTest, GridMarksOverWaterOnlyBySpan)
{
    struct Case {
        MapExtent extent;
        int16_t marksOn;
        // A mark of size n reaches n - 1 pixels from its centre, so sizes 1 and 2 give arms of 0
        // and 1.
        int arm;  // pixels the plus reaches from its centre; -1 no mark
    };
    const Case cases[] = {
        {{55, 100, 0, 20}, -1, 0},   // span 80: single dots
        {{40, 100, 10, 60}, -1, 0},  // span 40: size 1, still one dot
        {{35, 95, 15, 65}, -1, 1},   // span 30: size 2
        {{30, 90, 20, 80}, -1, 3},   // span 10: size 4
        {{30, 90, 20, 80}, 0, -1},   // marks off
    };
    for (const Case& c : cases) {
        MapCanvas canvas(QSize(800, 550));
        options.LatLonMarksOn = c.marksOn;
        Draw(canvas, c.extent);
        // 32 N 93 W lies over water and off the 5-degree lines, 22 N 72 W over land.
        const QPoint w = map.Transform.ToPixel(32, 93);
        // The cases use different extents, so a sample point may fall off the canvas. It is read
        // only when it lies inside.
        const bool inside = canvas.Rect().contains(w);
        if (inside) {
            EXPECT_EQ(AtPx(canvas, w.x(), w.y()) == kBlack, c.arm >= 0) << c.extent.LeftLon;
            if (c.arm >= 0) {
                EXPECT_EQ(AtPx(canvas, w.x() + c.arm, w.y()), kBlack);
                EXPECT_EQ(AtPx(canvas, w.x(), w.y() - c.arm), kBlack);
                // One pixel past the arm must be clear, which pins the exact length and not just a
                // minimum.
                EXPECT_NE(AtPx(canvas, w.x() + c.arm + 1, w.y()), kBlack);
                EXPECT_NE(AtPx(canvas, w.x(), w.y() + c.arm + 1), kBlack);
            }
        }
        const QPoint l = map.Transform.ToPixel(22, 72);
        if (canvas.Rect().contains(l)) {
            EXPECT_EQ(AtPx(canvas, l.x(), l.y()), Rgb(options.LandColor)) << c.extent.LeftLon;
        }
    }
}

// Lines fall on multiples of 5 degrees, and each sample moves 0.3 degree along its line to stay
// off the crossings. At 180 and 140 the meridian is blue, at 150 an ordinary black.
TEST_F(LayersTest, GridLinesStopAtCoastsAndPacificBoundariesBlue)
{
    MapCanvas canvas(QSize(800, 550));
    Draw(canvas, {55, 100, 0, 20});
    EXPECT_EQ(At(canvas, 25, 95.3), kBlack);                  // 25 N over the sea
    EXPECT_EQ(At(canvas, 25, 75.3), Rgb(options.LandColor));  // not over the land
    EXPECT_EQ(At(canvas, 40.3, 30), kBlack);                  // open Atlantic meridian

    MapCanvas pacific(QSize(800, 550));
    // Longitudes run on past 180 instead of changing sign, so 200 here means 160 E and the map
    // crosses the date line without a break.
    Draw(pacific, {55, 200, 0, 120});
    EXPECT_EQ(At(pacific, 20.3, 180), kBlue);
    EXPECT_EQ(At(pacific, 20.3, 140), kBlue);
    EXPECT_EQ(At(pacific, 20.3, 150), kBlack);
    // The area labels just above the south edge: blue ink beside both boundaries.
    const QPoint jtwc = map.Transform.ToPixel(0 + 80 / 21.0, 180 + 80 / 25.0);
    image = &pacific.Image();
    EXPECT_TRUE(Ink(pacific, QRect(jtwc, QSize(30, 12)), kBlue)) << jtwc.x() << "," << jtwc.y();
}

TEST_F(LayersTest, SouthPacificGridAndLabels)
{
    options.ActiveBasin = 5;
    // With no land there is no coast to interrupt the grid, so every sampled line must show. The
    // tables are rebuilt afterwards because they still describe the old land.
    map.Geo.Land = PolySet{};
    map.Geo.Grid = DeriveGridTables(map.Geo.Land, true);
    MapCanvas canvas(QSize(800, 550));
    Draw(canvas, {0, 225, -55, 145});
    EXPECT_EQ(At(canvas, -20.3, 180), kBlue);
    EXPECT_EQ(At(canvas, -35, 200.3), kBlack);
    EXPECT_EQ(At(canvas, -20.3, 200), kBlack);
}

TEST_F(LayersTest, NamesByTypeAndZoom)
{
    struct Case {
        float span;
        int16_t type;
        int16_t abbrev;
        int16_t cityNamesOn;
        bool drawn;
        QRgb color;
    };
    // The cases sit on both sides of each limit. Type 1 needs a span below 50, type 2 shows at 15
    // but not at 14, type 4 begins below 15 and also needs city names on, and type 5 begins below
    // 6. Types 4 and 5 are blue.
    const Case cases[] = {
        {50, 1, 0, -1, false, kBlack}, {49, 1, 0, -1, true, kBlack},  {50, 2, 0, -1, true, kBlack},
        {15, 2, 0, -1, true, kBlack},  {14, 2, 0, -1, false, kBlack}, {10, 3, 0, -1, false, kBlack},
        {8, 3, 0, -1, true, kBlack},   {15, 4, 0, -1, false, kBlue},  {14, 4, 0, -1, true, kBlue},
        {14, 4, 0, 0, false, kBlue},   {6, 5, 0, -1, false, kBlue},   {5.5f, 5, 0, -1, true, kBlue},
        {8, 6, 0, -1, false, kBlack},
    };
    for (const Case& c : cases) {
        // Emptying the geography removes coasts and borders, whose black ink could be mistaken for
        // a name.
        map.Geo = GeographySet{};
        PlaceNameRec n;
        n.Type = c.type;
        n.AbbrevFlag = c.abbrev;
        n.Name = QStringLiteral("MMMMMMMM            ");
        n.Lat = 30;
        n.Lon = 80;
        map.Geo.PlaceNames = {n};
        options.CityNamesOn = c.cityNamesOn;
        options.LatLonMarksOn = 0;
        // The extent reaches 0.375 of the span above and below the name, 0.75 in all, which
        // matches 600/800 and keeps the scale equal in both directions.
        MapCanvas canvas(QSize(800, 600));
        // A map centred on the name, c.span degrees wide.
        Draw(canvas, {30 + c.span * 0.375f, 80 + c.span / 2, 30 - c.span * 0.375f, 80 - c.span / 2});
        // The searched box begins 2 pixels right of and below the name's position, so ink on the
        // point itself does not count as text.
        const QPoint p = map.Transform.ToPixel(30, 80);
        EXPECT_EQ(Ink(canvas, QRect(p + QPoint(2, 2), QSize(60, 14)), c.color), c.drawn)
            << "type " << c.type << " span " << c.span;
    }
}

TEST_F(LayersTest, AbbreviatedTypeThreeNamesCutAtMidZoom)
{
    // Measures a name by its rightmost dark pixel, counted from the name's position. If nothing is
    // drawn the result is negative, which the check that the whole name is wider than 0 catches.
    auto inkWidth = [&](int16_t abbrev, float span) {
        map.Geo = GeographySet{};
        PlaceNameRec n{3, abbrev, QStringLiteral("MMMMMMMMMM          "), 30, 80};
        map.Geo.PlaceNames = {n};
        options.LatLonMarksOn = 0;
        MapCanvas canvas(QSize(800, 600));
        Draw(canvas, {30 + span * 0.375f, 80 + span / 2, 30 - span * 0.375f, 80 - span / 2});
        const QPoint p = map.Transform.ToPixel(30, 80);
        int right = -1;
        for (int y = p.y(); y < p.y() + 20; ++y)
            for (int x = p.x(); x < p.x() + 300; ++x)
                if (qGray(canvas.Image().pixel(x, y)) < 100)
                    right = std::max(right, x);
        return right - p.x();
    };
    const int whole = inkWidth(0, 8);
    const int cut = inkWidth(-1, 8);
    // The same abbreviation flag has no effect at a span of 6: the name is whole again and must
    // reach over 90% of the unabbreviated width.
    const int wholeClose = inkWidth(-1, 6);
    EXPECT_GT(whole, 0);
    EXPECT_LT(cut, whole * 6 / 10);  // 5 of 10 letters, a smaller size
    EXPECT_GT(wholeClose, whole * 9 / 10);
}

TEST_F(LayersTest, NamesOffAndFloodModeDrawNoNames)
{
    for (int which = 0; which < 2; ++which) {
        map.Geo = GeographySet{};
        map.Geo.PlaceNames = {PlaceNameRec{4, 0, QStringLiteral("MMMMMMMM"), 30, 80}};
        // Fresh options for each round, so that the second tests flood mode alone and not together
        // with the names switched off in the first.
        options = BaseMapOptions{};
        options.LatLonMarksOn = 0;
        if (which == 0)
            options.NamesOn = 0;
        else
            options.FloodMode = -1;
        MapCanvas canvas(QSize(800, 600));
        // The span is 10 degrees, at which a type 4 name is normally drawn in blue. Its absence is
        // therefore due to the switch.
        Draw(canvas, {33, 85, 27, 75});
        const QPoint p = map.Transform.ToPixel(30, 80);
        EXPECT_FALSE(Ink(canvas, QRect(p, QSize(80, 16)), kBlue)) << which;
    }
}

TEST_F(LayersTest, DamagedExtentDrawsOnlyTheBackground)
{
    // A top latitude that is not a number, an absurdly large one, and an extent with no height or
    // width. The geography is still loaded, but the canvas must show plain water colour.
    const MapExtent cases[] = {{std::nanf(""), 100, 0, 20}, {1e30f, 100, 0, 20}, {10, 80, 10, 80}};
    for (const MapExtent& e : cases) {
        MapCanvas canvas(QSize(200, 100));
        Draw(canvas, e);
        EXPECT_EQ(AtPx(canvas, 100, 50), Rgb(options.WaterColor));
    }
}

TEST_F(LayersTest, BaseMapKeptUntilDropped)
{
    MapCanvas canvas(QSize(400, 300));
    // The extent is set directly because the Draw helper would paint the map at once, bypassing
    // the keep-or-draw decision under test.
    map.Extent = {35, 100, 5, 60};
    map.MapSpanDeg = 40;
    BaseMapPainter::RestoreOrDrawBaseMap(canvas, map, options);
    EXPECT_EQ(map.BaseMapCached, -1);
    EXPECT_TRUE(canvas.HasPicture());
    canvas.SetForeColor(mapcolor::Red);
    canvas.Line(90, 32, 65, 8);  // a storm layer
    // The map is marked as cached by now, so this call puts the kept picture back, and that wipes
    // whatever was painted since.
    BaseMapPainter::RestoreOrDrawBaseMap(canvas, map, options);
    image = &canvas.Image();
    EXPECT_EQ(At(canvas, 32.3, 95.3), Rgb(options.WaterColor));
    const QPoint mid = map.Transform.ToPixel(20, 77.5);
    EXPECT_NE(AtPx(canvas, mid.x(), mid.y()), kRed);  // the layer is gone
}

TEST_F(LayersTest, RangeRingsAroundTheCentre)
{
    map.Geo = GeographySet{};
    options.LatLonMarksOn = 0;
    MapCanvas canvas(QSize(800, 600));
    Draw(canvas, {34, 90, 18, 70});  // 20 degrees wide, 40 px per degree
    Config3Settings s;
    s.RangeMileType = 2;
    // The minimum step is written back into the settings passed in, so the caller sees 25
    // afterwards and not the 10 it asked for.
    s.RangeMarkStep = 10;  // raised to 25
    s.RangeCenterLat = 26;
    s.RangeCenterLon = 80;
    float cosLat = 0;
    DrawRangeMarks(canvas, map, s, &cosLat);
    EXPECT_EQ(s.RangeMarkStep, 25);
    EXPECT_FLOAT_EQ(cosLat, 0.92f);
    const QPoint c = map.Transform.ToPixel(26, 80);
    EXPECT_EQ(AtPx(canvas, c.x(), c.y()), kWhite);      // the centre disc
    EXPECT_EQ(AtPx(canvas, c.x() + 6, c.y()), kBlack);  // its outline: 0.15 degree = 6 px
    // The 100-mile ring crosses north of the centre 100/60 degree up.
    const QPoint north = map.Transform.ToPixel(26 + 100.0 / 60.0, 80);
    // The box of 3 by 3 pixels allows the ring to fall one pixel off through rounding. With a step
    // of 25, the 100-mile ring is the fourth.
    EXPECT_TRUE(Ink(canvas, QRect(north - QPoint(1, 1), QSize(3, 3)), kBlack));
    // East: stretched by 1/0.92.
    const QPoint east = map.Transform.ToPixel(26, 80 - 100.0 / 60.0 / 0.92);
    // A degree of longitude is shorter than one of latitude away from the equator, so the ring is
    // wider in degrees: 1.667 / 0.92 is about 1.81 degrees, or 72 pixels.
    EXPECT_TRUE(Ink(canvas, QRect(east - QPoint(1, 1), QSize(3, 3)), kBlack));
    EXPECT_EQ(canvas.GetFillStyle(), MapCanvas::FillSolid);
    EXPECT_EQ(canvas.FillColor(), mapcolor::White);
}

TEST_F(LayersTest, MeasuringAddsSegmentsOnceAndLeavesNoTrace)
{
    map.Geo = GeographySet{};
    options.LatLonMarksOn = 0;
    MapCanvas canvas(QSize(800, 600));
    Draw(canvas, {34, 90, 18, 70});
    // The bare map is kept before any measuring, since Clear brings this picture back at the end
    // for the comparison with the copy.
    canvas.KeepPicture();
    const QImage before = canvas.Image().copy();
    MeasureTexts texts;
    MeasureTool::Open(map.Measure);
    // The flag is true for the right button, and longitude comes before latitude, the reverse of
    // the map's own calls.
    MeasureTool::MouseDown(map, canvas, false, 80, 25, texts);
    EXPECT_EQ(texts.BeginLat, QStringLiteral("25."));
    EXPECT_EQ(texts.BeginLon, QStringLiteral("80.W"));
    MeasureTool::MouseMove(map, canvas, 80, 26, texts);
    // The segment is measured from the last click, not added up from move to move: 25 to 27 N is 2
    // degrees at 60 nautical miles, so 120 and not 60 + 120.
    MeasureTool::MouseMove(map, canvas, 80, 27, texts);
    EXPECT_EQ(texts.SegNaut, QStringLiteral("120"));
    EXPECT_EQ(texts.TotNaut, QStringLiteral("120"));
    // Due north reads as 360, not 0.
    EXPECT_EQ(texts.Bearing, QStringLiteral(" 360 deg. (N)"));
    // Click at the end point, then again without moving: the second click adds nothing.
    MeasureTool::MouseDown(map, canvas, false, 80, 27, texts);
    MeasureTool::MouseDown(map, canvas, false, 80, 27, texts);
    EXPECT_EQ(map.Measure.MeasureTotalNm, 120);
    MeasureTool::MouseMove(map, canvas, 81, 27, texts);
    // While the mouse moves, the shown total is the fixed part plus the open segment; the stored
    // total changes only on a click.
    EXPECT_EQ(texts.TotNaut, QString::number(120 + map.Measure.MeasureSegNm));
    // Right click ends the path; the release erases the rubber band.
    MeasureTool::MouseDown(map, canvas, true, 81, 27, texts);
    MeasureTool::MouseUp(map, canvas, true);
    EXPECT_EQ(map.Measure.MeasureStopped, -1);
    EXPECT_EQ(map.Measure.MapDragActive, 0);
    // The right click adds the open segment before it stops the path, so the last leg counts.
    EXPECT_EQ(map.Measure.MeasureTotalNm, 120 + FlatDistance(80, 27, 81, 27).Nm);
    // A new press starts from 0.
    MeasureTool::MouseDown(map, canvas, false, 75, 20, texts);
    EXPECT_EQ(map.Measure.MeasureTotalNm, 0);
    MeasureTool::MouseMove(map, canvas, 76, 21, texts);
    MeasureTool::Clear(map.Measure, canvas, texts);
    EXPECT_TRUE(texts.BeginLat.isEmpty() && texts.TotNaut.isEmpty());
    // Clearing empties the readouts but leaves measuring switched on; only Close turns it off. The
    // pen also has to be back in copy mode, or later drawing would combine with the pixels beneath
    // it.
    EXPECT_EQ(map.Measure.MeasureMode, -1);
    EXPECT_EQ(canvas.GetDrawMode(), MapCanvas::ModeCopyPen);
    // The map's redraw (the kept picture) leaves no trace of marks or lines.
    canvas.Clear();
    EXPECT_EQ(canvas.Image(), before);
    MeasureTool::Close(map.Measure, canvas);
    EXPECT_EQ(map.Measure.MeasureMode, 0);
}

TEST_F(LayersTest, MeasuringAcrossTheDateLineShowsEast)
{
    MapCanvas canvas(QSize(800, 600));
    map.Geo = GeographySet{};
    Draw(canvas, {30, 190, 10, 170});
    MeasureTexts texts;
    MeasureTool::Open(map.Measure);
    MeasureTool::MouseDown(map, canvas, false, 179.5, 20, texts);
    MeasureTool::MouseMove(map, canvas, 181.25, 20, texts);
    EXPECT_EQ(texts.BeginLon, QStringLiteral("179.5W"));
    // Beyond 180 the readout switches to east: 360 - 181.25 = 178.75.
    EXPECT_EQ(texts.EndLon, QStringLiteral("178.75E"));
}

}  // namespace
