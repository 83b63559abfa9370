// The time base: hourly UTC and local times of the displayed advisory under
// both US daylight rules, the zone table and the hour texts.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "KatrinaFixture.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "support/YearCrossingStorm.h"

namespace {

CoreState StormAt(int year, int month, int day, int hour, int zone = 2)
{
    CoreState core;
    AdvyRec& a = core.AdvyRecs[1];
    a.StormName = "TEST        ";
    a.AdvyNumber = 7;
    a.AdvyYear = static_cast<int16_t>(year);
    a.AdvyMonth = static_cast<int16_t>(month);
    a.AdvyDay = static_cast<int16_t>(day);
    a.AdvyHour = static_cast<int16_t>(hour);
    core.AdvyCount = 1;
    core.ActiveAdvy = 1;
    core.Settings.Config2.TimeZoneCode = static_cast<int16_t>(zone);
    return core;
}

QDateTime At(int y, int mo, int d, int h)
{
    return MakeUtcHour(y, mo, d, h);
}

}  // namespace

TEST(TimeBase, DaylightRuleOfEachEra)
{
    struct Case {
        QDateTime utc;
        int dst;
    };
    const Case cases[] = {
        // Before 2007: first Sunday of April to last Sunday of October, 06 UTC.
        {At(2005, 4, 3, 5), 0},
        {At(2005, 4, 3, 6), 1},
        {At(2005, 10, 30, 5), 1},
        {At(2005, 10, 30, 6), 0},
        {At(2005, 3, 20, 12), 0},
        {At(2005, 11, 1, 12), 0},
        {At(2005, 8, 29, 9), 1},
        // From 2007: second Sunday of March to first Sunday of November, 06 UTC.
        {At(2008, 3, 9, 5), 0},
        {At(2008, 3, 9, 6), 1},
        {At(2008, 11, 2, 5), 1},
        {At(2008, 11, 2, 6), 0},
        {At(2007, 3, 11, 6), 1},
        {At(2007, 11, 1, 12), 1},
        {At(2007, 4, 1, 0), 1},
        {At(2006, 4, 1, 12), 0},
        {At(2006, 10, 31, 12), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStandardOrDaylight(c.utc), c.dst) << c.utc.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(IsStandardOrDaylight(QDateTime()));
}

TEST(TimeBase, SpringChangeSkipsLocalOneOClock)
{
    RecordingReporter rep;
    for (auto [y, mo, d] : {std::tuple{2005, 4, 3}, std::tuple{2008, 3, 9}}) {
        CoreState core = StormAt(y, mo, d, 0);
        ASSERT_TRUE(ComputeFcstHours(core, rep));
        const TimeBase& t = core.Time;
        EXPECT_EQ(t.HourlyLocalTime[0], At(y, mo, d - 1, 19));
        for (int h = 0; h <= 5; ++h)
            EXPECT_EQ(t.HourlyTZLabel[h], "EST") << y << " " << h;
        EXPECT_EQ(t.HourlyLocalTime[5], At(y, mo, d, 0));
        EXPECT_EQ(t.HourlyTZLabel[6], "EDT");
        EXPECT_EQ(t.HourlyLocalTime[6], At(y, mo, d, 2));
    }
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST(TimeBase, AutumnChangeRepeatsLocalOneOClock)
{
    RecordingReporter rep;
    for (auto [y, mo, d] : {std::tuple{2005, 10, 30}, std::tuple{2008, 11, 2}}) {
        CoreState core = StormAt(y, mo, d, 0);
        ASSERT_TRUE(ComputeFcstHours(core, rep));
        const TimeBase& t = core.Time;
        EXPECT_EQ(t.HourlyLocalTime[0], At(y, mo, d - 1, 20));
        EXPECT_EQ(t.HourlyTZLabel[5], "EDT");
        EXPECT_EQ(t.HourlyLocalTime[5], At(y, mo, d, 1));
        EXPECT_EQ(t.HourlyTZLabel[6], "EST");
        EXPECT_EQ(t.HourlyLocalTime[6], At(y, mo, d, 1));
    }
}

TEST(TimeBase, ZonesThatChangeAndZonesThatDoNot)
{
    RecordingReporter rep;
    struct Case {
        int zone;
        int before, after;  // local hour of UTC 00 at hour 0 and of UTC 06 at hour 6, offset form
        const char* labelBefore;
        const char* labelAfter;
    };
    const Case cases[] = {{7, -4, -3, "AST", "ADT"},   {1, -4, -4, "AST", "AST"}, {6, -10, -10, "HST", "HST"},
                          {8, -11, -11, "SST", "SST"}, {9, 12, 12, "MHT", "MHT"}, {10, 10, 10, "ChST", "ChST"},
                          {3, -6, -5, "CST", "CDT"},   {5, -8, -7, "PST", "PDT"}};
    for (const Case& c : cases) {
        CoreState core = StormAt(2005, 4, 3, 0, c.zone);
        ASSERT_TRUE(ComputeFcstHours(core, rep));
        EXPECT_EQ(core.Time.HourlyLocalTime[0], At(2005, 4, 3, 0).addSecs(3600 * c.before)) << c.zone;
        EXPECT_EQ(core.Time.HourlyLocalTime[6], At(2005, 4, 3, 6).addSecs(3600 * c.after)) << c.zone;
        EXPECT_EQ(core.Time.HourlyTZLabel[0], c.labelBefore) << c.zone;
        EXPECT_EQ(core.Time.HourlyTZLabel[6], c.labelAfter) << c.zone;
    }
    CoreState custom = StormAt(2005, 8, 29, 9, 11);
    custom.Settings.Config2.UserTZOffset = -3;
    custom.Settings.Config2.UserTZLabel = "BRT";
    ASSERT_TRUE(ComputeFcstHours(custom, rep));
    for (int h : {0, 60, 120}) {
        EXPECT_EQ(custom.Time.HourlyLocalTime[h], custom.Time.HourlyUTCTime[h].addSecs(-3 * 3600));
        EXPECT_EQ(custom.Time.HourlyTZLabel[h], "BRT");
    }
    EXPECT_EQ(custom.Time.TZStdOffset, -3);
}

TEST(TimeBase, YearEndAndPastHours)
{
    RecordingReporter rep;
    CoreState core = StormAt(2005, 12, 31, 18);
    ASSERT_TRUE(ComputeFcstHours(core, rep));
    EXPECT_EQ(core.Time.HourlyUTCTime[6], At(2006, 1, 1, 0));
    EXPECT_EQ(core.Time.StormYearText, "2005");
    // The next advisory, dated 1 January, carries the next year (as the
    // storm-file reader gives it): its hours are in that year, not in the
    // year of advisory 1.
    core.AdvyRecs[2] = core.AdvyRecs[1];
    core.AdvyRecs[2].AdvyYear = 2006;
    core.AdvyRecs[2].AdvyMonth = 1;
    core.AdvyRecs[2].AdvyDay = 1;
    core.AdvyCount = 2;
    core.ActiveAdvy = 2;
    ASSERT_TRUE(ComputeFcstHours(core, rep));
    EXPECT_EQ(core.Time.HourlyUTCTime[0], At(2006, 1, 1, 18));
    EXPECT_EQ(core.Time.StormYearText, "2006");
    EXPECT_EQ(core.Time.PastHourLocalTime[24], At(2005, 12, 31, 13));

    // Early April: hour 0 in daylight time, past hours back in standard time.
    CoreState april = StormAt(2005, 4, 3, 12);
    ASSERT_TRUE(ComputeFcstHours(april, rep));
    const TimeBase& t = april.Time;
    EXPECT_EQ(t.PastHourLocalTime[0], t.HourlyLocalTime[0]);
    EXPECT_EQ(t.PastHourTZLabel[0], "EDT");
    EXPECT_EQ(t.PastHourTZLabel[6], "EDT");  // 06 UTC, the change moment
    EXPECT_EQ(t.PastHourTZLabel[7], "EST");
    EXPECT_EQ(t.PastHourLocalTime[7], At(2005, 4, 3, 0));
    EXPECT_EQ(t.PastHourLocalTime[120], At(2005, 3, 29, 7));
}

// Fault: every advisory was dated in the year of advisory 1, so on a storm
// that crossed 1 January the advisory of 1 January 2006 15 UTC was titled
// "Saturday January 1, 2005". The storm file that crosses the year, read as
// the program reads it.
TEST(TimeBase, AStormIntoTheNewYearDatesEachAdvisoryInItsOwnYear)
{
    QTemporaryDir dir;
    const QString path = testsupport::WriteYearCrossingStorm(
        testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"), dir.path());
    ASSERT_FALSE(path.isEmpty());
    RecordingReporter rep;
    CoreState core;
    core.Settings.Config2.TimeZoneCode = 2;  // Eastern
    ASSERT_TRUE(LoadStormFile(core, path, rep).Loaded);
    ASSERT_EQ(core.AdvyRecs[1].AdvyYear, 2005);
    ASSERT_EQ(core.AdvyRecs[1].AdvyMonth, 12);
    struct Case {
        int number;
        QDateTime utc0;
        const char* day;
        const char* date;
        const char* hour;
        const char* year;
    };
    const Case cases[] = {
        {23, At(2005, 12, 31, 21), "Saturday", "December 31, 2005", "4 PM EST", "2005"},
        // New Year's Eve in Eastern time, 1 January in UTC.
        {24, At(2006, 1, 1, 3), "Saturday", "December 31, 2005", "10 PM EST", "2006"},
        {26, At(2006, 1, 1, 15), "Sunday", "January 1, 2006", "10 AM EST", "2006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        core.ActiveAdvy = testsupport::FullAdvisoryIndex(core, c.number);
        ASSERT_GT(core.ActiveAdvy, 0);
        ASSERT_TRUE(ComputeFcstHours(core, rep));
        EXPECT_EQ(core.Time.HourlyUTCTime[0], c.utc0);
        EXPECT_EQ(core.Time.StormYearText, c.year);
        const HourDateText t = FormatHourDateText(core.Time, 0);
        EXPECT_EQ(t.DayName, c.day);
        EXPECT_EQ(t.DateText, c.date);
        EXPECT_EQ(t.HourText, c.hour);
        // 120 hours on and 120 hours back stay on the same calendar.
        EXPECT_EQ(core.Time.HourlyUTCTime[120], c.utc0.addDays(5));
        EXPECT_EQ(core.Time.PastHourLocalTime[120], c.utc0.addDays(-5).addSecs(-5 * 3600));
    }
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('\n').toStdString();
}

TEST(TimeBase, HourTexts)
{
    RecordingReporter rep;
    // Katrina advisory 26: 09 UTC 29 August 2005 is 05 EDT.
    CoreState core;
    core.AdvyRecs = katrina::Advisories();
    core.AdvyCount = katrina::kCount;
    core.ActiveAdvy = 3;
    ASSERT_TRUE(ComputeFcstHours(core, rep));
    HourDateText t = FormatHourDateText(core.Time, 0);
    EXPECT_EQ(t.DayName, "Monday");
    EXPECT_EQ(t.DateText, "August 29, 2005");
    EXPECT_EQ(t.HourText, "5 AM EDT");
    struct Case {
        int hour;
        const char* text;
    };
    for (const Case& c : {Case{2, "7 AM EDT"}, Case{7, "12 Noon  EDT"}, Case{8, "1 PM EDT"}, Case{18, "11 PM EDT"},
                          Case{19, " Midnight  EDT"}}) {
        EXPECT_EQ(FormatHourDateText(core.Time, c.hour).HourText, c.text) << c.hour;
    }
    EXPECT_EQ(FormatHourDateText(core.Time, 19).DayName, "Tuesday");
    EXPECT_EQ(FormatHourDateText(core.Time, 121).HourText, QString());
    EXPECT_EQ(FormatHourDateText(TimeBase{}, 0).HourText, QString());
}

TEST(TimeBase, ADateThatDoesNotExistIsReportedAndChangesNothing)
{
    RecordingReporter rep;
    CoreState core = StormAt(2005, 8, 29, 9);
    ASSERT_TRUE(ComputeFcstHours(core, rep));
    const TimeBase before = core.Time;
    core.AdvyRecs[1].AdvyMonth = 0;  // a blank advisory line
    EXPECT_FALSE(ComputeFcstHours(core, rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0],
              "Error # 5  Invalid procedure call or argument\nwas generated in ComputeFcstHours\n"
              "..active storm/advisory was TEST # 7");
    EXPECT_EQ(core.Time.HourlyUTCTime, before.HourlyUTCTime);
    EXPECT_EQ(core.Time.HourlyTZLabel, before.HourlyTZLabel);
    core.ActiveAdvy = 0;  // no advisory on display: nothing to compute, no message
    EXPECT_FALSE(ComputeFcstHours(core, rep));
    EXPECT_EQ(rep.messages.size(), 1);
}
