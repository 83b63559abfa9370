#pragma once
// PrintRiskProfForm, the "Print Options" dialog of the graph windows (tide
// graph, risk profile graphic, river-gage and NOAA tide-gage graphs): one
// page on the program's printer, the same page in a PDF file, or the picture
// saved as an image. It has no black-and-white choice and prints one copy.

#include <functional>

#include <QDialog>
#include <QImage>

#include "output/ui/ReportPrinting.h"

class QPrinter;
class QPushButton;
class QRadioButton;
class Reporter;
struct ProgramState;

class PrintRiskProfForm : public QDialog {
    Q_OBJECT
public:
    // picture gives the graph named by OutputState::GraphToPrint as it is
    // drawn at the moment of the command. state, printer and reporter are
    // borrowed and must outlive the dialog.
    PrintRiskProfForm(ProgramState& state, QPrinter& printer, Reporter& reporter, std::function<QImage()> picture,
                      PrintHooks hooks, QWidget* parent = nullptr);

    QRadioButton* ColorOption[2] = {};    // "Greyscale", "Color"
    QRadioButton* PrintToOption[3] = {};  // "Printer", "File ...", "PDF File ..."
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* SetupBtn = nullptr;

    void ClickOk();
    void ClickPrinterSetup();

private:
    ProgramState& state_;
    QPrinter& printer_;
    Reporter& reporter_;
    std::function<QImage()> picture_;
    PrintHooks hooks_;
};
