// The storm layers drawn offscreen: Katrina 2005 advisory 26 over the real
// Gulf coast geography, in the single-track display and the briefing
// display, checked at pixels that matter. Every render is saved to the test
// output folder for a person to look at.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QGuiApplication>

#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "plot/HourlyComputation.h"
#include "plot/KatrinaFixture.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StandInLayers.h"
#include "plot/StormPlotter.h"
#include "plot/StormSymbolLayer.h"
#include "plot/TrackLabelLayer.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// Counts what the redraw asks of the window around it.
class CountingHooks : public ComputingPlotHooks {
public:
    bool ComputeHourlyArrays(PlotView& view, Reporter& reporter) override
    {
        ++computes;
        if (failNext) {
            failNext = false;
            return false;
        }
        return ComputingPlotHooks::ComputeHourlyArrays(view, reporter);
    }
    void CheckDecisionAlert(PlotView&) override { ++alerts; }
    void UpdateMainFormTitle(PlotView&) override { ++titles; }
    void SetWarningsButtonVisible(bool v) override { warnButton = v; }
    int computes = 0, alerts = 0, titles = 0;
    bool warnButton = false;
    bool failNext = false;
};

// A layer that records that it was called.
class ProbeLayer : public PlotLayer {
public:
    explicit ProbeLayer(int* calls) : calls_(calls) {}
    void Draw(PlotContext&) override { ++*calls_; }

private:
    int* calls_;
};

class PlotRender : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs that do not pass the test environment on still find the
        // corpus, the program folder and the output folder of this build.
        const std::pair<const char*, const char*> kEnv[] = {{"MAROVANE_CORPUS", PLOT_CORPUS_DIR},
                                                            {"MAROVANE_APPDIR_SRC", PLOT_APPDIR_SRC},
                                                            {"MAROVANE_TEST_OUT", PLOT_TEST_OUT}};
        for (const auto& [name, value] : kEnv)
            if (qEnvironmentVariableIsEmpty(name))
                qputenv(name, value);
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_plot_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        QString why;
        if (!LoadKatrina(state, &why))
            GTEST_SKIP() << why.toStdString();
        RecordingReporter r;
        geographyLoaded = LoadMapFiles(state.map, testsupport::SourceAppDir(), r);
        // The northern Gulf: 95..80 W, 25..35 N on 600 x 400 pixels, 40 px a degree.
        state.map.Extent = MapExtent{35, 95, 25, 80};
        state.map.BaseMapCached = 0;
        state.mainwindow.DisplayMode = 1;
        state.mainwindow.AnimateRunning = false;
        InstallSpecialDisplayStandIns(registry);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
        canvas = std::make_unique<MapCanvas>(QSize(600, 400));
    }

    void Save(const QString& name) { canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(name)); }
    QRgb Pixel(QPoint p) const { return canvas->Image().pixel(p) & 0xFFFFFF; }
    QPoint At(float lat, float lon) const { return state.map.Transform.ToPixel(lat, lon); }
    static QRgb Rgb(uint32_t legacy) { return ToQColor(legacy).rgb() & 0xFFFFFF; }

    ProgramState state;
    PlotLayerRegistry registry;
    CountingHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<MapCanvas> canvas;
    bool geographyLoaded = false;
};

}  // namespace

TEST_F(PlotRender, SingleTrackKatrinaAtKnownPixels)
{
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-single-track.png");
    ASSERT_TRUE(state.track.HasTrack) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(hooks.warnButton, AdvisoryHasWarnings(state.core.Active()));
    EXPECT_EQ(state.plot.ForecastAgency, "NHC");

    // The symbol: a 130-kt hurricane, white disc centred on 28.8 N 89.6 W.
    const QPoint centre = At(28.8f, 89.6f);
    EXPECT_EQ(centre, QPoint(216, 248));
    EXPECT_EQ(Pixel(centre + QPoint(5, 5)), 0xFFFFFFu);
    EXPECT_EQ(Pixel(centre + QPoint(-8, 6)), 0xFFFFFFu);

    // The 34-kt outline in its colour at the edge points, not inside the field.
    const uint32_t w34 = state.core.Settings.Colors.SlotColor[Wind34Slot];
    int onEdge = 0;
    for (int s : {3, 6, 9, 12, 15, 21, 24, 27, 30, 33}) {
        const GeoPoint e = state.track.WindEdge34[0][s];
        onEdge += Pixel(At(e.Lat, e.Lon)) == Rgb(w34);
        // Half way from the centre the field is not painted in the 34-kt colour.
        const QPoint mid = At((e.Lat + 28.8f) / 2, (e.Lon + 89.6f) / 2);
        EXPECT_NE(Pixel(mid), Rgb(w34)) << "sector " << s;
    }
    EXPECT_GE(onEdge, 8);
    // Well outside the 34-kt field (200 nm NE is about 3.5 degrees) no outline colour.
    EXPECT_NE(Pixel(At(33.5f, 84.0f)), Rgb(w34));

    // The caption band along the top, with the 34-kt swatch of the legend.
    EXPECT_EQ(Pixel(QPoint(5, 2)), 0xFFFFFFu);
    const int swatchX = state.map.Transform.RoundX(95 - 15.0 * 3 / 6) - 12;
    EXPECT_EQ(Pixel(QPoint(swatchX, 7)), Rgb(w34));
    // The band ends at 15 pixels; below it the map shows again.
    EXPECT_NE(Pixel(QPoint(5, 20)), 0xFFFFFFu);
}

TEST_F(PlotRender, StandardRedrawRecomputesOnlyWhenTheKeyChanges)
{
    plotter->DoStandardPlot(*canvas);
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 1);
    EXPECT_EQ(hooks.alerts, 1);
    EXPECT_EQ(plotter->BaseMapDrawCount(), 1);

    // Another advisory recomputes; so does the same index of another file.
    state.core.ActiveAdvy = 25;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 2);
    state.core.ActiveStormFile = QStringLiteral("/fixture/OTHER.STM");
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 3);
    // A loader forcing it with ComputedAdvy 0.
    state.plot.ComputedAdvy = 0;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 4);
    // Alerts off: no recheck.
    state.mainwindow.Flags.AlertEnabled = 0;
    state.core.ActiveAdvy = 26;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.alerts, 4);

    // A zoom drops the base map: drawn and kept again.
    state.map.BaseMapCached = 0;
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(plotter->BaseMapDrawCount(), 2);
}

TEST_F(PlotRender, FailedComputationKeepsNoKeyAndDrawsNoOldTrack)
{
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    state.core.ActiveAdvy = 25;
    hooks.failNext = true;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-failed-compute.png");
    EXPECT_FALSE(state.track.HasTrack);
    EXPECT_EQ(state.plot.ComputedAdvy, 0);
    // No symbol of advisory 26 is left at its old place.
    EXPECT_NE(Pixel(At(28.8f, 89.6f) + QPoint(5, 5)), 0xFFFFFFu);
    // The next redraw tries again and succeeds.
    plotter->DoStandardPlot(*canvas);
    EXPECT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.plot.ComputedAdvy, 25);
}

TEST_F(PlotRender, EllipseDisplayReturnsAtHourNine)
{
    state.mainwindow.Flags.ErrorEllipseMode = -1;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(state.mainwindow.DisplayHour, 9);
    EXPECT_EQ(state.mainwindow.Flags.EllipseHour, 9);
}

TEST_F(PlotRender, BriefingDisplayAtKnownPixels)
{
    state.mainwindow.DisplayMode = 6;
    state.mainwindow.Flags.BriefingMode = -1;
    state.mainwindow.Flags.LabelsOn = -1;
    state.mainwindow.Flags.LabelFcstPoints = -1;
    state.mainwindow.Flags.LabelTime = -1;
    state.mainwindow.Flags.LabelDayOfWeek = -1;
    state.mainwindow.Flags.LabelBold = -1;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-briefing.png");
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    // No caption band in the briefing display.
    EXPECT_NE(Pixel(QPoint(5, 2)), 0xFFFFFFu);
    // The +12 h point (30.6 N 89.6 W) is a black dot.
    const int h12 = state.track.FcstPointHours[2];
    const QPoint p12 = At(state.track.HourlyLat[h12], state.track.HourlyLon[h12]);
    EXPECT_EQ(Pixel(p12), 0x000000u);
    // Forecast labels were placed in the slots.
    EXPECT_GE(state.plot.Slots.LabelNudgeCount, 1);
}

TEST_F(PlotRender, MovedLabelStaysUntilTheNextStandardRedraw)
{
    state.mainwindow.DisplayMode = 6;
    state.mainwindow.Flags.BriefingMode = -1;
    state.mainwindow.Flags.LabelsOn = -1;
    plotter->DoStandardPlot(*canvas);
    ASSERT_GE(state.plot.Slots.LabelNudgeCount, 1);
    const LabelNudgeRec first = state.plot.Slots.LabelNudges[1];
    const int moved = MoveNearestLabel(state.plot.Slots, first.PlottedLat, first.PlottedLon);
    EXPECT_EQ(moved, 1);
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(state.plot.Slots.LabelNudges[1].Moved, -1);
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(state.plot.Slots.LabelNudges[1].Moved, 0);
}

TEST_F(PlotRender, NestedRedrawNeitherClearsNorDrawsRadii)
{
    plotter->DoStandardPlot(*canvas);
    // Paint a marker where the 34-kt outline runs, then redraw nested.
    const GeoPoint e = state.track.WindEdge34[0][9];
    const QPoint p = At(e.Lat, e.Lon);
    canvas->Painter().fillRect(QRect(p - QPoint(3, 3), QSize(7, 7)), Qt::magenta);
    state.map.OverlayRedraw = -1;
    plotter->PlotStormOnMap(*canvas);
    state.map.OverlayRedraw = 0;
    EXPECT_EQ(Pixel(p), QColor(Qt::magenta).rgb() & 0xFFFFFF);
}

TEST_F(PlotRender, HiddenStormPlotsLeaveTheBaseMap)
{
    int rainCalls = 0;
    plotter->DoStandardPlot(*canvas);
    hooks.titles = 0;
    state.mainwindow.Flags.StormPlotsHidden = -1;
    registry.Set(LayerSlot::Probabilities, std::make_unique<ProbeLayer>(&rainCalls));
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-hidden.png");
    EXPECT_EQ(hooks.titles, 0);
    EXPECT_EQ(rainCalls, 0);
    EXPECT_NE(Pixel(At(28.8f, 89.6f) + QPoint(5, 5)), 0xFFFFFFu);
}

TEST_F(PlotRender, LayersOfLaterSubsystemsAreCalledInTheirSlots)
{
    int calls = 0;
    registry.Set(LayerSlot::Warnings, std::make_unique<ProbeLayer>(&calls));
    registry.Set(LayerSlot::Annotations, std::make_unique<ProbeLayer>(&calls));
    plotter->DoStandardPlot(*canvas);
    // Warnings once; annotations in the map layers and again at the common end.
    EXPECT_EQ(calls, 3);
}

TEST_F(PlotRender, AnimationStopsTheTrackAtTheDisplayedHour)
{
    plotter->DoStandardPlot(*canvas);
    const int late = state.track.FcstPointHours[3];  // +24 h point, drawn at first
    const QPoint p = At(state.track.HourlyLat[late], state.track.HourlyLon[late]);
    EXPECT_EQ(Pixel(p), 0xFFFFFFu);  // a white forecast-point square
    state.mainwindow.LastMoveMode = 5;
    state.mainwindow.DisplayHour = 3;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-animation-hour3.png");
    EXPECT_NE(Pixel(p), 0xFFFFFFu);
}
