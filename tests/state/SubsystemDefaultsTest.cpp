// Start-up values of the subsystems' display flags, and the order of
// start-up: every subsystem's defaults come first, so what a subsystem reads
// while the main window is built stays.

#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"
#include "state/SubsystemDefaults.h"
#include "support/StartedProgram.h"

namespace {

// One row ties a flag to its expected start value. The accessor takes the state as an argument
// instead of holding a pointer, so the same row serves the separate state each test creates, both
// for writing a flag and for reading it back. The subsystem and name are used only in the failure
// message, for example "plot.LabelTime".
struct FlagCase {
    const char* subsystem;
    const char* name;
    // Returns a reference so that a test can assign through it. Each lambda in the table therefore
    // spells out its int16_t& return type: without it the lambda would return a copy, which cannot
    // bind to this reference. For the same reason a field listed here has to be an int16_t itself.
    std::function<int16_t&(ProgramState&)> flag;
    // Compared for exact equality, not for truth: a flag expected to be -1 fails if it holds 1,
    // though both count as true in a condition.
    int16_t startValue;
};

// Every switch shown by a menu or tool button, with the value the program
// starts with. A flag left out of its subsystem's defaults keeps whatever
// the state held before start-up.
const FlagCase kFlags[] = {
    {"plot", "BriefingMode", [](ProgramState& s) -> int16_t& { return s.plot.BriefingMode; }, 0},
    {"plot", "BriefingLessSpecific", [](ProgramState& s) -> int16_t& { return s.plot.BriefingLessSpecific; }, 0},
    {"plot", "InfoBoxOn", [](ProgramState& s) -> int16_t& { return s.plot.InfoBoxOn; }, 0},
    {"plot", "InfoBoxTechnical", [](ProgramState& s) -> int16_t& { return s.plot.InfoBoxTechnical; }, 0},
    {"plot", "LabelsOn", [](ProgramState& s) -> int16_t& { return s.plot.LabelsOn; }, 0},
    {"plot", "LabelFcstPoints", [](ProgramState& s) -> int16_t& { return s.plot.LabelFcstPoints; }, -1},
    {"plot", "LabelDayOfWeek", [](ProgramState& s) -> int16_t& { return s.plot.LabelDayOfWeek; }, 0},
    {"plot", "LabelTime", [](ProgramState& s) -> int16_t& { return s.plot.LabelTime; }, -1},
    {"plot", "LabelBold", [](ProgramState& s) -> int16_t& { return s.plot.LabelBold; }, 0},
    {"plot", "ProbabilitiesOn", [](ProgramState& s) -> int16_t& { return s.plot.ProbabilitiesOn; }, 0},
    {"plot", "WindTagsOn", [](ProgramState& s) -> int16_t& { return s.plot.WindTagsOn; }, 0},
    {"plot", "WindTagCount", [](ProgramState& s) -> int16_t& { return s.plot.WindTagCount; }, 0},
    {"plot", "WindTagsInKnots", [](ProgramState& s) -> int16_t& { return s.plot.WindTagsInKnots; }, 0},
    {"plot", "ShowWarnStripes", [](ProgramState& s) -> int16_t& { return s.plot.ShowWarnStripes; }, -1},
    {"plot", "ShowWarnFlags", [](ProgramState& s) -> int16_t& { return s.plot.ShowWarnFlags; }, 0},
    {"plot", "AnnotOn", [](ProgramState& s) -> int16_t& { return s.plot.AnnotOn; }, 0},
    {"plot", "AnnotationCount", [](ProgramState& s) -> int16_t& { return s.plot.AnnotationCount; }, 0},
    {"plot", "ActualTrackAheadHidden", [](ProgramState& s) -> int16_t& { return s.plot.ActualTrackAheadHidden; }, 0},
    {"plot", "StormPlotsHidden", [](ProgramState& s) -> int16_t& { return s.plot.StormPlotsHidden; }, 0},
    {"plot", "DisclaimersOption", [](ProgramState& s) -> int16_t& { return s.plot.DisclaimersOption; }, -1},
    {"plot", "DisclaimersShown", [](ProgramState& s) -> int16_t& { return s.plot.DisclaimersShown; }, -1},
    {"plot", "LabelNudgeCount", [](ProgramState& s) -> int16_t& { return s.plot.LabelNudgeCount; }, 0},
    {"map", "NamesOn", [](ProgramState& s) -> int16_t& { return s.map.NamesOn; }, -1},
    {"map", "CityNamesOn", [](ProgramState& s) -> int16_t& { return s.map.CityNamesOn; }, -1},
    {"map", "RangeMarksOn", [](ProgramState& s) -> int16_t& { return s.map.RangeMarksOn; }, 0},
    {"map", "LatLonMarksOn", [](ProgramState& s) -> int16_t& { return s.map.LatLonMarksOn; }, -1},
    {"track", "StatsGraphOn", [](ProgramState& s) -> int16_t& { return s.track.StatsGraphOn; }, 0},
    {"whatif", "ErrorConeMode", [](ProgramState& s) -> int16_t& { return s.whatif.ErrorConeMode; }, 0},
    {"whatif", "ErrorEllipseMode", [](ProgramState& s) -> int16_t& { return s.whatif.ErrorEllipseMode; }, 0},
    {"whatif", "EllipseHour", [](ProgramState& s) -> int16_t& { return s.whatif.EllipseHour; }, 0},
    {"whatif", "ErrorPlusWinds", [](ProgramState& s) -> int16_t& { return s.whatif.ErrorPlusWinds; }, 0},
    {"whatif", "AltTrackActive", [](ProgramState& s) -> int16_t& { return s.whatif.AltTrackActive; }, 0},
    {"whatif", "AltTrackKind", [](ProgramState& s) -> int16_t& { return s.whatif.AltTrackKind; }, 0},
    {"hydro", "RainDayShown", [](ProgramState& s) -> int16_t& { return s.hydro.RainDayShown; }, 0},
    {"hydro", "QPFLoaded", [](ProgramState& s) -> int16_t& { return s.hydro.QPFLoaded; }, 0},
    {"hydro", "AskQPFFile", [](ProgramState& s) -> int16_t& { return s.hydro.AskQPFFile; }, 0},
    {"hydro", "RFOLoaded", [](ProgramState& s) -> int16_t& { return s.hydro.RFOLoaded; }, 0},
    {"hydro", "QPFIsOld", [](ProgramState& s) -> int16_t& { return s.hydro.QPFIsOld; }, 0},
    {"hydro", "RFOFileIsOld", [](ProgramState& s) -> int16_t& { return s.hydro.RFOFileIsOld; }, 0},
    {"hydro", "FloodMode", [](ProgramState& s) -> int16_t& { return s.hydro.FloodMode; }, 0},
    {"hydro", "FloodOutlookShown", [](ProgramState& s) -> int16_t& { return s.hydro.FloodOutlookShown; }, 0},
    {"hydro", "RiverGageConfigLoaded", [](ProgramState& s) -> int16_t& { return s.hydro.RiverGageConfigLoaded; }, 0},
    {"hydro", "NOAATideGagesShown", [](ProgramState& s) -> int16_t& { return s.hydro.NOAATideGagesShown; }, 0},
    {"hydro", "NOAATideDataLoaded", [](ProgramState& s) -> int16_t& { return s.hydro.NOAATideDataLoaded; }, 0},
    {"hydro", "NOAATideLoadFull", [](ProgramState& s) -> int16_t& { return s.hydro.NOAATideLoadFull; }, 0},
    {"hydro", "LoadOldTideFile", [](ProgramState& s) -> int16_t& { return s.hydro.LoadOldTideFile; }, 0},
    {"hydro", "TidesAvailable", [](ProgramState& s) -> int16_t& { return s.hydro.TidesAvailable; }, 0},
    {"traffic", "ETISPlotOn", [](ProgramState& s) -> int16_t& { return s.traffic.ETISPlotOn; }, 0},
    {"traffic", "ETISBrowseOn", [](ProgramState& s) -> int16_t& { return s.traffic.ETISBrowseOn; }, 0},
    {"traffic", "ETISTableTarget", [](ProgramState& s) -> int16_t& { return s.traffic.ETISTableTarget; }, 0},
    {"history", "OverlayListStorms", [](ProgramState& s) -> int16_t& { return s.history.OverlayListStorms; }, -1},
    {"history", "OverlaySetupDone", [](ProgramState& s) -> int16_t& { return s.history.OverlaySetupDone; }, 0},
    {"history", "HistScanFormOpen", [](ProgramState& s) -> int16_t& { return s.history.HistScanFormOpen; }, 0},
    {"history", "ScanAllAreas", [](ProgramState& s) -> int16_t& { return s.history.ScanAllAreas; }, 0},
    {"history", "HistScanDisplayOn", [](ProgramState& s) -> int16_t& { return s.history.HistScanDisplayOn; }, 0},
    {"history", "ScanBoxPlaced", [](ProgramState& s) -> int16_t& { return s.history.ScanBoxPlaced; }, 0},
    {"history", "ScanSelectedCount", [](ProgramState& s) -> int16_t& { return s.history.ScanSelectedCount; }, 0},
    {"download", "AutoLogon", [](ProgramState& s) -> int16_t& { return s.download.AutoLogon; }, 0},
    {"download", "DownloadRetryOtherSite",
     [](ProgramState& s) -> int16_t& { return s.download.DownloadRetryOtherSite; }, 0},
    {"exercise", "ExWizardOn", [](ProgramState& s) -> int16_t& { return s.exercise.ExWizardOn; }, 0},
    {"evac", "DecisionArcsDrawn", [](ProgramState& s) -> int16_t& { return s.evac.DecisionArcsDrawn; }, 0},
    {"evac", "DecisionArcsOn", [](ProgramState& s) -> int16_t& { return s.evac.DecisionArcsOn; }, 0},
    {"evac", "BarGraphOn", [](ProgramState& s) -> int16_t& { return s.evac.BarGraphOn; }, 0},
    {"evac", "BarGraphDirty", [](ProgramState& s) -> int16_t& { return s.evac.BarGraphDirty; }, 0},
    {"evac", "ClrTimeBrowseOn", [](ProgramState& s) -> int16_t& { return s.evac.ClrTimeBrowseOn; }, 0},
    {"riskprofile", "RiskProfileAvailable",
     [](ProgramState& s) -> int16_t& { return s.riskprofile.RiskProfileAvailable; }, 0},
};

// Works in two passes over the table with one call between them. Filling the flags first is what
// gives the check its force: a new state already holds the start values, so a flag forgotten by
// the defaults would otherwise pass unnoticed. With the fill, a forgotten LabelTime still reads 7
// and fails against -1.
TEST(SubsystemDefaults, EverySubsystemSetsItsDisplayFlags)
{
    ProgramState s;
    for (const FlagCase& c : kFlags)
        c.flag(s) = 7;  // a value no flag starts with
    // The box centre is stored as floats and cannot be a row of the int16_t table, so it is
    // dirtied here and checked by hand below. Any nonzero values would do.
    s.history.ScanBoxCenterLat = 25.5f;
    s.history.ScanBoxCenterLon = 80.25f;
    // One call has to reset the rows of all subsystems together; nothing is reset between the
    // rows.
    SetSubsystemDefaults(s);
    for (const FlagCase& c : kFlags)
        EXPECT_EQ(c.flag(s), c.startValue) << c.subsystem << "." << c.name;
    EXPECT_EQ(s.history.ScanBoxCenterLat, 0.0f);
    EXPECT_EQ(s.history.ScanBoxCenterLon, 0.0f);
}

// The defaults are the values a new state holds: a program state made for a
// test shows what the program shows at start-up.
TEST(SubsystemDefaults, ANewStateHoldsTheStartValues)
{
    // SetSubsystemDefaults is deliberately not called, so this reads the state exactly as
    // constructed. The start values thus have to agree in three places: the new state, the
    // defaults function and the table. If LabelTime became 0 in the new state alone, this test
    // would fail while the one above still passed.
    ProgramState s;
    for (const FlagCase& c : kFlags)
        EXPECT_EQ(c.flag(s), c.startValue) << c.subsystem << "." << c.name;
}

// Data the subsystems own besides their flags is left alone.
TEST(SubsystemDefaults, LeaveWhatTheSubsystemsReadAlone)
{
    // These fields sit in the same subsystem structs as flags of the table, or in core, which has
    // no row there. The defaults therefore have to be assigned flag by flag; replacing a whole
    // struct would put the flags right but would also overwrite fields such as the gage count of 6
    // set here.
    ProgramState s;
    s.hydro.rivers.RiverGageCount = 6;
    s.traffic.ETISTablesLoaded = -1;
    s.evac.AlertEnabled = 0;
    s.core.FiveDayMode = -1;
    SetSubsystemDefaults(s);
    EXPECT_EQ(s.hydro.rivers.RiverGageCount, 6);
    EXPECT_EQ(s.traffic.ETISTablesLoaded, -1);
    EXPECT_EQ(s.evac.AlertEnabled, 0);
    EXPECT_EQ(s.core.FiveDayMode, -1);
}

// A fixture of its own because only this test builds the main window and needs the application
// object. It also needs a suite name different from the tests above, since GoogleTest does not
// allow TEST and TEST_F to share one.
class SubsystemDefaultsAtStartup : public ::testing::Test {
protected:
    // Runs once before the suite's first test. Qt requires a QApplication before any widget is
    // created, so this has to come ahead of Start; the returned reference is not needed.
    static void SetUpTestSuite() { testsupport::WidgetApp(); }
};

// Start-up once reset the whole set of display flags after the main window
// had been built, and the river gage tool, whose configuration is read while
// the window is built, lost its menu item. The defaults now come first: a
// flag left over in the state is reset, and the flags the tools set while
// reading their data stay.
TEST_F(SubsystemDefaultsAtStartup, FlagsTheSubsystemsSetWhileReadingSurvive)
{
    testsupport::StartedProgram program;
    // A reference to the program's own state, so the two flags dirtied next are what Start finds.
    // Both have the start value 0, which makes -1 a visible leftover.
    ProgramState& state = program.State();
    state.plot.BriefingMode = -1;
    state.whatif.AltTrackActive = -1;
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    // These two show that the defaults were applied during start-up at all. The checks for -1
    // further down show that they were applied early enough, so neither group proves the order
    // alone.
    EXPECT_EQ(state.plot.BriefingMode, 0);
    EXPECT_EQ(state.whatif.AltTrackActive, 0);

    // The shipped folder holds a state tide file and risk profiles; start-up
    // reads that after the defaults.
    EXPECT_EQ(state.hydro.TidesAvailable, -1);
    // The start value in the table is 0, so -1 has to be written after the defaults. In the right
    // order the flag goes to 0 and then to -1; with the defaults last it would end at 0 and fail
    // here.
    EXPECT_EQ(state.riskprofile.RiskProfileAvailable, -1);

    MainForm& form = program.Form();
    // The skip returns from the test, so only the river gage checks below are left out. The
    // expectations above have already run, and a failure among them still marks the test as failed
    // rather than skipped.
    if (!form.HasCommand(QStringLiteral("mainmenuFlood(6)")))
        GTEST_SKIP() << "the river gage tool is not part of this build";
    // Flag and menu item are checked separately, because a surviving flag does not by itself show
    // that the item is offered. The visibility is read from the menu record kept in the state, not
    // from the window's action.
    EXPECT_EQ(state.hydro.RiverGageConfigLoaded, -1);
    EXPECT_TRUE(state.mainwindow.Menu.Visible(QStringLiteral("mainmenuFlood(6)")));
}

}  // namespace
