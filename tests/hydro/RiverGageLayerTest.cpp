// The river gage layer drawn offscreen through the storm plot's redraw (the
// storm plots hidden, no base map files, so every pixel that is not white is
// the layer's): circle colours by category, trend and data age, labels only
// at close zoom, the legend band; slots without a gage in between. Also the
// data age, the symbol rules and the right-click pick.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "hydro/FloodOutlook.h"
#include "hydro/RiverGageGraph.h"
#include "hydro/RiverGageLayer.h"
#include "hydro/RiverStageFile.h"
#include "hydro/RiversLakes.h"
#include "plot/HourlyComputation.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

const QDateTime kUtcNow(QDate(2005, 8, 29), QTime(14, 30), Qt::UTC);

RiverGageRec Gage(const char* id, float lat, float lon, int16_t cat, int16_t trend, const char* time = "08/29/14")
{
    RiverGageRec g;
    g.NWSId = QLatin1String(id);
    g.GageLat = lat;
    g.GageLon = lon;
    g.HasData = -1;
    g.PeakCategory = cat;
    g.StageTrend = trend;
    g.DataTime = QLatin1String(time);
    return g;
}

TEST(GageDataAge, HoursFromTheDataTime)
{
    const QDateTime utc(QDate(2005, 8, 29), QTime(14, 30), Qt::UTC);
    struct Case {
        const char* time;
        QDateTime now;
        std::optional<int> age;
    };
    const Case cases[] = {
        {"08/29/14", utc, 0},
        {"08/29/10", utc, 4},
        {"08/27/22", utc, 40},
        {"08/29/20", utc, -6},
        // Winter is no different: the clock is read in UTC.
        {"12/10/14", QDateTime(QDate(2005, 12, 10), QTime(14, 0), Qt::UTC), 0},
        // The clock's own zone does not enter: 10:30 in New York is 14:30 UTC.
        {"08/29/10", utc.toOffsetFromUtc(-4 * 3600), 4},
        {"08/29/10", utc.toOffsetFromUtc(9 * 3600), 4},
        // December data read on 1 January stay in the old year.
        {"12/31/20", QDateTime(QDate(2006, 1, 1), QTime(10, 0), Qt::UTC), 14},
        // A stamp a few hours ahead of a slow clock is not a year old, also
        // across New Year.
        {"08/29/17", utc, -3},
        {"01/01/02", QDateTime(QDate(2005, 12, 31), QTime(23, 0), Qt::UTC), -3},
        // A year-old stamp is a year old.
        {"08/31/14", utc, 8712},
        // 29 February looks back to the last leap year.
        {"02/29/00", QDateTime(QDate(2005, 3, 1), QTime(0, 0), Qt::UTC), 8760 + 24},
        {"13/40/12", utc, std::nullopt},
        {"08/29/99", utc, std::nullopt},
        {"", utc, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GageDataAgeHours(QLatin1String(c.time), c.now), c.age)
            << c.time << " at " << c.now.toString(Qt::ISODate).toStdString();
}

TEST(RiverGageStyle, ByDataAgeAndZoom)
{
    const uint32_t mod = RiverGageCategoryColor(4);
    const uint32_t red = LegacyRGB(255, 0, 0, false);
    RiverGageRec fresh = Gage("AAAT2", 30, 95, 4, 1);
    RiverGageRec noData = fresh;
    noData.HasData = 0;
    RiverGageRec obsOnly = fresh;
    obsOnly.NoForecast = -1;
    RiverGageRec noStage = fresh;
    noStage.PeakCategory = kRiverNoFloodStage;
    struct Case {
        const char* name;
        const RiverGageRec* g;
        int age;
        double span;
        GageSymbolStyle s;
    };
    const Case cases[] = {
        {"fresh", &fresh, 0, 8, {mod, red, 2, 0.05}},
        {"fresh on a wide map", &fresh, 0, 11, {mod, red, 1, 0.05}},
        {"40 hours old", &fresh, 40, 8, {mod, red, 1, 0.05}},
        {"72 hours old", &fresh, 72, 8, {mapcolor::White, mapcolor::Black, 1, 0.035}},
        {"72 hours ahead", &fresh, -72, 8, {mapcolor::White, mapcolor::Black, 1, 0.035}},
        {"no data", &noData, 0, 8, {mapcolor::White, mapcolor::Black, 1, 0.03}},
        {"observations only", &obsOnly, 0, 8, {mod, red, 2, 0.035}},
        // No flood stage configured: its peak has no class, drawn as unknown.
        {"no flood stage", &noStage, 0, 8, {mapcolor::White, red, 2, 0.05}},
    };
    for (const Case& c : cases) {
        const GageSymbolStyle s = RiverGageStyle(*c.g, c.age, c.span);
        EXPECT_EQ(s.Fill, c.s.Fill) << c.name;
        EXPECT_EQ(s.Outline, c.s.Outline) << c.name;
        EXPECT_EQ(s.Width, c.s.Width) << c.name;
        EXPECT_DOUBLE_EQ(s.Radius, c.s.Radius) << c.name;
    }
}

TEST(RiverGageCategory, NoFloodStageIsItsOwnClass)
{
    EXPECT_EQ(RiverGageCategoryText(kRiverNoFloodStage), "no flood stage");
    EXPECT_EQ(RiverGageCategoryText(3), "Minor Flood");
    EXPECT_EQ(RiverGageCategoryColor(kRiverNoFloodStage), mapcolor::White);
}

// The map image of a gage is named from its identifier in the configuration:
// only letters and digits make a file name inside maps/.
TEST(RiverGageImage, IdentifierMustBePlain)
{
    const QString app = QStringLiteral("/opt/marovane");
    EXPECT_TRUE(RiverGageImagePath(app, "DENL1").endsWith("/maps/DENL1.jpg"));
    for (const char* id : {"../x1", "a/b12", "..\\1", "AB C1", "", "DEN.1", "DENL\xC9"})
        EXPECT_TRUE(RiverGageImagePath(app, QString::fromLatin1(id)).isEmpty()) << id;
}

TEST(RiverGagePick, NearestWithinBothAxes)
{
    RiverState r;
    r.RiverGages = {RiverGageRec{}, Gage("AAAT2", 30, 95, 3, 0), Gage("", 0, 0, 0, 0), Gage("BBBT2", 30, 95, 2, 0),
                    Gage("CCCT2", 31, 96, 1, 0)};
    r.RiverGageCount = 4;
    struct Case {
        float lon, lat;
        int slot;
    };
    const Case cases[] = {
        {94.95f, 30.05f, 1},                   // 0.05 east and north: picked
        {94.93f, 30.0f, 0},                    // 0.07 east of the nearest: nothing
        {95.0f, 30.0f, 1},                     // two gages at one place: the lower slot
        {96.0f, 31.06f, 4},  {0.0f, 0.0f, 0},  // a blank slot is never picked
    };
    for (const Case& c : cases) {
        r.SelRiverGage = 99;
        EXPECT_EQ(GetRiverGageClicked(c.lon, c.lat, r), c.slot) << c.lon << ", " << c.lat;
        EXPECT_EQ(r.SelRiverGage, c.slot ? c.slot : 99) << "a miss leaves the selection";
    }
    RiverState none;
    EXPECT_EQ(GetRiverGageClicked(95, 30, none), 0);
}

class GageLayer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_hydro_rivers_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        state.plot.StormPlotsHidden = -1;
        state.hydro.FloodMode = -1;
        state.hydro.RiverGageConfigLoaded = -1;
        state.core.Time.TZDstOffset = -4;
        RiverState& r = state.hydro.rivers;
        r.RiverGages = {RiverGageRec{}, Gage("MODT2", 30.3f, 96.3f, 4, 1),  // moderate, rising
                        RiverGageRec{},                                     // a slot no block filled
                        Gage("OLDT2", 30.3f, 94.3f, 5, -1, "08/25/14"), Gage("MINT2", 31.3f, 95.3f, 3, -1)};
        r.RiverGages[4].HasData = 0;
        r.RiverGageCount = 4;
        registry.Set(LayerSlot::RiverGages, std::make_unique<RiverGageLayer>(r, [] { return kUtcNow; }));
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
    }
    void Draw(const MapExtent& e, const char* png)
    {
        state.map.Extent = e;
        state.map.BaseMapCached = 0;
        canvas.SetScale(e);
        plotter->PlotStormOnMap(canvas);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
    QRgb Pixel(double lat, double lon, int dx = 0, int dy = 0) const
    {
        return canvas.Image().pixel(canvas.Transform().ToPixel(lat, lon) + QPoint(dx, dy)) & 0xFFFFFF;
    }
    int Dark(QRect box) const
    {
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                n += canvas.Image().valid(x, y) && qGray(canvas.Image().pixel(x, y)) < 100;
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(800, 600)};
};

TEST_F(GageLayer, CirclesByCategoryTrendAndAge)
{
    Draw(MapExtent{33, 99, 27, 91}, "river_gages_close.png");  // 8 degrees: 100 pixels a degree
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(Pixel(30.3, 96.3), qRgb(255, 60, 60) & 0xFFFFFF) << "moderate flood fill";
    EXPECT_EQ(Pixel(30.3, 96.3, 5, 0), qRgb(255, 0, 0) & 0xFFFFFF) << "rising: red outline 5 px out";
    EXPECT_NE(Pixel(30.3, 96.3, 9, 0), qRgb(255, 0, 0) & 0xFFFFFF) << "nothing beyond the circle";
    EXPECT_EQ(Pixel(30.3, 94.3), 0xFFFFFFu) << "four-day-old data: white";
    EXPECT_EQ(Pixel(30.3, 94.3, 3, 0) & 0xFFFFFF, 0u) << "stale: thin black outline at 0.035 degree";
    EXPECT_NE(Pixel(30.3, 94.3, 4, 0) & 0xFFFFFF, 0u) << "stale: thin black outline at 0.035 degree";
    EXPECT_EQ(Pixel(31.3, 95.3), 0xFFFFFFu) << "no data: white";
    // The label stands 0.07 degree east and 0.05 north of the centre.
    const QPoint label = canvas.Transform().ToPixel(30.35, 96.23);
    EXPECT_GT(Dark(QRect(label, QSize(30, 12))), 10) << "identifier beside the gage";
    // Legend band: white 15 lines at the bottom with the category keys.
    int keys = 0;
    for (int x = 0; x < 800; ++x)
        for (int y = 585; y < 600; ++y)
            keys += (canvas.Image().pixel(x, y) & 0xFFFFFF) == (qRgb(200, 160, 200) & 0xFFFFFF);
    EXPECT_GT(keys, 5) << "the major-flood key";
    EXPECT_GT(Dark(QRect(0, 586, 200, 13)), 40) << "legend heading";
}

TEST_F(GageLayer, WideMapHasNoLabelsAndThinOutlines)
{
    Draw(MapExtent{36, 102, 24, 86}, "river_gages_wide.png");  // 16 degrees: 50 pixels a degree
    EXPECT_EQ(Pixel(30.3, 96.3), qRgb(255, 60, 60) & 0xFFFFFF);
    int red = 0;
    for (int d = 1; d <= 4; ++d)
        red += Pixel(30.3, 96.3, d, 0) == (qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(red, 1) << "a 1-pixel red outline about 2.5 pixels out";
    const QPoint label = canvas.Transform().ToPixel(30.35, 96.23);
    EXPECT_EQ(Dark(QRect(label + QPoint(2, 0), QSize(30, 12))), 0) << "no identifier";
}

TEST_F(GageLayer, LayerOffOutsideTheGageDisplay)
{
    state.hydro.FloodMode = 0;
    Draw(MapExtent{33, 99, 27, 91}, "river_gages_off.png");
    EXPECT_NE(Pixel(30.3, 96.3), qRgb(255, 60, 60) & 0xFFFFFF);
    EXPECT_NE(Pixel(30.3, 96.3), 0xFFFFFFu);
}

// The outlook layer and the rivers and lakes through the same redraw.
class OutlookLayer : public GageLayer {
protected:
    void SetUp() override
    {
        GageLayer::SetUp();
        state.hydro.FloodMode = 0;
        state.hydro.FloodOutlookShown = -1;
        registry.Set(LayerSlot::FloodOutlook, std::make_unique<FloodOutlookLayer>(state.hydro.rivers));
        registry.Set(LayerSlot::RiversLakes, std::make_unique<RiversLakesLayer>(state.hydro.rivers.Shapes));
        FloodOutlook& o = state.hydro.rivers.Outlook;
        // A Possible square and an Imminent square, 1 degree wide.
        const float squares[2][2] = {{29.5f, 96.5f}, {31.5f, 93.5f}};
        for (int j = 0; j < 2; ++j) {
            o.Starts.push_back(static_cast<int>(o.Points.size()));
            o.PointCounts.push_back(4);
            o.Categories.push_back(static_cast<int16_t>(j == 0 ? 1 : 3));
            o.Labels.push_back(j == 0 ? QStringLiteral("Days 1-3") : QStringLiteral("Ongoing"));
            const float lat = squares[j][0], lon = squares[j][1];
            o.Points.push_back({lat - 0.5f, lon - 0.5f});
            o.Points.push_back({lat - 0.5f, lon + 0.5f});
            o.Points.push_back({lat + 0.5f, lon + 0.5f});
            o.Points.push_back({lat + 0.5f, lon - 0.5f});
        }
        o.IssuedText = QStringLiteral("08/28/2005");
    }
    // Width in pixels of the outline crossing the row y, counted from x to the right.
    int RunOf(QRgb rgb, int x, int y) const
    {
        int n = 0;
        for (int dx = -3; dx <= 6; ++dx)
            n += (canvas.Image().pixel(x + dx, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
};

TEST_F(OutlookLayer, OutlinesByCategoryAndZoom)
{
    Draw(MapExtent{33, 99, 27, 91}, "flood_outlook_close.png");  // 8 degrees: close zoom
    const QPoint westEdge = canvas.Transform().ToPixel(31.5, 94.0);
    EXPECT_EQ(RunOf(qRgb(255, 0, 0), westEdge.x(), westEdge.y()), 4) << "imminent: 4 pixels at close zoom";
    const QPoint possibleEdge = canvas.Transform().ToPixel(29.3, 97.0);
    EXPECT_EQ(RunOf(qRgb(0, 0, 0), possibleEdge.x(), possibleEdge.y()), 2) << "possible: always 2 pixels";
    EXPECT_NE(Pixel(31.5, 93.5), qRgb(255, 0, 0) & 0xFFFFFF) << "the inside is not filled";

    Draw(MapExtent{36, 102, 24, 86}, "flood_outlook_wide.png");  // 16 degrees
    const QPoint wide = canvas.Transform().ToPixel(31.5, 94.0);
    EXPECT_EQ(RunOf(qRgb(255, 0, 0), wide.x(), wide.y()), 2);
    // The band with the legend swatches.
    int swatch = 0;
    for (int x = 0; x < 800; ++x)
        swatch += (canvas.Image().pixel(x, 592) & 0xFFFFFF) == (qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_GT(swatch, 10) << "the imminent swatch";
}

// The legend keys stand clear of a long title ("NWS River Flood Outlook"
// and an issue text as long as the sample's once was): white columns
// between the title's last letter and the first key's swatch.
TEST_F(OutlookLayer, LegendKeysStandClearOfTheTitle)
{
    state.hydro.rivers.Outlook.IssuedText = QStringLiteral("SAMPLE DATA - Issued 29 Aug 2005 12 UTC");
    Draw(MapExtent{33, 99, 27, 91}, "flood_outlook_long_title.png");
    const QImage& img = canvas.Image();
    const QRgb kBlack = qRgb(0, 0, 0) & 0xFFFFFF;
    // The first swatch: the leftmost of six columns in a row black from 589
    // to 595 (the possible-flooding key is black, 19 by 9 pixels at row
    // 592; no letter is that wide).
    auto solid = [&](int x) {
        for (int y = 589; y <= 595; ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) != kBlack)
                return false;
        return true;
    };
    int swatch = -1;
    for (int x = 40, run = 0; x < img.width() && swatch < 0; ++x) {
        run = solid(x) ? run + 1 : 0;
        if (run == 6)
            swatch = x - 5;
    }
    ASSERT_GT(swatch, 0) << "no legend swatch";
    int white = 0;
    for (int x = swatch - 1; x > 16; --x) {
        bool clear = true;
        for (int y = 586; y <= 598 && clear; ++y)
            clear = qGray(img.pixel(x, y)) > 200;
        if (!clear)
            break;
        ++white;
    }
    EXPECT_GE(white, 8) << "the title runs into the first key at x " << swatch;
    EXPECT_GT(Dark(QRect(16, 586, swatch - 16 - white, 12)), 100) << "the title";
}

TEST_F(OutlookLayer, NoFloodingBandWithoutLegendOrPolygons)
{
    state.hydro.rivers.Outlook = FloodOutlook{};
    state.hydro.rivers.Outlook.NoFlooding = -1;
    Draw(MapExtent{33, 99, 27, 91}, "flood_outlook_none.png");
    int swatch = 0, ink = 0;
    for (int x = 0; x < 800; ++x)
        for (int y = 586; y < 599; ++y) {
            const QRgb c = canvas.Image().pixel(x, y) & 0xFFFFFF;
            swatch += c == (qRgb(255, 0, 0) & 0xFFFFFF) || c == (qRgb(0, 0, 255) & 0xFFFFFF);
            ink += qGray(c) < 100;
        }
    EXPECT_EQ(swatch, 0);
    EXPECT_GT(ink, 100) << "the title with NO FLOODING EXPECTED";
}

TEST_F(OutlookLayer, RiversAndLakesUpToThirtyDegrees)
{
    state.hydro.FloodMode = -1;
    state.hydro.FloodOutlookShown = 0;
    RiversAndLakes& s = state.hydro.rivers.Shapes;
    s.RiverPoints = {{28.5f, 98.0f, 1}, {28.5f, 96.0f, 0}};
    s.RiverLinePointCounts = {2};
    s.RiverPixels.resize(2);
    s.RiverBatches = {{0, 0, 1}};
    // A lake whose west corner lies far off the map.
    s.LakePoints = {{32.0f, 92.5f, 1}, {32.0f, 92.0f, 0}, {32.5f, 150.0f, 0}};
    s.LakePolyPointCounts = {3};
    s.LakePixels.resize(3);
    s.RiversLakesLoaded = -1;
    for (const auto& c : {std::pair<MapExtent, bool>{MapExtent{44, 110, 20, 80}, true},
                          std::pair<MapExtent, bool>{MapExtent{44, 111, 20, 80}, false}}) {
        Draw(c.first, c.second ? "rivers_30.png" : "rivers_31.png");
        EXPECT_EQ(Pixel(28.5, 97.0) == (qRgb(0, 0, 255) & 0xFFFFFF), c.second)
            << "river at span " << SpanLonDeg(c.first);
    }
    // The clamped corner keeps the lake's visible edge: its outline crosses 32.0 N.
    Draw(MapExtent{33, 99, 27, 91}, "lakes_clamped.png");
    EXPECT_EQ(Pixel(32.0, 92.25) & 0xFFFFFF, 0u) << "the lake's south edge";
    EXPECT_EQ(s.LakePixels[2].x(), -(800 + 1000)) << "held at the map width plus 1000 pixels";
}

}  // namespace
