/*
 * Runs the dialog that edits the range marks' unit, interval and centre. The boxes are filled from
 * the settings when the dialog is built, and Values gathers them again as plain text. Only OK
 * passes that text to ApplyRangeMarkForm, which may refuse it with a message; Cancel applies
 * nothing. The dialog itself does no parsing of numbers.
 */
#include "basemap/ui/RMarkSetupForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/FormTwips.h"

namespace {

// The window is laid out in twips, 15 to the pixel.
QRect Twips(int x, int y, int w, int h)
{
    return formtwips::Rect(x, y, w, h);
}

}  // namespace

// The settings and the on/off flag are held by reference and must outlive the dialog, since OK
// passes them on to be changed. The picked position is copied, so later clicks on the map do not
// alter it here.
RMarkSetupForm::RMarkSetupForm(Config3Settings& settings, int16_t& rangeMarksOn, float pickLat, float pickLon,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), rangeMarksOn_(rangeMarksOn), pickLat_(pickLat), pickLon_(pickLon)
{
    setWindowTitle(QStringLiteral("Range Mark Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(formtwips::Px(3825), formtwips::Px(2145));

    auto* frame = new QGroupBox(QStringLiteral("Miles -  "), this);
    frame->setGeometry(Twips(210, 150, 1485, 1125));
    // Both radio buttons are children of the frame, which makes them exclusive, and their
    // positions are measured from the frame's corner.
    statute_ = new QRadioButton(QStringLiteral("&Statute"), frame);
    statute_->setGeometry(Twips(150, 270, 975, 255));
    nautical_ = new QRadioButton(QStringLiteral("&Nautical "), frame);
    nautical_->setGeometry(Twips(150, 690, 945, 255));

    auto* label1 = new QLabel(QStringLiteral("Interval (miles)"), this);
    label1->setGeometry(Twips(1800, 660, 1065, 255));
    mileage_ = new QLineEdit(this);
    mileage_->setGeometry(Twips(1860, 270, 765, 315));
    auto* label2 = new QLabel(QStringLiteral("Centered at :"), this);
    label2->setGeometry(Twips(540, 1470, 1335, 195));
    auto* label3 = new QLabel(QStringLiteral("Lat."), this);
    label3->setGeometry(Twips(90, 1770, 405, 255));
    lat_ = new QLineEdit(this);
    lat_->setGeometry(Twips(510, 1710, 705, 315));
    auto* label4 = new QLabel(QStringLiteral("Lon."), this);
    label4->setGeometry(Twips(1320, 1770, 435, 315));
    lon_ = new QLineEdit(this);
    lon_->setGeometry(Twips(1800, 1710, 840, 315));
    lastClick_ = new QCheckBox(QStringLiteral("At last click point"), this);
    lastClick_->setGeometry(Twips(2910, 1350, 825, 705));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(Twips(3090, 90, 645, 405));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(Twips(3090, 630, 645, 405));
    // Enter in one of the text boxes therefore acts as OK.
    ok->setDefault(true);

    // The interval label and the check box were drawn for a narrower font
    // (the check box for a caption wrapped over two lines, which a check box
    // here does not do): each takes the width its caption needs, and the
    // window widens to hold them.
    int right = width();
    // The widget is only ever widened. QRect::right() is one less than the true edge, hence the +
    // 1, and 90 twips add a 6-pixel margin. The check box starts at pixel 194, so a caption
    // needing 130 pixels ends at 324 and widens the window from 255 to 330.
    for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(lastClick_)}) {
        if (w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
        right = std::max(right, w->geometry().right() + 1 + formtwips::Px(90));
    }
    setFixedSize(right, height());

    // The boxes show the stored settings, not the picked position, until the check box is clicked.
    const RangeMarkFormValues v = RangeMarkFormFromSettings(settings_);
    (v.Statute ? statute_ : nautical_)->setChecked(true);
    mileage_->setText(v.Mileage);
    lat_->setText(v.Lat);
    lon_->setText(v.Lon);

    connect(lastClick_, &QCheckBox::clicked, this, &RMarkSetupForm::OnLastClick);
    connect(ok, &QPushButton::clicked, this, &RMarkSetupForm::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The texts are returned as typed, with no check, so they may be empty or not numbers.
RangeMarkFormValues RMarkSetupForm::Values() const
{
    RangeMarkFormValues v;
    v.Statute = statute_->isChecked();
    v.Mileage = mileage_->text();
    v.Lat = lat_->text();
    v.Lon = lon_->text();
    return v;
}

// Runs on each click of the check box, whether it ticks or unticks, and replaces the coordinates
// that were typed.
void RMarkSetupForm::OnLastClick()
{
    // The helper changes a full set of values in place, but only the latitude and longitude are
    // written back, so the interval and the unit stay as entered.
    RangeMarkFormValues v = Values();
    RangeMarkFormAtClick(v, pickLat_, pickLon_);
    lat_->setText(v.Lat);
    lon_->setText(v.Lon);
}

void RMarkSetupForm::OnOk()
{
    // A returned message means the input was refused. The dialog then stays open with the typed
    // text intact for correction, and an empty result leads on to accept().
    if (const auto message = ApplyRangeMarkForm(Values(), settings_, rangeMarksOn_)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), *message, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);  // the message quotes what was typed
        box.exec();
        return;
    }
    accept();
}
