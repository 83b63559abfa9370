// The Atlantic season of 1992 drawn offscreen over the real map of Florida
// and the Gulf: Andrew's track boxes carry the colour of their wind class,
// the first point of a track and the points without a position get no box,
// the title band and legend sit along the top, and the drawing counts the
// season's major hurricanes. The image is saved for a person to look at.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QGuiApplication>

#include "OverlayTestSupport.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "history/ChosenTracks.h"
#include "history/HistoricalScan.h"
#include "history/HistoricalScanLayer.h"
#include "history/YearlyPlot.h"
#include "history/YearlyPlotLayer.h"
#include "plot/HourlyComputation.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StandInLayers.h"
#include "plot/StormPlotter.h"

namespace {

class YearlyRender : public ::testing::Test, public OverlayWorld {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_history_yearly_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
    void SetUp() override
    {
        RecordingReporter r;
        ASSERT_TRUE(LoadMapFiles(ps.map, ps.core.AppDir, r));
        // 95..75 W, 20..35 N on 600 x 450 pixels: 30 px a degree.
        ps.map.Extent = MapExtent{35, 95, 20, 75};
        ps.map.BaseMapCached = 0;
        auto& colors = ps.core.Settings.Colors.SlotColor;
        colors[Wind34Slot] = LegacyRGB(0, 200, 0, true);
        colors[Wind50Slot] = LegacyRGB(255, 160, 0, true);
        colors[Wind64Slot] = LegacyRGB(230, 0, 200, true);
        InstallSpecialDisplayStandIns(registry);
        registry.Set(LayerSlot::YearlyPlot, std::make_unique<YearlyPlotLayer>(ps.history));
        registry.Set(LayerSlot::HistoricalScan, std::make_unique<HistoricalScanLayer>(ps.history));
        plotter = std::make_unique<StormPlotter>(PlotView(ps), registry, hooks, reporter);
        canvas = std::make_unique<MapCanvas>(QSize(600, 450));
    }
    void TearDown() override
    {
        if (canvas)
            canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("yearly-1992.png")));
    }
    QRgb Pixel(QPoint p) const { return canvas->Image().pixel(p) & 0xFFFFFF; }
    QRgb Rgb(uint32_t legacy) const { return ToQColor(legacy).rgb() & 0xFFFFFF; }
    const YearlyTrackRec& Storm(const char* name) const
    {
        for (int i = 1; i <= ps.history.YearlyStormCount; ++i)
            if (ps.history.YearlyTracks[static_cast<size_t>(i)].Name.startsWith(QLatin1String(name)))
                return ps.history.YearlyTracks[static_cast<size_t>(i)];
        static const YearlyTrackRec none;
        return none;
    }

    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<MapCanvas> canvas;
};

TEST_F(YearlyRender, AtlanticNineteenNinetyTwo)
{
    ASSERT_TRUE(ComputeYearlyPlot(ps.history, 1, 1992, ps.core.AppDir, reporter));
    ps.mainwindow.DisplayMode = 8;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    const MapTransform& t = ps.map.Transform;
    const YearlyTrackRec& andrew = Storm("ANDREW");
    ASSERT_EQ(andrew.PointCount, 52);

    struct BoxCase {
        int point;  // the box drawn at this point is filled by the previous point's wind
        uint32_t fill;
        const char* what;
    };
    const auto& c = ps.core.Settings.Colors.SlotColor;
    const BoxCase boxes[] = {
        {34, c[Wind64Slot], "08/24 06 UTC over the Bahamas, 125 kt before it"},
        {36, c[Wind64Slot], "08/24 18 UTC in the Gulf, 115 kt before it"},
        {46, c[Wind34Slot], "08/27 06 UTC inland, 35 kt before it"},
    };
    for (const BoxCase& b : boxes) {
        SCOPED_TRACE(b.what);
        const QPoint p = t.ToPixel(andrew.Lat[static_cast<size_t>(b.point)], andrew.Lon[static_cast<size_t>(b.point)]);
        std::string dump;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx)
                dump += " " + std::to_string(Pixel(p + QPoint(dx, dy)));
            dump += "\n";
        }
        // Inside the box, off the track line (which runs roughly east-west here).
        EXPECT_EQ(Pixel(p + QPoint(1, 1)), Rgb(b.fill)) << dump;
        EXPECT_EQ(Pixel(p + QPoint(-2, -2)), Rgb(b.fill)) << dump;
        // The box's black outline.
        EXPECT_EQ(Pixel(p + QPoint(-3, 1)), 0x000000u) << dump;
    }
    // A box below 34 kt is hollow: the map shows through it.
    {
        const QPoint p = t.ToPixel(andrew.Lat[48], andrew.Lon[48]);  // 08/27 18, 30 kt before it
        const QRgb inside = Pixel(p + QPoint(2, 2));
        EXPECT_NE(inside, Rgb(c[Wind34Slot]));
        EXPECT_NE(inside, Rgb(c[Wind50Slot]));
        EXPECT_NE(inside, Rgb(c[Wind64Slot]));
    }
    // Andrew reached 150 kt: the season counts at least that major hurricane.
    EXPECT_GE(ps.history.YearlyHurricaneCount, 1);
    // The title band: white along the top, with dark title text at its left.
    EXPECT_EQ(Pixel(QPoint(300, 1)), 0xFFFFFFu);
    int black = 0;
    for (int x = t.RoundX(95 - 20.0 / 30); x < 200; ++x)
        for (int y = 1; y < 14; ++y)
            black += qGray(Pixel(QPoint(x, y))) < 100 ? 1 : 0;  // the text is smoothed
    EXPECT_GT(black, 20);
    // The legend's three boxes in the wind-class colours.
    for (int k = 0; k < 3; ++k) {
        const QPoint tp = t.ToPixel(35.0, 95 - 20.0 * (3 + k) / 6);
        EXPECT_EQ(Pixel(tp + QPoint(-10, 7)), Rgb(c[Wind34Slot + k])) << k;
    }
}

// Camille 1969 chosen from a scan around New Orleans: the red box, the
// track's 6-hour boxes in the wind-class colours, the title band.
TEST_F(YearlyRender, HistoricalScanOfCamille)
{
    ScanCriteria c;
    c.YearFrom = c.YearTo = 1969;
    c.MonthFrom = 1, c.MonthTo = 12;
    c.Cats = {0, 0, 0, 0, 0, -1};
    c.TopLat = 31.95f, c.BottomLat = 27.95f, c.LeftLon = 92.07f, c.RightLon = 88.07f;
    const ScanSearchResult r = SearchHistoricalTracks(c, 1, TrackYearRangeOfBasin(1), ps.core.AppDir, 2026, reporter);
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Hits.size(), 1u);
    ps.history.Scan = c;
    ps.history.ScanHits = r.Hits;
    ps.history.ScanHitCount = 1;
    ps.history.ScanTracks =
        ComputeHistoricScanIndex(r.Hits, 1969, 1969, 1, TrackYearRangeOfBasin(1), ps.core.AppDir, reporter);
    ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    ps.history.ScanSelectedCount = 1;
    ps.history.ScanAllAreas = 0;
    ps.mainwindow.DisplayMode = 9;
    plotter->DoStandardPlot(*canvas);
    canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("scan-camille-1969.png")));
    const MapTransform& t = ps.map.Transform;
    // The red box's west edge, halfway down (3 pixels wide).
    const QPoint west = t.ToPixel(29.95, 92.07);
    EXPECT_EQ(Pixel(west), 0xFF0000u);
    // The box at 08/17 06 UTC (24.2 N 86.5 W) carries the class of the point
    // before it (130 kt): the 64-kt colour.
    const auto& colours = ps.core.Settings.Colors.SlotColor;
    const QPoint p = t.ToPixel(24.2, 86.5);
    EXPECT_EQ(Pixel(p + QPoint(1, 1)), Rgb(colours[Wind64Slot]));
    EXPECT_EQ(ps.history.HistScanPlotted, -1);
    // The two-line title band is white at its right end.
    EXPECT_EQ(Pixel(QPoint(598, 25)), 0xFFFFFFu);
}

// A count left without records (a failed collection) draws only the title.
TEST_F(YearlyRender, ACountWithoutRecordsDrawsNoStorm)
{
    ps.history.YearlyTracks.clear();
    ps.history.YearlyStormCount = 3;
    ps.mainwindow.DisplayMode = 8;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(ps.history.YearlyHurricaneCount, 0);
    EXPECT_EQ(Pixel(QPoint(300, 1)), 0xFFFFFFu);
}

TEST(YearlyPlotTitleText, ReadsAsTheTitleBand)
{
    EXPECT_EQ(YearlyPlotTitle(1, 1992, 7), QStringLiteral("Yearly ATLANTIC Storm Tracks for  1992 - (7)"));
    EXPECT_EQ(YearlyPlotTitle(4, 2004, 30), QStringLiteral("Yearly WESTERN PAC Storm Tracks for  2004 - (30)"));
    EXPECT_EQ(YearlyPlotTitle(0, 2004, 0), QStringLiteral("YearlyStorm Tracks for  2004 - (0)"));
}

}  // namespace
