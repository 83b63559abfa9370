// Reading and writing a full storm file of 150 advisories, as the storm-file
// dialog, the overlay reload and the manual entry do.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "../../tests/core/KatrinaFixture.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"

namespace {

// 150 advisories cycling through the three Katrina advisories, numbered on.
CoreState FullStorm()
{
    CoreState core;
    const std::vector<AdvyRec> k = katrina::Advisories();
    for (int i = 1; i <= kMaxAdvys; ++i) {
        // Both arrays are used from index 1. With three source advisories, i = 1 to 3 takes k[1]
        // to k[3] and i = 4 wraps round to k[1]; the next line then replaces the copied number
        // with i, so that no two advisories share one.
        core.EditAdvys[i] = k[1 + (i - 1) % katrina::kCount];
        core.EditAdvys[i].AdvyNumber = static_cast<int16_t>(i);
    }
    core.AdvyCount = kMaxAdvys;
    return core;
}

void BM_WriteStormFile150(benchmark::State& state)
{
    QTemporaryDir dir;
    CoreState core = FullStorm();
    RecordingReporter rep;
    const QString path = dir.filePath(QStringLiteral("K_2005.STM"));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteStormFile(core, path, rep));
    // The reporter gathers messages over the whole loop, so one look after the timing catches a
    // failed write in any iteration without adding to the measured time.
    if (!rep.messages.isEmpty())
        state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteStormFile150);

void BM_LoadStormFile150(benchmark::State& state)
{
    QTemporaryDir dir;
    CoreState core = FullStorm();
    core.AppDir = dir.path();
    RecordingReporter rep;
    const QString path = dir.filePath(QStringLiteral("K_2005.STM"));
    // Written once outside the loop, so that only loading is timed. It reports to the same
    // reporter, so a message from this write also fails the check at the end.
    WriteStormFile(core, path, rep);
    StormLoadFlags flags;
    flags.ListBoxSelected = std::vector<bool>(8, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadStormFile(core, path, rep, flags).Loaded);
    if (!rep.messages.isEmpty() || core.AdvyCount != kMaxAdvys)
        state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadStormFile150);

void BM_ParseStormFile150(benchmark::State& state)
{
    CoreState core = FullStorm();
    // Built in memory before the loop, which keeps disk access out of the parsing time.
    const QByteArray bytes = *BuildStormFileBytes(core.EditAdvys, kMaxAdvys, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStormFile(bytes, 2005).Count);
}
BENCHMARK(BM_ParseStormFile150);

}  // namespace
