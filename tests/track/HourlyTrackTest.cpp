// Forecast point hours, hourly positions, last hour, labels, absent points and
// the forward speed of the hourly track.

#include <gtest/gtest.h>

#include "TrackFixtures.h"
#include "core/Reporter.h"
#include "track/HourlyTrack.h"
#include "track/StormSpeed.h"
#include "track/TrackErrorContext.h"

using namespace trackfixtures;

namespace {

// A simple advisory: points along a straight line, every point given.
AdvyRec LineAdvisory(int hour, bool marked = false)
{
    AdvyRec a;
    a.StormName = "TEST        ";
    a.AdvyNumber = 7;
    a.AdvyYear = 2005;
    a.AdvyMonth = 8;
    a.AdvyDay = 29;
    a.AdvyHour = static_cast<int16_t>(hour);
    if (marked)
        a.Probs[63] = 1;
    for (int k = 0; k < kAdvyPointCount; ++k) {
        a.Points[k].MaxWind = 100;
        a.Points[k].Lat = 20.0f + k;
        a.Points[k].Lon = 80.0f + 0.5f * k;
    }
    return a;
}

struct OffsetCase {
    int hour;
    bool marked;
    int offset;
    std::array<int, 8> pointHours;
};

TEST(HourlyTrack, PointHoursFollowTheAdvisoryHour)
{
    const OffsetCase cases[] = {
        {9, false, 0, {0, 9, 21, 33, 45, 69, 93, 117}},   {11, false, 2, {0, 7, 19, 31, 43, 67, 91, 115}},
        {0, false, 3, {0, 6, 18, 30, 42, 66, 90, 114}},   {0, true, -3, {0, 12, 24, 36, 48, 72, 96, 120}},
        {22, true, -3, {0, 12, 24, 36, 48, 72, 96, 120}}, {3, false, 0, {0, 9, 21, 33, 45, 69, 93, 117}},
        {20, false, 5, {0, 4, 16, 28, 40, 64, 88, 112}},
    };
    for (const auto& c : cases) {
        TrackState ts;
        const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(c.hour, 0), Qt::UTC), -5, "CDT");
        ASSERT_TRUE(ComputeHrlyPosits(ts, LineAdvisory(c.hour, c.marked), false, times.View()));
        EXPECT_EQ(ts.FcstHourOffset, c.offset) << c.hour;
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(ts.FcstPointHours[k], c.pointHours[k - 1]) << c.hour << " point " << k;
    }
    EXPECT_EQ(FcstHourOffsetFor(15, true, 0), -3);  // 15 - 21 = -6 is raised to -3
}

TEST(HourlyTrack, HourOutsideTheDayKeepsThePreviousOffset)
{
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(11, 0), Qt::UTC), -5, "CDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, LineAdvisory(11), false, times.View()));
    ASSERT_EQ(ts.FcstHourOffset, 2);
    ASSERT_TRUE(ComputeHrlyPosits(ts, LineAdvisory(24), false, times.View()));
    EXPECT_EQ(ts.FcstHourOffset, 2);
}

TEST(HourlyTrack, LegsAndThreeDayTail)
{
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(11, 0), Qt::UTC), -5, "CDT");
    const AdvyRec a = LineAdvisory(11);
    ASSERT_TRUE(ComputeHrlyPosits(ts, a, false, times.View()));
    // Point hours hold the points exactly.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(ts.HourlyLat[ts.FcstPointHours[k]], a.Points[k - 1].Lat);
        EXPECT_EQ(ts.HourlyLon[ts.FcstPointHours[k]], a.Points[k - 1].Lon);
    }
    // Leg 1 to 2 is 7 hours long: 1 degree of latitude in 7 steps.
    EXPECT_NEAR(ts.HourlyLat[1], 20.0f + 1.0f / 7, 1e-5);
    EXPECT_NEAR(ts.HourlyLat[6], 20.0f + 6.0f / 7, 1e-5);
    // Hours 68..72 continue the 24-hour leg from point 5 to 6.
    const float step = 1.0f / 24;
    EXPECT_NEAR(ts.HourlyLat[72], 25.0f + 5 * step, 1e-4);
    EXPECT_NEAR(ts.HourlyLon[72], 82.5f + 5 * 0.5f / 24, 1e-4);
    EXPECT_EQ(ts.LastFcstHour, 72);
}

TEST(HourlyTrack, NoTailWhenTheLastPointIsOnTheLastHour)
{
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(0, 0), Qt::UTC), -5, "CDT");
    const AdvyRec a = LineAdvisory(0, true);
    ASSERT_TRUE(ComputeHrlyPosits(ts, a, true, times.View()));
    EXPECT_EQ(ts.FcstPointHours[8], 120);
    EXPECT_EQ(ts.HourlyLat[120], a.Points[7].Lat);
    EXPECT_EQ(ts.LastFcstHour, 120);
}

struct LastHourCase {
    const char* what;
    bool fiveDay;
    std::array<int, 8> samePos;  // points sharing a position get the same group number
    int lastHourOfPoint;         // point number whose hour ends the track; 0 = mode's end
};

TEST(HourlyTrack, LastHourIsTheFirstPointRepeatingTheLastPosition)
{
    const LastHourCase cases[] = {
        {"five-day, points 5..8 together", true, {1, 2, 3, 4, 5, 5, 5, 5}, 5},
        {"all eight together", true, {1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"three-day, 4 and 6 equal, 5 not", false, {1, 2, 3, 4, 5, 4, 7, 8}, 4},
        {"no repeats", true, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
    };
    for (const auto& c : cases) {
        AdvyRec a = LineAdvisory(9);
        for (int k = 0; k < 8; ++k) {
            a.Points[k].Lat = 20.0f + c.samePos[k];
            a.Points[k].Lon = 80.0f + c.samePos[k];
        }
        TrackState ts;
        const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
        ASSERT_TRUE(ComputeHrlyPosits(ts, a, c.fiveDay, times.View()));
        const int expected = c.lastHourOfPoint == 0 ? (c.fiveDay ? 120 : 72) : ts.FcstPointHours[c.lastHourOfPoint];
        EXPECT_EQ(ts.LastFcstHour, expected) << c.what;
    }
}

TEST(HourlyTrack, PointLabelsShowLocalValidTimes)
{
    // Katrina 26 at 0900Z 29 Aug 2005; point 2 valid 29/1800Z = 13 CDT.
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, Katrina26(), false, times.View()));
    EXPECT_EQ(ts.FcstTimeLabels[1], "08/29/05 04C ");
    EXPECT_EQ(ts.FcstTimeLabels[2], "08/29/05 13C ");
    EXPECT_EQ(ts.FcstTimeLabels[6], "09/01/05 01C ");
    const auto eastern = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(14, 0), Qt::UTC), -4, "EDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, LineAdvisory(14), false, eastern.View()));
    EXPECT_EQ(ts.FcstHourOffset, 5);
    EXPECT_EQ(ts.FcstTimeLabels[1], "08/29/05 10E ");  // 10:00 EDT on 29 August 2005
}

// Fault: absent forecast points used to be positions at 0N 0W, so the track
// ran from the Gulf towards Africa. The track ends at the last real point.
TEST(HourlyTrack, AbsentPointsEndTheTrackAtTheLastRealPoint)
{
    const AdvyRec k = Katrina26();  // +120 h point: "DISSIPATED INLAND"
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, k, true, times.View()));
    EXPECT_EQ(ts.RealFcstPointCount, 7);
    EXPECT_EQ(ts.LastFcstHour, 93);  // the +96 h point
    for (int h = 93; h <= 120; ++h) {
        EXPECT_FLOAT_EQ(ts.HourlyLat[h], 51.0f) << h;
        EXPECT_FLOAT_EQ(ts.HourlyLon[h], 68.0f) << h;
    }
    // An advisory with only the current position: the track is that point.
    AdvyRec one = LineAdvisory(9);
    for (int i = 1; i < 8; ++i)
        one.Points[i] = {};
    ASSERT_TRUE(ComputeHrlyPosits(ts, one, false, times.View()));
    EXPECT_EQ(ts.LastFcstHour, 0);
    EXPECT_FLOAT_EQ(ts.HourlyLat[72], 20.0f);
    EXPECT_FLOAT_EQ(ts.HourlyLon[72], 80.0f);
}

TEST(HourlyTrack, AdvisoryWithoutPositionIsReportedAndLeavesNoTrack)
{
    RecordingReporter rep;
    AdvyRec none;
    none.StormName = "NOBODY      ";
    none.AdvyNumber = 3;
    const TrackErrorContext ctx = MakeTrackErrorContext(rep, none);
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    ASSERT_TRUE(ComputeHrlyPosits(ts, LineAdvisory(9), false, times.View()));
    EXPECT_FALSE(ComputeHrlyPosits(ts, none, false, times.View(), &ctx));
    EXPECT_FALSE(ts.HasTrack);
    EXPECT_EQ(ts.HourlyLat[30], 0.0f);  // nothing of the previous advisory is left
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputeHrlyPosits\n"));
    EXPECT_TRUE(rep.messages[0].contains("..active storm/advisory was NOBODY # 3"));
}

// Fault: switching the 4/5-day mode used to leave hours 73..120 of the earlier
// computation in the arrays. Every run writes all hours of the advisory itself.
TEST(HourlyTrack, ModeSwitchLeavesNoHoursOfAnEarlierRun)
{
    TrackState ts;
    const auto times = MakeTimeBase(QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), -5, "CDT");
    AdvyRec other = LineAdvisory(9);
    for (auto& p : other.Points)
        p.Lat += 10.0f;
    ASSERT_TRUE(ComputeHrlyPosits(ts, other, true, times.View()));
    const AdvyRec a = LineAdvisory(9);
    ASSERT_TRUE(ComputeHrlyPosits(ts, a, false, times.View()));
    for (int h = 73; h <= 120; ++h)
        EXPECT_LT(ts.HourlyLat[h], 28.0f) << h;  // the line advisory's own latitudes (27 at point 8)
    EXPECT_EQ(ts.HourlyLat[93], a.Points[6].Lat);
    EXPECT_EQ(ts.HourlyLat[117], a.Points[7].Lat);
    for (int h = 73; h <= 120; ++h)
        EXPECT_EQ(ts.HourlySpeed[h], 0.0f) << h;

    EXPECT_TRUE(TrackIsCurrent(ts, false));
    EXPECT_FALSE(TrackIsCurrent(ts, true));
    // What the lists and the user chose outlives the track.
    ts.PastPosLabels[3] = QStringLiteral("08/28 10 AM");
    ts.StormYearText = QStringLiteral("2005");
    ts.WindTimingSortName = QStringLiteral("Strongest");
    ts.SelectedCountyIdx = 4;
    ts.GridRowCount = 17;
    ts.TimelineOn = -1;
    InvalidateHourlyArrays(ts);
    EXPECT_FALSE(ts.HasTrack);
    EXPECT_FALSE(TrackIsCurrent(ts, false));
    EXPECT_EQ(ts.HourlyLat[10], 0.0f);
    EXPECT_EQ(ts.HourlyMaxWind[10], 0);
    EXPECT_EQ(ts.PastPosLabels[3], "08/28 10 AM");
    EXPECT_EQ(ts.PastPosLabels.size(), TrackState().PastPosLabels.size());
    EXPECT_EQ(ts.StormYearText, "2005");
    EXPECT_EQ(ts.WindTimingSortName, "Strongest");
    EXPECT_EQ(ts.SelectedCountyIdx, 4);
    EXPECT_EQ(ts.GridRowCount, 17);
    EXPECT_EQ(ts.TimelineOn, -1);
    // A second time from there: the fresh values are the record's defaults still.
    ts.HourlyLat[10] = 30.0f;
    InvalidateHourlyArrays(ts);
    EXPECT_EQ(ts.HourlyLat[10], 0.0f);
    EXPECT_EQ(ts.WindTimingSortName, "Strongest");
}

TEST(StormSpeed, ForwardSpeedOfTheHourlyTrack)
{
    TrackState ts;
    for (int h = 0; h < kTrackHours; ++h) {
        ts.HourlyLat[h] = 25.0f;
        ts.HourlyLon[h] = 80.0f;
    }
    ComputeStormSpeed(ts, false);
    EXPECT_NEAR(ts.HourlySpeed[5], 0.006f, 1e-4);  // the 0.0001-degree floor x 60
    EXPECT_EQ(ts.MeanSpeed36, 0);

    // Hour 1: 0.25 degree north onto 25N; hour 2: 0.25 degree west at 25N.
    ts.HourlyLat[0] = 24.75f;
    for (int h = 2; h < kTrackHours; ++h)
        ts.HourlyLon[h] = 80.25f;
    ComputeStormSpeed(ts, true);
    EXPECT_NEAR(ts.HourlySpeed[1], 15.0f, 0.01f);   // 0.25 degree of latitude in one hour
    EXPECT_NEAR(ts.HourlySpeed[2], 14.25f, 0.01f);  // 0.25 degree of longitude at 25N (0.95)
    EXPECT_EQ(ts.HourlySpeed[0], ts.HourlySpeed[1]);
    EXPECT_GT(ts.HourlySpeed[100], 0.0f);  // five-day mode computes to 120
}

TEST(StormSpeed, MeanOfTheFirst36Hours)
{
    // Due north at a constant speed; hours after 36 do not count.
    for (const auto& [kt, mean] : {std::pair{12.4f, 12}, std::pair{12.6f, 13}, std::pair{30.0f, 30}}) {
        TrackState ts;
        for (int h = 0; h < kTrackHours; ++h) {
            ts.HourlyLat[h] = 10.0f + std::min(h, 36) * kt / 60.0f;
            ts.HourlyLon[h] = 80.0f;
        }
        ComputeStormSpeed(ts, false);
        EXPECT_EQ(ts.MeanSpeed36, mean) << kt;
    }
}

TEST(StormSpeed, PastPositionLabelsUseTheAdvisoryYear)
{
    std::vector<AdvyRec> advys(4);
    advys[1].AdvyYear = 2005;
    advys[1].AdvyMonth = 1;
    advys[1].AdvyDay = 1;
    advys[1].AdvyHour = 3;  // 03 UTC 1 Jan, -5 h: 31 Dec 2004, 10 PM
    advys[2].AdvyYear = 2005;
    advys[2].AdvyMonth = 8;
    advys[2].AdvyDay = 29;
    advys[2].AdvyHour = 5;  // midnight local: the date alone
    advys[3] = advys[2];
    advys[3].AdvyMonth = 13;  // no such date
    TrackState ts;
    ts.PastPosLabels[0] = "keep";
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    RecordingReporter rep;
    const TrackErrorContext ctx{&rep, "TEST        ", 3};
    EXPECT_FALSE(ComputePastPositHours(ts, advys, 3, -5, -5, nullptr, us, &ctx));
    EXPECT_EQ(ts.PastPosLabels[1], QString("12/31/04 10:00:00 PM").leftJustified(22));
    EXPECT_EQ(ts.PastPosLabels[2], QString("8/29/05").leftJustified(22));
    EXPECT_EQ(ts.PastPosLabels[0], "keep");
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputePastPositHours routine"));
}

}  // namespace
