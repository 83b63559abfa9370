// A full base-map redraw of the Atlantic map at 1920x1080 from the bundled
// geography (background, grid with its marks, land, water, state lines,
// every county outline, names), against a bare QPainter fill and stroke of
// the same polygons and lines. The redraw should stay within 1.5 times the
// bare fill. The 12-degree close-up of the northern Gulf (36N-26N, 95W-83W:
// 2-pixel state lines, county lines, close-zoom marks and labels) should
// stay within the bare fill of the same map. On the screen's smooth canvas,
// projected anew as after a zoom, both maps should stay within their bare
// fills as well.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "basemap/BaseMapPainter.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapState.h"
#include "basemap/MapWindowHooks.h"
#include "core/Reporter.h"

namespace {

const QSize kSize(1920, 1080);

struct Fixture {
    MapState map;
    BaseMapOptions options;
    bool ok = false;
};

Fixture MakeFixture(const MapExtent& extent)
{
    static int argc = 1;
    static char arg0[] = "bench_basemap";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    Fixture x;
    RecordingReporter reporter;
    x.ok = LoadMapFiles(x.map, QStringLiteral(MAROVANE_APPDIR_SRC), reporter);
    if (!x.ok)
        std::fprintf(stderr, "%s\n", qPrintable(reporter.messages.join('\n')));
    x.map.Extent = extent;
    RecordingMapHooks hooks;
    SetMapBoundaries(mapmode::Reapply, x.map, MapExtentSettings{}, {}, kSize, hooks);
    return x;
}

Fixture& Data()
{
    static Fixture f = MakeFixture({55, 100, 0, 20});
    return f;
}

Fixture& CloseUp()
{
    static Fixture f = MakeFixture({36, 95, 26, 83});
    return f;
}

void BM_BaseMapRedraw(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    for (auto _ : state) {
        BaseMapPainter::DrawCurrentMap(canvas, f.map, f.options);
        // Every county outline, as a close-up map draws them.
        BaseMapPainter::DrawCounties(canvas, f.map);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_BaseMapRedraw)->Unit(benchmark::kMillisecond);

// The same redraw on the screen's canvas, which draws smooth (antialiased)
// lines and fills.
void BM_BaseMapRedrawSmooth(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    canvas.SetAntialiasing(true);
    for (auto _ : state) {
        BaseMapPainter::DrawCurrentMap(canvas, f.map, f.options);
        BaseMapPainter::DrawCounties(canvas, f.map);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_BaseMapRedrawSmooth)->Unit(benchmark::kMillisecond);

// The same polygons and lines with QPainter alone: projected each time, one
// polygon call per land and water polygon, one polyline per outline.
void BareFill(benchmark::State& state, Fixture& f)
{
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    QImage image(kSize, QImage::Format_RGB32);
    const MapTransform& t = f.map.Transform;
    std::vector<QPoint> pixels;
    auto project = [&](const PolySet& s) {
        pixels.resize(s.Points.size());
        for (size_t i = 0; i < s.Points.size(); ++i)
            pixels[i] = QPoint(static_cast<int>(std::lrint(t.X(s.Points[i].Lon))),
                               static_cast<int>(std::lrint(t.Y(s.Points[i].Lat))));
    };
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), QColor(200, 200, 255));
        p.setPen(QPen(Qt::black, 1));
        const GeographySet& g = f.map.Geo;
        for (const auto* s : {&g.Land, &g.Water}) {
            project(*s);
            p.setBrush(s == &g.Land ? QColor(180, 255, 180) : QColor(200, 200, 255));
            size_t at = 0;
            for (int n : s->PolyCounts) {
                p.drawPolygon(pixels.data() + at, n, Qt::WindingFill);
                at += static_cast<size_t>(n);
            }
        }
        for (const auto* s : {&g.States, &g.CountyLines}) {
            project(*s);
            size_t at = 0;
            for (int n : s->PolyCounts) {
                p.drawPolyline(pixels.data() + at, n);
                at += static_cast<size_t>(n);
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_BareQPainterFill(benchmark::State& state)
{
    BareFill(state, Data());
}
BENCHMARK(BM_BareQPainterFill)->Unit(benchmark::kMillisecond);

// The close-up base map as the program draws it when the extent changes.
void BM_CloseUpBaseMapRedraw(benchmark::State& state)
{
    Fixture& f = CloseUp();
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    for (auto _ : state) {
        BaseMapPainter::DrawCurrentMap(canvas, f.map, f.options);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_CloseUpBaseMapRedraw)->Unit(benchmark::kMillisecond);

void BM_CloseUpBareQPainterFill(benchmark::State& state)
{
    BareFill(state, CloseUp());
}
BENCHMARK(BM_CloseUpBareQPainterFill)->Unit(benchmark::kMillisecond);

// As after a zoom: the points are projected again at every redraw.
void ForgetProjection(MapState& map)
{
    for (PolySet* s : {&map.Geo.Land, &map.Geo.Water, &map.Geo.States, &map.Geo.CountyLines})
        s->PixelsBound = -1;
}

// The screen's smooth canvas, Atlantic (with every county outline) and
// close-up, each projected anew: within the bare fill of the same map
// (BM_BareQPainterFill, BM_CloseUpBareQPainterFill), which projects anew too.
void SmoothRedraw(benchmark::State& state, Fixture& f, bool counties)
{
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    canvas.SetAntialiasing(true);
    for (auto _ : state) {
        ForgetProjection(f.map);
        BaseMapPainter::DrawCurrentMap(canvas, f.map, f.options);
        if (counties)
            BaseMapPainter::DrawCounties(canvas, f.map);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

void BM_BaseMapRedrawSmoothReprojected(benchmark::State& state)
{
    SmoothRedraw(state, Data(), true);
}
BENCHMARK(BM_BaseMapRedrawSmoothReprojected)->Unit(benchmark::kMillisecond);

void BM_CloseUpBaseMapRedrawSmoothReprojected(benchmark::State& state)
{
    SmoothRedraw(state, CloseUp(), false);
}
BENCHMARK(BM_CloseUpBaseMapRedrawSmoothReprojected)->Unit(benchmark::kMillisecond);

// A redraw that only restores the kept base map, as storm redraws do.
void BM_BaseMapRestore(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    f.map.BaseMapCached = 0;
    BaseMapPainter::RestoreOrDrawBaseMap(canvas, f.map, f.options);
    for (auto _ : state) {
        BaseMapPainter::RestoreOrDrawBaseMap(canvas, f.map, f.options);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_BaseMapRestore)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The layers one by one (0 grid, 1 land and water with lines and names, 2 county outlines).
void BM_BaseMapLayer(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("bundled geography not loaded");
        return;
    }
    MapCanvas canvas(kSize);
    canvas.SetScale(f.map.Extent);
    f.map.Transform = canvas.Transform();
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                BaseMapPainter::DrawLatLonGrid(canvas, f.map, f.options);
                break;
            case 1:
                BaseMapPainter::DrawLand(canvas, f.map, f.options);
                break;
            default:
                BaseMapPainter::DrawCounties(canvas, f.map);
                break;
        }
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_BaseMapLayer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
