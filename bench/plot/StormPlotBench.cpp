// One redraw of the single-track display with the base map kept as the
// canvas picture: what every option toggle and every animation tick costs.
// Animation at 200 ms (and any redraw) must stay far below a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_plot";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_PlotStormOnMapSingleTrackCached(benchmark::State& bs)
{
    App();
    ProgramState state;
    RecordingReporter reporter;
    const QString appDir = QStringLiteral(MAROVANE_APPDIR_SRC);
    if (!LoadStormFile(state.core, appDir + QStringLiteral("/data/K_2005.STM"), reporter).Loaded) {
        bs.SkipWithError("appdir/data/K_2005.STM could not be loaded");
        return;
    }
    for (int i = 1; i <= state.core.AdvyCount; ++i)
        if (state.core.AdvyRecs[i].AdvyNumber == 26)
            state.core.ActiveAdvy = i;
    LoadMapFiles(state.map, appDir, reporter);
    state.map.Extent = MapExtent{35, 95, 25, 80};
    state.mainwindow.DisplayMode = 1;
    state.plot.LabelsOn = -1;

    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    StormPlotter plotter(PlotView(state), registry, hooks, reporter);
    MapCanvas canvas(QSize(1024, 700));
    plotter.DoStandardPlot(canvas);  // computes the track and keeps the base map
    if (!state.track.HasTrack) {
        bs.SkipWithError("the hourly track could not be computed");
        return;
    }
    int hour = 0;
    for (auto _ : bs) {
        state.mainwindow.DisplayHour = static_cast<int16_t>(hour);
        hour = (hour + 1) % 73;
        plotter.PlotStormOnMap(canvas);
    }
    if (plotter.BaseMapDrawCount() != 1)
        bs.SkipWithError("the base map was drawn again inside the loop");
}
BENCHMARK(BM_PlotStormOnMapSingleTrackCached)->Unit(benchmark::kMillisecond);

}  // namespace
