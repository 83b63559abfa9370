#include "decoding/ui/AdvisoryViewerForm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>

#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/ListDock.h"
#include "core/ui/PrintDestination.h"
#include "core/ui/ResultGrid.h"

namespace {

// Twips to pixels at 15 twips a pixel (96 dpi), rounded as the other windows do.
int Px(int twips)
{
    return (twips + 7) / 15;
}
int Twips(int pixels)
{
    return pixels * 15;
}
QRect TwipRect(int l, int t, int w, int h)
{
    return QRect(Px(l), Px(t), Px(w), Px(h));
}

// The window's own sizes count its frame: a sizable border on each side and
// the caption bar. The window manager's frame is not known before the window
// is shown (and not at all offscreen), so the layout uses the nominal one.
constexpr int kFrameWidthTwips = 120;   // 60 on each side
constexpr int kFrameHeightTwips = 405;  // caption 345 + bottom border 60

// Below this height only the text area's left, top and width follow the window.
constexpr int kLayoutMinHeightTwips = 1410;
// The window's height less its text area's (buttons, basin frame, frame).
constexpr int kTextBelowTwips = 1350;

// Pixels of a docked result list's grid as it opens.
int DockedListGridHeight()
{
    const ResultGrid grid(1);
    return GridHeightForRows(&grid, kDockedOpeningRows);
}

const char* const kBasinCaptions[5] = {"Atlantic", "East Pacific", "Central Pacific", "West Pacific", "So. Pacific"};

}  // namespace

AdvisoryViewerForm::AdvisoryViewerForm(const ViewerStorm& storm, Reporter& reporter, AdvisoryViewerHooks hooks,
                                       ViewerStart start, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      reporter_(reporter),
      hooks_(std::move(hooks)),
      appDir_(storm.AppDir)
{
    setObjectName(QStringLiteral("AdvisoryViewerForm"));
    setModal(false);
    setWindowTitle(QStringLiteral("   NHC Advisory Text Viewer"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setSizeGripEnabled(true);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("AdvisoryText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Liberation Mono"), 9);
    mono.setStyleHint(QFont::TypeWriter);
    text_->setFont(mono);
    text_->setGeometry(TwipRect(120, 90, 8835, 1755));

    auto button = [this](const char* name, const char* caption, QRect r) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setGeometry(r);
        return b;
    };
    forecastBtn_ = button("ForecastBtn", "Forecast/Advisory + Probs...", TwipRect(150, 1920, 2205, 315));
    publicBtn_ = button("PublicBtn", "Public Advy. + Discussion...", TwipRect(2490, 1920, 2175, 315));
    outlookBtn_ = button("OutlookBtn", "Tropical Outlook", TwipRect(4770, 1920, 1455, 315));
    qpfBtn_ = button("QPFDiscussBtn", "HPC Rainfall Discussion", TwipRect(6300, 1920, 1905, 315));
    printBtn_ = button("PrintBtn", "Print....", TwipRect(7710, 2550, 705, 315));
    exitBtn_ = button("ExitBtn", "Close", TwipRect(8490, 2550, 555, 315));

    frame_ = new QGroupBox(QStringLiteral("Default Text Directories  are for... "), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setGeometry(TwipRect(150, 2280, 6525, 585));
    // Left to right: South, West, Central, East Pacific, Atlantic. The option
    // boxes are a little taller than drawn so that the captions fit the font.
    struct Place {
        int left, top, width, height;
    };
    static const Place kOptionPlaces[5] = {{5550, 300, 885, 165},
                                           {4200, 270, 1245, 225},
                                           {2640, 270, 1455, 225},
                                           {1350, 270, 1275, 195},
                                           {120, 270, 1095, 195}};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QLatin1String(kBasinCaptions[i]), frame_);
        o->setObjectName(QStringLiteral("BasinOption(%1)").arg(i));
        const Place& p = kOptionPlaces[i];
        o->setGeometry(TwipRect(p.left, p.top - 30, p.width, std::max(p.height, 255)));
        basinOption_[i] = o;
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseBasin(i); });
    }

    connect(forecastBtn_, &QPushButton::clicked, this, &AdvisoryViewerForm::OpenForecastAdvisory);
    connect(publicBtn_, &QPushButton::clicked, this, &AdvisoryViewerForm::OpenPublicAdvisory);
    connect(outlookBtn_, &QPushButton::clicked, this, &AdvisoryViewerForm::ShowOutlook);
    connect(qpfBtn_, &QPushButton::clicked, this, &AdvisoryViewerForm::ShowRainfallDiscussion);
    connect(printBtn_, &QPushButton::clicked, this, &AdvisoryViewerForm::Print);
    connect(exitBtn_, &QPushButton::clicked, this, &QDialog::close);

    // The text pane opens as tall as a docked list opens (a dozen rows of a
    // result grid): the design height left room for only seven lines of an
    // advisory.
    resize(Px(kDesignWidthTwips - kFrameWidthTwips),
           std::max(Px(kDesignHeightTwips - kFrameHeightTwips),
                    Px(kTextBelowTwips - kFrameHeightTwips) + DockedListGridHeight()));

    // Docked over the top of the map, at the docked windows' left offset;
    // the height stays the window's own.
    if (hooks_.DockedTopLeft)
        move(hooks_.DockedTopLeft());
    resize(Px(kDockedWidthTwips - kFrameWidthTwips), height());

    const int basin = storm.Basin >= 1 && storm.Basin <= 5 ? storm.Basin : 1;
    dialogFolder_ = ViewerTextFolder(appDir_, basin);
    {
        const QSignalBlocker block(basinOption_[basin - 1]);
        basinOption_[basin - 1]->setChecked(true);
    }

    if (start == ViewerStart::Empty) {
        setWindowTitle(FileCaption(QString()));
    } else {
        const QDateTime now = hooks_.Now ? hooks_.Now() : QDateTime::currentDateTime();
        ViewerStorm search = storm;
        search.Basin = basin;
        const ViewerStartFile found = FindViewerStartFile(search, now, reporter_);
        if (found.Fill && !LoadFile(found.Path))
            reporter_.Message(QStringLiteral("error in loading file ") + found.Path);
        setWindowTitle(FileCaption(found.Path));
    }
    Layout();

    if (hooks_.ViewerOpen)
        hooks_.ViewerOpen(true);
}

AdvisoryViewerForm::~AdvisoryViewerForm() = default;

QString AdvisoryViewerForm::FileCaption(const QString& path)
{
    return QStringLiteral("Advisory Text Viewer - File ") + path;
}

QString AdvisoryViewerForm::Text() const
{
    return text_->toPlainText();
}

void AdvisoryViewerForm::SetText(const QString& text)
{
    text_->setPlainText(text);
}

void AdvisoryViewerForm::HideTextButtons()
{
    for (QWidget* w :
         {static_cast<QWidget*>(forecastBtn_), static_cast<QWidget*>(publicBtn_), static_cast<QWidget*>(outlookBtn_),
          static_cast<QWidget*>(qpfBtn_), static_cast<QWidget*>(frame_)})
        w->hide();
}

void AdvisoryViewerForm::SetOuterHeightTwips(int twips)
{
    resize(width(), std::max(1, Px(twips - kFrameHeightTwips)));
    // A window not yet shown gets its resize event only when it shows.
    Layout();
}

int AdvisoryViewerForm::OuterHeightTwips() const
{
    return Twips(height()) + kFrameHeightTwips;
}

QPushButton* AdvisoryViewerForm::ButtonNamed(const QString& name) const
{
    return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

QRadioButton* AdvisoryViewerForm::BasinOption(int index) const
{
    return index >= 0 && index < 5 ? basinOption_[index] : nullptr;
}

void AdvisoryViewerForm::Layout()
{
    const int w = Twips(width()) + kFrameWidthTwips;
    const int h = Twips(height()) + kFrameHeightTwips;
    text_->setGeometry(0, 0, std::min(width(), Px(w - 100)), text_->height());
    if (h < kLayoutMinHeightTwips)
        return;
    text_->setGeometry(0, 0, text_->width(), Px(h - kTextBelowTwips));
    for (QPushButton* b : {forecastBtn_, publicBtn_, outlookBtn_, qpfBtn_})
        b->move(b->x(), Px(h - 1290));
    frame_->move(frame_->x(), Px(h - 980));
    printBtn_->move(printBtn_->x(), Px(h - 800));
    exitBtn_->move(exitBtn_->x(), Px(h - 800));
}

void AdvisoryViewerForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

bool AdvisoryViewerForm::LoadFile(const QString& path)
{
    std::optional<QString> text = ReadViewerText(path);
    if (!text)
        return false;
    text_->setPlainText(*text);
    return true;
}

QString AdvisoryViewerForm::ChooseFile(const QString& title, const QString& filter)
{
    if (hooks_.ChooseFile)
        return hooks_.ChooseFile(this, title, dialogFolder_, filter);
    return QFileDialog::getOpenFileName(this, title, dialogFolder_, filter);
}

void AdvisoryViewerForm::OpenWithDialog(const QString& title, const QString& filter)
{
    const QString chosen = ChooseFile(title, filter);
    // A cancelled dialog leaves the text and the caption that names it.
    if (chosen.isEmpty())
        return;
    const QString path = ResolveExistingPathCaseInsensitive(chosen);
    if (!LoadFile(path)) {
        reporter_.Message(QStringLiteral("error in loading file ") + chosen);
        return;
    }
    setWindowTitle(FileCaption(path));
}

void AdvisoryViewerForm::OpenForecastAdvisory()
{
    OpenWithDialog(QStringLiteral("Open Forecast/Advisory file"),
                   QStringLiteral("Forecast/Advisory (*.mar *.MAR);;Public Advisory (*.pub *.PUB);;All Files (*)"));
}

void AdvisoryViewerForm::OpenPublicAdvisory()
{
    OpenWithDialog(QStringLiteral("Open Public Advisory file"),
                   QStringLiteral("Public Advisory (*.pub *.PUB);;Forecast/Advisory (*.mar *.MAR);;All Files (*)"));
}

void AdvisoryViewerForm::ShowOutlook()
{
    // The outlook always comes from the Atlantic text folder.
    const QString path = ResolveAppPath(appDir_, QStringLiteral("text/outlook.txt"));
    if (!LoadFile(path)) {
        reporter_.Message(QStringLiteral("The tropical weather outlook file (outlook.txt) was not found") + '\r' +
                          QStringLiteral("in the advisory text directory. Download the latest using the") + '\r' +
                          QStringLiteral("File | Internet Download  routine and select OUTLOOK.TXT"));
        return;
    }
    // The caption names the text on display.
    setWindowTitle(FileCaption(path));
}

void AdvisoryViewerForm::ShowRainfallDiscussion()
{
    const QString path = ResolveAppPath(appDir_, QStringLiteral("rain/qpfdisc.txt"));
    if (!LoadFile(path)) {
        reporter_.Message(QStringLiteral("The HPC Rainfall discussion file qpfdisc.txt was not found") + '\r' +
                          QStringLiteral("in the advisory text directory. It should be there IF you selected") + '\r' +
                          QStringLiteral("RainForecast in File | Internet Downlaod |Download Profile"));
        return;
    }
    setWindowTitle(FileCaption(path));
}

void AdvisoryViewerForm::ChooseBasin(int index)
{
    if (index < 0 || index > 4)
        return;
    dialogFolder_ = ViewerTextFolder(appDir_, index + 1);
    if (!basinOption_[index]->isChecked()) {
        const QSignalBlocker block(basinOption_[index]);
        basinOption_[index]->setChecked(true);
    }
}

void AdvisoryViewerForm::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    bool chosen = false;
    if (hooks_.ChoosePrinter) {
        chosen = hooks_.ChoosePrinter(printer, this);
    } else {
        // The printers and a PDF file: with no printer installed, the file.
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen)
        return;
    PrintOnPrinter(
        printer,
        [this](QPrinter& device) {
            PrintTo(device);
            return true;
        },
        reporter_);
}

void AdvisoryViewerForm::PrintTo(QPrinter& printer) const
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    doc.setPlainText(text_->toPlainText());
    doc.print(&printer);
}

void AdvisoryViewerForm::NotifyClosed()
{
    if (closedNotified_)
        return;
    closedNotified_ = true;
    if (hooks_.ViewerOpen)
        hooks_.ViewerOpen(false);
}

void AdvisoryViewerForm::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        NotifyClosed();
}

void AdvisoryViewerForm::done(int result)
{
    // Escape and a modal opener's end close the window as Close does.
    QDialog::done(result);
    NotifyClosed();
}
