/*
 * Clears away what interrupted writes and downloads left behind, going by names alone. The
 * program-folder pass runs the single-folder pass on the folder itself and then on each visible
 * folder directly under it, adding up the counts.
 */
#include "core/WriteLeftovers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/WholeFileWrite.h"

bool IsWriteLeftover(const QString& name)
{
    return IsWriteAsideName(name);
}

int RemoveWriteLeftovers(const QString& folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int removed = 0;
    // The prefix contains a dot, so it is escaped to match literally; the anchors and the exact
    // six characters keep a longer or shorter name from matching.
    static const QRegularExpression fetchFolder(QLatin1Char('^') +
                                                QRegularExpression::escape(QLatin1String(kFetchFolderPrefix)) +
                                                QStringLiteral("[A-Za-z0-9]{6}$"));
    // Nothing here depends on the order of the names: they are not sorted.
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // A folder that could be removed only in part is not counted.
        if (fetchFolder.match(d).hasMatch() && QDir(dir.filePath(d)).removeRecursively())
            ++removed;
    }
    for (const QString& n :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (IsWriteLeftover(n) && QFile::remove(dir.filePath(n)))
            ++removed;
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
