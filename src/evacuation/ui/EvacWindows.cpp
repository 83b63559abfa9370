/*
 * Opens, closes and tracks the evacuation windows and the alert strip. The three open methods
 * share one order: close what is open, check for data, set the mode in state_.evac, then create
 * and show the form. The windows are held through QPointer, which turns null when a window is
 * deleted, so a pointer can be tested before use. Alerts follow their own path, in which the
 * outcome of CheckDecisionAlertNow shows or closes the strip.
 */
#include "evacuation/ui/EvacWindows.h"

#include "core/Reporter.h"
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#include "state/ProgramState.h"

EvacWindows::EvacWindows(ProgramState& state, Reporter& reporter, EvacWindowHooks hooks)
    : state_(state), reporter_(reporter), hooks_(std::move(hooks))
{
}

// The forms were given references to state_ and hooks_, and the alert's callback captures this
// object, so they are closed before its members go.
EvacWindows::~EvacWindows()
{
    CloseResultWindows();
    CloseAlert();
}

bool EvacWindows::HaveEvacData()
{
    if (state_.evac.EvacLocCount() > 0)
        return true;
    reporter_.Message(NoEvacDataMessage(state_));
    return false;
}

// Windows must be closed before the caller sets its mode and print code, since their close events
// reset both to 0. Without an unload hook the result windows are closed directly.
void EvacWindows::PrepareList()
{
    if (hooks_.StopAnimation)
        hooks_.StopAnimation();
    if (hooks_.UnloadModelessForms)
        hooks_.UnloadModelessForms();
    else
        CloseResultWindows();
}

EvacTimingForm* EvacWindows::OpenEvacTimingList()
{
    PrepareList();
    if (!HaveEvacData())
        return nullptr;
    state_.evac.SingleEvacLocOnly = 0;
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(4);
    timing_ = new EvacTimingForm(state_, reporter_, hooks_);
    timing_->show();
    return timing_;
}

EvacSingleLocForm* EvacWindows::OpenEvacSingleLocation()
{
    PrepareList();
    if (!HaveEvacData())
        return nullptr;
    // The mode is on while the chooser runs and goes back to 0 if nothing is opened. An index past
    // the end counts as a cancel: with 5 locations, 5 is refused and 4 accepted.
    state_.evac.SingleEvacLocOnly = -1;
    if (hooks_.ChooseEvacLocation) {
        const int chosen = hooks_.ChooseEvacLocation(hooks_.MainWindow);
        if (chosen < 0 || chosen >= state_.evac.EvacLocCount()) {
            state_.evac.SingleEvacLocOnly = 0;
            return nullptr;
        }
        state_.evac.SelectedEvacLoc = static_cast<int16_t>(chosen);
    }
    // No print code is set here because the form's constructor sends its own.
    single_ = new EvacSingleLocForm(state_, reporter_, hooks_);
    single_->show();
    return single_;
}

FacEvacTimingForm* EvacWindows::OpenFacilityTiming()
{
    PrepareList();
    if (!HaveEvacData())
        return nullptr;
    state_.evac.SingleEvacLocOnly = 0;
    if (hooks_.SetPrintRequest)
        hooks_.SetPrintRequest(10);
    facility_ = new FacEvacTimingForm(state_, reporter_, hooks_);
    facility_->show();
    return facility_;
}

void EvacWindows::CheckDecisionAlert()
{
    switch (CheckDecisionAlertNow(state_, reporter_)) {
        case AlertAction::NoChange:
            break;
        case AlertAction::Show:
            // An existing strip is left alone, so repeated Show results do not stack up new ones.
            if (!alert_) {
                alert_ = new AlertForm(state_, reporter_, hooks_, [this] { OpenEvacTimingList(); });
                alert_->show();
                state_.evac.AlertShown = true;
            }
            break;
        case AlertAction::Close:
            CloseAlert();
            break;
    }
}

// Turning alerts on sets the flag before the check runs. With no alert location the method returns
// early: nothing has changed, so menu and plot are not refreshed.
void EvacWindows::ToggleDecisionAlerts()
{
    if (state_.evac.AlertEnabled != 0) {
        state_.evac.AlertEnabled = 0;
        CloseAlert();
    } else if (state_.evac.AlertEvacLoc < 0) {
        reporter_.Message(
            QStringLiteral("You need to choose an Evacuation county and scenario\n"
                           "in General Setup | Localities | Decision Time Alert Select"));
        return;
    } else {
        state_.evac.AlertEnabled = -1;
        CheckDecisionAlert();
    }
    if (hooks_.UpdateMenuChecks)
        hooks_.UpdateMenuChecks();
    if (hooks_.DoStandardPlot)
        hooks_.DoStandardPlot();
}

// AlertShown is cleared even when there is no strip to close.
void EvacWindows::CloseAlert()
{
    if (alert_)
        alert_->close();
    state_.evac.AlertShown = false;
}

void EvacWindows::CloseResultWindows()
{
    if (timing_)
        timing_->close();
    if (single_)
        single_->close();
    if (facility_)
        facility_->close();
}
