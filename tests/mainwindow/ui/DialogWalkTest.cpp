// Every window of the program on a 1920x1080 screen, reached the way a user
// reaches it: the program starts on a copy of the shipped program folder with
// Katrina 2005, each menu item (of the bar and of the map's pop-up menu) is
// chosen in turn, and every window that opens (modal or not), and every
// message box it shows, is checked for text it cuts off, grid columns out of
// reach, lists that show only a line or two and rules drawn through text,
// saved as a picture under the test output folder's screenshots/, and closed
// (Esc for dialogs).

#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "TextFitCheck.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/ui/MessageBoxReporter.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

// A 1920x1080 screen at 96 dpi, the desktop the windows are made for.
QApplication& App()
{
    static QApplication* app = [] {
        // One file per process: CTest runs the walk's cases side by side, and a
        // file rewritten under another process's start-up fails to parse.
        const QString config =
            QDir::tempPath() + QStringLiteral("/marovane-walk-screen-%1.json").arg(static_cast<qint64>(getpid()));
        testsupport::WriteAll(config, R"({"screens": [{"name": "walk", "x": 0, "y": 0, "width": 1920,
            "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        static int argc = 1;
        static char name[] = "test_mainwindow_dialog_walk";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QFile::remove(config);  // read by the platform as the application starts
        return made;
    }();
    return *app;
}

// Commands that leave the program or go to the network on their own.
const QSet<QString>& NotWalked()
{
    static const QSet<QString> names{QStringLiteral("mainmenuFile_Exit"),
                                     QStringLiteral("mainmenuFile_DownloadByProfile")};
    return names;
}

void CollectActions(QMenu* menu, QList<QPointer<QAction>>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            CollectActions(a->menu(), out);
        else
            out << a;
    }
}

// Answers questions No, so that nothing is deleted or replaced, and shows
// every message and question as the program's message box would, for the
// walk to check and close.
class WalkReporter : public RecordingReporter {
public:
    WalkReporter() : RecordingReporter(false) {}
    std::function<void(QWidget*)> Inspect;
    void Message(const QString& text, MsgIcon icon, const QString& title) override
    {
        RecordingReporter::Message(text, icon, title);
        Show(text, icon, title, false);
    }
    bool AskYesNo(const QString& text, const QString& title) override
    {
        const bool answer = RecordingReporter::AskYesNo(text, title);
        Show(text, MsgIcon::Question, title, true);
        return answer;
    }

private:
    void Show(const QString& text, MsgIcon icon, const QString& title, bool question)
    {
        if (!Inspect || ++shown_ > 200)
            return;
        std::unique_ptr<QMessageBox> box =
            MessageBoxReporter::MakeBox(text, icon, title, QApplication::activeWindow(), question);
        box->show();
        QApplication::processEvents();
        Inspect(box.get());
        box->hide();
    }
    int shown_ = 0;
};

class Walker {
public:
    Walker(MainForm* form, const QString& appDir) : form_(form), appDir_(QDir::cleanPath(appDir))
    {
        timer_.setInterval(150);
        QObject::connect(&timer_, &QTimer::timeout, [this] { HandleModal(); });
    }

    // A message box the command showed: checked and saved like a window.
    void InspectMessage(QWidget* box)
    {
        for (const QString& p : textfit::ClippedTexts(box))
            problems << p + QStringLiteral("   [") + via_ + QLatin1Char(']');
        const QString name = QStringLiteral("message-") + QString::number(++messages_);
        if (messages_ <= 60)
            textfit::SaveScreenshot(box, name);
    }

    // Chooses one menu item, checking and closing every window it opens.
    void Choose(QAction* a)
    {
        via_ = a->objectName() + QLatin1Char(' ') + a->text().remove(QLatin1Char('&'));
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        modalsThisCommand_ = 0;
        timer_.start();
        a->trigger();
        QApplication::processEvents();
        // The result lists fill themselves 100 ms after they open, and their
        // columns widen to what they hold: the check is of the filled list.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 400)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        timer_.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w) || w == form_)
                continue;
            QPointer<QWidget> keep(w);
            Inspect(w);
            if (keep)
                keep->close();
        }
        QApplication::processEvents();
        // The main window itself: its panels and docked lists.
        problems << textfit::ClippedTexts(form_);
    }

    QStringList problems;
    QStringList windows;

private:
    void Inspect(QWidget* w)
    {
        QApplication::processEvents();
        QString title = w->windowTitle().trimmed().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                             : w->windowTitle().trimmed();
        // The program folder is a new temporary one each run.
        title.replace(appDir_, QStringLiteral("appdir"));
        for (const QString& p : textfit::ClippedTexts(w))
            problems << p + QStringLiteral("   [") + via_ + QLatin1Char(']');
        if (!windows.contains(title)) {
            windows << title;
            textfit::SaveScreenshot(w, title);
            // Each page of a window with tabs.
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
                const int current = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    if (i == current)
                        continue;
                    tabs->setCurrentIndex(i);
                    textfit::SaveScreenshot(w, title + QLatin1Char('-') + tabs->tabText(i).remove(QLatin1Char('&')));
                }
                tabs->setCurrentIndex(current);
            }
        }
    }

    void HandleModal()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        QPointer<QWidget> keep(m);
        if (++modalsThisCommand_ <= 40)
            Inspect(m);
        if (!keep)
            return;
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
        if (keep && keep->isVisible())
            keep->hide();
    }

    MainForm* form_;
    QString appDir_;
    QTimer timer_;
    QString via_;
    int modalsThisCommand_ = 0;
    int messages_ = 0;
};

class DialogWalk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { App(); }
};

TEST_P(DialogWalk, NoWindowCutsOffItsText)
{
    WalkReporter reporter;
    testsupport::StartedProgram program(true, &reporter);
    const testsupport::TempAppDir& dir = program.Folder();
    if (!testsupport::FolderStartsOnKatrina(dir.Path()))
        GTEST_SKIP() << "the shipped program folder does not open on Katrina 2005";
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().OnScreen(1920)));
    MainForm* form = program.Session().Form();
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();

    Walker walker(form, dir.Path());
    reporter.Inspect = [&walker](QWidget* box) { walker.InspectMessage(box); };
    // The session's shut-down may still report after the walker is gone.
    struct EndInspect {
        WalkReporter& r;
        ~EndInspect() { r.Inspect = nullptr; }
    } endInspect{reporter};
    const QString menuName = QString::fromLatin1(GetParam());
    QMenu* menu = nullptr;
    for (QAction* a : form->menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == menuName)
            menu = a->menu();
    // The map's pop-up menu is no menu of the bar.
    if (!menu)
        menu = form->findChild<QMenu*>(menuName);
    if (menuName == QLatin1String("MainForm")) {
        walker.problems << textfit::ClippedTexts(form);
        textfit::SaveScreenshot(form, QStringLiteral("MainForm"));
    } else {
        ASSERT_NE(menu, nullptr) << GetParam();
        QList<QPointer<QAction>> actions;
        CollectActions(menu, actions);
        for (const QPointer<QAction>& a : actions) {
            if (!a || !a->isEnabled() || !a->isVisible() || NotWalked().contains(a->objectName()))
                continue;
            walker.Choose(a);
        }
    }
    walker.problems.removeDuplicates();
    EXPECT_TRUE(walker.problems.isEmpty()) << walker.problems.size() << " cut-off texts:\n"
                                           << walker.problems.join('\n').toStdString();
    std::cout << "windows seen: " << walker.windows.join(" | ").toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Menus, DialogWalk,
                         ::testing::Values("MainForm", "mainmenu_File", "mainmenu_Advisory", "mainmenu_Map",
                                           "mainmenu_Move", "mainmenu_Overlay", "mainmenu_DisplayMode",
                                           "MainMenu_Timing", "mainmenu_WhatIfs", "mainmenu_Rain", "mainmenu_Tides",
                                           "mainmenu_Traffic", "mainmenu_Utilities", "mainmenu_Help",
                                           "mainmenu_Pop_Screen"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
