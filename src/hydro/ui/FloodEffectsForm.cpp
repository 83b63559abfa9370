/*
 * Shows the counties touched by a flood outlook in a three-column grid and keeps them sorted by
 * name or by threat. ComputeAndLoad runs the county test through the hooks in src_ and then fills
 * the grid; sorting is a separate step after that, because the fill leaves the rows in the order
 * Rows returned them. The count listed_ links the two steps: the fill sets it and SortOn reads it
 * to see whether there is anything to sort. Switching between All and Local changes the setting
 * but not the rows on show.
 */
#include "hydro/ui/FloodEffectsForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/ResultGrid.h"

FloodEffectsForm::FloodEffectsForm(QWidget* owner, int listWindowLeftTwips, FloodEffectsSource source)
    : DockedResultForm(owner, kColumns, 9670, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(QStringLiteral("NWS River Flood Outlook (Composite from River Forecast Centers)"));
    setProperty("helpContextId", 940);
    ResultGrid& g = *Grid();
    g.SetColumns(
        {QStringLiteral("Location"), QStringLiteral("Type of Flood Threat"), QStringLiteral("Time Frame of Threat")},
        {2500, 3600, 3100});
    g.SetTextMatrix(1, 0, QStringLiteral("Computing..please wait"));

    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    most_ = new QRadioButton(tr("Greatest Risk"), this);
    Strip()->addWidget(alpha_);
    Strip()->addWidget(most_);
    // Both pointers are still null here and the connections below need real buttons, so this call
    // has to come before them.
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    connect(alpha_, &QRadioButton::clicked, this, [this] { ClickSortAlphabetical(); });
    connect(most_, &QRadioButton::clicked, this, [this] { ClickSortMost(); });
    connect(allBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(true); });
    PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    UpdateButton()->hide();
}

void FloodEffectsForm::SortOn(int column)
{
    ResultGrid& g = *Grid();
    // The threat sorts on its category, greatest first; the location by name.
    if (listed_ > 1)
        g.Sort({{column, ResultGrid::SortKind::TextNoCase, column == Threat}});
    // Row 0 holds the headings, so the list starts at row 1. The sort has moved the rows, so the
    // current row and the scroll position go back to the top.
    g.SetCurrentRow(1);
    g.SelectColumns(column, column);
    g.SetTopRow(1);
}

void FloodEffectsForm::ClickSortAlphabetical()
{
    // setChecked does not emit clicked, so a call from code, as in AfterFirstLoad, sorts once and
    // does not come back here.
    alpha_->setChecked(true);
    sortColumn_ = Location;
    SortOn(Location);
    Grid()->setFocus();
}

void FloodEffectsForm::ClickSortMost()
{
    most_->setChecked(true);
    sortColumn_ = Threat;
    SortOn(Threat);
    Grid()->setFocus();
}

void FloodEffectsForm::SetLocalScan(bool local)
{
    if (src_.SetLocalOnly)
        src_.SetLocalOnly(local);
    PaintScanButtons(allBtn_, localBtn_, local);
}

void FloodEffectsForm::ComputeAndLoad()
{
    const bool first = !firstDone_;
    // Set before Compute runs, so a call arriving during the first computation would already take
    // the Update branch.
    firstDone_ = true;
    if (first) {
        if (src_.Compute)
            src_.Compute(true);
        PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    } else {
        // The first fill sets no busy pointer of its own: whoever opens the list has done so. An
        // Update has to ask for it here, and LoadFloodIntoGrid ends both cases with RestoreCursor.
        if (src_.BusyCursor)
            src_.BusyCursor();
        if (src_.Compute)
            src_.Compute(false);
    }
    LoadFloodIntoGrid();
}

void FloodEffectsForm::LoadFloodIntoGrid()
{
    ResultGrid& g = *Grid();
    // An outlook that itself says no area is affected empties the list like
    // one that touches no county: the caption names that outlook and the
    // count says 0, not the rows and count of the outlook listed before.
    const bool noFlooding = src_.NoFlooding && src_.NoFlooding();
    QProgressBar* bar = Progress();
    const int counties = src_.CountyCount ? src_.CountyCount() : 0;
    bar->setRange(0, std::max(0, counties - 1));
    bar->setValue(0);
    UpdateButton()->hide();
    bar->show();
    if (src_.Caption)
        setWindowTitle(src_.Caption());

    const std::vector<FloodRow> rows = src_.Rows && !noFlooding ? src_.Rows() : std::vector<FloodRow>{};
    // One heading row plus at least one list row, which the "none" text needs: 5 counties give 6
    // rows, 0 counties give 2.
    g.SetRowCount(static_cast<int>(std::max<size_t>(rows.size(), 1)) + 1);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        for (int c = 0; c < kColumns; ++c)
            g.SetTextMatrix(r, c, rows[k].Cells[static_cast<size_t>(c)]);
        g.SetSortKey(r, Threat, rows[k].Category);
        g.SetRowColours(r, rows[k].Fore, rows[k].Back);
        g.SetRecordIndex(r, rows[k].CountyIndex);
    }
    if (rows.empty()) {
        // Row 1 may still carry the threat colours of the list shown before.
        g.SetRowColours(1, Qt::black, ResultGrid::PlainBack());
        g.SetTextMatrix(1, 0, noFlooding ? QStringLiteral("NONE AFFECTED") : QStringLiteral("NONE Affected"));
        g.SetTextMatrix(1, 1, QStringLiteral(" "));
        g.SetTextMatrix(1, 2, QStringLiteral(" "));
    }
    // The "none" row is not counted: listed_ is 0 then, the heading says "Locations (0)" and
    // SortOn leaves the row alone.
    listed_ = static_cast<int>(rows.size());
    bar->setValue(bar->maximum());
    if (src_.SetGridRowCount)
        src_.SetGridRowCount(listed_);
    bar->hide();
    if (src_.RestoreCursor)
        src_.RestoreCursor();
    UpdateButton()->show();
    g.SetTextMatrix(0, 0, QStringLiteral("Locations (%1)").arg(listed_));
}

// After the first fill the rows are in location order with the
// alphabetical option chosen; after Update the sort column in use.
void FloodEffectsForm::AfterFirstLoad()
{
    SortOn(sortColumn_);
    ClickSortAlphabetical();
}

void FloodEffectsForm::AfterUpdate()
{
    SortOn(sortColumn_);
    Grid()->setFocus();
}
