// The manual set from the shipped help topics, read back with pdftotext, and
// the Help menu's "Marovane Manual..." opening it in the desktop's PDF viewer.

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include "core/HelpManual.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "mainwindow/HelpTopics.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_mainwindow_help";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForStarted(10000))
        return QStringLiteral("<pdftotext (poppler-utils) could not be started>");
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The title of a topic page (its first h2).
QString TopicTitle(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<h2>([^<]*)</h2>")).match(bytes ? DecodeWindows1252(*bytes) : QString());
    return m.captured(1);
}

// Catches the URLs the program hands to the desktop instead of starting a viewer.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    DesktopCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class HelpManual : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    testsupport::TempAppDir app;
};

// Every topic of the shipped help is in the manual, on pages of its own, in
// the order of the contents.
TEST_F(HelpManual, TheManualHoldsEveryTopicInContentsOrder)
{
    const QString help = testsupport::SourceAppDir() + QStringLiteral("/help");
    const QStringList pages = HelpManualPages(help);
    ASSERT_EQ(pages.value(0), QStringLiteral("contents.htm"));
    for (int id : HelpContextIds())
        EXPECT_TRUE(pages.contains(QStringLiteral("%1.htm").arg(id))) << id;
    const QString pdf = app.File(QStringLiteral("manual.pdf"));
    QString error;
    ASSERT_TRUE(WriteHelpManualPdf(help, pdf, &error)) << error.toStdString();
    const QString text = PdfText(pdf);
    qsizetype at = 0;
    for (const QString& page : pages) {
        const QString title = TopicTitle(QDir(help).filePath(page));
        ASSERT_FALSE(title.isEmpty()) << page.toStdString();
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GE(found, at) << title.toStdString() << " missing or out of order";
        if (found >= 0)
            at = found;
    }
    // The links' words stay; the foot "Contents" links do not.
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("see Automatic download")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^Contents$"), QRegularExpression::MultilineOption)));
    EXPECT_GE(PdfPages(pdf), pages.size() + 1);  // a title page, then each topic on its own pages
}

TEST_F(HelpManual, AFolderWithoutContentsWritesNothing)
{
    QDir().mkpath(app.File(QStringLiteral("help")));
    QString error;
    EXPECT_FALSE(WriteHelpManualPdf(app.File(QStringLiteral("help")), app.File(QStringLiteral("manual.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(app.File(QStringLiteral("manual.pdf"))));
}

// With no PDF viewer set, "Marovane Manual..." hands the program folder's
// manual to the desktop's PDF viewer (it used to only say that no viewer was set).
TEST_F(HelpManual, ManualOpensInTheDesktopViewerWhenNoneIsSet)
{
    ASSERT_TRUE(WriteHelpManualPdf(testsupport::SourceAppDir() + QStringLiteral("/help"),
                                   app.File(QStringLiteral("manual.pdf"))));
    ProgramState state;
    state.core.AppDir = app.Path();
    RecordingReporter reporter;
    MainForm form(state, reporter, MakeStandInPlotServices());
    DesktopCatcher desktop;
    for (const char* viewer : {"", "none", " NONE "}) {
        desktop.opened.clear();
        state.core.Settings.Config3.AcrobatReaderPath = QString::fromLatin1(viewer);
        form.Action(QStringLiteral("mainmenuHelp(2)"))->trigger();
        ASSERT_EQ(desktop.opened.size(), 1) << viewer;
        EXPECT_EQ(desktop.opened[0].toLocalFile(), QDir::cleanPath(app.File(QStringLiteral("manual.pdf")))) << viewer;
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

// The help viewer on a topic of the shipped help, with a link followed.
TEST_F(HelpManual, HelpViewerShowsATopicAndFollowsItsLinks)
{
    ProgramState state;
    state.core.AppDir = testsupport::SourceAppDir();
    RecordingReporter reporter;
    MainForm form(state, reporter, MakeStandInPlotServices());
    form.ShowHelpTopic(660);
    HelpViewer* help = form.Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->CurrentSource().endsWith(QStringLiteral("/help/660.htm")));
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("When must we decide?")));
    // A link as the page gives it, relative to the page.
    browser->setSource(QUrl(QStringLiteral("evacuation.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Cat/Oc/Re")));
    help->resize(640, 600);
    help->grab().save(testsupport::TestOutputDir() + QStringLiteral("/help_viewer_evacuation.png"));
    help->close();
}

}  // namespace

#include "HelpManualTest.moc"
