// Direct-hit arrival, decision, closest-approach, dark-hour and facility
// timeline computations on hand-built straight tracks.

#include <gtest/gtest.h>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacFixtures.h"

using namespace evacfix;

namespace {

// Each test fills a World with counties, evacuation locations and sometimes a facility, runs
// ComputeDirectHitTimes on a storm moving due north from this start point, and reads the results
// back from the World's EvacState. Most counties lie on the storm's own meridian, so the remaining
// distance is the start distance less speed times hours, and the expected hours can be worked by
// hand. Hour 73 means that nothing happens within the 72 forecast hours. A negative hour lies
// before the advisory.
constexpr float kLat0 = 25.0f;
constexpr float kLon0 = 90.0f;

// A county due north of the storm's hour-0 position at distance nm.
float NorthLat(int nm)
{
    // One degree of latitude counts as 60 nm, so 120 nm gives 27N. The float divisor keeps the
    // fraction: 100 nm gives about 26.67N, not 26N.
    return kLat0 + nm / 60.0f;
}

// Owns all that one run reads and writes, so each test starts from fresh state. Counties and
// locations must be added before Run, which passes the tables as they stand at that moment.
struct World {
    CountyTable table = BaseTable();
    // Hour 0 is 04:00 local time in late August. The dark-hour expectation of the
    // centre-on-location test rests on this, so another start time changes it.
    TimeArrays times = MakeTimes(QDateTime(QDate(2005, 8, 29), QTime(4, 0)), "CDT");
    EvacState evac;
    RecordingReporter reporter;

    // Hands back the routine's own result, which is false when a location's class lies outside its
    // table. It may be called again on the same World, which is how leftovers of an earlier run
    // are tested.
    bool Run(const TrackState& track)
    {
        return ComputeDirectHitTimes(evac, track, times.View(), table.Counties, table.States, {}, Advisory(), reporter);
    }
};

// Radii are in nautical miles and expected values in hours after the advisory. The decision hour
// is the 34-kt arrival less the rounded clearance, so arrival 6 with 12 hours of clearance gives
// -6.
struct ArrivalCase {
    const char* name;
    int distanceNm;
    float speedKt;
    int r34, r50, r64;
    float clearance;
    int arrive34, arrive50, arrive64, eye, decision;
};

class DirectHitArrival : public testing::TestWithParam<ArrivalCase> {};

// The location starts with a dark-hour count of 7, so the test can tell a count that was kept from
// one that was computed.
TEST_P(DirectHitArrival, ArrivalAndDecisionHours)
{
    const ArrivalCase& c = GetParam();
    World w;
    w.table.Add(1, "Orleans", NorthLat(c.distanceNm), kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", c.clearance));
    w.evac.EvacLocs[0].DarkHours = 7;  // a value an earlier run left

    // A run that stopped early would leave reset hours behind, so the comparisons below make sense
    // only after success.
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, c.speedKt, c.r34, c.r50, c.r64)));
    const EvacLocRec& L = w.evac.EvacLocs[0];
    EXPECT_EQ(L.Arrive34Hour, c.arrive34);
    EXPECT_EQ(L.Arrive50Hour, c.arrive50);
    EXPECT_EQ(L.Arrive64Hour, c.arrive64);
    EXPECT_EQ(L.EyeArriveHour, c.eye);
    EXPECT_EQ(L.DecisionHour, c.decision);
    if (c.decision == kNoHour) {
        EXPECT_EQ(L.DarkHours, 7) << "dark hours are kept when there is no decision hour";
    }
    EXPECT_TRUE(w.reporter.messages.isEmpty());
}

// In the first case the 20 nm radius needs 80 nm of travel and arrives at hour 8, the 10 nm radius
// needs 90 nm and arrives at hour 9, and the eye needs all 100 nm. The case names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(WorkedCases, DirectHitArrival,
                         testing::Values(
                             // 60 nm travelled + 40 nm radius = 100 nm at hour 6; 12 h clearance.
                             ArrivalCase{"Reach100At6", 100, 10.0f, 40, 20, 10, 12.0f, 6, 8, 9, 10, -6},
                             // 10.5 kt adds 10 nm per hour (20.5 -> 20, 30.5 -> 30): hour 5 reaches 90 < 95.
                             ArrivalCase{"HalfKnotRoundsEven", 95, 10.5f, 40, 0, 0, 12.0f, 6, 10, 10, 10, -6},
                             // The radius already covers the county at hour 0.
                             ArrivalCase{"AlreadyInside", 100, 10.0f, 150, 20, 10, 12.0f, 0, 8, 9, 10, -12},
                             // No 50-kt winds: they "arrive" with the eye.
                             ArrivalCase{"No50ktField", 100, 10.0f, 40, 0, 0, 12.0f, 6, 10, 10, 10, -6},
                             // 216 nm + 50 nm < 300 nm: nothing within 72 hours.
                             ArrivalCase{"NeverReached", 300, 3.0f, 50, 30, 20, 12.0f, 73, 73, 73, 73, 73},
                             // Clearance 12.5 counts 13 hours, 12.4 counts 12.
                             ArrivalCase{"ClearanceHalfGoesUp", 100, 10.0f, 40, 20, 10, 12.5f, 6, 8, 9, 10, -7},
                             ArrivalCase{"ClearanceBelowHalf", 100, 10.0f, 40, 20, 10, 12.4f, 6, 8, 9, 10, -6}),
                         [](const testing::TestParamInfo<ArrivalCase>& i) { return std::string(i.param.name); });

// The remaining distances are kept for the selected location alone. No selection is set here, so
// the default has to point at location 0.
TEST(DirectHitTimes, SelectedLocationWritesRemainingDistances)
{
    World w;
    w.table.Add(1, "Orleans", NorthLat(100), kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    const auto& r = w.evac.DirectHitRemain;
    // Nothing is travelled at hour 0, so 100 nm less the 40 nm radius leaves 60.
    EXPECT_EQ(r[kRemain34][0], 60);
    EXPECT_EQ(r[kRemain34][1], 50);  // 100 - (10 + 40)
    EXPECT_EQ(r[kRemain34][6], 0);
    EXPECT_EQ(r[kRemain34][7], 0) << "the scan stops at the arrival";
    // At hour 9 the storm has moved 90 nm, and the 10 nm radius covers the rest.
    EXPECT_EQ(r[kRemain64][9], 0);
    EXPECT_EQ(r[kRemainEye][0], 100);
    // At hour 12 the storm has moved 120 nm and stands 20 nm beyond the county. The row holds this
    // as a positive distance.
    EXPECT_EQ(r[kRemainEye][12], 20) << "the eye row counts past the arrival";
}

// All seven locations name the same county, so a difference between their hours can come only from
// the selection.
TEST(DirectHitTimes, SingleLocationModeComputesOnlyTheSelectedOne)
{
    World w;
    w.table.Add(1, "Orleans", NorthLat(100), kLon0);
    for (int i = 0; i < 7; ++i)
        w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    // The switch is on at -1. Location 5 has neighbours on both sides, which shows that the run
    // neither stops before it nor goes on after it.
    w.evac.SingleEvacLocOnly = -1;
    w.evac.SelectedEvacLoc = 5;
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    for (int i = 0; i < 7; ++i) {
        const EvacLocRec& L = w.evac.EvacLocs[i];
        // The category is expected on skipped locations too, whereas their hours stay at 73.
        EXPECT_EQ(L.CategoryInUse, 3) << i;
        EXPECT_EQ(L.CategoryChosen, 3) << i;
        EXPECT_EQ(L.Arrive34Hour, i == 5 ? 6 : 73) << i;
        EXPECT_EQ(L.DecisionHour, i == 5 ? -6 : 73) << i;
    }
}

// A track that was never computed (or was invalidated) is no storm at 0N 0W.
TEST(DirectHitTimes, NoComputedTrackGivesNoHours)
{
    World w;
    // The county lies exactly on the storm's first position, so using the track's points despite
    // the flag would show up as arrival at hour 0.
    w.table.Add(1, "Orleans", kLat0, kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    TrackState track = NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10);
    track.HasTrack = false;
    // A missing track counts as a successful run without hours, not as an error.
    ASSERT_TRUE(w.Run(track));
    EXPECT_EQ(w.evac.EvacLocs[0].Arrive34Hour, 73);
    EXPECT_EQ(w.evac.EvacLocs[0].EyeArriveHour, 73);
    EXPECT_EQ(w.evac.EvacLocs[0].DecisionHour, 73);
}

// A location finds its county by state and name together. One that finds none is passed over with
// its hours at 73, and the run still succeeds.
TEST(DirectHitTimes, LocationWithoutCountyKeepsNoHours)
{
    World w;
    w.table.Add(1, "Orleans", NorthLat(100), kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Nowhere", 12));
    w.evac.EvacLocs.push_back(CountyLoc("MS", "Orleans", 12));  // same name, other state
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    for (const EvacLocRec& L : w.evac.EvacLocs) {
        EXPECT_EQ(L.Arrive34Hour, 73);
        EXPECT_FALSE(L.HasCounty);
    }
    // Selected but not computed: no distances are left from an earlier run.
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    w.evac.SelectedEvacLoc = 2;
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    // Proves that the distances were filled by this run. Without it, the zeros expected after the
    // next run could simply mean that they were never written.
    ASSERT_EQ(w.evac.DirectHitRemain[kRemainEye][0], 100);
    // Location 0 has no county, so the next run has to clear the rows that location 2 filled.
    w.evac.SelectedEvacLoc = 0;
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    EXPECT_EQ(w.evac.DirectHitRemain[kRemainEye][0], 0);
    EXPECT_EQ(w.evac.DirectHitRemain[kRemain34][0], 0);
}

// The storm centre on the county: every arrival is now, and (unlike a
// skipped location) the closest approach and dark hours belong to this
// advisory, not to the one computed before.
TEST(DirectHitTimes, CentreOnTheLocationStillComputesClosestAndDarkHours)
{
    World w;
    w.table.Add(1, "Orleans", kLat0, kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 3));
    EvacLocRec& L = w.evac.EvacLocs[0];
    // None of these three values can result from this track, so a step that was skipped would
    // leave them visible.
    L.ClosestNm = 250;
    L.ClosestHour = 40;
    L.DarkHours = 9;
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    EXPECT_EQ(L.Arrive34Hour, 0);
    EXPECT_EQ(L.Arrive50Hour, 0);
    EXPECT_EQ(L.Arrive64Hour, 0);
    EXPECT_EQ(L.EyeArriveHour, 0);
    EXPECT_EQ(L.ClosestNm, 0);
    EXPECT_EQ(L.ClosestHour, 0);
    // Arrival at hour 0 less 3 hours of clearance.
    EXPECT_EQ(L.DecisionHour, -3);
    EXPECT_EQ(L.DarkHours, 1) << "hour 0 at 04:00 in August is dark";
}

// West longitudes are positive here, so subtracting from kLon0 moves the county east. Half a
// degree of latitude is 30 nm, and dividing by 0.92 gives the same distance along the parallel.
TEST(DirectHitTimes, ClosestApproachOfTheTrack)
{
    World w;
    // 30 nm east of the track line, level with hour 12 (120 nm north, 27N
    // where a longitude degree counts 0.92).
    w.table.Add(1, "Orleans", NorthLat(120), kLon0 - 0.5f / 0.92f);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    // At hour 12 only the 30 nm to the east remain. An hour earlier or later adds 10 nm north or
    // south, which makes about 31.6 nm.
    EXPECT_EQ(w.evac.EvacLocs[0].ClosestHour, 12);
    EXPECT_EQ(w.evac.EvacLocs[0].ClosestNm, 30);
}

// The clearance alone moves the decision hour, because the winds arrive at hour 10 in both cases:
// 15 hours give -5 and 6 hours give 4.
struct DarkCase {
    const char* name;
    int clearance;  // 34-kt winds at hour 10
    int expectDark;
};

class DarkHourCount : public testing::TestWithParam<DarkCase> {};

// Hours 0..10 run 20:00 to 06:00 of a July night; 22:00 to 06:00 is dark.
TEST_P(DarkHourCount, CountsFromTheHourAfterTheDecision)
{
    World w;
    w.times = MakeTimes(QDateTime(QDate(2005, 7, 15), QTime(20, 0)), "CDT");
    w.table.Add(1, "Orleans", NorthLat(100), kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", GetParam().clearance));
    // With all radii at zero the 34-kt winds arrive with the eye, after 100 nm at 10 kt.
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 0, 0, 0)));
    ASSERT_EQ(w.evac.EvacLocs[0].Arrive34Hour, 10);
    EXPECT_EQ(w.evac.EvacLocs[0].DarkHours, GetParam().expectDark);
}

// Hour 2 is 22:00 and hour 10 is 06:00. A decision already past counts hours 2 to 10, which is 9.
// A decision at hour 4 counts hours 5 to 10, which is 6.
INSTANTIATE_TEST_SUITE_P(WorkedCases, DarkHourCount,
                         testing::Values(DarkCase{"DecisionPastCountsFromHour0", 15, 9},
                                         DarkCase{"DecisionAt4CountsFromHour5", 6, 6}),
                         [](const testing::TestParamInfo<DarkCase>& i) { return std::string(i.param.name); });

TEST(DirectHitTimes, DarkHourLimitsByMonth)
{
    // The cases stand in pairs on either side of a limit. July is dark from 22:00 through 06:00,
    // while October is dark from 20:00 through 07:00, so both ends of the night depend on the
    // month.
    struct Case {
        int month, hour;
        bool dark;
    } cases[] = {{7, 21, false},  {7, 22, true},  {7, 6, true},  {7, 7, false},  {9, 20, false},  {9, 21, true},
                 {10, 19, false}, {10, 20, true}, {10, 7, true}, {10, 8, false}, {12, 18, false}, {12, 19, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDarkHourForCount(QDateTime(QDate(2005, c.month, 10), QTime(c.hour, 0))), c.dark)
            << c.month << " " << c.hour;
}

// The arguments are the storm's latitude and longitude, with west positive. The three positions
// share a region point near 40.65N 74W, each differing from it in one coordinate only.
TEST(DirectHitTimes, ApproachClassOfAFloodFacility)
{
    EXPECT_EQ(ApproachClass(30.0f, 74.0f), 3) << "storm due south of the region point";
    EXPECT_EQ(ApproachClass(40.65f, 64.0f), 0) << "due east";
    EXPECT_EQ(ApproachClass(50.0f, 74.0f), 5) << "due north";
}

// A facility of the county table (its own name) and its record.
void AddFacility(World& w, int kind, int distanceNm, float mob, float close, float evac, float lead)
{
    // The county row and the location below need the same state and name, or the facility would
    // have no position and no hours.
    w.table.Add(2, "Gulfport Memorial", NorthLat(distanceNm), kLon0);
    FacilityRec f;
    f.FacState = "MS";
    f.FacName = FixedWidth("Gulfport Memorial", 25);
    f.FacKind = static_cast<int16_t>(kind);
    // Every category, response, occupancy and approach class gets the same hours, so the expected
    // timeline does not depend on which one the run picks.
    for (int c = 0; c < kStormCategories; ++c) {
        f.MobilizeHours[c] = mob;
        f.CloseHours[c] = close;
        for (auto& k : f.FloodLeadHours)
            k[c] = lead;
        for (auto& r : f.EvacuateHours)
            for (auto& o : r)
                o[c] = evac;
    }
    // The location's clearance has to equal the sum of the three phases, since the decision hour
    // of a normal facility comes from it.
    EvacLocRec loc = CountyLoc("MS", "Gulfport Memorial", mob + close + evac);
    loc.IsFacility = -1;
    // The index is fixed at the first facility, so this helper serves one facility per World.
    loc.FacilityIndex = 0;
    w.evac.Facilities.push_back(f);
    w.evac.EvacLocs.push_back(loc);
}

TEST(DirectHitTimes, NormalFacilityTimelineRunsForwardFromTheDecision)
{
    World w;
    AddFacility(w, kFacNormal, 260, 6, 2, 8, 0);  // 34-kt winds at hour 26, clearance 16
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 0, 0, 0)));
    const FacilityRec& f = w.evac.Facilities[0];
    // Arrival 26 less clearance 16 is hour 10. Mobilizing takes 6 hours to hour 16, evacuating 8
    // to hour 24, and closing 2 to hour 26, just as the winds arrive.
    EXPECT_EQ(w.evac.EvacLocs[0].DecisionHour, 10);
    EXPECT_EQ(f.MobilizeStartHour, 10);
    EXPECT_EQ(f.EvacuateStartHour, 16);
    EXPECT_EQ(f.CloseStartHour, 24);
    EXPECT_EQ(f.FacArrive34Hour, 26);
}

TEST(DirectHitTimes, FloodFacilityTimelineRunsBackFromTheFlooding)
{
    World w;
    AddFacility(w, kFacFlood, 400, 6, 3, 8, 10);  // eye at hour 40
    // The buffer counts only when this switch is on at -1. Its length belongs to each location.
    w.evac.UseSafetyBuffer = -1;
    w.evac.EvacLocs[0].SafetyBufferHours = 2;
    ASSERT_TRUE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 0, 0, 0)));
    const FacilityRec& f = w.evac.Facilities[0];
    EXPECT_EQ(w.evac.EvacLocs[0].EyeArriveHour, 40);
    // The eye at hour 40 less the 10-hour lead gives flooding at 30. Closing takes 3 hours back to
    // 27 and evacuating 8 back to 19. Mobilizing takes 6 and the buffer 2, which gives 11.
    EXPECT_EQ(f.FloodHour, 30);
    EXPECT_EQ(f.CloseStartHour, 27);
    EXPECT_EQ(f.EvacuateStartHour, 19);
    EXPECT_EQ(f.MobilizeStartHour, 11);
    EXPECT_EQ(w.evac.EvacLocs[0].DecisionHour, 11);
}

TEST(DirectHitTimes, ClassBeyondItsTableIsReportedAndEndsTheRun)
{
    World w;
    w.table.Add(1, "Orleans", NorthLat(100), kLon0);
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    w.evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", 12));
    // The clearance table has four responses, so 5 is the first value beyond it.
    w.evac.EvacLocs[0].Response = 5;
    EXPECT_FALSE(w.Run(NorthboundTrack(kLat0, kLon0, 10.0f, 40, 20, 10)));
    // Exactly one message also shows that the second location was not tried. The size is asserted
    // first because the next line reads element 0.
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_TRUE(w.reporter.messages[0].contains("was generated in ComputeDirectHitTimes routine"));
    EXPECT_EQ(w.evac.EvacLocs[1].Arrive34Hour, 73) << "later locations keep their reset hours";
}

}  // namespace
