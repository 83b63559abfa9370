// Marovane: decision support for emergency managers facing a tropical cyclone.

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "core/WorkAhead.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_MAINWINDOW
#include "mainwindow/ui/AppMain.h"
#endif

int main(int argc, char** argv)
{
    ShareFewHeaps();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovane"));
    ProgramState state;
    // The program folder is the folder of the executable.
    state.core.AppDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
#ifdef MAROVANE_HAVE_MAINWINDOW
    return RunMarovane(app, state);
#else
    QMessageBox::information(nullptr, QStringLiteral("Marovane"),
                             QStringLiteral("Marovane program folder: %1").arg(state.core.AppDir));
    return 0;
#endif
}
