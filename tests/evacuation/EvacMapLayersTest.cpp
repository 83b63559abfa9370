// The two evacuation layers in the storm plot's redraw: the arcs and the bar
// graph drawn from their registry slots over the bundled Katrina storm.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "basemap/CountyConfig.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacMapLayers.h"
#include "plot/HourlyComputation.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// Where the test support finds no program folder, the path compiled in as EVAC_APPDIR_SRC is used.
QString AppDir()
{
    const QString app = testsupport::SourceAppDir();
    return app.isEmpty() ? QStringLiteral(EVAC_APPDIR_SRC) : app;
}

// Sets up a whole storm plot in order: counties first, because the evacuation data is read against
// them, then the storm, the evacuation data, the layers, and the plotter over the same registry.
// The plotter is declared after the members it was given, so it is destroyed before them.
class EvacLayers : public testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs once per test, but a process can hold one application object, so a second
        // test finds the first one's.
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_evacuation_layers";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        auto t = ReadCtyEdges(AppDir() + "/ctyedges.dat");
        const QString storm = AppDir() + "/data/K_2005.STM";
        if (!t || !QFileInfo::exists(storm))
            GTEST_SKIP() << "no county table or bundled Katrina storm in the program folder";
        state.map.Counties = t->Counties;
        state.map.States = t->States;
        state.core.AppDir = AppDir();
        ASSERT_TRUE(LoadStormFile(state.core, storm, reporter).Loaded);
        // The advisories count from 1. The loop runs down without a break, so the lowest matching
        // index wins, and ActiveAdvy stays as loaded when none matches.
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 23 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        GetEvacData(state.evac, AppDir(), state.map.Counties, state.map.States, reporter);
        ASSERT_GT(state.evac.EvacLocCount(), 0);
        state.map.Extent = MapExtent{34, 96, 22, 80};
        state.mainwindow.DisplayMode = 1;
        EvacLayerHooks h;
        h.ShowTidalFloodingWarning = [this] { ++tidalWarnings; };
        InstallEvacuationLayers(registry, state.evac, h);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(800, 600)};
    int tidalWarnings = 0;
};

TEST_F(EvacLayers, ArcsAndBarGraphDrawnFromTheirSlots)
{
    state.evac.DecisionArcCount = 1;
    // The chosen arcs start at slot 1; the value 0 is the first location in EvacLocs.
    state.evac.DecisionArcLocs[1] = 0;
    state.evac.DecisionArcsOn = -1;
    state.evac.BarGraphOn = -1;
    // A dirty graph has its rows worked out during the drawing, which then clears the flag.
    state.evac.BarGraphDirty = -1;
    plotter->DoStandardPlot(canvas);
    canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath("katrina23_evac_layers.png"));
    EXPECT_EQ(state.evac.DecisionArcsDrawn, -1);
    EXPECT_FALSE(state.evac.DecisionArcLabel.isEmpty());
    EXPECT_EQ(state.evac.BarGraphDirty, 0);
    EXPECT_EQ(static_cast<int>(state.evac.BarGraphRows.size()), state.evac.EvacLocCount());
    // Redrawing a graph whose rows fit the page neither beeps nor repeats a warning.
    state.evac.BarGraphSize = 3;
    plotter->PlotStormOnMap(canvas);
    plotter->PlotStormOnMap(canvas);
    EXPECT_EQ(reporter.beeps, 0);
    EXPECT_EQ(tidalWarnings, 0);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    // The full-map graph covers the map: its box is white left of the names.
    EXPECT_EQ(canvas.Image().pixel(4, 300) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(EvacLayers, SwitchedOffLayersLeaveTheirStateAlone)
{
    // Arcs on before any location was chosen draw nothing.
    state.evac.DecisionArcsOn = -1;
    plotter->DoStandardPlot(canvas);
    EXPECT_EQ(state.evac.DecisionArcsDrawn, 0);
    state.evac.DecisionArcsOn = 0;
    plotter->DoStandardPlot(canvas);
    EXPECT_EQ(state.evac.DecisionArcsDrawn, 0);
    // The rows stay empty because the graph was not switched on: they are filled while drawing,
    // not when the evacuation data is loaded.
    EXPECT_TRUE(state.evac.BarGraphRows.empty());
}

}  // namespace
