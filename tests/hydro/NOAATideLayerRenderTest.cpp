// The NOAA tide gage layer drawn through the storm plot's redraw over
// Katrina 2005 advisory 26: white circles outlined in black at the gages,
// the bold "T" beside them only on maps under 11 degrees wide, nothing while
// the gages are hidden. Images go to the test output folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "hydro/NOAATideGageLayer.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

class TideGageLayer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_hydro_tides_layer";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        const QString appDir = testsupport::SourceAppDir();
        auto table = ReadCtyEdges(appDir + "/ctyedges.dat");
        const QString storm = appDir + "/data/K_2005.STM";
        if (!table || !QFileInfo::exists(storm))
            GTEST_SKIP() << "no county table or Katrina storm file in the program folder";
        state.map.Counties = table->Counties;
        state.map.States = table->States;
        state.core.AppDir = appDir;
        ASSERT_TRUE(LoadMapFiles(state.map, appDir, reporter));
        ASSERT_TRUE(LoadStormFile(state.core, storm, reporter).Loaded);
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.mainwindow.DisplayMode = 1;
        InstallStormLayers(registry);
        InstallTideLayers(registry, state.hydro);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);

        TideState& t = state.hydro.tides;
        t.NOAATideGageCount = 2;
        // New Canal (Lake Pontchartrain) and Dauphin Island.
        t.NOAATideGagePositions = {{}, {30.03f, 90.11f}, {30.25f, 88.08f}};
        t.NOAATidePositionsLoaded = -1;
        state.hydro.NOAATideGagesShown = -1;
    }
    void Draw(const MapExtent& extent, const char* png)
    {
        state.map.Extent = extent;
        state.map.BaseMapCached = 0;
        plotter->DoStandardPlot(canvas);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
    QPoint At(double lat, double lon) const { return canvas.Transform().ToPixel(lat, lon); }
    QRgb Pixel(QPoint p) const { return canvas.Image().pixel(p) & 0xFFFFFF; }
    int Dark(QPoint from, QPoint to) const
    {
        int n = 0;
        for (int x = std::min(from.x(), to.x()); x <= std::max(from.x(), to.x()); ++x)
            for (int y = std::min(from.y(), to.y()); y <= std::max(from.y(), to.y()); ++y)
                n += canvas.Image().valid(x, y) && qGray(canvas.Image().pixel(x, y)) < 60;
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(800, 600)};
};

TEST_F(TideGageLayer, CirclesAndLabelsBySpan)
{
    // Radius in pixels of a radius in degrees of longitude at the gage.
    auto radiusPx = [this](double deg) { return std::abs(At(30.25, 88.08 - deg).x() - At(30.25, 88.08).x()); };

    // 8 degrees wide: radius span/80 = 0.1 degree; the bold "T" starts west
    // and north of the centre and covers it.
    Draw(MapExtent{32, 93, 27, 85}, "tide_gages_8deg.png");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const double span = state.map.MapSpanDeg;
    ASSERT_LT(span, 11);
    const QPoint c = At(30.25, 88.08);
    const int r = radiusPx(span / 80);
    ASSERT_GT(r, 6);
    EXPECT_GT(Dark(c + QPoint(r - 1, -1), c + QPoint(r + 1, 1)), 0) << "black outline east";
    EXPECT_GT(Dark(c + QPoint(-r - 1, -1), c + QPoint(-r + 1, 1)), 0) << "black outline west";
    EXPECT_EQ(Pixel(c + QPoint(0, r * 7 / 10)), 0xFFFFFFu) << "white inside";
    EXPECT_GT(Dark(c + QPoint(-2, -3), c + QPoint(2, 3)), 2) << "the T over the centre";

    // 20 degrees wide: span/160 and no label, so the centre is white.
    Draw(MapExtent{38, 100, 24, 80}, "tide_gages_20deg.png");
    ASSERT_GE(state.map.MapSpanDeg, 11);
    const QPoint c2 = At(30.25, 88.08);
    EXPECT_EQ(Pixel(c2), 0xFFFFFFu);
    const int r2 = radiusPx(state.map.MapSpanDeg / 160);
    EXPECT_GT(Dark(c2 + QPoint(r2 - 1, -1), c2 + QPoint(r2 + 1, 1)), 0);

    // Hidden: the water shows where the circle was.
    state.hydro.NOAATideGagesShown = 0;
    Draw(MapExtent{32, 93, 27, 85}, "tide_gages_hidden.png");
    EXPECT_NE(Pixel(c + QPoint(0, r * 7 / 10)), 0xFFFFFFu);
}

}  // namespace
