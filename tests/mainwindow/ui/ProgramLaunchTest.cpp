// The program as a user launches it: the built executable itself, started
// from a copy of the shipped program folder on a desktop with a window
// manager (Xvfb and openbox, skipped where either is missing). main itself
// (the program folder it finds, the application it makes) runs only here.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include "OpenboxDesktop.h"
#include "support/TestSupport.h"

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "test_program_launch";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

TEST(ProgramLaunch, TheExecutableOpensItsMainWindowFromItsFolder)
{
    App();
    const QString missing = OpenboxDesktop::Missing();
    if (!missing.isEmpty())
        GTEST_SKIP() << "needs a window manager on an X server: " << missing.toStdString();
    OpenboxDesktop desktop;
    const QString server = desktop.StartServer();
    ASSERT_TRUE(server.isEmpty()) << server.toStdString();
    const QString wm = desktop.StartWindowManager({"", 0, 0, 0, 0});
    ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();

    // The program folder is the executable's own folder.
    testsupport::TempAppDir dir(true);
    const QString program = dir.File(QStringLiteral("marovane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAROVANE_PROGRAM), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), desktop.Display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.Path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();

    // The splash first, then (after its three seconds) the main window.
    QStringList titles;
    bool shown = false;
    const QDeadlineTimer limit(60000);
    while (!shown && !limit.hasExpired() && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        titles = desktop.ClientTitles();
        for (const QString& t : titles)
            shown = shown || t.startsWith(QStringLiteral("MAROVANE 2000 "));
    }
    const bool running = p.state() == QProcess::Running;
    // The FTP library and all it brings are loaded when a download starts,
    // not with the program.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(p.processId()));
    const bool mapsRead = running && maps.open(QIODevice::ReadOnly);
    const QByteArray loaded = mapsRead ? maps.readAll() : QByteArray();
    p.kill();
    p.waitForFinished(30000);
    const QString said = QString::fromLocal8Bit(p.readAll());
    EXPECT_TRUE(shown) << "windows: " << titles.join(QStringLiteral(" | ")).toStdString() << "\n" << said.toStdString();
    EXPECT_TRUE(running) << said.toStdString();
    EXPECT_TRUE(mapsRead);
    EXPECT_FALSE(loaded.contains("libcurl")) << "libcurl is loaded at start-up";
    EXPECT_TRUE(loaded.contains("libQt6Widgets")) << "the program's maps were not read";
    // Qt's main thread is the thread main runs on.
    EXPECT_FALSE(said.contains(QStringLiteral("not created in the main() thread"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Error #"))) << said.toStdString();
}

}  // namespace
