#include "mainwindow/MenuState.h"

#include "basemap/MapMenuState.h"
#include "core/CoreMenuState.h"
#include "mainwindow/RightPick.h"
#include "plot/PlotMenuState.h"
#include "track/TrackMenuState.h"
// The subsystems a build may leave out.
#if MAROVANE_HAVE_EVACUATION_MENUS
#include "evacuation/EvacMenuState.h"
#endif
#if MAROVANE_HAVE_EXERCISE_MENUS
#include "exercise/ExerciseMenuState.h"
#endif
#if MAROVANE_HAVE_HISTORY_MENUS
#include "history/HistoryMenuState.h"
#endif
#if MAROVANE_HAVE_HYDRO_MENUS
#include "hydro/HydroMenuState.h"
#endif
#if MAROVANE_HAVE_RISKPROFILE_MENUS
#include "riskprofile/RiskProfileMenuState.h"
#endif
#if MAROVANE_HAVE_TRAFFIC_MENUS
#include "traffic/TrafficMenuState.h"
#endif
#if MAROVANE_HAVE_WHATIF_MENUS
#include "whatif/WhatIfMenuState.h"
#endif

MenuChecksResult ComputeMenuChecks(ProgramState& ps, const MenuContext& ctx)
{
    MenuChecksResult result;
    MainWindowState& mw = ps.mainwindow;
    MenuModel& m = mw.Menu;
    const int mode = mw.DisplayMode;
    const bool floating = mw.ToolBarHidden == -1;
    auto both = [&](const char* control, auto&& apply) {
        apply(m[QLatin1String(control)]);
        apply(m[Floating(1, control)]);
    };
    // A tool and, while the floating tool bars stand in for the fixed one,
    // its copy on the floating bar `bar`.
    auto toolAndCopy = [&](int bar, const char* control, auto&& apply) {
        apply(m[QLatin1String(control)]);
        if (floating)
            apply(m[Floating(bar, control)]);
    };
    auto enableStep = [&](const char* control, bool on) {
        toolAndCopy(1, control, [on](UiItemState& s) { s.Enabled = on; });
    };
    auto checkMode = [&](const char* control, bool on) {
        toolAndCopy(2, control, [on](UiItemState& s) { s.Checked = on; });
    };

    // First: it ends or keeps the briefing display, which the later steps read.
    ComputePlotMenuChecks(ps, m, result);
#if MAROVANE_HAVE_HISTORY_MENUS
    ComputeHistoryMenuChecks(ps, m);
#endif

    // The display mode: its items, the mode frame's caption, the mode buttons
    // and which of the hour and advisory steps it allows.
    static const char* const kStepButtons[] = {"ForewardBtn", "BackwardBtn", "AnimateBtn", "EarlierAdvyBtn",
                                               "LaterAdvyBtn"};
    const bool historical = mode == 8 || mode == 9;
    for (const char* b : kStepButtons)
        enableStep(b, !historical);
    if (historical) {
        for (const char* item :
             {"mainmenu_DisplayMode_SingleTrack", "mainmenu_DisplayMode_Multi", "mainmenu_DisplayMode_Swath"})
            m.Check(QLatin1String(item), false);
    }
    if (IsStormDisplayMode(mode)) {
        m.Check(QStringLiteral("mainmenu_DisplayMode_SingleTrack"), mode == 1);
        m.Check(QStringLiteral("mainmenu_DisplayMode_Multi"), mode == 2);
        m.Check(QStringLiteral("mainmenu_DisplayMode_Swath"), mode == 3);
        static const char* const kCaption[] = {
            "", "Mode - Single Plot", "Mode - Overlay",    "Mode - Wind Swath", "Mode - MEOWs",
            "", "Mode - Error Swath", "Mode - Error Swath"};
        m.SetCaption(QStringLiteral("Frame4"), QLatin1String(kCaption[mode]));
        const bool stepOn = mode == 1 || mode == 2 || mode == 6;
        const bool animOn = mode == 1 || mode == 2;
        enableStep("ForewardBtn", stepOn);
        enableStep("BackwardBtn", stepOn);
        enableStep("AnimateBtn", animOn);
        checkMode("SingleTrackBtnon", mode == 1);
        checkMode("ErrorSwathBtn", mode == 6);
        checkMode("WindSwathBtn", mode == 3);
        if (floating) {
            static const char* const kFloatCaption[] = {
                "", "Mode - Single Plot", "Mode - Overlay",    "Mode -Wind Swath", "Mode - MEOWs",
                "", "Mode -Error Swath",  "Mode - Error Swath"};
            m.SetCaption(Floating(2, "Frame4"), QLatin1String(kFloatCaption[mode]));
        }
        if (mode == 2 && ps.whatif.ErrorConeMode != 0) {
            // The overlay drawn with the error cone has no hours to step; the
            // floating bars keep the plain overlay state.
            m.SetCaption(QStringLiteral("Frame4"), QStringLiteral("Mode - Overlay/Swath"));
            m.Enable(QStringLiteral("ForewardBtn"), false);
            m.Enable(QStringLiteral("BackwardBtn"), false);
            m.Enable(QStringLiteral("AnimateBtn"), false);
        }
    }
#if MAROVANE_HAVE_WHATIF_MENUS
    // After the overlay rule above: the what-ifs consume the error-cone request.
    ComputeWhatIfMenuChecks(ps, m);
#endif

    // Animation and step size.
    for (const char* item : {"mainmenu_Move_Animate", "mainmenu_Move_AnimateFast"})
        m.Enable(QLatin1String(item), !(mode == 3 || mode == 6 || mode == 7));
    if (mw.AnimateRunning) {
        m.Check(QStringLiteral("mainmenu_Move_Animate"), mw.AnimatePastOn != -1);
        m.Check(QStringLiteral("mainmenu_Move_AnimatePast"), mw.AnimatePastOn == -1);
        m.Check(QStringLiteral("mainmenu_Move_AnimateFast"), mw.AnimateIntervalMs == 200);
        m.Check(QStringLiteral("AnimateBtn"), true);
        m.Check(Floating(1, "AnimateBtn"), true);
        both("BackwardBtn", [](UiItemState& s) { s.Enabled = true; });
    } else {
        m.Check(QStringLiteral("mainmenu_Move_Animate"), false);
        m.Check(QStringLiteral("mainmenu_Move_AnimateFast"), false);
        m.Check(QStringLiteral("AnimateBtn"), false);
        m.Check(Floating(1, "AnimateBtn"), false);
    }
    if (mw.LastMoveMode == 2 || mw.LastMoveMode == 4) {
        m.Check(QStringLiteral("mainmenuMove(3)"), true);
        m.Check(QStringLiteral("mainmenuMove(2)"), false);
    } else if (mw.LastMoveMode == 1 || mw.LastMoveMode == 3) {
        m.Check(QStringLiteral("mainmenuMove(2)"), true);
        m.Check(QStringLiteral("mainmenuMove(3)"), false);
    }
    // The briefing display is a still picture.
    if (ps.plot.BriefingMode != 0) {
        for (const char* b : {"ForewardBtn", "BackwardBtn", "AnimateBtn"})
            enableStep(b, false);
        m.SetCaption(QStringLiteral("Frame4"), QStringLiteral("Mode - Briefing"));
        if (floating)
            m.SetCaption(Floating(2, "Frame4"), QStringLiteral("Mode - Briefing"));
    }

    ComputeMapMenuChecks(ps, m);
    ComputeTrackMenuChecks(ps.track, m);
#if MAROVANE_HAVE_EVACUATION_MENUS
    ComputeEvacMenuChecks(ps.evac, m);
#endif
    ComputeCoreMenuChecks(ps.core, ctx, m);
#if MAROVANE_HAVE_RISKPROFILE_MENUS
    ComputeRiskProfileMenuChecks(ps.riskprofile, m);
#endif
#if MAROVANE_HAVE_HYDRO_MENUS
    // After the alternate track's rule on the error-swath button.
    ComputeHydroMenuChecks(ps, m);
#endif
#if MAROVANE_HAVE_TRAFFIC_MENUS
    ComputeTrafficMenuChecks(ps, m);

#endif
#if MAROVANE_HAVE_EXERCISE_MENUS
    ComputeExerciseMenuChecks(ps.exercise, m);
#endif

    // The tool bars and the map tools.
    m.SetCaption(QStringLiteral("mainmenu_Map_FullMap"),
                 mw.ToolBarHidden == 0 ? QStringLiteral("Floating Toolbars") : QStringLiteral("Restore Fixed Toolbar"));
    // The restore button over the map shows exactly while the fixed tool bar
    // is hidden (start-up's default hides it; every later state comes here).
    m.Show(QStringLiteral("ShowToolBarBtn"), mw.ToolBarHidden == -1);
    {
        // In a pick mode the right click selects a location instead of opening the map menu.
        const bool picks = RightPressLeftToPickMode(ps);
        const QString picture = picks ? QStringLiteral("transparent") : QStringLiteral("normal");
        const QString tip = picks ? QStringLiteral("Pan Tool / Rgt click on map=select location")
                                  : QStringLiteral("Pan Tool / Rgt click on map=Map Menu");
        toolAndCopy(2, "PanToolBtn", [&](UiItemState& s) {
            s.Picture = picture;
            s.ToolTip = tip;
        });
        m[QStringLiteral("StormMap")].Picture = mw.PanToolOn == -1 ? picture : QString();
    }
    {
        const QString pan = floating ? Floating(2, "PanToolBtn") : QStringLiteral("PanToolBtn");
        const QString area = floating ? Floating(2, "DefaultCursorBtn") : QStringLiteral("DefaultCursorBtn");
        m.Check(pan, mw.PanToolOn == -1);
        m.Check(area, mw.PanToolOn != -1);
        // Both copies of the two tools wait while the measuring tool is open.
        for (const char* tool : {"PanToolBtn", "DefaultCursorBtn"}) {
            m.Enable(QLatin1String(tool), !ctx.MeasureMode);
            m.Enable(Floating(2, tool), !ctx.MeasureMode);
        }
    }
    // Move Storm AHEAD and BACK step the hour as the hour buttons do: where
    // the display has no hours to step (wind swath, MEOWs, combined swath,
    // yearly and historical plots, briefing) they would change nothing, so
    // they are off with the forward button, before the last rules below
    // enable the back button by the hour shown.
    {
        const bool stepsHours = m.Enabled(QStringLiteral("ForewardBtn"));
        m.Enable(QStringLiteral("mainmenuMove(0)"), stepsHours);
        m.Enable(QStringLiteral("mainmenuMove(1)"), stepsHours);
    }
    if (mw.DisplayHour == 0 && !mw.AnimateRunning)
        both("BackwardBtn", [](UiItemState& s) { s.Enabled = false; });
    else if (mw.DisplayHour != 0)
        both("BackwardBtn", [](UiItemState& s) { s.Enabled = true; });
    both("LaterAdvyBtn", [&](UiItemState& s) { s.Enabled = ctx.ActiveAdvy != ctx.AdvyCount; });
    both("EarlierAdvyBtn", [&](UiItemState& s) { s.Enabled = ctx.ActiveAdvy != 1; });
    return result;
}
