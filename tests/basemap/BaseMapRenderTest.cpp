// Offscreen renders of the base map: from small fixtures (the grid, the
// geography passes, names by zoom) and from the bundled program folder
// (land and water at known places, county lines when zoomed in).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "basemap/BaseMapPainter.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapState.h"
#include "basemap/MapWindowHooks.h"
#include "basemap/WindingRows.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"

namespace {

void EnsureApp()
{
    if (QGuiApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "test_basemap_render";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
    }
}

QString OutPath(const QString& name)
{
    return QDir(testsupport::TestOutputDir()).filePath(name);
}

QRgb Rgb(uint32_t legacy)
{
    return ToQColor(legacy).rgb() & 0xFFFFFF;
}

class BundledMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApp(); }
    void SetUp() override
    {
        appDir = testsupport::SourceAppDir();
        if (appDir.isEmpty())
            appDir = QStringLiteral(MAROVANE_SOURCE_APPDIR);
        if (appDir.isEmpty() || !QFileInfo::exists(QDir(appDir).filePath("land.dat")))
            GTEST_SKIP() << "bundled geography files not in the program folder";
    }

    // The map at the extent after a re-apply on the canvas.
    void Render(MapCanvas& canvas, const MapExtent& extent, int basin = 1)
    {
        RecordingReporter reporter;
        if (basin == 5)
            ASSERT_TRUE(LoadSPacMapFiles(map, appDir, reporter)) << reporter.messages.join('\n').toStdString();
        else
            ASSERT_TRUE(LoadMapFiles(map, appDir, reporter)) << reporter.messages.join('\n').toStdString();
        ApplyBasinZoomLimits(map, basin);
        map.Extent = extent;
        MapExtentSettings settings;
        settings.ActiveBasin = basin;
        RecordingMapHooks hooks;
        SetMapBoundaries(mapmode::Reapply, map, settings, {}, canvas.Size(), hooks);
        options.ActiveBasin = basin;
        BaseMapPainter::DrawCurrentMap(canvas, map, options);
    }
    QRgb At(const MapCanvas& c, double lat, double lon) const
    {
        return c.Image().pixel(map.Transform.ToPixel(lat, lon)) & 0xFFFFFF;
    }

    QString appDir;
    MapState map;
    BaseMapOptions options;
};

TEST_F(BundledMapTest, AtlanticLandAndWater)
{
    MapCanvas canvas(QSize(800, 550));
    Render(canvas, {55, 100, 0, 20});
    canvas.Image().save(OutPath("basemap-atlantic.png"));
    struct Place {
        const char* name;
        double lat, lon;
        uint32_t color;
    };
    const Place places[] = {
        {"central Florida", 28.3, 81.6, options.LandColor}, {"Texas", 31.3, 99.3, options.LandColor},
        {"Gulf of Mexico", 25.5, 90.4, options.WaterColor}, {"open Atlantic", 30.3, 50.3, options.WaterColor},
        {"Caribbean", 15.3, 75.3, options.WaterColor},      {"Venezuela", 8.3, 66.3, options.LandColor},
    };
    for (const Place& p : places) {
        if (p.lon < map.Extent.RightLon)
            continue;
        EXPECT_EQ(At(canvas, p.lat, p.lon), Rgb(p.color)) << p.name;
    }
}

TEST_F(BundledMapTest, CountyLinesWhenZoomedIn)
{
    // South Florida, 10 degrees wide: county lines (black) over the land.
    MapCanvas canvas(QSize(1000, 700));
    Render(canvas, {30, 87, 22, 77});
    canvas.Image().save(OutPath("basemap-florida.png"));
    ASSERT_EQ(map.CloseZoom, -1);
    // The county outlines are drawn where the file puts them: at every
    // outline point inside the canvas the county pen's black shows (county
    // lines are drawn after the state lines and cover them).
    const PolySet& lines = map.Geo.CountyLines;
    int checked = 0, black = 0;
    size_t at = 0;
    for (int count : lines.PolyCounts) {
        // A polyline leaves out its last pixel, as the device call does.
        for (int k = 0; k + 1 < count; ++k) {
            const MapPointRec& pt = lines.Points[at + size_t(k)];
            const QPoint p = map.Transform.ToPixel(pt.Lat, pt.Lon);
            if (!canvas.Rect().adjusted(2, 2, -2, -2).contains(p))
                continue;
            ++checked;
            // The line may pass a vertex on a neighbouring pixel.
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = (canvas.Image().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == 0;
            black += found ? 1 : 0;
        }
        at += size_t(count);
    }
    ASSERT_GT(checked, 100);
    EXPECT_GT(black, checked * 99 / 100) << black << " of " << checked;
    EXPECT_EQ(At(canvas, 27.2, 81.3), Rgb(options.LandColor)) << "inland Highlands county";
    EXPECT_EQ(At(canvas, 25.3, 85.3), Rgb(options.WaterColor)) << "Gulf";
}

TEST_F(BundledMapTest, EveryBasinDraws)
{
    const struct {
        int basin;
        MapExtent extent;
        double waterLat, waterLon;
    } cases[] = {{1, {55, 100, 0, 20}, 30.3, 60.3},
                 {2, {55, 160, 0, 80}, 15.3, 120.3},
                 {4, {55, 255, 0, 175}, 15.3, 200.3},
                 {5, {0, 225, -55, 145}, -30.3, 200.3}};
    for (const auto& c : cases) {
        MapState fresh;
        map = fresh;
        MapCanvas canvas(QSize(800, 550));
        Render(canvas, c.extent, c.basin);
        canvas.Image().save(OutPath(QStringLiteral("basemap-basin%1.png").arg(c.basin)));
        EXPECT_EQ(At(canvas, c.waterLat, c.waterLon), Rgb(options.WaterColor)) << c.basin;
        // Some land on every basin map.
        int land = 0;
        const QImage& img = canvas.Image();
        for (int y = 0; y < img.height(); y += 5)
            for (int x = 0; x < img.width(); x += 5)
                land += (img.pixel(x, y) & 0xFFFFFF) == Rgb(options.LandColor);
        EXPECT_GT(land, 100) << c.basin;
    }
}

}  // namespace

namespace {

// The outlines of a set drawn one polyline call per line, every point of
// every line: what the map looked like before lines off the canvas were
// passed over.
void DrawEveryLine(MapCanvas& c, const PolySet& s)
{
    int at = 0;
    for (int n : s.PolyCounts) {
        if (n >= 2)
            c.Polyline(s.Pixels.data() + at, n);
        at += n;
    }
}

struct OutlineCase {
    const char* name;
    MapExtent extent;
    int set;  // 0 land, 1 states, 2 county lines
    int16_t width;
    int16_t style;
};

// The grid labels and place names print in the base map's own type whatever
// type an earlier drawing left on the canvas (a track label's bold Arial, a
// briefing label's 10 points): the map drawn on a used canvas is the map
// drawn on a fresh one, and the outline pass laid over a display's fills
// prints its labels exactly over the kept ones.
TEST_F(BundledMapTest, LabelsAndNamesInTheirOwnTypeWhateverWasLeft)
{
    const MapExtent gulf{33, 96, 24, 80};
    MapCanvas fresh(QSize(900, 600));
    Render(fresh, gulf);
    const struct {
        const char* name;
        double size;
        bool bold;
    } left[] = {{"Arial", 8, true}, {"Times New Roman", 10, false}, {"Courier New", 14, false}};
    for (const auto& l : left) {
        SCOPED_TRACE(l.name);
        MapCanvas used(QSize(900, 600));
        used.SetFontName(QLatin1String(l.name));
        used.SetFontSize(l.size);
        used.SetFontBold(l.bold);
        Render(used, gulf);
        const bool same = used.Image() == fresh.Image();
        if (!same) {
            used.Image().save(OutPath(QStringLiteral("type-left-%1.png").arg(QLatin1String(l.name))));
            fresh.Image().save(OutPath(QStringLiteral("type-fresh.png")));
        }
        EXPECT_TRUE(same);
        // The outline pass over it adds no second label in another type.
        MapCanvas over(QSize(900, 600));
        Render(over, gulf);
        over.SetFontName(QLatin1String(l.name));
        over.SetFontSize(l.size);
        over.SetFontBold(l.bold);
        over.SetFillStyle(MapCanvas::FillTransparent);
        map.OverlayRedraw = -1;
        BaseMapPainter::DrawCurrentMap(over, map, options);
        map.OverlayRedraw = 0;
        MapCanvas twice(QSize(900, 600));
        Render(twice, gulf);
        twice.SetFillStyle(MapCanvas::FillTransparent);
        map.OverlayRedraw = -1;
        BaseMapPainter::DrawCurrentMap(twice, map, options);
        map.OverlayRedraw = 0;
        EXPECT_TRUE(over.Image() == twice.Image());
    }
}

}  // namespace

// Lines wholly off the canvas are skipped and long lines are drawn only along
// their stretches near it; the canvas must come out the same, pixel for
// pixel, as with every line drawn whole.
TEST_F(BundledMapTest, OutlinesNearTheCanvasOnlyDrawTheSamePixels)
{
    const OutlineCase cases[] = {
        {"closeup-states", {36, 95, 26, 83}, 1, 2, MapCanvas::LineSolid},
        {"closeup-counties", {36, 95, 26, 83}, 2, 1, MapCanvas::LineSolid},
        {"gulf-land", {35, 95, 25, 80}, 0, 1, MapCanvas::LineSolid},
        {"delta-land-wide", {31, 91, 28, 88}, 0, 5, MapCanvas::LineSolid},
        {"delta-land-dashed", {31, 91, 28, 88}, 0, 1, MapCanvas::LineDash},
        {"atlantic-states", {55, 100, 0, 20}, 1, 1, MapCanvas::LineSolid},
    };
    for (const OutlineCase& k : cases) {
        SCOPED_TRACE(k.name);
        MapCanvas culled(QSize(1920, 1080));
        Render(culled, k.extent);
        PolySet& s = k.set == 0 ? map.Geo.Land : k.set == 1 ? map.Geo.States : map.Geo.CountyLines;
        // Project the set for this map (the base map did for land and states).
        BaseMapPainter::DrawCounties(culled, map);
        MapCanvas whole(QSize(1920, 1080));
        for (MapCanvas* c : {&culled, &whole}) {
            c->SetBackColor(mapcolor::White);
            c->Clear();
            c->SetForeColor(mapcolor::Red);
            c->SetDrawWidth(k.width);
            c->SetDrawStyle(k.style);
        }
        ASSERT_NE(s.BoxesOrNull(), nullptr);
        ASSERT_TRUE(
            culled.PolyPolyline(s.Pixels.data(), s.PointCount(), s.PolyCounts.data(), s.PolyCount(), s.BoxesOrNull()));
        DrawEveryLine(whole, s);
        const bool same = culled.Image() == whole.Image();
        if (!same) {
            culled.Image().save(OutPath(QStringLiteral("outline-%1-culled.png").arg(k.name)));
            whole.Image().save(OutPath(QStringLiteral("outline-%1-whole.png").arg(k.name)));
        }
        EXPECT_TRUE(same);
        // And the same again when the boxes are found by the call itself.
        culled.Clear();
        ASSERT_TRUE(culled.PolyPolyline(s.Pixels.data(), s.PointCount(), s.PolyCounts.data(), s.PolyCount()));
        EXPECT_TRUE(culled.Image() == whole.Image());
    }
}

// The land and water fills pass over polygons whose kept box is off the
// canvas; the canvas must come out the same, pixel for pixel, as when the
// call looks at every polygon itself, crisp and smooth.
TEST_F(BundledMapTest, FillsPassOverPolygonsOffTheCanvasWithTheSamePixels)
{
    const struct {
        const char* name;
        MapExtent extent;
    } cases[] = {{"atlantic", {55, 100, 0, 20}},
                 {"closeup", {36, 95, 26, 83}},
                 {"delta", {31, 91, 28, 88}},
                 {"keys", {26, 83, 24, 80}}};
    for (const auto& k : cases)
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (smooth ? " smooth" : " crisp"));
            MapCanvas boxed(QSize(1280, 800));
            Render(boxed, k.extent);
            MapCanvas unboxed(QSize(1280, 800));
            for (MapCanvas* c : {&boxed, &unboxed}) {
                c->SetAntialiasing(smooth);
                c->SetBackColor(mapcolor::White);
                c->Clear();
                c->SetForeColor(mapcolor::Black);
                c->SetPolyFillMode(MapCanvas::FillWinding);
            }
            for (PolySet* s : {&map.Geo.Land, &map.Geo.Water}) {
                ASSERT_NE(s->BoxesOrNull(), nullptr);
                for (MapCanvas* c : {&boxed, &unboxed})
                    c->SelectSolidBrush(s == &map.Geo.Land ? options.LandColor : options.WaterColor);
                ASSERT_TRUE(boxed.PolyPolygon(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount(),
                                              s->BoxesOrNull()));
                ASSERT_TRUE(
                    unboxed.PolyPolygon(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount()));
            }
            const bool same = boxed.Image() == unboxed.Image();
            if (!same) {
                boxed.Image().save(OutPath(QStringLiteral("fill-%1-boxed.png").arg(k.name)));
                unboxed.Image().save(OutPath(QStringLiteral("fill-%1-unboxed.png").arg(k.name)));
            }
            EXPECT_TRUE(same);
        }
}

// The grid marks' land test passes over land polygons beside the tested
// columns; at every whole-degree point of the map it must answer as the
// test over the whole outline does.
TEST_F(BundledMapTest, LandTestOfTheMarksAnswersAsTheWholeOutline)
{
    const MapExtent extents[] = {
        {36, 95, 26, 83}, {31, 91, 28, 88}, {55, 100, 0, 20}, {47, 82, 35, 60}, {20, 70, 10, 58}};
    for (const MapExtent& e : extents) {
        SCOPED_TRACE(testing::Message() << e.TopLat << " " << e.LeftLon << " " << e.BottomLat << " " << e.RightLon);
        MapCanvas canvas(QSize(1920, 1080));
        Render(canvas, e);
        const PolySet& land = map.Geo.Land;
        ASSERT_NE(land.BoxesOrNull(), nullptr);
        const MapTransform& t = map.Transform;
        std::vector<int> rows;
        for (int lat = int(std::floor(e.BottomLat)); lat <= int(std::floor(e.TopLat)); ++lat)
            rows.push_back(t.RoundY(lat));
        const int east = int(std::floor(e.RightLon + 1.0f)), west = int(std::floor(e.LeftLon));
        const int x0 = t.RoundX(east), x1 = t.RoundX(west);
        const WindingRows whole(rows, land.Pixels.data(), land.PointCount(), land.PolyCounts.data(), land.PolyCount());
        const WindingRows beside(rows, land.Pixels.data(), land.PointCount(), land.PolyCounts.data(), land.PolyCount(),
                                 land.BoxesOrNull(), std::min(x0, x1), std::max(x0, x1));
        int onLand = 0;
        for (int lon = east; lon <= west; ++lon)
            for (int lat = int(std::floor(e.BottomLat)); lat <= int(std::floor(e.TopLat)); ++lat) {
                const QPoint p = t.ToPixel(lat, lon);
                ASSERT_EQ(beside.Contains(p.x(), p.y()), whole.Contains(p.x(), p.y())) << lat << "N " << lon << "W";
                onLand += whole.Contains(p.x(), p.y()) ? 1 : 0;
            }
        EXPECT_GT(onLand, 0);
    }
}

// Polygon outlines that leave the canvas are drawn only along their
// stretches near it; the canvas must come out as with every outline drawn
// whole, crisp and smooth, 1 and 2 pixels wide.
TEST_F(BundledMapTest, PolygonOutlinesNearTheCanvasOnlyDrawTheSamePixels)
{
    const struct {
        const char* name;
        MapExtent extent;
    } cases[] = {{"gulf", {35, 95, 25, 80}}, {"closeup", {36, 95, 26, 83}}, {"delta", {31, 91, 28, 88}}};
    for (const auto& k : cases)
        for (bool smooth : {false, true})
            for (int16_t width : {1, 2}) {
                SCOPED_TRACE(std::string(k.name) + (smooth ? " smooth " : " crisp ") + std::to_string(width));
                MapCanvas culled(QSize(1280, 800));
                Render(culled, k.extent);
                MapCanvas whole(QSize(1280, 800));
                for (MapCanvas* c : {&culled, &whole}) {
                    c->SetAntialiasing(smooth);
                    c->SetBackColor(mapcolor::White);
                    c->Clear();
                    c->SetForeColor(mapcolor::Black);
                    c->SetFillStyle(MapCanvas::FillTransparent);
                    c->SetDrawWidth(width);
                }
                const PolySet& s = map.Geo.Land;
                ASSERT_NE(s.BoxesOrNull(), nullptr);
                ASSERT_TRUE(culled.PolyPolygon(s.Pixels.data(), s.PointCount(), s.PolyCounts.data(), s.PolyCount(),
                                               s.BoxesOrNull()));
                int at = 0;
                for (int n : s.PolyCounts) {
                    if (n >= 2)
                        whole.Polygon(s.Pixels.data() + at, n);
                    at += n;
                }
                const bool same = culled.Image() == whole.Image();
                if (!same) {
                    culled.Image().save(OutPath(QStringLiteral("polygon-%1-culled.png").arg(k.name)));
                    whole.Image().save(OutPath(QStringLiteral("polygon-%1-whole.png").arg(k.name)));
                }
                EXPECT_TRUE(same);
            }
}

// A polygon wholly beyond the bound the land is held within is held there
// without each of its points being projected; the pixels and the map must
// come out as when every point of every outline is projected (each
// polygon's box in degrees made to span the globe), at every zoom, crisp
// and smooth.
TEST_F(BundledMapTest, PolygonsBeyondTheBoundDrawAsEveryPointProjected)
{
    const MapExtent extents[] = {{55, 100, 0, 20}, {36, 95, 26, 83}, {31, 91, 28, 88}, {26, 83, 24, 80}};
    for (const MapExtent& e : extents)
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(testing::Message() << e.LeftLon << "-" << e.RightLon << (smooth ? " smooth" : " crisp"));
            MapCanvas held(QSize(1280, 800));
            held.SetAntialiasing(smooth);
            Render(held, e);
            const std::vector<QPoint> landHeld = map.Geo.Land.Pixels, waterHeld = map.Geo.Water.Pixels;
            const std::vector<QRect> boxesHeld = map.Geo.Land.Boxes;
            for (PolySet* s : {&map.Geo.Land, &map.Geo.Water}) {
                ASSERT_EQ(s->DegreeBoxes.size(), s->PolyCounts.size());
                for (PolySet::DegreeBox& d : s->DegreeBoxes)
                    d = PolySet::DegreeBox{-90, 90, -360, 720};
                s->PixelsBound = -2;
            }
            MapCanvas every(QSize(1280, 800));
            every.SetAntialiasing(smooth);
            BaseMapPainter::DrawCurrentMap(every, map, options);
            EXPECT_TRUE(map.Geo.Land.Pixels == landHeld);
            EXPECT_TRUE(map.Geo.Water.Pixels == waterHeld);
            EXPECT_TRUE(map.Geo.Land.Boxes == boxesHeld);
            const bool same = held.Image() == every.Image();
            if (!same) {
                held.Image().save(OutPath("bound-held.png"));
                every.Image().save(OutPath("bound-every.png"));
            }
            EXPECT_TRUE(same);
            map = MapState();
        }
}

namespace {

// A point's pixel as the plain arithmetic gives it: the nearest whole pixel,
// halves to even, held within -bound..bound when there is a bound (land and
// water); RoundPixel's otherwise (the lines).
QPoint PlainPixel(const MapTransform& t, const MapPointRec& p, int bound)
{
    const double x = p.Lon * double(t.PixPerDegX()) - double(t.PixOffsetX());
    const double y = p.Lat * double(t.PixPerDegY()) - double(t.PixOffsetY());
    if (bound <= 0)
        return QPoint(RoundPixel(x), RoundPixel(y));
    const double b = bound;
    return QPoint(int(std::clamp(std::nearbyint(x), -b, b)), int(std::clamp(std::nearbyint(y), -b, b)));
}

// Every pixel of the set and every polygon's box as the plain arithmetic
// gives them; failures name the first point that differs.
void ExpectPlainlyProjected(const PolySet& s, const MapTransform& t, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(s.Pixels.size(), s.Points.size());
    size_t at = 0;
    int wrong = 0;
    for (size_t k = 0; k < s.PolyCounts.size(); ++k) {
        QRect box;
        for (int i = 0; i < s.PolyCounts[k]; ++i, ++at) {
            const QPoint want = PlainPixel(t, s.Points[at], s.PixelsBound);
            if (s.Pixels[at] != want && wrong++ < 3)
                ADD_FAILURE() << "point " << at << ": " << s.Pixels[at].x() << "," << s.Pixels[at].y() << " for "
                              << want.x() << "," << want.y();
            box = i == 0 ? QRect(want, want) : box.united(QRect(want, want));
        }
        if (k < s.Boxes.size() && s.Boxes[k] != box && wrong++ < 3)
            ADD_FAILURE() << "box of polygon " << k;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// The land, water, state and county pixels the base map projects are those
// of the plain arithmetic point by point, at every span the map is zoomed
// to, on a wide and on a tall canvas.
TEST_F(BundledMapTest, ProjectedPixelsAreThePlainArithmetics)
{
    const struct {
        MapExtent extent;
        QSize size;
    } cases[] = {{{55, 100, 0, 20}, {1920, 1080}},       {{40.25f, 109, 17.75f, 69}, {1920, 1080}},
                 {{31.8f, 94, 26.2f, 84}, {1920, 1080}}, {{30.1f, 91, 27.9f, 87}, {1920, 1080}},
                 {{36, 95, 26, 83}, {700, 1200}},        {{0, 225, -55, 145}, {800, 550}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent.LeftLon << "-" << c.extent.RightLon);
        MapCanvas canvas(c.size);
        Render(canvas, c.extent, c.extent.TopLat <= 0 ? 5 : 1);
        BaseMapPainter::DrawCounties(canvas, map);
        ExpectPlainlyProjected(map.Geo.Land, map.Transform, "land");
        ExpectPlainlyProjected(map.Geo.Water, map.Transform, "water");
        ExpectPlainlyProjected(map.Geo.States, map.Transform, "states");
        ExpectPlainlyProjected(map.Geo.CountyLines, map.Transform, "counties");
        map = MapState();
    }
}

// Points far off any map, and points a damaged file can hold (beyond the
// pixel range, not numbers at all), come out as the plain arithmetic holds
// or rounds them, in the land (held) and in the lines (not held).
TEST(BaseMapProjection, PointsFarOffAndDamagedComeOutAsThePlainArithmetic)
{
    EnsureApp();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<MapPointRec> points = {
        {29, 90},    {29, 90},     {30, 89},    {31, 91},              // near, with a duplicate
        {29, 3e9f},  {28, -3e9f},  {27, 1e30f}, {26, 88},              // far east and west
        {1e20f, 90}, {-1e20f, 89}, {30, 90},                           // far north and south
        {nan, 90},   {29, nan},    {inf, 90},   {29, -inf}, {30, 90},  // damaged
        {80, 200},   {81, 201},    {82, 202},                          // a polygon far off
    };
    MapState map;
    for (PolySet* s : {&map.Geo.Land, &map.Geo.States}) {
        s->Points = points;
        s->PolyCounts = {4, 4, 3, 5, 3};
    }
    map.Extent = MapExtent{33, 96, 24, 80};
    MapCanvas canvas(QSize(640, 400));
    RecordingMapHooks hooks;
    SetMapBoundaries(mapmode::Reapply, map, MapExtentSettings{}, {}, canvas.Size(), hooks);
    BaseMapOptions options;
    BaseMapPainter::DrawCurrentMap(canvas, map, options);
    ASSERT_GT(map.Geo.Land.PixelsBound, 0);
    ASSERT_EQ(map.Geo.States.PixelsBound, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // A NaN held comes out as whatever the conversion of NaN gives,
        // the same both ways; compared only where the plain one is a number.
        const bool damaged = !(std::isfinite(points[i].Lat) && std::isfinite(points[i].Lon));
        const QPoint held = PlainPixel(map.Transform, points[i], map.Geo.Land.PixelsBound);
        if (!damaged || std::isinf(points[i].Lat) || std::isinf(points[i].Lon)) {
            EXPECT_EQ(map.Geo.Land.Pixels[i], held);
        }
        EXPECT_EQ(map.Geo.States.Pixels[i], PlainPixel(map.Transform, points[i], 0));
    }
}

namespace {

// The extents of a zoom round the northern Gulf, each span in degrees of
// longitude on a 16:9 canvas.
MapExtent GulfExtent(double span)
{
    const double lat = 29, lon = 89, h = span * 9.0 / 16.0;
    return MapExtent{float(lat + h / 2), float(lon + span / 2), float(lat - h / 2), float(lon - span / 2)};
}

// Small polygons that test what leaving out repeated points may not change:
// repeats inside, at the end (a last point equal to the first), a polygon
// that is one point repeated or two, one across the canvas's corner, one
// drawn the other way round inside another (a hole), a spike out and back.
struct ShapeSet {
    std::vector<QPoint> points;
    std::vector<int> counts;
    void Add(std::initializer_list<QPoint> p)
    {
        points.insert(points.end(), p);
        counts.push_back(int(p.size()));
    }
};

ShapeSet TrickyShapes()
{
    ShapeSet s;
    s.Add({{900, 10}, {900, 10}, {960, 12}, {955, 70}});  // off the canvas, before those on it
    s.Add({{10, 10}, {10, 10}, {60, 12}, {60, 12}, {60, 12}, {55, 70}, {12, 65}, {10, 10}});
    s.Add({{100, 100}, {100, 100}, {100, 100}});
    s.Add({{120, 20}, {160, 30}, {160, 30}, {120, 20}});
    s.Add({{-30, -20}, {40, -25}, {40, -25}, {35, 30}, {-25, 35}, {-30, -20}, {-30, -20}});
    s.Add({{200, 40}, {300, 40}, {300, 40}, {300, 140}, {200, 140}, {200, 40}});
    s.Add({{220, 60}, {220, 60}, {220, 120}, {280, 120}, {280, 60}, {280, 60}});
    s.Add({{320, 50}, {380, 50}, {380, 50}, {380, 90}, {420, 150}, {380, 90}, {380, 90}, {320, 90}});
    s.Add({{400, 200}, {401, 200}, {401, 200}, {401, 201}, {400, 201}, {400, 200}});
    s.Add({{470, 250}, {500, 190}, {500, 190}, {500, 190}, {530, 250}, {470, 250}, {470, 250}, {470, 250}});
    s.Add({{700, -50}, {700, -50}, {800, -40}, {790, 400}});              // off the canvas, between
    s.Add({{540, 280}, {540, 280}, {700, 200}, {520, 120}, {540, 280}});  // across the right edge
    return s;
}

struct FillCase {
    const char* name;
    bool smooth;
    bool filled;  // a solid brush (else the outline alone)
    bool outlined;
    int16_t width;
    int16_t style;
    int16_t rule;
};

const FillCase kFillCases[] = {
    {"crisp fill and outline", false, true, true, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"smooth fill and outline", true, true, true, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"crisp fill alone", false, true, false, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"smooth fill alone", true, true, false, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"alternate fill", false, true, true, 1, MapCanvas::LineSolid, MapCanvas::FillAlternate},
    {"crisp outline", false, false, true, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"smooth outline", true, false, true, 1, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"smooth wide outline", true, false, true, 2, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"crisp wide outline", false, false, true, 3, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"dashed outline", false, false, true, 1, MapCanvas::LineDash, MapCanvas::FillWinding},
    {"smooth dashed outline", true, false, true, 1, MapCanvas::LineDash, MapCanvas::FillWinding},
    {"smooth dotted outline", true, false, true, 1, MapCanvas::LineDot, MapCanvas::FillWinding},
    {"smooth wider outline", true, false, true, 3, MapCanvas::LineSolid, MapCanvas::FillWinding},
    {"smooth wide fill and outline", true, true, true, 2, MapCanvas::LineSolid, MapCanvas::FillWinding},
};

void PrepareFill(MapCanvas& c, const FillCase& k, bool plain)
{
    c.SetPlainDrawing(plain);
    c.SetAntialiasing(k.smooth);
    c.SetBackColor(mapcolor::White);
    c.Clear();
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(k.width);
    c.SetDrawStyle(k.outlined ? k.style : int16_t(MapCanvas::LineTransparent));
    c.SetFillStyle(MapCanvas::FillTransparent);
    if (k.filled)
        c.SelectSolidBrush(mapcolor::DefaultLand);
    c.SetPolyFillMode(k.rule);
}

}  // namespace

// The polygons drawn without their repeated points paint the pixels the
// plain call, handed every point, paints: the coast at every span of a zoom,
// with its fill and outline, crisp and smooth, and shapes made to catch
// what leaving points out could change.
TEST_F(BundledMapTest, PolygonsWithoutRepeatedPointsPaintThePlainPixels)
{
    const ShapeSet shapes = TrickyShapes();
    for (const FillCase& k : kFillCases) {
        SCOPED_TRACE(k.name);
        {
            MapCanvas fast(QSize(560, 300)), plain(QSize(560, 300));
            PrepareFill(fast, k, false);
            PrepareFill(plain, k, true);
            ASSERT_TRUE(fast.PolyPolygon(shapes.points.data(), int(shapes.points.size()), shapes.counts.data(),
                                         int(shapes.counts.size())));
            ASSERT_TRUE(plain.PolyPolygon(shapes.points.data(), int(shapes.points.size()), shapes.counts.data(),
                                          int(shapes.counts.size())));
            EXPECT_TRUE(fast.Image() == plain.Image()) << "shapes";
            // One at a time as well: each shape's own fill and outline.
            int at = 0;
            for (size_t i = 0; i < shapes.counts.size(); ++i) {
                PrepareFill(fast, k, false);
                PrepareFill(plain, k, true);
                fast.PolyPolygon(shapes.points.data() + at, shapes.counts[i], &shapes.counts[i], 1);
                plain.PolyPolygon(shapes.points.data() + at, shapes.counts[i], &shapes.counts[i], 1);
                EXPECT_TRUE(fast.Image() == plain.Image()) << "shape " << i;
                at += shapes.counts[i];
            }
        }
        for (double span : {40.0, 34.0, 20.0, 10.0, 6.0, 4.0}) {
            SCOPED_TRACE(span);
            MapCanvas fast(QSize(1920, 1080)), plain(QSize(1920, 1080));
            Render(fast, GulfExtent(span));
            for (PolySet* s : {&map.Geo.Land, &map.Geo.Water}) {
                PrepareFill(fast, k, false);
                PrepareFill(plain, k, true);
                ASSERT_TRUE(fast.PolyPolygon(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount(),
                                             s->BoxesOrNull()));
                ASSERT_TRUE(plain.PolyPolygon(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount(),
                                              s->BoxesOrNull()));
                const bool same = fast.Image() == plain.Image();
                if (!same) {
                    fast.Image().save(OutPath(QStringLiteral("compact-%1-fast.png").arg(span)));
                    plain.Image().save(OutPath(QStringLiteral("compact-%1-plain.png").arg(span)));
                }
                EXPECT_TRUE(same) << (s == &map.Geo.Land ? "land" : "water");
                // The polygons off the canvas found by the call itself.
                PrepareFill(fast, k, false);
                ASSERT_TRUE(fast.PolyPolygon(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount()));
                EXPECT_TRUE(fast.Image() == plain.Image()) << (s == &map.Geo.Land ? "land" : "water") << " unboxed";
            }
            map = MapState();
        }
    }
}

namespace {

// Open lines made to catch what leaving out repeated points could change:
// repeats at the start, inside and at the end, a line that is one point
// repeated, two points each repeated, a spike out and back, lines across the
// canvas's edges and one far off it.
ShapeSet TrickyLines()
{
    ShapeSet s;
    s.Add({{10, 10}, {10, 10}, {60, 12}, {60, 12}, {55, 70}, {12, 65}, {12, 65}});
    s.Add({{100, 100}, {100, 100}, {100, 100}});
    s.Add({{120, 20}, {120, 20}, {160, 30}, {160, 30}});
    s.Add({{200, 40}, {300, 40}, {300, 40}, {250, 40}, {250, 40}, {300, 140}});
    s.Add({{-30, 200}, {-30, 200}, {40, 210}, {40, 210}, {600, 220}, {600, 220}});
    s.Add({{330, -40}, {330, -40}, {340, 40}, {340, 40}, {350, 400}});
    s.Add({{2000, 50}, {2000, 50}, {2100, 60}});
    s.Add({{400, 200}, {401, 200}, {401, 200}, {401, 201}, {400, 201}});
    s.Add({{450, 100}, {450, 100}});
    return s;
}

struct LineCase {
    const char* name;
    bool smooth;
    int16_t width;
    int16_t style;
};

const LineCase kLineCases[] = {
    {"smooth", true, 1, MapCanvas::LineSolid},
    {"smooth 2", true, 2, MapCanvas::LineSolid},
    {"smooth 3", true, 3, MapCanvas::LineSolid},
    {"smooth dashed", true, 1, MapCanvas::LineDash},
    {"smooth dash-dot", true, 1, MapCanvas::LineDashDot},
    {"crisp", false, 1, MapCanvas::LineSolid},
    {"crisp 2", false, 2, MapCanvas::LineSolid},
};

void PrepareLines(MapCanvas& c, const LineCase& k, bool plain)
{
    c.SetPlainDrawing(plain);
    c.SetAntialiasing(k.smooth);
    c.SetBackColor(mapcolor::White);
    c.Clear();
    c.SetForeColor(mapcolor::Red);
    c.SetDrawWidth(k.width);
    c.SetDrawStyle(k.style);
}

}  // namespace

// Lines drawn without their repeated points paint the pixels the plain call,
// handed every point, paints: the state and county lines at every span of a
// zoom and lines made to catch it, smooth (where points are left out) and
// crisp (where none may be).
TEST_F(BundledMapTest, LinesWithoutRepeatedPointsPaintThePlainPixels)
{
    const ShapeSet lines = TrickyLines();
    for (const LineCase& k : kLineCases) {
        SCOPED_TRACE(k.name);
        {
            MapCanvas fast(QSize(560, 300)), plain(QSize(560, 300));
            PrepareLines(fast, k, false);
            PrepareLines(plain, k, true);
            ASSERT_TRUE(fast.PolyPolyline(lines.points.data(), int(lines.points.size()), lines.counts.data(),
                                          int(lines.counts.size())));
            ASSERT_TRUE(plain.PolyPolyline(lines.points.data(), int(lines.points.size()), lines.counts.data(),
                                           int(lines.counts.size())));
            EXPECT_TRUE(fast.Image() == plain.Image()) << "lines";
            int at = 0;
            for (size_t i = 0; i < lines.counts.size(); ++i) {
                PrepareLines(fast, k, false);
                PrepareLines(plain, k, true);
                fast.PolyPolyline(lines.points.data() + at, lines.counts[i], &lines.counts[i], 1);
                plain.PolyPolyline(lines.points.data() + at, lines.counts[i], &lines.counts[i], 1);
                EXPECT_TRUE(fast.Image() == plain.Image()) << "line " << i;
                at += lines.counts[i];
            }
        }
        for (double span : {40.0, 20.0, 10.0, 6.0, 4.0}) {
            SCOPED_TRACE(span);
            MapCanvas fast(QSize(1920, 1080)), plain(QSize(1920, 1080));
            Render(fast, GulfExtent(span));
            BaseMapPainter::DrawCounties(fast, map);
            for (PolySet* s : {&map.Geo.States, &map.Geo.CountyLines}) {
                PrepareLines(fast, k, false);
                PrepareLines(plain, k, true);
                ASSERT_TRUE(fast.PolyPolyline(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount(),
                                              s->BoxesOrNull()));
                ASSERT_TRUE(plain.PolyPolyline(s->Pixels.data(), s->PointCount(), s->PolyCounts.data(), s->PolyCount(),
                                               s->BoxesOrNull()));
                const bool same = fast.Image() == plain.Image();
                if (!same) {
                    fast.Image().save(OutPath(QStringLiteral("compact-lines-%1-fast.png").arg(span)));
                    plain.Image().save(OutPath(QStringLiteral("compact-lines-%1-plain.png").arg(span)));
                }
                EXPECT_TRUE(same) << (s == &map.Geo.States ? "states" : "counties");
            }
            map = MapState();
        }
    }
}

// The base map drawn in bands of rows at once paints the pixels of the map
// drawn whole by one painter: at every span of a zoom, crisp and smooth, its
// water filled and drawn as outlines, the fills alone, and the outline pass
// laid over them.
TEST_F(BundledMapTest, MapDrawnInBandsIsTheMapDrawnWhole)
{
    // A screen's canvas, and a window's on a smaller screen: other rows
    // where the bands meet.
    struct Case {
        QSize size;
        std::vector<double> spans;
    };
    const Case cases[] = {{QSize(1920, 1080), {40.0, 34.0, 20.0, 10.0, 6.0, 4.0, 1.0}},
                          {QSize(1180, 611), {34.0, 6.0}}};
    ASSERT_GT(MapCanvas::BandCount(cases[1].size), 1);
    for (const Case& k : cases)
        for (bool smooth : {false, true})
            for (int16_t mode : {int16_t(1), int16_t(6)})
                for (double span : k.spans) {
                    SCOPED_TRACE(QStringLiteral("%1x%2 %3 mode %4 span %5")
                                     .arg(k.size.width())
                                     .arg(k.size.height())
                                     .arg(smooth ? "smooth" : "crisp")
                                     .arg(mode)
                                     .arg(span)
                                     .toStdString());
                    options.DisplayMode = mode;
                    MapCanvas banded(k.size), whole(k.size);
                    whole.SetBandsAllowed(false);
                    for (MapCanvas* c : {&banded, &whole}) {
                        c->SetAntialiasing(smooth);
                        Render(*c, GulfExtent(span));
                    }
                    const auto compare = [&](const char* what) {
                        const bool same = banded.Image() == whole.Image();
                        if (!same) {
                            banded.Image().save(OutPath(QStringLiteral("bands-%1-%2-banded.png").arg(what).arg(span)));
                            whole.Image().save(OutPath(QStringLiteral("bands-%1-%2-whole.png").arg(what).arg(span)));
                        }
                        EXPECT_TRUE(same) << what;
                        EXPECT_EQ(banded.State().ForeColor, whole.State().ForeColor) << what;
                        EXPECT_EQ(banded.State().DrawWidth, whole.State().DrawWidth) << what;
                        EXPECT_EQ(banded.HasOwnBrush(), whole.HasOwnBrush()) << what;
                    };
                    compare("map");
                    for (MapCanvas* c : {&banded, &whole})
                        BaseMapPainter::DrawMapFills(*c, map, options);
                    compare("fills");
                    map.OverlayRedraw = -1;
                    for (MapCanvas* c : {&banded, &whole})
                        BaseMapPainter::DrawCurrentMap(*c, map, options);
                    map.OverlayRedraw = 0;
                    compare("lines-over-fills");
                    map = MapState();
                }
}

// Text printed from its kept shaping paints the pixels the painter paints
// when it shapes the text itself: the map's names and grid labels at every
// span, crisp and smooth, and texts made to catch it (accents, a text of two
// lines, a tab the painter keeps, a bold face, small and large type, points
// that fall between pixels, texts across the canvas's edges), each printed
// twice so that the second comes from what the first kept.
TEST_F(BundledMapTest, TextFromItsKeptShapingPaintsThePlainPixels)
{
    for (bool smooth : {false, true})
        for (double span : {40.0, 10.0, 4.0}) {
            SCOPED_TRACE(QStringLiteral("%1 span %2").arg(smooth ? "smooth" : "crisp").arg(span).toStdString());
            MapCanvas fast(QSize(1920, 1080)), plain(QSize(1920, 1080));
            for (MapCanvas* c : {&fast, &plain}) {
                c->SetAntialiasing(smooth);
                c->SetPlainDrawing(c == &plain);
                Render(*c, GulfExtent(span));
                map = MapState();
            }
            Render(fast, GulfExtent(span));
            const bool same = fast.Image() == plain.Image();
            if (!same) {
                fast.Image().save(OutPath(QStringLiteral("text-map-%1-fast.png").arg(span)));
                plain.Image().save(OutPath(QStringLiteral("text-map-%1-plain.png").arg(span)));
            }
            EXPECT_TRUE(same) << "the map drawn again";
            map = MapState();
        }
    const QString texts[] = {QStringLiteral("NEW ORLEANS"),
                             QStringLiteral("Pointe \u00E0 la Hache"),
                             QStringLiteral("\u00CEle Derni\u00E8re"),
                             QStringLiteral("25 N"),
                             QStringLiteral("Hurricane KATRINA\nAdvisory 26A"),
                             QStringLiteral("12\t00 CDT"),
                             QStringLiteral("Wind 110 kt (127 mph)  "),
                             QStringLiteral(" .,;:!?")};
    for (bool smooth : {false, true})
        for (bool bold : {false, true})
            for (double size : {7.0, 8.0, 12.5, 16.0})
                for (const QString& t : texts) {
                    SCOPED_TRACE(QStringLiteral("%1%2 %3 pt \"%4\"")
                                     .arg(smooth ? "smooth" : "crisp", bold ? " bold" : "")
                                     .arg(size)
                                     .arg(t)
                                     .toStdString());
                    MapCanvas fast(QSize(300, 120)), plain(QSize(300, 120));
                    for (MapCanvas* c : {&fast, &plain}) {
                        c->SetPlainDrawing(c == &plain);
                        c->SetAntialiasing(smooth);
                        c->SetBackColor(mapcolor::White);
                        c->Clear();
                        c->SetScale({30.3f, 91.7f, 29.1f, 88.9f});
                        c->SetForeColor(mapcolor::Blue);
                        c->SetFontBold(bold);
                        c->SetFontSize(size);
                        // Inside, between pixels, at the first columns, and
                        // across the left, right, top and bottom edges.
                        for (double lon : {91.0, 90.0137, 91.69, 91.697, 91.8, 89.1})
                            for (double lat : {30.1, 29.7731, 30.35, 29.16}) {
                                c->SetCurrentPos(lon, lat);
                                c->Print(t, lat > 30);
                            }
                    }
                    const bool same = fast.Image() == plain.Image();
                    EXPECT_TRUE(same);
                    if (!same) {
                        fast.Image().save(OutPath(QStringLiteral("text-%1-%2-fast.png").arg(smooth).arg(size)));
                        plain.Image().save(OutPath(QStringLiteral("text-%1-%2-plain.png").arg(smooth).arg(size)));
                    }
                    EXPECT_DOUBLE_EQ(fast.CurrentX(), plain.CurrentX());
                    EXPECT_DOUBLE_EQ(fast.CurrentY(), plain.CurrentY());
                }
}

// The grid's marks over water are found once for a map: drawn again at the
// same map (an advisory step) they are those of the first drawing, and the
// same extent over other land (another set read) gets the marks a fresh
// drawing of that land gets.
TEST_F(BundledMapTest, GridMarksOfAMapDrawnAgainAreThoseOfTheFirstDrawing)
{
    MapCanvas first(QSize(1920, 1080)), again(QSize(1920, 1080)), other(QSize(1920, 1080)), fresh(QSize(1920, 1080));
    Render(first, GulfExtent(40));
    BaseMapPainter::DrawCurrentMap(again, map, options);
    EXPECT_TRUE(again.Image() == first.Image()) << "the same map again";
    // The same extent over land with every polygon but the first left out.
    const auto keepFirstPolygon = [](PolySet& land) {
        ASSERT_GT(land.PolyCounts.size(), 1u);
        land.Points.resize(static_cast<size_t>(land.PolyCounts[0]));
        land.PolyCounts.resize(1);
        land.Pixels.clear();
        land.DegreeBoxes.clear();
        land.PixelsStamp = 0;
    };
    keepFirstPolygon(map.Geo.Land);
    BaseMapPainter::DrawCurrentMap(other, map, options);
    EXPECT_FALSE(other.Image() == first.Image());
    // Drawn afresh: the files read again, nothing found before.
    const MapState drawn = map;
    RecordingReporter reporter;
    map = MapState();
    ASSERT_TRUE(LoadMapFiles(map, appDir, reporter));
    ApplyBasinZoomLimits(map, 1);
    keepFirstPolygon(map.Geo.Land);
    map.Extent = drawn.Extent;
    map.MapSpanDeg = drawn.MapSpanDeg;
    map.MapSpanLatDeg = drawn.MapSpanLatDeg;
    BaseMapPainter::DrawCurrentMap(fresh, map, options);
    const bool same = other.Image() == fresh.Image();
    if (!same) {
        other.Image().save(OutPath("grid-marks-other.png"));
        fresh.Image().save(OutPath("grid-marks-fresh.png"));
    }
    EXPECT_TRUE(same) << "other land";
}
