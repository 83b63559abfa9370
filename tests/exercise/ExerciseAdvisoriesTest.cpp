// The exercise as advisory records: record list with intermediates, the UTC
// base time, the category table's winds, pressure and radii turned to the
// motion of each point, the storm types and east longitudes of the basin,
// the name field and the 150-record limit.

#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/Reporter.h"
#include "exercise/ExerciseAdvisories.h"
#include "exercise/ExerciseState.h"

namespace {

// n advisories 6 hours apart from start (local standard time), each moving
// north-west by half a degree per point, all of category cat.
ExerciseState Manual(int n, const QDateTime& start, int cat = 1)
{
    // The tables count advisories from 1, so they have n + 1 slots and slot 0 stays unused. A
    // table added here needs the same size; a track shorter than the count makes the build fail.
    ExerciseState ex;
    ex.ExAdvyCount = static_cast<int16_t>(n);
    const auto size = static_cast<size_t>(n) + 1;
    ex.ExAdvyLat.assign(size, 0);
    ex.ExAdvyLon.assign(size, 0);
    ex.ExAdvyCat.assign(size, 0);
    ex.ExFcstRebuild.assign(size, 0);
    ex.ExIntermWanted.assign(size, 0);
    ex.ExerciseTrack.assign(size, {});
    ex.ExFcstOrig.assign(size, {});
    ex.ExFcstCat.assign(size, {});
    ex.ExAdvySpeed.assign(size, 0);
    ex.ExStartTime = start;
    for (int k = 1; k <= n; ++k) {
        const auto K = static_cast<size_t>(k);
        // Longitude is west-positive, so a growing value moves west. Advisory 1 starts at 20.5,
        // 60.5 and its point 2 lies at 21.5, 61.5.
        ex.ExAdvyLat[K] = 20.0f + 0.5f * static_cast<float>(k);
        ex.ExAdvyLon[K] = 60.0f + 0.5f * static_cast<float>(k);
        ex.ExAdvyCat[K] = static_cast<int16_t>(cat);
        // Speeds run 11, 12, 13 and so on, so the speed of a record shows which advisory it came
        // from.
        ex.ExAdvySpeed[K] = static_cast<int16_t>(10 + k);
        for (int p = 0; p < kExPointCount; ++p) {
            ex.ExerciseTrack[K][static_cast<size_t>(p)] =
                ExPos{ex.ExAdvyLat[K] + 0.5f * static_cast<float>(p), ex.ExAdvyLon[K] + 0.5f * static_cast<float>(p)};
            ex.ExFcstCat[K][static_cast<size_t>(p)] = static_cast<int16_t>(cat);
        }
    }
    return ex;
}

// The digits are local standard time. Qt::UTC just keeps the daylight rules of the host machine
// out of them; the build makes the real UTC from stdOffset, 04:00 plus 5 hours = 09:00.
const QDateTime kAug1 = QDateTime(QDate(2005, 8, 1), QTime(4, 0), Qt::UTC);

// ex is not const because the build rounds its track positions in place. A failed build is noted
// with EXPECT, since ASSERT cannot be used in a function that returns a value, and empty records
// go back so that the calling test reaches its own checks.
ExerciseRecords Build(ExerciseState& ex, int basin = 1, int stdOffset = -5, int dstOffset = -4)
{
    RecordingReporter r;
    std::optional<ExerciseRecords> recs = BuildExerciseRecords(ex, stdOffset, dstOffset, basin, r);
    EXPECT_TRUE(recs.has_value()) << r.messages.join('|').toStdString();
    return recs.value_or(ExerciseRecords{});
}

TEST(Records, OnePerAdvisorySixHoursApart)
{
    ExerciseState ex = Manual(5, kAug1);
    ex.ExIntermWanted[5] = -1;  // on the last advisory: nothing follows it
    const ExerciseRecords out = Build(ex);
    ASSERT_EQ(out.Count, 5);
    for (int r = 1; r <= 5; ++r) {
        const AdvyRec& rec = out.Recs[r];
        EXPECT_EQ(rec.AdvyKind, 1);
        EXPECT_EQ(rec.AdvyNumber, r);
        // 04 EST is 09 UTC.
        EXPECT_EQ(rec.AdvyHour, (9 + 6 * (r - 1)) % 24) << r;
        // The hours run 9, 15, 21 and then 27, which is 03 on day 2.
        EXPECT_EQ(rec.AdvyDay, r <= 3 ? 1 : 2) << r;
        EXPECT_EQ(rec.AdvyMonth, 8);
        // The records carry no year, and speed and direction stay 0; the speeds are worked out
        // separately by ExerciseRecordSpeeds.
        EXPECT_EQ(rec.AdvyYear, 0);
        EXPECT_EQ(rec.MoveSpeed, 0);
        EXPECT_EQ(rec.MoveDir, 0);
    }
    // The slot after the last record must still be at its default, which shows that the request on
    // advisory 5 wrote nothing there.
    EXPECT_TRUE(out.Recs[6] == AdvyRec{});
}

TEST(Records, IntermediateHalfwayThreeHoursLater)
{
    ExerciseState ex = Manual(4, kAug1);
    // -1 asks for an intermediate after advisory 2, which makes 4 + 1 = 5 records. It repeats
    // number 2 with kind 3, so a number alone does not identify a record, and from there on the
    // record index runs one ahead of the advisory number.
    ex.ExIntermWanted[2] = -1;
    const ExerciseRecords out = Build(ex);
    ASSERT_EQ(out.Count, 5);
    const int numbers[] = {0, 1, 2, 2, 3, 4};
    const int kinds[] = {0, 1, 1, 3, 1, 1};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(out.Recs[r].AdvyNumber, numbers[r]) << r;
        EXPECT_EQ(out.Recs[r].AdvyKind, kinds[r]) << r;
    }
    // The intermediate differs from its full advisory in time and current position. Wind, radii,
    // pressure and the forecast points are carried over unchanged, so the forecast is not moved on
    // by three hours.
    const AdvyRec& full = out.Recs[2];
    const AdvyRec& inter = out.Recs[3];
    EXPECT_EQ(inter.AdvyHour, full.AdvyHour + 3);
    EXPECT_FLOAT_EQ(inter.Points[0].Lat, 21.3f);  // halfway between 21.0 and 21.5, to a tenth
    EXPECT_FLOAT_EQ(inter.Points[0].Lon, 61.3f);
    EXPECT_EQ(inter.Points[0].MaxWind, full.Points[0].MaxWind);
    EXPECT_EQ(inter.Points[0].R34, full.Points[0].R34);
    EXPECT_EQ(inter.Pressure, full.Pressure);
    for (int k = 1; k < kAdvyPointCount; ++k)
        EXPECT_EQ(inter.Points[k], full.Points[k]) << k;
}

TEST(Records, BaseTimeIsTheUtcOfTheFirstAdvisory)
{
    // 22 EST on 31 January is 03 UTC on 1 February.
    ExerciseState ex = Manual(2, QDateTime(QDate(2005, 1, 31), QTime(22, 0), Qt::UTC));
    const ExerciseRecords out = Build(ex);
    EXPECT_EQ(out.Recs[1].AdvyMonth, 2);
    EXPECT_EQ(out.Recs[1].AdvyDay, 1);
    EXPECT_EQ(out.Recs[1].AdvyHour, 3);
    EXPECT_EQ(out.Recs[2].AdvyHour, 9);
}

TEST(Records, SummerStartStillUsesTheStandardOffset)
{
    // The slots are standard hours whatever the date: 16 EST in August is 21 UTC.
    ExerciseState ex = Manual(2, QDateTime(QDate(2005, 8, 1), QTime(16, 0), Qt::UTC));
    const ExerciseRecords out = Build(ex);
    // The daylight offset of -4, which Build also passes, would give 20 here.
    EXPECT_EQ(out.Recs[1].AdvyHour, 21);
    EXPECT_EQ(out.Recs[1].AdvyDay, 1);
}

// Expected values of one category for a north-east motion. The second entry of each radius array
// is the full radius, because its factor is 1.
struct CategoryCase {
    int Cat;
    int Wind;
    int Pressure;
    std::array<int16_t, 4> R64;
    std::array<int16_t, 4> R50;
    std::array<int16_t, 4> R34;
};

class CategoryRadii : public ::testing::TestWithParam<CategoryCase> {};

// Advisory 1 moves north-east: quadrant factors 0.66, 1, 0.66, 0.33.
TEST_P(CategoryRadii, RadiiTurnedToANorthEastMotion)
{
    const CategoryCase& c = GetParam();
    ExerciseState ex = Manual(2, kAug1, c.Cat);
    // Rising latitude with falling west longitude turns advisory 1 to the north-east; advisory 2
    // keeps the north-west track of Manual.
    for (int p = 0; p < kExPointCount; ++p)
        ex.ExerciseTrack[1][p] = ExPos{25.0f + 0.5f * p, 80.0f - 0.5f * p};
    const ExerciseRecords out = Build(ex);
    const AdvyRec& rec = out.Recs[1];
    EXPECT_EQ(rec.Pressure, c.Pressure);
    // Points 6 and 7 are left out because they carry no wind or radii.
    for (int k = 0; k <= 5; ++k) {
        const AdvyPointRec& pt = rec.Points[k];
        EXPECT_EQ(pt.MaxWind, c.Wind) << k;
        EXPECT_EQ(pt.R64, c.R64) << k;
        EXPECT_EQ(pt.R50, c.R50) << k;
        EXPECT_EQ(pt.R34, c.R34) << k;
    }
}

// An entry is the full radius times its factor, with halves rounded up: 250 x 0.33 = 82.5 gives
// 83, where rounding to even would give 82. Category 0 has no 64-kt radii, so that array is all
// zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CategoryRadii,
    ::testing::Values(CategoryCase{0, 50, 1000, {0, 0, 0, 0}, {20, 30, 20, 10}, {66, 100, 66, 33}},
                      CategoryCase{3, 105, 955, {66, 100, 66, 33}, {132, 200, 132, 66}, {165, 250, 165, 83}},
                      // 225 x 0.66 = 148.5 rounds up to 149.
                      CategoryCase{4, 125, 932, {73, 110, 73, 36}, {149, 225, 149, 74}, {198, 300, 198, 99}},
                      CategoryCase{5, 140, 918, {79, 120, 79, 40}, {165, 250, 165, 83}, {231, 350, 231, 116}}));

struct BandCase {
    float DLat;  // step of each point, degrees
    float DLon;  // west-positive
    std::array<int16_t, 4> R34;
};

class HeadingBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(HeadingBands, QuadrantFactorsOfTheHeading)
{
    const BandCase& c = GetParam();
    // Category 0 has a full 34-kt radius of 100, so the expected radii read directly as the
    // factors in percent.
    ExerciseState ex = Manual(2, kAug1, 0);
    for (int p = 0; p < kExPointCount; ++p)
        ex.ExerciseTrack[1][p] = ExPos{25.0f + c.DLat * p, 80.0f + c.DLon * p};
    const ExerciseRecords out = Build(ex);
    EXPECT_EQ(out.Recs[1].Points[2].R34, c.R34);
}

// The full radius shifts one place as the heading turns: second for north-east, third for
// south-east, fourth for south-south-west, first for north-west. The edges matter: due west goes
// with north-west and due north with north-east.
INSTANTIATE_TEST_SUITE_P(Bands, HeadingBands,
                         ::testing::Values(BandCase{0.5f, -0.5f, {66, 100, 66, 33}},   // north-east
                                           BandCase{-0.5f, -0.5f, {33, 66, 100, 66}},  // south-east
                                           BandCase{-0.5f, 0.2f, {66, 33, 66, 100}},   // south-south-west
                                           BandCase{-0.2f, 0.5f, {66, 33, 66, 100}},   // west-south-west, about 250
                                           BandCase{0.0f, 0.5f, {100, 66, 33, 66}},    // due west, 270
                                           BandCase{0.5f, 0.0f, {66, 100, 66, 33}},    // due north, 360
                                           BandCase{0.5f, 0.5f, {100, 66, 33, 66}}));  // north-west

TEST(HeadingBands, EveryHeadingOfTheCircleHasABand)
{
    std::array<double, 4> f{};
    // Both 0 and 360 are tried because a bearing of due north can arrive as 360; bands that
    // stopped short of it would leave such a point without factors.
    for (int heading = 0; heading <= 360; ++heading)
        EXPECT_TRUE(ExerciseQuadrantFactors(heading, f)) << heading;
    EXPECT_FALSE(ExerciseQuadrantFactors(999, f)) << "coinciding points have no heading";
    // f is filled again here, so the comparison below is between the two ways of writing north.
    ASSERT_TRUE(ExerciseQuadrantFactors(360, f));
    std::array<double, 4> north{};
    ASSERT_TRUE(ExerciseQuadrantFactors(0, north));
    EXPECT_EQ(f, north);
}

TEST(Records, FirstPointMovingDueNorthHasTheNorthwardRadii)
{
    ExerciseState ex = Manual(2, kAug1, 3);
    // Point 1 due north of point 0 (bearing 360), then north-west.
    ex.ExerciseTrack[1][0] = ExPos{25.0f, 80.0f};
    // A point takes its heading from the leg that leaves it. Point 0 therefore has the northward
    // factors, while point 1, whose next leg goes north-west, already has 250 times 1, 0.66, 0.33
    // and 0.66.
    ex.ExerciseTrack[1][1] = ExPos{26.0f, 80.0f};
    for (int p = 2; p < kExPointCount; ++p)
        ex.ExerciseTrack[1][p] = ExPos{26.0f + 0.5f * (p - 1), 80.0f + 0.5f * (p - 1)};
    const ExerciseRecords out = Build(ex);
    const AdvyPointRec& first = out.Recs[1].Points[0];
    EXPECT_EQ(first.MaxWind, 105);
    EXPECT_EQ(first.R64, (std::array<int16_t, 4>{66, 100, 66, 33}));
    EXPECT_EQ(first.R34, (std::array<int16_t, 4>{165, 250, 165, 83}));
    EXPECT_EQ(out.Recs[1].Points[1].R34, (std::array<int16_t, 4>{250, 165, 83, 165}));
}

TEST(Records, StandingPointKeepsTheFactorsOfThePointBefore)
{
    ExerciseState ex = Manual(2, kAug1, 3);
    // Points 3, 4 and 5 coincide: point 3 has no heading of its own.
    for (int p = 0; p < kExPointCount; ++p) {
        // From point 3 on the track stays at 26.5, 78.5. Point 2 still has a leg that moves, so
        // its factors are the last ones found and carry through to point 5.
        const int q = std::min(p, 3);
        ex.ExerciseTrack[1][p] = ExPos{25.0f + 0.5f * q, 80.0f - 0.5f * q};
    }
    const ExerciseRecords out = Build(ex);
    EXPECT_EQ(out.Recs[1].Points[3].R34, out.Recs[1].Points[2].R34);
    EXPECT_EQ(out.Recs[1].Points[5].R34, out.Recs[1].Points[2].R34);
}

TEST(Records, FourAndFiveDayPointsRepeatTheSeventyTwoHourPosition)
{
    ExerciseState ex = Manual(2, kAug1, 2);
    const ExerciseRecords out = Build(ex);
    // Both points take 23.0, 63.0 from point 5 (20.5 + 5 x 0.5 and 60.5 + 5 x 0.5) but neither
    // wind nor radii, so a position here does not imply a strength.
    for (int k = 6; k <= 7; ++k) {
        const AdvyPointRec& pt = out.Recs[1].Points[k];
        EXPECT_EQ(pt.Lat, out.Recs[1].Points[5].Lat);
        EXPECT_EQ(pt.Lon, out.Recs[1].Points[5].Lon);
        EXPECT_EQ(pt.MaxWind, 0);
        EXPECT_EQ(pt.R34, (std::array<int16_t, 4>{}));
    }
}

TEST(Records, PositionsRoundedToATenthInPlace)
{
    ExerciseState ex = Manual(2, kAug1);
    // 26.25 goes up to 26.3 and 81.04 down to 81.0. The last check reads the exercise itself: the
    // build overwrites the caller's track, so a caller that needs the unrounded positions must
    // copy them first.
    ex.ExerciseTrack[1][2] = ExPos{26.25f, 81.04f};
    const ExerciseRecords out = Build(ex);
    EXPECT_FLOAT_EQ(out.Recs[1].Points[2].Lat, 26.3f);
    EXPECT_FLOAT_EQ(out.Recs[1].Points[2].Lon, 81.0f);
    EXPECT_EQ(ex.ExerciseTrack[1][2], (ExPos{26.3f, 81.0f}));
}

// StartLon is west-positive and may pass 180; StoredLon and EastFlag are what the record must hold
// for it in the given basin.
struct BasinCase {
    int Basin;
    int Cat;
    int Type;
    float StartLon;
    float StoredLon;
    int16_t EastFlag;
};

class Basins : public ::testing::TestWithParam<BasinCase> {};

TEST_P(Basins, StormTypesAndEastLongitudesOfTheLoadedBasin)
{
    const BasinCase& c = GetParam();
    ExerciseState ex = Manual(2, kAug1, c.Cat);
    for (int p = 0; p < kExPointCount; ++p)
        ex.ExerciseTrack[1][p] = ExPos{15.0f + 0.5f * p, c.StartLon + 0.5f * p};
    const ExerciseRecords out = Build(ex, c.Basin);
    EXPECT_EQ(out.Recs[1].StormType, c.Type);
    EXPECT_FLOAT_EQ(out.Recs[1].Points[0].Lon, c.StoredLon);
    EXPECT_EQ(out.Recs[1].EastFlags[0], c.EastFlag);
}

// In basins 4 and 5 a longitude beyond 180 west is stored as an east longitude with flag -1: 360 -
// 200 = 160. Basin 1 keeps 200 as it is, so the basin decides and not the value alone. Category 0
// gives the lower type number of a basin, the higher categories tried here the next one up.
INSTANTIATE_TEST_SUITE_P(Table, Basins,
                         ::testing::Values(BasinCase{1, 0, 2, 80.0f, 80.0f, 0}, BasinCase{1, 1, 3, 80.0f, 80.0f, 0},
                                           BasinCase{2, 0, 2, 120.0f, 120.0f, 0}, BasinCase{1, 3, 3, 200.0f, 200.0f, 0},
                                           BasinCase{4, 0, 5, 200.0f, 160.0f, -1},
                                           BasinCase{4, 2, 6, 200.0f, 160.0f, -1},
                                           BasinCase{3, 1, 3, 170.0f, 170.0f, 0},
                                           BasinCase{5, 0, 8, 190.0f, 170.0f, -1},
                                           BasinCase{5, 5, 9, 190.0f, 170.0f, -1}));

TEST(Records, NameInTheFirstRecordCutToTwelve)
{
    ExerciseState ex = Manual(3, kAug1);
    // The name field is 12 characters wide: 15 letters lose the last three and ZEB gains nine
    // spaces, so a comparison needs the padding or a trim. The second record has a blank name, so
    // the storm name must be read from the first.
    ex.ExStormName = QStringLiteral("HYPOTHETICALONE");
    ExerciseRecords out = Build(ex);
    EXPECT_EQ(out.Recs[1].StormName, QStringLiteral("HYPOTHETICAL"));
    ex.ExStormName = QStringLiteral("ZEB");
    out = Build(ex);
    EXPECT_EQ(out.Recs[1].StormName, QStringLiteral("ZEB         "));
    EXPECT_EQ(out.Recs[2].StormName.trimmed(), QString());
}

TEST(Records, MoreThan150RecordsFailAndLeaveTheWorkingCopy)
{
    // 121 advisories and 30 intermediates make 151 records, one over the limit.
    ExerciseState ex = Manual(121, kAug1);
    for (int k = 1; k <= 30; ++k)
        ex.ExIntermWanted[k] = -1;
    CoreState core;
    // Marker values. A failed GetExerciseData must leave them alone, so the working copy may not
    // be touched before the records are known to fit.
    core.AdvyCount = 7;
    core.EditAdvys[1].AdvyNumber = 42;
    RecordingReporter r;
    EXPECT_FALSE(GetExerciseData(ex, core, r));
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0], QStringLiteral("Error in the GetExerciseData routine"));
    EXPECT_EQ(core.AdvyCount, 7);
    EXPECT_EQ(core.EditAdvys[1].AdvyNumber, 42);

    // 150 records fit.
    ex.ExIntermWanted[30] = 0;
    EXPECT_TRUE(GetExerciseData(ex, core, r));
    // 121 + 29 = 150. The last advisory has no intermediate, so it takes the last record.
    EXPECT_EQ(core.AdvyCount, 150);
    EXPECT_EQ(core.EditAdvys[150].AdvyNumber, 121);
}

TEST(Records, TablesShorterThanTheCountFail)
{
    ExerciseState ex = Manual(4, kAug1);
    // Three slots hold indexes 0 to 2, while advisory 4 needs index 4. The build must stop with
    // one message instead of reading past the end.
    ex.ExerciseTrack.resize(3);
    RecordingReporter r;
    EXPECT_FALSE(BuildExerciseRecords(ex, -5, -4, 1, r).has_value());
    EXPECT_EQ(r.messages.size(), 1);
}

TEST(Records, SpeedOfEachRecordIsThatOfItsAdvisory)
{
    ExerciseState ex = Manual(4, kAug1);
    // The intermediates repeat the speed of the advisory before them, 11 and 13. The result is
    // indexed like Recs, so 4 + 2 = 6 records and the unused slot 0 make seven entries.
    ex.ExIntermWanted[1] = -1;
    ex.ExIntermWanted[3] = -1;
    const ExerciseRecords out = Build(ex);
    const std::vector<int16_t> speeds = ExerciseRecordSpeeds(ex, out.Recs, out.Count);
    EXPECT_EQ(speeds, (std::vector<int16_t>{0, 11, 11, 12, 13, 13, 14}));
}

}  // namespace
