/*
 * Lists the counties reached by 34-kt winds and lets the user reorder them without computing
 * again. ComputeAndLoad runs the county timing, fills the grid in county table order and stores
 * the number of affected counties; SortRows then orders the rows and puts order, count and scan
 * into the caption. A sort must therefore follow a load, which AfterFirstLoad and AfterUpdate see
 * to. The All and Local buttons only set the scan for the next computation.
 */
#include "track/ui/WindTimingForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "basemap/LocalCounties.h"
#include "core/ui/ResultGrid.h"
#include "track/ui/TrackRowColours.h"

WindTimingForm::WindTimingForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source, bool localOnly)
    : DockedResultForm(owner, kWindTimingColumns, 9670, listWindowLeftTwips),
      src_(std::move(source)),
      localOnly_(localOnly)
{
    setWindowTitle(tr("Wind Timing - Scanning for Affected Locations...."));
    Grid()->SetColumns({QStringLiteral("Location"), QStringLiteral("34kt(39mph)"), QStringLiteral("50kt(58mph)"),
                        QStringLiteral("64kt(74mph)"), QStringLiteral("64ktEND(dur)"), QStringLiteral("50ktEND(dur)"),
                        QStringLiteral("34ktEND(dur)"), QStringLiteral("Peak Wind")},
                       {1300, 1000, 1000, 1000, 1200, 1200, 1200, 1300});
    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    earliest_ = new QRadioButton(tr("&Earliest"), this);
    strongest_ = new QRadioButton(tr("&Strongest"), this);
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    earliest_->setChecked(true);
    Strip()->addWidget(earliest_);
    Strip()->addWidget(strongest_);
    Strip()->addWidget(alpha_);
    // This call fills both button pointers, so colouring and connecting the buttons must come
    // after it.
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    ColourScanButtons();

    // Qt does not emit clicked on setChecked, so SortRows can check its own button without being
    // called again.
    connect(earliest_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Earliest); });
    connect(strongest_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Strongest); });
    connect(alpha_, &QRadioButton::clicked, this, [this] { SortRows(SortBy::Alphabetical); });
    connect(allBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { SetLocalScan(true); });
}

QRadioButton* WindTimingForm::SortButton(SortBy by) const
{
    return by == SortBy::Earliest ? earliest_ : by == SortBy::Strongest ? strongest_ : alpha_;
}

QString WindTimingForm::SortName() const
{
    return sort_ == SortBy::Earliest    ? QStringLiteral("Earliest")
           : sort_ == SortBy::Strongest ? QStringLiteral("Strongest")
                                        : QStringLiteral("Alphabetical");
}

void WindTimingForm::ColourScanButtons()
{
    PaintScanButtons(allBtn_, localBtn_, localOnly_);
}

void WindTimingForm::SetLocalScan(bool local)
{
    localOnly_ = local;
    ColourScanButtons();
}

void WindTimingForm::SetCaption()
{
    setWindowTitle(WindTimingCaption(src_.StormName ? src_.StormName() : QString(),
                                     src_.AdvyNumber ? src_.AdvyNumber() : 0, affected_, SortName(),
                                     localOnly_ ? QStringLiteral("Local") : QStringLiteral("All")));
}

void WindTimingForm::ComputeAndLoad()
{
    Progress()->show();
    if (src_.ComputeEffects)
        src_.ComputeEffects(localOnly_);
    LoadEffectsIntoGrid();
}

void WindTimingForm::LoadEffectsIntoGrid()
{
    const std::span<const CountyRec> counties = src_.Counties ? src_.Counties() : std::span<const CountyRec>{};
    const std::span<const StateRec> states = src_.States ? src_.States() : std::span<const StateRec>{};
    const HourlyTimeView times = src_.Times ? src_.Times() : HourlyTimeView{};
    const std::vector<GridRow> rows = WindTimingRows(counties, states, times);
    ResultGrid& g = *Grid();
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    // The rows come in county table order, one per county reached by 34-kt winds.
    size_t k = 0;
    // k walks the rows while n walks the counties, so the skip below must match the choice made in
    // WindTimingRows. If only counties 0 and 2 are reached, rows 0 and 1 go to grid rows 1 and 2
    // with record indexes 0 and 2.
    for (size_t n = 0; n < counties.size() && k < rows.size(); ++n) {
        const CountyRec& c = counties[n];
        if (c.FirstHour34 == kNotInForecast)
            continue;
        const int r = static_cast<int>(k) + 1;
        PutGridRow(g, r, rows[k]);
        g.SetRecordIndex(r, static_cast<int>(n));
        // Dates sort on their hours, not their texts.
        g.SetSortKey(r, 1, std::max(0, static_cast<int>(c.FirstHour34)));
        // Wind counts first and the hour only splits ties: 100 kt at hour 36 gives 100036, above
        // 95 kt at hour 120 with 95120. This holds while hours stay below 1000.
        g.SetSortKey(r, 7, c.PeakWindKt * 1000 + std::max(0, static_cast<int>(c.PeakWindHour)));
        ++k;
    }
    // An empty local scan has two causes, told apart here: no county is marked local, or no local
    // county is reached.
    if (rows.empty())
        g.SetTextMatrix(
            1, 0, localOnly_ && !AnyLocalCounty(counties) ? NoLocalCountiesText() : QStringLiteral("NONE Affected"));
    affected_ = static_cast<int>(rows.size());
    Progress()->hide();
}

void WindTimingForm::SortRows(SortBy by)
{
    sort_ = by;
    SortButton(by)->setChecked(true);
    ResultGrid& g = *Grid();
    // With no affected county the grid holds only the message, so there is nothing to sort.
    if (affected_ > 0) {
        switch (by) {
            case SortBy::Earliest:
                g.Sort({{1, ResultGrid::SortKind::TextNoCase, false}});
                break;
            case SortBy::Strongest:
                g.Sort({{7, ResultGrid::SortKind::TextNoCase, true}});
                break;
            case SortBy::Alphabetical:
                g.Sort({{0, ResultGrid::SortKind::TextNoCase, false}});
                break;
        }
    }
    const int col = by == SortBy::Earliest ? 1 : by == SortBy::Strongest ? 7 : 0;
    g.SetCurrentRow(1);
    g.SelectColumns(col, col);
    g.SetTopRow(1);
    // Earliest, which is also the sort at first load, leaves the keyboard focus where it is.
    if (by != SortBy::Earliest)
        g.setFocus();
    SetCaption();
}

void WindTimingForm::AfterFirstLoad()
{
    SortRows(SortBy::Earliest);
}

void WindTimingForm::AfterUpdate()
{
    // Loading put the rows back in county table order, so the last chosen sort is applied again.
    SortRows(sort_);
}
