// marovane-probe: runs one computation of the program headlessly and prints
// its result as CSV. See ProbeCommands.h.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

#include "ProbeCommands.h"

int main(int argc, char** argv)
{
    // The render command paints text, which needs a GUI application (offscreen
    // is enough); the others need only the core.
    bool needsGui = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "render")
            needsGui = true;
    std::unique_ptr<QCoreApplication> app;
    if (needsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    QTextStream out(stdout);
    QTextStream err(stderr);
    ProbeArgs args;
    QString error;
    if (!ParseProbeArgs(QCoreApplication::arguments().mid(1), &args, &error)) {
        err << error << Qt::endl;
        return 2;
    }
    ProbeReporter reporter(out);
    const int status = RunProbeCommand(args, out, reporter);
    out.flush();
    return status;
}
