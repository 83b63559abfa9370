/*
 * Carries out the map's evacuation commands: it runs the dialogs, changes the flags in the shared
 * program state and asks the main window, through hooks, to refresh its menus and plot. Flags
 * count as on at -1 and off at 0, and a dialog result of 2 makes the commands that check it stop
 * before they redraw. The dialogs are modal and live only for the call, whereas the clearance
 * browser is modeless, kept in clrTime_ and reused. Decision arcs and the bar graph are not
 * painted here; the commands set state and then call PlotStormOnMap.
 */
#include "evacuation/ui/EvacMapCommands.h"

#include "core/Reporter.h"
#include "evacuation/ClearanceTimeList.h"
#include "evacuation/DecisionArcs.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/ui/ClrTimeForm.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "evacuation/ui/TimeLineSetupForm.h"
#include "state/ProgramState.h"

EvacMapCommands::EvacMapCommands(ProgramState& state, Reporter& reporter, EvacMapCommandHooks hooks)
    : state_(state), reporter_(reporter), hooks_(std::move(hooks))
{
}

// The browser's callback captures this object and uses its state and hooks, so a browser still
// open has to go first.
EvacMapCommands::~EvacMapCommands()
{
    if (clrTime_)
        delete clrTime_.data();
}

// Runs the options dialog and returns what it left in evac.DialogResult. For a result other than 2
// the OptionsApplied hook runs before the return, so callers find the new options already passed
// on.
int EvacMapCommands::ShowEvacOptions(const QString& frameCaption)
{
    EvacState& evac = state_.evac;
    // Every location's category in use is set before the grid shows it.
    ComputeDirectHitTimesNow(state_, reporter_);
    const CoreState& core = state_.core;
    EvacOptionsForm::Context ctx;
    ctx.SelectRow = &state_.core.Settings.CountySelection.EvacSelectRow;
    ctx.OptionsRow = &state_.core.Settings.CountySelection.EvacOptionsRow;
    ctx.NHCMaxCategory = state_.track.NHCMaxCategory;
    ctx.Caption = EvacOptionsCaption(evac.SingleEvacLocOnly != 0, core.ActiveAdvy == core.AdvyCount,
                                     core.Active().StormName, core.Active().AdvyNumber, EvacDataIsSample(evac));
    ctx.CategoryFrameCaption = frameCaption;
    EvacOptionsForm form(evac, reporter_, ctx, hooks_.MainWindow);
    form.exec();
    const int result = evac.DialogResult;
    if (result != 2)
        Call(hooks_.OptionsApplied);
    return result;
}

// The form is told whether decision arcs are on, so a caller that wants the arc version must set
// DecisionArcsOn beforehand, as DecisionArcSetup does.
int EvacMapCommands::ChooseLocation()
{
    CountySelectionSettings& sel = state_.core.Settings.CountySelection;
    EvacSelectForm form(state_.evac, sel.EvacSelectRow, sel.EvacOptionsRow, state_.evac.DecisionArcsOn == -1,
                        hooks_.MainWindow);
    form.exec();
    return state_.evac.DialogResult;
}

int EvacMapCommands::ShowBarGraphOptions()
{
    EvacBarGraphOptionsForm form(state_.evac, state_.map.SelectedCountyCount, state_.evac.BarGraphOn,
                                 hooks_.MainWindow);
    form.exec();
    return state_.evac.DialogResult;
}

int EvacMapCommands::ShowDecArcSpeed()
{
    DecArcSpeedForm form(state_.evac, reporter_, hooks_.MainWindow);
    form.exec();
    return state_.evac.DialogResult;
}

void EvacMapCommands::EvacOptionSettings()
{
    Call(hooks_.StopAnimation);
    Call(hooks_.UnloadModelessForms);
    ShowEvacOptions(QStringLiteral("Saffir-Simpson Category  ( defaults to max NHC forecast for this advisory) "));
}

void EvacMapCommands::DecisionArcSetup()
{
    Call(hooks_.StopAnimation);
    Call(hooks_.UnloadModelessForms);
    if (state_.evac.EvacLocCount() == 0) {
        reporter_.Message(NoEvacDataMessage(state_));
        return;
    }
    // Must precede the dialogs, because ChooseLocation reads it when it builds its form.
    state_.evac.DecisionArcsOn = -1;
    // A 2 from the options dialog skips the location dialog. A 2 from the location dialog comes
    // after OptionsApplied has run, so it turns the arcs off but does not take the options back.
    if (ShowEvacOptions() == 2 || ChooseLocation() == 2) {
        state_.evac.DecisionArcsOn = 0;
        return;
    }
    DrawDecisionArcs();
    Call(hooks_.PlotStormOnMap);
    Call(hooks_.UpdateMenuChecks);
}

void EvacMapCommands::DrawDecisionArcs()
{
    // The map paints later, when the event loop comes round; the menu state
    // that follows this command must already know whether there are arcs to
    // toggle, so they are worked out here, as the paint will work them out.
    // The paint reports a failure of the plan itself.
    EvacState& evac = state_.evac;
    // Cleared before the early return, so that without arcs switched on, locations or a track the
    // flag reads as nothing drawn.
    evac.DecisionArcsDrawn = 0;
    if (evac.DecisionArcsOn == 0 || evac.EvacLocCount() == 0 || !state_.track.HasTrack)
        return;
    const DecisionArcPlan plan =
        PlanDecisionArcs(evac, state_.track, state_.map.Counties, state_.map.States, GatherEvacInputs(state_).Advy);
    // Only whether the plan has rings matters here; the plan itself is dropped at the end of the
    // call.
    if (!plan.Rings.empty())
        evac.DecisionArcsDrawn = -1;
}

void EvacMapCommands::ToggleDecisionArcs()
{
    // Flips the display flag alone: -1 becomes 0 and anything else becomes -1. DecisionArcsDrawn
    // is left as it was.
    state_.evac.DecisionArcsOn = state_.evac.DecisionArcsOn != -1 ? -1 : 0;
    Call(hooks_.UpdateMenuChecks);
    Call(hooks_.PlotStormOnMap);
}

// The arcs are worked out again before the menu update because a new speed can change whether
// there are any rings. A result of 2 leaves the map and menus alone.
void EvacMapCommands::AdjustDecisionArcSpeed()
{
    if (ShowDecArcSpeed() == 2)
        return;
    DrawDecisionArcs();
    Call(hooks_.PlotStormOnMap);
    Call(hooks_.UpdateMenuChecks);
}

void EvacMapCommands::BarGraphDisplay()
{
    Call(hooks_.StopAnimation);
    Call(hooks_.UnloadModelessForms);
    if (state_.evac.BarGraphOn == -1) {
        state_.evac.BarGraphOn = 0;
    } else {
        state_.evac.BarGraphOn = -1;
        // Marked only when the graph is switched on; switching it off leaves the mark untouched.
        state_.evac.BarGraphDirty = -1;
    }
    Call(hooks_.UpdateMenuChecks);
    Call(hooks_.PlotStormOnMap);
}

void EvacMapCommands::BarGraphSettingsDialog()
{
    Call(hooks_.StopAnimation);
    Call(hooks_.UnloadModelessForms);
    if (ShowBarGraphOptions() == 2)
        return;
    // Accepting the settings also shows the graph if it was off, and marks it dirty so that the
    // new settings count.
    state_.evac.BarGraphOn = -1;
    state_.evac.BarGraphDirty = -1;
    Call(hooks_.UpdateMenuChecks);
    Call(hooks_.PlotStormOnMap);
}

void EvacMapCommands::TimelineSetup()
{
    Call(hooks_.StopAnimation);
    TimeLineSetupForm form(state_.core.Settings.Timeline.Items, reporter_, hooks_.MainWindow);
    form.exec();
}

// Creates the browser on first use and later brings the same one to the front. It is moved to the
// docked corner only when created, so a reused window stays where the user put it.
ClrTimeForm* EvacMapCommands::OpenClearanceBrowser()
{
    Call(hooks_.UnloadModelessForms);
    // Set after the unload, not before: the callback given to the browser writes 0 here, and
    // closing an open browser during the unload could run it.
    state_.evac.ClrTimeBrowseOn = -1;
    Call(hooks_.UpdateMenuChecks);
    if (!clrTime_) {
        clrTime_ = new ClrTimeForm(
            [this] {
                state_.evac.ClrTimeBrowseOn = 0;
                Call(hooks_.UpdateMenuChecks);
            },
            hooks_.MainWindow);
        if (hooks_.DockedTopLeft)
            clrTime_->move(hooks_.DockedTopLeft());
    }
    clrTime_->show();
    clrTime_->raise();
    return clrTime_;
}

// Does nothing until a browser exists, so the main window can pass on a map click without checking
// first.
void EvacMapCommands::ShowClearanceTimesAt(double lon, double lat, const MapTransform& t)
{
    if (!clrTime_)
        return;
    (void)t;  // the county is found on the map's geography, whatever the scale
    clrTime_->ShowClearanceTimes(ClearanceTimesAt(state_.evac, state_.map.CountyRings, state_.map.Geo.CountyLines,
                                                  state_.map.Counties, state_.map.States, lon, lat,
                                                  QString::fromLatin1(kClearanceDataInfoAddress)));
}

// Returns false when the graph is off, leaving the key to others. While it is on the key counts as
// used, even when PageBarGraph returns true and the program beeps.
bool EvacMapCommands::BarGraphKey(::BarGraphKey key, const MapTransform& t)
{
    if (state_.evac.BarGraphOn != -1)
        return false;
    const EvacState& evac = state_.evac;
    // The page step comes from the layout for this map transform, so it follows the graph's size
    // and hours. A size of 0 is laid out as size 1.
    const int rows = BarGraphLayout(t, evac.BarGraphSize == 0 ? 1 : evac.BarGraphSize, evac.BarGraphHours).RowsPerPage;
    if (PageBarGraph(state_.evac, key, rows))
        reporter_.Beep();
    Call(hooks_.PlotStormOnMap);
    return true;
}

// The label is read at each call, so a caption fetched earlier does not follow a later change of
// DecisionArcLabel.
QString EvacMapCommands::DecisionArcToggleCaption() const
{
    return QStringLiteral("Decision Arc Toggle    (") + state_.evac.DecisionArcLabel + QLatin1Char(')');
}
