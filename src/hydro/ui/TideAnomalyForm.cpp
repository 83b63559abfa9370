/*
 * Lets the user set anomaly amounts per county in a grid and hands them to the tide state in one
 * step. The constructor fills the grid from the tide state and presets both lists from the first
 * row. The Apply buttons copy the two list texts into grid rows and mark those rows in edited_,
 * leaving the tide state as it was. ClickOK then collects the whole grid with its marks and passes
 * it to ApplyTideAnomalyRows, while ClickCancel drops it. Saving to disk is left to the caller,
 * which learns from the dialog result whether OK was pressed.
 */
#include "hydro/ui/TideAnomalyForm.h"

#include <algorithm>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/ItemReader.h"
#include "core/ui/FormTwips.h"
#include "hydro/TideAnomalyRows.h"

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

// The parent owns the label, so callers may drop the returned pointer.
QLabel* Label(QWidget* parent, const QString& text, QRect r)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

TideAnomalyForm::TideAnomalyForm(QWidget* owner, TideState& tides, const QString& state) : QDialog(owner), tides_(tides)
{
    setWindowTitle(QStringLiteral("Set Pre-Storm  Tidal Anomaly"));
    setProperty("helpContextId", 970);
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    setFixedSize(formtwips::Px(8070), formtwips::Px(6255));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // The labels stand in fixed boxes with no layout behind them: a text that outgrows its box is
    // cut off and does not push its neighbours down, so a longer text needs a larger height here
    // and new positions below it.
    Label(this, QStringLiteral("About the Tidal Anomaly ...."), Twips(270, 45, 3570, 240));
    Label(this,
          QStringLiteral("Complex interactions between a storm and offshore currents can result in a Tidal Anomaly -  "
                         "the amount (in feet) that the observed tide is running above or below the amounts "
                         "predicted by the tide tables.  This can and does occur even before winds surrounding the "
                         "storm arrive at the coast...... and could affect an evacuation."),
          Twips(225, 270, 7710, 690));
    Label(this,
          QStringLiteral("The Tidal Anomaly value(s) for the day can be obtained from the local National Weather "
                         "Service office and should be coordinated by the State EMA so that all users will be working "
                         "with the same information.  Usually the Anomaly changes very slowly and is good for a day "
                         "or two.... at least until  34 knot winds surrounding the storm reach the coast.... when any "
                         "evacuation should be ended."),
          Twips(225, 1035, 7710, 825));
    Label(this,
          QStringLiteral("Pre-Storm Tidal Anomaly amounts BEFORE 34 kt sustained wind arrival usually will range from "
                         "a few tenths of a foot above normal  to foot and a half above normal....but can reach 3 feet "
                         "above normal in certain extreme cases (Carla 1961 in Gulf of Mexico).  Tidal Anomalies will "
                         "normally increase slowly (only a few tenths of a foot each 24 hrs)  BEFORE 34kt sustained "
                         "wind arrival.   The Fudge Factor you can set here is used to increased the anomaly a small "
                         "amount each hour up to the 34 kt arrival time to account for this .... and as a safety "
                         "factor."),
          Twips(225, 1935, 7755, 1005));
    Label(this,
          QStringLiteral("APPLY the Current TIDAL ANOMALY amount to each of the counties below by selecting an amount "
                         "in the box on the right and selecting the county or counties you wish to apply it to on the "
                         "left...."),
          Twips(270, 3195, 5280, 645));
    Label(this, QStringLiteral("Current TIDAL ANOMALY"), Twips(5760, 3060, 2085, 240));
    Label(this, QStringLiteral("Optional 24 Hour CHANGE (increase in feet per 24 hours)"),
          Twips(5760, 3870, 2175, 375));
    Label(this,
          QStringLiteral("APPLY.. if you wish... a 24 Hour CHANGE....to assume a gradual increase in Tidal Anomaly - "
                         "usually this is no more than a few 10ths of a foot per day before the arrival  of sustained  "
                         "34kt (39mph)  winds.... (about 0.3 ft typical)"),
          Twips(270, 3915, 5325, 600));

    anomalyList_ = new QComboBox(this);
    anomalyList_->setObjectName(QStringLiteral("AnomalyList"));
    anomalyList_->setGeometry(Twips(5760, 3330, 2175, 315));
    changeList_ = new QComboBox(this);
    changeList_->setObjectName(QStringLiteral("FudgeFactorList"));
    changeList_->setGeometry(Twips(5760, 4275, 2175, 315));

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("TideAnomalyGrid"));
    grid_->setGeometry(Twips(270, 4680, 5370, 1365));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Location"), QStringLiteral("Tidal Anomaly "), QStringLiteral("24 Hr Change")});
    grid_->setColumnWidth(0, formtwips::Px(1500));
    grid_->setColumnWidth(1, formtwips::Px(2000));
    grid_->setColumnWidth(2, formtwips::Px(1500));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One unbroken block of rows is all that can be selected, which is what ApplyToSelected relies
    // on when it fills a single span from first to last row.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);

    const std::vector<TideAnomalyRow> rows = TideAnomalyRowsOf(tides_, state);
    // A state without counties still gets one row. That row has no items in its cells, so code
    // reading the grid must expect a null item.
    grid_->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    // Sized from the grid and not from rows, so that each grid row has its mark, the blank one
    // included.
    edited_.assign(static_cast<size_t>(grid_->rowCount()), false);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(rows[r].Location));
        grid_->setItem(r, 1, new QTableWidgetItem(rows[r].Anomaly));
        grid_->setItem(r, 2, new QTableWidgetItem(rows[r].Change));
    }
    // Both lists start at the first county's values. The anomaly text loses its trailing blanks
    // before it is looked up among the list entries, while the change is looked up as it stands.
    const QString firstAnomaly = rows.empty() ? QString() : TrimRight(rows[0].Anomaly);
    const QString firstChange = rows.empty() ? QString() : rows[0].Change;
    const QStringList amounts = TideAnomalyListItems();
    anomalyList_->addItems(amounts);
    anomalyList_->setCurrentIndex(TideListIndexOf(amounts, firstAnomaly));
    const QStringList changes = TideChangeListItems();
    changeList_->addItems(changes);
    changeList_->setCurrentIndex(TideListIndexOf(changes, firstChange));

    auto* all = new QPushButton(QStringLiteral("<------  Apply To All"), this);
    all->setGeometry(Twips(5850, 4770, 2085, 375));
    auto* selected = new QPushButton(QStringLiteral("  <-----  Apply To Selected"), this);
    selected->setGeometry(Twips(5850, 5220, 2085, 375));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setGeometry(Twips(5850, 5760, 870, 420));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setGeometry(Twips(7065, 5760, 870, 420));
    connect(all, &QPushButton::clicked, this, &TideAnomalyForm::ApplyToAll);
    connect(selected, &QPushButton::clicked, this, &TideAnomalyForm::ApplyToSelected);
    connect(cancel, &QPushButton::clicked, this, &TideAnomalyForm::ClickCancel);
    connect(ok, &QPushButton::clicked, this, &TideAnomalyForm::ClickOK);
}

// Writes both columns together: choosing a new anomaly also puts the current 24-hour change into
// the row, even if the user never touched that list. setItem hands the new item to the table,
// which deletes the one it replaces. The mark in edited_ is what later tells ClickOK that the row
// was applied; it is never taken back while the window is open.
void TideAnomalyForm::ApplyToRow(int r)
{
    grid_->setItem(r, 1, new QTableWidgetItem(anomalyList_->currentText()));
    grid_->setItem(r, 2, new QTableWidgetItem(changeList_->currentText()));
    if (r >= 0 && r < static_cast<int>(edited_.size()))
        edited_[static_cast<size_t>(r)] = true;
}

void TideAnomalyForm::ApplyToAll()
{
    for (int r = 0; r < grid_->rowCount(); ++r)
        ApplyToRow(r);
}

void TideAnomalyForm::ApplyToSelected()
{
    const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
    // The span starts as the current row alone and is widened by the selected ranges, so the
    // direction of the drag does not matter. With row 2 current and rows 2 to 4 selected, from
    // stays 2 and to becomes 4. With nothing selected the current row alone is filled.
    int from = grid_->currentRow(), to = grid_->currentRow();
    for (const QTableWidgetSelectionRange& s : ranges) {
        // With no current row from is -1, which would win every minimum; the first range's top row
        // takes its place.
        from = std::min(from < 0 ? s.topRow() : from, s.topRow());
        to = std::max(to, s.bottomRow());
    }
    // Neither a current row nor a selection: there is nothing to fill.
    if (from < 0)
        return;
    for (int r = from; r <= to && r < grid_->rowCount(); ++r)
        ApplyToRow(r);
}

void TideAnomalyForm::ClickOK()
{
    std::vector<TideAnomalyRow> rows;
    auto text = [this](int r, int c) {
        // Cells that were never filled have no item and count as empty text.
        const QTableWidgetItem* i = grid_->item(r, c);
        return i ? i->text() : QString();
    };
    // Rows go over in grid order, applied or not; the last field carries the mark that tells them
    // apart. The size check reads a row without a mark as not applied.
    for (int r = 0; r < grid_->rowCount(); ++r)
        rows.push_back({text(r, 0), text(r, 1), text(r, 2),
                        r < static_cast<int>(edited_.size()) && edited_[static_cast<size_t>(r)]});
    // The tide state must be changed before accept(), because the caller saves and redraws from it
    // as soon as the dialog returns.
    ApplyTideAnomalyRows(tides_, rows);
    accept();
}

void TideAnomalyForm::ClickCancel()
{
    // The grid and its marks go with the window; the tide state was not written to.
    reject();
}
