// The shipped land outline (land.dat, some 119,000 points of three items)
// read item by item: the text item reader of the settings files beside the
// byte reader the geography and tables go through, and a bare read of the
// file's bytes as the floor.

#include <benchmark/benchmark.h>

#include "core/AppPaths.h"
#include "core/ByteItemReader.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"

namespace {

QByteArray LandBytes()
{
    const auto bytes = ReadFileBytes(ResolveAppPath(QStringLiteral(MAROVANE_APPDIR_SRC), QStringLiteral("land.dat")));
    return bytes ? *bytes : QByteArray();
}

template <typename Reader>
void ReadAllNumbers(benchmark::State& state)
{
    const QByteArray bytes = LandBytes();
    if (bytes.isEmpty()) {
        state.SkipWithError("land.dat not found");
        return;
    }
    for (auto _ : state) {
        Reader r(bytes);
        double sum = 0;
        while (const auto v = r.Real())
            sum += *v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_TextItemReaderLand(benchmark::State& state)
{
    ReadAllNumbers<ItemReader>(state);
}
BENCHMARK(BM_TextItemReaderLand)->Unit(benchmark::kMillisecond);

void BM_ByteItemReaderLand(benchmark::State& state)
{
    ReadAllNumbers<ByteItemReader>(state);
}
BENCHMARK(BM_ByteItemReaderLand)->Unit(benchmark::kMillisecond);

void BM_BareReadLand(benchmark::State& state)
{
    const QString path = ResolveAppPath(QStringLiteral(MAROVANE_APPDIR_SRC), QStringLiteral("land.dat"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileBytes(path));
}
BENCHMARK(BM_BareReadLand)->Unit(benchmark::kMillisecond);

}  // namespace
