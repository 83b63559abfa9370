// Step 4 of the exercise wizard and the map picks: the default forecasts
// (10 degrees left of the next advisory at its speed), the leg speeds, Reset,
// the six adjustments with their whole-degree turns, and the picks of each
// step.

#include <gtest/gtest.h>

#include "ExerciseFixtures.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseTrackEdit.h"
#include "track/TrackGeometry.h"

using namespace extest;

namespace {

// Builds small exercises through the opening of step 4 and checks their points by measuring from
// the advisory's own position. In each ExerciseTrack row, entry 0 is that position and 1 to 5 are
// the forecast points; ExFcstOrig keeps the default points that Reset returns to. An adjustment
// reads ExAdjustType and moves the points of the current advisory, so both must be set before
// AdjustExerciseForecast runs. Bearings and distances come back as whole numbers, which is why
// most comparisons carry a tolerance. The map picks at the end go through UpdateExerciseTrack,
// whose effect depends on ExWizardStep.
int BearingTo(const ExPos& a, const ExPos& b)
{
    return ComputeBearing(a.Lat, a.Lon, b.Lat, b.Lon).Degrees;
}

// ComputeDistance takes longitude before latitude, the reverse of ComputeBearing above. Swapped
// arguments would still compile, since both are plain numbers.
int NmTo(const ExPos& a, const ExPos& b)
{
    return ComputeDistance(a.Lon, a.Lat, b.Lon, b.Lat).Nm;
}

// Circular difference of two bearings, degrees.
int TurnBetween(int from, int to)
{
    // The remainder keeps the sign of the difference, so d lies in -359..359 and one correction
    // below is enough to reach -180..180. From 355 to 5 the difference is -350, which becomes +10;
    // from 5 to 355 it is 350, which becomes -10.
    int d = (to - from) % 360;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Two advisories 6 hours apart at 25 N, the second 1.3 degrees of longitude
// west of the first: 74 nm, 12 knots, heading 270.
ExerciseState TwoWest()
{
    return Built(Pick{8, 1, 2005, 0, "25", "80"}, Pick{8, 1, 2005, 1, "25", "81.3"});
}

TEST(DefaultForecast, TenDegreesLeftOfTheNextAdvisoryAtItsSpeed)
{
    ExerciseState ex = TwoWest();
    ASSERT_EQ(ex.ExAdvyCount, 2);
    EXPECT_EQ(ex.ExAdvySpeed[1], 12);
    const ExPos at = ex.ExerciseTrack[1][0];
    EXPECT_EQ(at, (ExPos{25.0f, 80.0f}));
    // Distances at 12 knots: 108 nm is 9 hours of travel, then 21, 33, 45 and 69 hours. Entry 0
    // stands for the position itself and is not checked in the loop.
    const int expectNm[] = {0, 108, 252, 396, 540, 828};
    for (int p = 1; p <= 5; ++p) {
        const ExPos pt = ex.ExerciseTrack[1][p];
        // Placing and measuring are flat-earth steps of their own, and each
        // point is rounded to a tenth of a degree: within 1% and 4 nm.
        EXPECT_NEAR(NmTo(at, pt), expectNm[p], std::max(4.0, expectNm[p] * 0.01)) << p;
        // The next advisory lies at 270, and 10 degrees to the left of that is 260.
        EXPECT_NEAR(BearingTo(at, pt), 260, 1) << p;
        EXPECT_EQ(ex.ExFcstOrig[1][p], pt);
        EXPECT_EQ(ex.ExFcstCat[1][p], ex.ExAdvyCat[1]);
        // A latitude on a whole tenth is unchanged by rounding once it is multiplied by 10.
        EXPECT_FLOAT_EQ(pt.Lat * 10.0f, std::round(pt.Lat * 10.0f));
    }
    EXPECT_EQ(ExerciseMovementLabel(ex.ExAdvySpeed[1]), QStringLiteral(" 12( 14)"));
}

// The last advisory has no next one to head for, so it takes speed and heading from the leg that
// led to it: again 12 knots, and 270 less 10 degrees. The 8.3 nm allowed is 1% of 828.
TEST(DefaultForecast, LastAdvisoryGoesOnAsTheLegBeforeIt)
{
    ExerciseState ex = TwoWest();
    EXPECT_EQ(ex.ExAdvySpeed[2], ex.ExAdvySpeed[1]);
    const ExPos at = ex.ExerciseTrack[2][0];
    EXPECT_EQ(at, (ExPos{25.0f, 81.3f}));
    EXPECT_NEAR(BearingTo(at, ex.ExerciseTrack[2][5]), 260, 1);
    EXPECT_NEAR(NmTo(at, ex.ExerciseTrack[2][5]), 828, 8.3);
}

// With no distance between the advisories the speed is 0, so every point must stay exactly on the
// position, whatever bearing a zero-length leg yields.
TEST(DefaultForecast, AdvisoriesOnOnePositionGiveAStandingForecast)
{
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "25", "80"}, Pick{8, 1, 2005, 1, "25", "80"});
    EXPECT_EQ(ex.ExAdvySpeed[1], 0);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(ex.ExerciseTrack[1][p], (ExPos{25.0f, 80.0f})) << p;
}

TEST(DefaultForecast, StepFiveAndBackKeepsAdjustmentsStepThreeAndBackRebuilds)
{
    ExerciseState ex = TwoWest();
    ex.ExAdjustType = 1;
    AdjustExerciseForecast(ex);
    const auto adjusted = ex.ExerciseTrack[1];
    OpenExerciseStep4(ex);  // back from step 5: nothing marked
    EXPECT_EQ(ex.ExerciseTrack[1], adjusted);
    // Passing through step 3 makes the next opening of step 4 build the forecasts afresh, which
    // discards the adjustment.
    OpenExerciseStep3(ex);
    OpenExerciseStep4(ex);
    EXPECT_EQ(ex.ExerciseTrack[1][3], ex.ExFcstOrig[1][3]);
    // Shows that the adjustment had really moved point 3; otherwise the check above would also
    // pass with the adjustment kept.
    EXPECT_NE(ex.ExerciseTrack[1][3], adjusted[3]);
}

TEST(DefaultForecast, TablesFollowACountChangedAfterStepFourOpened)
{
    ExerciseState ex = TwoWest();
    // Back to step 2 with a later end: three more advisories, and step 1 is
    // not reopened, so the tables are not marked for re-creation.
    RecordingReporter r;
    OpenExercisePickStep(ex, 2, -5, -4);
    // The end moves from 6 to 24 hours after the start, so the count grows from 2 to 5 and the
    // tables built for two advisories are too short.
    ASSERT_TRUE(StoreExercisePick(ex, 2, Entry(Pick{8, 2, 2005, 0, "25", "81.3"}), r));
    OpenExerciseStep3(ex);
    OpenExerciseStep4(ex);
    ASSERT_EQ(ex.ExAdvyCount, 5);
    ASSERT_TRUE(ExerciseForecastTablesFit(ex));
    EXPECT_EQ(ex.ExerciseTrack[5][0], (ExPos{25.0f, 81.3f}));
    EXPECT_EQ(ex.ExAdvySpeed[5], ex.ExAdvySpeed[4]);
}

TEST(LegSpeeds, FromThePointsAsTheyStand)
{
    ExerciseState ex = TwoWest();
    for (int leg = 1; leg <= 5; ++leg)
        EXPECT_NEAR(ExerciseLegKnots(ex, 1, leg), 12, 1) << leg;
    // Leg 0 does not exist and advisory 3 is past the count of 2; both must give 0 instead of
    // reading outside the forecast.
    EXPECT_EQ(ExerciseLegKnots(ex, 1, 0), 0);
    EXPECT_EQ(ExerciseLegKnots(ex, 3, 1), 0);
}

TEST(Reset, BringsBackTheDefaultPoints)
{
    ExerciseState ex = TwoWest();
    ex.ExCurAdvy = 2;
    ex.ExAdjustType = 5;
    AdjustExerciseForecast(ex);
    // Stops the test if the rotation left the point in place, as the loop below would then pass
    // without any reset.
    ASSERT_NE(ex.ExerciseTrack[2][4], ex.ExFcstOrig[2][4]);
    ResetExerciseForecast(ex);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(ex.ExerciseTrack[2][p], ex.ExFcstOrig[2][p]);
}

// A forecast placed by hand along one azimuth at the given ranges (nm).
ExerciseState AlongAzimuth(int azimuth, std::array<int, 5> rangesNm)
{
    ExerciseState ex = TwoWest();
    ex.ExCurAdvy = 1;
    const ExPos at = ex.ExerciseTrack[1][0];
    for (int p = 1; p <= 5; ++p) {
        ExPos& pt = ex.ExerciseTrack[1][p];
        double lat = 0, lon = 0;
        // Ranges are given in degrees of 60 nm, so 108 nm goes in as 1.8. The results come out as
        // doubles and are stored unrounded, unlike the default points.
        ComputeAzRanLatLon(azimuth, rangesNm[p - 1] / 60.0, at.Lat, at.Lon, lat, lon);
        pt.Lat = static_cast<float>(lat);
        pt.Lon = static_cast<float>(lon);
    }
    return ex;
}

// One adjustment applied to a straight forecast. Turn[p - 1] belongs to point p, because the
// position at index 0 never turns.
struct TurnCase {
    const char* Name;
    int Azimuth;
    int Type;
    std::array<int, 5> Turn;  // expected turn of points 1..5, degrees (+ clockwise)
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

// Compares two copies of one forecast, one re-placed with type 0 and one with the type under test,
// so the drift of placing and measuring cancels out and only the turn remains.
TEST_P(Turns, WholeDegreeTurnsOfEveryPoint)
{
    const TurnCase& c = GetParam();
    ExerciseState ex = AlongAzimuth(c.Azimuth, {108, 252, 396, 540, 828});
    // Placing a point at an azimuth and reading its bearing back differ by a
    // degree or two on the flat earth; the same points re-placed with no
    // adjustment show where the unturned forecast reads.
    ExerciseState plain = ex;
    plain.ExAdjustType = 0;
    AdjustExerciseForecast(plain);
    const ExPos at = ex.ExerciseTrack[1][0];
    ex.ExAdjustType = static_cast<int16_t>(c.Type);
    AdjustExerciseForecast(ex);
    for (int p = 1; p <= 5; ++p) {
        // A plain subtraction would fail across north: a point going from 355 to 5 would read as
        // -350 instead of 10.
        const int turned = TurnBetween(BearingTo(at, plain.ExerciseTrack[1][p]), BearingTo(at, ex.ExerciseTrack[1][p]));
        EXPECT_NEAR(turned, c.Turn[p - 1], 1) << c.Name << " point " << p;
    }
}

// Types 5 and 6 turn all points alike by 10 degrees, while 3 and 4 turn the farther points more.
// The azimuths near 0 and 360 force a wrap: 5 - 10 must become 355, and a bend from 355 passes
// north at the third point, 355 + 6 = 1. The names label the test cases, so they must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Adjustments, Turns,
                         ::testing::Values(TurnCase{"RotateLeftAtFive", 5, 5, {-10, -10, -10, -10, -10}},
                                           TurnCase{"RotateRightAt355", 355, 6, {10, 10, 10, 10, 10}},
                                           TurnCase{"RotateRightAt350", 350, 6, {10, 10, 10, 10, 10}},
                                           TurnCase{"BendLeft", 300, 3, {-2, -4, -6, -8, -11}},
                                           TurnCase{"BendRight", 120, 4, {2, 4, 6, 8, 11}},
                                           TurnCase{"BendRightAcrossNorth", 355, 4, {2, 4, 6, 8, 11}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Measures against point 1 rather than a fixed 57 degrees, so a drift shared by all points does
// not matter; only a spread between them fails.
TEST(Adjust, RotateKeepsThePointsOnOneBearing)
{
    ExerciseState ex = AlongAzimuth(47, {108, 252, 396, 540, 828});
    ex.ExAdjustType = 6;
    AdjustExerciseForecast(ex);
    ex.ExAdjustType = 1;
    AdjustExerciseForecast(ex);
    const ExPos at = ex.ExerciseTrack[1][0];
    const int first = BearingTo(at, ex.ExerciseTrack[1][1]);
    for (int p = 2; p <= 5; ++p)
        EXPECT_NEAR(BearingTo(at, ex.ExerciseTrack[1][p]), first, 1) << p;
}

TEST(Adjust, BendLeftThenRightComesBack)
{
    ExerciseState ex = AlongAzimuth(200, {108, 252, 396, 540, 828});
    // Two re-placements without adjustment carry the same flat-earth drift.
    ExerciseState plain = ex;
    plain.ExAdjustType = 0;
    AdjustExerciseForecast(plain);
    AdjustExerciseForecast(plain);
    ex.ExAdjustType = 3;
    AdjustExerciseForecast(ex);
    ex.ExAdjustType = 4;
    AdjustExerciseForecast(ex);
    const ExPos at = ex.ExerciseTrack[1][0];
    for (int p = 1; p <= 5; ++p) {
        EXPECT_NEAR(BearingTo(at, ex.ExerciseTrack[1][p]), BearingTo(at, plain.ExerciseTrack[1][p]), 1) << p;
        EXPECT_NEAR(NmTo(at, ex.ExerciseTrack[1][p]), NmTo(at, plain.ExerciseTrack[1][p]), 2) << p;
    }
}

// Ranges in nm before the adjustment and the distances expected after it, both for points 1 to 5.
struct StretchCase {
    int Type;
    std::array<int, 5> Ranges;
    std::array<double, 5> Expected;
};

class Stretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretch, DistancesScaledFromWholeMiles)
{
    const StretchCase& c = GetParam();
    ExerciseState ex = AlongAzimuth(90, c.Ranges);
    const ExPos at = ex.ExerciseTrack[1][0];
    ex.ExAdjustType = static_cast<int16_t>(c.Type);
    AdjustExerciseForecast(ex);
    for (int p = 1; p <= 5; ++p)
        EXPECT_NEAR(NmTo(at, ex.ExerciseTrack[1][p]), c.Expected[p - 1], 1.5) << p;
}

// Type 1 lengthens by a tenth and type 2 shortens by a tenth: 233 nm becomes 256.3 or 209.7. The
// 1.5 nm allowed covers reading the distances in whole miles.
INSTANTIATE_TEST_SUITE_P(Scales, Stretch,
                         ::testing::Values(StretchCase{1, {100, 233, 366, 500, 800}, {110, 256.3, 402.6, 550, 880}},
                                           StretchCase{2, {100, 233, 366, 500, 800}, {90, 209.7, 329.4, 450, 720}}));

TEST(Adjust, PointOnThePositionStaysThere)
{
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "25", "80"}, Pick{8, 1, 2005, 1, "25", "80"});
    // The six types run one after another on the same exercise without a reset, so even a small
    // shift from one of them would remain and show at the end.
    for (int type = 1; type <= 6; ++type) {
        ex.ExAdjustType = static_cast<int16_t>(type);
        AdjustExerciseForecast(ex);
    }
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(ex.ExerciseTrack[1][p], (ExPos{25.0f, 80.0f}));
}

TEST(MapPick, StepsOneAndTwoTakeThePickUnrounded)
{
    ExerciseState ex;
    ex.ExWizardStep = 1;
    // The pick passes longitude first, while ExPos holds latitude first.
    UpdateExerciseTrack(ex, 81.234f, 26.789f);
    EXPECT_EQ(ex.ExFirstPos, (ExPos{26.789f, 81.234f}));
    EXPECT_EQ(ex.ExRefillTrack, -1);
    // Cleared so that the pick in step 2 has to set the flag again by itself.
    ex.ExRefillTrack = 0;
    ex.ExWizardStep = 2;
    UpdateExerciseTrack(ex, 90.0f, 30.0f);
    EXPECT_EQ(ex.ExLastPos, (ExPos{30.0f, 90.0f}));
    EXPECT_EQ(ex.ExRefillTrack, -1);
}

TEST(MapPick, StepThreeMovesTheCurrentAdvisoryOnly)
{
    ExerciseState ex;
    RecordingReporter r;
    ASSERT_TRUE(PickSteps(ex, Pick{8, 1, 2005, 0, "20", "60"}, Pick{8, 2, 2005, 2, "26", "72"}, r));
    OpenExerciseStep3(ex);
    ASSERT_EQ(ex.ExAdvyCount, 7);
    // With all marks cleared, a mark found after the pick can only come from the pick.
    for (int k = 1; k <= 7; ++k)
        ex.ExFcstRebuild[k] = 0;
    const ExerciseState before = ex;
    ex.ExCurAdvy = 5;
    UpdateExerciseTrack(ex, 75.5f, 28.25f);
    for (int k = 1; k <= 7; ++k) {
        if (k == 5)
            continue;
        EXPECT_EQ(ex.ExAdvyLat[k], before.ExAdvyLat[k]);
        EXPECT_EQ(ex.ExAdvyLon[k], before.ExAdvyLon[k]);
        EXPECT_EQ(ex.ExFcstRebuild[k], 0);
    }
    EXPECT_FLOAT_EQ(ex.ExAdvyLat[5], 28.25f);
    EXPECT_FLOAT_EQ(ex.ExAdvyLon[5], 75.5f);
    EXPECT_EQ(ex.ExAdvyCat[5], before.ExAdvyCat[5]);
    EXPECT_EQ(ex.ExFcstRebuild[5], -1);
}

TEST(MapPick, StepFiveSwitchesTheNearestAdvisory)
{
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "20", "60"}, Pick{8, 1, 2005, 3, "20", "63"});
    ASSERT_EQ(ex.ExAdvyCount, 4);
    ex.ExWizardStep = 5;
    // Advisories 3 and 4 at 62 and 63 W: exactly halfway goes to 3.
    UpdateExerciseTrack(ex, 62.5f, 20.0f);
    EXPECT_EQ(ex.ExIntermWanted[3], -1);
    EXPECT_EQ(ex.ExIntermWanted[4], 0);
    UpdateExerciseTrack(ex, 62.1f, 20.2f);
    EXPECT_EQ(ex.ExIntermWanted[3], 0);
    UpdateExerciseTrack(ex, 59.0f, 19.0f);
    EXPECT_EQ(ex.ExIntermWanted[1], -1);
}

}  // namespace
