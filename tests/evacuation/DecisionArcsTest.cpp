// Decision-arc rings: the assumed speed, the radius and the ring shape from
// a straight track, facility rings and the legend texts.

#include <gtest/gtest.h>

#include <cmath>

#include "evacuation/DecisionArcs.h"
#include "evacuation/EvacFixtures.h"

namespace {

using namespace evacfix;

// A storm at 25N 90W moving north at speed, 34-kt radius r34 all round, and
// a county due north of it at distanceNm.
struct ArcWorld {
    TrackState track;
    CountyTable table = BaseTable();
    EvacState evac;
    ArcWorld(float speed, int r34, int distanceNm, float clearance)
    {
        track = NorthboundTrack(25.0f, 90.0f, speed, r34, 0, 0);
        // 60 nm make a degree of latitude, so 100 nm north is 26.67N. The name must match that of
        // the location, or no ring is planned.
        table.Add(1, "ORLEANS", 25.0f + distanceNm / 60.0f, 90.0f);
        evac.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", clearance));
        evac.EvacLocs[0].CategoryChosen = 3;
        evac.DecisionArcCount = 1;
        // The arc list counts from 1; slot 0 is not used, as the later {0, 0, 1, 2} for three arcs
        // also shows.
        evac.DecisionArcLocs[1] = 0;
    }
    // Planning changes evac as well: it stores the derived speed, the arrival hour and the last
    // label, so a test reads these only after Plan.
    DecisionArcPlan Plan() { return PlanDecisionArcs(evac, track, table.Counties, table.States, Advisory()); }
};

struct RingCase {
    const char* name;
    float speed;
    int r34;
    int distance;
    float clearance;
    int userSpeed;  // 0: the advisory's
    int radiusNm;
    int advySpeed;
    int arrive34;  // 55 = kept (the value set before)
};

class ArcRingCases : public testing::TestWithParam<RingCase> {};

// A county ring's radius is speed times clearance, with 1 nm as the least. A clearance of 10 hours
// at the user's 25 kt gives 250 nm, while a standing storm or a clearance of 0 would give 0 and is
// raised to 1.
TEST_P(ArcRingCases, RadiusFromSpeedAndLead)
{
    const RingCase& c = GetParam();
    ArcWorld w(c.speed, c.r34, c.distance, c.clearance);
    // A value that no case computes, so an arrival hour left alone can be told from a new one.
    w.evac.EvacLocs[0].Arrive34Hour = 55;
    if (c.userSpeed > 0) {
        w.evac.DecArcUserSpeedOn = -1;
        w.evac.DecArcUserSpeed = static_cast<int16_t>(c.userSpeed);
    }
    const DecisionArcPlan plan = w.Plan();
    ASSERT_EQ(plan.Rings.size(), 1u);
    EXPECT_EQ(plan.Rings[0].DistanceNm, c.distance);
    EXPECT_EQ(plan.Rings[0].RadiusNm, c.radiusNm);
    EXPECT_EQ(w.evac.DecArcAdvySpeed, c.advySpeed);
    EXPECT_EQ(w.evac.EvacLocs[0].Arrive34Hour, c.arrive34);
}

// Here i is the arrival hour less the clearance. In the first case winds arrive at (100 - 40) / 10
// = 6, so i = 6 - 3 = 3; by then the storm is 70 nm away, having covered 30 nm in 3 hours.
INSTANTIATE_TEST_SUITE_P(Examples, ArcRingCases,
                         testing::Values(
                             // 34-kt winds at hour 6; i = 3: (100 - 70) / 3 = 10 kt, R = 30.
                             RingCase{"Lead3", 10, 40, 100, 3, 0, 30, 10, 6},
                             // i = -2: the first hour's speed, R = 80.
                             RingCase{"Lead8", 10, 40, 100, 8, 0, 80, 10, 6},
                             // No arrival within 72 h: the 72-hour average; the arrival hour is kept.
                             RingCase{"NoArrival", 10, 40, 2000, 3, 0, 30, 10, 55},
                             // The user's speed sets the radius; the derived speed is still kept.
                             RingCase{"UserSpeed", 10, 40, 100, 10, 25, 250, 10, 6},
                             // A standing storm: S = 0 gives the least ring of 1 nm.
                             RingCase{"Standing", 0, 40, 100, 3, 0, 1, 0, 55},
                             // A clearance of 0 takes the average speed up to the arrival.
                             RingCase{"ZeroClearance", 10, 40, 100, 0, 0, 1, 10, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcRing, WidenedEastWestByTheLatitudeBand)
{
    // A radius of 60 nm is one degree, so the ring should reach exactly 26N and 24N.
    const ArcRingPoints p = ArcRing(25.0f, 90.0f, 60);
    // m = 9 east, 27 west, 36 north, 18 south.
    EXPECT_NEAR(p.Lon[8], 90.0 - 1.0 / 0.95, 1e-4);
    // Points lie 10 degrees apart and point m is stored at m - 1, so m = 27, due west, is at 26.
    // Dividing by 0.95 widens the ring because a degree of longitude is shorter here.
    EXPECT_NEAR(p.Lon[26], 90.0 + 1.0 / 0.95, 1e-4);
    EXPECT_NEAR(p.Lat[35], 26.0, 1e-4);
    EXPECT_NEAR(p.Lat[17], 24.0, 1e-4);
    EXPECT_NEAR(p.Lon[35], 90.0, 1e-4);
}

TEST(ArcRing, SouthernRingsCrossTheEquatorUnclamped)
{
    const ArcRingPoints p = ArcRing(-5.0f, 200.0f, 600);
    // 600 nm are 10 degrees, so the ring runs from 15S to 5N; a stop at the equator would flatten
    // its top.
    EXPECT_NEAR(p.Lat[17], -15.0, 1e-3);
    EXPECT_NEAR(p.Lat[35], 5.0, 1e-3);
}

TEST(DecisionArcPlan, ThreeCountyArcsAreLetteredAndAnyFloodingLocationWarns)
{
    ArcWorld w(10, 40, 100, 3);
    w.table.Add(2, "HANCOCK", 26.0f, 89.0f);
    w.table.Add(2, "HARRISON", 26.5f, 88.5f);
    w.evac.EvacLocs.push_back(CountyLoc("MS", "HANCOCK", 4));
    w.evac.EvacLocs.push_back(CountyLoc("MS", "HARRISON", 5));
    w.evac.DecisionArcCount = 3;
    w.evac.DecisionArcLocs = {0, 0, 1, 2};
    w.evac.EvacLocs[0].TideFloodBefore34 = -1;  // only the first floods
    const DecisionArcPlan plan = w.Plan();
    ASSERT_EQ(plan.Rings.size(), 3u);
    EXPECT_EQ(plan.LegendLines, 3);
    EXPECT_EQ(plan.Rings[0].RingLabel, "A");
    EXPECT_EQ(plan.Rings[2].RingLabel, "C");
    // Legend lines count from 1 while the rings count from 0.
    EXPECT_EQ(plan.Rings[1].LegendLine, 2);
    EXPECT_TRUE(plan.Rings[1].LegendText.startsWith("Decision Arc for: (B) HANCOCK MS ("));
    // One flooding location among the three is enough for the warning, even though it is not the
    // last one planned.
    EXPECT_TRUE(plan.TidalWarning);
    EXPECT_EQ(plan.LastLabel, "HARRISON MS");
    // The last label is kept in the state as well as in the plan.
    EXPECT_EQ(w.evac.DecisionArcLabel, "HARRISON MS");
}

TEST(DecisionArcPlan, OneCountyArcHasNoTagOrLetter)
{
    ArcWorld w(10, 40, 100, 3);
    const DecisionArcPlan plan = w.Plan();
    ASSERT_EQ(plan.Rings.size(), 1u);
    EXPECT_EQ(plan.LegendLines, 1);
    // The letters serve to tell several county arcs apart, so a single one goes without.
    EXPECT_TRUE(plan.Rings[0].RingLabel.isEmpty());
    EXPECT_EQ(plan.Rings[0].LegendText,
              "Decision Arc for: ORLEANS LA (Cat 1-2   ) - Evac Clearance Time  3 hours.. and Average Forward Speed "
              "of Storm  10 kts.");
    EXPECT_FALSE(plan.TidalWarning);
}

TEST(DecisionArcPlan, LocationWithoutCountyDrawsNothing)
{
    ArcWorld w(10, 40, 100, 3);
    w.evac.EvacLocs[0].LocName = "NOWHERE";
    // The flooding flag is set on purpose: a location that draws no ring must not raise the
    // warning either.
    w.evac.EvacLocs[0].TideFloodBefore34 = -1;
    const DecisionArcPlan plan = w.Plan();
    EXPECT_TRUE(plan.Rings.empty());
    EXPECT_FALSE(plan.TidalWarning);
    // A location that is not found is passed over and does not count as a failure.
    EXPECT_FALSE(plan.Failed);
}

TEST(DecisionArcPlan, FloodFacilityHasFourNestedRings)
{
    ArcWorld w(10, 40, 2000, 3);  // no arrival: S = 10 kt
    EvacLocRec fac = CountyLoc("LA", "ORLEANS", 0);
    // This flag sends the planning to the facility's hours; the clearance of 0 given above has no
    // part in the radii.
    fac.IsFacility = -1;
    fac.FacilityIndex = 0;
    fac.CategoryChosen = 3;
    w.evac.EvacLocs[0] = fac;
    FacilityRec f;
    f.FacKind = kFacFlood;
    f.MobilizeHours.fill(6);
    for (auto& a : f.EvacuateHours)
        for (auto& b : a)
            b.fill(12);
    f.CloseHours.fill(4);
    for (auto& k : f.FloodLeadHours)
        k.fill(3);
    w.evac.Facilities.push_back(f);
    const DecisionArcPlan plan = w.Plan();
    ASSERT_EQ(plan.Rings.size(), 4u);
    EXPECT_EQ(plan.Rings[0].RadiusNm, 250);  // (6 + 12 + 7) x 10
    // Each further ring drops the earliest step that is left: 12 + 4 + 3 = 19 hours, then 4 + 3 =
    // 7, then the flood lead of 3, each times 10 kt.
    EXPECT_EQ(plan.Rings[1].RadiusNm, 190);
    EXPECT_EQ(plan.Rings[2].RadiusNm, 70);
    EXPECT_EQ(plan.Rings[3].RadiusNm, 30);
    EXPECT_EQ(plan.Rings[3].RingLabel, "Flood");
    // The four rings belong to one location and share one legend line.
    EXPECT_EQ(plan.LegendLines, 1);
    EXPECT_EQ(plan.Rings[0].LegendText,
              "FLOOD ARCS (use EYE) for: ORLEANS LA - Hours: Mobilize  6 Evac 12  Close 4  Pre-Eye Flood 3 (Avg "
              "Speed 10 kt)");
}

TEST(DecisionArcPlan, FacilityWithoutMobilizingKeepsItsOuterRingUnlabelled)
{
    ArcWorld w(10, 40, 2000, 3);
    EvacLocRec fac = CountyLoc("LA", "ORLEANS", 0);
    fac.IsFacility = -1;
    fac.CategoryChosen = 2;
    w.evac.EvacLocs[0] = fac;
    FacilityRec f;
    f.FacKind = kFacNormal;
    for (auto& a : f.EvacuateHours)
        for (auto& b : a)
            b.fill(5);
    f.CloseHours.fill(2);
    w.evac.Facilities.push_back(f);
    const DecisionArcPlan plan = w.Plan();
    // There is no flood ring for this kind of facility, so three remain.
    ASSERT_EQ(plan.Rings.size(), 3u);
    // Nothing is set for mobilizing, so the outer ring is (5 + 2) x 10 = 70 nm. It stays in the
    // plan without a label, and the evacuation ring keeps its place at index 1.
    EXPECT_EQ(plan.Rings[0].RadiusNm, 70);
    EXPECT_TRUE(plan.Rings[0].RingLabel.isEmpty());
    EXPECT_EQ(plan.Rings[1].RingLabel, "Evac");
}

}  // namespace
