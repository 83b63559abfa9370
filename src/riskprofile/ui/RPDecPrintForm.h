#pragma once
// RPDecPrintForm, the modal "Print Options" dialog of the county
// decision-time list: the selected rows or the whole list, on the printer
// or into a text file. It sets the printing requests (OutputState, the main
// window's PrintRequest 12) and hands the work to the general grid report
// through its hook; it keeps nothing of its own.

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;
struct OutputState;

struct RPDecPrintHooks {
    // The save dialog (title, initial folder, filter "description|pattern|...");
    // returns the chosen path, empty when cancelled. The default shows a QFileDialog.
    std::function<QString(const QString&, const QString&, const QString&)> ChooseSaveFile;
    // The printer dialog on the program's printer.
    std::function<void()> PrinterSetup;
    // The general grid report with the requests as set (list 12).
    std::function<void()> PrintGridReport;
};

class RPDecPrintForm : public QDialog {
    Q_OBJECT
public:
    // out, printRequest and dialogResult are borrowed and must outlive the
    // dialog; appDir is the program folder (its "text" folder is offered for
    // files); selectedRows is the number of grid rows from the current row to
    // the selection's end row, both included (1 when nothing more is selected).
    RPDecPrintForm(OutputState& out, int16_t& printRequest, int16_t& dialogResult, const QString& appDir,
                   int selectedRows, RPDecPrintHooks hooks, QWidget* parent = nullptr);

    // The text file of a chosen name: its extension (if any) replaced by ".txt".
    static QString ListTextPath(const QString& chosen);

    // Controls, for tests.
    QRadioButton* LinesOption[2] = {};    // "Selected Lines", "All Lines"
    QRadioButton* PrintToOption[2] = {};  // "Printer", "File ..."
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrinterSetupBtn = nullptr;

    void ClickOk();

private:
    OutputState& out_;
    int16_t& printRequest_;
    QString appDir_;
    RPDecPrintHooks hooks_;
};
