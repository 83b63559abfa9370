#pragma once
// The report printer as the print dialogs run it: the open list printed on
// the program's printer or saved as text, the map page, the display-picture
// page, and the switch of the program's current printer. Failures are told
// through the reporter and the Retry/Cancel prompt; none reaches the caller.

#include <functional>
#include <optional>

#include <QImage>
#include <QString>

#include "core/ui/PrintDestination.h"
#include "core/ui/SaveAsName.h"
#include "output/GreyPrintPicture.h"
#include "output/GridReport.h"
#include "output/StormMapPage.h"

class QPrinter;
class QTableWidget;
class QWidget;
class Reporter;
struct OutputState;
struct ProgramState;

// A save dialog's request and the user's answer (a filter is written as
// "description|pattern|description|pattern...", indices from 1).
struct SaveFileRequest {
    QString Title;
    QString Folder;
    QString FileName;
    QString Filter;
    int FilterIndex = 1;
};
struct SaveFileChoice {
    QString Path;  // empty: cancelled
    int FilterIndex = 1;
};

// What the print dialogs need of the main window; every hook may be empty.
struct PrintHooks {
    // The list of PrintRequest as it stands in its window; nullopt when that
    // window is not open.
    std::function<std::optional<ReportGrid>()> OpenListGrid;
    // What the open list's window adds to the report: the legend caption of
    // the shelter list (code 9), the chosen sort caption of the county
    // decision-time list (code 12).
    std::function<void(ReportContext&)> CompleteContext;
    // The map canvas's current picture (the map as drawn on the screen).
    std::function<QImage()> MapPicture;
    // SetMapBoundaries(0) and PlotStormOnMap: the map drawn anew with the
    // current colours.
    std::function<void()> RedrawMap;
    // The Retry/Cancel prompt of a printer failure; true for Retry.
    std::function<bool(const QString&)> AskRetry;
    // The save dialog; the default shows a QFileDialog.
    std::function<SaveFileChoice(const SaveFileRequest&)> ChooseSaveFile;
    // The printer dialog on the program's printer; true for OK.
    std::function<bool(QPrinter&)> PrinterSetup;
};

// The snapshot of a result grid: header row 0 from the column titles, the
// data rows, the column widths and the row selection.
ReportGrid ReadReportGrid(const QTableWidget& grid, const QString& title);

// The report context of the current state: code, scope, issue time and
// the alternate-track line.
ReportContext ReportContextOf(const ProgramState& ps);
StormMapPageInputs MapPageInputsOf(const ProgramState& ps, const QImage& picture);
// The watch, warning and wind-ring colours the map is drawn in, for its
// greyscale page (GreyPrintPicture).
GreyPrintColours GreyPrintColoursOf(const ProgramState& ps);

// PrintGridReport: by PrintScope and PrintToPrinter prints the open list or
// the map on printer, or saves the list as PrintFilePath. A scope out of
// range does nothing; a list scope whose list no window answers (a code
// out of range too) prints nothing and says so (NoListToPrintText). True
// when the whole job was printed (or the file written); failures have been
// told by then.
bool PrintGridReport(ProgramState& ps, const PrintHooks& hooks, QPrinter& printer, Reporter& reporter);
// PrintDisplayPicture: the picture on one page of printer; true when printed.
bool PrintDisplayPicture(const QImage& picture, int16_t printInColor, const PrintHooks& hooks, QPrinter& printer);

// What a list print says when the list of PrintRequest is not open.
QString NoListToPrintText();

// What "Printer" says when PrinterReady is false: no printer is installed,
// and the PDF file destination of the print dialogs is the way out.
QString NoPrinterText();

// The PDF file a save dialog's answer names: ".pdf" is added unless the
// name already ends in it (any letter case); leading blanks dropped.
QString PdfSavePath(const QString& chosen);

// SetDefaultPrinter: makes DefaultPrinterName the program's current printer
// when it is installed (exact name) and is not already the current one. The
// system's default printer is not changed.
void SetDefaultPrinter(const OutputState& out, QPrinter& printer);
// The device name of the printer the program prints on (empty for a PDF file).
QString CurrentPrinterName(const QPrinter& printer);

// The default hooks: a Retry/Cancel message box over parent, a QFileDialog, a QPrintDialog.
bool AskRetryWithMessageBox(QWidget* parent, const QString& text);
SaveFileChoice ChooseSaveFileWithDialog(QWidget* parent, const SaveFileRequest& request);

// The name a save dialog proposes for what is saved, from its words (a
// storm and advisory, a list's caption): letters and digits, each run of
// anything else one "_", at most 40 characters, no folder and no extension;
// empty when the words hold no letter or digit.
QString SaveNameFrom(const QString& words);
// "KATRINA_26": the storm and number of the advisory shown (empty without one).
QString StormAdvisorySaveName(const ProgramState& state);
bool PrinterSetupWithDialog(QWidget* parent, QPrinter& printer);

// Names a save dialog returned: the text file of a list ("storm.dat" ->
// "storm.txt", "storm" -> "storm.txt"; leading blanks dropped).
QString ListTextPath(const QString& chosen);
