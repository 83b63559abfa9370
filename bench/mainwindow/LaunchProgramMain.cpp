// The program launched as main launches it (the application, the splash
// window, the start-up), linked with exactly the program's libraries and
// nothing of the benchmark's, on the program folder given as its argument.
// It ends at the end of the map's first paint and tells that moment, the
// time the splash window's timer kept the start-up waiting and its memory.

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "mainwindow/LaunchWatch.h"
#include "mainwindow/ui/AppMain.h"
#include "core/WorkAhead.h"
#include "state/ProgramState.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    ShareFewHeaps();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovane"));
    ProgramState state;
    state.core.AppDir = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    const launchwatch::SplashLaunchWatch watch(state);
    // A start-up that never paints its map fails the run.
    QTimer::singleShot(60000, qApp, [] { std::_Exit(4); });
    return RunMarovane(app, state);
}
