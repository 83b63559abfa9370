/*
 * Shows local HTML help pages in a text browser with Contents and Back buttons. A context id or a
 * request for the contents is turned into a path based on the program folder, and both go through
 * Open, which loads the page and brings the window forward.
 */
#include "mainwindow/ui/HelpViewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/HelpTopics.h"

// A dialog-type window: one a window manager keeps over the window that
// owns it (openbox raises an owned plain window's owner above it).
HelpViewer::HelpViewer(const QString& appDir, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      appDir_(appDir)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Marovane Help"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Links are followed inside this browser; external ones are not passed on to the desktop.
    browser_->setOpenExternalLinks(false);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    connect(contents, &QPushButton::clicked, this, &HelpViewer::ShowContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(560, 480);
}

void HelpViewer::Open(const QString& path)
{
    // A missing file gives a message page instead of an empty window. The path is escaped because
    // it is inserted into HTML.
    if (QFileInfo::exists(path))
        browser_->setSource(QUrl::fromLocalFile(path));
    else
        browser_->setHtml(
            QStringLiteral("<p>The help topic <b>%1</b> could not be found.</p>").arg(path.toHtmlEscaped()));
    // The window may already be open behind others, where show() alone would not bring it up.
    show();
    raise();
    activateWindow();
}

void HelpViewer::ShowTopic(int contextId)
{
    Open(HelpTopicPath(appDir_, contextId));
}

void HelpViewer::ShowContents()
{
    Open(HelpContentsPath(appDir_));
}

QString HelpViewer::CurrentSource() const
{
    return browser_->source().toLocalFile();
}
