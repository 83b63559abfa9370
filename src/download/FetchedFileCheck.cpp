#include "download/FetchedFileCheck.h"

#include <atomic>
#include <memory>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/StormFile.h"
#include "core/WriteLeftovers.h"
#ifdef MAROVANE_FETCH_CHECKS_HYDRO
#include "hydro/FloodOutlook.h"
#include "hydro/NOAATideData.h"
#include "hydro/QPFFile.h"
#include "hydro/RiverStageFile.h"
#include "hydro/TideConfig.h"
#endif
#ifdef MAROVANE_FETCH_CHECKS_TRAFFIC
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"
#endif
#ifdef MAROVANE_FETCH_CHECKS_WHATIF
#include "whatif/WindEnvelopeFile.h"
#endif

namespace {

#ifdef MAROVANE_FETCH_CHECKS_HYDRO
// The tide data reader works on a file; the bytes are put in one for it.
bool ReadsAsNOAATideData(const QByteArray& bytes)
{
    QTemporaryFile f;
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush())
        return false;
    return ReadNOAATideDataFile(f.fileName(), {}).has_value();
}
#endif

}  // namespace

std::optional<QString> FetchedFileFault(const QString& localName, const QByteArray& bytes,
                                        const FetchedFileContext& context)
{
    const QString name = QFileInfo(localName).fileName();
    if (name.endsWith(QLatin1String(".STM"), Qt::CaseInsensitive)) {
        const std::optional<int> year = StormYearFromPath(name);
        if (!year)
            return QStringLiteral("the name carries no year");
        // Read as the loader reads it: what the loader refuses is refused
        // here with the loader's reason, and what it reads passes.
        const StormFileParse got = ParseStormFile(bytes, *year);
        if (!got.Ok)
            return QStringLiteral("not a storm file (") + got.Fault + ')';
        // A one-line error page ("Service temporarily unavailable") reads as
        // a name line; a storm file is issued with its first advisory, so
        // one without any is none the program could show.
        if (got.Count < 1)
            return QStringLiteral("not a storm file (it holds no advisory)");
        // A storm file only grows: a copy cut short (a connection closed at
        // a line end and reported complete) would drop the advisories the
        // user has.
        if (context.OldCopy) {
            const StormFileParse had = ParseStormFile(*context.OldCopy, *year);
            if (had.Ok && got.Count < had.Count)
                return QStringLiteral(
                           "it holds %1 advisories, fewer than the %2 of your copy of the storm, and a "
                           "storm file only grows")
                    .arg(got.Count)
                    .arg(had.Count);
        }
        return std::nullopt;
    }
    // The other data files the download brings, each read by the reader
    // that loads it later; texts (advisories, outlooks, discussions) are
    // shown as they come.
    auto endsWith = [&](const char* suffix) { return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); };
#ifdef MAROVANE_FETCH_CHECKS_HYDRO
    if (endsWith(".qpf")) {
        QStringList lines;
        for (const QByteArray& l : SplitLines(bytes))
            lines.append(DecodeWindows1252(l));
        if (!ParseQPFLines(lines))
            return QStringLiteral("not a rainfall forecast file");
        return std::nullopt;
    }
    if (endsWith(".rfo")) {
        if (!ParseFloodOutlook(bytes))
            return QStringLiteral("not a river flood outlook file");
        return std::nullopt;
    }
    if (endsWith(".riv")) {
        if (!ParseRiverStageFile(bytes).Ok)
            return QStringLiteral("not a river gage data file");
        return std::nullopt;
    }
    if (endsWith(".tid")) {
        if (!ReadsAsNOAATideData(bytes))
            return QStringLiteral("not a tide gage data file");
        return std::nullopt;
    }
    if (endsWith("tidean.cfg")) {
        if (std::optional<QString> fault = TideAnomalyFileFault(bytes))
            return QStringLiteral("not a tide anomaly file (") + *fault + ')';
        return std::nullopt;
    }
#endif
#ifdef MAROVANE_FETCH_CHECKS_TRAFFIC
    if (endsWith(".trf")) {
        const std::optional<ETISForecast> forecast = ParseETISTrafficFile(bytes);
        if (!forecast)
            return QStringLiteral("not an ETIS traffic forecast file");
        if (std::optional<QString> fault = ETISForecastFault(*forecast, context.RoadSegCount))
            return QStringLiteral("not an ETIS traffic forecast file for your road network (") + *fault + ')';
        return std::nullopt;
    }
#endif
#ifdef MAROVANE_FETCH_CHECKS_WHATIF
    if (endsWith(".mew")) {
        if (!ParseWindEnvelopeFile(bytes))
            return QStringLiteral("not a wind envelope file");
        return std::nullopt;
    }
#endif
    (void)endsWith;
    (void)context;
    return std::nullopt;
}

namespace {

// What the fetched file at localPath is held against: the copy there and,
// for a traffic forecast, the road network of its folder (the loader reads
// both from the etis folder).
FetchedFileContext ContextOf(const QString& localPath)
{
    FetchedFileContext c;
    if (QFileInfo(localPath).isFile())
        c.OldCopy = ReadFileBytes(localPath);
#ifdef MAROVANE_FETCH_CHECKS_TRAFFIC
    if (localPath.endsWith(QLatin1String(".trf"), Qt::CaseInsensitive)) {
        const QString table = ResolveAppPath(QFileInfo(localPath).absolutePath(), QStringLiteral("etistabl.dat"));
        if (const std::optional<QByteArray> bytes = ReadFileBytes(table))
            if (const std::optional<ETISNetwork> network = ParseETISNetwork(*bytes))
                c.RoadSegCount = static_cast<int>(network->Segs.size());
    }
#endif
    return c;
}

}  // namespace

int64_t LargestFetchedFile(const QString& localName)
{
    const QString name = QFileInfo(localName).fileName();
    auto endsWith = [&](const char* suffix) { return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); };
    // The storm file loader reads none larger (150 advisory lines make
    // about 38 KB).
    if (endsWith(".STM"))
        return 4 * 1024 * 1024;
    // The data files the program reads are a few hundred kilobytes at most;
    // texts (advisories, outlooks, the status report) a few tens.
    return 16 * 1024 * 1024;
}

namespace {

// The fetch and its checks, all on the thread the transfer's actions run
// on. *outcome is set before it returns; true only when the file was stored.
bool FetchAndCheck(FtpTransfer& ftp, const QString& remotePath, const QString& localPath,
                   const FtpTransfer::ProgressFn& progress, QString* error, std::optional<int64_t> listedSize,
                   std::atomic<int>* outcome)
{
    auto failed = [error, outcome](FetchOutcome o, const QString& why) {
        if (error)
            *error = why;
        *outcome = static_cast<int>(o);
        return false;
    };
    const QString name = QFileInfo(localPath).fileName();
    const int64_t largest = LargestFetchedFile(name);
    // A listing that gives the file as larger than any of its kind: the
    // file is not asked for.
    if (listedSize && *listedSize > largest)
        return failed(FetchOutcome::Refused,
                      QStringLiteral("the server lists it at %1 bytes, more than the %2 a file of its kind can hold")
                          .arg(*listedSize)
                          .arg(largest));
    // A hidden folder beside the file (same disk, inside the program
    // folder): nothing lists or loads the copy there before it has been
    // checked, and it goes with the folder. One left by a kill is removed at
    // the next start with the other leftovers of cut-off writes.
    QTemporaryDir aside(QFileInfo(localPath).absolutePath() + QLatin1Char('/') + QLatin1String(kFetchFolderPrefix) +
                        QStringLiteral("XXXXXX"));
    if (!aside.isValid())
        return failed(FetchOutcome::Failed, QStringLiteral("no temporary folder: ") + aside.errorString());
    const QString sidePath = aside.filePath(name);
    bool tooLarge = false;
    QString why;
    if (!ftp.FetchAtMost(remotePath, sidePath, largest, progress, &why, &tooLarge))
        return failed(tooLarge ? FetchOutcome::Refused : FetchOutcome::Failed, why);
    const std::optional<QByteArray> bytes = ReadFileBytes(sidePath);
    if (!bytes)
        return failed(FetchOutcome::Failed, QStringLiteral("the fetched copy cannot be read"));
    if (listedSize && bytes->size() != *listedSize)
        return failed(FetchOutcome::Refused,
                      QStringLiteral("%1 bytes came of the %2 the server listed").arg(bytes->size()).arg(*listedSize));
    if (std::optional<QString> fault = FetchedFileFault(name, *bytes, ContextOf(localPath)))
        return failed(FetchOutcome::Refused, *fault);
    // A fetch cancelled while it was checked replaces nothing.
    if (progress && !progress(bytes->size()))
        return failed(FetchOutcome::Failed, QStringLiteral("transfer cancelled"));
    if (!WriteFileWhole(localPath, *bytes, &why))
        return failed(FetchOutcome::Failed, why);
    *outcome = static_cast<int>(FetchOutcome::Stored);
    return true;
}

}  // namespace

FetchOutcome FetchChecked(FtpTransfer& ftp, const QString& remotePath, const QString& localPath,
                          const FtpTransfer::ProgressFn& progress, QString* error, std::optional<int64_t> listedSize)
{
    // The job may outlive this call (a cancelled job is left to end by
    // itself), so what it reports lives in a share of its own.
    auto outcome = std::make_shared<std::atomic<int>>(-1);
    QString why;
    const bool stored = ftp.RunJob(
        [remotePath, localPath, listedSize, outcome](FtpTransfer& t, const FtpTransfer::ProgressFn& p, QString* e) {
            return FetchAndCheck(t, remotePath, localPath, p, e, listedSize, outcome.get());
        },
        progress, &why);
    if (error)
        *error = why;
    if (stored)
        return FetchOutcome::Stored;
    // Refused only when the job itself said so; a job that was cancelled
    // or could not start failed.
    return *outcome == static_cast<int>(FetchOutcome::Refused) ? FetchOutcome::Refused : FetchOutcome::Failed;
}

QString RefusedFetchMessage(const QString& localPath, const QString& why, bool copyKept)
{
    QString text = QStringLiteral("The file ") + localPath +
                   QStringLiteral(" that came from the server could not be loaded - ") + why;
    if (copyKept)
        text += QChar(13) + QStringLiteral("Your copy was kept.");
    return text;
}
