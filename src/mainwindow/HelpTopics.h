#pragma once
// Help topics and the manual. Each window or map mode names a help context
// id; the topic of an id is an HTML page in the program folder's help folder.

#include <QList>
#include <QString>
#include <QStringList>

// Every help context id in use; a topic page exists for each.
const QList<int>& HelpContextIds();

// Path of the topic page of an id: <appDir>/help/<id>.htm; the help folder and
// the page resolve case-insensitively. appDir may end in a separator or not.
QString HelpTopicPath(const QString& appDir, int contextId);
// The contents page: <appDir>/help/contents.htm.
QString HelpContentsPath(const QString& appDir);

// The manual: <appDir>/manual.pdf, set from the help topics at build time;
// the name resolves case-insensitively.
QString ManualPath(const QString& appDir);

// How to open the PDF manual: with the viewer of the settings when one is
// set, else with the desktop's default application for PDF files.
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

// About box texts. version numbers are plain decimals.
QString AboutVersionText(int major, int minor, int revision);
