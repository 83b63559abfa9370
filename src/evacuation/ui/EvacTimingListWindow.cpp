/*
 * Drives the timing lists: it builds the strip of buttons, runs the derived class's ComputeAndFill
 * and keeps rows, sort order and caption in step. BuildStrip starts the deferred timer,
 * FirstCompute makes the first run and Recompute the later ones. The checked radio button is the
 * record of the sort order, and SortBySelected reads it after each fill. The scan choice lives in
 * state_.evac.LocalOnlyEvac and so carries over from one list to the next.
 */
#include "evacuation/ui/EvacTimingListWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/SampleMark.h"
#include "evacuation/EvacCategories.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacOptionChoices.h"
#include "evacuation/EvacTimeText.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

namespace {

// The chosen scan button is white, the other keeps the neutral button colour.
void SetBack(QPushButton* b, bool white)
{
    b->setStyleSheet(white ? QStringLiteral("background-color: white;") : QString());
}

}  // namespace

EvacTimingListWindow::EvacTimingListWindow(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks,
                                           int widthTwips, const QString& captionLead, bool facilities)
    : EvacListWindow(state, reporter, hooks, widthTwips), captionLead_(captionLead), facilities_(facilities)
{
    setWindowTitle(QStringLiteral("Wind Timing - Scanning for Affected Locations...."));
}

EvacTimingListWindow::SortButtons EvacTimingListWindow::BuildStrip(const QString& firstSortText,
                                                                   const QString& secondSortText, int secondSortColumn,
                                                                   bool firstFocusesGrid)
{
    // Stored before the buttons are used, because SortBySelected reads it at the end of this
    // method.
    secondSortColumn_ = secondSortColumn;
    Strip()->addWidget(new QLabel(QStringLiteral("Sort :"), this));
    firstSort_ = new QRadioButton(firstSortText, this);
    secondSort_ = new QRadioButton(secondSortText, this);
    SortAlphabeticalBtn = new QRadioButton(QStringLiteral("Alpha&betical"), this);
    // The group keeps the three buttons exclusive. SortBySelected depends on that: it tests two of
    // them and takes the first for granted otherwise.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {firstSort_, secondSort_, SortAlphabeticalBtn}) {
        group->addButton(b);
        Strip()->addWidget(b);
    }
    connect(firstSort_, &QRadioButton::clicked, this, [this, firstFocusesGrid] { SortBySelected(firstFocusesGrid); });
    connect(secondSort_, &QRadioButton::clicked, this, [this] { SortBySelected(true); });
    connect(SortAlphabeticalBtn, &QRadioButton::clicked, this, [this] { SortBySelected(true); });
    Strip()->addWidget(new QLabel(QStringLiteral("Scan:"), this));
    AllAreasBtn = new QPushButton(QStringLiteral("&All"), this);
    LocalAreasBtn = new QPushButton(QStringLiteral("&Local"), this);
    Strip()->addWidget(AllAreasBtn);
    Strip()->addWidget(LocalAreasBtn);
    // The scan buttons only store the choice and recolour themselves. The rows stay as they are
    // until the next computation, normally through Update.
    connect(AllAreasBtn, &QPushButton::clicked, this, [this] {
        state_.evac.LocalOnlyEvac = 0;
        ShowScanButtons(false);
    });
    connect(LocalAreasBtn, &QPushButton::clicked, this, [this] {
        state_.evac.LocalOnlyEvac = -1;
        ShowScanButtons(true);
    });
    UpdateBtn = new QPushButton(QStringLiteral("&Update"), this);
    Strip()->addWidget(UpdateBtn);
    connect(UpdateBtn, &QPushButton::clicked, this, &EvacTimingListWindow::Recompute);
    FinishStrip();

    connect(Grid(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row); });

    firstSort_->setChecked(true);
    // Passing false applies the default sort and sets the caption without moving the focus to the
    // grid.
    SortBySelected(false);
    ShowScanButtons(false);
    // The maximum is at least 1, because a Qt progress bar whose range is 0 to 0 shows a busy
    // indicator instead of progress.
    Progress()->setMaximum(std::max(1, state_.evac.EvacLocCount()));
    DeferredTimer()->start();
    return {firstSort_, secondSort_};
}

void EvacTimingListWindow::closeEvent(QCloseEvent* event)
{
    // On closing, not on the deferred destruction: the next list may already
    // have set its own code by then.
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(0);
    EvacListWindow::closeEvent(event);
}

void EvacTimingListWindow::ShowScanButtons(bool local)
{
    SetBack(AllAreasBtn, !local);
    SetBack(LocalAreasBtn, local);
}

// LocalOnlyEvac may still be -1 from an earlier list, while BuildStrip painted All as chosen, so
// the colours are set again from the flag. Sorting comes after the fill so that it acts on the new
// rows.
void EvacTimingListWindow::FirstCompute()
{
    firstSort_->setChecked(true);
    ShowScanButtons(state_.evac.LocalOnlyEvac == -1);
    ComputeAndFill();
    CarryChosenCategories(state_.evac);
    SortBySelected(false);
}

// Keeps the sort button the user picked, where FirstCompute goes back to the first one. The window
// has its opening height while the placeholder shows and gets its former height back afterwards.
void EvacTimingListWindow::Recompute()
{
    const int kept = HeightTwips();
    SetHeightTwips(OpeningTwips());
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."), false);
    ComputeAndFill();
    SetHeightTwips(kept);
    CarryChosenCategories(state_.evac);
    SortBySelected(true);
}

// A sort on one column passes that column twice: Closest in the evacuation list gives 9, 9 and
// Close in the facility list gives 4, 4. Alphabetical passes 0, 1, so rows with the same location
// are ordered by evacuation type.
void EvacTimingListWindow::SortBySelected(bool focusGrid)
{
    if (secondSort_->isChecked())
        Grid()->SortByColumns(secondSortColumn_, secondSortColumn_);
    else if (SortAlphabeticalBtn->isChecked())
        Grid()->SortByColumns(0, 1);
    else
        Grid()->SortByColumns(2, 2);
    if (focusGrid)
        Grid()->setFocus();
    SetCaption();
}

// The name comes from advisory record 1 and the number from the active advisory, so a storm
// renamed later keeps its first name here. Trimming drops padding before the number sign.
void EvacTimingListWindow::SetCaption()
{
    const EvacProgramInputs in = GatherEvacInputs(state_);
    setWindowTitle(SampleLead(EvacListIsSample(state_.evac, facilities_)) + captionLead_ +
                   in.Advy.FirstStormName.trimmed() + QStringLiteral(" #") + EvacNumText(in.Advy.AdvyNumber) +
                   QStringLiteral(" - ALL TIMES ASSUME A DIRECT HIT") + QStringLiteral("  (Times=MM/DD/TT)"));
}

// An index outside the loaded locations selects nothing, yet the list still closes. A valid one
// becomes the shared selection that the single-location window reads.
void EvacTimingListWindow::ChooseRow(int row)
{
    // The row keeps the index of its location: two scenarios of one county
    // are two rows and each selects its own location.
    const int loc = Grid()->LocIndexOfRow(row);
    if (loc >= 0 && loc < state_.evac.EvacLocCount()) {
        state_.evac.SelectedEvacLoc = static_cast<int16_t>(loc);
        // The single-location displays ask through the chooser, which opens
        // at its remembered row: it offers this location, so that its OK
        // keeps the choice made here rather than going back to the last one.
        if (const int r = EvacSelectRowOf(state_.evac, loc); r > 0)
            state_.core.Settings.CountySelection.EvacSelectRow = static_cast<int16_t>(r);
    }
    close();
}
