/*
 * Path helpers: two entry points resolve names against the disk, and the others compare or test
 * paths as text. Both resolvers turn backslashes into slashes, split the name and pass the parts
 * to one shared walk, differing only in the starting folder.
 */
#include "core/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString ResolveComponents(QString base, const QStringList& parts)
{
    // Once a component is missing this stays false, so the rest is appended as spelled without
    // further disk lookups.
    bool exists = QFileInfo::exists(base.isEmpty() ? QStringLiteral(".") : base);
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        QString next = base.isEmpty() ? part : (base.endsWith('/') ? base + part : base + '/' + part);
        // An exact spelling wins, so the folder is listed only when that fails. With "DATA" on
        // disk, "data" becomes "DATA".
        if (exists && !QFileInfo::exists(next)) {
            QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QString match;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
            if (!match.isEmpty())
                next = base.isEmpty() ? match : (base.endsWith('/') ? base + match : base + '/' + match);
            else
                exists = false;
        } else if (exists) {
            // exact spelling exists
        }
        base = next;
    }
    return base;
}
}  // namespace

QString ResolveAppPath(const QString& appDir, const QString& relative)
{
    QString rel = relative;
    rel.replace('\\', '/');
    return ResolveComponents(appDir, rel.split('/', Qt::SkipEmptyParts));
}

QString ResolveExistingPathCaseInsensitive(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    // Splitting drops the leading slash, so it is remembered here and given back as the base.
    const bool absolute = p.startsWith('/');
    return ResolveComponents(absolute ? QStringLiteral("/") : QString(), p.split('/', Qt::SkipEmptyParts));
}

QString PathCompareKey(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return QDir::cleanPath(p).toUpper();
}

bool IsPlainFileName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    return !fileName.contains('/') && !fileName.contains('\\') && !fileName.contains(QChar(0));
}

bool IsInsideFolder(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The closing slash keeps "/a/database" from counting as inside "/a/data". The folder itself
    // does not count as inside either.
    if (!f.endsWith('/'))
        f += '/';
    return p.startsWith(f);
}
