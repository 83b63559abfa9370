// Hurricane Katrina 2005 from the real forecast/advisory texts, through the
// decoder, the storm file, the time base and the hourly track, against the
// sample clearance tables shipped in the program folder.

#include <gtest/gtest.h>

#include <QDir>

#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "decoding/AdvisoryDecoder.h"
#include "evacuation/DecisionAlert.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/EvacTimingRows.h"
#include "evacuation/FacilityTimingRows.h"
#include "support/TestSupport.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

using namespace evacfix;

namespace {

QString ShippedAppDir()
{
    const QString app = testsupport::SourceAppDir();
    return app.isEmpty() ? QStringLiteral(EVAC_APPDIR_SRC) : app;
}

class KatrinaEvac : public testing::Test {
protected:
    void SetUp() override
    {
        // The corpus beside the checkout, when the test environment does not name it.
        if (qEnvironmentVariableIsEmpty("MAROVANE_CORPUS"))
            qputenv("MAROVANE_CORPUS", QByteArray(EVAC_CORPUS));
        REQUIRE_CORPUS();
        RecordingReporter yes(true);
        QString stormFile;
        for (int n = first; n <= last; ++n) {
            QString prob;
            const QString fa = testsupport::CorpusFile(
                QString("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(n, 3, 10, QChar('0')));
            const DecodeResult r = DecodeNHCAdvisory(app.Path(), fa, prob, yes);
            ASSERT_TRUE(r.Ok()) << n << " " << r.Message.toStdString();
            stormFile = r.StormFile;
        }
        core.AppDir = app.Path();
        core.Settings.Config2.TimeZoneCode = 3;  // central
        LoadStormFile(core, stormFile, reporter);
        ASSERT_EQ(core.AdvyCount, last - first + 1);
        ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();

        table = GulfTable();
        GetEvacData(evac, ShippedAppDir(), table.Counties, table.States, reporter);
        ASSERT_EQ(evac.EvacLocCount(), 21);
    }

    // Makes advisory number n the displayed one and computes its hours.
    void Show(int n)
    {
        core.ActiveAdvy = n - first + 1;
        ASSERT_TRUE(ComputeFcstHours(core, reporter));
        const AdvyRec& a = core.Active();
        ASSERT_EQ(a.AdvyNumber, n);
        ASSERT_TRUE(
            ComputeHrlyPosits(track, a, false, HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}));
        ASSERT_TRUE(ComputeHrlyRanges(track, a, false, core.Basin.AvgErr));
        advy = Advisory("KATRINA", n);
        advy.FirstStormName = core.AdvyRecs[1].StormName;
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
    int LocIndex(const QString& county, const QString& scenario) const
    {
        for (int i = 0; i < evac.EvacLocCount(); ++i)
            if (evac.EvacLocs[i].LocName.trimmed() == county && evac.EvacLocs[i].Scenario.trimmed() == scenario)
                return i;
        return -1;
    }

    // Reference points: the middle and four points half-way to the edges, from
    // the parishes' and counties' outlines (degrees, about a hundredth).
    static CountyTable GulfTable()
    {
        CountyTable t = BaseTable();
        struct C {
            int state;
            const char* name;
            float lat, lon, dLat, dLon;
        } cs[] = {{1, "Plaquemines", 29.45f, 89.65f, 0.40f, 0.45f}, {1, "St. Bernard", 29.87f, 89.55f, 0.20f, 0.35f},
                  {1, "Orleans", 30.04f, 89.93f, 0.13f, 0.25f},     {1, "Jefferson", 29.60f, 90.10f, 0.45f, 0.12f},
                  {2, "Hancock", 30.39f, 89.47f, 0.18f, 0.20f},     {2, "Harrison", 30.42f, 89.08f, 0.18f, 0.20f},
                  {2, "Jackson", 30.50f, 88.62f, 0.20f, 0.20f},     {3, "Mobile", 30.68f, 88.20f, 0.35f, 0.20f},
                  {3, "Baldwin", 30.66f, 87.75f, 0.40f, 0.25f}};
        for (const C& c : cs) {
            const int i = t.Add(c.state, c.name, c.lat, c.lon);
            CountyRec& r = t.Counties[i];
            r.RefLat = {c.lat, c.lat + c.dLat / 2, c.lat, c.lat - c.dLat / 2, c.lat};
            r.RefLon = {c.lon, c.lon, c.lon - c.dLon / 2, c.lon, c.lon + c.dLon / 2};
        }
        return t;
    }

    static constexpr int first = 10;
    static constexpr int last = 26;
    testsupport::TempAppDir app;
    RecordingReporter reporter;
    CoreState core;
    TrackState track;
    CountyTable table;
    EvacState evac;
    EvacAdvisory advy;
    AvgErrTable err;
};

// Advisory 26 (0900Z 29 August, 28.8N 89.6W, 34-kt winds 200 nm to the
// north-east): every sample county already lies inside the 34-kt field, so
// the decisions read "  Hazards.." and every 34-kt arrival "  Past"; the eye
// comes at its distance over the 12-kt forward speed.
TEST_F(KatrinaEvac, Advisory26ListTexts)
{
    Show(26);
    ASSERT_TRUE(ComputeDirectHitTimes(evac, track, Times(), table.Counties, table.States, {}, advy, reporter));
    const EvacTimingRowsResult r = LoadEvacEffectsIntoFacGrid(evac, table.Counties, Times(), advy, reporter);
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Rows.GridRowCount, 21);
    for (const EvacGridRow& row : r.Rows.Rows) {
        const EvacLocRec& l = evac.EvacLocs[row.LocIndex];
        SCOPED_TRACE(l.LocName.toStdString() + l.Scenario.toStdString());
        EXPECT_EQ(l.Arrive34Hour, 0);
        // A decision more than 71 hours past reads "  Past" (Orleans tourists: 72 hours).
        EXPECT_EQ(row.Cells[2].Text, l.DecisionHour >= -71 ? "  Hazards.." : "  Past");
        EXPECT_EQ(row.Cells[6].Text, "  Past");
        EXPECT_EQ(row.Cells[5].Text.left(2), " 4") << "130 kt: category 4";
        // Facilities are loaded: column 7 names the hazard type.
        EXPECT_EQ(row.Cells[7].Text, l.Scenario.contains("FLOOD") ? "Flood" : ">34Kt.");
    }
    // Orleans: the nearest point (29.975N 89.93W) lies 1.175 degrees north and
    // 0.33 x 0.92 east-west of the centre: 73 nm, the eye at hour 7 (7 x 12 = 84)
    // = 11:00 CDT on 29 August; the closest approach comes at hour 6 (30.0N),
    // 0.04 degree south and 0.205 degree of longitude west of the point
    // 30.04N 89.805W: about 12 nm.
    const int orleans = LocIndex("Orleans", "SAMPLE-Res");
    const EvacGridRow* row = nullptr;
    for (const EvacGridRow& rr : r.Rows.Rows)
        if (rr.LocIndex == orleans)
            row = &rr;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Cells[0].Text, "LA Orleans             ");
    EXPECT_EQ(row->Cells[1].Text, "SAMPLE-Res");
    EXPECT_EQ(row->Cells[3].Text, " 60") << "sample table: category 4, medium occupancy, medium response";
    EXPECT_EQ(evac.EvacLocs[orleans].EyeArriveHour, 7);
    EXPECT_EQ(row->Cells[8].Text, " 08/29 11C");
    EXPECT_EQ(evac.EvacLocs[orleans].ClosestHour, 6);
    EXPECT_EQ(row->Cells[9].Text, NearestMilesText(evac.EvacLocs[orleans].ClosestNm));
    EXPECT_NEAR(evac.EvacLocs[orleans].ClosestNm, 12, 1);
    EXPECT_TRUE(reporter.messages.isEmpty());

    const FacilityTimingRowsResult f = LoadFacEvacEffectsIntoFacGrid(evac, table.Counties, Times(), advy, reporter);
    ASSERT_EQ(f.Rows.GridRowCount, 3);
}

// Stepping through advisories 10 to 26 with Orleans (residents) chosen for
// alerts: the alert comes up when the decision hour first lies within 12
// hours and goes again once it lies more than 12 hours in the past.
TEST_F(KatrinaEvac, AlertRaisedAndWithdrawnAsTheAdvisoriesGoBy)
{
    evac.AlertEvacLoc = static_cast<int16_t>(LocIndex("Orleans", "SAMPLE-Res"));
    evac.AlertCountyIdx = static_cast<int16_t>(FindEvacCounty("LA", "Orleans", table.Counties, table.States));
    std::vector<AlertAction> actions;
    std::vector<int> decisions;
    for (int n = first; n <= last; ++n) {
        Show(n);
        actions.push_back(
            CheckDecisionAlert(evac, track, Times(), table.Counties, table.States, {}, advy, err, reporter));
        decisions.push_back(evac.EvacLocs[evac.AlertEvacLoc].DecisionHour);
    }
    std::string trace;
    for (size_t i = 0; i < actions.size(); ++i)
        trace += std::to_string(first + i) + ":" + std::to_string(decisions[i]) +
                 (actions[i] == AlertAction::Show ? "S " : "- ");
    SCOPED_TRACE(trace);
    for (size_t i = 0; i < actions.size(); ++i) {
        if (std::abs(decisions[i]) > 12) {
            EXPECT_EQ(actions[i], AlertAction::Close) << first + i;
        }
    }
    // Sample Orleans residents (category 3: 48 h, 4: 60 h): no 34-kt winds
    // within 72 hours at advisories 10-11, a decision 23 hours ahead at 12-13,
    // 3 and 11 hours past at 14 and 15 (the alert), 21 hours past at 16.
    const std::vector<int> expectDecisions{73, 73, 23, 23, -3, -11, -21};
    for (size_t i = 0; i < expectDecisions.size(); ++i)
        EXPECT_EQ(decisions[i], expectDecisions[i]) << first + i;
    for (size_t i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i] == AlertAction::Show,
                  first + static_cast<int>(i) == 14 || first + static_cast<int>(i) == 15)
            << first + i;
    // Raised at some advisory and withdrawn at a later one.
    const auto up = std::find(actions.begin(), actions.end(), AlertAction::Show);
    ASSERT_NE(up, actions.end());
    EXPECT_NE(up, actions.begin()) << "no alert at the first advisory";
    EXPECT_NE(std::find(up, actions.end(), AlertAction::Close), actions.end());
    EXPECT_EQ(actions.back(), AlertAction::Close);
    EXPECT_TRUE(reporter.messages.isEmpty());
}

}  // namespace
