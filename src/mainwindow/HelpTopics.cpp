/*
 * Turns help context ids into page paths under the program folder and formats the version line.
 */
#include "mainwindow/HelpTopics.h"

#include "core/AppPaths.h"

const QList<int>& HelpContextIds()
{
    // Built on the first call; all callers share this one list.
    static const QList<int> ids{10,  240, 260, 620, 660, 670, 740, 750, 770, 780, 830,
                                840, 860, 870, 900, 930, 940, 950, 960, 970, 980, 990};
    return ids;
}

QString HelpTopicPath(const QString& appDir, int contextId)
{
    // Id 240 gives help/240.htm; the id is not checked against HelpContextIds().
    return ResolveAppPath(appDir, QStringLiteral("help/%1.htm").arg(contextId));
}

QString HelpContentsPath(const QString& appDir)
{
    return ResolveAppPath(appDir, QStringLiteral("help/contents.htm"));
}

QString AboutVersionText(int major, int minor, int revision)
{
    return QStringLiteral("2005 Season Version  ( %1.%2.%3 )").arg(major).arg(minor).arg(revision);
}
