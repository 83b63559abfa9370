/*
 * Asks how one picture is to be output, in greyscale or colour, and sends it to the printer, a PDF
 * file or an image file. The constructor builds the two sets of radio buttons and preselects a
 * destination; ClickOk records the answers in the shared output state and runs the matching
 * branch. The picture comes from a callback that is called only once output is about to be made.
 * GraphToPrint must be set before OK is pressed, because the proposed file names depend on it.
 */
#include "output/ui/PrintRiskProfForm.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "output/ImageSaveFormats.h"
#include "state/ProgramState.h"

namespace {

// The graph the dialog prints, by OutputState::GraphToPrint; the risk
// profile belongs to the storm's advisory.
QString GraphSaveName(const ProgramState& state)
{
    // Of the four numbered graphs only the risk profile carries the storm and advisory in its
    // name, and it falls back to the bare name when there is none. Another number gets the storm
    // name alone, which may be empty.
    switch (state.output.GraphToPrint) {
        case 1:
            return QStringLiteral("Tide_Graph");
        case 2: {
            const QString storm = StormAdvisorySaveName(state);
            return storm.isEmpty() ? QStringLiteral("Risk_Profile") : QStringLiteral("Risk_Profile_") + storm;
        }
        case 3:
            return QStringLiteral("River_Gage_Graph");
        case 4:
            return QStringLiteral("Tide_Gage_Graph");
        default:
            return StormAdvisorySaveName(state);
    }
}

}  // namespace

PrintRiskProfForm::PrintRiskProfForm(ProgramState& state, QPrinter& printer, Reporter& reporter,
                                     std::function<QImage()> picture, PrintHooks hooks, QWidget* parent)
    : QDialog(parent),
      state_(state),
      printer_(printer),
      reporter_(reporter),
      picture_(std::move(picture)),
      hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // At 96 dots per inch a pixel is 15 twips: 4680 / 15 = 312 and 2040 / 15 = 136.
    resize(312, 136);  // 4680 x 2040 twips

    ColorOption[0] = new QRadioButton(QStringLiteral("Greyscale"), this);
    ColorOption[1] = new QRadioButton(QStringLiteral("Color"), this);
    PrintToOption[0] = new QRadioButton(QStringLiteral("Printer"), this);
    PrintToOption[1] = new QRadioButton(QStringLiteral("File ..."), this);
    PrintToOption[2] = new QRadioButton(QStringLiteral("PDF File ..."), this);
    // The arrays decay to pointers here, so the loop cannot see their lengths and takes the first
    // two buttons of each.
    for (auto* pair : {ColorOption, PrintToOption}) {
        auto* g = new QButtonGroup(this);
        g->addButton(pair[0]);
        g->addButton(pair[1]);
    }
    // The third destination joins the group by hand; outside it, PDF File could be checked
    // together with another destination.
    PrintToOption[0]->group()->addButton(PrintToOption[2]);
    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel/Exit"), this);
    SetupBtn = new QPushButton(QStringLiteral("Printer Setup..."), this);

    auto frame = [this](const QString& caption, QRadioButton* a, QRadioButton* b, QRadioButton* c = nullptr) {
        auto* box = new QGroupBox(caption, this);
        auto* l = new QVBoxLayout(box);
        l->addWidget(a);
        l->addWidget(b);
        if (c)
            l->addWidget(c);
        return box;
    };
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame(QStringLiteral("Type of Printout "), ColorOption[0], ColorOption[1]));
    frames->addWidget(frame(QStringLiteral("Print to.... "), PrintToOption[0], PrintToOption[1], PrintToOption[2]));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(SetupBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(frames);
    top->addLayout(buttons);

    // Picking the image file switches to Color, but Greyscale can still be chosen afterwards. The
    // clicked signal comes from the user's click, not from setChecked, so the preselection below
    // does not trigger it.
    connect(PrintToOption[1], &QRadioButton::clicked, this, [this] { ColorOption[1]->setChecked(true); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { ClickOk(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(SetupBtn, &QPushButton::clicked, this, [this] { ClickPrinterSetup(); });

    // Each opening starts in greyscale, with the shared flag set to agree with the button.
    state_.output.PrintInColor = 0;
    ColorOption[0]->setChecked(true);
    // With nothing to print on, the dialog opens on the destination that works.
    PrintToOption[PrinterReady(printer_) ? 0 : 2]->setChecked(true);
}

void PrintRiskProfForm::ClickPrinterSetup()
{
    // The printer chosen in the dialog is the one printed on; a cancel
    // keeps the current one.
    if (hooks_.PrinterSetup)
        hooks_.PrinterSetup(printer_);
    else
        PrinterSetupWithDialog(this, printer_);
}

void PrintRiskProfForm::ClickOk()
{
    OutputState& out = state_.output;
    // Checked before anything is recorded, so a refusal leaves the colour and destination flags as
    // they were.
    if (PrintToOption[0]->isChecked() && !PrinterReady(printer_)) {
        // The dialog stays open for another destination.
        reporter_.Message(NoPrinterText(), MsgIcon::Exclamation);
        return;
    }
    out.PrintInColor = ColorOption[1]->isChecked() ? -1 : 0;
    if (PrintToOption[2]->isChecked()) {
        // A PDF goes through the same picture printing as paper, so it sets the same flag; only
        // the image file branch stores 0.
        out.PrintToPrinter = -1;
        SaveFileRequest req;
        req.Title = QStringLiteral("Save As PDF");
        req.Folder = state_.core.Settings.DefaultDirs.ImageDir;
        req.FileName = GraphSaveName(state_);
        req.Filter = QStringLiteral("PDF document (*.pdf)|*.pdf|All Files (*.*)|*.*");
        const SaveFileChoice c =
            hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
        const QString pdfPath = PdfSavePath(c.Path);
        // The path to write can differ from the one typed, so MayWriteRenamed is given both and
        // can stop the write. A blank path is a cancelled save and asks nothing further.
        if (!c.Path.trimmed().isEmpty() && MayWriteRenamed(c.Path, pdfPath, reporter_)) {
            // Fetched only after the questions are answered, so a cancelled save never renders it.
            // Without a callback a null image is passed on.
            const QImage img = picture_ ? picture_() : QImage();
            PrintToPdfFile(
                pdfPath, printer_,
                [&](QPrinter& pdf) { return PrintDisplayPicture(img, out.PrintInColor, hooks_, pdf); }, reporter_);
        }
    } else if (PrintToOption[0]->isChecked()) {
        out.PrintToPrinter = -1;
        const QImage img = picture_ ? picture_() : QImage();
        // The lambda holds img by reference, so PrintOnPrinter has to run it before returning.
        PrintOnPrinter(
            printer_, [&](QPrinter& p) { return PrintDisplayPicture(img, out.PrintInColor, hooks_, p); }, reporter_);
    } else {
        out.PrintToPrinter = 0;
        DefaultDirSettings& dirs = state_.core.Settings.DefaultDirs;
        SaveFileRequest req;
        req.Title = QStringLiteral("Save Display As");
        req.Folder = dirs.ImageDir;
        req.FileName = GraphSaveName(state_);
        req.Filter = ImageSaveFilter();
        // The settings keep a format index while the dialog counts filter positions, so the number
        // is converted on the way in and converted back from the answer.
        req.FilterIndex = ImageFilterPosition(dirs.ImageFormatIndex);
        const SaveFileChoice c =
            hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
        if (!c.Path.isEmpty())
            dirs.ImageDir = QFileInfo(c.Path).absolutePath();
        // Stored before the path is built, because ImageSavePath and SaveImageInFormat both read
        // the new index. Unlike the folder, it is taken from the answer even when no path came
        // back.
        dirs.ImageFormatIndex = static_cast<int16_t>(ImageFormatAtFilterPosition(c.FilterIndex));
        const QString path = ImageSavePath(c.Path, dirs.ImageFormatIndex);
        if (!c.Path.isEmpty() && MayWriteRenamed(c.Path, path, reporter_)) {
            const QImage img = picture_ ? picture_() : QImage();
            QString why;
            // A null picture is reported like a failed write. SaveImageInFormat is then not
            // called, why stays empty and the message ends after the path.
            if (img.isNull() || !SaveImageInFormat(img, path, dirs.ImageFormatIndex, &why))
                reporter_.Message(QStringLiteral("There was an error writing file ") + path +
                                      (why.isEmpty() ? QString() : QStringLiteral(" - ") + why),
                                  MsgIcon::Exclamation);
        }
    }
    // A cancelled save or a failed write also closes the dialog; only the missing printer above
    // keeps it open.
    accept();
}
