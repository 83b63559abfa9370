/*
 * Lists forecast rain by location in a grid, with three day columns and a total, sorted by the
 * column the user picks. All data comes through the hooks of the source, and a missing hook gives
 * an empty or default value. ComputeAndLoad runs the computation and then refills the grid in the
 * order the source delivers; the sort is applied afterwards by AfterFirstLoad or AfterUpdate from
 * the remembered sort column. The number of listed rows decides whether there is anything to sort.
 */
#include "hydro/ui/QPFEffectsForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/ResultGrid.h"

QPFEffectsForm::QPFEffectsForm(QWidget* owner, int listWindowLeftTwips, QPFEffectsSource source)
    : DockedResultForm(owner, kColumns, 9670, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(QStringLiteral(
        "NOAA Hydro-met Prediction Center (HPC)  Rainfall Forecast in inches -  for 24 hour periods ending at...."));
    ResultGrid& g = *Grid();
    g.SetColumns({QStringLiteral("Location"), QString(), QString(), QString(), QStringLiteral(" Total Days 1-3 ")},
                 {2000, 1800, 1800, 1800, 1800});
    g.SetTextMatrix(1, 0, QStringLiteral("Computing..please wait"));

    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    const QString dayCaptions[3] = {tr("&Day 1"), tr("Day 2"), tr("Day 3")};
    for (int i = 0; i < 3; ++i) {
        days_[static_cast<size_t>(i)] = new QRadioButton(dayCaptions[i], this);
        Strip()->addWidget(days_[static_cast<size_t>(i)]);
        // The index is captured by value because the loop variable is gone when the click comes;
        // days count from 1.
        connect(days_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { ClickSortDay(i + 1); });
    }
    total_ = new QRadioButton(tr("&Total"), this);
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    Strip()->addWidget(total_);
    Strip()->addWidget(alpha_);
    // Must come before the connects and the painting below, which use both buttons.
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    connect(total_, &QRadioButton::clicked, this, [this] { ClickSortTotal(); });
    connect(alpha_, &QRadioButton::clicked, this, [this] { ClickSortAlphabetical(); });
    connect(allBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(true); });

    SelectShownDay();
    PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    // Stays hidden until LoadQPFIntoGrid has filled the grid once.
    UpdateButton()->hide();
}

QRadioButton* QPFEffectsForm::DayButton(int day) const
{
    return day >= 1 && day <= 3 ? days_[static_cast<size_t>(day - 1)] : nullptr;
}

// The list opens sorted by the day the map shows (day 1 when none is).
void QPFEffectsForm::SelectShownDay()
{
    int day = src_.DayShown ? src_.DayShown() : 1;
    // A day outside 1 to 3, such as 0, becomes 1 and is written back, so that the source and the
    // list agree.
    if (day < 1 || day > 3) {
        day = 1;
        if (src_.SetDayShown)
            src_.SetDayShown(day);
    }
    ClickSortDay(day);
}

void QPFEffectsForm::SortOn(int column, bool numeric, bool descending)
{
    ResultGrid& g = *Grid();
    // With nothing listed, row 1 holds only a message and is not sorted. Amounts need the numeric
    // kind: as text, 10.5 would come before 2.5.
    if (listed_ > 0)
        g.Sort({{column, numeric ? ResultGrid::SortKind::Numeric : ResultGrid::SortKind::TextNoCase, descending}});
    g.SetCurrentRow(1);
    g.SelectColumns(column, column);
    g.SetTopRow(1);
}

void QPFEffectsForm::ClickSortDay(int day)
{
    if (day < 1 || day > 3)
        return;
    // Needed when code, not the user, picks the day. setChecked does not emit clicked, so this
    // method is not entered again.
    days_[static_cast<size_t>(day - 1)]->setChecked(true);
    // Day numbers equal their grid columns, since column 0 is the location.
    sortColumn_ = day;
    SortOn(day, true, true);
}

void QPFEffectsForm::ClickSortTotal()
{
    total_->setChecked(true);
    sortColumn_ = Total;
    SortOn(Total, true, true);
    Grid()->setFocus();
}

void QPFEffectsForm::ClickSortAlphabetical()
{
    alpha_->setChecked(true);
    sortColumn_ = Location;
    SortOn(Location, false, false);
    Grid()->setFocus();
}

// Passes the choice on and recolours the buttons; the rows stay as they are until the next load.
void QPFEffectsForm::SetLocalScan(bool local)
{
    if (src_.SetLocalOnly)
        src_.SetLocalOnly(local);
    PaintScanButtons(allBtn_, localBtn_, local);
}

void QPFEffectsForm::ComputeAndLoad()
{
    const bool first = !firstDone_;
    // Set before the hooks run, so a nested call would already count as an update.
    firstDone_ = true;
    if (first) {
        // The map first, then the day option and scan colours again: the
        // redraw may have changed the day shown.
        if (src_.Compute)
            src_.Compute(true);
        SelectShownDay();
        PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    } else {
        // LoadQPFIntoGrid calls RestoreCursor at its end.
        if (src_.BusyCursor)
            src_.BusyCursor();
        if (src_.Compute)
            src_.Compute(false);
    }
    LoadQPFIntoGrid();
}

void QPFEffectsForm::LoadQPFIntoGrid()
{
    QProgressBar* bar = Progress();
    const int counties = src_.CountyCount ? src_.CountyCount() : 0;
    // Counted from 0, so 67 counties give 0 to 66; the max keeps the upper end from becoming -1
    // when there are none.
    bar->setRange(0, std::max(0, counties - 1));
    bar->setValue(0);
    // Hidden while loading, so no second update can be started from it.
    UpdateButton()->hide();
    bar->show();

    const std::array<QString, 4> h = src_.Headings ? src_.Headings() : std::array<QString, 4>{};
    ResultGrid& g = *Grid();
    // Entry 0 of the headings goes into the window caption; 1 to 3 head the day columns. The
    // total's heading stays as the constructor set it.
    for (int i = 1; i <= 3; ++i)
        g.SetTextMatrix(0, i, h[static_cast<size_t>(i)]);
    setWindowTitle(RainListCaption(h[0], src_.Sample && src_.Sample()));

    const std::vector<RainRow> rows = src_.Rows ? src_.Rows() : std::vector<RainRow>{};
    // One more than the data, because row 0 holds the headings: three locations fill rows 1 to 3.
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        for (int c = 0; c < kColumns; ++c)
            g.SetTextMatrix(r, c, rows[k].Cells[static_cast<size_t>(c)]);
        // The amounts sort as numbers, never as their texts.
        for (int c = 1; c < kColumns; ++c)
            g.SetSortKey(r, c, rows[k].Amounts[static_cast<size_t>(c)]);
        g.SetRowColours(r, rows[k].Fore, rows[k].Back);
        // Once sorted, a row's position no longer tells which county it shows, so the index is
        // stored with it.
        g.SetRecordIndex(r, rows[k].CountyIndex);
    }
    if (rows.empty()) {
        g.SetTextMatrix(1, 0, QStringLiteral("NONE Affected"));
        for (int c = 1; c < kColumns; ++c)
            g.SetTextMatrix(1, c, QString());
        // An earlier load may have left this row coloured.
        g.SetRowColours(1, Qt::black, ResultGrid::PlainBack());
    }
    // Must be set before the sort that follows a load, as SortOn does nothing to the order while
    // it is 0.
    listed_ = static_cast<int>(rows.size());
    bar->setValue(bar->maximum());
    if (src_.SetGridRowCount)
        src_.SetGridRowCount(listed_);
    bar->hide();
    if (src_.RestoreCursor)
        src_.RestoreCursor();
    UpdateButton()->show();
    g.SetTextMatrix(0, 0, RainLocationsHeading(listed_));
}

// After the first fill and after Update the rows are ordered by the sort
// column's amounts, largest first; the location column alphabetically.
void QPFEffectsForm::AfterFirstLoad()
{
    // Refilling lost the earlier order, so the remembered column is applied again.
    SortOn(sortColumn_, sortColumn_ != Location, sortColumn_ != Location);
}

void QPFEffectsForm::AfterUpdate()
{
    SortOn(sortColumn_, sortColumn_ != Location, sortColumn_ != Location);
    Grid()->setFocus();
}
