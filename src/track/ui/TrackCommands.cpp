/*
 * Connects menu entries and a toolbar button to the storm result windows and the statistics graph,
 * keeping one result window open at a time. The openers share an order: stop the animation, check
 * for an advisory, close what is open, set the shared track flags, then build the form and pass it
 * to Show. Show remembers the window and puts its print code into the shared state, and closing
 * the window takes the code out again. Printing later asks for the open window's grid and title by
 * that code.
 */
#include "track/ui/TrackCommands.h"

#include <QTimer>

#include "basemap/ui/MapMouseHandler.h"
#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "state/ProgramState.h"
#include "track/ui/ClosestApchForm.h"
#include "track/ui/LocationSpeedForm.h"
#include "track/ui/SelectCountyForm.h"
#include "track/ui/TimingSingleLocForm.h"
#include "track/ui/TrackWindowSources.h"
#include "track/ui/WindTimingForm.h"

namespace {
// ListForPrint compares against the same four numbers written out, so a change here has to be made
// there as well.
constexpr int kPrintWindTiming = 1;
constexpr int kPrintSingleLoc = 2;
constexpr int kPrintLocationSpeed = 8;
constexpr int kPrintClosestApch = 19;
}  // namespace

TrackCommands::TrackCommands(ProgramHost& host, ProgramState& state, Reporter& reporter, MapMouseHandler& mouse,
                             const ActionConnector& onAction, const ButtonConnector& onButton)
    : host_(host), state_(state), reporter_(reporter), mouse_(mouse)
{
    // The handlers capture this object, so they must not fire after it has been destroyed.
    for (auto& [name, command] : MenuCommands())
        onAction(name, command);
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_GraphStats"), [this] { ToggleStatsGraph(); });
    onAction(QStringLiteral("mainmenu_Utilities_LocationGraph"), [this] {
        StopAnimation();
        CloseAllResultWindows();
        ToggleStatsGraph();
    });
    onButton("StatsBtn", [this](Qt::MouseButton b) {
        StopAnimation();
        if (b == Qt::RightButton)
            StatsTableButton();
        else
            ToggleStatsGraph();
    });
}

TrackCommands::~TrackCommands()
{
    // The map may already be gone at shut-down.
    ending_ = true;
    CloseAll();
}

void TrackCommands::StopAnimation()
{
    host_.AnimateTimer()->stop();
    state_.mainwindow.AnimateRunning = false;
}

// Besides testing, this tells the user why nothing opens, so callers simply return. Advisory
// numbers start at 1: an empty file fails on the count, and number 12 in a file of 10 fails on the
// range.
bool TrackCommands::HasAdvisory()
{
    const CoreState& core = state_.core;
    if (core.AdvyCount >= 1 && core.ActiveAdvy >= 1 && core.ActiveAdvy <= core.AdvyCount)
        return true;
    // Every list and the statistics are computed from the displayed
    // advisory; without one they would open empty or fail half-way.
    reporter_.Message(QStringLiteral("There is no advisory in the storm file ") + core.ActiveStormFile.trimmed() +
                          QStringLiteral("...load a storm file with at least one advisory first."),
                      MsgIcon::Exclamation);
    return false;
}

void TrackCommands::CloseAllResultWindows()
{
    host_.UnloadModelessForms();
}

// Switches the graph on whatever its state, unlike the toggle, so pressing Graph in the table
// while the graph is showing does not turn it off.
void TrackCommands::ShowStatsGraph()
{
    if (!HasAdvisory())
        return;
    state_.track.StatsGraphOn = -1;
    // One third is the share of the map height that the graph's panel covers, so the two values
    // belong together.
    host_.MoveStormOutFromUnderGraph(1.0 / 3.0);
    host_.UpdateMenuChecks();
    host_.PlotStormOnMap();
}

void TrackCommands::ToggleStatsGraph()
{
    // Turning it off needs no advisory.
    if (state_.track.StatsGraphOn != -1 && !HasAdvisory())
        return;
    // The shared flags use -1 for on and 0 for off, so the switch compares with -1 and does not
    // negate.
    state_.track.StatsGraphOn = state_.track.StatsGraphOn == -1 ? 0 : -1;
    if (state_.track.StatsGraphOn == -1)
        host_.MoveStormOutFromUnderGraph(1.0 / 3.0);
    host_.UpdateMenuChecks();
    host_.PlotStormOnMap();
}

int TrackCommands::ListLeftTwips() const
{
    return state_.mainwindow.ListWindowLeft;
}

void TrackCommands::CloseAll()
{
    if (open_) {
        DockedResultForm* f = open_.data();
        // Cleared before close(), so that code running during the close no longer finds this
        // window as the open one. Deletion is only scheduled, because the request can come from a
        // button handler of the form itself, which still has to return.
        open_.clear();
        f->close();
        f->deleteLater();
    }
}

void TrackCommands::Show(DockedResultForm* form, int printCode)
{
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    ProgramState* st = &state_;
    // Captures the state and the code but not this object. The comparison protects a successor: if
    // a window with code 2 closes after one with code 8 has registered, the 8 stays.
    form->OnClosed = [st, printCode] {
        if (st->mainwindow.PrintRequest == printCode)
            st->mainwindow.PrintRequest = 0;
    };
    open_ = form;
    state_.mainwindow.PrintRequest = static_cast<int16_t>(printCode);
    form->show();
}

void TrackCommands::OpenWindTiming(bool localOnly)
{
    StopAnimation();
    if (!HasAdvisory())
        return;
    state_.track.LocalOnlyWind = localOnly ? -1 : 0;
    CloseAllResultWindows();
    CloseAll();
    auto* f = new WindTimingForm(
        host_.Window(), ListLeftTwips(),
        MakeTrackWindowSource(state_.core, state_.map, state_.track, reporter_, state_.plot.ForecastAgency), localOnly);
    Show(f, kPrintWindTiming);
}

// Returns true only when a window was opened. Result windows already showing are closed after a
// county is chosen, not before, so cancelling the picker leaves them open.
bool TrackCommands::OpenSingleLocForCounty()
{
    StopAnimation();
    if (!HasAdvisory())
        return false;
    CountySelectionSettings& sel = state_.core.Settings.CountySelection;
    SelectCountyForm picker(host_.Window(), state_.map.Counties, state_.map.States, state_.evac.FacilitiesLoaded != 0,
                            sel.LastStateIdx, sel.LastCountyIdx);
    picker.exec();
    // Written back after a cancel too, which changes nothing: the picker returns the positions it
    // was given unless they were stored anew.
    sel.LastStateIdx = static_cast<int16_t>(picker.LastStateIdx());
    sel.LastCountyIdx = static_cast<int16_t>(picker.LastCountyIdx());
    state_.track.SelectedCountyIdx = static_cast<int16_t>(picker.SelectedCountyIdx());
    if (picker.SelectedCountyIdx() < 0)
        return false;
    CloseAllResultWindows();
    CloseAll();
    state_.track.TimingAtPick = 0;
    // The form gets a way to read the selection, not the index itself, so each compute uses the
    // county selected at that moment.
    ProgramState* st = &state_;
    auto* f = new TimingSingleLocForm(
        host_.Window(), ListLeftTwips(),
        MakeTrackWindowSource(state_.core, state_.map, state_.track, reporter_, state_.plot.ForecastAgency),
        SingleLocPlace{false, 0, 0, [st] { return static_cast<int>(st->track.SelectedCountyIdx); }});
    Show(f, kPrintSingleLoc);
    return true;
}

void TrackCommands::OpenSingleLocAtPick()
{
    StopAnimation();
    if (!HasAdvisory())
        return;
    CloseAllResultWindows();
    CloseAll();
    state_.track.TimingAtPick = -1;
    // The pick's coordinates are copied into the form, so a later pick on the map does not move
    // this window to another place.
    auto* f = new TimingSingleLocForm(
        host_.Window(), ListLeftTwips(),
        MakeTrackWindowSource(state_.core, state_.map, state_.track, reporter_, state_.plot.ForecastAgency),
        SingleLocPlace{true, state_.mainwindow.PickLat, state_.mainwindow.PickLon, {}});
    Show(f, kPrintSingleLoc);
    // Must follow Show, which assigns OnClosed itself and would overwrite this handler. The one
    // set there is copied into the new handler and still runs first, so the print request is
    // cleared as for the other windows.
    f->OnClosed = [printClosed = f->OnClosed, this] {
        if (printClosed)
            printClosed();
        // The right-clicked point's marker goes with its window.
        if (!ending_)
            mouse_.ClearMarkers();
    };
}

void TrackCommands::OpenClosestApch()
{
    StopAnimation();
    if (!HasAdvisory())
        return;
    CloseAllResultWindows();
    CloseAll();
    state_.track.ClosestApchLocalOnly = -1;
    auto* f = new ClosestApchForm(
        host_.Window(), ListLeftTwips(),
        MakeTrackWindowSource(state_.core, state_.map, state_.track, reporter_, state_.plot.ForecastAgency));
    Show(f, kPrintClosestApch);
}

void TrackCommands::OpenLocationSpeed()
{
    StopAnimation();
    if (!HasAdvisory())
        return;
    CloseAllResultWindows();
    CloseAll();
    auto* f = new LocationSpeedForm(
        host_.Window(), ListLeftTwips(),
        MakeTrackWindowSource(state_.core, state_.map, state_.track, reporter_, state_.plot.ForecastAgency));
    // This runs inside the form's own click handler, so closing comes last, once the graph is on
    // the map.
    f->OnGraph = [this] {
        StopAnimation();
        ShowStatsGraph();
        CloseAllResultWindows();
        CloseAll();
    };
    Show(f, kPrintLocationSpeed);
}

// Works as a switch: a visible location and speed table is closed, and in any other case one is
// opened in place of whatever is showing.
void TrackCommands::StatsTableButton()
{
    StopAnimation();
    if (open_ && qobject_cast<LocationSpeedForm*>(open_.data()) && open_->isVisible()) {
        CloseAllResultWindows();
        CloseAll();
        return;
    }
    OpenLocationSpeed();
}

// The names must match the menu's action names exactly. Each lambda also fits its method to a call
// without arguments or result, which is where the bool of OpenSingleLocForCounty is dropped.
std::vector<std::pair<QString, std::function<void()>>> TrackCommands::MenuCommands()
{
    return {
        {QStringLiteral("mainmenu_Timing_Wind"), [this] { OpenWindTiming(false); }},
        {QStringLiteral("mainmenu_Timing_LocalWind"), [this] { OpenWindTiming(true); }},
        {QStringLiteral("mainmenu_Timing_Details"), [this] { OpenSingleLocForCounty(); }},
        {QStringLiteral("mainmenu_Timing_ClosestApch"), [this] { OpenClosestApch(); }},
        {QStringLiteral("mainmenu_Pop_Screen_WindDetails"), [this] { OpenSingleLocAtPick(); }},
        {QStringLiteral("mainmenu_Utilities_LocationSpeedTable"), [this] { OpenLocationSpeed(); }},
    };
}

// Three answers are possible: no value for a code that does not belong here, an empty list for a
// known code with no window open, and otherwise the grid with its title. Callers can thus tell
// "not mine" from "nothing to print".
std::optional<PrintableList> TrackCommands::ListForPrint(int printCode) const
{
    if (printCode != 1 && printCode != 2 && printCode != 8 && printCode != 19)
        return std::nullopt;
    DockedResultForm* w = OpenWindow();
    if (!w)
        return PrintableList{};
    return PrintableList{w->Grid(), w->windowTitle()};
}
