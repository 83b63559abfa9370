// The advisory's local time and the hours since it; the done flags.

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/CoreState.h"
#include "riskprofile/IndicatorInfo.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskFlags.h"
#include "riskprofile/RiskWindowState.h"
#include "support/YearCrossingStorm.h"

namespace {

// One advisory of a storm; year, month, day and UTC hour as given.
CoreState OneAdvisory(int year, int month, int day, int hour, int zone, int userOffset = 0)
{
    CoreState core;
    core.AdvyCount = 1;
    core.ActiveAdvy = 1;
    AdvyRec& a = core.AdvyRecs[1];
    a.AdvyYear = static_cast<int16_t>(year);
    a.AdvyMonth = static_cast<int16_t>(month);
    a.AdvyDay = static_cast<int16_t>(day);
    a.AdvyHour = static_cast<int16_t>(hour);
    core.Settings.Config2.TimeZoneCode = static_cast<int16_t>(zone);
    core.Settings.Config2.UserTZOffset = static_cast<int16_t>(userOffset);
    return core;
}

QDateTime Clock(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// A computer clock showing a wall time in a zone hours from UTC.
QDateTime WallClock(int year, int month, int day, int hour, int minute, int zoneHours)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::OffsetFromUTC, zoneHours * 3600);
}

struct HoursCase {
    const char* what;
    int zone;
    int userOffset;
    int advyMonth, advyDay, advyHour;  // UTC, year 2005
    QDateTime clock;                   // the present instant, as some computer's clock shows it
    int expectedLocalHour;
    int expectedHours;
    int expectedStd, expectedDst;
};

class HoursSinceAdvisory : public ::testing::TestWithParam<HoursCase> {};

TEST_P(HoursSinceAdvisory, CountsWholeHoursOneToSix)
{
    const HoursCase& c = GetParam();
    CoreState core = OneAdvisory(2005, c.advyMonth, c.advyDay, c.advyHour, c.zone, c.userOffset);
    RiskWindowState w;
    w.RPHoursSinceAdvisory = 5;  // a stale value must not survive
    const QDateTime local = ComputeAdvyLocalTime(core, w, c.clock);
    ASSERT_TRUE(local.isValid()) << c.what;
    EXPECT_EQ(local.time().hour(), c.expectedLocalHour) << c.what;
    EXPECT_EQ(w.RPHoursSinceAdvisory, c.expectedHours) << c.what;
    EXPECT_EQ(core.Time.TZStdOffset, c.expectedStd) << c.what;
    EXPECT_EQ(core.Time.TZDstOffset, c.expectedDst) << c.what;
    EXPECT_EQ(core.Time.StormYearText, QStringLiteral("2005")) << c.what;
}

// Advisory 21 UTC on 29 August 2005 (daylight time): 17:00 EDT in zone 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoursSinceAdvisory,
    ::testing::Values(
        HoursCase{"two hours at 19:59", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 19, 59, -4), 17, 2, -5, -4},
        HoursCase{"none at 17:00", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 17, 0, -4), 17, 0, -5, -4},
        HoursCase{"none at 17:59", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 17, 59, -4), 17, 0, -5, -4},
        HoursCase{"one at 18:00", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 18, 0, -4), 17, 1, -5, -4},
        HoursCase{"six at 23:00", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 23, 0, -4), 17, 6, -5, -4},
        HoursCase{"seven hours at midnight is none", 2, 0, 8, 29, 21, WallClock(2005, 8, 30, 0, 0, -4), 17, 0, -5, -4},
        HoursCase{"a clock before the advisory", 2, 0, 8, 29, 21, WallClock(2005, 8, 29, 14, 30, -4), 17, 0, -5, -4},
        HoursCase{"standard time in zone 2", 2, 0, 12, 1, 21, WallClock(2005, 12, 1, 19, 0, -5), 16, 3, -5, -4},
        HoursCase{"custom zone in summer", 11, -3, 8, 29, 21, WallClock(2005, 8, 29, 20, 0, -3), 18, 2, -3, -3},
        HoursCase{"custom zone in winter", 11, -3, 12, 1, 21, WallClock(2005, 12, 1, 20, 0, -3), 18, 2, -3, -3},
        HoursCase{"Guam across midnight", 10, 0, 8, 29, 21, WallClock(2005, 8, 30, 9, 0, 10), 7, 2, 10, 10},
        // The computer's clock need not run in the configured zone: the
        // same instant gives the same hours.
        HoursCase{"zone 2 read on a clock in UTC", 2, 0, 8, 29, 21, Clock(2005, 8, 29, 23, 59), 17, 2, -5, -4},
        HoursCase{"zone 2 read on a clock in Tokyo", 2, 0, 8, 29, 21, WallClock(2005, 8, 30, 8, 59, 9), 17, 2, -5, -4},
        HoursCase{"zone 3 read on an Eastern clock", 3, 0, 8, 29, 21, WallClock(2005, 8, 29, 20, 0, -4), 16, 3, -6,
                  -5}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The present instant does not depend on the zone the computer runs in.
TEST(RiskClockNow, IsTheInstantInUtcWhateverTheMachinesZone)
{
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    const QDateTime now = RiskClockNow();
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_LE(std::llabs(now.secsTo(utc)), 5);
}

TEST(ComputeAdvyLocalTime, UnknownZoneKeepsTheOffsetsLastSet)
{
    CoreState core = OneAdvisory(2005, 8, 29, 21, 2);
    RiskWindowState w;
    ComputeAdvyLocalTime(core, w, Clock(2005, 8, 29, 19, 0));
    core.Settings.Config2.TimeZoneCode = 14;
    const QDateTime local = ComputeAdvyLocalTime(core, w, Clock(2005, 8, 29, 19, 0));
    EXPECT_EQ(core.Time.TZStdOffset, -5);
    EXPECT_EQ(core.Time.TZDstOffset, -4);
    EXPECT_EQ(local.time().hour(), 17);
}

TEST(ComputeAdvyLocalTime, YearTextIsTheAdvisorysOwn)
{
    // A storm that runs past New Year: the displayed advisory's own year, the
    // one the hourly times of the advisory are built on.
    CoreState core = OneAdvisory(2005, 12, 31, 21, 2);
    core.AdvyCount = 2;
    core.ActiveAdvy = 2;
    core.AdvyRecs[2] = core.AdvyRecs[1];
    core.AdvyRecs[2].AdvyYear = 2006;
    core.AdvyRecs[2].AdvyMonth = 1;
    core.AdvyRecs[2].AdvyDay = 2;
    RiskWindowState w;
    const QDateTime local = ComputeAdvyLocalTime(core, w, QDateTime());
    EXPECT_EQ(core.Time.StormYearText, QStringLiteral("2006"));
    EXPECT_EQ(local, Clock(2006, 1, 2, 16, 0));
}

// Fault: the risk profile dated every advisory in the year of advisory 1: on
// the storm file that crosses the year, 1 January 2006 03 UTC showed as
// "2004-12-31 22:00 Fri" and two hours after it as 0 hours since.
TEST(ComputeAdvyLocalTime, AStormIntoTheNewYearDatesEachAdvisoryInItsOwnYear)
{
    QTemporaryDir dir;
    const QString path = testsupport::WriteYearCrossingStorm(
        testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"), dir.path());
    ASSERT_FALSE(path.isEmpty());
    CoreState core;
    RecordingReporter said;
    ASSERT_TRUE(LoadStormFile(core, path, said).Loaded);
    core.Settings.Config2.TimeZoneCode = 2;  // Eastern
    struct Case {
        int number;
        QDateTime clock;
        QDateTime local;
        int hoursSince;
        const char* day;
    };
    const Case cases[] = {
        {23, Clock(2006, 1, 1, 0, 10), Clock(2005, 12, 31, 16, 0), 3, "Sat"},
        {24, Clock(2006, 1, 1, 5, 30), Clock(2005, 12, 31, 22, 0), 2, "Sat"},
        {26, Clock(2006, 1, 1, 20, 59), Clock(2006, 1, 1, 10, 0), 5, "Sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const int index = testsupport::FullAdvisoryIndex(core, c.number);
        ASSERT_GT(index, 0);
        core.ActiveAdvy = index;
        RiskWindowState w;
        EXPECT_EQ(ComputeAdvyLocalTime(core, w, c.clock), c.local);
        EXPECT_EQ(w.RPHoursSinceAdvisory, c.hoursSince);
        EXPECT_EQ(core.Time.StormYearText, QString::number(core.AdvyRecs[index].AdvyYear));
        // The summary's indicator details date each row the same way.
        const AdvisoryLocalTime row = LocalTimeOfAdvisory(core, index);
        EXPECT_EQ(row.Time, c.local);
        EXPECT_EQ(row.Label, QStringLiteral("EST"));
        EXPECT_EQ(RiskDayName(row.Time), QLatin1String(c.day));
    }
}

TEST(ComputeAdvyLocalTime, NoStormOrBadDateGivesNoHours)
{
    RiskWindowState w;
    w.RPHoursSinceAdvisory = 3;
    CoreState empty;
    EXPECT_FALSE(ComputeAdvyLocalTime(empty, w, Clock(2005, 8, 29, 19, 0)).isValid());
    EXPECT_EQ(w.RPHoursSinceAdvisory, 0);

    w.RPHoursSinceAdvisory = 3;
    CoreState blank = OneAdvisory(2005, 0, 0, 21, 2);  // a blank advisory line
    EXPECT_FALSE(ComputeAdvyLocalTime(blank, w, Clock(2005, 8, 29, 19, 0)).isValid());
    EXPECT_EQ(w.RPHoursSinceAdvisory, 0);

    CoreState outOfRange = OneAdvisory(2005, 8, 29, 21, 2);
    outOfRange.ActiveAdvy = 7;
    EXPECT_FALSE(ComputeAdvyLocalTime(outOfRange, w, Clock(2005, 8, 29, 19, 0)).isValid());
}

TEST(ResetRiskFlags, ClearsEveryFlagAndTheHoursOnlyModeButKeepsLandfallHours)
{
    RiskWindowState w;
    w.RPDoneFlags.fill(-1);
    w.RPLandfallHoursOnly = -1;
    w.RPLandfallHours = 17;
    ResetRiskFlags(w);
    for (size_t f = 0; f < w.RPDoneFlags.size(); ++f)
        EXPECT_EQ(w.RPDoneFlags[f], 0) << f;
    EXPECT_EQ(w.RPLandfallHoursOnly, 0);
    EXPECT_EQ(w.RPLandfallHours, 17);
}

}  // namespace
