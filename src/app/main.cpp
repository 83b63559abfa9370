// Marovane: decision support for emergency managers facing a tropical cyclone.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_MAINWINDOW
#include "mainwindow/ui/AppMain.h"
#endif

int main(int argc, char** argv)
{
#ifdef MAROVANE_HAVE_MAINWINDOW
    // The start-up's reading begins while the application is made. Its
    // folder is the executable's as the kernel names it; the application's
    // own answer below decides, and a folder that differs is read again.
    StartupWorkersPtr begun =
        BeginStartupWorkers(QDir::cleanPath(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path()));
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovane"));
    ProgramState state;
    // The program folder is the folder of the executable.
    state.core.AppDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
#ifdef MAROVANE_HAVE_MAINWINDOW
    return RunMarovane(app, state, std::move(begun));
#else
    QMessageBox::information(nullptr, QStringLiteral("Marovane"),
                             QStringLiteral("Marovane program folder: %1").arg(state.core.AppDir));
    return 0;
#endif
}
