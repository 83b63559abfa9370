#include "evacuation/ui/EvacCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "basemap/MapTransform.h"
#include "core/Startup.h"
#include "core/StormFile.h"
#include "core/ui/SetupForm.h"
#include "evacuation/EvacCategories.h"
#include "evacuation/EvacLocRec.h"
#include "evacuation/EvacMapLayers.h"
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/ClrTimeForm.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacMapCommands.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/EvacWindows.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#include "state/ProgramState.h"

struct EvacCommands::Impl {
    ProgramState& state;
    Reporter& reporter;
    ProgramHost& form;
    std::unique_ptr<EvacMapCommands> commands;
    std::unique_ptr<EvacWindows> windows;
    // The storm and advisory whose categories were last reset.
    QString seenFile;
    int seenAdvy = 0;
    bool seenValid = false;

    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : state(s), reporter(r), form(f) {}

    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }
    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form.MapWidget()->size()); }
};

EvacCommands::EvacCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    Impl& d = *d_;
    // A storm file's load: the bar graph's switch goes into the flags, and a
    // load that changes what the bar graph shows marks it for redrawing.
    form.StormLoad().Before.push_back(
        [&state](const QString&, bool, StormLoadFlags& flags) { flags.BarGraphOn = state.evac.BarGraphOn == -1; });
    form.StormLoad().After.push_back([&state](const QString&, const QString&, const StormLoadOutcome& out) {
        if (out.BarGraphDirty)
            state.evac.BarGraphDirty = -1;
    });
    auto stop = [&d] { d.StopAnimation(); };
    auto unload = [&form] { form.UnloadModelessForms(); };
    auto menus = [&form] { form.UpdateMenuChecks(); };
    auto docked = [&form] { return form.DockedListPosition(); };

    EvacMapCommandHooks mapHooks;
    mapHooks.MainWindow = form.Window();
    mapHooks.StopAnimation = stop;
    mapHooks.UnloadModelessForms = unload;
    mapHooks.UpdateMenuChecks = menus;
    mapHooks.PlotStormOnMap = [&form] { form.PlotStormOnMap(); };
    mapHooks.DockedTopLeft = docked;
    mapHooks.OptionsApplied = [&form] {
        if (const auto& applied = form.Neighbours().EvacOptionsApplied)
            applied();
    };
    d.commands = std::make_unique<EvacMapCommands>(state, reporter, mapHooks);

    EvacWindowHooks hooks;
    hooks.MainWindow = form.Window();
    hooks.DockedTopLeft = docked;
    hooks.StopAnimation = stop;
    hooks.UnloadModelessForms = unload;
    hooks.UpdateMenuChecks = menus;
    hooks.DoStandardPlot = [&form] { form.DoStandardPlot(); };
    hooks.SetPrintRequest = [&state](int code) { state.mainwindow.PrintRequest = static_cast<int16_t>(code); };
    EvacMapCommands* cmds = d.commands.get();
    hooks.ChooseEvacLocation = [cmds, &state](QWidget*) {
        return cmds->ChooseLocation() == 2 ? -1 : static_cast<int>(state.evac.SelectedEvacLoc);
    };
    hooks.ShowEvacOptions = [cmds](QWidget*) { cmds->ShowEvacOptions(); };
    // The risk profile offers the same options dialog under its own caption.
    form.Neighbours().ShowEvacOptions = [cmds](const QString& caption) { cmds->ShowEvacOptions(caption); };
    // The tide tools' own warning, when they are part of this build.
    hooks.ShowTidalFloodingWarning = [&form] {
        if (const auto& warn = form.Neighbours().ShowTidalFloodingWarning)
            warn();
    };
    d.windows = std::make_unique<EvacWindows>(state, reporter, hooks);
    EvacWindows* wins = d.windows.get();

    onAction(QStringLiteral("mainmenu_Timing_EvacAll"), [wins] { wins->OpenEvacTimingList(); });
    onAction(QStringLiteral("mainmenu_Timing_EvacSingleLoc"), [wins] { wins->OpenEvacSingleLocation(); });
    onAction(QStringLiteral("mainmenu_Timing_FacilityDetails"), [wins] { wins->OpenFacilityTiming(); });
    onAction(QStringLiteral("mainmenu_Map_DecisionAlerts"), [wins] { wins->ToggleDecisionAlerts(); });
    onAction(QStringLiteral("mainmenu_Timing_EvacSettings"), [cmds] { cmds->EvacOptionSettings(); });
    onAction(QStringLiteral("mainmenu_Timing_DecisionArcShow"), [cmds] { cmds->DecisionArcSetup(); });
    onAction(QStringLiteral("mainmenu_Timing_ArcToggle"), [cmds] { cmds->ToggleDecisionArcs(); });
    onAction(QStringLiteral("mainmenu_Timing_DecisionArcSpeed"), [cmds] { cmds->AdjustDecisionArcSpeed(); });
    // The bar graph covers the top third or half of the map: the storm is
    // kept in view below it (over the whole map nothing can be done).
    auto keepStormInView = [&form, &state] {
        if (state.evac.BarGraphOn != -1 || state.evac.BarGraphSize == 3)
            return;
        form.MoveStormOutFromUnderGraph(state.evac.BarGraphSize == 2 ? 0.5 : 1.0 / 3.0);
        form.PlotStormOnMap();
    };
    onAction(QStringLiteral("mainmenu_Timing_EvacBarGraph"), [cmds, keepStormInView] {
        cmds->BarGraphDisplay();
        keepStormInView();
    });
    if (form.Action(QStringLiteral("mainmenu_Timing_EvacBarGraphSettings")))
        onAction(QStringLiteral("mainmenu_Timing_EvacBarGraphSettings"), [cmds, keepStormInView] {
            cmds->BarGraphSettingsDialog();
            keepStormInView();
        });
    onAction(QStringLiteral("mainmenuFile_TimeLineSetup"), [cmds] { cmds->TimelineSetup(); });
    onAction(QStringLiteral("mainmenu_Utilities_ClrTime"), [cmds] { cmds->OpenClearanceBrowser(); });

    // The arc toggle names the arcs last drawn; the label is known only
    // after a draw, so the caption is brought up to date as the menu opens.
    if (auto* timing = form.Window()->findChild<QMenu*>(QStringLiteral("MainMenu_Timing"))) {
        connect(timing, &QMenu::aboutToShow, this, [this] {
            if (d_->state.evac.DecisionArcLabel.isEmpty())
                return;
            const QString caption = d_->commands->DecisionArcToggleCaption();
            d_->state.mainwindow.Menu.SetCaption(QStringLiteral("mainmenu_Timing_ArcToggle"), caption);
            if (QAction* a = d_->form.Action(QStringLiteral("mainmenu_Timing_ArcToggle")))
                a->setText(caption);
        });
    }

    // While the clearance browser is open a right click on the map shows the
    // clearance times of the county there.
    form.PickHooks().ShowClearanceTimes = [this](float lon, float lat) {
        Impl& d = *d_;
        if (d.commands->ClearanceBrowser())
            d.commands->ShowClearanceTimesAt(lon, lat, d.Transform());
    };
    // General Setup: the alert location and the locations to choose it from.
    form.Setup().FillContext.push_back([this, &state](SetupContext& ctx) {
        ctx.AlertEvacLoc = &state.evac.AlertEvacLoc;
        ctx.AlertEnabled = &state.evac.AlertEnabled;
        ctx.AlertCountyIdx = &state.evac.AlertCountyIdx;
        ctx.EvacLocKey = [&state](int loc) {
            const EvacLocRec& r = state.evac.EvacLocs[static_cast<size_t>(loc)];
            return std::make_pair(r.LocState, r.LocName);
        };
        ctx.EvacLocCount = state.evac.EvacLocCount();
        ctx.FacilitiesLoaded = state.evac.FacilitiesLoaded == -1;
        ctx.EvacLocText = [&state](int loc) {
            const EvacLocRec& r = state.evac.EvacLocs[static_cast<size_t>(loc)];
            auto trimRight = [](QString t) {
                while (!t.isEmpty() && t.back().isSpace())
                    t.chop(1);
                return t;
            };
            return r.LocState + QStringLiteral("  ") + trimRight(r.LocName).toUpper() + QStringLiteral("  ") +
                   trimRight(r.Scenario);
        };
        // The location chooser picks the alert location; the location of
        // the single-location displays stays as it was.
        if (EvacMapCommands* cmds = d_->commands.get()) {
            ctx.ChooseAlertLocation = [&state, cmds] {
                const int16_t kept = state.evac.SelectedEvacLoc;
                const int result = cmds->ChooseLocation();
                const int chosen = state.evac.SelectedEvacLoc;
                state.evac.SelectedEvacLoc = kept;
                return result == 2 ? -2 : chosen;
            };
        }
        ctx.CloseAlertWindow = [this] { CloseAlert(); };
    });
    // The alert choice takes effect at once, also after Cancel; the settings
    // file keeps the same location.
    form.Setup().AfterDialog.push_back([this, &state] {
        state.core.Settings.CountySelection.AlertEvacLoc = state.evac.AlertEvacLoc;
        AfterSetup();
    });
    qApp->installEventFilter(this);
}

EvacCommands::~EvacCommands()
{
    qApp->removeEventFilter(this);
}

QString EvacCommands::LoadAtStartup()
{
    return LoadEvacDataAtStartup(d_->state, d_->reporter);
}

void EvacCommands::AfterRecompute()
{
    Impl& d = *d_;
    // A redraw from the first hour draws the decision arcs anew.
    if (d.state.evac.DecisionArcsOn != 0)
        d.state.evac.DecisionArcsDrawn = 0;
    const CoreState& core = d.state.core;
    if (core.AdvyCount <= 0 || core.ActiveAdvy < 1 || core.ActiveAdvy > core.AdvyCount || !d.state.track.HasTrack)
        return;
    if (d.seenValid && d.seenFile == core.ActiveStormFile && d.seenAdvy == core.ActiveAdvy)
        return;
    d.seenValid = true;
    d.seenFile = core.ActiveStormFile;
    d.seenAdvy = core.ActiveAdvy;
    // Every change of advisory, the animation's too: the categories come
    // from this advisory's forecast maximum (computed just now) before the
    // alert reads them, and a shown bar graph gets this advisory's rows.
    ResetEvacCategories(d.state.evac, d.state.track.NHCMaxCategory);
    if (d.state.evac.BarGraphOn == -1)
        d.state.evac.BarGraphDirty = -1;
    if (d.state.evac.AlertEnabled == -1)
        d.windows->CheckDecisionAlert();
}

void EvacCommands::StormOrAdvisoryChanged()
{
    ResetEvacCategories(d_->state.evac, d_->state.track.NHCMaxCategory);
}

void EvacCommands::AfterSetup()
{
    if (d_->state.evac.AlertEnabled == -1)
        d_->windows->CheckDecisionAlert();
}

void EvacCommands::CloseAlert()
{
    d_->windows->CloseAlert();
}

void EvacCommands::CloseResultWindows()
{
    d_->windows->CloseResultWindows();
}

EvacWindows* EvacCommands::Windows() const
{
    return d_->windows.get();
}

EvacMapCommands* EvacCommands::Commands() const
{
    return d_->commands.get();
}

bool EvacCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    Impl& d = *d_;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys of the main window only (its own filter stops the animation
    // first), taken once: at the widget with the focus, or at the window
    // itself when nothing in it has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool target = w && w->window() == d.form.Window() && (focus ? w == focus : w == d.form.Window());
    if (!target || d.state.evac.BarGraphOn != -1)
        return QObject::eventFilter(watched, event);
    BarGraphKey key;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
            key = BarGraphKey::PageUp;
            break;
        case Qt::Key_PageDown:
            key = BarGraphKey::PageDown;
            break;
        case Qt::Key_Up:
            key = BarGraphKey::Up;
            break;
        case Qt::Key_Down:
            key = BarGraphKey::Down;
            break;
        case Qt::Key_Home:
            key = BarGraphKey::Home;
            break;
        case Qt::Key_End:
            key = BarGraphKey::End;
            break;
        default:
            return QObject::eventFilter(watched, event);
    }
    // This filter runs before the main window's own (the later one installed
    // runs first), so a paging key stops the animation here.
    if (d.state.mainwindow.AnimateRunning) {
        d.StopAnimation();
        d.form.UpdateMenuChecks();
    }
    return d.commands->BarGraphKey(key, d.Transform());
}

std::optional<PrintableList> EvacCommands::ListForPrint(int printCode) const
{
    if (printCode != 4 && printCode != 5 && printCode != 10)
        return std::nullopt;
    EvacWindows* ew = Windows();
    EvacListWindow* w = nullptr;
    if (ew && printCode == 4)
        w = ew->TimingList();
    else if (ew && printCode == 5)
        w = ew->SingleLocation();
    else if (ew)
        w = ew->FacilityTiming();
    return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
}

void EvacCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    ProgramHost& form = d_->form;
    EvacLayerHooks evacHooks;
    if (form.Neighbours().ShowTidalFloodingWarning) {
        // With the tide tools: the decision arcs and the bar graph flag the
        // locations the tide floods before 34-kt winds (the tide commands'
        // check) and give the tide tools' own warning, as the evacuation
        // lists do.
        evacHooks.Tides = [](EvacState& evac, int locIdx) {
            if (evac.TideCheck)
                evac.TideCheck(evac, locIdx);
        };
        evacHooks.ShowTidalFloodingWarning = [&form] { form.Neighbours().ShowTidalFloodingWarning(); };
    }
    InstallEvacuationLayers(layers, d_->state.evac, std::move(evacHooks));
}

void EvacCommands::AddShutdownHooks(ShutdownHooks& hooks)
{
    ProgramState& state = d_->state;
    hooks.StoreCountySelection = [&state, countyFlags = std::move(hooks.StoreCountySelection)] {
        if (countyFlags)
            countyFlags();
        state.core.Settings.CountySelection.SelectedEvacLoc = state.evac.SelectedEvacLoc;
        state.core.Settings.CountySelection.AlertEvacLoc = state.evac.AlertEvacLoc;
    };
}
