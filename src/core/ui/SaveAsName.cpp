/*
 * Asks before a save overwrites a file the dialog did not ask about, by comparing the picked name
 * with the final one.
 */
#include "core/ui/SaveAsName.h"

#include <QDir>
#include <QFileInfo>

#include "core/Reporter.h"

bool MayWriteRenamed(const QString& chosen, const QString& path, Reporter& reporter)
{
    const QFileInfo target(path);
    if (!target.exists())
        return true;
    QString picked = chosen;
    while (!picked.isEmpty() && picked.front() == QLatin1Char(' '))
        picked.remove(0, 1);
    // Absolute paths are compared, so a relative and a full name of one file match.
    if (QFileInfo(picked).absoluteFilePath() == target.absoluteFilePath())
        return true;  // the dialog asked about this very file
    return reporter.AskYesNo(QDir::toNativeSeparators(target.absoluteFilePath()) + QStringLiteral(" already exists.") +
                             QLatin1Char('\r') + QStringLiteral("Do you want to replace it?"));
}
