/*
 * Lists the counties reached by the selected envelope, with computation, rows, caption and the
 * local flag supplied by the hooks in src_. ComputeAndLoad runs Compute before it reads Rows, then
 * stores the count in listed_ and reports it to the caller. The hooks for the first load and for
 * an update then sort and set the caption, which depends on that count. The current order is not
 * stored: an update reads it back from the radio buttons, and with neither marked it leaves the
 * rows as delivered.
 */
#include "whatif/ui/MEOWEffectsForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/ResultGrid.h"

MEOWEffectsForm::MEOWEffectsForm(QWidget* owner, int listWindowLeftTwips, int countyCount, MEOWEffectsSource source)
    : DockedResultForm(owner, 2, 9670, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(QStringLiteral("Decay Model MEOW Affected -"));
    Grid()->SetColumns({QStringLiteral("Location"), QStringLiteral("Category of Wind Implied by MEOW")}, {2200, 7000});
    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    strongest_ = new QRadioButton(tr("&Strongest"), this);
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    // Neither option is marked until the user picks one.
    strongest_->setAutoExclusive(true);
    alpha_->setAutoExclusive(true);
    Strip()->addWidget(strongest_);
    Strip()->addWidget(alpha_);
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    // The ten extra steps keep the county indexes inside the range: with 100 counties the bar runs
    // to 110. It is hidden after the load, full or not.
    Progress()->setRange(0, countyCount + 10);
    // Painted as All for now; AfterFirstLoad paints the buttons again from the caller's flag.
    PaintScanButtons(allBtn_, localBtn_, false);

    connect(strongest_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Strongest); });
    connect(alpha_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Alphabetical); });
    connect(allBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(true); });
}

QRadioButton* MEOWEffectsForm::SortButton(SortBy by) const
{
    // SortBy::None has no button and gives null, so a caller must test the result.
    return by == SortBy::Strongest ? strongest_ : by == SortBy::Alphabetical ? alpha_ : nullptr;
}

// Changes the caller's flag and the button colours; the rows stay as they are until the next
// computation.
void MEOWEffectsForm::SetLocalScan(bool local)
{
    if (src_.SetLocalOnly)
        src_.SetLocalOnly(local);
    PaintScanButtons(allBtn_, localBtn_, local);
}

void MEOWEffectsForm::SetCaption()
{
    // Without a Caption hook the title set in the constructor stays.
    if (src_.Caption)
        setWindowTitle(src_.Caption(listed_));
}

void MEOWEffectsForm::ComputeAndLoad()
{
    QProgressBar* bar = Progress();
    bar->setValue(0);
    bar->show();
    if (src_.Compute)
        src_.Compute([bar](int i) {
            // Values beyond the range are dropped, which leaves the bar at its last position.
            if (i <= bar->maximum())
                bar->setValue(i);
        });
    LoadMEOWEffectsIntoGrid();
}

void MEOWEffectsForm::LoadMEOWEffectsIntoGrid()
{
    // A missing Rows hook counts as an empty result.
    const std::vector<MEOWEffectsRow> rows = src_.Rows ? src_.Rows() : std::vector<MEOWEffectsRow>{};
    ResultGrid& g = *Grid();
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        const MEOWEffectsRow& row = rows[k];
        g.SetTextMatrix(r, 0, row.Cells[0]);
        g.SetTextMatrix(r, 1, row.Cells[1]);
        g.SetRowColours(r, MEOWClassForeColor(row.Class), MEOWClassBackColor(row.Class));
        // The county index is stored with the row because the row number no longer identifies the
        // county once the list is sorted.
        g.SetRecordIndex(r, row.CountyIndex);
    }
    if (rows.empty())
        g.SetTextMatrix(1, 0, QStringLiteral("NONE Affected"));
    listed_ = static_cast<int>(rows.size());
    // Reported after listed_ is set, and also for an empty list, so the caller's count drops to 0
    // as well.
    if (src_.SetAffectedCount)
        src_.SetAffectedCount(listed_);
    Progress()->hide();
}

// The columns become sort keys from left to right: 0 to 1 sorts on location first and on the wind
// text among equal locations. With no rows the sort is skipped, but the selection and the scroll
// position are still set.
void MEOWEffectsForm::SortBy_(int firstColumn, int lastColumn, bool descending)
{
    ResultGrid& g = *Grid();
    if (listed_ > 0) {
        std::vector<ResultGrid::SortKey> keys;
        for (int c = firstColumn; c <= lastColumn; ++c)
            keys.push_back({c, ResultGrid::SortKind::TextNoCase, descending});
        g.Sort(keys);
    }
    g.SelectColumns(firstColumn, lastColumn);
    g.SetCurrentRow(1);
    g.SetTopRow(1);
}

void MEOWEffectsForm::SortRows(SortBy by)
{
    // Checking one radio button unchecks the other. SortBy::None sorts nothing and just renews the
    // caption.
    if (by == SortBy::Strongest) {
        strongest_->setChecked(true);
        SortBy_(1, 1, true);
        Grid()->setFocus();
    } else if (by == SortBy::Alphabetical) {
        alpha_->setChecked(true);
        SortBy_(0, 1, false);
        Grid()->setFocus();
    }
    SetCaption();
}

void MEOWEffectsForm::AfterFirstLoad()
{
    PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    SetCaption();
    // The class texts carry three-digit knots, so their text order is the
    // class order: weakest first.
    SortBy_(1, 1, false);
    SetCaption();
}

void MEOWEffectsForm::AfterUpdate()
{
    // With neither button marked the rows keep the order in which Rows gave them, not the
    // weakest-first order of the first load.
    if (strongest_->isChecked()) {
        SortBy_(1, 1, true);
        Grid()->setFocus();
    } else if (alpha_->isChecked()) {
        SortBy_(0, 0, false);
        Grid()->setFocus();
    }
    SetCaption();
}
