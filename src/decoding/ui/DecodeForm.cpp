/*
 * Builds a fixed-size modal dialog with three text boxes and carries out what its buttons ask.
 * Browse puts a chosen path into a box, View hands a box's text to an editor or to the desktop,
 * and Decode passes the texts of all three boxes to RunDecoder, which does the file work. The Box
 * value picks the line edit, so Browse and View share one body for the three boxes. Only a
 * successful forecast/advisory run is stored in written_ and closes the dialog with Accepted;
 * after other outcomes it stays open for another try.
 */
#include "decoding/ui/DecodeForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int l, int t, int w, int h)
{
    return formtwips::Rect(l, t, w, h);
}

// The window's client area: the designed 6705 twips wide less a fixed
// dialog frame (60 on each side), and tall enough for the lowest controls
// (Cancel and the JTWC View button end at 4230 twips) with a margin below.
constexpr int kClientWidthTwips = 6705 - 120;
// Cancel starts at 3735 and is 495 high, so it ends at 4230 and 120 twips stay free below it. A
// control placed lower needs a larger value here, because the user cannot resize the window.
constexpr int kClientHeightTwips = 4230 + 120;

const char kInstructions[] =
    "INSTRUCTIONS -  Specify a text file containing the NHC Forecast/Advisory.  If the Forecast/Advisory does not "
    "contain NHC Probabilities you may specify a file containing the NHC Strike Probabilities.  Then select Decode.   "
    "An attempt will be made to decode these into  Marovane2000 data and put them in the proper file.  If the Strike "
    "Probabilities are not available the data file will not contain probabilities but will be otherwise usable.  ";

}  // namespace

// The labels, edits and buttons are created with this dialog as parent, so Qt deletes them with it
// and the line edit members need no cleanup. The reporter is kept by reference, the hooks are
// moved in.
DecodeForm::DecodeForm(const QString& appDir, const QString& textEditorPath, Reporter& reporter, DecodeFormHooks hooks,
                       QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      appDir_(appDir),
      textEditorPath_(textEditorPath),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("DecodeForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("NHC Forecast/Advisory Text Decoder  /  JTWC Warning Decoder"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // There is no layout: each control has an absolute rectangle, so a resizable window would only
    // show empty space or cut controls off.
    setFixedSize(Px(kClientWidthTwips), Px(kClientHeightTwips));

    QFont bold(QStringLiteral("Liberation Sans"), 8);
    bold.setBold(true);
    // These three helpers give each control its object name, which is what ButtonNamed searches
    // by.
    auto label = [&](const char* name, const char* caption, QRect r, bool isBold) {
        auto* l = new QLabel(QLatin1String(caption), this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        if (isBold)
            l->setFont(bold);
        return l;
    };
    auto edit = [&](const char* name, QRect r) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        return e;
    };
    auto button = [&](const char* name, const char* caption, QRect r) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
        // would then click one of them, for example Browse.
        b->setAutoDefault(false);
        b->setGeometry(r);
        return b;
    };

    QLabel* instructions = label("Label1", kInstructions, TwipRect(120, 60, 5115, 1425), false);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label("Label2", "NHC Forecast/Advisory Text location", TwipRect(120, 1530, 3465, 225), true);
    faText_ = edit("FAText", TwipRect(90, 1770, 4005, 285));
    QPushButton* browseFA = button("BrowseFABtn", "Browse..", TwipRect(4170, 1770, 825, 285));
    QPushButton* viewFA = button("ViewFABtn", "View", TwipRect(4170, 2130, 615, 255));
    label("Label3", "NHC Strike Probabilities Text location", TwipRect(120, 2310, 3465, 225), true);
    probText_ = edit("ProbText", TwipRect(90, 2550, 4005, 285));
    QPushButton* browseProb = button("BrowseProbBtn", "Browse..", TwipRect(4170, 2550, 795, 285));
    QPushButton* viewProb = button("ViewProbBtn", "View", TwipRect(4170, 2910, 615, 255));
    label("Label5", "OR....", TwipRect(180, 3060, 555, 240), true);
    label("Label4", "JTWC  Warning Message Text Location", TwipRect(90, 3345, 3750, 225), true);
    jtwcText_ = edit("JTWCText", TwipRect(90, 3600, 3930, 285));
    QPushButton* browseJTWC = button("BrowseJTWCBtn", "Browse..", TwipRect(4140, 3600, 795, 285));
    QPushButton* viewJTWC = button("ViewJTWCBtn", "View", TwipRect(4140, 3960, 615, 255));
    QPushButton* decode = button("DecodeBtn", "&Decode", TwipRect(5715, 3150, 855, 495));
    QPushButton* cancel = button("CancelBtn", "&Cancel", TwipRect(5715, 3735, 840, 495));

    // The lambdas capture this; passing this as context as well makes Qt drop the connections when
    // the dialog is destroyed.
    connect(browseFA, &QPushButton::clicked, this, [this] { Browse(Box::ForecastAdvisory); });
    connect(browseProb, &QPushButton::clicked, this, [this] { Browse(Box::Probabilities); });
    connect(browseJTWC, &QPushButton::clicked, this, [this] { Browse(Box::JtwcWarning); });
    connect(viewFA, &QPushButton::clicked, this, [this] { View(Box::ForecastAdvisory); });
    connect(viewProb, &QPushButton::clicked, this, [this] { View(Box::Probabilities); });
    connect(viewJTWC, &QPushButton::clicked, this, [this] { View(Box::JtwcWarning); });
    connect(decode, &QPushButton::clicked, this, &DecodeForm::Decode);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DecodeForm::~DecodeForm() = default;

QLineEdit* DecodeForm::BoxEdit(Box box) const
{
    switch (box) {
        case Box::ForecastAdvisory:
            return faText_;
        case Box::Probabilities:
            return probText_;
        case Box::JtwcWarning:
            return jtwcText_;
    }
    // Reached only by a value outside the enum; it gives callers a valid edit, so they can use the
    // result without a null check.
    return faText_;
}

QPushButton* DecodeForm::ButtonNamed(const QString& name) const
{
    // Looking at direct children is enough because the constructor parents each button to the
    // dialog itself. An unknown name gives null.
    return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void DecodeForm::Browse(Box box)
{
    QString title;
    switch (box) {
        case Box::ForecastAdvisory:
            title = QStringLiteral("Open Forecast/Advisory file");
            break;
        case Box::Probabilities:
            title = QStringLiteral("Strike Probabilities file");
            break;
        case Box::JtwcWarning:
            title = QStringLiteral("Open JTWC Warning Msg file");
            break;
    }
    // The dialog starts in the text folder for each of the three boxes, whatever the box already
    // contains.
    const QString folder = ResolveAppPath(appDir_, QStringLiteral("text"));
    const QString filter = QStringLiteral("All Files (*)");
    // A set hook replaces the real dialog completely. Both report a cancel as an empty string,
    // which leaves the box as it was.
    const QString chosen = hooks_.ChooseFile ? hooks_.ChooseFile(this, title, folder, filter)
                                             : QFileDialog::getOpenFileName(this, title, folder, filter);
    if (!chosen.isEmpty())
        BoxEdit(box)->setText(chosen);
}

void DecodeForm::View(Box box)
{
    // The editor gets the box's text as its one argument, never through a
    // shell, so no name in a box can become a command; it runs in the
    // Atlantic text folder, where a bare file name is found.
    const QString program = textEditorPath_.trimmed();
    const QString file = BoxEdit(box)->text().trimmed();
    // An empty box leaves the list empty, so a configured editor starts without a file. "-a.txt"
    // is passed as "./-a.txt", the same file seen from the working folder.
    QStringList args;
    // A name that begins with '-' stays a file name for the editor.
    if (!file.isEmpty())
        args << (file.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + file : file);
    const QString workingDir = ResolveAppPath(appDir_, QStringLiteral("text"));
    if (program.isEmpty() || program.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0) {
        // No editor of its own: the desktop opens the file with its default
        // application for text.
        if (file.isEmpty())
            return;
        // An absolute name passes through unchanged, while a bare "a.txt" becomes that file inside
        // the text folder. The desktop service gets no working folder, so the path must be
        // complete here.
        const QString path = QDir(workingDir).absoluteFilePath(file);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            reporter_.Message(QStringLiteral("No text editor is set in Program Setup |Misc. section and the desktop "
                                             "could not open ") +
                              '\r' + QDir::toNativeSeparators(path));
        return;
    }
    bool started = false;
    if (!program.isEmpty())
        started = hooks_.StartProgram ? hooks_.StartProgram(program, args, workingDir)
                                      : QProcess::startDetached(program, args, workingDir);
    // The start does not wait for the editor, so this reports only a failed launch, not trouble
    // the editor has later with the file.
    if (!started)
        reporter_.Message(QStringLiteral("The text editor specified at ") + '\r' + textEditorPath_ +
                          QStringLiteral(" was not found"));
}

void DecodeForm::showEvent(QShowEvent* event)
{
    // Centred on the screen (the owner's, when there is one) the first time it shows.
    if (!placed_) {
        // Set on the first show only, so a window that is hidden and shown again stays where the
        // user moved it.
        placed_ = true;
        QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen) {
            // move() places the corner of the frame, so the rectangle being centred is the frame's
            // and not the client area's. The available geometry leaves out space taken by task
            // bars.
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void DecodeForm::Decode()
{
    // The texts go over as typed; RunDecoder trims them and decides which box counts.
    DecoderBoxes boxes;
    boxes.ForecastAdvisory = faText_->text();
    boxes.Probabilities = probText_->text();
    boxes.JtwcWarning = jtwcText_->text();
    lastRun_ = RunDecoder(appDir_, boxes, reporter_);
    // All three tests matter: a JTWC run keeps the window open even when it succeeds, and without
    // DecoderCalled the Result is just its default value.
    if (lastRun_.Branch == DecoderBranch::ForecastAdvisory && lastRun_.DecoderCalled && lastRun_.Result.Ok()) {
        // Stored before accept(), because the caller reads WrittenAdvisory() as soon as exec()
        // returns.
        written_ = lastRun_.Result;
        accept();
    }
}
