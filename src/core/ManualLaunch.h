#pragma once
// The program folder's manual (manual.pdf, written by the build from the help
// topics) and how it is opened: with the PDF viewer of the settings when one
// is set, else with the desktop's default application for PDF files.

#include <QString>
#include <QStringList>

// The manual: <appDir>/manual.pdf; the name resolves case-insensitively.
QString ManualPath(const QString& appDir);

struct ManualLaunch {
    bool Start = false;     // true: start Program; false: the desktop opens Manual
    QString Manual;         // the manual's absolute path (<appDir>/manual.pdf)
    QString Program;        // viewer path, blanks removed at both ends
    QStringList Arguments;  // the manual's absolute path
    QString WorkingDir;     // the program folder
};
// viewerPath: AcrobatReaderPath of the settings; empty or "NONE" means not set.
ManualLaunch PlanManualLaunch(const QString& viewerPath, const QString& appDir);
// The message when the viewer could not be started.
QString ViewerNotFoundMessage(const QString& viewerPath);
// The message when the program folder holds no manual.
QString ManualNotFoundMessage(const QString& manualPath);
// The message when no viewer is set and the desktop cannot open the manual.
QString NoPdfApplicationMessage(const QString& manualPath);
