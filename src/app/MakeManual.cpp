// marovane-make-manual HELP_DIR PDF_PATH: writes the user manual from the help
// topics of HELP_DIR. The build runs it to put manual.pdf into the program
// folder.

#include <cstdio>

#include <QGuiApplication>

#include "core/HelpManual.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: marovane-make-manual HELP_DIR PDF_PATH\n");
        return 2;
    }
    // Only fonts are needed, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString error;
    if (!WriteHelpManualPdf(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "marovane-make-manual: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
