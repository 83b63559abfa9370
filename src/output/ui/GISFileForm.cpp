/*
 * Lets the user pick one displayed field and a destination file, and leaves the result with the
 * exporter as a pending export. The constructor lists the fields and keeps Continue disabled until
 * a row is picked; ClickContinue resolves the picked text to a field, asks for a file and begins
 * the export. No field data is written here: whoever opened the dialog looks at the export path
 * after it closes and then draws the map.
 */
#include "output/ui/GISFileForm.h"

#include <algorithm>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMargins>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "core/ui/ListDock.h"
#include "output/GisExporter.h"
#include "state/ProgramState.h"

GISFileForm::GISFileForm(ProgramState& state, GisExporter& exporter, Reporter& reporter, GisFieldInputs fields,
                         Hooks hooks, QWidget* parent)
    : QDialog(parent),
      state_(state),
      exporter_(exporter),
      reporter_(reporter),
      fields_(std::move(fields)),
      hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Export to GIS File ..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        return l;
    };
    QLabel* label1 = label(
        "This GIS Export utility will write polygon, line, and point files of types .SHP, .MIF, "
        "and .GEN for use in ESRI and MapInfo mapping programs.");
    QLabel* label3 = label(
        "You can export any one of the field types currently displayed on the map that are listed "
        "below.   The entire field will be written to the file even though only a small part may "
        "be shown on screen.  If the field type you want does not appear in this list, you will "
        "need to exit now and change the map display before continuing with the export utility.");
    QLabel* label4 = label("Select a field type for export......");
    GISFieldList = new QListWidget(this);
    GISFieldList->addItems(GisFieldEntries(fields_));
    // No row is current at the start, which matches the disabled Continue button.
    GISFieldList->setCurrentRow(-1);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    ContinueButton = new QPushButton(QStringLiteral("CO&NTINUE >>>"), this);
    ContinueButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(ContinueButton);
    auto* top = new QVBoxLayout(this);
    top->addWidget(label1);
    top->addWidget(label3);
    top->addWidget(label4);
    top->addWidget(GISFieldList);
    top->addLayout(buttons);
    // As wide as the longest field name needs (a what-if's can be long),
    // never narrower than drawn.
    const QMargins m = top->contentsMargins();
    resize(std::max(480, ListWidthForLines(GISFieldList) + m.left() + m.right()), 360);

    // Two signals are needed: a click on the row that is already current changes no row, and the
    // arrow keys move the row without a click. Row -1 means no current row and enables nothing.
    connect(GISFieldList, &QListWidget::itemClicked, this, [this] { ContinueButton->setEnabled(true); });
    connect(GISFieldList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ContinueButton->setEnabled(true);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { ClickCancel(); });
    connect(ContinueButton, &QPushButton::clicked, this, [this] { ClickContinue(); });
}

void GISFileForm::ClickCancel()
{
    exporter_.CancelPending();
    reject();
}

void GISFileForm::ClickContinue()
{
    const QString entry = GISFieldList->currentItem() ? GISFieldList->currentItem()->text() : QString();
    // The list holds plain texts, so the choice is found again from the text and the same fields_
    // that produced the entries. fields_ must therefore not change while the dialog is open. With
    // no current item the entry is empty.
    const GisFieldChoice choice = ChooseGisField(entry, fields_);
    // Kind 0 means no field was recognised; the dialog stays open for another try.
    if (choice.Kind == 0) {
        state_.output.GISExportKind = 0;
        reporter_.Message(QStringLiteral("No field chosen for export.  Please try again."));
        return;
    }
    // This redraws the map, so it comes before the new export has a path; a redraw after that
    // could already take the export up.
    if (choice.ShowLatestAdvisory && hooks_.ShowLatestAdvisory)
        hooks_.ShowLatestAdvisory();
    // An export still pending from before is dropped.
    exporter_.Begin(choice.Kind, QString());
    DefaultDirSettings& dirs = state_.core.Settings.DefaultDirs;
    SaveFileRequest req;
    req.Title = QStringLiteral("Export Field(s) to GIS format..");
    req.Folder = dirs.GISLastDir;
    req.FileName = choice.ProposedName;
    req.Filter = GisExportFilter();
    req.FilterIndex = 1;
    const SaveFileChoice c = hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
    // The path is built from both the typed name and the chosen file type. An empty result counts
    // as a cancelled save: the remembered folder stays as it was and no path is handed over.
    const QString path = GisExportFilePath(c.Path, c.FilterIndex);
    if (!path.isEmpty()) {
        dirs.GISLastDir = QFileInfo(c.Path.trimmed()).absolutePath();
        exporter_.Begin(choice.Kind, path);
    }
    // The dialog closes even without a file; the caller then finds an empty export path and skips
    // the export drawing.
    accept();
}
