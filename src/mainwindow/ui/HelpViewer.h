#pragma once
// The program's help viewer: one window over the HTML topics of the program
// folder's help folder, opened at a help context id or at the contents.

#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& appDir, QWidget* parent = nullptr);
    void ShowTopic(int contextId);
    void ShowContents();
    QString CurrentSource() const;

private:
    void Open(const QString& path);
    QString appDir_;
    QTextBrowser* browser_;
};
