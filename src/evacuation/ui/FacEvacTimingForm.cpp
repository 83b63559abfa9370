#include "evacuation/ui/FacEvacTimingForm.h"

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
#include "evacuation/FacilityTimingRows.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

namespace {

void SetBack(QPushButton* b, bool white)
{
    b->setStyleSheet(white ? QStringLiteral("background-color: white;") : QString());
}

}  // namespace

FacEvacTimingForm::FacEvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks)
    : EvacListWindow(state, reporter, hooks, 9670)
{
    setWindowTitle(QStringLiteral("Wind Timing - Scanning for Affected Locations...."));
    Grid()->SetHeaders({"Location", "Evac. Type", "Mobilize (hrs)", "Evacuate (hrs)", "Close (hrs)", "Hazards begin..",
                        "Eye arrives..."},
                       {1800, 900, 1300, 1300, 1300, 1300, 1300});

    Strip()->addWidget(new QLabel(QStringLiteral("Sort :"), this));
    SortMobilizeBtn = new QRadioButton(QStringLiteral("&Mobilize"), this);
    SortCloseBtn = new QRadioButton(QStringLiteral("&Close"), this);
    SortAlphabeticalBtn = new QRadioButton(QStringLiteral("Alpha&betical"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {SortMobilizeBtn, SortCloseBtn, SortAlphabeticalBtn}) {
        group->addButton(b);
        Strip()->addWidget(b);
    }
    connect(SortMobilizeBtn, &QRadioButton::clicked, this, [this] { SortBySelected(false); });
    connect(SortCloseBtn, &QRadioButton::clicked, this, [this] { SortBySelected(true); });
    connect(SortAlphabeticalBtn, &QRadioButton::clicked, this, [this] { SortBySelected(true); });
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
    connect(UpdateBtn, &QPushButton::clicked, this, &FacEvacTimingForm::Recompute);
    FinishStrip();

    connect(Grid(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const int loc = Grid()->LocIndexOfRow(row);
        if (loc >= 0 && loc < state_.evac.EvacLocCount())
            state_.evac.SelectedEvacLoc = static_cast<int16_t>(loc);
        close();
    });

    SortMobilizeBtn->setChecked(true);
    SortBySelected(false);
    ShowScanButtons(false);
    Progress()->setMaximum(std::max(1, state_.evac.EvacLocCount()));
    DeferredTimer()->start();
}

void FacEvacTimingForm::closeEvent(QCloseEvent* event)
{
    // On closing, not on the deferred destruction: the next list may already
    // have set its own code by then.
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(0);
    EvacListWindow::closeEvent(event);
}

void FacEvacTimingForm::ShowScanButtons(bool local)
{
    SetBack(AllAreasBtn, !local);
    SetBack(LocalAreasBtn, local);
}

void FacEvacTimingForm::ComputeAndFill()
{
    ComputeDirectHitTimesNow(state_, reporter_);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    const FacilityTimingRowsResult r =
        LoadFacEvacEffectsIntoFacGrid(state_.evac, state_.map.Counties, in.Times, in.Advy, reporter_);
    Grid()->SetRows(r.Rows);
    if (r.Ok)
        Progress()->hide();
}

void FacEvacTimingForm::FirstCompute()
{
    SortMobilizeBtn->setChecked(true);
    ShowScanButtons(state_.evac.LocalOnlyEvac == -1);
    ComputeAndFill();
    CarryChosenCategories(state_.evac);
    SortBySelected(false);
}

void FacEvacTimingForm::Recompute()
{
    const int kept = HeightTwips();
    SetHeightTwips(kCollapsedTwips);
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."), false);
    ComputeAndFill();
    SetHeightTwips(kept);
    CarryChosenCategories(state_.evac);
    SortBySelected(true);
}

void FacEvacTimingForm::SortBySelected(bool focusGrid)
{
    if (SortCloseBtn->isChecked())
        Grid()->SortByColumns(4, 4);
    else if (SortAlphabeticalBtn->isChecked())
        Grid()->SortByColumns(0, 1);
    else
        Grid()->SortByColumns(2, 2);
    if (focusGrid)
        Grid()->setFocus();
    SetCaption();
}

void FacEvacTimingForm::SetCaption()
{
    const EvacProgramInputs in = GatherEvacInputs(state_);
    setWindowTitle(QStringLiteral("Facility Timing - ") + in.Advy.FirstStormName.trimmed() + QStringLiteral(" #") +
                   EvacNumText(in.Advy.AdvyNumber) + QStringLiteral(" - ALL TIMES ASSUME A DIRECT HIT") +
                   QStringLiteral("  (Times=MM/DD/TT)"));
}
