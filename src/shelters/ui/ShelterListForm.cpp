/*
 * Builds the docked shelter list and fills its grid. The constructor lays out the button strip and
 * the columns, sets the print request, and computes the totals, which go to the caption, the
 * legend and the shared OpenShelterCount. The rows come later, when the base class calls
 * ComputeAndLoad and so LoadSheltersIntoGrid. Both steps read the same shared shelter records.
 */
#include "shelters/ui/ShelterListForm.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "shelters/ShelterList.h"

ShelterListForm::ShelterListForm(QWidget* owner, SheltersState& state, Reporter& reporter, Hooks hooks,
                                 int listWindowLeftTwips)
    : DockedResultForm(owner, 6, 9670, listWindowLeftTwips),
      state_(state),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    // A first title only: the caption made from the totals replaces it at the end of the
    // constructor.
    setWindowTitle(QStringLiteral("Shelter List for"));
    // The window's ground is the classic desktop's inactive caption text
    // colour, a light grey; the style's inactive text colour is black, which
    // would blacken the strip behind the buttons and the grid's right edge.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(pal);

    legend_ = new QLabel(QStringLiteral("Totals:  Shelters"), this);
    printBtn_ = new QPushButton(QStringLiteral("&Print"), this);
    closeBtn_ = new QPushButton(QStringLiteral("&Close"), this);
    Strip()->addWidget(legend_, 1);
    Strip()->addWidget(printBtn_);
    Strip()->addWidget(closeBtn_);
    FinishStrip();
    // The list is filled once; there is nothing to compute again.
    UpdateButton()->hide();
    Progress()->hide();
    connect(printBtn_, &QPushButton::clicked, this, [this] {
        if (hooks_.ShowPrintDialog)
            hooks_.ShowPrintDialog();
    });
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::close);
    OnClosed = [this] {
        if (hooks_.SetPrintRequest)
            hooks_.SetPrintRequest(0);
    };
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(kPrintCode);

    ResultGrid* g = Grid();
    g->SetColumns({QStringLiteral("Shelter"), QStringLiteral("Location"), QStringLiteral("Open"),
                   QStringLiteral("Population"), QStringLiteral("Capacity"), QStringLiteral("% Full")},
                  {2000, 4500, 500, 900, 800, 500});
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);

    const ShelterListTotals t = ComputeShelterListTotals(state_.Shelters, state_.ShelterCount, state_.Sample);
    state_.OpenShelterCount = t.OpenCount;
    setWindowTitle(DisplayText(t.Caption));
    legend_->setText(t.Legend);
}

ShelterListForm::~ShelterListForm() = default;

void ShelterListForm::LoadSheltersIntoGrid()
{
    ResultGrid* g = Grid();
    // Record i goes to row i, and row 0 is left alone. Row 1 is there from the start, so only
    // later records add a row: three shelters give 2 + 1 + 1 = 4 rows, 0 to 3. With no shelters
    // row 1 is not written.
    g->SetRowCount(2);
    // Records count from 1; the size test keeps a ShelterCount larger than the vector from reading
    // past its end.
    for (int i = 1; i <= state_.ShelterCount && i < static_cast<int>(state_.Shelters.size()); ++i) {
        if (i > 1)
            g->AddRow();
        const ShelterListRow row = ShelterListRowOf(state_.Shelters[static_cast<size_t>(i)]);
        if (row.PercentFailed) {
            // A failed percentage ends the whole fill: the rows before it stay, its own row is
            // left unwritten and later shelters get none.
            reporter_.Message(QStringLiteral("Error # 6  Overflow\n") +
                              QStringLiteral("was generated in LoadSheltersIntoGrid routine"));
            return;
        }
        for (int c = 0; c < 6; ++c) {
            switch (row.Colour) {
                case ShelterRowColour::Open:
                    g->SetCellColours(i, c, Qt::black, QColor(0, 255, 0));
                    break;
                case ShelterRowColour::Full:
                    g->SetCellColours(i, c, Qt::white, QColor(255, 0, 0));
                    break;
                case ShelterRowColour::Default:
                    break;
            }
            g->SetTextMatrix(i, c, DisplayText(row.Cells[static_cast<size_t>(c)]));
        }
        g->SetRecordIndex(i, i);
    }
}
