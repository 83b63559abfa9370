// The decision-time alert check, the error-cone test and the details texts.

#include <gtest/gtest.h>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/DecisionAlert.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacFixtures.h"

using namespace evacfix;

namespace {

// Checks when the decision-time alert comes up, by placing one county at a chosen distance from a
// storm that moves due north. With a radius of 40 nm and 10 kt, 34-kt winds arrive at (distance -
// 40) / 10 hours, and the decision hour is that less the clearance time. AlertWorld keeps the
// tables and the state: Setup must run before Check, unless a test fills them itself. The cone
// tests call ComputeCountyInErrorCone directly, and the details tests set the arrival hours by
// hand, so they need no track.
constexpr float kLat0 = 25.0f;
// Longitudes are positive to the west, so a place further east has a smaller number.
constexpr float kLon0 = 90.0f;
// Mean errors in nautical miles; dividing by 60 gives the cone radii in degrees.
const AvgErrTable kAtlErr{{20, 45, 81, 116, 150, 225, 235}};

struct AlertWorld {
    CountyTable table = BaseTable();
    // Hour 0 of every decision and arrival hour; the details texts count from this 10 AM.
    TimeArrays times = MakeTimes(QDateTime(QDate(2005, 8, 28), QTime(10, 0)), "CDT");
    EvacState evac;
    RecordingReporter reporter;
    // A copy, so a test can change the cone width without touching the shared table.
    AvgErrTable err = kAtlErr;

    // The alert location: a county due north at distanceNm (lonOffsetDeg east).
    void Setup(int distanceNm, float clearance, float lonOffsetDeg = 0)
    {
        // Clearing both lists makes Setup repeatable and fixes the indices: the county is 0 and
        // the alert location 1.
        table.Counties.clear();
        // A degree of latitude is 60 nm, so 100 nm north adds 1.67 degrees.
        evac.AlertCountyIdx =
            static_cast<int16_t>(table.Add(1, "Orleans", kLat0 + distanceNm / 60.0f, kLon0 - lonOffsetDeg));
        evac.EvacLocs.clear();
        evac.EvacLocs.push_back(CountyLoc("LA", "Jefferson", 30));  // another location
        evac.EvacLocs.push_back(CountyLoc("LA", "Orleans", clearance));
        evac.AlertEvacLoc = 1;
        FillEvacClassNames(evac);
    }
    AlertAction Check(const TrackState& track)
    {
        return CheckDecisionAlert(evac, track, times.View(), table.Counties, table.States, {}, Advisory(), err,
                                  reporter);
    }
};

TrackState Approach(float speed = 10)
{
    return NorthboundTrack(kLat0, kLon0, speed, 40, 20, 10);
}

// A decision of 73 stands for winds that do not arrive within the 72 hours.
struct WindowCase {
    const char* name;
    int distanceNm;
    float clearance;
    int decision;
    bool alert;
};

class AlertWindow : public testing::TestWithParam<WindowCase> {};

// Both ends of the window count as inside. At 100 nm winds arrive at hour 6: a clearance of 18
// gives -12 and shows the alert, while 19 gives -13 and closes it. At 160 nm they arrive at hour
// 12, so no clearance at all gives 12, the upper end.
TEST_P(AlertWindow, WithinTwelveHoursOfTheDecision)
{
    const WindowCase& c = GetParam();
    AlertWorld w;
    w.Setup(c.distanceNm, c.clearance);
    // The selection differs from the alert location, so a check that failed to restore it would
    // leave 1 here.
    w.evac.SelectedEvacLoc = 0;
    const AlertAction a = w.Check(Approach());
    EXPECT_EQ(w.evac.EvacLocs[1].DecisionHour, c.decision);
    EXPECT_EQ(a, c.alert ? AlertAction::Show : AlertAction::Close);
    EXPECT_EQ(w.evac.SelectedEvacLoc, 0) << "the selection is given back";
    EXPECT_EQ(w.evac.SingleEvacLocOnly, 0);
    // A location that no check has touched holds 0, as AlertsSwitchedOffStayOff shows, so 73 was
    // put in by the check as the value for no arrival.
    EXPECT_EQ(w.evac.EvacLocs[0].Arrive34Hour, 73) << "only the alert location was computed";
}

// 40 nm radius, 10 kt: 34-kt winds at (distance - 40) / 10 hours.
INSTANTIATE_TEST_SUITE_P(Cases, AlertWindow,
                         testing::Values(WindowCase{"Minus12", 100, 18, -12, true}, WindowCase{"Zero", 100, 6, 0, true},
                                         WindowCase{"Plus12", 160, 0, 12, true},
                                         WindowCase{"Minus13", 100, 19, -13, false},
                                         WindowCase{"Plus13", 170, 0, 13, false},
                                         WindowCase{"NeverReached", 900, 0, 73, false}),
                         [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// Advisories 6 hours apart of a storm closing at 10 kt: the alert comes up
// 12 hours before the decision time and goes 12 hours after it.
TEST(DecisionAlert, RaisedAndWithdrawnAsTheAdvisoriesGoBy)
{
    AlertWorld w;
    // The first decision hour is (460 - 40) / 10 - 24 = 18, too early for an alert.
    w.Setup(460, 24);
    std::vector<AlertAction> got;
    // Six hours at 10 kt are 60 nm, so each of the eight steps lowers the decision hour by 6.
    for (int distance = 460; distance >= 40; distance -= 60) {
        // The county is moved towards the storm, not the storm towards the county. All other state
        // carries on from one check to the next.
        w.table.Counties[0].RefLat.fill(kLat0 + distance / 60.0f);
        got.push_back(w.Check(Approach()));
    }
    // Decision hours 18, 12, 6, 0, -6, -12, -18, -24.
    const std::vector<AlertAction> expect{AlertAction::Close, AlertAction::Show, AlertAction::Show,
                                          AlertAction::Show,  AlertAction::Show, AlertAction::Show,
                                          AlertAction::Close, AlertAction::Close};
    EXPECT_EQ(got, expect);
}

TEST(DecisionAlert, AlertsSwitchedOffStayOff)
{
    AlertWorld w;
    w.Setup(100, 6);
    w.evac.AlertEnabled = 0;
    // Switched off means Close and not NoChange, so an alert already on the screen goes away.
    EXPECT_EQ(w.Check(Approach()), AlertAction::Close);
    EXPECT_EQ(w.evac.EvacLocs[1].Arrive34Hour, 0) << "no computation ran";
}

TEST(DecisionAlert, NoAlertLocationChangesNothing)
{
    AlertWorld w;
    w.Setup(100, 6);
    w.evac.AlertEvacLoc = -1;
    EXPECT_EQ(w.Check(Approach()), AlertAction::NoChange);
    // There are two locations, so 2 is the first index past the end; it is treated like -1, no
    // location.
    w.evac.AlertEvacLoc = 2;
    EXPECT_EQ(w.Check(Approach()), AlertAction::NoChange);
}

// 30 nm east of the track: inside the cone of doubled width, outside the normal one.
TEST(DecisionAlert, DoubledConeOnlyRaisesWithoutTheAdditionalNote)
{
    AlertWorld w;
    // A constant 20 nm makes the doubled cone 40 nm wide to each side, and 30 nm lies between the
    // two.
    w.err.Nm.fill(20);
    // 30 nm are half a degree; dividing by 0.92 allows for the shorter degree of longitude at this
    // latitude.
    w.Setup(100, 6, 0.5f / 0.92f);
    // Set beforehand, so that the 0 below must come from the check.
    w.evac.AlertInErrorCone = -1;
    EXPECT_EQ(w.Check(Approach()), AlertAction::Show);
    EXPECT_EQ(w.evac.AlertInErrorCone, 0);
    // About 0.1 x 0.92 x 60 = 5.5 nm off the track, inside the normal cone too.
    w.Setup(100, 6, 0.1f);
    EXPECT_EQ(w.Check(Approach()), AlertAction::Show);
    EXPECT_EQ(w.evac.AlertInErrorCone, -1);
}

TEST(DecisionAlert, FloodFacilityKeepsItsTimelineDecision)
{
    AlertWorld w;
    // The location names its state by postal code, so the county's state row needs the same code
    // to be found.
    w.table.States[2].PostalCode = "MS";
    w.evac.AlertCountyIdx = static_cast<int16_t>(w.table.Add(2, "Refinery", kLat0 + 400 / 60.0f, kLon0));
    FacilityRec f;
    f.FacKind = kFacFlood;
    f.MobilizeHours.fill(6);
    f.CloseHours.fill(3);
    // Every entry gets the same hours, so the result does not depend on which category or class is
    // looked up.
    for (auto& k : f.FloodLeadHours)
        k.fill(11);
    for (auto& a : f.EvacuateHours)
        for (auto& b : a)
            b.fill(8);
    // The list takes a copy of f, so the later change of the lead hours has to go through the
    // list.
    w.evac.Facilities.push_back(f);
    EvacLocRec loc = CountyLoc("MS", "Refinery", 17);
    loc.IsFacility = -1;
    w.evac.EvacLocs.push_back(loc);
    w.evac.AlertEvacLoc = 0;
    // Eye at hour 40: flooding 29, closing 26, evacuating 18, mobilizing 12 =
    // the decision; 34-kt winds at 36 minus 17 hours would have said 19.
    EXPECT_EQ(w.Check(Approach()), AlertAction::Show);
    EXPECT_EQ(w.evac.EvacLocs[0].DecisionHour, 12);
    for (auto& k : w.evac.Facilities[0].FloodLeadHours)
        k.fill(10);
    EXPECT_EQ(w.Check(Approach()), AlertAction::Close) << "hour 40 - 10 - 3 - 8 - 6 = 13 is more than 12 hours ahead";
}

struct ConeCase {
    const char* name;
    float lonOffsetNm;  // east of the track line, at 27N
    int lastFcstHour;
    int expect;
};

TEST(ComputeCountyInErrorCone, InsideStrictlyAndFromTheFirstHour)
{
    RecordingReporter rep;
    CountyTable t = BaseTable();
    TrackState track = NorthboundTrack(kLat0, kLon0, 10, 40, 20, 10);
    AvgErrTable err;
    // The same error for every hour keeps the radius constant, so only the distance decides.
    err.Nm.fill(30);
    // 120 nm north at 27N: 30 nm east of the track's hour-12 position.
    t.Add(1, "Orleans", kLat0 + 2.0f, kLon0 - 0.5f / 0.92f);
    float factor = 1;
    // The result is the first hour at which the county is inside, or -1. Here 30 nm against a
    // radius of 30 fails, as the test is strict.
    EXPECT_EQ(ComputeCountyInErrorCone(factor, 0, track, t.Counties, err, rep), -1)
        << "exactly at the radius is not inside";
    factor = 0;
    err.Nm.fill(31);
    // At hour 12 the county is 30 nm off, inside 31. An hour earlier the storm is also 10 nm short
    // of its latitude, which makes 31.6 nm, so 12 is the first hour.
    EXPECT_EQ(ComputeCountyInErrorCone(factor, 0, track, t.Counties, err, rep), 12);
    EXPECT_EQ(factor, 1.0f) << "a factor not above 0 becomes 1";
    // An index of -1 asks for no county and passes silently; 5 is past the end of the list and is
    // reported, with the same result.
    EXPECT_EQ(ComputeCountyInErrorCone(factor, -1, track, t.Counties, err, rep), -1);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(ComputeCountyInErrorCone(factor, 5, track, t.Counties, err, rep), -1);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], "error in risk profile routine ComputeCountyInErrorCone");
}

TEST(ComputeCountyInErrorCone, RadiiInterpolatedAndHeldAfterTheLastHour)
{
    RecordingReporter rep;
    TrackState track = NorthboundTrack(kLat0, kLon0, 10, 40, 20, 10);
    // The forecast ends at hour 48, so later radii keep the value reached there.
    track.LastFcstHour = 48;
    std::array<float, kEvacHours> radii{};
    float factor = 2;
    // No county is given: this call is made for the radii alone.
    ComputeCountyInErrorCone(factor, -1, track, {}, kAtlErr, rep, &radii);
    EXPECT_FLOAT_EQ(radii[0], 20.0f / 60 * 2);
    // The 45 nm apply at hour 9 and the 81 nm at hour 21, so hour 15 is half way at 63 nm: 63 / 60
    // x 2 = 2.1 degrees.
    EXPECT_NEAR(radii[15], ((81.0f - 45) / 12 * 6 + 45) / 60 * 2, 1e-5);
    // Hour 48 is 3 of 24 hours past the 150 nm at hour 45: 159.375 nm, or 5.3125 degrees when
    // doubled.
    EXPECT_NEAR(radii[48], ((225.0f - 150) / 24 * 3 + 150) / 60 * 2, 1e-5);
    EXPECT_FLOAT_EQ(radii[72], radii[48]);
}

TEST(FormatAlertDateTime, HourWeekdayMonthDay)
{
    // An hour in figures has a blank before it, even with two digits as in the 11 PM further down;
    // Mid and Noon have none.
    EXPECT_EQ(FormatAlertDateTime(QDateTime(QDate(2003, 8, 5), QTime(14, 0)), "EDT"), " 2 PM EDT  Tue Aug 5");
    EXPECT_EQ(FormatAlertDateTime(QDateTime(QDate(2003, 9, 14), QTime(0, 0)), "EDT"), "Mid EDT  Sun Sep 14");
    EXPECT_EQ(FormatAlertDateTime(QDateTime(QDate(2003, 9, 14), QTime(12, 0)), "EDT"), "Noon EDT  Sun Sep 14");
    EXPECT_EQ(FormatAlertDateTime(QDateTime(QDate(2003, 9, 14), QTime(9, 0)), "EDT"), " 9 AM EDT  Sun Sep 14");
}

TEST(AlertDetails, Texts)
{
    AlertWorld w;
    w.Setup(100, 6);
    w.evac.EvacLocs[1].Arrive34Hour = 6;
    w.evac.EvacLocs[1].CategoryInUse = 3;
    EvacAdvisory a = Advisory("KATRINA", 7);
    // The number is cut to its last two digits and filled up with a zero: 123 gives 23 and 7 gives
    // 07. Kind 3 adds an A.
    struct Case {
        int number, kind;
        const char* suffix;
    } cases[] = {{7, 1, "07"}, {12, 1, "12"}, {7, 3, "07A"}, {123, 1, "23"}};
    for (const Case& c : cases) {
        a.AdvyNumber = static_cast<int16_t>(c.number);
        a.AdvyKind = static_cast<int16_t>(c.kind);
        const AlertDetails d = FillAlertDetails(w.evac, w.times.View(), a);
        EXPECT_EQ(
            d.AlertIsFor,
            QString("This Alert is for LA  ORLEANS              based on NHC Advisory for KATRINA # ") + c.suffix);
    }
    const AlertDetails d = FillAlertDetails(w.evac, w.times.View(), a);
    EXPECT_EQ(d.CatSettings, "SS Category:    3");
    EXPECT_EQ(d.OccupancySettings, "Occupancy:   Medium    ");
    EXPECT_EQ(d.ResponseSettings, "Response:   Medium    ");
    EXPECT_EQ(d.ClearanceTime, " 6 hours");
    // Winds at hour 6 less a clearance of 6 hours put the decision at the advisory time itself.
    EXPECT_EQ(d.TimeOffset, " 0 hours");
    EXPECT_EQ(d.WindArrive, " 4 PM CDT  Sun Aug 28");

    w.evac.UseSafetyBuffer = -1;
    w.evac.EvacLocs[1].SafetyBufferHours = 11;
    // The buffer joins the clearance: 6 + 11 = 17 hours, and 6 - 17 = -11, so the decision time
    // has passed.
    const AlertDetails past = FillAlertDetails(w.evac, w.times.View(), a);
    EXPECT_EQ(past.ClearanceTime, " 17 hours");
    EXPECT_EQ(past.TimeOffset, "-11 hrs (past)");
    EXPECT_EQ(past.DecisionTime, " 11 PM CDT  Sat Aug 27") << "eleven hours before the advisory time";
    // FillAlertDetails also writes the decision hour back into the state, which is why it is not a
    // mere formatter.
    EXPECT_EQ(w.evac.EvacLocs[1].DecisionHour, -11);

    w.evac.UseSafetyBuffer = 0;
    w.evac.EvacLocs[1].Arrive34Hour = 10;
    // The 11 buffer hours are still stored but no longer counted: 10 - 6 = 4.
    EXPECT_EQ(FillAlertDetails(w.evac, w.times.View(), a).TimeOffset, "+ 4 hours");
}

}  // namespace
