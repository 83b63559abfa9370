#include "mainwindow/HelpTopics.h"

#include <QDir>

#include "core/AppPaths.h"

const QList<int>& HelpContextIds()
{
    static const QList<int> ids{10,  240, 260, 620, 660, 670, 740, 750, 770, 780, 830,
                                840, 860, 870, 900, 930, 940, 950, 960, 970, 980, 990};
    return ids;
}

QString HelpTopicPath(const QString& appDir, int contextId)
{
    return ResolveAppPath(appDir, QStringLiteral("help/%1.htm").arg(contextId));
}

QString HelpContentsPath(const QString& appDir)
{
    return ResolveAppPath(appDir, QStringLiteral("help/contents.htm"));
}

QString ManualPath(const QString& appDir)
{
    return QDir::cleanPath(ResolveAppPath(appDir, QStringLiteral("manual.pdf")));
}

ManualLaunch PlanManualLaunch(const QString& viewerPath, const QString& appDir)
{
    ManualLaunch plan;
    plan.Manual = ManualPath(appDir);
    const QString viewer = viewerPath.trimmed();
    if (viewer.isEmpty() || viewer.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        return plan;  // the desktop's default application opens it
    plan.Start = true;
    plan.Program = viewer;
    plan.WorkingDir = appDir;
    // The manual goes as one absolute argument, so no blank or quote in the
    // folder name can split it or change the command.
    plan.Arguments << plan.Manual;
    return plan;
}

QString ViewerNotFoundMessage(const QString& viewerPath)
{
    return QStringLiteral("The PDF viewer specified at ") + QLatin1Char('\r') + viewerPath +
           QStringLiteral(" was not found");
}

QString ManualNotFoundMessage(const QString& manualPath)
{
    return QStringLiteral("The Marovane Manual was not found at ") + QLatin1Char('\r') + manualPath;
}

QString NoPdfApplicationMessage(const QString& manualPath)
{
    return QStringLiteral(
               "No PDF viewer is set in Program Setup |Misc. section and the desktop has no "
               "application that opens ") +
           QLatin1Char('\r') + manualPath;
}

QString AboutVersionText(int major, int minor, int revision)
{
    return QStringLiteral("2005 Season Version  ( %1.%2.%3 )").arg(major).arg(minor).arg(revision);
}
