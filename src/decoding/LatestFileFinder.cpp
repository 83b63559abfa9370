#include "decoding/LatestFileFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/WriteLeftovers.h"

namespace {
// Hours since an arbitrary origin, the time first cut down to its whole hour.
qint64 WholeHour(const QDateTime& t)
{
    const QDate d = t.date();
    return d.toJulianDay() * 24 + t.time().hour();
}
}  // namespace

QString FindLatestFile(const QString& folder, const QString& pattern, int year, const QDateTime& now,
                       Reporter& reporter, const QString& prefer)
{
    QString result;
    qint64 resultSecs = 0;
    bool resultPreferred = false;
    qint64 best = 1000000;
    // The whole name must match, as the folder's name filter does.
    const QRegularExpression preferred = QRegularExpression::fromWildcard(prefer, Qt::CaseInsensitive);
    auto isPreferred = [&](const QString& name) { return !prefer.isEmpty() && preferred.match(name).hasMatch(); };

    const QString dirPath = ResolveExistingPathCaseInsensitive(folder);
    QDir dir(dirPath);
    if (!dir.exists() || !QFileInfo(dirPath).isReadable()) {
        reporter.Message(QStringLiteral("There was an error in the FindLatestFile Routine"), MsgIcon::Exclamation);
        return result;
    }
    // The copy of a write cut off by a kill is newer than the file it was
    // meant to replace; it must never be the one shown.
    RemoveWriteLeftovers(dirPath);
    // Name filters of QDir match without regard to case unless asked to.
    const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
    const qint64 nowHour = WholeHour(now);
    for (const QString& name : names) {
        const QString upper = name.toUpper();
        if (upper.contains(QLatin1String(".EXE")) || upper.contains(QLatin1String(".ZIP")))
            continue;
        const QFileInfo info(dir.filePath(name));
        if (!info.exists()) {
            reporter.Message(QStringLiteral("There was an error in the FindLatestFile Routine"), MsgIcon::Exclamation);
            return result;
        }
        const QDateTime stamp = info.lastModified().toLocalTime();
        if (year != 0 && stamp.date().year() != year)
            continue;
        const qint64 distance = std::abs(nowHour - WholeHour(stamp));
        // Files copied together (an installation, an unpacked archive) differ
        // by parts of a second only: that is no order of their contents.
        const qint64 secs = stamp.toSecsSinceEpoch();
        const bool pref = isPreferred(name);
        // Names come in ascending order: a later one wins a full tie.
        const bool better =
            distance < best || (distance == best && (pref != resultPreferred ? pref : secs >= resultSecs));
        if (better) {
            best = distance;
            result = name;
            resultSecs = secs;
            resultPreferred = pref;
        }
    }
    return result;
}
