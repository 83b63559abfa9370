// The heavier storm layers with the base map kept: the wind-swath display
// (219 filled hourly polygons, the outline base map and the single-track plot
// laid over them) and the single-track display with stripes, flags, strike
// probabilities, wind tags, the information box and annotations all on. A
// display change or an option toggle must stay well below a 60 Hz frame.
// At 1920x1080 with advisory 26's seven watch and warning entries, the single-
// track display and the wind-swath display (with and without the warnings)
// must each stay within a quarter of that frame, 4.2 ms, and so must each
// hour step of the forecast animation with the watches and warnings shown.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/Katrina26Warnings.h"

namespace {

QGuiApplication& LayersApp()
{
    static int argc = 1;
    static char arg0[] = "bench_plot_layers";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

bool LoadKatrina26(ProgramState& state, RecordingReporter& reporter)
{
    const QString appDir = QStringLiteral(MAROVANE_APPDIR_SRC);
    if (!LoadStormFile(state.core, appDir + QStringLiteral("/data/K_2005.STM"), reporter).Loaded)
        return false;
    for (int i = 1; i <= state.core.AdvyCount; ++i)
        if (state.core.AdvyRecs[i].AdvyNumber == 26)
            state.core.ActiveAdvy = i;
    LoadReferenceTables(appDir, state.core.Tables, reporter);
    LoadMapFiles(state.map, appDir, reporter);
    state.map.Extent = MapExtent{35, 95, 25, 80};
    return SetKatrina26Warnings(state);
}

void ClearWarnings(ProgramState& state)
{
    AdvyRec& a = state.core.AdvyRecs[state.core.ActiveAdvy];
    for (size_t k = 0; k < a.WarnType.size(); ++k)
        a.WarnType[k] = 0;
}

void RunCached(benchmark::State& bs, int displayMode, bool allLayers, QSize size = QSize(1024, 700),
               bool warnings = true, bool smooth = false, bool hourly = false)
{
    LayersApp();
    ProgramState state;
    RecordingReporter reporter;
    if (!LoadKatrina26(state, reporter)) {
        bs.SkipWithError("appdir/data/K_2005.STM could not be loaded");
        return;
    }
    if (!warnings)
        ClearWarnings(state);
    state.mainwindow.DisplayMode = static_cast<int16_t>(displayMode);
    if (allLayers) {
        state.plot.ShowWarnFlags = -1;
        state.plot.ProbabilitiesOn = -1;
        state.plot.WindTagsOn = -1;
        state.plot.InfoBoxOn = -1;
        state.plot.AnnotOn = -1;
        for (int i = 0; i < 20; ++i)
            state.core.Settings.WindTags.Tags.push_back({27.0f + i * 0.2f, 92.0f - i * 0.2f});
        AnnotationRec note;
        note.AnchorY = 33.5f;
        note.AnchorX = 93.0f;
        note.AnnotationText = QStringLiteral("Shelters open at noon\r\nCounty EOC level 1");
        state.plot.Annotations.Items.push_back(note);
    }
    PlotLayerRegistry registry;
    InstallStormLayers(registry);
    ComputingPlotHooks hooks;
    StormPlotter plotter(PlotView(state), registry, hooks, reporter);
    MapCanvas canvas(size);
    canvas.SetAntialiasing(smooth);
    plotter.DoStandardPlot(canvas);
    if (!state.track.HasTrack) {
        bs.SkipWithError("the hourly track could not be computed");
        return;
    }
    int hour = 0;
    for (auto _ : bs) {
        if (hourly) {
            state.mainwindow.DisplayHour = static_cast<int16_t>(hour);
            hour = (hour + 1) % 73;
        }
        plotter.PlotStormOnMap(canvas);
    }
    if (hourly && plotter.BaseMapDrawCount() != 1)
        bs.SkipWithError("the base map was drawn again inside the loop");
}

const QSize kFullHd(1920, 1080);

void BM_WindSwathDisplayCached(benchmark::State& bs)
{
    RunCached(bs, 3, false);
}
BENCHMARK(BM_WindSwathDisplayCached)->Unit(benchmark::kMillisecond);

void BM_SingleTrackAllStormLayersCached(benchmark::State& bs)
{
    RunCached(bs, 1, true);
}
BENCHMARK(BM_SingleTrackAllStormLayersCached)->Unit(benchmark::kMillisecond);

void BM_SingleTrackWarningsDisplay1080(benchmark::State& bs)
{
    RunCached(bs, 1, false, kFullHd);
}
BENCHMARK(BM_SingleTrackWarningsDisplay1080)->Unit(benchmark::kMillisecond);

void BM_WindSwathDisplay1080(benchmark::State& bs)
{
    RunCached(bs, 3, false, kFullHd, false);
}
BENCHMARK(BM_WindSwathDisplay1080)->Unit(benchmark::kMillisecond);

void BM_WindSwathWarningsDisplay1080(benchmark::State& bs)
{
    RunCached(bs, 3, false, kFullHd);
}
BENCHMARK(BM_WindSwathWarningsDisplay1080)->Unit(benchmark::kMillisecond);

// The same displays on the screen's canvas, which draws smooth (antialiased).
void BM_SingleTrackWarningsDisplay1080Smooth(benchmark::State& bs)
{
    RunCached(bs, 1, false, kFullHd, true, true);
}
BENCHMARK(BM_SingleTrackWarningsDisplay1080Smooth)->Unit(benchmark::kMillisecond);

void BM_WindSwathDisplay1080Smooth(benchmark::State& bs)
{
    RunCached(bs, 3, false, kFullHd, false, true);
}
BENCHMARK(BM_WindSwathDisplay1080Smooth)->Unit(benchmark::kMillisecond);

void BM_WindSwathWarningsDisplay1080Smooth(benchmark::State& bs)
{
    RunCached(bs, 3, false, kFullHd, true, true);
}
BENCHMARK(BM_WindSwathWarningsDisplay1080Smooth)->Unit(benchmark::kMillisecond);

// The hour-by-hour loop of the forecast animation on the screen's canvas:
// each tick shows the next hour (storm symbol and wind rings move, the base
// map stays). With advisory 26's watches and warnings its tick must stay
// within a quarter frame, 4.2 ms; the same loop without them, in the same
// run, is the reference the warnings' share is read against.
void BM_HourLoopWarnings1080Smooth(benchmark::State& bs)
{
    RunCached(bs, 1, false, kFullHd, true, true, true);
}
BENCHMARK(BM_HourLoopWarnings1080Smooth)->Unit(benchmark::kMillisecond);

void BM_HourLoopNoWarnings1080Smooth(benchmark::State& bs)
{
    RunCached(bs, 1, false, kFullHd, false, true, true);
}
BENCHMARK(BM_HourLoopNoWarnings1080Smooth)->Unit(benchmark::kMillisecond);

void BM_HourLoopWarnings1080(benchmark::State& bs)
{
    RunCached(bs, 1, false, kFullHd, true, false, true);
}
BENCHMARK(BM_HourLoopWarnings1080)->Unit(benchmark::kMillisecond);

}  // namespace
