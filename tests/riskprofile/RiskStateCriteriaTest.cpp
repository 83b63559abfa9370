// The state decision-time criteria: the direct-hit arrival of 34-kt winds,
// the hours left to decide and their answers, the decision's time of day,
// and the county decision-time list they fill, on invented tables and on
// Katrina 2005 advisory 26 over the New Orleans parishes.

#include <gtest/gtest.h>

#include <algorithm>

#include "RiskWindowFixtures.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskCone.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileLoader.h"
#include "riskprofile/RiskStateCriteria.h"

namespace {

// A state profile of one page whose criteria are the keywords given, with
// three amount levels "<=12", "<=24", ">24"; a county list of n entries.
struct StateWorld {
    CoreState core;
    TrackState track;
    MapState map;
    EvacState evac;
    WhatIfState whatif;
    PlotState plot;
    RiskProfileState rp;
    RecordingReporter reporter;

    StateWorld(std::initializer_list<const char*> keywords, int counties)
    {
        rp.RPMode = QStringLiteral("State");
        rp.RPStateCode = QStringLiteral("LA");
        RiskCriteriaTable& t = rp.RPStateCriteria;
        t.GroupCount = 1;
        // Pages and criteria count from 1, so index 0 is an unused place. Two elements hold one
        // page, and the single blank criterion put in next makes the first keyword land at index
        // 1.
        t.Groups.resize(2);
        t.Groups[1].Criteria.resize(1);
        for (const char* k : keywords) {
            RiskCriterion c;
            c.Keyword = QString::fromLatin1(k);
            c.LevelCount = 3;
            c.Levels[1].Rule = QStringLiteral("<=12");
            c.Levels[2].Rule = QStringLiteral("<=24");
            c.Levels[3].Rule = QStringLiteral(">24");
            t.Groups[1].Criteria.push_back(c);
        }
        // The blank at index 0 is not a criterion, hence the 1 taken off: two keywords give a size
        // of 3 and a count of 2.
        t.Groups[1].CriterionCount = static_cast<int16_t>(t.Groups[1].Criteria.size() - 1);
        t.TotalCriteria = t.Groups[1].CriterionCount;
        t.MaxCriteria = t.Groups[1].CriterionCount;
        rp.RPCurrentGroup = 1;
        rp.RPCurrentCriterion = 1;

        rp.RPStateCountyCount = static_cast<int16_t>(counties);
        // The entry lists are one longer than the county count because entries run from 1. With 0
        // counties they still hold the unused entry 0.
        const size_t n = static_cast<size_t>(counties) + 1;
        rp.RPStateCountyIndex.assign(n, 0);
        rp.RPStateCountyHasCounty.assign(n, false);
        rp.RPStateCountyEvacLoc.assign(n, 0);
        rp.RPStateCountyHasEvacLoc.assign(n, false);
        // 73 stands for no such hour within the 72-hour forecast. A county takes no part in the
        // closest-approach decision until a test gives it both a cone hour and a wind hour of 72
        // or less.
        rp.RPCountyConeHour.assign(n, 73);
        rp.RPCountyFringeFlag.assign(n, 0);
        rp.RPCountyCPAWindHour.assign(n, 73);
        rp.RPCountyClearance.assign(n, 0.0f);
        rp.RPCountyPeakWindMph.assign(n, 0);
        rp.RPStateCountyNames = QStringList{QString()};
        for (int i = 1; i <= counties; ++i)
            rp.RPStateCountyNames.append(QStringLiteral("County%1").arg(i));

        // Advisory at 15:00 local on Wednesday 14 September 2005, zone label EDT.
        core.Time.HourlyLocalTime[0] = QDateTime(QDate(2005, 9, 14), QTime(15, 0), Qt::UTC);
        // Later hours are stepped from hour 0, so they cross midnight by themselves: hour 9 is
        // 00:00 on 15 September. The zone label is filled from hour 1 on.
        for (int h = 1; h < kHourCount; ++h) {
            core.Time.HourlyLocalTime[h] = core.Time.HourlyLocalTime[0].addSecs(3600LL * h);
            core.Time.HourlyTZLabel[h] = QStringLiteral("EDT");
        }
    }
    RiskContext Context() { return RiskContext{core, track, map, evac, whatif, plot, rp, reporter}; }
    RiskCriterion& Crit(int c = 1) { return rp.RPStateCriteria.Groups[1].Criteria[static_cast<size_t>(c)]; }
};

// --- direct-hit arrival ---------------------------------------------------

struct ArrivalCase {
    const char* what;
    float countyLat, countyLon;  // all five reference points at one place unless nearLat is set
    float nearLat, nearLon;      // a nearer fifth point (0: none)
    int radiusNow;               // 34-kt radius at hour 0 of every sector, nm
    int radiusLater;             // 34-kt radius from hour 1 on, nm
    float speed;                 // knots every hour
    int expected;
};

class DirectHitArrival : public ::testing::TestWithParam<ArrivalCase> {};

// The centre is placed for hour 0 alone; later hours get only a speed and radii, so the arrival
// comes from closing in on the county at that speed. With 300 nm to go, a 100 nm field and 10
// knots, 200 nm must be covered and the answer is 20.
TEST_P(DirectHitArrival, FirstHourTheRadiusReachesTheNearestPoint)
{
    const ArrivalCase& c = GetParam();
    TrackState t;
    t.HourlyLat[0] = 25.0f;
    t.HourlyLon[0] = 90.0f;
    for (int h = 0; h < kTrackHours; ++h) {
        t.HourlySpeed[h] = c.speed;
        // Sectors count from 1. Hour 0 has its own radius to tell a county already covered from
        // one reached later: 300 nm answers 0, while 299 nm followed by a 100 nm field answers 20.
        // After hour 72 the field is gone.
        for (int s = 1; s < kSectors; ++s)
            t.Radius34Kt[h][s] = static_cast<int16_t>(h == 0 ? c.radiusNow : (h <= 72 ? c.radiusLater : 0));
    }
    CountyRec county;
    county.RefLat.fill(c.countyLat);
    county.RefLon.fill(c.countyLon);
    // Only the fifth point moves. At 27 north it is 120 nm from the centre, so a 100 nm field has
    // 20 nm to close and arrives at hour 2, not 20.
    if (c.nearLat != 0.0f) {
        county.RefLat[4] = c.nearLat;
        county.RefLon[4] = c.nearLon;
    }
    EXPECT_EQ(DirectHitArrivalHour(t, county), c.expected) << c.what;
}

// Due north of the centre: 5 degrees = 300 nm.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectHitArrival,
    ::testing::Values(ArrivalCase{"already covered at the advisory", 30, 90, 0, 0, 300, 300, 10, 0},
                      ArrivalCase{"just short at the advisory", 30, 90, 0, 0, 299, 100, 10, 20},
                      ArrivalCase{"moving 10 kt with a 100 nm field", 30, 90, 0, 0, 100, 100, 10, 20},
                      ArrivalCase{"a stationary storm never gets there", 30, 90, 0, 0, 100, 100, 0, 73},
                      ArrivalCase{"the nearer fifth point decides", 30, 90, 27, 90, 100, 100, 10, 2},
                      ArrivalCase{"a county due west", 25, 95, 0, 0, 100, 100, 5, 37}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- time of day ----------------------------------------------------------

TEST(DecisionTimeOfDay, LevelsByHourAndWeekday)
{
    struct Row {
        int hour, weekday;
        int dtp, cpa;
    };
    // The hours sit on both sides of the steps, such as 6 and 7, 9 and 10, 16 and 17. At 23 the
    // two kinds part, level 1 for the direct hit and 2 for the closest approach; in the other rows
    // they agree.
    const Row rows[] = {{0, 4, 1, 1},  {6, 4, 1, 1},  {7, 1, 3, 3},  {8, 4, 3, 3},  {9, 7, 3, 3},
                        {12, 7, 3, 3}, {10, 4, 1, 1}, {16, 2, 1, 1}, {17, 4, 2, 2}, {18, 1, 2, 2},
                        {22, 4, 2, 2}, {23, 4, 1, 2}, {23, 7, 1, 2}};
    for (const Row& r : rows) {
        EXPECT_EQ(DecisionTimeOfDayLevel(r.hour, r.weekday, true), r.dtp) << r.hour << " day " << r.weekday;
        EXPECT_EQ(DecisionTimeOfDayLevel(r.hour, r.weekday, false), r.cpa) << r.hour << " day " << r.weekday;
    }
}

// --- hours to decision (closest approach) ---------------------------------

struct CpaCase {
    const char* what;
    std::vector<int> coneHours;    // per entry
    std::vector<int> windHours;    // per entry
    std::vector<float> clearance;  // per entry
    int hoursSince;
    // Decision hour counted from the advisory, 73 when there is none. The hours since the advisory
    // are taken off in the answer text, not here.
    float expectedBest;
    const char* expectedText;
    int expectedLevel;
};

class CpaHoursToDecision : public ::testing::TestWithParam<CpaCase> {};

// A county's decision is its wind hour less its clearance, and the smallest wins among counties
// with a cone hour below 73 and winds by hour 72. Wind hours 30 and 40 with clearances 19.5 and 20
// give 10.5 and 20, so County1 is named.
TEST_P(CpaHoursToDecision, SmallestDecisionAmongTheCountiesInTheCone)
{
    const CpaCase& c = GetParam();
    StateWorld w({"STATECPAHOURSTODECISION"}, static_cast<int>(c.coneHours.size()));
    for (size_t i = 0; i < c.coneHours.size(); ++i) {
        // The case vectors count from 0 and the entries from 1. All three vectors are read by the
        // size of coneHours, so they must be equally long.
        w.rp.RPCountyConeHour[i + 1] = static_cast<int16_t>(c.coneHours[i]);
        w.rp.RPCountyCPAWindHour[i + 1] = static_cast<int16_t>(c.windHours[i]);
        w.rp.RPCountyClearance[i + 1] = c.clearance[i];
    }
    w.rp.window.RPHoursSinceAdvisory = static_cast<int16_t>(c.hoursSince);
    // The cone hours, clearances and wind hours above are this advisory's.
    DoneFlag(w.rp, kStateCPATropStormWindHoursDone) = -1;
    // A flag of -1 marks a criterion as done. Left at 0, it would be computed afresh and these
    // invented numbers would be replaced.
    DoneFlag(w.rp, kStateMaxClearanceTimeInErrorConeDone) = -1;
    DoneFlag(w.rp, kStateInErrorConeHoursDone) = -1;
    RiskContext ctx = w.Context();
    StateCPAHoursToDecision(ctx);
    EXPECT_FLOAT_EQ(w.rp.window.RPStateCPADecisionHours, c.expectedBest) << c.what;
    EXPECT_EQ(w.Crit().ResultText, QString::fromUtf8(c.expectedText)) << c.what;
    EXPECT_EQ(w.Crit().ResultLevel, c.expectedLevel) << c.what;
    EXPECT_EQ(DoneFlag(w.rp, kStateCPAHoursToDecisionDone), -1) << c.what;
    // The current criterion decides which row receives an answer, so a run has to leave it where
    // it found it.
    EXPECT_EQ(w.rp.RPCurrentCriterion, 1) << c.what;
}

// Winds at 30 less a clearance of 10 is hour 20; with 2 hours gone the text says 18, but the clock
// time stays 15:00 plus 20, 11 AM the next day. Winds at 8 less 5 is 3, and 4 hours gone leave -1.
// Less than one hour counts as past, so .5 is past and 1 is not. The clock time drops a half hour:
// 10.5 after 15:00 reads 1 AM.
INSTANTIATE_TEST_SUITE_P(
    Cases, CpaHoursToDecision,
    ::testing::Values(
        CpaCase{"no county in the cone", {73, 73}, {10, 20}, {5, 5}, 0, 73, " None in 72hr Error Cone", 3},
        CpaCase{"winds beyond the horizon", {10}, {80}, {5}, 0, 73, " None in 72hr Error Cone", 3},
        CpaCase{
            "hours and clock time", {10, 12}, {30, 40}, {19.5f, 20}, 0, 10.5f, " 10.5 hrs County1 09/15/05 1 AM ", 1},
        CpaCase{
            "the clock moves the hours, not the time", {10}, {30}, {10}, 2, 20, " 18 hrs County1 09/15/05 11 AM ", 2},
        CpaCase{"past decision after the clock", {10}, {8}, {5}, 4, 3, " PAST DECISION TIME(-1hrs) County1", 1},
        CpaCase{"half an hour left", {10}, {8}, {7.5f}, 0, 0.5f, " PAST DECISION TIME(.5hrs) County1", 1},
        CpaCase{
            "a tie names the earlier entry", {10, 10}, {30, 30}, {6, 6}, 0, 24, " 24 hrs County1 09/15/05 3 PM ", 2},
        CpaCase{"exactly 72 hours is an answer", {10}, {72}, {0}, 0, 72, " 72 hrs County1 09/17/05 3 PM ", 3},
        CpaCase{"exactly one hour is an answer", {10}, {2}, {1}, 0, 1, " 1 hrs County1 09/14/05 4 PM ", 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- time of day of the decision -------------------------------------------

TEST(DecisionTimeOfDay, DirectHitRoundsHalvesToEvenAndClosestApproachRoundsDown)
{
    struct Row {
        bool directHit;
        // Counted from 15:00, a direct hit at 12.5 rounds to 12 and gives 3 AM, and 13.5 rounds to
        // 14 and gives 5 AM. A closest approach at 13.9 is cut to 13 and gives 4 AM.
        float hours;
        const char* text;  // advisory Wednesday 15:00
    };
    // No decision within the forecast (73) has no time of day: never the
    // clock time 73 hours after the advisory.
    const Row rows[] = {{true, 12.5f, " 3 AM   Thu"},
                        {true, 13.5f, " 5 AM   Thu"},
                        {false, 13.9f, " 4 AM   Thu"},
                        {true, 9.0f, "Mid   Thu"},
                        {true, 21.0f, "noon   Thu"},
                        {false, 73.0f, " None in 72hr Error Cone"},
                        {true, 73.0f, " No TropStorm Winds by 72hrs"}};
    for (const Row& r : rows) {
        StateWorld w({r.directHit ? "STATEDTPDECISIONTIMEOFDAY" : "STATECPADECISIONTIMEOFDAY"}, 0);
        // The hours criterion is not in this profile: the last stored value is read.
        (r.directHit ? w.rp.window.RPStateDTPDecisionHours : w.rp.window.RPStateCPADecisionHours) = r.hours;
        RiskContext ctx = w.Context();
        (r.directHit ? StateDTPDecisionTimeOfDay : StateCPADecisionTimeOfDay)(ctx);
        EXPECT_EQ(w.Crit().ResultText, QString::fromLatin1(r.text)) << r.hours;
        if (r.hours >= 73.0f) {
            EXPECT_EQ(w.Crit().ResultLevel, 3) << "nothing to decide within the forecast";
        }
    }
}

TEST(StateDTPTropStormWindHours, AnswersNothingButRaisesItsFlag)
{
    StateWorld w({"STATEDTPTROPSTORMWINDHOURS"}, 0);
    RiskContext ctx = w.Context();
    StateDTPTropStormWindHours(ctx);
    EXPECT_EQ(w.Crit().ResultText, QString());
    // Text and level are still those the criterion started with, so a run can be told only by its
    // flag.
    EXPECT_EQ(w.Crit().ResultLevel, 0);
    EXPECT_EQ(DoneFlag(w.rp, kStateDTPTropStormWindHoursDone), -1);
}

// --- the list on Katrina -----------------------------------------------------

class KatrinaDecisionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a world that did not load
        // shows its messages instead of failing later on empty tables.
        ASSERT_TRUE(world.ok) << world.reporter.messages.join('\n').toStdString();
        ASSERT_TRUE(LoadRiskProfile(world.core, world.map, world.evac, world.rp, world.reporter));
        world.rp.RPMode = QStringLiteral("State");
        world.rp.RPLocationName = world.rp.RPStateName;
        world.rp.RPAdjustedCat = 3;
        // Every parish in the error cone except St. Bernard, on the fringe.
        for (int i = 1; i <= 4; ++i)
            world.rp.RPCountyConeHour[i] = 6;
        // Entry 4 is St. Bernard. This takes back the 6 from the loop, so the parish can come into
        // the list only through its fringe flag.
        world.rp.RPCountyConeHour[4] = 73;
        world.rp.RPCountyFringeFlag[4] = -1;
        DoneFlag(world.rp, kStateInErrorConeHoursDone) = -1;  // these cone hours stand for advisory 26
        world.rp.RPCurrentGroup = 1;
        world.rp.RPCurrentCriterion = 1;  // STATEDTPHOURSTODECISION
    }
    // GoogleTest builds a new fixture object for each test, so a test may change parishes, flags
    // and evacuation data without touching the next one.
    rpwin::KatrinaWorld world;
};

TEST_F(KatrinaDecisionList, DirectHitRowsPerLocationWithTheirOwnClearance)
{
    RiskContext ctx = world.Context();
    StateDTPHoursToDecision(ctx);
    const RiskWindowState& w = world.rp.window;
    ASSERT_GE(w.RPDecTimeCount, 4);
    QStringList parishes;
    for (int r = 1; r <= w.RPDecTimeCount; ++r) {
        const RPDecTimeRec& row = w.RPDecTimes[r];
        parishes << row.LocationName.trimmed();
        // Text columns are padded to fixed widths, 20 for the name and 15 for a stamp, which is
        // why names are trimmed before they are compared.
        EXPECT_EQ(row.LocationName.size(), 20);
        EXPECT_EQ(row.DTPDecision.size(), 15);
        EXPECT_EQ(row.FringeFlag, row.LocationName.trimmed() == QStringLiteral("St. Bernard") ? -1 : 0);
        if (row.DTPWinds.trimmed() == QStringLiteral("None"))
            continue;
        // The decision stamp lies the location's clearance before the winds.
        const QDateTime winds = QDateTime::fromString(row.DTPWinds.left(11), QStringLiteral("MM/dd/yy HH"));
        // The first 11 characters hold date and hour, and the zone's first letter follows at index
        // 11. Qt reads the year 05 as 1905; both stamps shift alike and only their difference is
        // used.
        const QDateTime decision = QDateTime::fromString(row.DTPDecision.left(11), QStringLiteral("MM/dd/yy HH"));
        ASSERT_TRUE(winds.isValid() && decision.isValid()) << row.DTPWinds.toStdString();
        // Stamps carry whole hours while a clearance may hold a fraction, so the two may differ by
        // up to half an hour.
        EXPECT_NEAR(decision.secsTo(winds) / 3600.0, row.Clearance, 0.51) << row.LocationName.toStdString();
        EXPECT_EQ(row.DTPWinds.mid(11, 1), world.core.Time.HourlyTZLabel[1].left(1));
    }
    EXPECT_TRUE(parishes.contains(QStringLiteral("Orleans")));
    EXPECT_TRUE(parishes.contains(QStringLiteral("St. Bernard")));
    // Orleans lies within a day of 34-kt winds on advisory 26 (landfall the next morning).
    const int orleans = world.rp.RPStateCountyIndex[1];
    const int arrival = DirectHitArrivalHour(world.track, world.map.Counties[orleans]);
    EXPECT_GE(arrival, 0);
    EXPECT_LE(arrival, 24);

    const RiskCriterion* crit = world.rp.RPStateCriteria.Find(1, 1);
    ASSERT_NE(crit, nullptr);
    EXPECT_TRUE(crit->ResultText.contains(QStringLiteral("hrs"))) << crit->ResultText.toStdString();
    EXPECT_EQ(DoneFlag(world.rp, kStateDTPHoursToDecisionDone), -1);
}

TEST_F(KatrinaDecisionList, ClosestApproachColumnsGoToTheSameRows)
{
    RiskContext ctx = world.Context();
    // The rows must exist first: this run makes them, and the closest-approach run then fills only
    // its own columns.
    StateDTPHoursToDecision(ctx);
    const int rows = world.rp.window.RPDecTimeCount;
    // Each entry gets its own hour, 10 to 40, so a value put in the wrong row shows. St. Bernard
    // keeps its 40 in the list although its cone hour is 73.
    for (int i = 1; i <= 4; ++i)
        world.rp.RPCountyCPAWindHour[i] = static_cast<int16_t>(10 * i);
    world.rp.RPCountyCPAWindHour[2] = 80;  // Jefferson: none within the horizon
    DoneFlag(world.rp, kStateCPATropStormWindHoursDone) = -1;
    // The answer goes to the criterion these two point at, so they have to move before the
    // procedure runs.
    world.rp.RPCurrentGroup = 3;
    world.rp.RPCurrentCriterion = 1;  // STATECPAHOURSTODECISION
    StateCPAHoursToDecision(ctx);
    EXPECT_EQ(world.rp.window.RPDecTimeCount, rows) << "only the direct-hit run sets the count";
    for (int r = 1; r <= rows; ++r) {
        const RPDecTimeRec& row = world.rp.window.RPDecTimes[r];
        if (row.LocationName.trimmed() == QStringLiteral("Jefferson")) {
            EXPECT_EQ(row.CPAWinds.trimmed(), QStringLiteral("None forecast"));
            EXPECT_EQ(row.CPADecision.trimmed(), QStringLiteral("N/A"));
        } else {
            // CountyEntry leads from the row back to its parish, so the expected hour follows the
            // loop above, and rows of one parish share it.
            const int a = 10 * row.CountyEntry;
            EXPECT_EQ(row.CPAWinds, RiskFixedWidth(RiskListStamp(AddHoursToDate(world.core.Time.HourlyLocalTime[0], a),
                                                                 world.core.Time.HourlyTZLabel[1]),
                                                   15));
        }
    }
}

TEST_F(KatrinaDecisionList, ASummaryRunLeavesTheListAsItWas)
{
    RiskContext ctx = world.Context();
    StateDTPHoursToDecision(ctx);
    const int rows = world.rp.window.RPDecTimeCount;
    const QString first = world.rp.window.RPDecTimes[1].DTPDecision;
    for (int i = 1; i <= 4; ++i)
        world.rp.RPCountyConeHour[i] = 73;  // nothing threatened any more
    world.rp.RPCountyFringeFlag[4] = 0;
    // With this on, the criterion must leave the list alone, even though the changed cone hours
    // would empty it.
    world.rp.window.RPSummaryRunning = -1;
    DoneFlag(world.rp, kStateDTPHoursToDecisionDone) = 0;
    StateDTPHoursToDecision(ctx);
    EXPECT_EQ(world.rp.window.RPDecTimeCount, rows);
    EXPECT_EQ(world.rp.window.RPDecTimes[1].DTPDecision, first);

    world.rp.window.RPSummaryRunning = 0;
    DoneFlag(world.rp, kStateDTPHoursToDecisionDone) = 0;
    StateDTPHoursToDecision(ctx);
    // The same data without the summary switch empty the list, so the rows above were kept by the
    // switch and not by the data.
    EXPECT_EQ(world.rp.window.RPDecTimeCount, 0);
}

// This profile lists neither the state's tropical-storm-wind hours nor its
// cone hours or clearances: the forecast-track decision still reads this
// advisory's values, not what the lists hold from loading (zeros, which made
// every parish "in the cone") or from an earlier advisory.
TEST_F(KatrinaDecisionList, MissingPrerequisitesAreComputedNotReadAsLeftOver)
{
    // Read as they stand, these leftovers give a believable wrong answer: four parishes in the
    // cone, winds at 50 and no clearance make a decision hour of 50.
    for (int i = 1; i <= 4; ++i) {
        world.rp.RPCountyConeHour[i] = 0;
        world.rp.RPCountyFringeFlag[i] = 0;
        world.rp.RPCountyCPAWindHour[i] = 50;  // an earlier advisory's
        world.rp.RPCountyClearance[i] = 0.0f;
    }
    // SetUp raised this flag for its own cone hours. Left up, the zeros would count as this
    // advisory's.
    DoneFlag(world.rp, kStateInErrorConeHoursDone) = 0;
    world.rp.RPCurrentGroup = 3;
    world.rp.RPCurrentCriterion = 1;  // STATECPAHOURSTODECISION
    ASSERT_EQ(world.rp.RPStateCriteria.Find(3, 1)->Keyword, QStringLiteral("STATECPAHOURSTODECISION"));
    RiskContext ctx = world.Context();
    StateCPAHoursToDecision(ctx);

    const RiskProfileState& rp = world.rp;
    const auto radii = RiskConeRadiiDeg(world.core.Basin.AvgErr, world.track.LastFcstHour);
    for (int i = 1; i <= 4; ++i) {
        const CountyRec& county = world.map.Counties[rp.RPStateCountyIndex[i]];
        EXPECT_EQ(rp.RPCountyConeHour[i], RiskConeHour(world.track, radii, county)) << "entry " << i;
        // 39 mph is the 34-knot threshold. A parish whose peak wind stays below it has to hold 73,
        // and the old 50 must be gone there too.
        if (rp.RPCountyPeakWindMph[i] >= 39)
            EXPECT_EQ(rp.RPCountyCPAWindHour[i], TropStormArrivalHour(world.track, county)) << "entry " << i;
        else
            EXPECT_EQ(rp.RPCountyCPAWindHour[i], 73) << "entry " << i;
    }
    EXPECT_LT(rp.RPCountyConeHour[1], 73) << "Orleans lies in the cone of advisory 26";
    EXPECT_LE(rp.RPCountyCPAWindHour[1], 24) << "34-kt winds reach Orleans within a day";
    EXPECT_GT(rp.RPCountyClearance[1], 0.0f) << "Orleans' clearance from the evacuation data";
    // The answer is the smallest decision among the parishes in the cone.
    float best = 73.0f;
    for (int i = 1; i <= 4; ++i)
        if (rp.RPCountyConeHour[i] < 73 && rp.RPCountyCPAWindHour[i] <= 72)
            best = std::min(best, static_cast<float>(rp.RPCountyCPAWindHour[i]) - rp.RPCountyClearance[i]);
    EXPECT_FLOAT_EQ(rp.window.RPStateCPADecisionHours, best);
    // Computing prerequisites must not leave the current page or criterion elsewhere, or the
    // answer would land in another row.
    EXPECT_EQ(rp.RPCurrentGroup, 3);
    EXPECT_EQ(rp.RPCurrentCriterion, 1);
}

TEST_F(KatrinaDecisionList, LocationsMatchWhateverTheirCaseAndBlanks)
{
    for (EvacLocRec& loc : world.evac.EvacLocs) {
        if (loc.LocState == QStringLiteral("LA")) {
            // State and name are changed in opposite directions, lower and upper case, so a
            // comparison of the plain strings would find no Louisiana location and the list would
            // stay short.
            loc.LocState = QStringLiteral("la");
            loc.LocName = loc.LocName.toUpper();
        }
    }
    RiskContext ctx = world.Context();
    StateDTPHoursToDecision(ctx);
    EXPECT_GE(world.rp.window.RPDecTimeCount, 4);
}

TEST_F(KatrinaDecisionList, AForcedCategoryZeroUsesTheFirstColumn)
{
    for (EvacLocRec& loc : world.evac.EvacLocs) {
        loc.CategoryForced = -1;
        loc.CategoryChosen = 0;
    }
    RiskContext ctx = world.Context();
    StateDTPHoursToDecision(ctx);
    ASSERT_GE(world.rp.window.RPDecTimeCount, 1);
    const RPDecTimeRec& row = world.rp.window.RPDecTimes[1];
    for (const EvacLocRec& loc : world.evac.EvacLocs) {
        if (loc.LocName.trimmed() == row.LocationName.trimmed() && loc.LocState.toUpper() == QStringLiteral("LA")) {
            // Response and occupancy count from 1 and are lowered to array indexes. The last index
            // is the plain 0 that a forced category zero has to lead to.
            EXPECT_FLOAT_EQ(row.Clearance, loc.ClearanceHours[loc.Response - 1][loc.Occupancy - 1][0]);
            break;
        }
    }
}

}  // namespace
