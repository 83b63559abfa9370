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
    const QString viewer = viewerPath.trimmed();
    if (viewer.isEmpty() || viewer.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0) {
        plan.Message =
            QStringLiteral("You need to specify a path to your Adobe Acrobat viewer in Program Setup |Misc. section ") +
            QLatin1Char('\r') +
            QStringLiteral(
                "If not already on your computer..Adobe Acrobat(tm) is a free viewer available at "
                "https://get.adobe.com/reader/ ");
        return plan;
    }
    plan.Start = true;
    plan.Program = viewer;
    plan.WorkingDir = appDir;
    // The manual goes as one absolute argument, so no blank or quote in the
    // folder name can split it or change the command.
    plan.Arguments << ManualPath(appDir);
    return plan;
}

QString ViewerNotFoundMessage(const QString& viewerPath)
{
    return QStringLiteral("The Adobe Acrobat viewer specified at ") + QLatin1Char('\r') + viewerPath +
           QStringLiteral(" was not found");
}

QString AboutVersionText(int major, int minor, int revision)
{
    return QStringLiteral("2005 Season Version  ( %1.%2.%3 )").arg(major).arg(minor).arg(revision);
}
