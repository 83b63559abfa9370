/*
 * Asks which rows to print and where to, writes the answers into the shared output state, and then
 * runs the grid report through a hook. The constructor sets the starting choices from the number
 * of selected rows. OK fixes the scope and the destination, settles a file name if one is needed,
 * sets the print request and only then calls the report, since that hook takes no arguments.
 * Giving up the file name returns to the open dialog without a report.
 */
#include "riskprofile/ui/RPDecPrintForm.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ui/MessageBoxReporter.h"
#include "core/ui/SaveAsName.h"
#include "output/OutputState.h"

namespace {

// The list code of the county decision-time list for the grid report.
constexpr int16_t kDecisionListRequest = 12;

// Stands in when no ChooseSaveFile hook is given, and returns an empty string on cancel as the
// hook does.
QString ChooseWithDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // "(*.txt)|*.txt|All Files (*.*)|*.*" as Qt filters: "(*.txt);;All Files (*.*)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // The filter comes in pairs of description and pattern. The loop keeps parts 0 and 2, because
    // each description already holds its pattern in brackets, which is the form Qt reads. A last
    // part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    QFileDialog dlg(parent, title, folder);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    dlg.setNameFilters(filters);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

}  // namespace

// Removes just the last extension before adding the new one: "counties.north.csv" becomes
// "counties.north.txt", and "counties" becomes "counties.txt".
QString RPDecPrintForm::ListTextPath(const QString& chosen)
{
    const QFileInfo fi(chosen);
    // Only the file name's extension goes; a dot in a folder name stays.
    const QString base = fi.fileName().contains(QLatin1Char('.')) ? fi.completeBaseName() : fi.fileName();
    return QDir(fi.path()).filePath(base + QStringLiteral(".txt"));
}

RPDecPrintForm::RPDecPrintForm(OutputState& out, int16_t& printRequest, int16_t& dialogResult, const QString& appDir,
                               int selectedRows, RPDecPrintHooks hooks, QWidget* parent)
    : QDialog(parent), out_(out), printRequest_(printRequest), appDir_(appDir), hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setModal(true);

    auto* typeFrame = new QGroupBox(QStringLiteral("Type of Printout "), this);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    LinesOption[0] = new QRadioButton(QStringLiteral("Selected Lines"), typeFrame);
    LinesOption[1] = new QRadioButton(QStringLiteral("All Lines"), typeFrame);
    auto* lines = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        typeLayout->addWidget(LinesOption[i]);
        lines->addButton(LinesOption[i], i);
    }
    auto* toFrame = new QGroupBox(QStringLiteral("Print to.... "), this);
    auto* toLayout = new QVBoxLayout(toFrame);
    PrintToOption[0] = new QRadioButton(QStringLiteral("Printer"), toFrame);
    PrintToOption[1] = new QRadioButton(QStringLiteral("File ..."), toFrame);
    auto* to = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        toLayout->addWidget(PrintToOption[i]);
        to->addButton(PrintToOption[i], i);
    }
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel/Exit"), this);
    PrinterSetupBtn = new QPushButton(QStringLiteral("Printer Setup..."), this);

    auto* frames = new QHBoxLayout;
    frames->addWidget(typeFrame);
    frames->addWidget(toFrame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(PrinterSetupBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    dialogResult = 2;
    out_.PrintInColor = 0;
    PrintToOption[0]->setChecked(true);
    // Checking a button in code does not fire idClicked, so PrintScope is set by hand beside each
    // setChecked: 1 for the selected lines, 2 for all lines. A single row does not count as a
    // selection, so "Selected Lines" is then disabled.
    if (selectedRows > 1) {
        LinesOption[0]->setEnabled(true);
        LinesOption[0]->setChecked(true);
        out_.PrintScope = 1;
    } else {
        LinesOption[0]->setEnabled(false);
        LinesOption[1]->setChecked(true);
        out_.PrintScope = 2;
    }

    // The button ids are 0 and 1 and the scopes 1 and 2, hence the added one. The click writes to
    // the shared state at once, without waiting for OK.
    connect(lines, &QButtonGroup::idClicked, this, [this](int id) { out_.PrintScope = static_cast<int16_t>(id + 1); });
    connect(OKBtn, &QPushButton::clicked, this, &RPDecPrintForm::ClickOk);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrinterSetupBtn, &QPushButton::clicked, this, [this] {
        if (hooks_.PrinterSetup)
            hooks_.PrinterSetup();
    });
}

void RPDecPrintForm::ClickOk()
{
    // The scope is read again from the buttons, so it matches what is checked even if no option
    // was clicked or ClickOk was called directly.
    out_.PrintScope = LinesOption[1]->isChecked() ? 2 : 1;
    if (PrintToOption[0]->isChecked()) {
        // The flag is -1 for the printer and 0 for a file; PrintFilePath is set in the file case
        // alone.
        out_.PrintToPrinter = -1;
    } else {
        out_.PrintToPrinter = 0;
        const QString title = QStringLiteral("Save List As");
        const QString folder = QDir(appDir_).filePath(QStringLiteral("text"));
        const QString filter = QStringLiteral("(*.txt)|*.txt|All Files (*.*)|*.*");
        const QString chosen = hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(title, folder, filter)
                                                     : ChooseWithDialog(this, title, folder, filter);
        // Leaving the save dialog without a name prints nothing and keeps
        // these options open, rather than writing over an earlier export.
        if (chosen.trimmed().isEmpty())
            return;
        const QString path = ListTextPath(chosen);
        // The name written can differ from the name chosen: "list.csv" is saved as "list.txt", a
        // file the save dialog did not ask about. Both names therefore go to the check, and a
        // refusal leaves the options open with PrintFilePath unchanged.
        MessageBoxReporter asker(this);
        if (!MayWriteRenamed(chosen, path, asker))
            return;
        out_.PrintFilePath = path;
    }
    // Must be set before the report hook runs. It is a reference to the caller's variable, so the
    // caller sees the new value too.
    printRequest_ = kDecisionListRequest;
    // Override cursors are stacked, so this one needs its matching restore below before the dialog
    // closes.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (hooks_.PrintGridReport)
        hooks_.PrintGridReport();
    QGuiApplication::restoreOverrideCursor();
    accept();
}
