// A full recompute for one advisory: hourly track, wind radii and edge
// points, and the wind timing and closest approach of every county of a
// county table of realistic size. Stepping and animating (a 200 ms tick at
// the fastest) must never wait on it.
//
// BM_FullRecompute runs the program's recompute over the shipped county
// table (ctyedges.dat) for Katrina advisory 26; BM_NaiveAllPairsRecompute
// evaluates the same counties and hours the plain way, every county's five
// points against every hour and field with no box test and nothing cached.
// The geometry is double precision in both; the program's recompute should
// take at most half the naive time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "basemap/CountyConfig.h"
#include "basemap/CountyRec.h"
#include "core/AdvyRec.h"
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/HourlyTrack.h"
#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"
#include "track/WindRadii.h"

namespace {

// Hurricane Katrina forecast/advisory 26, 0900Z 29 August 2005.
AdvyRec Katrina26()
{
    AdvyRec a;
    // The name is padded with blanks to 12 characters, as a fixed-width field.
    a.StormName = "KATRINA     ";
    a.AdvyNumber = 26;
    a.AdvyYear = 2005;
    a.AdvyMonth = 8;
    a.AdvyDay = 29;
    a.AdvyHour = 9;
    auto& p = a.Points;
    // Each point holds wind in knots, latitude, longitude counted positive to the west, then three
    // groups of four radii for the 64, 50 and 34 kt winds. A group stays empty once the wind is
    // below its speed: p[2] at 60 kt has no 64 kt radii, and p[3] at 35 kt has only the last
    // group.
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
    // The float step gathers rounding error, so the exact number of columns and rows is not fixed
    // by the bounds alone. The benchmarks report counties.size() as a counter instead of assuming
    // 3000.
    for (float lon = 97.0f; lon >= 67.0f; lon -= 0.2f) {
        // A coastline running along the Gulf, then up the Atlantic coast.
        const float coastLat = lon > 82.0f ? 29.0f + 0.1f * std::sin(lon) : 25.0f + (82.0f - lon) * 1.3f;
        for (float d = 0.0f; d < 4.0f; d += 0.2f) {
            CountyRec c;
            c.StateIdx = 1;
            // The number wraps at 1000, so codes repeat in this table: the county at index 1007
            // gets XX007, as the one at index 7 does. Nothing here may use the code as a unique
            // key.
            c.CountyCode = QStringLiteral("XX%1").arg(counties.size() % 1000, 3, 10, QLatin1Char('0'));
            c.CountyName = QStringLiteral("County").leftJustified(20, QLatin1Char(' '));
            const float lat = coastLat + d;
            // Latitude and longitude are parallel arrays in the order centre, north, east, south,
            // west. West longitude is positive, so the east point has the smaller longitude, lon -
            // 0.15.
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
        // Reading one result, hour 10 and sector 9, keeps the compiler from dropping the work as
        // unused.
        benchmark::DoNotOptimize(ts.WindEdge34[10][9]);
    }
}
BENCHMARK(BM_HourlyTrackAndRadii)->Unit(benchmark::kMicrosecond);

void BM_CountyWindTiming(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    // The track and its wind edges are made once, outside the timed loop, so only the county pass
    // is measured.
    ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
    ComputeHrlyRanges(ts, a, false, kAtlErr);
    auto counties = SyntheticCounties();
    for (auto _ : state) {
        // The same vector is passed in each iteration, so from the second one on the records
        // already carry the results of the pass before.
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
    // Only the hourly positions are prepared: closest approach is measured against the track, not
    // the wind edges.
    ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
    auto counties = SyntheticCounties();
    for (auto _ : state) {
        ComputeClosestApch(ts, counties, -1, false);
        benchmark::DoNotOptimize(counties.front().ClosestApchNm);
    }
    state.counters["counties"] = static_cast<double>(counties.size());
}
BENCHMARK(BM_ClosestApproach)->Unit(benchmark::kMillisecond);

// The shipped county table; empty when the program folder is not there.
const std::vector<CountyRec>& ShippedCounties()
{
    // A function-local static is read from disk once, on the first call, and shared afterwards.
    // Callers take a copy, because the recompute writes its results into the records.
    static const std::vector<CountyRec> counties = [] {
        const std::optional<CountyTable> t = ReadCtyEdges(QStringLiteral(MAROVANE_APPDIR_SRC "/ctyedges.dat"));
        return t ? t->Counties : std::vector<CountyRec>{};
    }();
    return counties;
}

// County wind timing the plain way: every hour, field, county and point.
void NaiveEffects(const TrackState& ts, std::vector<CountyRec>& counties)
{
    // In degrees, about 5 nautical miles (0.0833 x 60). An edge nearer to the centre than this
    // counts as no wind field in that sector.
    constexpr double kNoEdgeDeg = 0.0833;
    for (CountyRec& c : counties) {
        // The reset is needed because the benchmark reuses the records: a first hour left from the
        // previous iteration would never be set again, and an old peak would hide an equal new
        // one.
        c.FirstHour34 = c.FirstHour50 = c.FirstHour64 = kNotInForecast;
        c.EndHour64 = c.EndHour50 = c.EndHour34 = kNotInForecast;
        c.PeakWindKt = 0;
    }
    // Pointers to members let one loop body serve all three wind speeds, each with its own edges
    // and its own first and end hour.
    struct Field {
        const HourSectorEdges* edges;
        int16_t CountyRec::*first;
        int16_t CountyRec::*end;
    };
    const Field fields[3] = {{&ts.WindEdge34, &CountyRec::FirstHour34, &CountyRec::EndHour34},
                             {&ts.WindEdge50, &CountyRec::FirstHour50, &CountyRec::EndHour50},
                             {&ts.WindEdge64, &CountyRec::FirstHour64, &CountyRec::EndHour64}};
    for (int h = 0; h <= 72; ++h) {
        const double clat = ts.HourlyLat[h];
        const double clon = ts.HourlyLon[h];
        for (const Field& f : fields) {
            for (CountyRec& c : counties) {
                bool inside = false;
                double nearest = 10000.0;
                int nearestSector = 0;
                int firstSector = kNoBearing;
                for (int p = 0; p < 5; ++p) {
                    // The longitude scale is taken at the latitude midway between storm and point,
                    // and serves both distances below so that they can be compared. For 28.8 and
                    // 30.6 that is 29.7.
                    const double factor = CosLatFactorFor((clat + c.RefLat[p]) / 2.0);
                    const int s = SectorFromCentre(clat, clon, c.RefLat[p], c.RefLon[p]);
                    const GeoPoint& e = (*f.edges)[h][s];
                    const double edge = FlatDistanceDeg(e.Lat, e.Lon, clat, clon, factor);
                    // Leaving the loop skips the county's remaining points for this field and
                    // hour, but keeps what earlier points found. At point 0 it also means
                    // firstSector is never compared while unset.
                    if (edge < kNoEdgeDeg)
                        break;
                    if (p == 0)
                        firstSector = s;
                    const int apart = std::abs(firstSector - s);
                    // A point 15 to 21 sectors from the county's centre point lies roughly
                    // opposite to it as seen from the storm, so the storm centre is within the
                    // county and the distance becomes 0. Sectors 4 and 22 are 18 apart and pass.
                    if (apart >= 15 && apart <= 21) {
                        inside = true;
                        nearest = 0.0;
                        nearestSector = s;
                    }
                    const double d = FlatDistanceDeg(clat, clon, c.RefLat[p], c.RefLon[p], factor);
                    if (d < nearest) {
                        nearest = d;
                        nearestSector = s;
                    }
                    // The comparison is strict: a point exactly on the edge is outside.
                    if (d < edge)
                        inside = true;
                }
                if (inside) {
                    int16_t wind = 0, dir = 0;
                    WindHereFromAZRAN(ts, nearestSector, nearest, h, wind, dir);
                    // Only a stronger wind replaces the peak, so the earliest hour of an equal
                    // peak is kept.
                    if (wind > c.PeakWindKt) {
                        c.PeakWindKt = wind;
                        c.PeakWindSector = dir;
                        c.PeakWindHour = static_cast<int16_t>(h);
                    }
                    if (c.*f.first == kNotInForecast)
                        c.*f.first = static_cast<int16_t>(h);
                } else if (c.*f.first != kNotInForecast && c.*f.end == kNotInForecast) {
                    // The end is the first hour outside after the first hour inside, and is set
                    // once. Inside from 10 to 14 gives first 10 and end 15, and a return at 20
                    // changes neither. A county still inside at hour 72 keeps kNotInForecast as
                    // its end.
                    c.*f.end = static_cast<int16_t>(h);
                }
            }
        }
    }
}

// Closest approach the plain way: every hour against every point.
void NaiveClosestApproach(const TrackState& ts, std::vector<CountyRec>& counties)
{
    for (CountyRec& c : counties) {
        double best = 10000.0;
        int bestHour = 0, bestPoint = 0;
        for (int h = 0; h <= 72; ++h) {
            // Here the scale comes from the storm's latitude alone, once per hour, unlike the
            // midway latitude used for the wind timing.
            const double factor = CosLatFactorFor(ts.HourlyLat[h]);
            for (int p = 0; p < 5; ++p) {
                const double d = FlatDistanceDeg(ts.HourlyLat[h], ts.HourlyLon[h], c.RefLat[p], c.RefLon[p], factor);
                // On a tie the earliest hour, and within it the lowest point index, wins.
                if (d < best) {
                    best = d;
                    bestHour = h;
                    bestPoint = p;
                }
            }
        }
        // One degree is 60 nautical miles, so 1.25 degrees is stored as 75.
        c.ClosestApchNm = static_cast<int16_t>(std::lround(best * 60.0));
        c.ClosestApchHour = static_cast<int16_t>(bestHour);
        const BearingResult b =
            ComputeBearing(c.RefLat[bestPoint], c.RefLon[bestPoint], ts.HourlyLat[bestHour], ts.HourlyLon[bestHour]);
        c.ClosestApchDir = ClosestApchDirText(b.Degrees, b.Compass);
    }
}

void BM_FullRecompute(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    auto counties = ShippedCounties();
    // The check stands before the timed loop, so a skipped benchmark never enters it and back() is
    // never called on an empty vector.
    if (counties.empty()) {
        state.SkipWithError("no ctyedges.dat in the program folder");
        return;
    }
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

void BM_NaiveAllPairsRecompute(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    auto counties = ShippedCounties();
    if (counties.empty()) {
        state.SkipWithError("no ctyedges.dat in the program folder");
        return;
    }
    for (auto _ : state) {
        // The track steps are the same calls as in BM_FullRecompute, so the two times differ only
        // by the county work.
        ComputeHrlyPosits(ts, a, false, HourlyTimeView{});
        ComputeHrlyRanges(ts, a, false, kAtlErr);
        NaiveEffects(ts, counties);
        NaiveClosestApproach(ts, counties);
        benchmark::DoNotOptimize(counties.back().ClosestApchNm);
    }
    state.counters["counties"] = static_cast<double>(counties.size());
}
BENCHMARK(BM_NaiveAllPairsRecompute)->Unit(benchmark::kMillisecond);

// The synthetic table, for comparison with the county-timing and
// closest-approach benchmarks above.
void BM_FullRecomputeSynthetic(benchmark::State& state)
{
    const AdvyRec a = Katrina26();
    TrackState ts;
    // This table is generated, so it needs no file and no check for being empty.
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
BENCHMARK(BM_FullRecomputeSynthetic)->Unit(benchmark::kMillisecond);

}  // namespace
