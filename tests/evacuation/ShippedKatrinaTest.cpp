// The shipped program folder end to end: the county table (ctyedges.dat), the
// bundled Katrina 2005 storm file and the sample clearance tables.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "basemap/CountyConfig.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "evacuation/DecisionAlert.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacTimingRows.h"
#include "evacuation/FacilityTimingRows.h"
#include "support/TestSupport.h"
#include "support/YearCrossingStorm.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

namespace {

QString AppDir()
{
    const QString app = testsupport::SourceAppDir();
    return app.isEmpty() ? QStringLiteral(EVAC_APPDIR_SRC) : app;
}

class ShippedKatrina : public testing::Test {
protected:
    void SetUp() override
    {
        auto t = ReadCtyEdges(AppDir() + "/ctyedges.dat");
        if (!t)
            GTEST_SKIP() << "no county table in the program folder";
        table = *t;
        const QString storm = ResolveStorm();
        if (storm.isEmpty())
            GTEST_SKIP() << "no bundled Katrina storm file";
        core.AppDir = AppDir();
        core.Settings.Config2.TimeZoneCode = 3;  // central
        LoadStormFile(core, storm, reporter);
        ASSERT_GT(core.AdvyCount, 0);
        GetEvacData(evac, AppDir(), table.Counties, table.States, reporter);
        ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    }
    static QString ResolveStorm()
    {
        for (const char* name : {"/data/K_2005.STM", "/data/k_2005.stm"})
            if (QFileInfo::exists(AppDir() + name))
                return AppDir() + name;
        return {};
    }
    // Index of the advisory numbered n, 0 when the file has none.
    int AdvyIndex(int n) const
    {
        for (int i = 1; i <= core.AdvyCount; ++i)
            if (core.AdvyRecs[i].AdvyNumber == n && core.AdvyRecs[i].AdvyKind == 1)
                return i;
        return 0;
    }
    void Show(int index)
    {
        core.ActiveAdvy = index;
        ASSERT_TRUE(ComputeFcstHours(core, reporter));
        const AdvyRec& a = core.Active();
        ASSERT_TRUE(
            ComputeHrlyPosits(track, a, false, HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}));
        ASSERT_TRUE(ComputeHrlyRanges(track, a, false, core.Basin.AvgErr));
        advy.FirstStormName = core.AdvyRecs[1].StormName;
        advy.StormName = a.StormName;
        advy.AdvyNumber = a.AdvyNumber;
        advy.CurLat = a.Points[0].Lat;
        advy.CurLon = a.Points[0].Lon;
        for (int i = 0; i < 7; ++i)
            err.Nm[i] = core.Basin.AvgErr[i];
        for (EvacLocRec& l : evac.EvacLocs)
            l.CategoryInUse = l.CategoryChosen = track.NHCMaxCategory;
    }
    EvacTimes Times() const
    {
        return EvacTimes{HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel},
                         HourlyTimeView{core.Time.PastHourLocalTime, core.Time.PastHourTZLabel}};
    }

    RecordingReporter reporter;
    CountyTable table;
    CoreState core;
    TrackState track;
    EvacState evac;
    EvacAdvisory advy;
    AvgErrTable err;
};

// Every sample table and facility names a county of the shipped table, and
// at advisory 26 every one of them is already inside the 34-kt field.
TEST_F(ShippedKatrina, Advisory26FindsEveryCountyOfTheSampleTables)
{
    const int i26 = AdvyIndex(26);
    ASSERT_GT(i26, 0);
    Show(i26);
    ASSERT_TRUE(ComputeDirectHitTimes(evac, track, Times(), table.Counties, table.States, {}, advy, reporter));
    for (const EvacLocRec& l : evac.EvacLocs) {
        SCOPED_TRACE(l.LocState.toStdString() + " " + l.LocName.toStdString());
        EXPECT_TRUE(l.HasCounty);
        EXPECT_EQ(table.Counties[l.CountyIndex].CountyCode.left(2), l.LocState);
        EXPECT_EQ(l.Arrive34Hour, 0);
        EXPECT_LE(l.DecisionHour, 0);
        EXPECT_LT(l.EyeArriveHour, 24) << "the eye comes ashore within a day";
    }
    const EvacTimingRowsResult rows = LoadEvacEffectsIntoFacGrid(evac, table.Counties, Times(), advy, reporter);
    EXPECT_EQ(rows.Rows.GridRowCount, evac.EvacLocCount());
    const FacilityTimingRowsResult fac = LoadFacEvacEffectsIntoFacGrid(evac, table.Counties, Times(), advy, reporter);
    EXPECT_EQ(fac.Rows.GridRowCount, 3);
    EXPECT_TRUE(reporter.messages.isEmpty());
}

// Orleans residents chosen for alerts: over the advisories of the bundled
// file the alert comes up once and is withdrawn before landfall.
TEST_F(ShippedKatrina, OrleansAlertOverTheBundledAdvisories)
{
    int orleans = -1;
    for (int i = 0; i < evac.EvacLocCount(); ++i)
        if (evac.EvacLocs[i].LocName.trimmed() == "Orleans" && evac.EvacLocs[i].Scenario.trimmed() == "SAMPLE-Res")
            orleans = i;
    ASSERT_GE(orleans, 0);
    evac.AlertEvacLoc = static_cast<int16_t>(orleans);
    evac.AlertCountyIdx = static_cast<int16_t>(FindEvacCounty("LA", "Orleans", table.Counties, table.States));
    ASSERT_GE(evac.AlertCountyIdx, 0);
    std::string trace;
    int raised = 0, withdrawn = 0;
    bool shown = false;
    for (int i = 1; i <= core.AdvyCount; ++i) {
        Show(i);
        const AlertAction a =
            CheckDecisionAlert(evac, track, Times(), table.Counties, table.States, {}, advy, err, reporter);
        const int d = evac.EvacLocs[orleans].DecisionHour;
        trace += std::to_string(core.AdvyRecs[i].AdvyNumber) + ":" + std::to_string(d) +
                 (a == AlertAction::Show ? "S " : "- ");
        if (a == AlertAction::Show && !shown)
            ++raised;
        if (a == AlertAction::Close && shown)
            ++withdrawn;
        shown = a == AlertAction::Show;
        if (a == AlertAction::Show) {
            EXPECT_LE(std::abs(d), 12) << trace;
        }
    }
    SCOPED_TRACE(trace);
    RecordProperty("alerts", trace);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(withdrawn, 1);
    EXPECT_FALSE(shown);
}

// Fault: the hours of an advisory were built in the year of advisory 1, so
// on a storm that crossed 1 January the decision times of the January
// advisories fell a year early, on the wrong weekday (1 January 2005 was a
// Saturday, 1 January 2006 a Sunday). The storm file that crosses the year:
// each decision clock time is the advisory's own time plus the decision
// hour, in its own year.
TEST_F(ShippedKatrina, DecisionTimesOfAStormIntoTheNewYearFallInTheirOwnYear)
{
    QTemporaryDir dir;
    const QString crossing = testsupport::WriteYearCrossingStorm(ResolveStorm(), dir.path());
    ASSERT_FALSE(crossing.isEmpty());
    core = CoreState{};
    core.AppDir = AppDir();
    core.Settings.Config2.TimeZoneCode = 3;  // central
    ASSERT_TRUE(LoadStormFile(core, crossing, reporter).Loaded);
    int orleans = -1;
    for (int i = 0; i < evac.EvacLocCount(); ++i)
        if (evac.EvacLocs[i].LocName.trimmed() == "Orleans" && evac.EvacLocs[i].Scenario.trimmed() == "SAMPLE-Res")
            orleans = i;
    ASSERT_GE(orleans, 0);
    evac.AlertEvacLoc = static_cast<int16_t>(orleans);
    int checked = 0;
    for (int number : {22, 23, 24, 25, 26}) {
        SCOPED_TRACE(number);
        const int index = AdvyIndex(number);
        ASSERT_GT(index, 0);
        Show(index);
        ASSERT_TRUE(ComputeDirectHitTimes(evac, track, Times(), table.Counties, table.States, {}, advy, reporter));
        const AlertDetails details = FillAlertDetails(evac, Times(), advy);
        ASSERT_TRUE(details.Ok);
        const AdvyRec& a = core.AdvyRecs[static_cast<size_t>(index)];
        const int d = evac.EvacLocs[orleans].DecisionHour;
        if (d < -120 || d > 120)
            continue;
        // Central standard time, six hours behind UTC, all through the storm.
        const QDateTime local = MakeUtcHour(a.AdvyYear, a.AdvyMonth, a.AdvyDay, a.AdvyHour).addSecs(3600LL * (d - 6));
        EXPECT_EQ(details.DecisionTime.toStdString(), FormatAlertDateTime(local, QStringLiteral("CST")).toStdString())
            << "decision hour " << d;
        ++checked;
    }
    EXPECT_GE(checked, 3);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
}

}  // namespace
