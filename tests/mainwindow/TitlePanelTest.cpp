// Title panel texts built from advisory fixtures (Katrina 2005 values).

#include <gtest/gtest.h>

#include "plot/TitlePanel.h"

namespace {

// Label texts are checked by filling a TitleInputs, changing the few fields a test is about and
// comparing what BuildTitleTexts returns. The result is optional and is empty on an error, so it
// has to be tested before use where a failure is possible. KatrinaAt sets the displayed hour but
// gives the same time, position and wind for any hour; a test that needs other values sets them
// afterwards.
TitleInputs KatrinaAt(int hour)
{
    TitleInputs in;
    in.DisplayMode = 1;
    in.ActiveAdvy = 26;
    in.AdvyCount = 31;
    in.Advy.StormName = QStringLiteral("KATRINA     ");
    in.Advy.AdvyKind = 1;
    in.Advy.AdvyNumber = 26;
    in.Advy.MoveSpeed = 10;
    in.DisplayHour = hour;
    in.Hour.LocalTime = QDateTime(QDate(2005, 8, 28), QTime(22, 0));
    in.Hour.TZLabel = QStringLiteral("CDT");
    // Given separately from the local time: 22:00 CDT is 03:00 UTC on the next day, while the
    // label keeps the local date.
    in.Hour.UtcHour = 3;
    in.Hour.Lat = 26.0f;
    in.Hour.Lon = 88.1f;
    in.Hour.MaxWind = 140;
    in.Hour.Speed = 10.4f;
    return in;
}

TEST(TitlePanel, AdvisoryDisplayAtHourZero)
{
    auto t = BuildTitleTexts(KatrinaAt(0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->FrameCaption, "OLD Advisory");
    EXPECT_EQ(t->Labels[0], "KATRINA # 26");
    EXPECT_EQ(t->Labels[1], " Sun 08/28/05 22C");
    EXPECT_EQ(t->Labels[2], "(03Z)-Initial Posit.");
    EXPECT_EQ(t->Labels[3], "26.00 N  88.10 W");
    // Winds are rounded to 5 mph, so 140 kt, about 161 mph, shows as 160. The movement label
    // rounds to whole miles instead: 10 kt gives 12 mph.
    EXPECT_EQ(t->Labels[4], "140kt (160mph)");
    EXPECT_EQ(t->Labels[5], "Movg 10kt (12mph)");
    EXPECT_EQ(t->Labels[6], "Saf Sim Category 5");
    EXPECT_EQ(*t->AdvyIssueTimeText, "Sun 08/28/05 22C");
    EXPECT_EQ(*t->FloatingMoveCaption, "Initial Position");
}

TEST(TitlePanel, ForecastHourLeavesIssueTime)
{
    auto in = KatrinaAt(24);
    // The caption says LATEST when the active advisory is the last one loaded, and OLD for 26 of
    // 31.
    in.ActiveAdvy = in.AdvyCount;
    auto t = BuildTitleTexts(in);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->FrameCaption, "LATEST Advisory");
    EXPECT_EQ(t->Labels[2], "(03Z) - 24 Hr Fcst");
    EXPECT_FALSE(t->AdvyIssueTimeText.has_value());
    EXPECT_EQ(*t->FloatingMoveCaption, "24 Hr Forecast");
}

struct NameCase {
    int kind;
    int number;
    const char* expected;
};

class TitleName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TitleName, KindAndTwoDigitNumber)
{
    auto in = KatrinaAt(0);
    in.Advy.AdvyKind = GetParam().kind;
    in.Advy.AdvyNumber = GetParam().number;
    EXPECT_EQ(BuildTitleTexts(in)->Labels[0], GetParam().expected);
}

// Kinds 3, 4 and 5 add the letters A, B and C; kinds 1 and 2 add none. The number keeps its last
// two digits, so 105 becomes 05.
INSTANTIATE_TEST_SUITE_P(Cases, TitleName,
                         ::testing::Values(NameCase{4, 7, "KATRINA # 07B"}, NameCase{3, 7, "KATRINA # 07A"},
                                           NameCase{5, 12, "KATRINA # 12C"}, NameCase{1, 105, "KATRINA # 05"},
                                           NameCase{2, 5, "KATRINA # 05"}));

struct MoveCase {
    int hour;
    int moveSpeed;
    float hourlySpeed;
    const char* expected;
};

class TitleMovement : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TitleMovement, Label)
{
    auto in = KatrinaAt(GetParam().hour);
    in.Advy.MoveSpeed = GetParam().moveSpeed;
    in.Hour.Speed = GetParam().hourlySpeed;
    EXPECT_EQ(BuildTitleTexts(in)->Labels[5], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleMovement,
                         ::testing::Values(MoveCase{0, 0, 5.0f, "Movmt Stationary"},
                                           MoveCase{0, 99, 12.0f, "FcstMove.12kt (14mph)"},
                                           MoveCase{24, 10, 56.0f, "Movg N/A                  "},
                                           MoveCase{24, 10, 0.4f, "Movg Stationary"},
                                           MoveCase{12, 10, 12.5f, "Movg 12kt (14mph)"}));

TEST(TitlePanel, SouthEastPositionAndCalmWind)
{
    auto in = KatrinaAt(0);
    in.Hour.Lat = -0.5f;
    // Longitudes count westward, so 185 W is written as 360 - 185 = 175 E. A negative latitude is
    // south.
    in.Hour.Lon = 185.0f;
    in.Hour.MaxWind = 0;
    auto t = BuildTitleTexts(in);
    EXPECT_EQ(t->Labels[3], ".50 S  175.00 E");
    EXPECT_EQ(t->Labels[4], "kt (0mph)");
    EXPECT_EQ(t->Labels[6], "Saf Sim Category 0");
}

TEST(TitlePanel, YearlyAndHistoricalModes)
{
    TitleInputs in;
    in.DisplayMode = 8;
    in.YearlyPlotYear = 2004;
    in.YearlyStormCount = 15;
    in.YearlyMajorCount = 6;
    auto t = BuildTitleTexts(in);
    EXPECT_EQ(t->FrameCaption, "Yearly Plot");
    EXPECT_EQ(t->Labels[0], "-- Year  2004 --");
    EXPECT_EQ(t->Labels[1], " 15 Named Storms");
    EXPECT_EQ(t->Labels[2], " 6 Major (>=Cat3)");
    EXPECT_TRUE(t->Labels[3].isEmpty());
    EXPECT_FALSE(t->AdvyDateTimeText.has_value());
    // The yearly figures are still filled in, yet this mode must not show them.
    in.DisplayMode = 9;
    t = BuildTitleTexts(in);
    EXPECT_EQ(t->FrameCaption, "Historic Tracks");
    EXPECT_TRUE(t->Labels[0].isEmpty());
}

TEST(TitlePanel, HourOutsideRangeIsAnError)
{
    QString error;
    EXPECT_FALSE(BuildTitleTexts(KatrinaAt(121), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TitlePanel, WindConversions)
{
    // 64 kt = 73.65 mph -> 74 -> category 1; the 5-mph rounding prefers the lower of two.
    EXPECT_EQ(SaffirSimpsonCategoryOf(64), 1);
    // 63 kt is about 72.5 mph, still below the 74 mph where category 1 begins.
    EXPECT_EQ(SaffirSimpsonCategoryOf(63), 0);
    EXPECT_EQ(SaffirSimpsonCategoryOf(136), 5);
    EXPECT_EQ(KtToRoundedMphOf(100), 115);
    EXPECT_EQ(KtToRoundedMphOf(0), 0);
    EXPECT_EQ(FormatHundredths(0.5), ".50");
    EXPECT_EQ(FormatHundredths(25.3), "25.30");
    EXPECT_EQ(TwoDigit(105), "05");
}

}  // namespace
