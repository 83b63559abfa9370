#include "evacuation/ui/EvacTimingForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "evacuation/EvacCategories.h"
#include "evacuation/EvacTimeText.h"
#include "evacuation/EvacTimingRows.h"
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

EvacTimingForm::EvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks)
    : EvacListWindow(state, reporter, hooks, 9660)
{
    setWindowTitle(QStringLiteral("Wind Timing - Scanning for Affected Locations...."));
    const bool fac = state_.evac.FacilitiesLoaded == -1;
    if (fac)
        Grid()->SetHeaders({"Location", "Evac. Type", "Decide", "Dur.", "Dark", "Cat/Oc/Re", "Hazard...", "..Type",
                            "   Eye ", "Nearest"},
                           {1800, 1050, 1300, 500, 450, 900, 900, 600, 900, 800});
    else
        Grid()->SetHeaders({"Location", "Evac. Type", "Decide", "Dur.", "Dark", "Cat/Oc/Re", ">34kt(39)", ">64kt(74)",
                            "   Eye ", "Nearest"},
                           {1300, 1250, 1300, 500, 450, 900, 900, 900, 900, 800});

    Strip()->addWidget(new QLabel(QStringLiteral("Sort :"), this));
    SortEarliestBtn = new QRadioButton(QStringLiteral("&Earliest"), this);
    SortClosestBtn = new QRadioButton(QStringLiteral("&Closest"), this);
    SortAlphabeticalBtn = new QRadioButton(QStringLiteral("Alpha&betical"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {SortEarliestBtn, SortClosestBtn, SortAlphabeticalBtn}) {
        group->addButton(b);
        Strip()->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { SortBySelected(true); });
    }
    Strip()->addWidget(new QLabel(QStringLiteral("Scan:"), this));
    AllAreasBtn = new QPushButton(QStringLiteral("&All"), this);
    LocalAreasBtn = new QPushButton(QStringLiteral("&Local"), this);
    Strip()->addWidget(AllAreasBtn);
    Strip()->addWidget(LocalAreasBtn);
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
    connect(UpdateBtn, &QPushButton::clicked, this, &EvacTimingForm::Recompute);
    FinishStrip();

    connect(Grid(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row); });

    SortEarliestBtn->setChecked(true);
    SortBySelected(false);
    ShowScanButtons(false);
    Progress()->setMaximum(std::max(1, state_.evac.EvacLocCount()));
    DeferredTimer()->start();
}

void EvacTimingForm::closeEvent(QCloseEvent* event)
{
    // On closing, not on the deferred destruction: the next list may already
    // have set its own code by then.
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(0);
    EvacListWindow::closeEvent(event);
}

void EvacTimingForm::ShowScanButtons(bool local)
{
    SetBack(AllAreasBtn, !local);
    SetBack(LocalAreasBtn, local);
}

void EvacTimingForm::ComputeAndFill()
{
    ComputeDirectHitTimesNow(state_, reporter_);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    const EvacTimingRowsResult r =
        LoadEvacEffectsIntoFacGrid(state_.evac, state_.map.Counties, in.Times, in.Advy, reporter_);
    Grid()->SetRows(r.Rows);
    if (r.Ok)
        Progress()->hide();
    ShowTidalWarningIfNeeded();
}

void EvacTimingForm::FirstCompute()
{
    SortEarliestBtn->setChecked(true);
    ShowScanButtons(state_.evac.LocalOnlyEvac == -1);
    ComputeAndFill();
    CarryChosenCategories(state_.evac);
    SortBySelected(false);
}

void EvacTimingForm::Recompute()
{
    const int kept = HeightTwips();
    SetHeightTwips(kCollapsedTwips);
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."), false);
    ComputeAndFill();
    SetHeightTwips(kept);
    CarryChosenCategories(state_.evac);
    SortBySelected(true);
}

void EvacTimingForm::SortBySelected(bool focusGrid)
{
    if (SortClosestBtn->isChecked())
        Grid()->SortByColumns(9, 9);
    else if (SortAlphabeticalBtn->isChecked())
        Grid()->SortByColumns(0, 1);
    else
        Grid()->SortByColumns(2, 2);
    if (focusGrid)
        Grid()->setFocus();
    SetCaption();
}

void EvacTimingForm::SetCaption()
{
    const EvacProgramInputs in = GatherEvacInputs(state_);
    setWindowTitle(QStringLiteral("Evacuation Timing - ") + in.Advy.FirstStormName.trimmed() + QStringLiteral(" #") +
                   EvacNumText(in.Advy.AdvyNumber) + QStringLiteral(" - ALL TIMES ASSUME A DIRECT HIT") +
                   QStringLiteral("  (Times=MM/DD/TT)"));
}

void EvacTimingForm::ChooseRow(int row)
{
    // The row keeps the index of its location: two scenarios of one county
    // are two rows and each selects its own location.
    const int loc = Grid()->LocIndexOfRow(row);
    if (loc >= 0 && loc < state_.evac.EvacLocCount())
        state_.evac.SelectedEvacLoc = static_cast<int16_t>(loc);
    close();
}
