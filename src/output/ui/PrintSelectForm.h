#pragma once
// PrintSelectForm, the modal "Print Options" dialog: prints, or saves to a
// file, the result list open under the map or the map itself. It sets the
// printing requests (OutputState) and runs PrintGridReport once per copy;
// saving the map writes the image itself. "PDF File ..." prints the same
// pages into a PDF file, the way out on a machine with no printer: there
// "Printer" says no printer is installed and the dialog opens on the PDF file. While it is open the map printer
// is the program's current printer, and on closing the printer found at
// start-up is again.

#include <array>
#include <cstdint>

#include <QDialog>

#include "output/ui/ReportPrinting.h"

class QButtonGroup;
class QPrinter;
class QPushButton;
class QRadioButton;
class Reporter;
struct ProgramState;

class PrintSelectForm : public QDialog {
    Q_OBJECT
public:
    // state, printer and reporter are borrowed and must outlive the dialog;
    // printer is the program's printer object.
    PrintSelectForm(ProgramState& state, QPrinter& printer, Reporter& reporter, PrintHooks hooks,
                    QWidget* parent = nullptr);
    ~PrintSelectForm() override;

    // Black-and-white map: land and water white, wind areas black, the map
    // drawn anew; and the user's colours back.
    void SetBWColors();
    void RestoreOriginalColors();

    // Controls, for tests.
    QRadioButton* PrintWhatBtn[2] = {};    // "Affected Areas List", "Storm Map"
    QRadioButton* PrintExtentBtn[2] = {};  // "Selected Lines", "Entire List"
    QRadioButton* ColorOption[2] = {};     // "Monochrome"/"Greyscale", "Color"
    QRadioButton* BWOption = nullptr;      // "B+W"
    QRadioButton* PrintToOption[3] = {};   // "Printer", "File ...", "PDF File ..."
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* SetupBtn = nullptr;

    void ClickOk();
    void ClickPrinterSetup();

    // The number of selected lines of the open list, as the dialog counts
    // them when it opens (codes 1..11 from the grid's selection, else 1).
    static int SelectedLineCount(int printRequest, const std::optional<ReportGrid>& grid);

protected:
    void done(int result) override;

private:
    void ChooseList();
    void ChooseMap();
    void SaveMapImage();
    void SaveList();
    // The name the save dialogs propose for the open list.
    QString ListSaveName() const;
    void SavePdf();

    ProgramState& state_;
    QPrinter& printer_;
    Reporter& reporter_;
    PrintHooks hooks_;
    std::array<uint32_t, 5> savedColors_{};
    bool closed_ = false;
};
