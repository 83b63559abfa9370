/*
 * Shows the strike probability of each listed location in a grid and lets the user change them one
 * at a time. The grid cells hold the working values: selecting a row copies its cell into the box,
 * typing in the box writes back to that cell, and Values() reads the cells again at the end. OK
 * and Cancel only close the window with a different result, so the caller must fetch Values()
 * itself.
 */
#include "entry/ui/ProbabilitiesForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/NumberText.h"
#include "core/ui/FormTwips.h"
#include "entry/ProbEntry.h"

namespace {
int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}
}  // namespace

ProbabilitiesForm::ProbabilitiesForm(QWidget* parent, const ReferenceTables& tables,
                                     const std::array<int16_t, kProbSiteCount + 1>& values)
    : QDialog(parent), initial_(values)
{
    setObjectName(QStringLiteral("ProbabilitiesForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(Px(5025), Px(3705));
    setWindowTitle(QStringLiteral("Strike Probabilities "));

    (new QLabel(QStringLiteral("Select a Probability Location -"), this))->setGeometry(TwipRect(120, 60, 3375, 225));
    // The header row is the grid's header; rows 1..63 are table rows 0..62.
    grid_ = new QTableWidget(kProbRows, 2, this);
    grid_->setObjectName(QStringLiteral("ProbsGrid"));
    grid_->setGeometry(TwipRect(120, 300, 3375, 3240));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Location"), QStringLiteral("Probability")});
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, Px(2020));
    grid_->setColumnWidth(1, Px(1000));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place, so a changed value has to pass through the box and its
    // two-digit mask.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 1; r <= kProbRows; ++r) {
        // ProbSiteOfRow gives the site index behind a grid row. Values() uses the same mapping,
        // which returns each number to the site it came from. Both columns get an item in every
        // row, so the methods below use item() without a null test.
        const int s = ProbSiteOfRow(r);
        grid_->setItem(r - 1, 0, new QTableWidgetItem(tables.ProbSites[s].Name));
        grid_->setItem(r - 1, 1, new QTableWidgetItem(QString::number(values[s])));
    }
    auto* l = new QLabel(QStringLiteral("Selected Location:          Enter NEW Probability"), this);
    l->setGeometry(TwipRect(3600, 300, 1350, 900));
    l->setWordWrap(true);
    location_ = new QLabel(this);
    location_->setObjectName(QStringLiteral("LocationLabel"));
    location_->setGeometry(TwipRect(3600, 1260, 1350, 450));
    location_->setWordWrap(true);
    QFont f = location_->font();
    f.setBold(true);
    location_->setFont(f);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("NewProbBox"));
    box_->setGeometry(TwipRect(3600, 1800, 555, 345));
    // Two digit positions, with an underscore shown for an empty one; typed values therefore end
    // at 99.
    box_->setInputMask(QStringLiteral("99;_"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setGeometry(TwipRect(3600, 2460, 1305, 465));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel/Exit"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setGeometry(TwipRect(3600, 3000, 1305, 465));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const int best = BestProbRow(values);
    // Runs before the signals are connected, so the first fill of label and box comes from the
    // direct RowChanged call in ChooseRow.
    ChooseRow(best);
    grid_->scrollToItem(grid_->item(ProbTopRow(best) - 1, 0), QAbstractItemView::PositionAtTop);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { RowChanged(); });
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { RowChanged(); });
    connect(box_, &QLineEdit::textEdited, this, [this](const QString&) { BoxChanged(); });
}

void ProbabilitiesForm::ChooseRow(int row)
{
    if (row < 1 || row > kProbRows)
        return;
    // Rows count from 1 here and from 0 in the table, so row 1 is table row 0. RowChanged is
    // called explicitly because no signal comes when the row is already current.
    grid_->setCurrentCell(row - 1, 0);
    grid_->selectRow(row - 1);
    RowChanged();
}

void ProbabilitiesForm::RowChanged()
{
    const int r = grid_->currentRow();
    // currentRow() is -1 while no cell is current; there is then no item to read.
    if (r < 0)
        return;
    location_->setText(grid_->item(r, 0)->text() + QStringLiteral("  ="));
    // Filled by the window itself, the box does not write back into the row:
    // a stored 101 stays 101 until a digit is typed.
    const QSignalBlocker block(box_);
    box_->setText(ProbBoxText(grid_->item(r, 1)->text()).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

void ProbabilitiesForm::BoxChanged()
{
    const int r = grid_->currentRow();
    if (r < 0)
        return;
    // displayText() keeps the mask's blanks, which text() would drop: a lone 5 in the first
    // position arrives as "5_". The cell follows each edit, so no Enter is needed before OK.
    grid_->item(r, 1)->setText(ProbCellFromBox(box_->displayText()));
}

std::array<int16_t, kProbSiteCount + 1> ProbabilitiesForm::Values() const
{
    // Starting from the values passed in keeps array entries that no grid row maps to. Untouched
    // rows return their number unchanged, for example 101 shown as "101" and read back as 101.
    std::array<int16_t, kProbSiteCount + 1> v = initial_;
    for (int r = 1; r <= kProbRows; ++r)
        v[ProbSiteOfRow(r)] = RoundToInt16(LegacyVal(grid_->item(r - 1, 1)->text()));
    return v;
}
