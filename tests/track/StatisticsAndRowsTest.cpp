// Location and speed statistics, and the rows and captions of the result lists.

#include <gtest/gtest.h>

#include <cmath>

#include <QTemporaryDir>

#include "TrackFixtures.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "support/YearCrossingStorm.h"
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/HourlyTrack.h"
#include "track/LocationSpeed.h"
#include "track/SingleLocTiming.h"
#include "track/TrackGridRows.h"
#include "track/TrackRecompute.h"
#include "track/WindRadii.h"

using namespace trackfixtures;

namespace {

// These ten figures, in ascending order, are the same list that MakeFieldState hands to
// GetWindLatLons, so both sets of track tests work from equal error values.
const std::array<int16_t, 10> kAtlErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

// Builds a minimal advisory from the few values a test varies. The name is padded to twelve
// characters like those of the other fixtures, and the pressure is a fixed 990 mb that the tests
// look for in the rows.
AdvyRec Past(int year, int month, int day, int hour, float lat, float lon, int wind, int number, int kind = 1)
{
    AdvyRec a;
    a.StormName = "TEST        ";
    a.AdvyYear = static_cast<int16_t>(year);
    a.AdvyMonth = static_cast<int16_t>(month);
    a.AdvyDay = static_cast<int16_t>(day);
    a.AdvyHour = static_cast<int16_t>(hour);
    a.AdvyNumber = static_cast<int16_t>(number);
    a.AdvyKind = static_cast<int16_t>(kind);
    a.Pressure = 990;
    // Each forecast point lies one degree further in latitude and longitude than the one before,
    // so the forecast track moves. The wind is the same at all eight points and the wind radii
    // stay empty.
    for (int k = 0; k < 8; ++k)
        a.Points[k] = {static_cast<int16_t>(wind), lat + k, lon + k, {}, {}, {}};
    return a;
}

// Advisories 1..n in a vector whose element 0 is unused, the last displayed.
struct Storm {
    // The blank element 0 makes positions in the vector start at 1, as the advisory index passed
    // to ComputeLocationSpeed does.
    std::vector<AdvyRec> advys{AdvyRec{}};
    TrackState ts;
    FixtureTimes times;

    // Call this after the last push_back, because the time base, positions and ranges are built
    // from the last advisory in the vector. A failing ASSERT_TRUE leaves only this function; the
    // calling test goes on.
    void Compute(bool fiveDay = false)
    {
        const AdvyRec& a = advys.back();
        // The hour is taken as UTC and the offset is a fixed -5, so hour 0 of an advisory at 09
        // UTC is 04 local time.
        times = MakeTimeBase(QDateTime(QDate(a.AdvyYear, a.AdvyMonth, a.AdvyDay), QTime(a.AdvyHour, 0), Qt::UTC), -5,
                             "EST");
        ASSERT_TRUE(ComputeHrlyPosits(ts, a, fiveDay, times.View()));
        ASSERT_TRUE(ComputeHrlyRanges(ts, a, fiveDay, kAtlErr));
    }
    // Index of the displayed advisory: with one advisory pushed the vector holds two elements and
    // this gives 1.
    int A() const { return static_cast<int>(advys.size()) - 1; }
};

LocalZoneParams Eastern()
{
    LocalZoneParams z;
    z.TimeZoneCode = 2;
    z.TZStdOffset = -5;
    z.TZDstOffset = -4;
    return z;  // no daylight rule: standard time all year
}

TEST(LocationSpeed, FirstAdvisoryHasOnlyForecastRows)
{
    Storm s;
    s.advys.push_back(Past(2005, 8, 29, 9, 28.8f, 89.6f, 130, 1));
    s.Compute();
    ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, 1, false, Eastern(), s.times.View()));
    // Row 0 is a placeholder, row 1 is the advisory itself and rows 2 to 73 are forecast hours 1
    // to 72, which makes 74.
    ASSERT_EQ(s.ts.LocSpeedRecs.size(), 74u);  // rows 0..73
    EXPECT_EQ(s.ts.LocSpeedRecs[1].Pressure, 990);
    // Forecast hours carry no pressure. The 0 stored here is what LocationSpeedRows turns into
    // "Not Forecast".
    EXPECT_EQ(s.ts.LocSpeedRecs[2].Pressure, 0);
    EXPECT_FLOAT_EQ(s.ts.LocSpeedRecs[1].Speed, s.ts.HourlySpeed[1]);
    EXPECT_FLOAT_EQ(s.ts.LocSpeedRecs[1].TimeSlot, 0.0f);  // slot offset 0 whatever the hour
    // A time slot is six hours: row 7 lies six rows, one hour each, after row 1.
    EXPECT_FLOAT_EQ(s.ts.LocSpeedRecs[7].TimeSlot, 1.0f);
    EXPECT_EQ(s.ts.LocSpeedDays, 4);  // 69 \ 24 + 2
    // 130 kt is 149.6 mph, rounded to 150.
    EXPECT_EQ(s.ts.LocSpeedRecs[1].MaxWindMph, 150);
    EXPECT_EQ(s.ts.LocSpeedRecs[1].HourZoneText, "04EST");
}

TEST(LocationSpeed, PastAdvisoriesAndImpliedSpeeds)
{
    Storm s;
    s.advys.push_back(Past(2005, 8, 25, 9, 25.0f, 80.0f, 65, 10));      // 09 UTC: slot offset 0
    s.advys.push_back(Past(2005, 8, 25, 15, 26.0f, 80.0f, 45, 11));     // 1 degree north in 6 h
    s.advys.push_back(Past(2005, 8, 25, 18, 26.0f, 80.0f, 45, 11, 3));  // intermediate 3 h later
    // No time passes between this advisory and the one before although the longitude changes by a
    // degree, so a speed from distance over elapsed time would divide by zero.
    s.advys.push_back(Past(2005, 8, 25, 18, 26.0f, 81.0f, 45, 11, 4));  // same time as the one before
    s.advys.push_back(Past(2005, 8, 26, 0, 26.0f, 82.0f, 50, 12));
    s.Compute();
    ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, s.A(), false, Eastern(), s.times.View()));
    const auto& r = s.ts.LocSpeedRecs;
    // Five advisories, 72 forecast hours and the placeholder row give 78.
    ASSERT_EQ(r.size(), static_cast<size_t>(s.A() + 72 + 1));
    EXPECT_NEAR(r[2].Speed, 10.0f, 1e-4f);  // 60 nm due north in 6 h, no single-precision angle error
    // Row 1 has no earlier advisory to measure from, so it takes the speed found for the move to
    // row 2.
    EXPECT_FLOAT_EQ(r[1].Speed, r[2].Speed);
    EXPECT_FLOAT_EQ(r[1].TimeSlot, 0.0f);
    EXPECT_FLOAT_EQ(r[2].TimeSlot, 1.0f);
    // 18 UTC is nine hours after the first advisory; past rows may fall between whole slots.
    EXPECT_FLOAT_EQ(r[3].TimeSlot, 1.5f);
    EXPECT_FLOAT_EQ(r[4].Speed, r[3].Speed);  // repeated time: the last pair's speed
    EXPECT_EQ(r[1].MaxWindMph, 75);           // 65 kt = 74.8 mph
    EXPECT_EQ(r[2].MaxWindMph, 52);
    EXPECT_EQ(r[1].YearText, "05");
    EXPECT_EQ(r[1].HourZoneText, "04EST");
    // The displayed advisory's own row still has a pressure; the next row is its first forecast
    // hour and has none.
    EXPECT_EQ(r[s.A()].Pressure, 990);
    EXPECT_EQ(r[s.A() + 1].Pressure, 0);
}

TEST(LocationSpeed, SlotOffsetFollowsTheFirstAdvisoryHour)
{
    // The offset counts whole six-hour steps from 09 UTC. 03 UTC is 18 hours later, giving 3; 00
    // UTC is 15 hours later, which is 2.5 steps and is cut to 2.
    const std::pair<int, float> cases[] = {{9, 0}, {3, 3}, {15, 1}, {21, 2}, {0, 2}};
    for (const auto& [hour, slot] : cases) {
        Storm s;
        s.advys.push_back(Past(2005, 8, 25, hour, 25.0f, 80.0f, 65, 1));
        // The second advisory stays at 09 UTC on the next day, later than any first hour in the
        // table, so only the first advisory's hour changes the result.
        s.advys.push_back(Past(2005, 8, 26, 9, 25.0f, 81.0f, 65, 2));
        s.Compute();
        ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, 2, false, Eastern(), s.times.View()));
        EXPECT_FLOAT_EQ(s.ts.LocSpeedRecs[1].TimeSlot, slot) << hour;
    }
}

TEST(LocationSpeed, LongitudeMoveAt25North)
{
    Storm s;
    s.advys.push_back(Past(2005, 8, 25, 9, 25.0f, 80.0f, 65, 1));
    s.advys.push_back(Past(2005, 8, 25, 15, 25.0f, 81.0f, 65, 2));
    s.advys.push_back(Past(2005, 8, 25, 21, 25.0f, 82.0f, 65, 3));
    s.Compute();
    ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, 3, false, Eastern(), s.times.View()));
    EXPECT_NEAR(s.ts.LocSpeedRecs[2].Speed, 9.5f, 1e-4);  // 57 nm in 6 hours
}

// Fault: past advisories were dated in the year of the storm file's name, so
// a storm running from December into January put its January advisories
// eleven months back. Each advisory keeps its own year.
TEST(LocationSpeed, DecemberIntoJanuaryKeepsEachAdvisoryYear)
{
    Storm s;
    s.advys.push_back(Past(2005, 12, 31, 15, 24.0f, 40.0f, 45, 20));
    s.advys.push_back(Past(2006, 1, 1, 9, 23.5f, 41.0f, 45, 21));
    s.advys.push_back(Past(2006, 1, 1, 15, 23.0f, 42.0f, 45, 22));
    s.Compute();
    ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, 3, false, Eastern(), s.times.View()));
    EXPECT_EQ(s.ts.LocSpeedRecs[1].YearText, "05");
    EXPECT_EQ(s.ts.LocSpeedRecs[2].YearText, "06");
    EXPECT_EQ(s.ts.LocSpeedRecs[2].MonthText, "01");
    EXPECT_FLOAT_EQ(s.ts.LocSpeedRecs[2].TimeSlot, 3.0f + 1.0f);  // 18 hours after advisory 1 at 15 UTC
    // Half a degree of latitude and one of longitude come to roughly 1.1 degrees, or some 67 nm,
    // in 18 hours. That is a rough figure, hence the wide tolerance of 0.2.
    EXPECT_NEAR(s.ts.LocSpeedRecs[2].Speed, 60.0f * 1.11f / 18.0f, 0.2f);
}

// Fault: the forecast hours of an advisory dated January were built in the
// year of advisory 1, so a storm from December into January spread its
// statistics over 363 days. The storm that crosses the year must give the
// statistics of the same storm a season earlier: the same day count and the
// same spacing of every row.
TEST(LocationSpeed, AStormIntoTheNewYearKeepsItsTimeAxis)
{
    const QString katrina = testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM");
    QTemporaryDir dir;
    const QString crossing = testsupport::WriteYearCrossingStorm(katrina, dir.path());
    ASSERT_FALSE(crossing.isEmpty());
    // Each run has its own program state and track state, so nothing computed for the first storm
    // can carry over into the second.
    struct Run {
        CoreState core;
        TrackState ts;
    };
    // Both storms go through the same steps with the same settings, so a difference in the results
    // comes from the dates alone. The lambda returns nothing because the ASSERT macros need that,
    // and a failed one leaves only the lambda.
    auto run = [](Run& r, const QString& path) {
        RecordingReporter said;
        r.core.Settings.Config2.TimeZoneCode = 2;
        ASSERT_TRUE(LoadStormFile(r.core, path, said).Loaded);
        // Looks up the record index of advisory 26. Index and number can differ, because
        // intermediate advisories repeat a number but take records of their own.
        r.core.ActiveAdvy = testsupport::FullAdvisoryIndex(r.core, 26);
        ASSERT_GT(r.core.ActiveAdvy, 0);
        r.core.FiveDayMode = 0;
        // The hourly times have to be set for the chosen advisory first, since the statistics
        // below read them through TimeViewOf.
        ASSERT_TRUE(ComputeFcstHours(r.core, said));
        ASSERT_TRUE(RecomputeTrack(r.ts, r.core, said));
        ASSERT_TRUE(ComputeLocationSpeed(r.ts, r.core.AdvyRecs, r.core.ActiveAdvy, false, ZoneParamsOf(r.core),
                                         TimeViewOf(r.core.Time), &said));
        EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join('\n').toStdString();
    };
    Run august, january;
    run(august, katrina);
    run(january, crossing);
    // Confirms that the displayed advisory really lies in the new year; without this the
    // comparison below could pass on a storm that stays in December.
    ASSERT_EQ(january.core.Active().AdvyYear, 2006);
    ASSERT_EQ(january.ts.LocSpeedRecs.size(), august.ts.LocSpeedRecs.size());
    EXPECT_EQ(january.ts.LocSpeedDays, august.ts.LocSpeedDays);
    // Equal day counts would also result if both runs were wrong in the same way, so the count
    // gets a limit of its own.
    EXPECT_LT(january.ts.LocSpeedDays, 15);
    const auto& j = january.ts.LocSpeedRecs;
    const auto& a = august.ts.LocSpeedRecs;
    // 0 means that no row differs. The search starts at row 2, so 0 cannot be a real hit, and it
    // remains a valid index for the message below.
    size_t firstOff = 0;
    // Slots are compared as distances from row 1, which cancels the starting offset of each storm.
    // The loop stops at the first row whose distance differs by more than 0.0001.
    for (size_t k = 2; k < j.size() && firstOff == 0; ++k)
        if (std::fabs((j[k].TimeSlot - j[1].TimeSlot) - (a[k].TimeSlot - a[1].TimeSlot)) > 1e-4f)
            firstOff = k;
    EXPECT_EQ(firstOff, 0u) << "row " << firstOff << " lies " << j[firstOff].TimeSlot - j[1].TimeSlot
                            << " slots after row 1 instead of " << a[firstOff].TimeSlot - a[1].TimeSlot;
    // The displayed advisory's row and the forecast rows are dated January 2006.
    const size_t A = static_cast<size_t>(january.core.ActiveAdvy);
    EXPECT_EQ(j[A].MonthText + '/' + j[A].DayText + '/' + j[A].YearText, "01/01/06");
    EXPECT_EQ(j[A].HourZoneText, "10EST");
    EXPECT_EQ(j[1].MonthText + '/' + j[1].YearText, "12/05");
}

TEST(LocationSpeed, BadDateIsReportedAndKeepsTheDayCount)
{
    Storm s;
    s.advys.push_back(Past(2005, 8, 25, 9, 25.0f, 80.0f, 65, 1));
    s.advys.push_back(Past(2005, 8, 25, 15, 25.0f, 81.0f, 65, 2));
    s.advys.push_back(Past(2005, 8, 25, 21, 25.0f, 82.0f, 65, 3));
    s.Compute();
    // An arbitrary count set beforehand, so the test can tell that a failed call leaves it alone.
    s.ts.LocSpeedDays = 9;
    // The date is spoiled only after Compute, and in a past advisory, so the track of the
    // displayed advisory is still valid and the failure arises in ComputeLocationSpeed itself.
    s.advys[2].AdvyDay = 32;
    RecordingReporter rep;
    EXPECT_FALSE(ComputeLocationSpeed(s.ts, s.advys, 3, false, Eastern(), s.times.View(), &rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], "There was an error in the ComputeLocationSpeed routine");
    EXPECT_EQ(s.ts.LocSpeedDays, 9);
    // Rows are filled in order up to the bad date: row 1 keeps its text while row 2 has none.
    EXPECT_EQ(s.ts.LocSpeedRecs[1].DayText, "25");
    EXPECT_TRUE(s.ts.LocSpeedRecs[2].DayText.isEmpty());
}

TEST(ResultRows, LocationSpeedTable)
{
    Storm s;
    // Longitudes count westward, so 190.4 lies past the date line and is shown as 360 - 190.4 =
    // 169.6 E.
    s.advys.push_back(Past(2005, 8, 25, 9, 25.0f, 190.4f, 64, 11));
    s.advys.push_back(Past(2005, 8, 25, 15, 25.0f, 85.0f, 50, 12, 4));
    s.advys.push_back(Past(2005, 8, 25, 21, 25.25f, 85.0f, 34, 13));
    s.Compute();
    ASSERT_TRUE(ComputeLocationSpeed(s.ts, s.advys, 3, false, Eastern(), s.times.View()));
    const auto rows = LocationSpeedRows(s.ts, s.advys, 3, "NHC");
    // The table has no placeholder row, so table row n shows statistics row n + 1.
    ASSERT_EQ(rows.size(), 3u + 72u);
    EXPECT_EQ(rows[0].Cells[0], "08/25/05 04E");
    EXPECT_EQ(rows[0].Cells[1], "Advisory # 11");
    // Kind 4 adds the letter b to the advisory number; the ordinary kind 1 of row 0 adds nothing.
    EXPECT_EQ(rows[1].Cells[1], "Advisory # 12b");
    // The displayed advisory appears as forecast hour 0 instead of by number, so with three
    // advisories hour h stands in row 2 + h and hour 36 in row 38.
    EXPECT_EQ(rows[2].Cells[1], "NHC 0 hr fcst");
    EXPECT_EQ(rows[38].Cells[1], "NHC 36 hr fcst");
    EXPECT_EQ(rows[0].Cells[2], " 25 N");
    EXPECT_EQ(rows[0].Cells[3], " 169.6 E");
    EXPECT_EQ(rows[1].Cells[3], " 85 W");
    EXPECT_EQ(rows[0].Cells[5], "  64 kt ( 74 mph)");
    EXPECT_EQ(rows[0].Cells[6], "  990 mb.");
    EXPECT_EQ(rows[2].Cells[6], "  990 mb.");
    EXPECT_EQ(rows[3].Cells[6], "Not Forecast");
    // The three winds sit exactly on the class limits of 64, 50 and 34 kt, so these checks show
    // that a limit belongs to the higher class.
    EXPECT_EQ(rows[0].Class, RowClass::Kt64);  // 74 mph
    EXPECT_EQ(rows[1].Class, RowClass::Kt50);  // 58 mph
    EXPECT_EQ(rows[2].Class, RowClass::Kt34);  // 39 mph
    EXPECT_EQ(LocationSpeedCaption("ALEX        ", 12), "Location/Speed/Stats for ALEX Advy.# 12");
}

TEST(ResultRows, WindTimingRowsAndCaption)
{
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    const auto states = GulfStates();
    std::vector<CountyRec> c{MakeCounty(1, "LA071", "Orleans", 30.0f, 90.0f, 0.1f, 0.1f),
                             MakeCounty(2, "MS047", "Harrison", 30.4f, 89.1f, 0.1f, 0.1f),
                             MakeCounty(2, "MS049", "Hinds", 32.3f, 90.4f, 0.1f, 0.1f)};
    // Hour 0 means the wind is already there and is shown as "Existing"; an end hour of 73 lies
    // past the last forecast hour, 72, and is shown as "Continue".
    c[0].FirstHour34 = 0;
    c[0].FirstHour50 = 0;
    c[0].FirstHour64 = 3;
    c[0].EndHour64 = 12;
    c[0].EndHour50 = 16;
    c[0].EndHour34 = 73;
    c[0].PeakWindKt = 105;
    c[0].PeakWindHour = 9;
    c[1].FirstHour34 = 3;
    c[1].EndHour34 = 12;
    c[1].PeakWindKt = 45;
    c[1].PeakWindHour = 5;
    auto rows = WindTimingRows(c, states, times.View());
    ASSERT_EQ(rows.size(), 2u);  // Hinds never reached
    EXPECT_EQ(rows[0].Cells[0], "LA Orleans             ");
    EXPECT_EQ(rows[0].Class, RowClass::Kt64);
    EXPECT_EQ(rows[0].Cells[1], "  Existing");
    EXPECT_EQ(rows[0].Cells[3], "08/29 07C");
    // The bracket holds the duration: 64-kt wind from hour 3 to hour 12 lasts 9 hours, and hour 12
    // after 04 CDT is 16C. The 50-kt cell below works the same way, 16 - 0 = 16.
    EXPECT_EQ(rows[0].Cells[4], "08/29 16C [09]");
    EXPECT_EQ(rows[0].Cells[5], "08/29 20C [16]");
    EXPECT_EQ(rows[0].Cells[6], "  Continue");
    EXPECT_EQ(rows[0].Cells[7], "105kt 08/29 13C");
    EXPECT_EQ(rows[1].Class, RowClass::Kt34);
    // Harrison has only 34-kt wind. Its empty arrival cells hold two blanks and its empty end
    // cells one.
    EXPECT_EQ(rows[1].Cells[2], "  ");
    EXPECT_EQ(rows[1].Cells[3], "  ");
    EXPECT_EQ(rows[1].Cells[4], " ");
    EXPECT_EQ(rows[1].Cells[5], " ");
    EXPECT_EQ(rows[1].Cells[7], " 45kt 08/29 09C");

    // Orleans leads in all three orders: 105 kt against 45, wind at hour 0 against hour 3, and LA
    // before MS.
    SortWindTimingRows(rows, "Strongest");
    EXPECT_EQ(rows[0].Cells[0].left(2), "LA");
    SortWindTimingRows(rows, "Earliest");
    EXPECT_EQ(rows[0].Cells[1], "  Existing");
    SortWindTimingRows(rows, "Alphabetical");
    EXPECT_EQ(rows[0].Cells[0].left(2), "LA");

    EXPECT_TRUE(WindTimingRows({}, states, times.View()).empty());
    EXPECT_EQ(WindTimingCaption("KATRINA     ", 26, 12, "Earliest", "All"),
              "Wind Timing - KATRINA # 26 -  12 Locations    Sort: Earliest    Scan: All  (Times=MM/DD/TT)");
}

TEST(ResultRows, SingleLocRowsWithTimeline)
{
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2004, 9, 14), QTime(21, 0), Qt::UTC), -4, "EDT");
    // The storm's top wind of 60 kt stays below 64 at every hour, while the wind at the location
    // goes from 33 to 45 kt at hour 10, the first 34-kt hour that the timeline items count from.
    for (int h = 0; h <= 72; ++h) {
        ts.HourlyMaxWind[h] = 60;
        ts.SingleLocHours[h] = {10, 20, 30, 40, 7, static_cast<int16_t>(h < 10 ? 33 : 45)};
    }
    // Hours 2 and 3 share sector 36 and differ in the distance to the eye, 12 against 40 nm; near
    // the eye the direction is shown as "Variable".
    ts.SingleLocHours[2].EyeDist = 12;
    ts.SingleLocHours[2].WindDirSector = 36;
    ts.SingleLocHours[3].WindDirSector = 36;
    // Only the first item yields a row. The second would fall at hour 10 - 12 = -2, the third has
    // no 64-kt arrival to count from, and the fourth is passed over because of its capital KT.
    const std::vector<TimelineRowItem> timeline{{"34kt arrival", 6, "Close the bridges to all traffic now"},
                                                {" Evacuation 34kt", -12, "Order"},
                                                {"64kt", 0, "Shelter"},
                                                {"34KT", 0, "never shown"}};
    const auto rows = SingleLocRows(ts, times.View(), timeline);
    // 73 hour rows; the -12 h row would fall before hour 0; no 64-kt arrival.
    ASSERT_EQ(rows.size(), 74u);
    EXPECT_EQ(rows[0].Cells[0], "09/14/04 17EDT");
    EXPECT_EQ(rows[0].Cells[1], " less than 34kt");
    EXPECT_EQ(rows[0].Class, RowClass::Plain);
    // A sector number times ten gives the bearing: 7 is 070 and 36 is 360.
    EXPECT_EQ(rows[0].Cells[2], "       ENE (070)");
    EXPECT_EQ(rows[2].Cells[2], "       Variable");
    EXPECT_EQ(rows[3].Cells[2], "         N (360)");
    // Distances are held in nautical miles and shown in statute miles, as
    // the evacuation windows show theirs (10, 20 and 40 nm).
    EXPECT_EQ(rows[0].Cells[3], "   12 miles");
    EXPECT_EQ(rows[0].Cells[4], "   23 miles");
    // The record holds 30 nm for this column, but the storm's wind is below 64 kt, so the text
    // replaces the distance.
    EXPECT_EQ(rows[0].Cells[5], " No 64Kt");
    EXPECT_EQ(rows[0].Cells[6], "   46 miles");
    EXPECT_EQ(rows[0].Cells[7], "0    ");
    // 45 kt is 51.8 mph. This window cuts it to 51, whereas MaxWindMph of the location statistics
    // rounds the same wind to 52.
    EXPECT_EQ(rows[10].Cells[1], "   45kt ( 51mph)");
    EXPECT_EQ(rows[10].Class, RowClass::Kt34);
    // First 34-kt hour 10, +6: the timeline row stands before hour 16.
    EXPECT_EQ(rows[16].Class, RowClass::Timeline);
    EXPECT_EQ(rows[16].Cells[0], " 34kt + 6hrs -->");
    EXPECT_EQ(rows[16].Cells[1], "close the ");
    EXPECT_EQ(rows[16].Cells[2], "bridges to all ");
    // The inserted timeline row pushes the later hours down by one, so hour 16 stands in row 17.
    EXPECT_EQ(rows[17].Cells[7], "16    ");

    TimelineRowItem evac{" Evacuation 34kt", 0, "Order"};
    const auto evacRows = SingleLocRows(ts, times.View(), std::span(&evac, 1));
    // An evacuation item is worded as a decision and, with an offset of 0, stands directly before
    // the arrival hour 10.
    EXPECT_EQ(evacRows[10].Cells[0], " Decision 0hrs -->");
}

// Fault: the single-location window showed nautical miles under the word
// "miles" (40 nm read "40 miles") while the evacuation windows showed the
// same distance as "46 miles".
TEST(ResultRows, SingleLocDistancesAreStatuteMiles)
{
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    struct Case {
        int16_t nm;
        const char* shown;
    };
    // The values show rounding to the nearest mile: 1 nm is 1.15 and gives 1, 13 nm is 14.96 and
    // gives 15, 999 nm is 1149.6 and gives 1150.
    const Case cases[] = {{0, "   0 miles"},   {1, "   1 miles"},    {10, "   12 miles"},   {13, "   15 miles"},
                          {40, "   46 miles"}, {87, "   100 miles"}, {250, "   288 miles"}, {999, "   1150 miles"}};
    for (const Case& c : cases) {
        TrackState ts;
        // With 120 kt at every hour the 64-kt column shows a distance too, so all four columns can
        // be compared with one text.
        for (int h = 0; h <= 72; ++h)
            ts.HourlyMaxWind[h] = 120;
        ts.SingleLocHours[0] = {c.nm, c.nm, c.nm, c.nm, 9, 80};
        const auto rows = SingleLocRows(ts, times.View());
        ASSERT_EQ(rows.size(), 73u);
        for (int cell = 3; cell <= 6; ++cell)
            EXPECT_EQ(rows[0].Cells[cell], c.shown) << c.nm << " nm, column " << cell;
    }
}

TEST(ResultRows, SingleLocCaptions)
{
    EXPECT_EQ(SingleLocCaptionAtPoint("FRANCES     ", 40, 29.95f, 90.07f),
              "Wind Forecast Details FRANCES Advy.# 40  - At Lat / Lon (29.95N  90.07W)");
    // A west longitude of 200 is turned into 360 - 200 = 160 E.
    EXPECT_EQ(SingleLocCaptionAtPoint("FRANCES     ", 40, -15.5f, 200.0f),
              "Wind Forecast Details FRANCES Advy.# 40  - At Lat / Lon (-15.50N  160.00E)");
    EXPECT_EQ(SingleLocCaptionForCounty("KATRINA     ", 26, "LA", "Orleans             "),
              "Wind Forecast Details KATRINA Advy.# 26   - Single County/Parish  (LA Orleans)");
}

TEST(ResultRows, ClosestApproachRows)
{
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 9, 14), QTime(21, 0), Qt::UTC), -4, "EDT");
    const auto states = GulfStates();
    std::vector<CountyRec> c{MakeCounty(4, "FL033", "Escambia", 30.6f, 87.3f, 0.1f, 0.1f),
                             MakeCounty(3, "AL097", "Mobile", 30.7f, 88.2f, 0.1f, 0.1f)};
    c[0].ClosestApchNm = 11;
    c[0].ClosestApchHour = 6;
    // The direction is one text of degrees and compass point, which the rows split into two cells.
    c[0].ClosestApchDir = "200SSW";
    // At 10 nm the figures give way to "10 or less" and the bearing to "In County"; Escambia at 11
    // nm still shows its numbers, 11 nm being 12.7 miles, rounded to 13.
    c[1].ClosestApchNm = 10;
    c[1].ClosestApchHour = 3;
    c[1].IsLocal = -1;
    auto rows = ClosestApchRows(c, states, false, times.View());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Cells[0], "FL Escambia            ");
    EXPECT_EQ(rows[0].Cells[1], " 11");
    EXPECT_EQ(rows[0].Cells[2], " 13");
    EXPECT_EQ(rows[0].Cells[3], "   09/14/2005   23E");
    EXPECT_EQ(rows[0].Cells[4], "   200 deg.");
    EXPECT_EQ(rows[0].Cells[5], "   SSW");
    EXPECT_EQ(rows[1].Cells[1], "  10 or less ");
    EXPECT_EQ(rows[1].Cells[2], "  10 or less ");
    EXPECT_EQ(rows[1].Cells[4], "  In County");
    // The rows start in the order of the county list, Florida first. Mobile is nearer, earlier and
    // first by name, so it leads for either value of the flag.
    SortClosestApchRows(rows, false);
    EXPECT_EQ(rows[0].Cells[0].left(2), "AL");
    SortClosestApchRows(rows, true);
    EXPECT_EQ(rows[0].Cells[0].left(2), "AL");
    // With the flag set, only counties marked local are listed. Mobile's -1 counts as marked, and
    // clearing it leaves an empty list.
    EXPECT_EQ(ClosestApchRows(c, states, true, times.View()).size(), 1u);
    c[1].IsLocal = 0;
    EXPECT_TRUE(ClosestApchRows(c, states, true, times.View()).empty());
    EXPECT_EQ(ClosestApchCaption("ALPHA       ", 12), "FORECAST Closest Approach to Various Locations - ALPHA # 12");
}

TEST(ResultRows, TimelineActionSpreadsOverColumns)
{
    const auto cols = SpreadTimelineAction("Open   shelters in the northern half of the county immediately");
    // The first letter is made small and the run of blanks is kept; words move to the next column
    // whole.
    EXPECT_EQ(cols[0], "open   ");
    EXPECT_EQ(cols[1], "shelters in the ");
    EXPECT_EQ(cols[2], "northern half ");
    const auto longWord = SpreadTimelineAction("Supercalifragilistic");
    // A word of 20 letters is too long for a column, so it is cut after 15 and the other five go
    // to the next.
    EXPECT_EQ(longWord[0], "supercalifragil");
    EXPECT_EQ(longWord[1], "istic ");
}

// The program core's own time base and state: Katrina 26 in central time.
TEST(TrackRecompute, KatrinaOnTheProgramState)
{
    CoreState core;
    core.AdvyRecs[1] = Katrina26();
    core.AdvyCount = 1;
    core.ActiveAdvy = 1;
    core.Settings.Config2.TimeZoneCode = 3;
    RecordingReporter rep;
    ASSERT_TRUE(ComputeFcstHours(core, rep));
    TrackState ts;
    ASSERT_TRUE(RecomputeTrack(ts, core, rep));
    EXPECT_TRUE(rep.messages.isEmpty());
    // Label 2 belongs to Points[1] of the advisory, nine hours after 09 UTC.
    EXPECT_EQ(ts.FcstTimeLabels[2], "08/29/05 13C ");  // 29/1800Z = 1 PM CDT
    EXPECT_EQ(ts.NHCMaxWind, 130);
    auto counties = GulfCounties();
    // Fills the arrival, end and peak hours of the counties, so it has to run before the rows are
    // built from them.
    ASSERT_TRUE(ComputeEffects(ts, counties, false));
    const auto rows = WindTimingRows(counties, GulfStates(), TimeViewOf(core.Time));
    const int harrison = IndexOf(counties, "MS047");
    // The row is found by its text because counties without wind get no row, so a county's index
    // is not its row number.
    const auto it =
        std::find_if(rows.begin(), rows.end(), [](const GridRow& r) { return r.Cells[0].startsWith("MS Harrison"); });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(counties[harrison].FirstHour64, 1);
    EXPECT_EQ(it->Cells[3], "08/29 05C");       // hour 1 = 10Z = 5 AM CDT
    // From hour 1 to hour 13 is the 12 hours shown in the bracket.
    EXPECT_EQ(it->Cells[4], "08/29 17C [12]");  // hour 13 = 22Z
    ASSERT_TRUE(ComputeClosestApch(ts, counties, -1, false));
    // The track runs along 89.6 W and Harrison's centre is at 89.08 W; 0.52 degrees of longitude
    // at that latitude is about 27 nm.
    EXPECT_LE(counties[harrison].ClosestApchNm, 40);
    const LocalZoneParams zone = ZoneParamsOf(core);
    ASSERT_TRUE(ComputeLocationSpeed(ts, core.AdvyRecs, 1, false, zone, TimeViewOf(core.Time)));
    // Here the zone comes from the program state, which applies daylight time in August, unlike
    // the fixed Eastern() of the other tests.
    EXPECT_EQ(ts.LocSpeedRecs[1].HourZoneText, "04CDT");
}

}  // namespace

#include "track/CountyPicker.h"

namespace {

TEST(CountyPicker, EntriesAndTheCountyTheyName)
{
    const auto states = GulfStates();
    // An entry is the padded state name, 20 blanks and the number right-aligned to two places. The
    // number at the end is what StateNumberOfEntry reads back, and an empty entry gives 0.
    EXPECT_EQ(StateEntryText(states[1], 1), "Louisiana      " + QString(20, ' ') + " 1");
    EXPECT_EQ(StateNumberOfEntry(StateEntryText(states[2], 12)), 12);
    EXPECT_EQ(StateNumberOfEntry(""), 0);

    // Four entries belong to state 8: a county sharing the state's name, a facility, and two with
    // the equal name Queens.
    std::vector<CountyRec> c{MakeCounty(8, "NY061", "New York", 40.7f, 74.0f, 0.1f, 0.1f),
                             MakeCounty(8, "NY501", "Shelter One", 40.7f, 74.0f, 0.1f, 0.1f),
                             MakeCounty(8, "NY081", "Queens", 40.7f, 73.8f, 0.1f, 0.1f),
                             MakeCounty(8, "NY082", "Queens", 40.7f, 73.8f, 0.1f, 0.1f),
                             MakeCounty(1, "LA071", "Orleans", 30.0f, 90.0f, 0.1f, 0.1f)};
    const auto plain = CountyEntriesForState(c, 8, false);
    ASSERT_EQ(plain.size(), 3u);  // no facility
    EXPECT_EQ(plain[0].Text, "New York            ");
    const auto withFacilities = CountyEntriesForState(c, 8, true);
    ASSERT_EQ(withFacilities.size(), 4u);
    // Once facilities are listed, New York is written with the word County; the other names keep
    // their padded form.
    EXPECT_EQ(withFacilities[0].Text, "New York County");
    EXPECT_EQ(withFacilities[1].Text, "Shelter One         ");

    // The search accepts the text with County added as well as the padded name, and returns an
    // index into the whole county vector, not into the state's list.
    EXPECT_EQ(FindPickedCounty(c, 8, "New York County"), 0);
    EXPECT_EQ(FindPickedCounty(c, 8, "Queens              "), 3);  // the later of two equal names
    // A name counts only within the given state; Queens is not in state 1, so the result is -1, as
    // for an empty text.
    EXPECT_EQ(FindPickedCounty(c, 1, "Queens"), -1);
    EXPECT_EQ(FindPickedCounty(c, 8, ""), -1);
}

}  // namespace

// The storm-speed list labels its local times as the rest of the program:
// the Pacific islands with their own zone names.
TEST(LocationSpeed, ZoneLabelsOfTheIslands)
{
    EXPECT_EQ(ZoneLabelFor(8, false, {}), "SST");
    // The daylight flag makes no difference to the form of this label, while code 5 below gives
    // PDT. Code 11 returns the text passed in, and code 12 gives an empty label.
    EXPECT_EQ(ZoneLabelFor(9, true, {}), "MHT");
    EXPECT_EQ(ZoneLabelFor(10, false, {}), "ChST");
    EXPECT_EQ(ZoneLabelFor(5, true, {}), "PDT");
    EXPECT_EQ(ZoneLabelFor(11, true, QStringLiteral("GMT")), "GMT");
    EXPECT_TRUE(ZoneLabelFor(12, false, {}).isEmpty());
}
