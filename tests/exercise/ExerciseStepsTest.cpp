// Steps 1 to 3 of the exercise wizard: the time-slot labels of the user's
// zone, the checks of the Next buttons in their order, the day clamp, the
// span check, the straight-line track and the step-3 moves.

#include <gtest/gtest.h>

#include "ExerciseFixtures.h"
#include "core/Reporter.h"
#include "exercise/ExerciseSteps.h"

using namespace extest;

namespace {

// One zone: its standard and daylight offsets from UTC in hours, and the four labels in slot
// order. The expected hours fit 3 + Std brought into 0 to 5, then steps of six: Eastern gives 3 -
// 5 = -2, so 04, 10, 16 and 22, and Guam gives 13, so 01, 07, 13 and 19.
struct SlotCase {
    const char* Zone;
    int Std;
    int Dst;
    std::array<const char*, 4> Labels;
};

// Adds nothing to the gtest base. The class exists so that the suite has a name of its own to
// which the zone rows can be bound.
class TimeSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TimeSlots, FourLabelsFromTheStandardHourInZeroToFive)
{
    const SlotCase& c = GetParam();
    const auto labels = ExerciseTimeSlotLabels(c.Std, c.Dst);
    // EXPECT rather than ASSERT lets the loop go on after a wrong label, so one run shows every
    // slot of the zone that is off.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(labels[i], QString::fromLatin1(c.Labels[i])) << c.Zone << " slot " << i;
}

// No name generator is given, so gtest numbers these cases and the zone shows in the failure text
// instead. Hawaii, UTC and Guam have equal offsets and must still print both hours, each time the
// same one.
INSTANTIATE_TEST_SUITE_P(
    Zones, TimeSlots,
    ::testing::Values(
        SlotCase{"Eastern", -5, -4, {"04 LST / 05 LDT)", "10 LST / 11 LDT)", "16 LST / 17 LDT)", "22 LST / 23 LDT)"}},
        SlotCase{"Central", -6, -5, {"03 LST / 04 LDT)", "09 LST / 10 LDT)", "15 LST / 16 LDT)", "21 LST / 22 LDT)"}},
        SlotCase{"Hawaii", -10, -10, {"05 LST / 05 LDT)", "11 LST / 11 LDT)", "17 LST / 17 LDT)", "23 LST / 23 LDT)"}},
        SlotCase{"UTC", 0, 0, {"03 LST / 03 LDT)", "09 LST / 09 LDT)", "15 LST / 15 LDT)", "21 LST / 21 LDT)"}},
        SlotCase{"Guam", 10, 10, {"01 LST / 01 LDT)", "07 LST / 07 LDT)", "13 LST / 13 LDT)", "19 LST / 19 LDT)"}}));

// One step-1 entry and the answer expected from the Next check. The entry is complete, so a case
// differs from the good one only in the fields its lambda changes.
struct PickCase {
    const char* Name;
    ExPickEntry Entry;
    const char* Message;  // nullptr: accepted
};

// The starting point of the cases: a full date, slot 2 and a position in range. A case that spoils
// one field can therefore be refused for that field alone.
ExPickEntry Good()
{
    return Entry(Pick{8, 1, 2005, 2, QStringLiteral("25"), QStringLiteral("80")});
}

// Changes a fresh copy of the good entry, so no case sees the changes of another. The parameter is
// a plain function pointer: the lambdas passed here convert to it only as long as they capture
// nothing.
ExPickEntry With(void (*change)(ExPickEntry&))
{
    ExPickEntry e = Good();
    change(e);
    return e;
}

class PickChecks : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickChecks, FirstFailingCheckSpeaksAndNothingIsStored)
{
    const PickCase& c = GetParam();
    ExerciseState ex;
    // The step is opened before the store, as in the wizard. The offsets -5 and -4 are those of
    // the Eastern row above.
    OpenExercisePickStep(ex, 1, -5, -4);
    RecordingReporter r;
    const bool ok = StoreExercisePick(ex, 1, c.Entry, r);
    if (c.Message) {
        EXPECT_FALSE(ok);
        // ASSERT, because the next line reads the first message and must not run on an empty list.
        // The size of 1 also proves that the checks stop at the first failure, even where the
        // entry has two.
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], QString::fromLatin1(c.Message));
        EXPECT_FALSE(ex.ExStartTime.isValid());
        EXPECT_EQ(ex.ExFirstPos, ExPos{});
        // Each refused entry carries a month other than 0, be it August or the -1 of no choice, so
        // a 0 here shows that the pick was not stored along with the failure.
        EXPECT_EQ(ex.ExFirstPick.Month, 0);
    } else {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(r.messages.isEmpty());
        EXPECT_TRUE(ex.ExStartTime.isValid());
    }
}

// The first five cases spoil two neighbouring fields each, which fixes the order of the checks:
// month, date, year, time, latitude, longitude. NoDate, for example, lacks the year too, yet the
// date message must come. Swapping two checks in the code makes one of these cases fail.
INSTANTIATE_TEST_SUITE_P(Entries, PickChecks,
                         ::testing::Values(PickCase{"NoMonth", With([](ExPickEntry& e) {
                                                        // -1 is the index of a list in which nothing is
                                                        // chosen.
                                                        e.Month = -1;
                                                        e.Day = -1;
                                                    }),
                                                    "Please select a month"},
                                           PickCase{"NoDate", With([](ExPickEntry& e) {
                                                        e.Day = -1;
                                                        e.Year = -1;
                                                    }),
                                                    "Please select a date"},
                                           PickCase{"NoYear", With([](ExPickEntry& e) {
                                                        e.Year = -1;
                                                        e.TimeSlot = -1;
                                                    }),
                                                    "Please select a year"},
                                           PickCase{"NoTime", With([](ExPickEntry& e) {
                                                        e.TimeSlot = -1;
                                                        // 99 lies above the latitude limit of 90, so this
                                                        // case would give the latitude message if the time
                                                        // were checked later.
                                                        e.LatText = "99";
                                                    }),
                                                    "Please select a time"},
                                           PickCase{"LatAbove", With([](ExPickEntry& e) {
                                                        e.LatText = "90.01";
                                                        e.LonText = "300";
                                                    }),
                                                    "Please enter a valid Latitude amount"},
                                           PickCase{"LatBelow", With([](ExPickEntry& e) { e.LatText = "-90.01"; }),
                                                    "Please enter a valid Latitude amount"},
                                           PickCase{"LonAbove", With([](ExPickEntry& e) { e.LonText = "255.01"; }),
                                                    "Please enter a valid Longitude amount"},
                                           PickCase{"LonNegative", With([](ExPickEntry& e) { e.LonText = "-1"; }),
                                                    "Please enter a valid Longitude amount"},
                                           PickCase{"BoundsPass", With([](ExPickEntry& e) {
                                                        // Both upper limits belong to the valid range: 90
                                                        // and 255 pass, while 90.01 and 255.01 are refused
                                                        // above.
                                                        e.LatText = "90";
                                                        e.LonText = "255";
                                                    }),
                                                    nullptr},
                                           // South of the equator the file holds the South Pacific's
                                           // longitudes: 30 W would be written as 330.
                                           PickCase{"PositionNoStormFileHolds", With([](ExPickEntry& e) {
                                                        // Both numbers lie inside the plain ranges of -90 to
                                                        // 90 and 0 to 255, so the refusal comes from the
                                                        // check against the storm file. Its message repeats
                                                        // the longitude sentence and gives the reason on a
                                                        // second line.
                                                        e.LatText = "-15";
                                                        e.LonText = "30";
                                                    }),
                                                    "Please enter a valid Longitude amount\nA storm file of the SOUTH "
                                                    "PACIFIC basin cannot hold the position -15, 30."},
                                           // The lower bounds, each where a storm file holds it (0 W
                                           // south of the equator would be written as 360).
                                           PickCase{"LowerLatitudeBoundPasses", With([](ExPickEntry& e) {
                                                        e.LatText = "-90";
                                                        e.LonText = "180";
                                                    }),
                                                    nullptr},
                                           PickCase{"LowerLongitudeBoundPasses", With([](ExPickEntry& e) {
                                                        e.LatText = "25";
                                                        e.LonText = "0";
                                                    }),
                                                    nullptr}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The two texts as typed and the position that must be stored for them.
struct StoreCase {
    const char* LatText;
    const char* LonText;
    float Lat;
    float Lon;
};

class PickStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(PickStore, LeadingNumberRoundedToATenth)
{
    const StoreCase& c = GetParam();
    ExerciseState ex;
    OpenExercisePickStep(ex, 1, -5, -4);
    RecordingReporter r;
    ExPickEntry e = Good();
    e.LatText = QString::fromLatin1(c.LatText);
    e.LonText = QString::fromLatin1(c.LonText);
    // ASSERT, since after a refused entry the position would still be the old one and the
    // comparisons below would mislead.
    ASSERT_TRUE(StoreExercisePick(ex, 1, e, r));
    EXPECT_FLOAT_EQ(ex.ExFirstPos.Lat, c.Lat);
    EXPECT_FLOAT_EQ(ex.ExFirstPos.Lon, c.Lon);
}

// Halves go away from zero on both sides: 25.25 becomes 25.3 and -12.25 becomes -12.3, while
// 171.44 falls to 171.4. Text after the number is dropped, as in 27N, a leading blank is skipped,
// and an empty box counts as 0 and is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, PickStore,
                         ::testing::Values(StoreCase{"25.25", "80.05", 25.3f, 80.1f},
                                           StoreCase{"27N", " 82W", 27.0f, 82.0f}, StoreCase{"", "", 0.0f, 0.0f},
                                           StoreCase{"-12.25", "171.44", -12.3f, 171.4f}));

// A picked date and slot with the start time they must give. Expected holds local standard time
// but is marked Qt::UTC, so neither the zone of the machine running the test nor its daylight time
// can shift the hour.
struct DateCase {
    int Month;
    int Day;
    int Year;
    int Slot;
    QDateTime Expected;  // local standard
};

class AdvisoryTimes : public ::testing::TestWithParam<DateCase> {};

TEST_P(AdvisoryTimes, DayClampedToTheMonthAndTheSlotsStandardHour)
{
    const DateCase& c = GetParam();
    ExerciseState ex;
    OpenExercisePickStep(ex, 1, -5, -4);
    RecordingReporter r;
    ASSERT_TRUE(StoreExercisePick(ex, 1, Entry(Pick{c.Month, c.Day, c.Year, c.Slot}), r));
    EXPECT_EQ(ex.ExStartTime, c.Expected);
    // The picked day stays as picked for the next opening.
    EXPECT_EQ(ex.ExFirstPick.Day, c.Day - 1);
}

// The day 31 meets a February of 28 days, one of 29 and an April of 30. With the offset of -5 the
// slots 0 to 3 stand for 04, 10, 16 and 22 hours.
INSTANTIATE_TEST_SUITE_P(
    Dates, AdvisoryTimes,
    ::testing::Values(DateCase{2, 31, 2001, 0, QDateTime(QDate(2001, 2, 28), QTime(4, 0), Qt::UTC)},
                      DateCase{2, 31, 2004, 1, QDateTime(QDate(2004, 2, 29), QTime(10, 0), Qt::UTC)},
                      DateCase{4, 31, 2005, 3, QDateTime(QDate(2005, 4, 30), QTime(22, 0), Qt::UTC)},
                      // A summer date keeps the standard hour: 16 LST, not 16 LDT.
                      DateCase{8, 1, 2005, 2, QDateTime(QDate(2005, 8, 1), QTime(16, 0), Qt::UTC)}));

// The end of an exercise that begins on 1 August 2005 in slot 0. Advisories is compared only for
// accepted spans; the 0 of the refused ones is a filler.
struct SpanCase {
    const char* Name;
    Pick Last;
    const char* Message;  // nullptr: accepted
    int Advisories;
};

class Span : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Span, OneToOneHundredTwentySixHourSteps)
{
    const SpanCase& c = GetParam();
    ExerciseState ex;
    RecordingReporter r;
    const bool ok = PickSteps(ex, Pick{8, 1, 2005, 0}, c.Last, r);
    if (c.Message) {
        EXPECT_FALSE(ok);
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], QString::fromLatin1(c.Message));
    } else {
        ASSERT_TRUE(ok) << r.messages.join('|').toStdString();
        // Step 3 is opened before the count is read, and only for an accepted span.
        OpenExerciseStep3(ex);
        EXPECT_EQ(ex.ExAdvyCount, c.Advisories);
    }
}

// Both ends are advisories, so the count is one more than the number of six-hour steps: one slot
// gives 2, and 30 days give 30 x 4 + 1 = 121. One slot further is refused. YearEnd has an earlier
// month but a later year: the end is 153 days after the start, so it must be called too long and
// not before the beginning.
INSTANTIATE_TEST_SUITE_P(
    Ends, Span,
    ::testing::Values(
        SpanCase{"SameSlot", Pick{8, 1, 2005, 0}, "There is no time difference between start and end of exercise!", 0},
        SpanCase{"OneSlot", Pick{8, 1, 2005, 1}, nullptr, 2},
        SpanCase{"ThirtyDays", Pick{8, 31, 2005, 0}, nullptr, 121},
        SpanCase{"ThirtyDaysAndSix", Pick{8, 31, 2005, 1}, "Please limit the exercise to 30 days or less!", 0},
        SpanCase{"SlotBefore", Pick{7, 31, 2005, 3}, "The end of exercise is before the beginning...please check!", 0},
        SpanCase{"YearEnd", Pick{1, 1, 2006, 0}, "Please limit the exercise to 30 days or less!", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AdvisoryLabel, DateAndSlotOfTheAdvisory)
{
    ExerciseState ex;
    RecordingReporter r;
    // 12 advisories from 31 July 2005 at 16 LST (slot 2): the slots go on
    // round the day and the date turns with them.
    ASSERT_TRUE(PickSteps(ex, Pick{7, 31, 2005, 2}, Pick{8, 3, 2005, 1}, r));
    OpenExerciseStep3(ex);
    // From 31 July 16 hours to 3 August 10 hours there are 66 hours, which is 11 steps and so 12
    // advisories.
    ASSERT_EQ(ex.ExAdvyCount, 12);
    EXPECT_EQ(ExerciseAdvisoryLabel(ex, 1), QStringLiteral("Advisory # 1 of 12    07/31/05  16 LST / 17 LDT)"));
    // Advisory 3 is two slots after slot 2, which makes 4: slot 0 of the next day. Advisory 12 is
    // eleven slots on, which makes 13: three days later, slot 1.
    EXPECT_EQ(ExerciseAdvisoryLabel(ex, 3), QStringLiteral("Advisory # 3 of 12    08/01/05  04 LST / 05 LDT)"));
    EXPECT_EQ(ExerciseAdvisoryLabel(ex, 12), QStringLiteral("Advisory # 12 of 12    08/03/05  10 LST / 11 LDT)"));
}

TEST(Step3, StraightLineWithCategoriesRisingToThree)
{
    ExerciseState ex;
    RecordingReporter r;
    ASSERT_TRUE(PickSteps(ex, Pick{8, 1, 2005, 0, "20", "60"}, Pick{8, 2, 2005, 1, "25.5", "70.25"}, r));
    OpenExerciseStep3(ex);
    // 30 hours between the ends make five steps. The arrays below hold an unused element 0, since
    // advisories are counted from 1.
    ASSERT_EQ(ex.ExAdvyCount, 6);
    // Last position 25.5 / 70.3 (rounded by Next); equal steps of 1.1 and 2.06.
    const float lat[] = {0, 20.0f, 21.1f, 22.2f, 23.3f, 24.4f, 25.5f};
    // Each laid position is rounded to a tenth, but from the exact line: 60 + 2.06 is 62.06 and
    // gives 62.1, and 60 + 4.12 gives 64.1. Adding up rounded steps of 2.1 would give 64.2 there.
    const float lon[] = {0, 60.0f, 62.1f, 64.1f, 66.2f, 68.2f, 70.3f};
    // The category is the number of steps from the start, held at 3 from advisory 4 on.
    const int cat[] = {0, 0, 1, 2, 3, 3, 3};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(ex.ExAdvyLat[k], lat[k], 1e-4) << k;
        EXPECT_NEAR(ex.ExAdvyLon[k], lon[k], 1e-4) << k;
        EXPECT_EQ(ex.ExAdvyCat[k], cat[k]) << k;
        // A new line sets this flag to -1 for each of its advisories.
        EXPECT_EQ(ex.ExFcstRebuild[k], -1);
    }
    EXPECT_EQ(ex.ExCurAdvy, 1);
    EXPECT_EQ(ex.ExRefillTrack, 0);
}

TEST(Step3, BackToStepTwoWithoutChangesKeepsTheEdits)
{
    ExerciseState ex;
    RecordingReporter r;
    const Pick first{8, 1, 2005, 0, "20", "60"};
    const Pick last{8, 2, 2005, 1, "25", "70"};
    ASSERT_TRUE(PickSteps(ex, first, last, r));
    OpenExerciseStep3(ex);
    // The boxes are stored into the current advisory, so it is set to 3 first; the checks below
    // look at index 3.
    ex.ExCurAdvy = 3;
    StoreExerciseStep3Boxes(ex, "30", "75", 5);
    // Step 2 again, the same entries.
    OpenExercisePickStep(ex, 2, -5, -4);
    // The step is really stored again, not just opened. An unchanged entry must not count as a
    // change, or the edits of advisory 3 would be lost.
    ASSERT_TRUE(StoreExercisePick(ex, 2, Entry(last), r));
    OpenExerciseStep3(ex);
    EXPECT_FLOAT_EQ(ex.ExAdvyLat[3], 30.0f);
    EXPECT_FLOAT_EQ(ex.ExAdvyLon[3], 75.0f);
    EXPECT_EQ(ex.ExAdvyCat[3], 5);

    // A new end time changes the count: a fresh straight line.
    OpenExercisePickStep(ex, 2, -5, -4);
    // The end moves by two slots, so 42 hours make seven steps and 8 advisories. Advisory 3 is now
    // at 20 + 2 x 5/7 = 21.43, rounded to 21.4, and its category is back from 5 to 2.
    ASSERT_TRUE(StoreExercisePick(ex, 2, Entry(Pick{8, 2, 2005, 3, "25", "70"}), r));
    OpenExerciseStep3(ex);
    ASSERT_EQ(ex.ExAdvyCount, 8);
    EXPECT_EQ(ex.ExAdvyCat[3], 2);
    EXPECT_NEAR(ex.ExAdvyLat[3], 21.4f, 1e-4);
    EXPECT_FLOAT_EQ(ex.ExAdvyLat[8], 25.0f);
}

TEST(Step3, NewFirstPositionLaysTheLineAgainAtTheSameCount)
{
    ExerciseState ex;
    RecordingReporter r;
    ASSERT_TRUE(PickSteps(ex, Pick{8, 1, 2005, 0, "20", "60"}, Pick{8, 1, 2005, 2, "22", "62"}, r));
    OpenExerciseStep3(ex);
    // Advisory 1 is current after the opening, so this edit lands on the first position. It has to
    // give way to the new line below.
    StoreExerciseStep3Boxes(ex, "19", "59", 0);
    OpenExercisePickStep(ex, 1, -5, -4);
    ASSERT_TRUE(StoreExercisePick(ex, 1, Entry(Pick{8, 1, 2005, 0, "21", "60"}), r));
    OpenExerciseStep3(ex);
    ASSERT_EQ(ex.ExAdvyCount, 3);
    EXPECT_FLOAT_EQ(ex.ExAdvyLat[1], 21.0f);
    // The count of 3 is the same as before, so the changed position alone must bring the new line:
    // from 21 to 22 in two steps of 0.5.
    EXPECT_FLOAT_EQ(ex.ExAdvyLat[2], 21.5f);
}

TEST(Step3, MovesStopAtBothEnds)
{
    ExerciseState ex;
    RecordingReporter r;
    ASSERT_TRUE(PickSteps(ex, Pick{8, 1, 2005, 0}, Pick{8, 1, 2005, 2}, r));
    OpenExerciseStep3(ex);
    // A refused move returns false and leaves the current advisory where it was. Three advisories
    // allow two moves forward; the third is refused.
    EXPECT_FALSE(MoveExerciseAdvisory(ex, -1));
    EXPECT_EQ(ex.ExCurAdvy, 1);
    EXPECT_TRUE(MoveExerciseAdvisory(ex, +1));
    EXPECT_TRUE(MoveExerciseAdvisory(ex, +1));
    EXPECT_FALSE(MoveExerciseAdvisory(ex, +1));
    EXPECT_EQ(ex.ExCurAdvy, 3);
}

TEST(Step3, ImpliedSpeedFromThePreviousAdvisory)
{
    ExerciseState ex;
    RecordingReporter r;
    // 1.2 degrees of latitude due north: 72 nm in 6 hours.
    ASSERT_TRUE(PickSteps(ex, Pick{8, 1, 2005, 0, "25", "80"}, Pick{8, 1, 2005, 1, "26.2", "80"}, r));
    OpenExerciseStep3(ex);
    // Advisory 1 has none before it from which a speed could be taken.
    EXPECT_EQ(ExerciseImpliedSpeedText(ex), QStringLiteral("Implied Speed N/A"));
    ex.ExCurAdvy = 2;
    // 72 nm in 6 hours are 12 knots, and 12 x 1.15 = 13.8 is shown as 14 mph.
    EXPECT_EQ(ExerciseImpliedSpeedText(ex), QStringLiteral("Implied Speed 12kt or 14mph"));
}

}  // namespace
