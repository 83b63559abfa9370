// The storm files the program folder ships are the corpus texts decoded by
// this decoder, with the watches and warnings of each advisory's text put in
// afterwards by tools/warnings/storm_warnings.py (the decoder leaves them
// empty) and, for Katrina and Isabel, SAMPLE strike probabilities by
// tools/strikeprobs/strike_probs.py (the texts carry none). With
// MAROVANE_WRITE_SHIPPED_STORMS=1 the test writes the decoded files into the
// source program folder (appdir/data; run the scripts after it); otherwise it
// checks that the shipped files are, but for their watch/warning and
// strike-probability positions, byte for byte what decoding gives today.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "QtPrinters.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "decoding/AdvisoryDecoder.h"
#include "support/TestSupport.h"

namespace {
// Storm-line positions (from 1) of the watch/warning items: eleven type,
// from, to triples, then the eleven areas.
constexpr int kFirstWarnPos = 174;
constexpr int kLastWarnPos = 217;
// The 63 strike-probability sites stand just before them.
constexpr int kFirstProbPos = 111;

// A storm file with the watch/warning positions of its advisory lines blanked
// (code value 0), the way the decoder writes them.
QByteArray WithoutWarnings(QByteArray bytes, int firstPos = kFirstWarnPos)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        for (int p = firstPos; p <= kLastWarnPos && p <= lines[i].size(); ++p)
            lines[i][p - 1] = ' ';
    return lines.join('\n');
}

// The same with the strike-probability positions blanked too.
QByteArray WithoutAddedItems(const QByteArray& bytes)
{
    return WithoutWarnings(bytes, kFirstProbPos);
}

// Decodes every corpus storm, each in issue order, into appDir; the storm
// files written, by path relative to appDir.
QStringList DecodeCorpus(const QString& appDir)
{
    QStringList written;
    const QString root = testsupport::CorpusFile(QStringLiteral("advisories"));
    for (const QString& storm : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root + '/' + storm);
        for (const QString& f : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            RecordingReporter rep(true);
            QString prob;
            const DecodeResult r = DecodeNHCAdvisory(appDir, dir.filePath(f), prob, rep);
            EXPECT_TRUE(r.Ok()) << f.toStdString() << ": " << rep.messages.join('|').toStdString();
            const QString rel = QDir(appDir).relativeFilePath(r.StormFile);
            if (r.Ok() && !written.contains(rel))
                written.append(rel);
        }
    }
    written.sort();
    return written;
}
}  // namespace

TEST(ShippedStormFiles, AreTheDecodedCorpus)
{
    REQUIRE_CORPUS();
    const QString shipped = testsupport::SourceAppDir();
    ASSERT_FALSE(shipped.isEmpty());
    testsupport::TempAppDir app;
    const QStringList files = DecodeCorpus(app.Path());
    EXPECT_TRUE(files.contains(QStringLiteral("data/K_2005.STM")));

    if (qEnvironmentVariable("MAROVANE_WRITE_SHIPPED_STORMS") == QLatin1String("1")) {
        for (const QString& rel : files) {
            const QString to = shipped + '/' + rel;
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(app.File(rel), to)) << to.toStdString();
        }
        return;
    }
    for (const QString& rel : files) {
        SCOPED_TRACE(rel.toStdString());
        ASSERT_TRUE(QFileInfo::exists(shipped + '/' + rel));
        const QByteArray decoded = testsupport::ReadAll(app.File(rel));
        EXPECT_TRUE(WithoutWarnings(decoded) == decoded) << "the decoder leaves the watches and warnings empty";
        // What the decoder writes, the storm-file reader takes whole: the
        // loader and the check of a fetched copy.
        const std::optional<int> year = StormYearFromPath(rel);
        ASSERT_TRUE(year.has_value());
        const std::optional<QString> fault = StormFileFault(decoded, *year);
        EXPECT_FALSE(fault.has_value()) << fault.value_or(QString()).toStdString();
        const QByteArray ship = testsupport::ReadAll(shipped + '/' + rel);
        EXPECT_TRUE(WithoutAddedItems(ship) == WithoutAddedItems(decoded));
        // Only the two storms of the sample probabilities differ there.
        const bool sampleProbs = rel.endsWith(QLatin1String("K_2005.STM")) || rel.endsWith(QLatin1String("I_2003.STM"));
        EXPECT_EQ(WithoutWarnings(ship) == decoded, !sampleProbs);
    }
}
