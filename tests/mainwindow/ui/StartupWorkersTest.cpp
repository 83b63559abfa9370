// The start-up's workers begun before the application is made, as main
// begins them: Qt still takes the thread that began them for its main thread,
// however soon the workers open their files. This test program makes no Qt
// object before it, as the program's main makes none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "mainwindow/ui/AppMain.h"

namespace {

QStringList& Said()
{
    static QStringList said;
    return said;
}

void Keep(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Said() << text;
}

TEST(StartupWorkers, BegunBeforeTheApplicationLeaveItsThreadTheMainThread)
{
    qInstallMessageHandler(Keep);
    // A copy of the shipped folder, made without Qt: the workers read it for
    // a while.
    char folder[] = "/tmp/marovane-workers-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::filesystem::copy(MAROVANE_APPDIR_SRC, folder, std::filesystem::copy_options::recursive);
    StartupWorkersPtr begun = BeginStartupWorkers(QString::fromLocal8Bit(folder));
    // The workers have opened their first files, and still read, when the
    // application is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    static int argc = 1;
    static char name[] = "test_startup_workers";
    static char* argv[] = {name, nullptr};
    {
        QCoreApplication app(argc, argv);
        begun.reset();
    }
    qInstallMessageHandler(nullptr);
    for (const QString& s : Said())
        EXPECT_FALSE(s.contains(QStringLiteral("not created in the main() thread"))) << s.toStdString();
    std::filesystem::remove_all(folder);
}

}  // namespace
