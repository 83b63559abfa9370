#pragma once
// Records the addresses the program hands to the desktop. A test installs it
// with QDesktopServices::setUrlHandler(scheme, &recorder, "Open") and removes
// it with unsetUrlHandler before the recorder goes.

#include <QList>
#include <QObject>
#include <QUrl>

namespace testsupport {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls << url; }
};

}  // namespace testsupport
