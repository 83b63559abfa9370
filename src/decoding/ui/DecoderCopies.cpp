/*
 * Turns the three box texts into one decoder call. RunDecoder reads the sources into memory,
 * clears old scratch copies, writes new ones with mended line ends and calls the forecast/advisory
 * or the JTWC decoder on them. A filled forecast/advisory box decides the branch. Reading must
 * stay ahead of removing and writing, since a box may name a scratch file itself. Each early
 * return leaves DecoderCalled false.
 */
#include "decoding/ui/DecoderCopies.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"

namespace {

// Missing also stands for an empty name, a folder and a failed read; TooLarge is separate because
// it has its own message.
enum class SourceState { Read, Missing, TooLarge };

struct Source {
    SourceState State = SourceState::Missing;
    QByteArray Bytes;
};

// The whole of a named text, read before any scratch copy is touched (so a
// box may even name one of the copies).
Source ReadSource(const QString& path)
{
    Source s;
    if (path.isEmpty())
        return s;
    const QFileInfo info(path);
    if (!info.isFile())
        return s;
    // The size is tested before reading, so a huge file is never loaded. The second test after the
    // read catches a file that grew in between, and that one counts as Missing.
    if (info.size() > kMaxDecoderSourceBytes) {
        s.State = SourceState::TooLarge;
        return s;
    }
    std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes || bytes->size() > kMaxDecoderSourceBytes)
        return s;
    s.State = SourceState::Read;
    s.Bytes = std::move(*bytes);
    return s;
}

QString CopyPath(const QString& appDir, const char* name)
{
    return ResolveAppPath(appDir, QLatin1String(name));
}

void RemoveCopy(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

// Writes a mended copy whole; false after the message.
bool WriteCopy(const QString& path, const QByteArray& source, Reporter& reporter)
{
    QString why;
    if (WriteFileWhole(path, MendLineEnds(source), &why))
        return true;
    reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written to - ") + why + '\r' +
                         QStringLiteral("- nothing was decoded."),
                     MsgIcon::Exclamation);
    return false;
}

void TooLarge(const QString& name, Reporter& reporter)
{
    reporter.Message(QStringLiteral("The file ") + name +
                         QStringLiteral(" is too large to be an advisory text - nothing was decoded."),
                     MsgIcon::Exclamation);
}

}  // namespace

// Each LF adds at most one byte, so the reserved size always suffices: "A LF B CR LF" is 5 bytes
// with 2 LFs, reserves 8 and comes out as 6. The comparison uses the previous source byte, not the
// last one written.
QByteArray MendLineEnds(const QByteArray& source)
{
    QByteArray out;
    out.reserve(source.size() + source.count('\n') + 1);
    char previous = 0;  // no byte before the first
    for (const char c : source) {
        if (c == '\n' && previous != '\r')
            out.append('\r');
        out.append(c);
        previous = c;
    }
    return out;
}

QString DecoderBoxPath(const QString& appDir, const QString& box)
{
    const QString name = box.trimmed();
    if (name.isEmpty())
        return {};
    // cleanPath folds "." and ".." before the letter case is matched, so "text/../a.txt" ends up
    // as a.txt in the program folder.
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(appDir).filePath(name);
    return ResolveExistingPathCaseInsensitive(QDir::cleanPath(path));
}

DecoderRun RunDecoder(const QString& appDir, const DecoderBoxes& boxes, Reporter& reporter)
{
    DecoderRun run;
    const QString faName = boxes.ForecastAdvisory.trimmed();
    const QString probName = boxes.Probabilities.trimmed();
    const QString jtwcName = boxes.JtwcWarning.trimmed();
    const QString faCopy = CopyPath(appDir, kTempFAName);
    const QString probCopy = CopyPath(appDir, kTempProbName);
    const QString jtwcCopy = CopyPath(appDir, kTempJTWCName);

    // The sources are read first: a box naming a scratch copy still works.
    const Source fa = ReadSource(DecoderBoxPath(appDir, faName));
    // Only the texts of the chosen branch are read; the others keep the default state Missing.
    // With all boxes empty the JTWC branch runs and reports a missing file with a blank name.
    const Source prob = faName.isEmpty() ? Source{} : ReadSource(DecoderBoxPath(appDir, probName));
    const Source jtwc = faName.isEmpty() ? ReadSource(DecoderBoxPath(appDir, jtwcName)) : Source{};

    // Old copies never reach a decoder, whichever branch follows.
    RemoveCopy(faCopy);
    RemoveCopy(probCopy);

    if (!faName.isEmpty()) {
        run.Branch = DecoderBranch::ForecastAdvisory;
        if (fa.State == SourceState::TooLarge) {
            TooLarge(faName, reporter);
            return run;
        }
        if (fa.State != SourceState::Read) {
            reporter.Message(QStringLiteral("The file ") + faName + QStringLiteral(" cannot be found or loaded."));
            return run;
        }
        if (!WriteCopy(faCopy, fa.Bytes, reporter))
            return run;
        // A probability text that is missing, unreadable or too large is skipped here, and
        // ProbabilityCopy stays empty, which tells the decoder there is none.
        if (!probName.isEmpty() && prob.State == SourceState::Read) {
            if (!WriteCopy(probCopy, prob.Bytes, reporter)) {
                // The advisory copy is already on disk at this point; it is taken away again so
                // that a stopped run does not leave it behind.
                RemoveCopy(faCopy);
                return run;
            }
            run.ProbabilityCopy = probCopy;
        }
        QString probArg = run.ProbabilityCopy;
        run.DecoderCalled = true;
        run.Result = DecodeNHCAdvisory(appDir, faCopy, probArg, reporter);
        return run;
    }

    run.Branch = DecoderBranch::JtwcWarning;
    if (jtwc.State == SourceState::TooLarge) {
        TooLarge(jtwcName, reporter);
        return run;
    }
    if (jtwc.State != SourceState::Read) {
        reporter.Message(QStringLiteral("The JTWC file ") + jtwcName + QStringLiteral(" cannot be found or loaded."));
        return run;
    }
    // Done only once the new source is in memory, so a JTWC pick that cannot be read leaves the
    // earlier copy in place.
    RemoveCopy(jtwcCopy);
    if (!WriteCopy(jtwcCopy, jtwc.Bytes, reporter))
        return run;
    run.DecoderCalled = true;
    run.Result = DecodeJTWCWarning(appDir, jtwcCopy, reporter);
    return run;
}
