/*
 * Builds the small fixed-size measuring window and moves nine texts into and out of its boxes. The
 * window does no measuring: the boxes are its only store, and the caller reads them with Texts,
 * changes the values and puts them back with SetTexts. The buttons and the closing are reported as
 * signals for the owner to act on. The Exit button and the title bar's close box both end in
 * closeEvent, so Closed is the one signal common to them.
 */
#include "basemap/ui/MeasurementForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/FormTwips.h"

namespace {

QRect Twips(int x, int y, int w, int h)
{
    return formtwips::Rect(x, y, w, h);
}

}  // namespace

MeasurementForm::MeasurementForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Coordinates and Measurement "));
    // Replaces the whole flag set, so Qt::Tool has to be named again to keep this a tool window.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // At 15 twips to the pixel this is 329 by 122 pixels.
    setFixedSize(formtwips::Px(4935), formtwips::Px(1830));

    // The labels are not kept in members; as children of the window they are deleted with it.
    auto label = [this](const QString& text, QRect r, bool darkBlue = false) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        if (darkBlue)
            l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192)"));
    };
    auto box = [this](QRect r, bool darkBlue) {
        auto* e = new QLineEdit(this);
        e->setGeometry(r);
        // The user can select and copy the text but not change it, so Texts returns what SetTexts
        // last wrote.
        e->setReadOnly(true);
        if (darkBlue)
            e->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192)"));
        return e;
    };
    label(QStringLiteral("Lat."), Twips(300, 30, 405, 225));
    label(QStringLiteral("Lon."), Twips(1050, 30, 495, 225));
    label(QStringLiteral("Lat."), Twips(2070, 30, 405, 225));
    label(QStringLiteral("Lon."), Twips(2880, 30, 525, 255));
    label(QStringLiteral("Bearing"), Twips(3735, 0, 645, 195));
    beginLat_ = box(Twips(120, 240, 585, 255), true);
    beginLon_ = box(Twips(780, 240, 825, 255), true);
    label(QStringLiteral("---->"), Twips(1620, 270, 330, 255));
    endLat_ = box(Twips(1950, 240, 615, 255), true);
    endLon_ = box(Twips(2640, 240, 825, 255), true);
    bearing_ = box(Twips(3555, 225, 1320, 285), false);
    label(QStringLiteral("nautical"), Twips(1980, 540, 615, 225));
    label(QStringLiteral("statute"), Twips(2730, 540, 585, 225));
    label(QStringLiteral("Segment length (miles)"), Twips(240, 750, 1695, 285));
    segNaut_ = box(Twips(1950, 750, 615, 255), false);
    segStat_ = box(Twips(2670, 750, 615, 255), false);
    label(QStringLiteral("Total Distance (miles)"), Twips(240, 1080, 1695, 285));
    totNaut_ = box(Twips(1950, 1080, 615, 255), false);
    totStat_ = box(Twips(2670, 1080, 615, 255), false);
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setGeometry(Twips(4095, 675, 675, 315));
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setGeometry(Twips(4095, 1035, 675, 315));
    label(QStringLiteral("click once to start/end segment - right click to finish"), Twips(210, 1485, 4305, 195), true);

    // The click is passed on as a signal and the boxes are left alone here; they change when the
    // listener calls SetTexts.
    connect(clear, &QPushButton::clicked, this, &MeasurementForm::ClearRequested);
    // One click gives two signals in a fixed order: ExitRequested, then Closed from within
    // close(). Clean-up tied to both would run twice.
    connect(exit, &QPushButton::clicked, this, [this] {
        emit ExitRequested();
        close();
    });
}

void MeasurementForm::SetTexts(const MeasureTexts& t)
{
    beginLat_->setText(t.BeginLat);
    beginLon_->setText(t.BeginLon);
    endLat_->setText(t.EndLat);
    endLon_->setText(t.EndLon);
    bearing_->setText(t.Bearing);
    segNaut_->setText(t.SegNaut);
    segStat_->setText(t.SegStat);
    totNaut_->setText(t.TotNaut);
    totStat_->setText(t.TotStat);
}

// Returns copies, so changing the result has no effect on the window until it is passed to
// SetTexts.
MeasureTexts MeasurementForm::Texts() const
{
    MeasureTexts t;
    t.BeginLat = beginLat_->text();
    t.BeginLon = beginLon_->text();
    t.EndLat = endLat_->text();
    t.EndLon = endLon_->text();
    t.Bearing = bearing_->text();
    t.SegNaut = segNaut_->text();
    t.SegStat = segStat_->text();
    t.TotNaut = totNaut_->text();
    t.TotStat = totStat_->text();
    return t;
}

void MeasurementForm::closeEvent(QCloseEvent* event)
{
    // Sent before the base class handles the event, while the window and its boxes still exist. A
    // listener can therefore still read the texts, even if the window is set to delete itself on
    // closing.
    emit Closed();
    QWidget::closeEvent(event);
}
