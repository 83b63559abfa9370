// One average-error cone at 1920 x 1080 over Katrina 2005 advisory 26: the
// circles alone, the circles with the traced outline, and the whole cone
// display (cone, fringe, map and track laid over, advisory 26's watches and
// warnings) through the storm plot: redrawn as it stands (within a quarter of
// a 60 Hz frame, 4.2 ms) and after each change of extent (within 50 ms).
// The redraw as it stands is also measured on the screen's canvas, which
// draws smooth (antialiased), within the same 4.2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>

#include "basemap/BaseMapPainter.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapWindowHooks.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/Katrina26Warnings.h"
#include "whatif/AvgErrorCone.h"
#include "whatif/ConeMembership.h"
#include "whatif/ErrorConeLayers.h"
#include "whatif/RegionOutline.h"

namespace {

struct Katrina {
    ProgramState state;
    RecordingReporter reporter;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(1920, 1080)};
    bool ok = false;

    explicit Katrina(bool smooth = false)
    {
        canvas.SetAntialiasing(smooth);
        static int argc = 1;
        static char arg0[] = "bench_whatif";
        static char* argv[] = {arg0, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
        const QString app = QStringLiteral(MAROVANE_APPDIR_SRC);
        const QString storm = app + "/data/K_2005.STM";
        auto table = ReadCtyEdges(app + "/ctyedges.dat");
        if (!table || !QFileInfo::exists(storm))
            return;
        state.map.Counties = table->Counties;
        state.map.States = table->States;
        state.core.AppDir = app;
        LoadMapFiles(state.map, app, reporter);
        LoadReferenceTables(app, state.core.Tables, reporter);
        if (!LoadStormFile(state.core, storm, reporter).Loaded)
            return;
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        if (!SetKatrina26Warnings(state))
            return;
        state.map.Extent = MapExtent{48, 100, 22, 66};
        state.mainwindow.DisplayMode = 6;
        InstallStormLayers(registry);
        InstallWhatIfLayers(registry, state.whatif);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
        plotter->DoStandardPlot(canvas);
        ok = state.track.HasTrack;
    }
};

Katrina& Fixture()
{
    static Katrina k;
    return k;
}

Katrina& SmoothFixture()
{
    static Katrina k(true);
    return k;
}

void BM_ConeCircles(benchmark::State& st)
{
    Katrina& k = Fixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    const TrackState& tr = k.state.track;
    for (auto _ : st) {
        CopyTrackToCone(k.state.whatif, tr);
        ComputeAvgErrPlot(k.state.whatif, k.state.core.Basin.AvgErr, tr.LastFcstHour, tr.FcstPointHours[2],
                          tr.Radius34Kt, false, k.canvas.Transform());
        benchmark::DoNotOptimize(k.state.whatif.ErrorCirclePoints);
    }
}
BENCHMARK(BM_ConeCircles);

void BM_ConeMembershipOfEveryCounty(benchmark::State& st)
{
    Katrina& k = Fixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    for (auto _ : st) {
        IsInErrorSwath(k.state.whatif, k.state.track, k.state.core.Basin.AvgErr, k.canvas.Transform(), true,
                       k.state.map.Counties, nullptr);
        benchmark::DoNotOptimize(k.state.map.Counties.data());
    }
}
BENCHMARK(BM_ConeMembershipOfEveryCounty)->Unit(benchmark::kMillisecond);

void RunConeDisplayWithFringe(benchmark::State& st, Katrina& k)
{
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    k.state.whatif.ErrorPlusWinds = -1;
    for (auto _ : st)
        k.plotter->PlotStormOnMap(k.canvas);
    k.state.whatif.ErrorPlusWinds = 0;
}

void BM_ConeDisplayWithFringe(benchmark::State& st)
{
    RunConeDisplayWithFringe(st, Fixture());
}
BENCHMARK(BM_ConeDisplayWithFringe)->Unit(benchmark::kMillisecond);

void BM_ConeDisplayWithFringeSmooth(benchmark::State& st)
{
    RunConeDisplayWithFringe(st, SmoothFixture());
}
BENCHMARK(BM_ConeDisplayWithFringeSmooth)->Unit(benchmark::kMillisecond);

// Each redraw on a new extent: the base map, the circles, both traced
// outlines and the picture under the laid-over plot are all made anew.
void RunNewExtent(benchmark::State& st, bool smooth)
{
    Katrina& k = Fixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    MapCanvas canvas(k.canvas.Size());
    canvas.SetAntialiasing(smooth);
    k.state.whatif.ErrorPlusWinds = -1;
    const MapExtent extents[2] = {MapExtent{48, 100, 22, 66}, MapExtent{47, 99, 21, 65}};
    int n = 0;
    for (auto _ : st) {
        k.state.map.Extent = extents[n++ % 2];
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, k.state.map, MapExtentSettings{}, {}, canvas.Size(), mapHooks);
        k.state.map.BaseMapCached = 0;
        k.plotter->PlotStormOnMap(canvas);
    }
    k.state.whatif.ErrorPlusWinds = 0;
    k.state.map.Extent = extents[0];
    k.state.map.BaseMapCached = 0;
}

void BM_ConeDisplayWithFringeNewExtent(benchmark::State& st)
{
    RunNewExtent(st, false);
}
BENCHMARK(BM_ConeDisplayWithFringeNewExtent)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on the map window's canvas, which draws smooth (antialiased).
void BM_ConeDisplayWithFringeNewExtentSmooth(benchmark::State& st)
{
    RunNewExtent(st, true);
}
BENCHMARK(BM_ConeDisplayWithFringeNewExtentSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();

// The base map alone drawn anew at each of the two extents, for the share of
// the new-extent redraw that is not the cone's.
void BM_ConeBaseMapNewExtent(benchmark::State& st)
{
    Katrina& k = Fixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    MapCanvas canvas(k.canvas.Size());
    canvas.SetAntialiasing(st.range(0) != 0);
    const MapExtent extents[2] = {MapExtent{48, 100, 22, 66}, MapExtent{47, 99, 21, 65}};
    int n = 0;
    for (auto _ : st) {
        k.state.map.Extent = extents[n++ % 2];
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, k.state.map, MapExtentSettings{}, {}, canvas.Size(), mapHooks);
        k.state.map.BaseMapCached = 0;
        BaseMapPainter::DrawCurrentMap(canvas, k.state.map, k.plotter->View().BaseMapOptionsNow());
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    k.state.map.Extent = extents[0];
    k.state.map.BaseMapCached = 0;
}
BENCHMARK(BM_ConeBaseMapNewExtent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The cone display redrawn at a new extent of each span (degrees of
// longitude, around the northern Gulf), as a zoom or a pan leaves it: base
// map, circles, traced outlines, the laid-over plot, and the county cone
// list the zoom recomputes. The whole frame must stay within a quarter of a
// 60 Hz frame, 4.2 ms; the reference below measures the base map alone at
// the same extents, its share of the frame. The counters say which counties are in the
// cone and its fringe, so that a change of speed can be seen to keep them.
// The redraw walks the outlines and draws the stripes' picture on worker
// threads while the base map is drawn: the times are wall-clock times, what
// the user waits.
// What the process used so far: processor time of all its threads (the
// workers' share of a redraw included) and page faults taken.
struct ProcessUse {
    double cpuMs = 0;
    double faults = 0;
};

ProcessUse UseNow()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {ms(use.ru_utime) + ms(use.ru_stime), double(use.ru_minflt + use.ru_majflt)};
}

// Per redraw, as counters: processor time of every thread (steadier than
// the wall-clock time on a busy machine) and page faults (a picture of the
// canvas's size made or cleared in new memory takes one per 4 KiB).
void CountUsePerRedraw(benchmark::State& st, const ProcessUse& before)
{
    const ProcessUse after = UseNow();
    const double n = std::max<double>(1.0, static_cast<double>(st.iterations()));
    st.counters["cpu_ms_all_threads"] = (after.cpuMs - before.cpuMs) / n;
    st.counters["faults"] = (after.faults - before.faults) / n;
}

std::array<MapExtent, 2> SpanExtents(double span)
{
    const double lat = 29, lon = 89, h = span * 9.0 / 16.0;
    const double shift = span / 50;
    return {MapExtent{float(lat + h / 2), float(lon + span / 2), float(lat - h / 2), float(lon - span / 2)},
            MapExtent{float(lat + h / 2 + shift), float(lon + span / 2 + shift), float(lat - h / 2 + shift),
                      float(lon - span / 2 + shift)}};
}

enum class SpanFrame { Cone, SingleTrack, BaseMapOnly };

void RunSpan(benchmark::State& st, SpanFrame frame)
{
    const bool coneOn = frame == SpanFrame::Cone;
    Katrina& k = SmoothFixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    const auto extents = SpanExtents(static_cast<double>(st.range(0)));
    k.state.whatif.ErrorPlusWinds = -1;
    int n = 0;
    const ProcessUse use = UseNow();
    for (auto _ : st) {
        k.state.map.Extent = extents[static_cast<size_t>(n++ % 2)];
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, k.state.map, MapExtentSettings{}, {}, k.canvas.Size(), mapHooks);
        k.state.map.BaseMapCached = 0;
        if (coneOn) {
            k.plotter->PlotStormOnMap(k.canvas);
            IsInErrorSwath(k.state.whatif, k.state.track, k.state.core.Basin.AvgErr, k.canvas.Transform(), true,
                           k.state.map.Counties, nullptr);
        } else if (frame == SpanFrame::SingleTrack) {
            k.state.mainwindow.DisplayMode = 1;
            k.plotter->PlotStormOnMap(k.canvas);
            k.state.mainwindow.DisplayMode = 6;
        } else {
            BaseMapPainter::DrawCurrentMap(k.canvas, k.state.map, k.plotter->View().BaseMapOptionsNow());
        }
        benchmark::DoNotOptimize(k.canvas.Image().constBits());
    }
    CountUsePerRedraw(st, use);
    if (coneOn) {
        // The list at the first of the two extents, whatever the iteration count.
        k.state.map.Extent = extents[0];
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, k.state.map, MapExtentSettings{}, {}, k.canvas.Size(), mapHooks);
        k.state.map.BaseMapCached = 0;
        // Drawn there, so that the canvas's transform is that extent's.
        k.plotter->PlotStormOnMap(k.canvas);
        IsInErrorSwath(k.state.whatif, k.state.track, k.state.core.Basin.AvgErr, k.canvas.Transform(), true,
                       k.state.map.Counties, nullptr);
        double cone = 0, fringe = 0, coneSum = 0, fringeSum = 0;
        for (size_t i = 0; i < k.state.map.Counties.size(); ++i) {
            const CountyRec& c = k.state.map.Counties[i];
            cone += c.InErrorCone != 0;
            fringe += c.InConeFringe != 0;
            coneSum += c.InErrorCone != 0 ? double(i) : 0.0;
            fringeSum += c.InConeFringe != 0 ? double(i) : 0.0;
        }
        st.counters["cone"] = cone;
        st.counters["fringe"] = fringe;
        st.counters["cone_ids"] = coneSum;
        st.counters["fringe_ids"] = fringeSum;
    }
    k.state.whatif.ErrorPlusWinds = 0;
    k.state.map.Extent = MapExtent{48, 100, 22, 66};
    k.state.map.BaseMapCached = 0;
}

void BM_ConeNewExtentBySpan(benchmark::State& st)
{
    RunSpan(st, SpanFrame::Cone);
}
// Every span of the table, in wall-clock milliseconds.
void EverySpan(benchmark::internal::Benchmark* b)
{
    for (int span : {40, 34, 20, 10, 6, 4})
        b->Arg(span);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ConeNewExtentBySpan)->Apply(EverySpan);

void BM_ConeNewExtentBySpanBaseMapOnly(benchmark::State& st)
{
    RunSpan(st, SpanFrame::BaseMapOnly);
}
BENCHMARK(BM_ConeNewExtentBySpanBaseMapOnly)->Apply(EverySpan);

// The single-track display (advisory 26's track, wind rings and watches and
// warnings) redrawn at a new extent of each span, as a zoom or a pan leaves
// it, the whole frame counted: within the same quarter frame, 4.2 ms, read
// against the base map alone above.
void BM_SingleTrackNewExtentBySpan(benchmark::State& st)
{
    RunSpan(st, SpanFrame::SingleTrack);
}
BENCHMARK(BM_SingleTrackNewExtentBySpan)->Apply(EverySpan);

// The walk round the 3-day cone's circles and round its fringe's at a new
// extent of each span, the part of the new-extent redraw that neither the
// kept outlines nor the kept pictures can serve.
void BM_ConeOutlineWalkBySpan(benchmark::State& st)
{
    Katrina& k = SmoothFixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    const auto extents = SpanExtents(static_cast<double>(st.range(0)));
    const TrackState& tr = k.state.track;
    WhatIfState& w = k.state.whatif;
    CopyTrackToCone(w, tr);
    int n = 0;
    for (auto _ : st) {
        const MapTransform t = MapTransform::FromExtent(extents[static_cast<size_t>(n++ % 2)], k.canvas.Size());
        for (bool fringe : {true, false}) {
            ComputeAvgErrPlot(w, k.state.core.Basin.AvgErr, tr.LastFcstHour, tr.FcstPointHours[2], tr.Radius34Kt,
                              fringe, t);
            std::vector<int> counts(static_cast<size_t>(fringe ? kConeCircles : kConeCircles + 1), kCirclePoints);
            if (!fringe)
                counts.back() = 4;
            const int total = fringe ? kConeCircles * kCirclePoints : kErrorCirclePointCount;
            const MapRegion region = MapRegion::FromPolyPolygon(w.ErrorCirclePoints.data(), total, counts.data(),
                                                                static_cast<int>(counts.size()), Qt::WindingFill);
            const TracedOutline o = TraceRegionOutline(tr.HourlyLat[0], tr.HourlyLon[0], region, t, nullptr);
            benchmark::DoNotOptimize(o.WalkPoints);
        }
    }
}
BENCHMARK(BM_ConeOutlineWalkBySpan)->Arg(40)->Arg(34)->Arg(20)->Arg(10)->Arg(6)->Arg(4)->Unit(benchmark::kMillisecond);

// The resident memory of the process now, in kilobytes (0 where the
// system does not say).
double ResidentKb()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// Long use of the cone display: 500 zoom and pan steps over the spans of
// the table above, around the Gulf, each drawn with the county list made
// again, as the map window does. The counters are the peak resident memory
// of the process (kilobytes, from getrusage) after the steps, for the
// memory a long session with the cone shown keeps, and how much the
// resident memory grew from the first step's paint to the last step's
// (kilobytes; a session should end within 10 MB of its first paint).
void BM_ConeLongUseMemory(benchmark::State& st)
{
    Katrina& k = SmoothFixture();
    if (!k.ok) {
        st.SkipWithError("no Katrina storm file in the program folder");
        return;
    }
    k.state.whatif.ErrorPlusWinds = -1;
    const double spans[] = {40, 34, 20, 10, 6, 4, 6, 10, 20, 34};
    double firstPaintKb = 0;
    for (auto _ : st) {
        for (int step = 0; step < 500; ++step) {
            const double span = spans[step % 10];
            const auto extents = SpanExtents(span);
            MapExtent e = extents[static_cast<size_t>(step / 10 % 2)];
            // Panned a little further at each round of the spans.
            const float pan = static_cast<float>((step / 20 % 5) * span / 25);
            e.LeftLon += pan;
            e.RightLon += pan;
            k.state.map.Extent = e;
            RecordingMapHooks mapHooks;
            SetMapBoundaries(mapmode::Reapply, k.state.map, MapExtentSettings{}, {}, k.canvas.Size(), mapHooks);
            k.state.map.BaseMapCached = 0;
            k.plotter->PlotStormOnMap(k.canvas);
            IsInErrorSwath(k.state.whatif, k.state.track, k.state.core.Basin.AvgErr, k.canvas.Transform(), true,
                           k.state.map.Counties, nullptr);
            // The same extent again, as a repaint leaves it.
            k.plotter->PlotStormOnMap(k.canvas);
            if (step == 0)
                firstPaintKb = ResidentKb();
        }
        benchmark::DoNotOptimize(k.canvas.Image().constBits());
    }
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    st.counters["maxrss_kb"] = static_cast<double>(use.ru_maxrss);
    st.counters["rss_growth_kb"] = ResidentKb() - firstPaintKb;
    k.state.whatif.ErrorPlusWinds = 0;
    k.state.map.Extent = MapExtent{48, 100, 22, 66};
    k.state.map.BaseMapCached = 0;
}
BENCHMARK(BM_ConeLongUseMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
