/*
 * Fills a docked grid with one row per listed county and keeps it sorted by distance or by name.
 * The base class calls ComputeAndLoad shortly after opening and again on Update, and follows each
 * with the hook that sorts and captions the window. The scan choice lives both here and, when the
 * source offers it, in a switch shared with the computation; loading takes the shared value back.
 * Source callbacks may be unset, and each is tested before it is called.
 */
#include "track/ui/ClosestApchForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "basemap/LocalCounties.h"
#include "core/ui/ResultGrid.h"
#include "track/ui/TrackRowColours.h"

ClosestApchForm::ClosestApchForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source)
    : DockedResultForm(owner, 6, 9660, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(tr("Forecast Closest Approach to Various Locations -"));
    Grid()->SetColumns(
        {QStringLiteral("Location"), QStringLiteral("Closest (Naut.Mi.)"), QStringLiteral("Closest (Stat.Mi.)"),
         QStringLiteral("  Date / Time"), QStringLiteral(" Azimuth"), QStringLiteral(" Direction")},
        {2000, 1500, 1500, 2000, 1100, 1100});
    Strip()->addWidget(new QLabel(tr("Sort :"), this));
    closest_ = new QRadioButton(tr("&Closest"), this);
    alpha_ = new QRadioButton(tr("Alpha&betical"), this);
    closest_->setChecked(true);
    Strip()->addWidget(closest_);
    Strip()->addWidget(alpha_);
    // The two buttons must exist before SetLocalScan colours them, and must join the strip before
    // FinishStrip appends the shared buttons to its right.
    AddScanButtons(allBtn_, localBtn_);
    FinishStrip();
    Progress()->hide();
    // Every opening starts on the Local scan.
    SetLocalScan(true);
    // The clicked signal does not fire on setChecked, so SortRows can set the radio button without
    // calling itself again.
    connect(closest_, &QRadioButton::clicked, this, [this] { SortRows(false); });
    connect(alpha_, &QRadioButton::clicked, this, [this] { SortRows(true); });
    // A new scan lists at once: an All click that left the local list in
    // place read as if no county were near the track.
    connect(allBtn_, &QPushButton::clicked, this, [this] { ChangeScan(false); });
    connect(localBtn_, &QPushButton::clicked, this, [this] { ChangeScan(true); });
    // Any row double-clicked closes the list.
    connect(Grid(), &QTableWidget::cellDoubleClicked, this, [this] { close(); });
}

void ClosestApchForm::ColourScanButtons()
{
    PaintScanButtons(allBtn_, localBtn_, localOnly_);
}

void ClosestApchForm::SetLocalScan(bool local)
{
    localOnly_ = local;
    if (src_.SetClosestApchLocalOnly)
        src_.SetClosestApchLocalOnly(local);
    ColourScanButtons();
}

void ClosestApchForm::ChangeScan(bool local)
{
    // Compared before SetLocalScan overwrites the old value. Clicking the scan already in use
    // recomputes nothing.
    const bool changed = local != localOnly_;
    SetLocalScan(local);
    if (changed)
        ClickUpdate();
}

// The lists are fetched after the computation, so the grid shows its new results.
void ClosestApchForm::ComputeAndLoad()
{
    setCursor(Qt::WaitCursor);
    if (src_.ComputeClosestApch)
        src_.ComputeClosestApch();
    LoadClosestApchIntoGrid();
    unsetCursor();
}

void ClosestApchForm::LoadClosestApchIntoGrid()
{
    const std::span<const CountyRec> counties = src_.Counties ? src_.Counties() : std::span<const CountyRec>{};
    const std::span<const StateRec> states = src_.States ? src_.States() : std::span<const StateRec>{};
    const HourlyTimeView times = src_.Times ? src_.Times() : HourlyTimeView{};
    // The shared switch decides the scan when the window has one.
    if (src_.Track && src_.SetClosestApchLocalOnly) {
        localOnly_ = src_.Track().ClosestApchLocalOnly != 0;
        ColourScanButtons();
    }
    const std::vector<GridRow> rows = ClosestApchRows(counties, states, localOnly_, times);
    ResultGrid& g = *Grid();
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    size_t k = 0;
    // Walks the counties in step with the rows, relying on ClosestApchRows to keep county order
    // and skip the same non-local ones. If county 0 is not local and county 1 is, rows[0] belongs
    // to county 1 in a Local scan.
    for (size_t n = 0; n < counties.size() && k < rows.size(); ++n) {
        const CountyRec& c = counties[n];
        if (localOnly_ && c.IsLocal == 0)
            continue;
        const int r = static_cast<int>(k) + 1;
        PutGridRow(g, r, rows[k]);
        // Keeps the county's index with its row, since the row number alone no longer identifies
        // the county after a sort.
        g.SetRecordIndex(r, static_cast<int>(n));
        // "10 or less" first, then by the miles; the date on its hour.
        g.SetSortKey(r, 1, c.ClosestApchNm <= 10 ? -1 : static_cast<int>(c.ClosestApchNm));
        g.SetSortKey(r, 3, static_cast<int>(c.ClosestApchHour));
        ++k;
    }
    // An empty Local list has two causes, told apart here: no county is marked local, or none of
    // the local ones has a row.
    if (rows.empty() && localOnly_ && !AnyLocalCounty(counties)) {
        g.SetTextMatrix(1, 0, NoLocalCountiesText());
        g.SetTextMatrix(1, 1, QString());
    } else if (rows.empty()) {
        g.SetTextMatrix(1, 0, QStringLiteral("NONE Affected"));
        g.SetTextMatrix(1, 1, QString());
    }
    // Counts real rows only, so a message row leaves it at 0 and SortRows does not sort.
    listed_ = static_cast<int>(rows.size());
}

// Also the last step of every load: it selects the first row under the heading, scrolls to it and
// sets the caption from the current storm and advisory.
void ClosestApchForm::SortRows(bool alphabetical)
{
    alphabetical_ = alphabetical;
    (alphabetical ? alpha_ : closest_)->setChecked(true);
    ResultGrid& g = *Grid();
    if (listed_ > 0) {
        if (alphabetical)
            g.Sort({{0, ResultGrid::SortKind::TextNoCase, false}, {1, ResultGrid::SortKind::Numeric, false}});
        else
            g.Sort({{1, ResultGrid::SortKind::Numeric, false}});
    }
    g.SetCurrentRow(1);
    g.SetTopRow(1);
    g.setFocus();
    setWindowTitle(
        ClosestApchCaption(src_.StormName ? src_.StormName() : QString(), src_.AdvyNumber ? src_.AdvyNumber() : 0));
}

void ClosestApchForm::AfterFirstLoad()
{
    SortRows(false);
}

void ClosestApchForm::AfterUpdate()
{
    // Loading refills the grid in county order, so the order the user chose has to be applied
    // again.
    SortRows(alphabetical_);
}
