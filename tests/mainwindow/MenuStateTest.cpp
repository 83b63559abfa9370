// Menu and tool-bar state for each display mode and the flag rules.

#include <gtest/gtest.h>

#include "mainwindow/MenuState.h"

namespace {

// The defaults put advisory 5 of 10 in the middle, so both advisory buttons have somewhere to go.
// A test of the limits passes its own numbers.
MenuContext Ctx(int active = 5, int count = 10)
{
    MenuContext c;
    c.ActiveAdvy = active;
    c.AdvyCount = count;
    return c;
}

struct ModeCase {
    int mode;
    // Expected caption of the mode frame; an empty text means the caption is not checked, as for
    // modes 8 and 9.
    const char* frame4;
    // Whether the hour can be stepped. It is kept apart from animate because mode 6 allows
    // stepping but no animation.
    bool stepping;
    bool animate;
    const char* checkedItem;  // the one display-mode item checked, or ""
};

class MenuByMode : public ::testing::TestWithParam<ModeCase> {};

// Sets only the mode and hour in a fresh state, runs the computation once and reads the results
// back from the menu model by item name.
TEST_P(MenuByMode, Table)
{
    const ModeCase& c = GetParam();
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = static_cast<int16_t>(c.mode);
    // An hour above zero keeps BackwardBtn enabled in each of these modes; at hour 0 mode 8 greys
    // it, as StepButtonsAtTheLimits shows.
    mw.DisplayHour = 5;
    ComputeMenuChecks(ps, Ctx());
    const MenuModel& m = mw.Menu;
    if (*c.frame4) {
        EXPECT_EQ(m.Caption("Frame4"), c.frame4);
    }
    EXPECT_EQ(m.Enabled("ForewardBtn"), c.stepping);
    EXPECT_EQ(m.Enabled("AnimateBtn"), c.animate);
    // The Move menu steps the hour where the hour buttons do, and only there.
    EXPECT_EQ(m.Enabled("mainmenuMove(0)"), c.stepping);
    EXPECT_EQ(m.Enabled("mainmenuMove(1)"), c.stepping);
    // Goes through all eight display-mode items, so a mode that checks its own item but leaves
    // another one checked fails as well.
    for (const char* item : {"mainmenu_DisplayMode_SingleTrack", "mainmenu_DisplayMode_Multi",
                             "mainmenu_DisplayMode_Swath", "mainmenu_WhatIfs_MEOWs", "mainmenu_WhatIfs_Error",
                             "mainmenu_WhatIfs_Combined", "mainmenu_Overlay_YearlyTracks", "mainmenuHistoricalData(1)"})
        EXPECT_EQ(m.Checked(item), QString(item) == c.checkedItem) << item;
    EXPECT_EQ(m.Caption("OverlayModeFrame"), c.mode == 2 ? "Overlay List...ON" : "Overlay List...OFF");
    // The stepping buttons end by the hour and advisory, whatever the mode set.
    EXPECT_TRUE(m.Enabled("BackwardBtn"));
    EXPECT_TRUE(m.Enabled("EarlierAdvyBtn"));
    EXPECT_TRUE(m.Enabled("LaterAdvyBtn"));
}

// Mode 5 is missing because it has no mode item of its own to check; OtherModeSkipsTheModeStep
// covers it. Modes 6 and 7 share a caption and differ in their checked item and in stepping.
INSTANTIATE_TEST_SUITE_P(Modes, MenuByMode,
                         ::testing::Values(ModeCase{1, "Mode - Single Plot", true, true,
                                                    "mainmenu_DisplayMode_SingleTrack"},
                                           ModeCase{2, "Mode - Overlay", true, true, "mainmenu_DisplayMode_Multi"},
                                           ModeCase{3, "Mode - Wind Swath", false, false, "mainmenu_DisplayMode_Swath"},
                                           ModeCase{4, "Mode - MEOWs", false, false, "mainmenu_WhatIfs_MEOWs"},
                                           ModeCase{6, "Mode - Error Swath", true, false, "mainmenu_WhatIfs_Error"},
                                           ModeCase{7, "Mode - Error Swath", false, false, "mainmenu_WhatIfs_Combined"},
                                           ModeCase{8, "", false, false, "mainmenu_Overlay_YearlyTracks"},
                                           ModeCase{9, "", false, false, "mainmenuHistoricalData(1)"}));

TEST(MenuState, OtherModeSkipsTheModeStep)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 5;
    // Set by hand beforehand: if the computation wrote the mode items in mode 5, this mark would
    // be gone afterwards.
    mw.Menu.Check("mainmenu_DisplayMode_SingleTrack", true);
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_DisplayMode_SingleTrack"));  // not written
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_Move_Animate"));
    EXPECT_FALSE(mw.Menu.Enabled("OverlayListBox"));
}

TEST(MenuState, StepButtonsAtTheLimits)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 8;
    // Advisories count from 1, so 1 of 10 has no earlier one and 10 of 10 below has no later one.
    ComputeMenuChecks(ps, Ctx(1, 10));
    EXPECT_FALSE(mw.Menu.Enabled("EarlierAdvyBtn"));
    EXPECT_TRUE(mw.Menu.Enabled("LaterAdvyBtn"));
    EXPECT_FALSE(mw.Menu.Enabled("BackwardBtn"));  // hour 0, no animation
    mw.DisplayMode = 3;
    // Mode 3 has no forward stepping, yet an hour above zero is enough to let the user step back.
    mw.DisplayHour = 4;
    ComputeMenuChecks(ps, Ctx(10, 10));
    EXPECT_TRUE(mw.Menu.Enabled("BackwardBtn"));
    EXPECT_FALSE(mw.Menu.Enabled("LaterAdvyBtn"));
}

TEST(MenuState, RainDayInSingleTrack)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    ps.hydro.RainDayShown = 2;
    // Switched on so that the rain display can be seen to end the traffic plot.
    ps.traffic.ETISPlotOn = -1;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_Rain_DisplayHPCDay2"));
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_DisplayMode_HPC"));
    EXPECT_FALSE(mw.Menu.Checked("mainmenu_Rain_DisplayHPCDay1"));
    EXPECT_EQ(ps.traffic.ETISPlotOn, 0);
    EXPECT_TRUE(mw.Menu.Checked("HPCRainBtn"));
    // Day 4 takes the check off day 2 but, unlike day 2, leaves the traffic plot running.
    ps.hydro.RainDayShown = 4;
    // The first call cleared this, so it has to be set again before the second one can show that
    // it is kept.
    ps.traffic.ETISPlotOn = -1;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_FALSE(mw.Menu.Checked("mainmenu_Rain_DisplayHPCDay2"));
    EXPECT_EQ(ps.traffic.ETISPlotOn, -1);
}

TEST(MenuState, OverlayWithErrorConeAndFloatingBars)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 2;
    mw.ToolBarHidden = -1;
    mw.DisplayHour = 3;
    ps.whatif.ErrorConeMode = -1;
    ComputeMenuChecks(ps, Ctx());
    // The error cone changes only the fixed bar: its caption gains "/Swath" and its forward button
    // goes grey, while the floating bars keep the plain overlay caption and an enabled button.
    EXPECT_EQ(mw.Menu.Caption("Frame4"), "Mode - Overlay/Swath");
    EXPECT_FALSE(mw.Menu.Enabled("ForewardBtn"));
    EXPECT_EQ(mw.Menu.Caption("FloatingToolBar2.Frame4"), "Mode - Overlay");
    EXPECT_TRUE(mw.Menu.Enabled("FloatingToolBar1.ForewardBtn"));
    // The computation also writes program state: the cone switch is cleared after this call has
    // used it, so a second call would start with it off.
    EXPECT_EQ(ps.whatif.ErrorConeMode, 0);
}

// Start-up's default hides the button that brings the fixed tool bar back;
// the menu state shows it exactly while the tool bar is hidden.
TEST(MenuState, RestoreToolBarButtonFollowsTheHiddenToolBar)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.Menu.Show(QStringLiteral("ShowToolBarBtn"), false);
    // One state runs through hidden, shown and hidden again, so the button has to be written in
    // both directions and not just once.
    for (int16_t hidden : {int16_t{-1}, int16_t{0}, int16_t{-1}}) {
        mw.ToolBarHidden = hidden;
        ComputeMenuChecks(ps, Ctx());
        EXPECT_EQ(mw.Menu.Visible("ShowToolBarBtn"), hidden == -1) << hidden;
    }
}

TEST(MenuState, AlternateTrackAndFloodOrder)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    ps.whatif.AltTrackActive = -1;
    // Kind 2 is the one that checks the TrackRight item.
    ps.whatif.AltTrackKind = 2;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Enabled("ErrorSwathBtn"));  // the flood rule runs later and enables it
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_WhatIfs_TrackRight"));
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_WhatIfs_RestoreOriginal"));
    // The alternate track is still active, so the grey button below comes from the flood rule,
    // which has the last word.
    ps.hydro.FloodMode = -1;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_FALSE(mw.Menu.Enabled("ErrorSwathBtn"));
}

TEST(MenuState, BriefingDisplayForcesLabelsOneCallLate)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 6;
    // Labels start off. The first call draws the check mark from this value and only then switches
    // labels on, so the mark catches up with the second call.
    ps.plot.LabelsOn = 0;
    ps.plot.BriefingMode = -1;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_FALSE(mw.Menu.Checked("mainmenu_Map_SetDefaults_LabelToggle"));
    EXPECT_EQ(ps.plot.LabelsOn, -1);
    EXPECT_EQ(mw.Menu.Caption("Frame4"), "Mode - Briefing");
    // The disclaimers go off while the briefing display lasts and come back, as -1, once another
    // mode ends it.
    EXPECT_EQ(ps.plot.DisclaimersShown, 0);
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_Map_SetDefaults_LabelToggle"));
    // Leaving the briefing display ends it and clears the label nudges.
    mw.DisplayMode = 1;
    ps.plot.LabelNudgeCount = 3;
    auto r = ComputeMenuChecks(ps, Ctx());
    EXPECT_EQ(ps.plot.BriefingMode, 0);
    // The count in the state is already zero by now; the returned flag is the separate signal to
    // the caller.
    EXPECT_TRUE(r.ClearLabelNudges);
    EXPECT_EQ(ps.plot.LabelNudgeCount, 0);
    EXPECT_EQ(ps.plot.DisclaimersShown, -1);
}

TEST(MenuState, RecentFilesAndOutsidePrograms)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    MenuContext ctx = Ctx();
    // Each entry is a file name, a storm name padded with blanks and a basin number, which becomes
    // the text in brackets.
    ctx.Recent[0] = {"K_2005.STM", "KATRINA     ", 1};
    ctx.Recent[1] = {"a_2004.stm", "ALEX        ", 1};
    ctx.Recent[2] = {"   ", "X", 2};
    ctx.Recent[3] = {"LONGERNAME_2005.STM", "FRANK       ", 2};
    ctx.Recent[4] = {"B_2005.STM", "BETA        ", 9};
    // The word "none" counts as no path.
    ctx.TextEditorPath = "none";
    ctx.InundationGISPath = "/usr/bin/qgis";
    // Slot 0 holds a usable entry but is hidden beforehand, and the computation must not bring it
    // back.
    mw.Menu.Show("mainmenu_File_LastFile(0)", false);
    mw.Menu.Show("mainmenu_File_LastFile(2)", false);
    ComputeMenuChecks(ps, ctx);
    EXPECT_FALSE(mw.Menu.Visible("mainmenu_File_LastFile(0)"));
    // The file name is put in capitals and padded to 12 characters, and the storm name loses its
    // trailing blanks.
    EXPECT_EQ(mw.Menu.Caption("mainmenu_File_LastFile(1)"), "A_2004.STM   (Atlantic) - ALEX");
    EXPECT_FALSE(mw.Menu.Visible("mainmenu_File_LastFile(2)"));
    // The same 12 characters cut a longer name: LONGERNAME_2005.STM ends after "LONGERNAME_2".
    EXPECT_EQ(mw.Menu.Caption("mainmenu_File_LastFile(3)"), "LONGERNAME_2 (East.Pacific) - FRANK");
    // Basin number 9 has no name, so only blanks stand in its place.
    EXPECT_EQ(mw.Menu.Caption("mainmenu_File_LastFile(4)"), "B_2005.STM     - BETA");
    // Without an editor path only the outside editor is grey; the advisory
    // text viewer is the program's own window.
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_Utilities_TextEditor"));
    EXPECT_FALSE(mw.Menu.Enabled("mainmenu_Utilities_PersonalTextEd"));
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_Utilities_GISViewer"));
    ctx.TextEditorPath = "/usr/bin/gedit";
    ComputeMenuChecks(ps, ctx);
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_Utilities_TextEditor"));
    EXPECT_TRUE(mw.Menu.Enabled("mainmenu_Utilities_PersonalTextEd"));
}

TEST(MenuState, PanToolOnTheShownBarOnly)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.ToolBarHidden = -1;
    mw.PanToolOn = -1;
    // Gives the fixed bar's button a known value, so a mark written to the wrong bar would show.
    mw.Menu.Check("PanToolBtn", false);
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("FloatingToolBar2.PanToolBtn"));
    EXPECT_FALSE(mw.Menu.Checked("PanToolBtn"));
    EXPECT_EQ(mw.Menu.Caption("mainmenu_Map_FullMap"), "Restore Fixed Toolbar");
}

TEST(MenuState, MeasuringToolDisablesPanAndAreaSelectionOnBothBars)
{
    for (const int16_t hidden : {int16_t(0), int16_t(-1)}) {
        ProgramState ps;
        MainWindowState& mw = ps.mainwindow;
        mw.ToolBarHidden = hidden;
        MenuContext ctx = Ctx();
        ctx.MeasureMode = true;
        ComputeMenuChecks(ps, ctx);
        for (const char* tool : {"PanToolBtn", "DefaultCursorBtn"}) {
            EXPECT_FALSE(mw.Menu.Enabled(QLatin1String(tool))) << tool << " " << hidden;
            EXPECT_FALSE(mw.Menu.Enabled(Floating(2, tool))) << tool << " " << hidden;
        }
        // The tool's window closed: both tools come back.
        ctx.MeasureMode = false;
        // Uses the state the first call left, where the tools are disabled, so the rule has to
        // enable them again and not merely leave them alone.
        ComputeMenuChecks(ps, ctx);
        for (const char* tool : {"PanToolBtn", "DefaultCursorBtn"}) {
            EXPECT_TRUE(mw.Menu.Enabled(QLatin1String(tool))) << tool << " " << hidden;
            EXPECT_TRUE(mw.Menu.Enabled(Floating(2, tool))) << tool << " " << hidden;
        }
    }
}

TEST(MenuState, StepSizeFollowsLastMove)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    // The move mode is one above the index of its menu item: 4 checks mainmenuMove(3).
    mw.LastMoveMode = 4;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("mainmenuMove(3)"));
    EXPECT_FALSE(mw.Menu.Checked("mainmenuMove(2)"));
    // Runs on the state that 4 left behind, and the same item must still be checked.
    mw.LastMoveMode = 5;
    ComputeMenuChecks(ps, Ctx());
    EXPECT_TRUE(mw.Menu.Checked("mainmenuMove(3)"));
}

}  // namespace
