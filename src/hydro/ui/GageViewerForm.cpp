/*
 * Loads one picture when the window is built, shows it in a scroll area at one of four sizes and
 * prints it. The picture stays unscaled in image_; SetZoom records the percentage and ShowImage
 * makes a fresh scaled copy from the original, so repeated zooming loses no quality. Printing also
 * starts from image_, so the zoom on screen has no effect on paper. A picture that could not be
 * read leaves image_ null, which ShowImage and PrintOn both test first.
 */
#include "hydro/ui/GageViewerForm.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "core/ui/PrintDestination.h"

QRectF GageImagePrintRect(QSize image, QSizeF page)
{
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    const double aspect = double(image.height()) / image.width();
    const double w = page.width();
    const double h = aspect * w;
    // An 800 x 600 picture on a 6000 x 8000 page gets the aspect 0.75, a height of 4500 and a top
    // of 225. On an 8000 x 6000 page it is 6000 high and starts at 0. A square page counts as
    // portrait.
    const double top = page.height() < page.width() ? 0.0 : h / 20;
    return QRectF(0, top, w, h);
}

GageViewerForm::GageViewerForm(QWidget* owner, QPoint dockedAt, const QString& imageFile, Reporter& reporter)
    : QDialog(owner), reporter_(reporter)
{
    // The caption's separator is followed by the picture shown.
    setWindowTitle(QStringLiteral("Marovane 2000 River Gage Graphics Viewer - ") + QDir::toNativeSeparators(imageFile));
    setProperty("helpContextId", 980);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* print = file->addAction(QStringLiteral("&Print..."));
    QAction* setup = file->addAction(QStringLiteral("Print Setup..."));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    zoom200_ = options->addAction(QStringLiteral("Zoom 100%"));
    zoom150_ = options->addAction(QStringLiteral("Zoom 50%"));
    zoom125_ = options->addAction(QStringLiteral("Zoom 25%"));
    zoom100_ = options->addAction(QStringLiteral("Normal Size"));
    for (QAction* a : {zoom100_, zoom125_, zoom150_, zoom200_})
        a->setCheckable(true);
    connect(zoom100_, &QAction::triggered, this, [this] { SetZoom(100); });
    connect(zoom125_, &QAction::triggered, this, [this] { SetZoom(125); });
    connect(zoom150_, &QAction::triggered, this, [this] { SetZoom(150); });
    connect(zoom200_, &QAction::triggered, this, [this] { SetZoom(200); });
    connect(exit, &QAction::triggered, this, &QDialog::close);
    // printer_ is looked up at each use, so SetPrinter works after the window is built. The
    // fallback is static: it is created on first use and keeps the choices of Print Setup for the
    // next Print, also from a later viewer.
    auto ownPrinter = [this]() -> QPrinter& {
        static QPrinter fallback(QPrinter::HighResolution);
        return printer_ ? *printer_ : fallback;
    };
    connect(setup, &QAction::triggered, this, [this, ownPrinter] {
        // The printers and a PDF file: with no printer installed, the file.
        QPrintDialog dlg(&ownPrinter(), this);
        dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
        dlg.exec();
    });
    connect(print, &QAction::triggered, this, [this, ownPrinter] {
        PrintOnPrinter(
            ownPrinter(), [this](QPrinter& printer) { return PrintOn(printer); }, reporter_);
    });

    area_ = new QScrollArea(this);
    label_ = new QLabel(area_);
    area_->setWidget(label_);
    area_->setBackgroundRole(QPalette::Dark);
    layout->addWidget(area_);
    resize(formtwips::Px(8865), formtwips::Px(6045));
    move(dockedAt);

    QImageReader reader(imageFile);
    image_ = reader.read();
    if (image_.isNull())
        reporter.Message(QStringLiteral("Could not load ") + imageFile, MsgIcon::None);
    // The browser set the busy pointer before opening the viewer.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Comes after the read, since it also draws image_. It sets the check mark of "Normal Size" as
    // well.
    SetZoom(100);
}

QAction* GageViewerForm::ZoomAction(int percent) const
{
    switch (percent) {
        case 100:
            return zoom100_;
        case 125:
            return zoom125_;
        case 150:
            return zoom150_;
        case 200:
            return zoom200_;
        default:
            return nullptr;
    }
}

void GageViewerForm::SetZoom(int percent)
{
    // ZoomAction doubles as the range check: 130, for example, has no menu entry, so the zoom in
    // use stays.
    if (!ZoomAction(percent))
        return;
    zoom_ = percent;
    // A click on the entry already in use would uncheck it; this loop checks it again. setChecked
    // does not emit triggered, so SetZoom is not called back.
    for (int p : {100, 125, 150, 200})
        ZoomAction(p)->setChecked(p == percent);
    ShowImage();
}

void GageViewerForm::ShowImage()
{
    if (image_.isNull()) {
        label_->clear();
        label_->resize(1, 1);
        return;
    }
    // Multiplied before dividing: a width of 801 at 125 % is 100125 / 100, rounded to 1001.
    const QSize s = image_.size() * zoom_ / 100;
    label_->setPixmap(QPixmap::fromImage(image_.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The scroll area does not resize its widget by default, so the label's own size decides how
    // far it can scroll.
    label_->resize(s);
}

bool GageViewerForm::PrintOn(QPrinter& printer) const
{
    if (image_.isNull())
        return false;
    // The painter stays inactive when the printer cannot be started, for example because its
    // output file cannot be opened.
    QPainter p(&printer);
    if (!p.isActive())
        return false;
    const QRect page = p.viewport();
    p.drawImage(GageImagePrintRect(image_.size(), page.size()), image_);
    return p.end();
}
