/*
 * Narrows a county table by state and ends with an index into that table, or -1. The lists keep
 * only display text: the state number is read back out of the state entry and the county is looked
 * up by its entry text, so both depend on the format the county picker functions write. Moving
 * through the states restarts a short timer that refills the county list, and loading_ holds this
 * back while the constructor sets the remembered positions. A choice ends in Choose and a cancel
 * in ClickCancel.
 */
#include "track/ui/SelectCountyForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ui/ResultGrid.h"
#include "track/CountyPicker.h"

SelectCountyForm::SelectCountyForm(QWidget* owner, std::span<const CountyRec> counties,
                                   std::span<const StateRec> states, bool facilitiesLoaded, int lastStateIdx,
                                   int lastCountyIdx)
    : QDialog(owner),
      counties_(counties),
      states_(states),
      facilities_(facilitiesLoaded),
      lastState_(lastStateIdx),
      lastCounty_(lastCountyIdx)
{
    setWindowTitle(facilities_ ? tr("Select A County(or Facility)") : tr("Select County (or Parish)"));
    setModal(true);
    setFixedSize(ResultGrid::TwipsToPixels(4275), ResultGrid::TwipsToPixels(2955));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(tr("State"), this), 0, 0);
    countyLabel_ = new QLabel(facilities_ ? tr("County (or Facility)") : tr("County (or Parish)"), this);
    lay->addWidget(countyLabel_, 0, 1);
    stateList_ = new QListWidget(this);
    countyList_ = new QListWidget(this);
    // Sorting separates row numbers from state numbers, which is why a state is identified by its
    // entry text and not by its row.
    stateList_->setSortingEnabled(true);
    countyList_->setSortingEnabled(true);
    const QFont mono(QStringLiteral("Liberation Mono"), 9);
    stateList_->setFont(mono);
    countyList_->setFont(mono);
    lay->addWidget(stateList_, 1, 0);
    lay->addWidget(countyList_, 1, 1);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setAutoDefault(false);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    lay->addWidget(ok, 2, 0);
    lay->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, &SelectCountyForm::ClickOk);
    connect(cancel, &QPushButton::clicked, this, &SelectCountyForm::ClickCancel);

    // Each start() restarts the running timer, so holding an arrow key down in the state list
    // causes one refill, 100 ms after the last move.
    refill_.setSingleShot(true);
    refill_.setInterval(100);
    connect(&refill_, &QTimer::timeout, this, [this] {
        if (!loading_)
            FillCounties();
    });
    connect(stateList_, &QListWidget::currentRowChanged, this, [this] {
        if (!loading_)
            refill_.start();
    });
    stateList_->installEventFilter(this);
    countyList_->installEventFilter(this);

    for (int i = 1; i < static_cast<int>(states_.size()); ++i)
        stateList_->addItem(StateEntryText(states_[static_cast<size_t>(i)], i));
    if (lastStateIdx >= 0 && lastStateIdx < stateList_->count())
        stateList_->setCurrentRow(lastStateIdx);
    // The order counts: the refill reads the selected state, and it clears the county list, so the
    // county can be preselected only afterwards.
    FillCounties();
    if (lastCountyIdx >= 0 && lastCountyIdx < countyList_->count())
        countyList_->setCurrentRow(lastCountyIdx);
    // Cleared last, because setting the state row above already emits the change signal. With the
    // flag off by then, the timer would refill the list 100 ms later and drop the preselected
    // county.
    loading_ = false;
}

void SelectCountyForm::FillCounties()
{
    // Clearing comes before the state check, so having no usable state leaves an empty list and
    // not the counties of the state before.
    countyList_->clear();
    const QListWidgetItem* st = stateList_->currentItem();
    const int s = st ? StateNumberOfEntry(st->text()) : 0;
    if (s <= 0)
        return;
    for (const CountyEntry& e : CountyEntriesForState(counties_, s, facilities_))
        countyList_->addItem(e.Text);
    countyList_->setCurrentRow(-1);
}

// The dialog is accepted even when no county is current or the lookup finds none; selected_ is
// then -1. Callers therefore have to test the index, not the dialog's result code.
void SelectCountyForm::Choose()
{
    const QListWidgetItem* st = stateList_->currentItem();
    const QListWidgetItem* ct = countyList_->currentRow() >= 0 ? countyList_->currentItem() : nullptr;
    const int s = st ? StateNumberOfEntry(st->text()) : 0;
    selected_ = ct ? FindPickedCounty(counties_, s, ct->text()) : -1;
    accept();
}

void SelectCountyForm::ClickOk()
{
    lastCounty_ = countyList_->currentRow();
    lastState_ = stateList_->currentRow();
    Choose();
}

void SelectCountyForm::ClickCancel()
{
    selected_ = -1;
    // The base class version has to be named here: reject() is overridden to call this method, so
    // a plain call would recurse without end.
    QDialog::reject();
}

void SelectCountyForm::reject()
{
    ClickCancel();
}

bool SelectCountyForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !loading_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            ClickCancel();
            return true;
        }
        // Enter in the county list chooses without storing the list positions, while Enter in the
        // state list goes through ClickOk and stores them. Returning true keeps the key from also
        // reaching the list and the dialog's default button.
        if (watched == countyList_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Choose();
            return true;
        }
        if (watched == stateList_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter is OK here too. A refill still pending would leave the
            // county of the state moved away from beside the new state.
            if (refill_.isActive()) {
                refill_.stop();
                FillCounties();
            }
            ClickOk();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
