#include "core/WriteLeftovers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

bool IsWriteLeftover(const QString& name, const QStringList& folderNames)
{
    // The six characters a temporary file name gets in place of XXXXXX.
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() && folderNames.contains(m.captured(1));
}

int RemoveWriteLeftovers(const QString& folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int removed = 0;
    static const QRegularExpression fetchFolder(QLatin1Char('^') +
                                                QRegularExpression::escape(QLatin1String(kFetchFolderPrefix)) +
                                                QStringLiteral("[A-Za-z0-9]{6}$"));
    // Nothing here depends on the order of the names: they are not sorted.
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (fetchFolder.match(d).hasMatch() && QDir(dir.filePath(d)).removeRecursively())
            ++removed;
    }
    // A cut-off write of a leftover's own name ("NAME.XXXXXX.YYYYYY") goes
    // in a second round, once its NAME.XXXXXX has gone.
    for (int round = 0; round < 4; ++round) {
        const QStringList names =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        int now = 0;
        for (const QString& n : names) {
            if (IsWriteLeftover(n, names) && QFile::remove(dir.filePath(n)))
                ++now;
        }
        removed += now;
        if (now == 0)
            break;
    }
    return removed;
}

int RemoveWriteLeftoversOfProgramFolder(const QString& appDir)
{
    QDir dir(appDir);
    if (appDir.isEmpty() || !dir.exists())
        return 0;
    int removed = RemoveWriteLeftovers(appDir);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        removed += RemoveWriteLeftovers(dir.filePath(sub));
    return removed;
}
