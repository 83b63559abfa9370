#pragma once
// GISFileForm, the modal "Export to GIS File ..." dialog: the user picks
// one field the map shows and the file to write; the export is then
// pending until a redraw draws that field (GisExporter).

#include <functional>

#include <QDialog>

#include "output/GisFields.h"
#include "output/ui/ReportPrinting.h"

class GisExporter;
class QLabel;
class QListWidget;
class QPushButton;
class Reporter;
struct ProgramState;

class GISFileForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // The save dialog; the default shows a QFileDialog.
        std::function<SaveFileChoice(const SaveFileRequest&)> ChooseSaveFile;
        // ActiveAdvy := AdvyCount and DoStandardPlot (the past-track fields).
        std::function<void()> ShowLatestAdvisory;
    };
    // state, exporter and reporter are borrowed and must outlive the dialog.
    GISFileForm(ProgramState& state, GisExporter& exporter, Reporter& reporter, GisFieldInputs fields, Hooks hooks,
                QWidget* parent = nullptr);

    QListWidget* GISFieldList = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ContinueButton = nullptr;

    void ClickContinue();
    void ClickCancel();

private:
    ProgramState& state_;
    GisExporter& exporter_;
    Reporter& reporter_;
    GisFieldInputs fields_;
    Hooks hooks_;
};
