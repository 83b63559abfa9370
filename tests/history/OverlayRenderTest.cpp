// Two Katrina advisories overlaid in the multi-track display, drawn
// offscreen over the real Gulf coast: advisory 26 displayed, advisory 20
// ticked in the advisory list. The overlay's hourly marks and the legend
// band are checked at their pixels; the image is saved for a person to look at.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QGuiApplication>

#include "OverlayTestSupport.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "history/OverlayPanel.h"
#include "plot/HourlyComputation.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StandInLayers.h"
#include "plot/StormPlotter.h"

namespace {

class OverlayRender : public ::testing::Test, public OverlayWorld {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_history_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
    void SetUp() override
    {
        ASSERT_TRUE(Load(QStringLiteral("K_2005.STM")));
        RecordingReporter r;
        ASSERT_TRUE(LoadMapFiles(ps.map, ps.core.AppDir, r));
        // The northern Gulf: 95..80 W, 25..35 N on 600 x 400 pixels, 40 px a degree.
        ps.map.Extent = MapExtent{35, 95, 25, 80};
        ps.map.BaseMapCached = 0;
        InstallSpecialDisplayStandIns(registry);
        plotter = std::make_unique<StormPlotter>(PlotView(ps), registry, hooks, reporter);
        canvas = std::make_unique<MapCanvas>(QSize(600, 400));
    }
    void TearDown() override
    {
        if (canvas)
            canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(saveAs));
    }
    int IndexOf(int advyNumber) const
    {
        for (int i = 1; i <= ps.core.AdvyCount; ++i)
            if (ps.core.AdvyRecs[static_cast<size_t>(i)].AdvyNumber == advyNumber &&
                ps.core.AdvyRecs[static_cast<size_t>(i)].AdvyKind == 1)
                return i;
        return 0;
    }
    QRgb Pixel(QPoint p) const { return canvas->Image().pixel(p) & 0xFFFFFF; }
    // Hourly positions 1..72 of a slot's track that show black on the map.
    int BlackTrackPixels(const OverlayRec& slot) const
    {
        int black = 0;
        const QRect inside(0, 20, 600, 380);  // below the legend band
        for (int h = 1; h <= 72; ++h) {
            const QPoint p = ps.map.Transform.ToPixel(slot.HourlyLat[static_cast<size_t>(h)],
                                                      slot.HourlyLon[static_cast<size_t>(h)]);
            if (inside.contains(p) && Pixel(p) == 0x000000u)
                ++black;
        }
        return black;
    }

    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<MapCanvas> canvas;
    QString saveAs = QStringLiteral("katrina-20-over-26.png");
};

TEST_F(OverlayRender, TwoKatrinaAdvisoriesInTheMultiTrackDisplay)
{
    const int i26 = IndexOf(26), i20 = IndexOf(20);
    ASSERT_GT(i26, 0);
    ASSERT_GT(i20, 0);
    ps.core.ActiveAdvy = i26;
    ps.core.FiveDayMode = 0;
    OverlayPanel panel(ps, host, reporter);
    panel.ClickOverlayAdvyBtnEvent();
    ps.core.ActiveAdvy = i26;  // the advisory list keeps what is displayed
    ps.history.ListBox.Items[static_cast<size_t>(ps.core.AdvyCount - i20)].Ticked = true;
    ps.history.ListBox.CurrentItem = ps.core.AdvyCount - i20;
    panel.ExecuteOverlay();
    ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    ASSERT_EQ(ps.mainwindow.DisplayMode, 2);
    ASSERT_EQ(ps.plot.OverlayPlotCount, 2);
    ASSERT_EQ(ps.core.ActiveAdvy, i26);
    const OverlayRec overlay = ps.plot.Overlays[2];
    ASSERT_EQ(overlay.AdvyIndex, i20);
    ASSERT_EQ(overlay.State, 1);

    // The same map without the overlay, for contrast.
    ps.mainwindow.DisplayMode = 1;
    plotter->DoStandardPlot(*canvas);
    canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("katrina-26-alone.png")));
    const int blackAlone = BlackTrackPixels(overlay);

    ps.mainwindow.DisplayMode = 2;
    plotter->DoStandardPlot(*canvas);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    // The hourly track of advisory 20 is marked in black along its length.
    const int blackOverlay = BlackTrackPixels(overlay);
    EXPECT_GE(blackOverlay - blackAlone, 30) << blackAlone << " " << blackOverlay;
    // The legend band: white, with the displayed storm's mark and the
    // overlay's mark in the first two columns.
    EXPECT_EQ(Pixel(QPoint(590, 3)), 0xFFFFFFu);
    const QPoint firstMark(ps.map.Transform.RoundX(95 - 0.5) - 8, 6);
    const QPoint secondMark(ps.map.Transform.RoundX(95 - 3.75 - 0.5) - 8, 6);
    EXPECT_EQ(Pixel(firstMark), 0x000000u);
    EXPECT_EQ(Pixel(secondMark), 0x000000u);
    // The displayed advisory's own symbol stays where advisory 26 puts it.
    const AdvyPointRec& now = ps.core.AdvyRecs[static_cast<size_t>(i26)].Points[0];
    const QPoint centre = ps.map.Transform.ToPixel(now.Lat, now.Lon);
    EXPECT_EQ(Pixel(centre + QPoint(5, 5)), 0xFFFFFFu);
}

}  // namespace
