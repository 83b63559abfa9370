/*
 * Shows the affected counties in a grid, taking all its data through the hooks in src_. A load
 * runs Compute, fills the grid from Rows or, in the combined display, from CombinedRows, and keeps
 * the row count in listed_. Sorting comes after a load, since the rows arrive in the order of the
 * source, and SortRows ends by rebuilding the caption from listed_, the sort name and the scan
 * name. The scan buttons change the caller's flag without reloading, so the list follows at the
 * next load.
 */
#include "whatif/ui/ErrorSwathForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/NumberText.h"
#include "core/ui/ResultGrid.h"

ErrorSwathForm::ErrorSwathForm(QWidget* owner, int listWindowLeftTwips, ErrorSwathSource source)
    : DockedResultForm(owner, kErrorSwathColumns, 9670, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(
        QStringLiteral("NHC Error Swath - Areas That Storm Center could cross assuming Average NHC Forecast Error"));
    QStringList headers;
    QList<int> widths;
    for (const QString& h : ErrorSwathHeaders())
        headers << h;
    for (int w : ErrorSwathWidthsTwips())
        widths << w;
    Grid()->SetColumns(headers, widths);
    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    earliest_ = new QRadioButton(tr("&Earliest"), this);
    strongest_ = new QRadioButton(tr("&Strongest"), this);
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    earliest_->setChecked(true);
    Strip()->addWidget(earliest_);
    Strip()->addWidget(strongest_);
    Strip()->addWidget(alpha_);
    // AddScanButtons supplies the two button pointers, which are null until then, so it has to
    // come before the painting and the connections below.
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    Progress()->setRange(0, kProgressMax);
    PaintScanButtons(allBtn_, localBtn_, LocalOnly());

    // The clicked signal is not sent by setChecked, so SortRows can mark a button itself without
    // being called again.
    connect(earliest_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Earliest); });
    connect(strongest_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Strongest); });
    connect(alpha_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Alphabetical); });
    connect(allBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(true); });
}

QRadioButton* ErrorSwathForm::SortButton(SortBy by) const
{
    return by == SortBy::Earliest ? earliest_ : by == SortBy::Strongest ? strongest_ : alpha_;
}

QString ErrorSwathForm::SortName() const
{
    return sort_ == SortBy::Earliest    ? QStringLiteral("Earliest")
           : sort_ == SortBy::Strongest ? QStringLiteral("Strongest")
                                        : QStringLiteral("Alphabetical");
}

QString ErrorSwathForm::ScanName() const
{
    return LocalOnly() ? QStringLiteral("Local") : QStringLiteral("All");
}

void ErrorSwathForm::SetLocalScan(bool local)
{
    // The buttons are painted from the argument, so they show the choice even when the hook is
    // empty.
    if (src_.SetLocalOnly)
        src_.SetLocalOnly(local);
    PaintScanButtons(allBtn_, localBtn_, local);
}

void ErrorSwathForm::SetCaption()
{
    if (Combined()) {
        setWindowTitle((src_.CombinedTitle ? src_.CombinedTitle() : QString()) + QStringLiteral("- ") +
                       SignedNumText(listed_) + QStringLiteral(" Loc."));
        return;
    }
    setWindowTitle(ErrorSwathCaption(src_.FirstStormName ? src_.FirstStormName() : QString(),
                                     src_.AdvyNumber ? src_.AdvyNumber() : 0, listed_, SortName(), ScanName()));
}

void ErrorSwathForm::ComputeAndLoad()
{
    QProgressBar* bar = Progress();
    bar->setValue(0);
    bar->show();
    // A progress value above the maximum is dropped and the bar keeps its last position. The
    // callback holds a plain pointer to the bar, so it is meant for the duration of the call.
    if (src_.Compute)
        src_.Compute([bar](int i) {
            if (i <= bar->maximum())
                bar->setValue(i);
        });
    LoadErrorSwathIntoGrid();
}

void ErrorSwathForm::LoadErrorSwathIntoGrid()
{
    std::vector<ErrorSwathRow> rows;
    std::vector<int16_t> classes;
    if (Combined()) {
        // The temporary vector lives until the loop ends, so each Row can be moved out of it. The
        // classes go into a parallel vector, with classes[k] belonging to rows[k].
        for (ErrorPlusMEOWRow& r : src_.CombinedRows ? src_.CombinedRows() : std::vector<ErrorPlusMEOWRow>{}) {
            rows.push_back(std::move(r.Row));
            classes.push_back(r.Class);
        }
    } else if (src_.Rows) {
        rows = src_.Rows();
    }
    ResultGrid& g = *Grid();
    // Row 0 holds the headers, so rows[0] goes to grid row 1 and ten counties need eleven rows.
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        const ErrorSwathRow& row = rows[k];
        for (int c = 0; c < kErrorSwathColumns; ++c)
            g.SetTextMatrix(r, c, row.Cells[static_cast<size_t>(c)]);
        g.SetRecordIndex(r, row.CountyIndex);
        // Dates sort on their hours: a January date follows a December one.
        for (int c = 0; c < 3; ++c)
            g.SetSortKey(r, c + 1, row.TimeKeys[static_cast<size_t>(c)]);
        // In the plain cone list classes stays empty, so no row is coloured.
        if (k < classes.size())
            g.SetRowColours(r, MEOWClassForeColor(classes[k]), MEOWClassBackColor(classes[k]));
    }
    if (rows.empty())
        g.SetTextMatrix(1, 0, QStringLiteral("NONE Affected"));
    // Counted from the rows and not from the grid, so the "NONE Affected" text counts as 0 and
    // SortRows leaves it unsorted.
    listed_ = static_cast<int>(rows.size());
    Progress()->hide();
}

void ErrorSwathForm::SortRows(SortBy by)
{
    sort_ = by;
    SortButton(by)->setChecked(true);
    ResultGrid& g = *Grid();
    // Column 1 holds the earliest time and sorts on the hour keys set during the fill; column 4
    // sorts descending to put the strongest first; column 0 is the location.
    const int col = by == SortBy::Earliest ? 1 : by == SortBy::Strongest ? 4 : 0;
    if (listed_ > 0)
        g.Sort({{col, ResultGrid::SortKind::TextNoCase, by == SortBy::Strongest}});
    g.SetCurrentRow(1);
    g.SelectColumns(col, col);
    g.SetTopRow(1);
    // The Earliest order, which is also applied after the first load, leaves the keyboard focus
    // where it was.
    if (by != SortBy::Earliest)
        g.setFocus();
    SetCaption();
}

void ErrorSwathForm::AfterFirstLoad()
{
    PaintScanButtons(allBtn_, localBtn_, LocalOnly());
    SortRows(SortBy::Earliest);
}

void ErrorSwathForm::AfterUpdate()
{
    // The fill has put the rows back in source order, so the order chosen before is applied again.
    SortRows(sort_);
}
