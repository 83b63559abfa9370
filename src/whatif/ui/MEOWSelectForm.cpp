/*
 * Offers the envelope catalogue as a list and records which entry was taken. List row r stands for
 * catalogue entry r + 1, and both the preselection and ClickOk rely on that. The OK button, a
 * double click and Enter all end in ClickOk, while every form of cancelling passes through reject,
 * so the result fields are set in one place for each outcome. The catalogue itself is not changed
 * here.
 */
#include "whatif/ui/MEOWSelectForm.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ItemReader.h"
#include "core/ui/FormTwips.h"
#include "whatif/EnvelopeSelection.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}

}  // namespace

MEOWSelectForm::MEOWSelectForm(QWidget* parent, const WindEnvelopeData& data, const QString& wantedId) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Max Envelope Of Wind (MEOW)"));
    // setWindowFlags hides a widget that is already visible, so the flags are set while the dialog
    // is still being built.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setModal(true);
    setFixedSize(Px(8040), Px(3225));

    list_ = new QListWidget(this);
    list_->setGeometry(Px(210), Px(210), Px(6735), Px(2400));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting would break the link between row number and catalogue entry.
    list_->setSortingEnabled(false);
    // A fixed-pitch font keeps the number columns of the titles aligned.
    list_->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(Px(7110), Px(240), Px(735), Px(735));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(Px(7110), Px(1080), Px(735), Px(765));
    auto* label = new QLabel(QStringLiteral("These Decay Model MEOWs will display the maximum penetration of winds "
                                            "inland that can be expected from a storm - given the approach area,  "
                                            "the max wind and forward speed of the storm."),
                             this);
    label->setWordWrap(true);
    label->setGeometry(Px(240), Px(2670), Px(7005), Px(435));

    // The catalogue counts from 1, so title k lands in row k - 1. The clamp keeps the loop inside
    // the catalogue size and turns a negative count into an empty list.
    const int count = std::clamp<int>(data.MEOWCount, 0, kMEOWCatalogueSize);
    for (int k = 1; k <= count; ++k)
        list_->addItem(TrimRight(data.MEOWTitles[static_cast<size_t>(k)]));
    // The storm's own envelope, or the nearest of its approach when the
    // files hold other classes; with none of its approach no row is chosen
    // for the user (the first row is another coast's weakest envelope).
    if (const int match = count > 0 ? NearestMEOWEntry(data, wantedId) : 0; match > 0) {
        // Entry 10 is row 9, and item 4 goes to the top, five rows above it. For entry 3 the
        // subtraction gives -3, so the list starts at item 0.
        list_->setCurrentRow(match - 1);
        // The chosen row shows five rows below the top of the list.
        list_->scrollToItem(list_->item(std::max(0, match - 6)), QAbstractItemView::PositionAtTop);
    } else if (count > 0) {
        list_->scrollToItem(list_->item(0), QAbstractItemView::PositionAtTop);
    }

    // The filter sees Enter and Escape before the list, which has its own key handling.
    list_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &MEOWSelectForm::ClickOk);
    connect(cancel_, &QPushButton::clicked, this, &MEOWSelectForm::ClickCancel);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ClickOk(); });
}

void MEOWSelectForm::ClickOk()
{
    const int row = list_->currentRow();
    // A current row need not be selected, so both are tested. OK without a selection still closes
    // the dialog as accepted, with entry 0.
    chosen_ = row >= 0 && list_->item(row) && list_->item(row)->isSelected() ? row + 1 : 0;
    result_ = 0;
    accept();
}

void MEOWSelectForm::ClickCancel()
{
    reject();
}

// Qt also calls this for Escape and for closing the window, so the fields are set here and not in
// ClickCancel. They are written before the base call, which ends the dialog.
void MEOWSelectForm::reject()
{
    chosen_ = 0;
    result_ = 2;
    QDialog::reject();
}

bool MEOWSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ClickOk();
            // Returning true stops the key here, so it cannot act a second time in the list or the
            // dialog.
            return true;
        }
        if (key == Qt::Key_Escape) {
            ClickCancel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
