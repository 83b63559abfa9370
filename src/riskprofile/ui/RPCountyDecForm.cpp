/*
 * Builds a window with a grid of county decision times, fills it once shortly after the window is
 * built, and redraws it in a new order when a sort option is clicked. The constructor only lays
 * out the controls and starts a one-shot timer. The timer's handler reads the rows from the risk
 * profile state into rows_, which is the source for everything the grid shows. Sorting reorders
 * rows_ itself and writes the grid again from it, so it does not go back to the state. The
 * printing side asks the window for its sort caption and its selected row count.
 */
#include "riskprofile/ui/RPCountyDecForm.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ui/ResultGrid.h"

RPCountyDecForm::RPCountyDecForm(QWidget* parent, const RiskProfileState& rp, const CoreState& core,
                                 std::function<void(QWidget*)> print)
    : QDialog(parent), rp_(rp), core_(core), print_(std::move(print))
{
    setWindowTitle(QStringLiteral("Risk Profile - County Decision Times"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(
        QStringLiteral("Decision Times here are computed only for counties in the Error Cone + Winds envelope.   "
                       "Clearance Time (hrs) determined using Risk Profile adjusted storm SS Category and any "
                       "settings you may have made in the Risk Profile Evac Options... panel."),
        this);
    Label1->setWordWrap(true);
    // A label does not paint its own background by default, so without autoFillBackground the
    // legend colour set in the palette would not show.
    auto colouredLabel = [this](const QString& text, const QColor& back) {
        auto* l = new QLabel(text, this);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        return l;
    };
    Label2 = colouredLabel(QStringLiteral("   Counties in Error Cone   (directly threatened)"), kDecListConeColor);
    Label3 = colouredLabel(QStringLiteral("  Counties in Error Cone+Winds (fringe winds area)"), kDecListFringeColor);

    RPDecTimeGrid = new ResultGrid(7, this);
    RPDecTimeGrid->SetColumns({QStringLiteral("Location"), QStringLiteral("Evac.Type"), QStringLiteral("Hrs."),
                               QStringLiteral("DTP Decision"), QStringLiteral("DTP T.S. Winds"),
                               QStringLiteral("CPA Decision"), QStringLiteral("CPA T.S. Winds")},
                              {1300, 1000, 400, 1250, 1250, 1250, 1250});
    RPDecTimeGrid->SetRowCount(2);
    // The seven column widths add up to 7700 twips (1300 + 1000 + 400 + 4 x 1250); 300 more are
    // left beside them. Change this sum together with the widths.
    RPDecTimeGrid->setMinimumSize(ResultGrid::TwipsToPixels(7700 + 300), 260);

    auto* frame = new QGroupBox(QStringLiteral("Sort by -  "), this);
    auto* fl = new QHBoxLayout(frame);
    static const char* const kSort[] = {"Alpha - betical", "DTP Decision", "DTP Winds", "CPA Decision", "CPA Winds"};
    for (int k = 0; k < 5; ++k) {
        SortOption[k] = new QRadioButton(QString::fromLatin1(kSort[k]), frame);
        fl->addWidget(SortOption[k]);
        // clicked comes from the user's click and not from setChecked, so code that checks an
        // option must also call ClickSort itself, as RunPendingLoad does.
        connect(SortOption[k], &QRadioButton::clicked, this, [this, k] { ClickSort(k); });
    }
    PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
    ExitBtn = new QPushButton(QStringLiteral("E&xit"), this);
    connect(PrintBtn, &QPushButton::clicked, this, [this] {
        if (print_)
            print_(this);
    });
    PrintBtn->setEnabled(static_cast<bool>(print_));
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* legend = new QHBoxLayout;
    legend->addWidget(Label2);
    legend->addWidget(Label3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame, 1);
    bottom->addWidget(PrintBtn);
    bottom->addWidget(ExitBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addLayout(legend);
    v->addWidget(RPDecTimeGrid, 1);
    v->addLayout(bottom);

    timer_.setSingleShot(true);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &RPCountyDecForm::RunPendingLoad);
    // The rows are loaded from the event loop and not here, so the constructor returns with a
    // blank list and the load runs once the caller has entered exec.
    timer_.start();
}

void RPCountyDecForm::RunPendingLoad()
{
    // A direct call may come before the timeout; stopping the timer cancels the pending one, and
    // loaded_ keeps a second call from loading the list and resetting the user's sort.
    timer_.stop();
    if (loaded_)
        return;
    loaded_ = true;
    LoadDecTimsIntoGrid();
    SortOption[1]->setChecked(true);
    ClickSort(1);
}

void RPCountyDecForm::LoadDecTimsIntoGrid()
{
    setWindowTitle(RPCountyDecCaption(rp_, core_));
    // Replaces the rows in the order the state gives them; RunPendingLoad sorts them right
    // afterwards.
    rows_ = RPCountyDecGridRows(rp_);
    ShowRows();
    Label2->setText(RPCountyDecConeCountText(rp_));
    Label3->setText(RPCountyDecFringeCountText(rp_));
}

void RPCountyDecForm::ShowRows()
{
    // Row 0 of the grid is not written here, so the data starts at row 1: 12 rows make a grid of
    // 13, with rows_[0] in grid row 1.
    RPDecTimeGrid->SetRowCount(static_cast<int>(rows_.size()) + 1);
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        for (int c = 0; c < 7; ++c) {
            RPDecTimeGrid->SetTextMatrix(row, c, rows_[r].Cells[static_cast<size_t>(c)]);
            if (rows_[r].Back.isValid())
                RPDecTimeGrid->SetCellColours(row, c, Qt::black, rows_[r].Back);
        }
    }
}

void RPCountyDecForm::ClickSort(int option)
{
    const int column = RPCountyDecSortColumn(option);
    SortRPCountyDecRows(rows_, column);
    ShowRows();
    // The rows have moved, so the current row and the scroll position go back to the first data
    // row, and the column sorted by is marked.
    RPDecTimeGrid->SetCurrentRow(1);
    RPDecTimeGrid->SelectColumns(column, column);
    RPDecTimeGrid->SetTopRow(1);
}

QString RPCountyDecForm::SortCaption() const
{
    for (const QRadioButton* b : SortOption)
        if (b->isChecked())
            return b->text();
    return {};
}

// Measures the span from the topmost to the lowest selected row, gaps included: ranges 3 to 4 and
// 8 to 8 give 8 - 3 + 1 = 6. With no selection last stays at -1, below first, and the answer is 1.
int RPCountyDecForm::SelectedRowCount() const
{
    int first = RPDecTimeGrid->rowCount();
    int last = -1;
    for (const QTableWidgetSelectionRange& r : RPDecTimeGrid->selectedRanges()) {
        first = std::min(first, r.topRow());
        last = std::max(last, r.bottomRow());
    }
    return last >= first ? last - first + 1 : 1;
}
