/*
 * Runs the timeline window of one location, from its first deferred computation to its closing.
 * The constructor builds the strip and starts the timer; FirstCompute, the Update button and the
 * Timeline button then all go through ComputeAndFill. The window steers the calculation through
 * shared flags in state_.evac, where -1 is on and 0 is off: SingleEvacLocOnly for the mode and
 * TimelineOn for the user's actions. A wait cursor set at construction lasts until a result is Ok
 * or the window goes away.
 */
#include "evacuation/ui/EvacSingleLocForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "evacuation/EvacCategories.h"
#include "evacuation/EvacTimeText.h"
#include "evacuation/SingleEvacTimeline.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

EvacSingleLocForm::EvacSingleLocForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks)
    : EvacListWindow(state, reporter, hooks, 9670)
{
    setWindowTitle(QStringLiteral("Evacuation Timing Detail - Single Location"));
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(5);
    // Qt stacks override cursors, so each one set needs exactly one restore. waitCursor_ records
    // that this window still owes one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;

    SettingsLabel = new QLabel(this);
    Strip()->addWidget(SettingsLabel, 3);
    TimelineBtn = new QPushButton(QStringLiteral("Timeline Off"), this);
    // TimelineOn outlives the window, so it is reset here to agree with the caption of the new
    // button.
    state_.evac.TimelineOn = 0;
    TimelineBtn->setEnabled(!state_.core.Settings.Timeline.Items.empty());
    Strip()->addWidget(TimelineBtn);
    connect(TimelineBtn, &QPushButton::clicked, this, &EvacSingleLocForm::ToggleTimeline);
    UpdateBtn = new QPushButton(QStringLiteral("&Update"), this);
    Strip()->addWidget(UpdateBtn);
    connect(UpdateBtn, &QPushButton::clicked, this, &EvacSingleLocForm::Recompute);
    FinishStrip();

    // Set before the timer starts, so that the first computation already runs in single-location
    // mode.
    state_.evac.SingleEvacLocOnly = -1;
    Grid()->SetHeaders({"Date/Time (hr)", "Possible Action", "Hrs Left...", "...to 34Kt(39)", "...to 50Kt(58)",
                        "...to 64Kt(74)", "...to Eye", "Day/Night"},
                       {1450, 1850, 1100, 1000, 1000, 1000, 900, 900});
    DeferredTimer()->start();
}

// Covers destruction without a close event. After a close, waitCursor_ is already false and no
// second cursor is popped.
EvacSingleLocForm::~EvacSingleLocForm()
{
    RestoreCursor();
}

void EvacSingleLocForm::RestoreCursor()
{
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
    waitCursor_ = false;
}

void EvacSingleLocForm::closeEvent(QCloseEvent* event)
{
    // On closing, not on the deferred destruction: a window opened next may
    // already have set its own mode and print code.
    RestoreCursor();
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(0);
    state_.evac.SingleEvacLocOnly = 0;
    EvacListWindow::closeEvent(event);
}

// Direct-hit times come first, because the row builder works from state_.evac, which they were
// computed on. The grid takes the returned rows in either case, while the caption, progress bar
// and cursor change only when the result is Ok.
void EvacSingleLocForm::ComputeAndFill()
{
    ComputeDirectHitTimesNow(state_, reporter_);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    const SingleEvacResult r = LoadSingleEvacIntoGrid(state_.evac, in.Times, in.Advy, in.Timeline, reporter_);
    Grid()->SetRows(r.Rows, true);
    if (r.Ok) {
        setWindowTitle(r.Caption);
        Progress()->hide();
        RestoreCursor();
    }
}

void EvacSingleLocForm::ShowSettings()
{
    const EvacState& e = state_.evac;
    // A selection outside the loaded locations, such as -1 or 5 with five loaded, leaves the label
    // as it was.
    if (e.SelectedEvacLoc < 0 || e.SelectedEvacLoc >= e.EvacLocCount())
        return;
    const EvacLocRec& L = e.EvacLocs[e.SelectedEvacLoc];
    // Class codes outside 0 to 4 show the nearest name: 7 reads as entry 4 and -1 as entry 0. The
    // clamp keeps the index within five names.
    SettingsLabel->setText(QStringLiteral("SS Category: ") + EvacNumText(L.CategoryChosen) +
                           QStringLiteral("    Occupancy: ") + e.OccupancyNames[std::clamp<int>(L.Occupancy, 0, 4)] +
                           QStringLiteral("    Response: ") + e.ResponseNames[std::clamp<int>(L.Response, 0, 4)]);
}

// The settings line is written before CarryChosenCategories runs, so it shows the location's
// classes as the computation left them.
void EvacSingleLocForm::FirstCompute()
{
    ComputeAndFill();
    ShowTidalWarningIfNeeded();
    ShowCaptionAndSettings();
    CarryChosenCategories(state_.evac);
}

void EvacSingleLocForm::ShowCaptionAndSettings()
{
    ShowSettings();
    // The caption (the location, scenario and advisory) and the settings
    // line come with the computation: the window widens to show both whole.
    FitWidthToTexts();
}

// The placeholder is shown at the opening height, and the height the user had is put back once the
// rows are in. It is read first because the next call overwrites it.
void EvacSingleLocForm::Recompute()
{
    const int kept = HeightTwips();
    SetHeightTwips(OpeningTwips());
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."), true);
    ComputeAndFill();
    ShowTidalWarningIfNeeded();
    SetHeightTwips(kept);
    ShowCaptionAndSettings();
    CarryChosenCategories(state_.evac);
    Grid()->setFocus();
}

// TimelineOn is flipped before ComputeAndFill so that the new rows follow the new setting. From
// the initial 0 the first click gives -1, the next one 0 again. Unlike Recompute, this leaves the
// window at its opening height and does not ask for the tidal warning.
void EvacSingleLocForm::ToggleTimeline()
{
    SetHeightTwips(OpeningTwips());
    if (state_.evac.TimelineOn == -1) {
        TimelineBtn->setText(QStringLiteral("Timeline Off"));
        state_.evac.TimelineOn = 0;
    } else {
        TimelineBtn->setText(QStringLiteral("Timeline ON"));
        state_.evac.TimelineOn = -1;
    }
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."), true);
    ComputeAndFill();
    ShowCaptionAndSettings();
    CarryChosenCategories(state_.evac);
    Grid()->setFocus();
}
