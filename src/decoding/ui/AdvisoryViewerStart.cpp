#include "decoding/ui/AdvisoryViewerStart.h"

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "decoding/LatestFileFinder.h"

QString ViewerTextFolder(const QString& appDir, int basin)
{
    QString dir = ResolveAppPath(appDir, BasinTextFolderName(basin));
    while (dir.endsWith(QLatin1Char('/')) && dir.size() > 1)
        dir.chop(1);
    return dir;
}

QString ViewerRainFolder(const QString& appDir)
{
    QString dir = ResolveAppPath(appDir, QStringLiteral("rain"));
    while (dir.endsWith(QLatin1Char('/')) && dir.size() > 1)
        dir.chop(1);
    return dir;
}

QString ViewerStormPrefix(const QString& stormName)
{
    const QString name = stormName.trimmed();
    return name.size() < 3 ? name.left(1) : name.left(3);
}

QString ViewerStormPattern(const QString& stormName, int basin)
{
    return ViewerStormPrefix(stormName) +
           (basin == 4 || basin == 5 ? QStringLiteral("*.mar") : QStringLiteral("*.pub"));
}

ViewerStartFile FindViewerStartFile(const ViewerStorm& storm, const QDateTime& now, Reporter& reporter)
{
    ViewerStartFile start;
    const QString folderPath = ViewerTextFolder(storm.AppDir, storm.Basin);
    const QString folder = folderPath + QLatin1Char('/');
    // A basin whose texts were never downloaded has no folder yet: nothing
    // is found there, which is no error of the search; the message says
    // which folder is missing, as no latest text can be shown either.
    const bool folderExists = QFileInfo(folder).isDir();
    QString found;
    if (folderExists)
        found = FindLatestFile(folder, ViewerStormPattern(storm.StormName, storm.Basin), storm.Year, now, reporter);
    if (found.isEmpty()) {
        start.OwnText = false;
        reporter.Message(QStringLiteral("No public advisories were found on your system for the storm displayed ") +
                         '\r' + '(' + storm.StormName.trimmed() +
                         (folderExists
                              ? QStringLiteral(") - the latest text downloaded will be displayed")
                              : QStringLiteral(") - Directory ") + folderPath + QStringLiteral(" cannot be found")));
        // Among texts of the same hour the storm's own come first: a folder
        // installed or copied at once has every text at one time, and the
        // storm on display is the one its user looks for.
        if (folderExists)
            found = FindLatestFile(folder, QStringLiteral("*.*"), 0, now, reporter,
                                   ViewerStormPrefix(storm.StormName) + QLatin1Char('*'));
    }
    // The finder returns bare names; anything else would leave the folder.
    if (found.isEmpty() || !IsPlainFileName(found))
        return start;
    start.Path = folder + found;
    // Only the kinds of text the viewer knows are shown; the name says which
    // kind a file is (the folder's own name says nothing about it).
    const QString upper = found.toUpper();
    start.Fill = upper.contains(QLatin1String(".PUB")) || upper.contains(QLatin1String(".MAR")) ||
                 upper.contains(QLatin1String(".TXT"));
    return start;
}

std::optional<QString> ReadViewerText(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxViewerTextBytes)
        return std::nullopt;
    std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes || bytes->size() > kMaxViewerTextBytes)
        return std::nullopt;
    QString text = DecodeWindows1252(*bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
