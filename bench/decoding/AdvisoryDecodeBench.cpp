// Decoding a whole storm: the 31 forecast/advisory texts of Katrina 2005,
// each read, encoded and merged into its storm file, as a user catching up
// on a storm would run them one after another.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Reporter.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/ForecastAdvisoryReader.h"

namespace {
QStringList KatrinaTexts()
{
    const QString dir = QStringLiteral(MAROVANE_CORPUS) + QStringLiteral("/advisories/katrina-2005");
    QStringList files;
    for (const QString& f : QDir(dir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files.append(dir + '/' + f);
    return files;
}

void DecodeAndMergeKatrina(benchmark::State& state)
{
    const QStringList texts = KatrinaTexts();
    if (texts.isEmpty()) {
        state.SkipWithError("advisory corpus not available");
        return;
    }
    QTemporaryDir app;
    const QString data = app.path() + QStringLiteral("/data");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data).removeRecursively();
        state.ResumeTiming();
        RecordingReporter rep(true);
        for (const QString& t : texts) {
            QString prob;
            const DecodeResult r = DecodeNHCAdvisory(app.path(), t, prob, rep);
            if (!r.Ok()) {
                state.SkipWithError("a text did not decode");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(DecodeAndMergeKatrina)->Unit(benchmark::kMillisecond);

// The reader alone, on the largest Katrina text.
void ReadOneAdvisory(benchmark::State& state)
{
    const QStringList texts = KatrinaTexts();
    if (texts.isEmpty()) {
        state.SkipWithError("advisory corpus not available");
        return;
    }
    const QString text = texts[25];
    for (auto _ : state) {
        RecordingReporter rep;
        QString prob;
        benchmark::DoNotOptimize(ReadForecastAdvisory(text, prob, rep));
    }
}
BENCHMARK(ReadOneAdvisory)->Unit(benchmark::kMicrosecond);
}  // namespace
