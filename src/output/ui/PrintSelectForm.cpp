/*
 * Turns the dialog's choices into printing requests in OutputState, then sends the result to a
 * printer, a PDF, a text file or an image. The constructor picks list or map from PrintRequest and
 * sets PrintScope: 1 for selected lines, 2 for the entire list, 3 for the map. Clicks keep
 * PrintScope current, so ClickOk takes the scope from the state but colour and destination from
 * the buttons. After the output ClickOk calls accept(), which ends in done(), where the start-up
 * printer is selected again.
 */
#include "output/ui/PrintSelectForm.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "core/Settings.h"
#include "output/ImageSaveFormats.h"
#include "output/ReportTable.h"
#include "state/ProgramState.h"

namespace {

// Adding a button to the layout makes the group box its parent, though it was created as a child
// of the dialog. A null c gives a frame of two buttons.
QGroupBox* Frame(QWidget* parent, const QString& caption, QRadioButton* a, QRadioButton* b, QRadioButton* c = nullptr)
{
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    l->addWidget(a);
    l->addWidget(b);
    if (c)
        l->addWidget(c);
    return box;
}

// The slots a black-and-white printout overwrites, in the order of savedColors_. Each slot that
// SetBWColors changes must be listed here, or its colour would not come back after printing.
constexpr std::array<int, 5> kMapColorSlots = {LandSlot, WaterSlot, Wind34Slot, Wind50Slot, Wind64Slot};

}  // namespace

PrintSelectForm::PrintSelectForm(ProgramState& state, QPrinter& printer, Reporter& reporter, PrintHooks hooks,
                                 QWidget* parent)
    : QDialog(parent), state_(state), printer_(printer), reporter_(reporter), hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // 4680 x 2985 twips.
    resize(312, 199);

    PrintWhatBtn[0] = new QRadioButton(QStringLiteral("Affected Areas List"), this);
    PrintWhatBtn[1] = new QRadioButton(QStringLiteral("Storm Map"), this);
    PrintExtentBtn[0] = new QRadioButton(QStringLiteral("Selected Lines"), this);
    PrintExtentBtn[1] = new QRadioButton(QStringLiteral("Entire List"), this);
    ColorOption[0] = new QRadioButton(QStringLiteral("Monochrome"), this);
    ColorOption[1] = new QRadioButton(QStringLiteral("Color"), this);
    BWOption = new QRadioButton(QStringLiteral("B+W"), this);
    PrintToOption[0] = new QRadioButton(QStringLiteral("Printer"), this);
    PrintToOption[1] = new QRadioButton(QStringLiteral("File ..."), this);
    PrintToOption[2] = new QRadioButton(QStringLiteral("PDF File ..."), this);
    // Each frame is its own group; the two colour options and "B+W" are one.
    for (auto* pair : {PrintWhatBtn, PrintExtentBtn, PrintToOption}) {
        auto* g = new QButtonGroup(this);
        g->addButton(pair[0]);
        g->addButton(pair[1]);
    }
    // The loop takes two buttons from each array because the first two arrays end there. Without
    // this line the PDF button could be checked together with "Printer" or "File ...".
    PrintToOption[0]->group()->addButton(PrintToOption[2]);
    auto* colorGroup = new QButtonGroup(this);
    colorGroup->addButton(ColorOption[0]);
    colorGroup->addButton(ColorOption[1]);
    colorGroup->addButton(BWOption);

    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel/Exit"), this);
    SetupBtn = new QPushButton(QStringLiteral("Printer Setup..."), this);

    auto* grid = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Frame(this, QStringLiteral("Print What  "), PrintWhatBtn[0], PrintWhatBtn[1]));
    left->addWidget(Frame(this, QStringLiteral("List Print Extent"), PrintExtentBtn[0], PrintExtentBtn[1]));
    auto* right = new QVBoxLayout;
    right->addWidget(Frame(this, QStringLiteral("Type of Printout "), ColorOption[0], ColorOption[1], BWOption));
    right->addWidget(
        Frame(this, QStringLiteral("Print to.... "), PrintToOption[0], PrintToOption[1], PrintToOption[2]));
    grid->addLayout(left);
    grid->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(SetupBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);

    connect(PrintWhatBtn[0], &QRadioButton::clicked, this, [this] { ChooseList(); });
    connect(PrintWhatBtn[1], &QRadioButton::clicked, this, [this] { ChooseMap(); });
    connect(PrintExtentBtn[0], &QRadioButton::clicked, this, [this] { state_.output.PrintScope = 1; });
    connect(PrintExtentBtn[1], &QRadioButton::clicked, this, [this] { state_.output.PrintScope = 2; });
    // "File ..." selects "Color", also while "Color" is disabled.
    connect(PrintToOption[1], &QRadioButton::clicked, this, [this] { ColorOption[1]->setChecked(true); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { ClickOk(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(SetupBtn, &QPushButton::clicked, this, [this] { ClickPrinterSetup(); });

    // Opening.
    OutputState& out = state_.output;
    out.PrintInColor = 0;
    BWOption->hide();
    // With a non-zero PrintRequest the dialog opens on the list and the map can still be chosen;
    // with 0 the map is the sole choice.
    const int code = state_.mainwindow.PrintRequest;
    if (code != 0) {
        PrintWhatBtn[0]->setChecked(true);
        // setChecked emits no clicked signal, so ChooseList is called by hand. It comes before the
        // selection count because it enables both extent buttons and sets PrintScope, which the
        // count then corrects.
        ChooseList();
        PrintToOption[0]->setChecked(true);
        const std::optional<ReportGrid> g = hooks_.OpenListGrid ? hooks_.OpenListGrid() : std::nullopt;
        if (SelectedLineCount(code, g) > 1) {
            PrintExtentBtn[0]->setEnabled(true);
            PrintExtentBtn[0]->setChecked(true);
            out.PrintScope = 1;
        } else {
            PrintExtentBtn[0]->setEnabled(false);
            PrintExtentBtn[1]->setChecked(true);
            out.PrintScope = 2;
        }
    } else {
        PrintWhatBtn[0]->setEnabled(false);
        PrintWhatBtn[1]->setChecked(true);
        out.PrintScope = 3;
        PrintExtentBtn[0]->setEnabled(false);
        PrintExtentBtn[1]->setEnabled(false);
        ColorOption[0]->setChecked(true);
        ColorOption[0]->setText(QStringLiteral("Greyscale"));
        ColorOption[1]->setEnabled(true);
        PrintToOption[0]->setChecked(true);
        const int mode = state_.mainwindow.DisplayMode;
        BWOption->setVisible(mode == 1 || mode == 2 || mode == 6);
    }
    // SetDefaultPrinter is handed the state, not a name, so the name is stored first. Both lines
    // precede PrinterReady, which is meant to judge the map printer.
    out.DefaultPrinterName = out.MapPrinterName;
    SetDefaultPrinter(out, printer_);
    // With nothing to print on, the dialog opens on the destination that works.
    if (!PrinterReady(printer_))
        PrintToOption[2]->setChecked(true);
}

PrintSelectForm::~PrintSelectForm() = default;

// Row and RowSel are the two ends of the selection in either order, and both ends count: Row 7 and
// RowSel 3 give |7 - 3| + 1 = 5, equal rows give 1. The constructor offers "Selected Lines" from 2
// upwards, so the fallback 1 means the entire list.
int PrintSelectForm::SelectedLineCount(int printRequest, const std::optional<ReportGrid>& grid)
{
    if (printRequest < 1 || printRequest > 11)
        return 1;
    if (!grid)
        return 1;
    return std::abs(grid->Row - grid->RowSel) + 1;
}

// Checking the first colour option makes ClickOk store 0 in PrintInColor, unless "File ..." checks
// "Color" afterwards. PrintScope follows the extent already checked; with neither checked it
// becomes 2.
void PrintSelectForm::ChooseList()
{
    PrintExtentBtn[0]->setEnabled(true);
    PrintExtentBtn[1]->setEnabled(true);
    ColorOption[0]->setChecked(true);
    ColorOption[1]->setEnabled(false);
    ColorOption[0]->setText(QStringLiteral("Monochrome"));
    state_.output.PrintScope = PrintExtentBtn[0]->isChecked() ? 1 : 2;
}

// The extent buttons are disabled but keep their check marks, so a return to the list finds the
// earlier extent.
void PrintSelectForm::ChooseMap()
{
    PrintExtentBtn[0]->setEnabled(false);
    PrintExtentBtn[1]->setEnabled(false);
    ColorOption[1]->setEnabled(true);
    ColorOption[0]->setText(QStringLiteral("Greyscale"));
    state_.output.PrintScope = 3;
}

// Saves the colours before overwriting them, then asks for a redraw so that the output shows the
// new ones. RestoreOriginalColors must run before the next call: two calls in a row would save
// black and white as the user's colours.
void PrintSelectForm::SetBWColors()
{
    auto& colors = state_.core.Settings.Colors.SlotColor;
    for (size_t i = 0; i < kMapColorSlots.size(); ++i)
        savedColors_[i] = colors[static_cast<size_t>(kMapColorSlots[i])];
    colors[LandSlot] = LegacyRGB(255, 255, 255, true);
    colors[WaterSlot] = LegacyRGB(255, 255, 255, true);
    colors[Wind34Slot] = LegacyRGB(0, 0, 0, true);
    colors[Wind50Slot] = LegacyRGB(0, 0, 0, true);
    colors[Wind64Slot] = LegacyRGB(0, 0, 0, true);
    if (hooks_.RedrawMap)
        hooks_.RedrawMap();
}

// Needs an earlier SetBWColors: savedColors_ starts as zeros, which would otherwise be written
// into the settings.
void PrintSelectForm::RestoreOriginalColors()
{
    auto& colors = state_.core.Settings.Colors.SlotColor;
    for (size_t i = 0; i < kMapColorSlots.size(); ++i)
        colors[static_cast<size_t>(kMapColorSlots[i])] = savedColors_[i];
    if (hooks_.RedrawMap)
        hooks_.RedrawMap();
}

// When the setup returns false, the map printer is selected again, as at opening.
void PrintSelectForm::ClickPrinterSetup()
{
    const bool ok = hooks_.PrinterSetup ? hooks_.PrinterSetup(printer_) : PrinterSetupWithDialog(this, printer_);
    if (ok)
        return;  // the chosen printer is the one printed on
    OutputState& out = state_.output;
    out.DefaultPrinterName = out.MapPrinterName;
    SetDefaultPrinter(out, printer_);
}

// Both checks come before the first change, so a refusal leaves colours, flags and copy count as
// they were. The list is fetched anew through the hook, since the grid read at opening is not
// kept.
void PrintSelectForm::ClickOk()
{
    OutputState& out = state_.output;
    if ((out.PrintScope == 1 || out.PrintScope == 2) &&
        !(ReportSpecOf(state_.mainwindow.PrintRequest).Valid && hooks_.OpenListGrid && hooks_.OpenListGrid())) {
        // Said before a file name is asked for; the dialog stays open for
        // the map.
        reporter_.Message(NoListToPrintText(), MsgIcon::Exclamation);
        return;
    }
    if (PrintToOption[0]->isChecked() && !PrinterReady(printer_)) {
        // The dialog stays open for another destination.
        reporter_.Message(NoPrinterText(), MsgIcon::Exclamation);
        return;
    }
    out.PrintInColor = ColorOption[1]->isChecked() ? -1 : 0;
    // isHidden() tells whether the option itself was hidden. isVisible() would also be false
    // whenever the dialog is not on screen, for instance when ClickOk is called directly.
    const bool swapped = !BWOption->isHidden() && BWOption->isChecked();
    if (swapped)
        SetBWColors();
    if (PrintToOption[2]->isChecked()) {
        // A PDF is drawn through a QPrinter like a paper page, so it counts as printer output; 0
        // is for the text list and the image.
        out.PrintToPrinter = -1;
        SavePdf();
    } else if (PrintToOption[0]->isChecked()) {
        out.PrintToPrinter = -1;
        // One job per copy; the device makes one copy of each.
        const int copies = std::max(1, printer_.copyCount());
        // With a copy count of 3 the device is set to 1, the loop runs three jobs, and 3 is put
        // back afterwards.
        printer_.setCopyCount(1);
        // A copy that failed (told already, or cancelled at the printer's
        // prompt) ends the copies: the next would fail the same way.
        for (int i = 0; i < copies; ++i)
            if (!PrintOnPrinter(
                    printer_, [this](QPrinter& p) { return PrintGridReport(state_, hooks_, p, reporter_); }, reporter_))
                break;
        printer_.setCopyCount(copies);
    } else if (out.PrintScope == 3) {
        out.PrintToPrinter = 0;
        SaveMapImage();
    } else {
        out.PrintToPrinter = 0;
        SaveList();
    }
    if (swapped)
        RestoreOriginalColors();
    // Must be read before accept(), because done() selects the start-up printer again. The next
    // dialog opens with the name kept here.
    out.MapPrinterName = CurrentPrinterName(printer_);
    accept();
}

// The chosen format is remembered even when no path comes back, the folder just with a path, since
// an empty path names none. Both become the proposal for the next save.
void PrintSelectForm::SaveMapImage()
{
    DefaultDirSettings& dirs = state_.core.Settings.DefaultDirs;
    SaveFileRequest req;
    req.Title = QStringLiteral("Save Storm Map As");
    req.Folder = dirs.ImageDir;
    req.FileName = StormAdvisorySaveName(state_);
    req.Filter = ImageSaveFilter();
    req.FilterIndex = ImageFilterPosition(dirs.ImageFormatIndex);
    const SaveFileChoice c = hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
    if (!c.Path.isEmpty())
        dirs.ImageDir = QFileInfo(c.Path).absolutePath();
    dirs.ImageFormatIndex = static_cast<int16_t>(ImageFormatAtFilterPosition(c.FilterIndex));
    if (c.Path.isEmpty())
        return;
    // The format can change the name that was picked, so MayWriteRenamed gets both; when it
    // returns false nothing is written.
    const QString path = ImageSavePath(c.Path, dirs.ImageFormatIndex);
    if (!MayWriteRenamed(c.Path, path, reporter_))
        return;
    const QImage picture = hooks_.MapPicture ? hooks_.MapPicture() : QImage();
    QString why;
    if (picture.isNull() || !SaveImageInFormat(picture, path, dirs.ImageFormatIndex, &why))
        reporter_.Message(QStringLiteral("There was an error writing file ") + path +
                              (why.isEmpty() ? QString() : QStringLiteral(" - ") + why),
                          MsgIcon::Exclamation);
}

QString PrintSelectForm::ListSaveName() const
{
    // The open list's caption names it; the storm's advisory when none is open.
    const std::optional<ReportGrid> grid = hooks_.OpenListGrid ? hooks_.OpenListGrid() : std::nullopt;
    const QString name = grid ? SaveNameFrom(grid->Title) : QString();
    return name.isEmpty() ? StormAdvisorySaveName(state_) : name;
}

// Uses the same report routine as printing. PrintToPrinter is already 0 from ClickOk, and
// PrintFilePath has to be set before PrintGridReport runs.
void PrintSelectForm::SaveList()
{
    SaveFileRequest req;
    req.Title = QStringLiteral("Save List As");
    req.Folder = state_.core.AppDir + QStringLiteral("/text");
    req.FileName = ListSaveName();
    req.Filter = QStringLiteral("(*.txt)|*.txt|All Files (*.*)|*.*");
    req.FilterIndex = 1;
    const SaveFileChoice c = hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
    if (c.Path.trimmed().isEmpty())
        return;  // nothing written; PrintFilePath stays
    const QString path = ListTextPath(c.Path);
    if (!MayWriteRenamed(c.Path, path, reporter_))
        return;  // nothing written; PrintFilePath stays
    state_.output.PrintFilePath = path;
    PrintGridReport(state_, hooks_, printer_, reporter_);
}

void PrintSelectForm::SavePdf()
{
    SaveFileRequest req;
    req.Title = QStringLiteral("Save As PDF");
    // A map is proposed in the image folder once one is remembered; a list, or a map before that,
    // in the text folder under AppDir.
    const QString& images = state_.core.Settings.DefaultDirs.ImageDir;
    req.Folder =
        state_.output.PrintScope == 3 && !images.isEmpty() ? images : state_.core.AppDir + QStringLiteral("/text");
    req.FileName = state_.output.PrintScope == 3 ? StormAdvisorySaveName(state_) : ListSaveName();
    req.Filter = QStringLiteral("PDF document (*.pdf)|*.pdf|All Files (*.*)|*.*");
    req.FilterIndex = 1;
    const SaveFileChoice c = hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
    if (c.Path.trimmed().isEmpty())
        return;
    const QString path = PdfSavePath(c.Path);
    if (!MayWriteRenamed(c.Path, path, reporter_))
        return;
    PrintToPdfFile(
        path, printer_, [this](QPrinter& pdf) { return PrintGridReport(state_, hooks_, pdf, reporter_); }, reporter_);
}

// accept() and reject() both arrive here, so OK and Cancel alike restore the start-up printer.
// closed_ keeps a repeated call from selecting it again.
void PrintSelectForm::done(int result)
{
    if (!closed_) {
        closed_ = true;
        OutputState& out = state_.output;
        out.DefaultPrinterName = out.StartupPrinterName;
        SetDefaultPrinter(out, printer_);
    }
    QDialog::done(result);
}
