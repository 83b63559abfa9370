/*
 * Wires menu items and tool buttons, by name, to handlers that change flags and mode numbers in
 * the shared ProgramState and then ask the host to redraw. Flags are int16_t values, -1 for on and
 * 0 for off. The usual path is: stop the animation where the command needs it, change the state,
 * call UpdateMenuChecks, re-fit the map where needed, then PlotStormOnMap. The state must change
 * first, because the menu checks and the drawing follow from it. Handlers outlive the constructor
 * and hold references into the state, so the state has to outlive them.
 */
#include "plot/ui/PlotDisplayCommands.h"

#include <functional>

#include <QAction>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "basemap/MapBoundaries.h"
#include "core/Reporter.h"
#include "state/ProgramState.h"
#include "track/HourlyTrack.h"

namespace {
// -1 becomes 0, anything else -1.
void Toggle(int16_t& flag)
{
    // Only -1 counts as on, so a flag holding 1 would go to -1 and not to 0.
    flag = flag == -1 ? 0 : -1;
}

// The briefing display switched on: the information box in its briefing
// form at the top left, the labels kept to be restored when it ends.
void EnterBriefing(MainWindowState& w, PlotState& plot)
{
    // 1 stands for labels on and 2 for labels not on, so a recorded choice is never 0. Record it
    // only on entry: a second call during the briefing would overwrite the earlier choice.
    w.LabelsBeforeBriefing = plot.LabelsOn == -1 ? 1 : 2;
    plot.InfoBoxOn = -1;
    plot.InfoBoxTechnical = 0;
    plot.BriefingMode = -1;
    // ErrorSwathBtn sets mode 6 too, so the mode number alone does not show that the briefing is
    // on; BriefingMode does.
    w.DisplayMode = 6;
    plot.InfoBoxPosX = 0.1f;
    plot.InfoBoxPosY = 0.97f;
}
}  // namespace

// Registers the menu handlers, then the buttons. The shared option() builder covers the items that
// flip a single flag; items that touch several fields or need a re-fit or a recompute have their
// own lambda.
PlotDisplayCommands::PlotDisplayCommands(ProgramHost& host, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : host_(host), state_(state), reporter_(reporter)
{
    // Capturing this reference in a handler binds to state.mainwindow itself, not to the local
    // name, so it stays valid after the constructor returns.
    MainWindowState& w = state.mainwindow;
    // A storm-plot option.
    auto option = [this](int16_t& flag, bool stopsAnimation) {
        // The flag is held by reference, so pass only fields of the long-lived state; a local
        // variable would dangle by the time the menu item is chosen. stopsAnimation is copied
        // because the parameter is gone by then.
        return [this, &flag, stopsAnimation] {
            if (stopsAnimation)
                StopAnimation();
            Toggle(flag);
            host_.UpdateMenuChecks();
            host_.PlotStormOnMap();
        };
    };

    onAction(QStringLiteral("mainmenu_DisplayMode_SingleTrack"), [this] { DisplayMode(1, false); });
    onAction(QStringLiteral("mainmenu_DisplayMode_Swath"), [this] { DisplayMode(3, true); });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay"), [this, &w] {
        state_.plot.StormPlotsHidden = 0;
        // The item works as a switch: any nonzero BriefingMode ends the briefing, closes the
        // information box and returns to single track (mode 1).
        if (state_.plot.BriefingMode != 0) {
            state_.plot.InfoBoxOn = 0;
            state_.plot.InfoBoxTechnical = 0;
            state_.plot.BriefingMode = 0;
            w.DisplayMode = 1;
        } else {
            EnterBriefing(w, state_.plot);
        }
        host_.UpdateMenuChecks();
        // Mode 0 re-fits the extent and must come before the redraw, which draws with the extent
        // it finds.
        host_.SetMapBoundaries(0);
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay2"), [this] {
        Toggle(state_.plot.BriefingLessSpecific);
        host_.UpdateMenuChecks();
        host_.SetMapBoundaries(0);
        host_.PlotStormOnMap();
    });

    // With false the animation keeps running while the tracks are hidden or shown.
    onAction(QStringLiteral("mainmenu_Map_NoTracks"), option(state_.plot.StormPlotsHidden, false));
    onAction(QStringLiteral("mainmenu_Map_No5Day"), [this] {
        CoreState& core = state_.core;
        if (core.FourDayMode != -1)
            return;  // the advisory has no 4/5-day points
        Toggle(core.FiveDayMode);
        // The hourly arrays of the other mode must not be read: recompute.
        InvalidateHourlyArrays(state_.track);
        // RecomputeIfNeeded works only when the storm file or advisory differs from the pair
        // computed last. The advisory itself has not changed here, so the remembered pair is reset
        // to force the recompute.
        state_.plot.ComputedAdvy = 0;
        state_.plot.ComputedStormFile.clear();
        host_.UpdateMenuChecks();
        // DoStandardPlot and not PlotStormOnMap, because the hourly arrays were just invalidated
        // and have to be rebuilt before drawing.
        host_.DoStandardPlot();
    });
    onAction(QStringLiteral("mainmenu_Map_DisplayWarning"), [this] {
        StopAnimation();
        // One item drives both kinds: if either is showing, both go off, otherwise both come on.
        // With stripes at -1 and flags at 0, the first choice gives 0 and 0, the next -1 and -1;
        // the earlier mix is not kept.
        const int16_t v = (state_.plot.ShowWarnFlags != 0 || state_.plot.ShowWarnStripes != 0) ? 0 : -1;
        state_.plot.ShowWarnFlags = v;
        state_.plot.ShowWarnStripes = v;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_WarningStripes"), option(state_.plot.ShowWarnStripes, true));
    onAction(QStringLiteral("mainmenu_Map_WarningFlags"), option(state_.plot.ShowWarnFlags, true));
    onAction(QStringLiteral("mainmenu_Map_WindTagsOn"), option(state_.plot.WindTagsOn, true));
    onAction(QStringLiteral("mainmenu_Map_Probabilities"), option(state_.plot.ProbabilitiesOn, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FutureTrack"), option(state_.plot.ActualTrackAheadHidden, true));
    // Placing text needs a clicked point, which a menu choice does not supply, so this item only
    // tells the user how to do it and changes no state.
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateCustom"), [this] {
        reporter_.Message(QStringLiteral("To annotate custom text... RIGHT click on the map where you want to annotate "
                                         "and select Annotate Custom Text"),
                          MsgIcon::None, QString());
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateRemove"), [this] {
        // Clears only the display switch; the stored annotation list is not touched here.
        state_.plot.AnnotOn = 0;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateLegend"), [this] {
        if (state_.plot.InfoBoxOn == -1) {
            state_.plot.InfoBoxOn = 0;
            host_.UpdateMenuChecks();
        } else {
            state_.plot.InfoBoxOn = -1;
            host_.UpdateMenuChecks();
            // Switching the box on puts it back at its starting place, even if it was moved
            // before. Switching it off leaves the position alone.
            state_.plot.InfoBoxPosX = 0.1f;
            state_.plot.InfoBoxPosY = 0.97f;
        }
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_LabelToggle"), option(state_.plot.LabelsOn, false));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_RangeMarks"), option(state_.map.RangeMarksOn, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_DisclaimersOn"), [this] {
        // The new value comes from DisclaimersOption alone and goes to both fields, so they agree
        // afterwards even if they differed: option 0 with shown -1 gives -1 and -1.
        const int16_t v = state_.plot.DisclaimersOption == -1 ? 0 : -1;
        state_.plot.DisclaimersShown = v;
        state_.plot.DisclaimersOption = v;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    ConnectButtons(onButton);
}

PlotDisplayCommands::~PlotDisplayCommands() = default;

// Timer and flag must change together. The flag is shared: PlotCommands::AfterRecompute holds its
// notice back while it is set, so stopping the timer alone would keep that notice from appearing.
void PlotDisplayCommands::StopAnimation()
{
    host_.AnimateTimer()->stop();
    state_.mainwindow.AnimateRunning = false;
}

// Common path to a plain display mode: back to hour 0, error ellipses off, animation stopped and
// hidden plots shown again, so the chosen mode is visible. It requests no new map boundaries.
void PlotDisplayCommands::DisplayMode(int16_t mode, bool titleRefresh)
{
    MainWindowState& w = state_.mainwindow;
    w.DisplayHour = 0;
    state_.whatif.ErrorEllipseMode = 0;
    StopAnimation();
    state_.plot.StormPlotsHidden = 0;
    w.DisplayMode = mode;
    host_.UpdateMenuChecks();
    if (titleRefresh) {
        // Set again right before the title is rebuilt, so the panel shows hour 0 whatever the menu
        // update left there.
        w.DisplayHour = 0;
        host_.UpdateMainFormTitle();
    }
    host_.PlotStormOnMap();
}

void PlotDisplayCommands::MapHelp(int contextId)
{
    host_.MapWidget()->setProperty("helpContextId", contextId);
}

void PlotDisplayCommands::ConnectButtons(const ButtonConnector& onButton)
{
    MainWindowState& w = state_.mainwindow;
    // Each button gives the map the focus first.
    auto focused = [this](std::function<void(Qt::MouseButton)> command) {
        // The command is copied into the wrapper, since the parameter ends with this call while
        // the wrapper is kept by the connected button.
        return [this, command](Qt::MouseButton b) {
            host_.MapWidget()->setFocus();
            command(b);
        };
    };
    // Either mouse button gives the swath. Unlike the menu item, it does not refresh the title
    // panel.
    onButton("WindSwathBtn", focused([this](Qt::MouseButton) {
                 MapHelp(750);
                 DisplayMode(3, false);
             }));
    onButton("SingleTrackBtnon", focused([this, &w](Qt::MouseButton b) {
                 MapHelp(b == Qt::LeftButton ? 240 : 860);
                 if (b == Qt::LeftButton) {
                     if (w.DisplayMode == 8 || w.DisplayMode == 9) {
                         // Leaving the yearly or historical display: the full map again.
                         w.DisplayMode = 1;
                         host_.SetMapBoundaries(mapmode::FullBasinMap);
                         host_.UpdateMenuChecks();
                         // This path needs the full standard plot with its recompute, and returns
                         // early so that the re-fit at the end does not replace the full basin
                         // extent.
                         host_.DoStandardPlot();
                         return;
                     }
                     w.DisplayHour = 0;
                     state_.whatif.ErrorEllipseMode = 0;
                     StopAnimation();
                     state_.plot.StormPlotsHidden = 0;
                     w.DisplayMode = 1;
                 } else {
                     // The right button only switches the briefing display on.
                     state_.plot.StormPlotsHidden = 0;
                     // The check keeps a repeated right click from entering again, which would
                     // overwrite the remembered label choice and reset the box position.
                     if (state_.plot.BriefingMode == 0)
                         EnterBriefing(w, state_.plot);
                 }
                 host_.UpdateMenuChecks();
                 host_.SetMapBoundaries(0);
                 host_.PlotStormOnMap();
             }));
    // Left shows the average error cone, right the cone plus winds. ErrorPlusWinds and the caption
    // of the affected-list menu item change together so that they name the same area.
    onButton("ErrorSwathBtn", focused([this, &w](Qt::MouseButton b) {
                 w.DisplayHour = 0;
                 StopAnimation();
                 state_.whatif.ErrorEllipseMode = 0;
                 state_.plot.StormPlotsHidden = 0;
                 // The lookup can give null, in which case only the caption is skipped and the
                 // display still changes.
                 QAction* cone = host_.Action(QStringLiteral("mainmenu_WhatIfs_AffectedCone"));
                 if (b == Qt::LeftButton) {
                     state_.whatif.ErrorPlusWinds = 0;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone"));
                     if (w.DisplayMode == 2) {
                         // The cone is drawn over the overlays; the overlay display stays.
                         state_.whatif.ErrorConeMode = -1;
                         host_.UpdateMenuChecks();
                         // Repeated after the menu update so that the cone is on at the redraw,
                         // whatever that call did to the flag.
                         state_.whatif.ErrorConeMode = -1;
                     } else {
                         w.DisplayMode = 6;
                         host_.UpdateMenuChecks();
                     }
                 } else {
                     w.DisplayMode = 6;
                     state_.whatif.ErrorPlusWinds = -1;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone + Winds"));
                     host_.UpdateMenuChecks();
                 }
                 host_.PlotStormOnMap();
                 MapHelp(260);
             }));
    // Left switches the warnings off if either kind shows, otherwise on in the form
    // warnDisplayType_ remembers. Right picks the other form and shows it at once. Starting from
    // 0, a right click gives type 1 with flags only, a left click hides them, and the next left
    // click brings the flags back.
    onButton("WarnBtn", [this](Qt::MouseButton b) {
        StopAnimation();
        if (b == Qt::LeftButton) {
            if (state_.plot.ShowWarnFlags == -1 || state_.plot.ShowWarnStripes == -1) {
                state_.plot.ShowWarnFlags = 0;
                state_.plot.ShowWarnStripes = 0;
            } else if (warnDisplayType_ == 0) {
                state_.plot.ShowWarnStripes = -1;
            } else if (warnDisplayType_ == 1) {
                state_.plot.ShowWarnFlags = -1;
            } else {
                state_.plot.ShowWarnStripes = -1;
                state_.plot.ShowWarnFlags = -1;
            }
        } else if (warnDisplayType_ == 1) {
            warnDisplayType_ = 0;
            state_.plot.ShowWarnStripes = -1;
            state_.plot.ShowWarnFlags = 0;
        } else {
            // Reached from any type but 1, so a choice of both also moves to flags alone.
            warnDisplayType_ = 1;
            state_.plot.ShowWarnStripes = 0;
            state_.plot.ShowWarnFlags = -1;
        }
        host_.MapWidget()->setFocus();
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onButton("LabelBtn", focused([this](Qt::MouseButton b) {
                 // The focus wrapper has already run, so other buttons still give the map the
                 // focus before this return.
                 if (b != Qt::LeftButton)
                     return;  // the label setup window belongs to the storm plot's pop-up commands
                 Toggle(state_.plot.LabelsOn);
                 host_.UpdateMenuChecks();
                 host_.PlotStormOnMap();
             }));
}
