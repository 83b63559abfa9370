#pragma once
// Help topics. Each window or map mode names a help context id; the topic of
// an id is an HTML page in the program folder's help folder.

#include <QList>
#include <QString>

// Every help context id in use; a topic page exists for each.
const QList<int>& HelpContextIds();

// Path of the topic page of an id: <appDir>/help/<id>.htm; the help folder and
// the page resolve case-insensitively. appDir may end in a separator or not.
QString HelpTopicPath(const QString& appDir, int contextId);
// The contents page: <appDir>/help/contents.htm.
QString HelpContentsPath(const QString& appDir);

// About box texts. version numbers are plain decimals.
QString AboutVersionText(int major, int minor, int revision);
