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
// The corpus beside the checkout, or where MAROVANE_CORPUS points.
QString CorpusDir()
{
    const QString env = qEnvironmentVariable("MAROVANE_CORPUS");
    return env.isEmpty() ? QStringLiteral(MAROVANE_CORPUS) : env;
}

QStringList KatrinaTexts()
{
    const QString dir = CorpusDir() + QStringLiteral("/advisories/katrina-2005");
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

// One advisory in process, as the decode command runs it: Katrina's
// advisory 26 read, encoded and merged into the storm file that holds
// advisories 1 to 25, the file replaced whole (written aside, synced to the
// disk, renamed). The storm file is put back between the runs.
void BM_DecodeAdvisory26(benchmark::State& state)
{
    const QStringList texts = KatrinaTexts();
    if (texts.size() < 26) {
        state.SkipWithError("advisory corpus not available");
        return;
    }
    QTemporaryDir app;
    RecordingReporter rep(true);
    QString stormFile;
    for (int i = 0; i < 25; ++i) {
        QString prob;
        const DecodeResult r = DecodeNHCAdvisory(app.path(), texts[i], prob, rep);
        if (!r.Ok()) {
            state.SkipWithError("a text did not decode");
            return;
        }
        stormFile = r.StormFile;
    }
    QFile f(stormFile);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no storm file");
        return;
    }
    const QByteArray before = f.readAll();
    f.close();
    for (auto _ : state) {
        state.PauseTiming();
        QFile out(stormFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(before) != before.size()) {
            state.SkipWithError("the storm file could not be put back");
            return;
        }
        out.close();
        state.ResumeTiming();
        QString prob;
        const DecodeResult r = DecodeNHCAdvisory(app.path(), texts[25], prob, rep);
        if (!r.Ok()) {
            state.SkipWithError("advisory 26 did not decode");
            return;
        }
    }
}
BENCHMARK(BM_DecodeAdvisory26)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference: the text of advisory 26 and the storm file it goes into,
// read whole from the disk, nothing parsed.
void BM_ReadAdvisory26Texts(benchmark::State& state)
{
    const QStringList texts = KatrinaTexts();
    if (texts.size() < 26) {
        state.SkipWithError("advisory corpus not available");
        return;
    }
    QTemporaryDir app;
    RecordingReporter rep(true);
    QString stormFile;
    for (int i = 0; i < 25; ++i) {
        QString prob;
        stormFile = DecodeNHCAdvisory(app.path(), texts[i], prob, rep).StormFile;
    }
    for (auto _ : state) {
        for (const QString& path : {texts[25], stormFile}) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                state.SkipWithError("a file could not be read");
                return;
            }
            benchmark::DoNotOptimize(f.readAll().constData());
        }
    }
}
BENCHMARK(BM_ReadAdvisory26Texts)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
