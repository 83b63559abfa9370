// A full recompute for one advisory: hourly track, wind radii and edge
// points, and the wind timing and closest approach of every county of a
// county table of realistic size. Stepping and animating (a 200 ms tick at
// the fastest) must never wait on it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "basemap/CountyRec.h"
#include "core/AdvyRec.h"
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

namespace {

// Hurricane Katrina forecast/advisory 26, 0900Z 29 August 2005.
AdvyRec Katrina26()
{
    AdvyRec a;
    a.StormName = "KATRINA     ";
    a.AdvyNumber = 26;
    a.AdvyYear = 2005;
    a.AdvyMonth = 8;
    a.AdvyDay = 29;
    a.AdvyHour = 9;
    auto& p = a.Points;
    p[0] = {130, 28.8f, 89.6f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180}};
    p[1] = {110, 30.6f, 89.6f, {90, 90, 50, 50}, {110, 100, 70, 70}, {180, 200, 150, 130}};
    p[2] = {60, 33.6f, 89.0f, {}, {40, 40, 30, 30}, {110, 140, 75, 100}};
    p[3] = {35, 36.7f, 87.2f, {}, {}, {60, 60, 0, 25}};
    p[4] = {30, 39.8f, 84.1f, {}, {}, {}};
    p[5] = {25, 45.5f, 76.5f, {}, {}, {}};
    p[6] = {25, 51.0f, 68.0f, {}, {}, {}};
    return a;
}

// Counties on a grid from Texas to Maine and 4 degrees inland: about 3000,
// each with a centre, north, east, south and west reference point.
std::vector<CountyRec> SyntheticCounties()
{
    std::vector<CountyRec> counties;
    for (float lon = 97.0f; lon >= 67.0f; lon -= 0.2f) {
        // A coastline running along the Gulf, then up the Atlantic coast.
        const float coastLat = lon > 82.0f ? 29.0f + 0.1f * std::sin(lon) : 25.0f + (82.0f - lon) * 1.3f;
        for (float d = 0.0f; d < 4.0f; d += 0.2f) {
            CountyRec c;
            c.StateIdx = 1;
            c.CountyCode = QStringLiteral("XX%1").arg(counties.size() % 1000, 3, 10, QLatin1Char('0'));
            c.CountyName = QStringLiteral("County").leftJustified(20, QLatin1Char(' '));
            const float lat = coastLat + d;
            c.RefLat = {lat + 0.15f, lat, lat, lat - 0.15f, lat};
            c.RefLon = {lon, lon, lon - 0.15f, lon, lon + 0.15f};
            counties.push_back(c);
        }
    }
    return counties;
}

const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

void BM_HourlyTrackAndRadii(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    for (auto _ : state) {
        ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
        ComputeHrlyRanges(ts, a, false, kAtlErr);
        benchmark::DoNotOptimize(ts.WindEdge34[10][9]);
    }
}
BENCHMARK(BM_HourlyTrackAndRadii)->Unit(benchmark::kMicrosecond);

void BM_CountyWindTiming(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
    ComputeHrlyRanges(ts, a, false, kAtlErr);
    auto counties = SyntheticCounties();
    for (auto _ : state) {
        ComputeEffects(ts, counties, false);
        benchmark::DoNotOptimize(counties.front().FirstHour34);
    }
    state.counters["counties"] = static_cast<double>(counties.size());
}
BENCHMARK(BM_CountyWindTiming)->Unit(benchmark::kMillisecond);

void BM_ClosestApproach(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
    auto counties = SyntheticCounties();
    for (auto _ : state) {
        ComputeClosestApch(ts, counties, -1, false);
        benchmark::DoNotOptimize(counties.front().ClosestApchNm);
    }
    state.counters["counties"] = static_cast<double>(counties.size());
}
BENCHMARK(BM_ClosestApproach)->Unit(benchmark::kMillisecond);

void BM_FullRecompute(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    auto counties = SyntheticCounties();
    for (auto _ : state) {
        ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
        ComputeHrlyRanges(ts, a, false, kAtlErr);
        ComputeEffects(ts, counties, false);
        ComputeClosestApch(ts, counties, -1, false);
        benchmark::DoNotOptimize(counties.back().ClosestApchNm);
    }
    state.counters["counties"] = static_cast<double>(counties.size());
}
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMillisecond);

}  // namespace
