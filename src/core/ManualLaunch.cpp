#include "core/ManualLaunch.h"

#include <QDir>

#include "core/AppPaths.h"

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
