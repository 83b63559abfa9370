/*
 * Builds the window shared by the ETIS tables: a grid on top and a band of buttons below, both set
 * up from the table code. The static functions turn that code into caption, columns and print
 * code, and the constructor then fixes the opening height and the greatest height. From there each
 * change of height, by button or by dragging, comes through resizeEvent to Layout, which places
 * grid and band and enables Up and Down. Heights are kept in twips but applied in whole pixels, 15
 * twips each.
 */
#include "traffic/ui/ETISTableForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFont>
#include <QPushButton>
#include <QStyle>

#include "core/ui/ListDock.h"
#include "core/ui/ResultGrid.h"

namespace {

int Px(int twips)
{
    return ResultGrid::TwipsToPixels(twips);
}

struct NavInfo {
    int Kind;
    const char* Caption;
};
// Left to right, as every band shows them.
const NavInfo kNav[] = {
    {kETISRoads, "Roads"},       {kETISStateToState, "StateToState"},        {kETISReversals, "Reversals"},
    {kETISClosures, "Closures"}, {kETISEvacCounties, "Evacuating Counties"}, {kETISCounts, "Counts"}};

}  // namespace

QString ETISTableForm::DesignedCaption(int kind)
{
    switch (kind) {
        case kETISRoads:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)  Road Segments Table");
        case kETISStateToState:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)   State - to - State Traffic Estimate");
        case kETISReversals:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)   Lane Reversals");
        case kETISCounts:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)   Traffic Count Stations");
        case kETISClosures:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)   Closures");
        case kETISEvacCounties:
            return QStringLiteral("Evacuation Traffic Info System (ETIS)   Evacuating Counties");
        default:
            return {};
    }
}

QStringList ETISTableForm::Headers(int kind)
{
    switch (kind) {
        case kETISRoads:
            return {"Road Name", "Direction", "Congestion", "Estimated Vol.", "Service Vol.", "Open", "TrafficCount"};
        case kETISStateToState:
            return {"From State", "To State", "Route Name", "Estimated Traffic"};
        case kETISReversals:
        case kETISClosures:
            return {"State", "Description", "Date", "Time"};
        case kETISCounts:
            return {"Location", "Current Hourly Volume", "Average Speed", "Accumulated Traffic"};
        case kETISEvacCounties:
            return {"State", "County/Parish", "Category", "Type", "Date", "Time"};
        default:
            return {};
    }
}

// One width per entry of Headers, in the same order. Each set adds up to 9100 twips, which fits
// the 9570 the grid gets in a window of 9670; keep both in mind when adding a column.
QList<int> ETISTableForm::WidthsTwips(int kind)
{
    switch (kind) {
        case kETISRoads:
            return {3500, 800, 1100, 1100, 1000, 600, 1000};
        case kETISStateToState:
            return {2000, 1900, 3500, 1700};
        case kETISReversals:
        case kETISClosures:
            return {2000, 3500, 1900, 1700};
        case kETISCounts:
            return {4000, 2000, 1400, 1700};
        case kETISEvacCounties:
            return {1500, 1500, 800, 1400, 1900, 2000};
        default:
            return {};
    }
}

int ETISTableForm::PrintCode(int kind)
{
    // Indexed by table code, with slot 0 as filler. The print codes do not follow the table codes:
    // closures (5) give 14, state to state (2) gives 18.
    static const int kCodes[] = {0, 13, 18, 15, 16, 14, 17};
    return kind >= 1 && kind <= 6 ? kCodes[kind] : 0;
}

ETISTableForm::ETISTableForm(QWidget* owner, int kind, QPoint topLeft, const QString& captionDate,
                             const QString& captionTime)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      kind_(kind)
{
    setModal(false);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setProperty("helpContextId", 900);
    setWindowTitle(DesignedCaption(kind) + QStringLiteral(" ") + captionDate + captionTime);

    const QStringList headers = Headers(kind);
    grid_ = new ResultGrid(static_cast<int>(headers.size()), this);
    grid_->SetRowCount(2);
    // The segment number stands out of sight past the road name; no
    // ellipsis may hint at it.
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->SetColumns(headers, WidthsTwips(kind));
    for (int c = 0; c < headers.size(); ++c)
        grid_->SetCellColours(0, c, Qt::black, ResultGrid::PlainBack());
    // The signal counts data rows from 0, while the grid's own calls count the header as row 0; a
    // press on the first data row arrives as 0 and is picked as 1.
    connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int) { PickRow(row + 1); });

    band_ = new QWidget(this);
    for (const NavInfo& n : kNav) {
        if (n.Kind == kind)
            continue;
        auto* b = new QPushButton(QLatin1String(n.Caption), band_);
        const int k = n.Kind;
        connect(b, &QPushButton::clicked, this, [this, k] {
            if (OnNavigate)
                OnNavigate(k);
        });
        navButtons_.push_back({k, b});
    }
    downBtn_ = new QPushButton(band_);
    upBtn_ = new QPushButton(band_);
    downBtn_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    upBtn_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    downBtn_->setToolTip(tr("Larger"));
    upBtn_->setToolTip(tr("Smaller"));
    connect(downBtn_, &QPushButton::clicked, this, &ETISTableForm::ClickDown);
    connect(upBtn_, &QPushButton::clicked, this, &ETISTableForm::ClickUp);

    // The road table opens 300 twips taller, about the 280 its two-line band takes more than the
    // others (1000 against 720).
    openTwips_ = kind_ == kETISRoads ? 1600 : 1300;
    move(topLeft);
    resize(Px(kWidthTwips), Px(CollapsedTwips()));
    // In the main window's map area the table opens a dozen rows high.
    const QRect area = DockedListAreaOf(owner);
    if (!area.isEmpty()) {
        // Room for the docked rows plus the band; the designed height still wins if it is larger.
        const int rowsPx = GridHeightForRows(grid_, kDockedOpeningRows) + Px(BandTwips());
        const int openPx = PlaceInDockArea(this, area, Px(kWidthTwips), std::max(Px(openTwips_), rowsPx));
        // Stored back in twips from the height really given, so that Up returns to the docked
        // height.
        openTwips_ = openPx * 15;
        // Down stops at the map's bottom but never below the opening height. With 400 pixels
        // available the limit is 6000 twips instead of 7500, provided the table opened no higher.
        maxTwips_ = std::max(openTwips_, std::min(kMaxTwips, DockAreaClientHeight(this, area) * 15));
    }
}

ETISTableForm::~ETISTableForm() = default;

// Setting the title in the constructor also sends this event, before the grid exists; the test of
// grid_ leaves that first one out.
void ETISTableForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The caption grows by its SAMPLE DATA lead after the table is made
    // (the constructor's own caption is placed with the table).
    if (e->type() == QEvent::WindowTitleChange && grid_)
        WidenToTitle(this);
}

QPushButton* ETISTableForm::NavButton(int kind) const
{
    for (const auto& [k, b] : navButtons_)
        if (k == kind)
            return b;
    return nullptr;
}

int ETISTableForm::BandTwips() const
{
    return kind_ == kETISRoads ? 1000 : 720;
}

// A multiple of 15, so it can differ slightly from the value last passed to SetHeightTwips.
int ETISTableForm::HeightTwips() const
{
    return height() * 15;
}

void ETISTableForm::SetHeightTwips(int twips)
{
    resize(width(), Px(twips));
}

void ETISTableForm::ClickUp()
{
    SetHeightTwips(CollapsedTwips());
    grid_->setFocus();
}

// Undocked, a table of 1300 twips grows to about 2550, 3800, 5050 and 6300; the next step would be
// 7550 and is cut to 7500.
void ETISTableForm::ClickDown()
{
    resize(width(), std::min(height() + Px(kGrowTwips), Px(maxTwips_)));
}

// Expects a grid with just the header and one empty data row. The first record goes into that row
// and each later one adds its own, so a refill must first set the row count back to 2.
void ETISTableForm::FillRows(const std::vector<ETISTableRow>& rows)
{
    int row = 0;
    for (const ETISTableRow& r : rows) {
        ++row;
        if (row > 1)
            grid_->AddRow();
        for (int c = 0; c < r.Cells.size(); ++c) {
            grid_->SetTextMatrix(row, c, r.Cells[c]);
            if (r.Coloured)
                grid_->SetCellColours(row, c, r.Fore, r.Back);
        }
        grid_->SetRecordIndex(row, r.Segment);
    }
}

// The segment is read from the row's text, not from its position, so a pick stays right after the
// grid has been sorted. Tables other than roads and count stations ignore the pick.
void ETISTableForm::PickRow(int dataRow)
{
    if (!OnRowPicked || (kind_ != kETISRoads && kind_ != kETISCounts))
        return;
    grid_->SetCurrentRow(dataRow);
    OnRowPicked(ETISSegNumberFromCell(grid_->TextMatrix(dataRow, 0)));
}

// The order of the calls is the order on the band, left to right and ahead of the navigation
// buttons.
void ETISTableForm::AddBandWidget(QWidget* w, int widthTwips)
{
    w->setParent(band_);
    bandWidgets_.push_back({w, widthTwips});
}

// Positions are relative to the band, which Layout has already placed, so bandTop is not needed
// here. On the road table the label starts at 60 twips, the state list at 520 and the first
// navigation button at 2280. An override calls this first and then places its own widgets.
void ETISTableForm::LayoutBand(int bandTop)
{
    (void)bandTop;
    int x = Px(60);
    const int h = Px(240);
    for (const auto& [w, twips] : bandWidgets_) {
        w->setGeometry(x, 0, Px(twips), h + 4);
        x += Px(twips) + Px(60);
    }
    for (const auto& [k, b] : navButtons_) {
        const int bw = b->fontMetrics().horizontalAdvance(b->text()) + 16;
        b->setGeometry(x, 0, bw, h + 2);
        x += bw + Px(30);
    }
    // Up and Down are set from the right edge, in line with the grid's, so they follow the
    // window's width.
    const int right = width() - Px(100);
    upBtn_->setGeometry(right - Px(375), 0, Px(375), Px(255));
    downBtn_->setGeometry(right - 2 * Px(375) - Px(30), 0, Px(375), Px(255));
}

void ETISTableForm::Layout()
{
    const int w = width();
    const int h = height();
    const int band = Px(BandTwips());
    // Too low for the band and a sliver of grid: only the grid's width follows, which keeps its
    // height from becoming negative.
    if (h < band + Px(50)) {
        grid_->setGeometry(0, 0, std::max(0, w - Px(100)), grid_->height());
        return;
    }
    grid_->setGeometry(0, 0, std::max(0, w - Px(100)), h - band);
    band_->setGeometry(0, h - band, w, band);
    LayoutBand(h - band);
    // Compared for inequality, so Up also works on a window dragged below its opening height and
    // brings it back.
    upBtn_->setEnabled(h != Px(CollapsedTwips()));
    downBtn_->setEnabled(h < Px(maxTwips_));
}

void ETISTableForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void ETISTableForm::closeEvent(QCloseEvent* e)
{
    // The flag is set before the call, so OnClosed runs once even if the window is closed again,
    // also from within the callback.
    if (!closedReported_) {
        closedReported_ = true;
        if (OnClosed)
            OnClosed();
    }
    QDialog::closeEvent(e);
}
