// Hour and advisory stepping and the animation commands, as tables.

#include <gtest/gtest.h>

#include "mainwindow/MenuState.h"
#include "mainwindow/StormStepper.h"

namespace {

// StormStepper is driven here without a window: RecordingHost counts the calls the stepper makes,
// and the tests compare those counts with the hour, the advisory and the animation state left
// behind. The stepper works on the shared ProgramState and on the caller's active advisory number,
// which it changes in place. Two host calls do more than count, because later steps and checks
// build on their effect: a standard plot resets the displayed hour, and a menu update recomputes
// the check marks. State, advisory number and host must outlive the stepper.
struct RecordingHost : StepHost {
    // Inside the initialisers ps is the parameter, not the member. Both members are references, so
    // the host and the stepper see the same state.
    explicit RecordingHost(ProgramState& ps) : ps(ps), mw(ps.mainwindow) {}
    void Beep() override { ++beeps; }
    void DoStandardPlot() override
    {
        ++standardPlots;
        // Sets the hour that a redraw leaves behind: 9 when the error ellipse is on, otherwise 0.
        // A stepper that counts on the reset hour after a plot would go wrong with a host that
        // merely counted.
        mw.DisplayHour = ps.whatif.ErrorEllipseMode == -1 ? 9 : 0;
    }
    void UpdateMainFormTitle() override { ++titles; }
    void PlotStormOnMap() override { ++plots; }
    void UpdateMenuChecks() override
    {
        ++menuChecks;
        // A default context is enough, as the marks tested here follow from the program state.
        MenuContext ctx;
        ComputeMenuChecks(ps, ctx);
    }
    void AnimateTimerChanged() override { ++timerChanges; }
    void ResetEvacCategories() override { ++categoryResets; }
    void LeaveAlternateTrack() override { ++altTrackLeaves; }
    ProgramState& ps;
    MainWindowState& mw;
    int beeps = 0, standardPlots = 0, titles = 0, plots = 0, menuChecks = 0, timerChanges = 0, categoryResets = 0;
    int altTrackLeaves = 0;
};

struct StepCase {
    int mode;
    int from;
    // StepContext takes lastHour first and point24 second, the reverse of the order in this table.
    int point24;
    int lastHour;
    int expected;
    bool beep;
};

class MoveStormHours : public ::testing::TestWithParam<StepCase> {};

TEST_P(MoveStormHours, Table)
{
    const StepCase& c = GetParam();
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayHour = static_cast<int16_t>(c.from);
    int active = 1;
    RecordingHost host(ps);
    const int count = 1;
    StormStepper s(ps, active, count, StepContext{c.lastHour, c.point24}, host);
    s.MoveStorm(c.mode);
    EXPECT_EQ(mw.DisplayHour, c.expected);
    EXPECT_EQ(host.beeps, c.beep ? 1 : 0);
    EXPECT_EQ(mw.LastMoveMode, c.mode);
    // Holds at the limits too: a step that wraps or is clamped still updates the title and redraws
    // once.
    EXPECT_EQ(host.titles, 1);
    EXPECT_EQ(host.plots, 1);
}

// Modes 1 and 3 move one hour forward and back, modes 2 and 4 six hours. With point24 at 27 the
// marks are 3, 9 and so on, six apart. From 7, mode 2 reaches 13 and falls back to 9; from 8, mode
// 4 reaches 2 and stays there. From 117 with a last hour of 120, 123 is clamped to 120 with a
// beep.
INSTANTIATE_TEST_SUITE_P(Cases, MoveStormHours,
                         ::testing::Values(StepCase{1, 72, 24, 72, 0, true},   // wraps to the advisory time
                                           StepCase{1, 5, 24, 72, 6, false},   // plain hour
                                           StepCase{2, 70, 24, 72, 72, true},  // clamps at L without wrapping
                                           StepCase{2, 0, 27, 72, 3, false},  // m1 = 3: lands between marks, falls back
                                           StepCase{2, 3, 27, 72, 9, false},  // on a mark
                                           StepCase{2, 7, 27, 72, 9, false}, StepCase{4, 9, 27, 72, 3, false},
                                           StepCase{4, 8, 27, 72, 2, false},  // no mark below m1
                                           StepCase{4, 3, 27, 72, 0, true}, StepCase{3, 0, 24, 72, 0, true},
                                           StepCase{2, 72, 24, 120, 78, false},  // above the last mark: plain +6
                                           StepCase{2, 117, 24, 120, 120, true}));

TEST(MoveStorm, RefusedOutsideSteppableModes)
{
    for (int mode : {3, 4, 7, 8, 9}) {
        ProgramState ps;
        MainWindowState& mw = ps.mainwindow;
        mw.DisplayMode = static_cast<int16_t>(mode);
        mw.DisplayHour = 5;
        int active = 1;
        RecordingHost host(ps);
        const int count = 1;
        StormStepper s(ps, active, count, StepContext{}, host);
        s.MoveStorm(2);
        EXPECT_EQ(mw.DisplayHour, 5) << mode;
        EXPECT_EQ(host.beeps, 1);
        // The mode is noted even when the step is refused, so LastMoveMode tells what was asked
        // for, not what was done.
        EXPECT_EQ(mw.LastMoveMode, 2);
        EXPECT_EQ(host.plots, 0);
    }
}

TEST(MoveStorm, PastAndForecastWithOneAdvisoryShowsItTwice)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.AnimatePastOn = -1;
    mw.DisplayHour = 72;
    // This mark selects a one-hour increment for mode 5, which is why the third tick ends at hour
    // 1.
    mw.Menu.Check("mainmenuMove(2)", true);
    int active = 1;
    RecordingHost host(ps);
    const int count = 1;
    StormStepper s(ps, active, count, StepContext{}, host);
    // Hour 72 is the last one, so with AnimatePastOn set this tick starts the past phase at
    // advisory 1 instead of going straight back to hour 0. The phase ends on the tick that shows
    // the latest advisory, here the same one, and the next tick steps on from the hour 0 left by
    // the plot.
    s.MoveStorm(5);  // wraps into the past phase
    EXPECT_EQ(mw.AnimatePastPhase, -1);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(host.standardPlots, 1);
    s.MoveStorm(5);  // the only advisory again, phase ends
    EXPECT_EQ(mw.AnimatePastPhase, 0);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(host.standardPlots, 2);
    s.MoveStorm(5);
    EXPECT_EQ(mw.DisplayHour, 1);
    EXPECT_EQ(host.beeps, 0);
}

TEST(MoveStorm, TickUsesTheIncrementCheckMark)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    int active = 1;
    RecordingHost host(ps);
    const int count = 1;
    StormStepper s(ps, active, count, StepContext{}, host);
    // Checked after the stepper was built: the increment is read from the menu at each tick, not
    // stored at construction.
    mw.Menu.Check("mainmenuMove(3)", true);
    s.MoveStorm(5);
    EXPECT_EQ(mw.DisplayHour, 6);
    mw.DisplayHour = 70;
    // A tick wraps where mode 2 would clamp: 70 + 6 = 76 is past the end and gives 0, without a
    // beep, so a running animation loops silently.
    s.MoveStorm(5);
    EXPECT_EQ(mw.DisplayHour, 0);
    EXPECT_EQ(host.beeps, 0);
}

TEST(HourButtons, ErrorConeSwitchesToTheEllipse)
{
    struct Case {
        bool forward;
        int expected;
    };
    for (Case c : {Case{true, 9}, Case{false, 7}}) {
        ProgramState ps;
        MainWindowState& mw = ps.mainwindow;
        mw.DisplayMode = 6;
        int active = 1;
        RecordingHost host(ps);
        const int count = 1;
        StormStepper s(ps, active, count, StepContext{}, host);
        s.HourButton(c.forward, true);
        EXPECT_EQ(mw.DisplayHour, c.expected);
        EXPECT_EQ(ps.whatif.ErrorEllipseMode, -1);
        // The hour is kept in two places, and both must agree after the switch from the cone.
        EXPECT_EQ(ps.whatif.EllipseHour, c.expected);
    }
}

TEST(MoveMenu, BackUsesTheIncrementAndConeStartsAtTen)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 6;
    int active = 1;
    RecordingHost host(ps);
    const int count = 1;
    StormStepper s(ps, active, count, StepContext{}, host);
    // Items 2 and 3 choose an increment of one or six hours; items 1 and 0 step back and forward
    // by it. Starting from 10, one hour back gives 9 and one forward gives 10 again.
    s.MoveMenu(2);
    s.MoveMenu(1);
    EXPECT_EQ(mw.DisplayHour, 9);
    s.MoveMenu(0);
    EXPECT_EQ(mw.DisplayHour, 10);
    s.MoveMenu(3);
    s.MoveMenu(1);
    EXPECT_EQ(mw.DisplayHour, 6);  // 10 - 6 = 4 lies between marks 0 and 6 and goes up to 6
}

// While an animation runs, a command with another interval just changes the speed, and one with
// the same interval stops it. So Fast goes from 600 to 200 ms, PastAndForecast goes back to 600,
// and Forecast, also 600, then stops.
TEST(Animation, CommandTable)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    int active = 3;
    RecordingHost host(ps);
    const int count = 3;
    StormStepper s(ps, active, count, StepContext{120, 24}, host);
    s.Animate(AnimateCommand::Forecast);
    EXPECT_TRUE(mw.AnimateRunning);
    EXPECT_EQ(mw.AnimateIntervalMs, 600);
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_Move_Animate"));
    s.Animate(AnimateCommand::Fast);  // speeds up, keeps running
    EXPECT_TRUE(mw.AnimateRunning);
    EXPECT_EQ(mw.AnimateIntervalMs, 200);
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_Move_AnimateFast"));
    s.Animate(AnimateCommand::PastAndForecast);  // slows down, keeps running
    EXPECT_TRUE(mw.AnimateRunning);
    EXPECT_EQ(mw.AnimateIntervalMs, 600);
    // PastAndForecast changed the speed of a running animation, so it did not turn the past
    // advisories on; that happens when it starts one.
    EXPECT_EQ(mw.AnimatePastOn, 0);
    mw.DisplayHour = 40;
    // Cleared so that the count below covers the stop alone.
    host.beeps = 0;
    s.Animate(AnimateCommand::Forecast);  // stops: five-day mode returns to hour 0 with the beep
    EXPECT_FALSE(mw.AnimateRunning);
    EXPECT_EQ(mw.DisplayHour, 0);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(mw.Menu.Checked("AnimateBtn"));
}

TEST(Animation, PastStartAndStopReturnsToLatest)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    int active = 5;
    RecordingHost host(ps);
    const int count = 5;
    StormStepper s(ps, active, count, StepContext{}, host);
    s.Animate(AnimateCommand::PastAndForecast);
    EXPECT_EQ(mw.AnimatePastOn, -1);
    // Starting at the last hour makes the very next tick run past the end and begin the past
    // phase, so the animation opens with advisory 1 and not with forecast hours.
    EXPECT_EQ(mw.DisplayHour, 72);
    s.MoveStorm(5);
    EXPECT_EQ(active, 1);
    s.Animate(AnimateCommand::PastAndForecast);
    EXPECT_FALSE(mw.AnimateRunning);
    // The stop goes back to the latest advisory, number 5, although the animation had reached
    // advisory 1.
    EXPECT_EQ(active, 5);
    EXPECT_TRUE(mw.Menu.Checked("mainmenu_Move_AnimatePast"));  // keeps the mark of the last animation
}

TEST(Animation, ButtonRefusedInWindSwath)
{
    ProgramState ps;
    MainWindowState& mw = ps.mainwindow;
    mw.DisplayMode = 3;
    int active = 1;
    RecordingHost host(ps);
    const int count = 1;
    StormStepper s(ps, active, count, StepContext{}, host);
    s.AnimateButton(true);
    EXPECT_FALSE(mw.AnimateRunning);
    EXPECT_EQ(host.beeps, 1);
    // The same stepper accepts the button once the mode changes, since it looks at the display
    // mode on each press.
    mw.DisplayMode = 1;
    s.AnimateButton(false);
    EXPECT_TRUE(mw.AnimateRunning);
    EXPECT_EQ(mw.AnimateIntervalMs, 200);
}

struct AdvyCase {
    bool later;
    bool left;
    int from;
    int expected;
    bool beep;
};

class AdvisoryButtons : public ::testing::TestWithParam<AdvyCase> {};

TEST_P(AdvisoryButtons, Table)
{
    const AdvyCase& c = GetParam();
    ProgramState ps;
    int active = c.from;
    RecordingHost host(ps);
    const int count = 10;
    StormStepper s(ps, active, count, StepContext{}, host);
    s.AdvisoryButton(c.later, c.left);
    EXPECT_EQ(active, c.expected);
    EXPECT_EQ(host.beeps, c.beep ? 1 : 0);
    EXPECT_EQ(host.standardPlots, 1);   // redrawn at hour 0 even at a limit
    EXPECT_EQ(host.categoryResets, 1);  // the new advisory's category replaces any chosen one
}

// A left click moves one advisory, the other click three: 5 goes to 4 or to 8. A target outside 1
// to 10 is clamped with a beep, so 9 + 3 = 12 gives 10, and 2 - 3 = -1 gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, AdvisoryButtons,
                         ::testing::Values(AdvyCase{false, false, 2, 1, true}, AdvyCase{false, true, 5, 4, false},
                                           AdvyCase{true, true, 10, 10, true}, AdvyCase{true, false, 5, 8, false},
                                           AdvyCase{true, false, 9, 10, true}));

// A command that shows another advisory, or stops an animation of past
// advisories, ends a what-if alternate track through the host, which tells
// every subsystem (the stepper once ended it by itself, and a risk profile
// summary of the alternate track outlived it). Hour steps keep the track.
struct AltTrackCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // stepper and the window state as arguments.
    void (*run)(StormStepper& s, MainWindowState& mw);
    int leaves;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const AltTrackCase& c, std::ostream* os)
{
    *os << c.what;
}

class AlternateTrackEnd : public ::testing::TestWithParam<AltTrackCase> {};

TEST_P(AlternateTrackEnd, GoesThroughTheHost)
{
    const AltTrackCase& c = GetParam();
    ProgramState ps;
    // The recording host only counts the call and leaves this flag set, so the count is the
    // evidence that the track was ended through the host.
    ps.whatif.AltTrackActive = -1;
    int active = 5;
    RecordingHost host(ps);
    const int count = 10;
    StormStepper s(ps, active, count, StepContext{}, host);
    c.run(s, ps.mainwindow);
    EXPECT_EQ(host.altTrackLeaves, c.leaves) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlternateTrackEnd,
    ::testing::Values(
        AltTrackCase{"LaterAdvisory", [](StormStepper& s, MainWindowState&) { s.AdvisoryButton(true, true); }, 1},
        AltTrackCase{"EarlierAdvisory", [](StormStepper& s, MainWindowState&) { s.AdvisoryButton(false, false); }, 1},
        AltTrackCase{"PastAnimationStopped",
                     [](StormStepper& s, MainWindowState& mw) {
                         // The running state is set by hand, so no start command or tick can add a
                         // call to the count before the stop.
                         mw.AnimatePastOn = -1;
                         mw.AnimateRunning = true;
                         s.Animate(AnimateCommand::PastAndForecast);
                     },
                     1},
        AltTrackCase{"PastAnimationTick",
                     [](StormStepper& s, MainWindowState& mw) {
                         // With the past phase already on, the tick moves to another advisory
                         // instead of another hour, which is what ends the track.
                         mw.AnimatePastOn = -1;
                         mw.AnimatePastPhase = -1;
                         s.MoveStorm(5);
                     },
                     1},
        AltTrackCase{"HourStep", [](StormStepper& s, MainWindowState&) { s.HourButton(true, true); }, 0}));

}  // namespace
