// The storm, swath, occupancy and one-way criteria, the Virginia criteria
// and the inland-extent criteria of the state profile, on small invented
// tables.

#include <gtest/gtest.h>

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "evacuation/EvacState.h"
#include "plot/PlotState.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskMEOWCriteria.h"
#include "riskprofile/RiskProfileState.h"
#include "riskprofile/RiskStormCriteria.h"
#include "riskprofile/RiskVirginiaCriteria.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"
#include "whatif/WindEnvelopeData.h"

// Answer texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A test fills these parts, calls Run and reads the answer through Crit. Each Run works on the
// same objects, so a second one sees the flags, hours and answers the first left behind.
struct World {
    CoreState core;
    TrackState track;
    MapState map;
    EvacState evac;
    WhatIfState whatif;
    PlotState plot;
    RiskProfileState rp;
    RecordingReporter reporter;

    // One criterion per keyword on page 1 of the mode's table, levels with
    // the rules given (amount rules unless said otherwise).
    World(const QString& mode, std::initializer_list<const char*> keywords,
          std::initializer_list<const char*> rules = {"<=12", "<=24", ">24"})
    {
        // The mode has to be set before ModeCriteria() is asked, because it selects the table that
        // is returned and filled below.
        rp.RPMode = mode;
        rp.RPStateCode = QStringLiteral("LA");
        RiskCriteriaTable& t = rp.ModeCriteria();
        t.GroupCount = 1;
        t.Groups.resize(2);
        // Criteria count from 1 here as well; the blank at index 0 makes the first keyword row 1
        // and is taken off again in the count.
        t.Groups[1].Criteria.resize(1);
        for (const char* k : keywords) {
            RiskCriterion c;
            c.Keyword = QString::fromLatin1(k);
            // Levels count from 1 too: the first rule goes to Levels[1], and l ends as the number
            // of rules, 3 with the default ones.
            int l = 0;
            for (const char* r : rules)
                c.Levels[static_cast<size_t>(++l)].Rule = QString::fromLatin1(r);
            c.LevelCount = static_cast<int16_t>(l);
            t.Groups[1].Criteria.push_back(c);
        }
        t.Groups[1].CriterionCount = static_cast<int16_t>(t.Groups[1].Criteria.size() - 1);
        t.TotalCriteria = t.Groups[1].CriterionCount;
        rp.RPCurrentGroup = 1;
        rp.RPCurrentCriterion = 1;
        // Two advisories with the second displayed, so criteria that look back find the earlier
        // one in record 1. Tests of a first advisory set ActiveAdvy to 1.
        core.AdvyCount = 2;
        core.ActiveAdvy = 2;
        // Advisory at 15:00 local on Wednesday 14 September 2005.
        for (int h = 0; h < kHourCount; ++h) {
            core.Time.HourlyLocalTime[h] = QDateTime(QDate(2005, 9, 14), QTime(15, 0), Qt::UTC).addSecs(3600LL * h);
            core.Time.HourlyTZLabel[h] = QStringLiteral("EDT");
        }
    }
    RiskContext Context() { return RiskContext{core, track, map, evac, whatif, plot, rp, reporter}; }
    RiskCriterion& Crit(int c = 1) { return rp.ModeCriteria().Groups[1].Criteria[static_cast<size_t>(c)]; }
    void Run(void (*procedure)(RiskContext&))
    {
        RiskContext ctx = Context();
        procedure(ctx);
    }
};

// --- one-way option -----------------------------------------------------------

TEST(OneWayAllowance, SetUpHoursPlusTheWaitForDaylight)
{
    struct Row {
        // clock is the local hour at which the winds arrive, not the hour of the advisory;
        // expected is how many hours before the winds the decision is due.
        int arrival, clock, setup, expected;
    };
    // Counting back from winds at 23:00, 24 set-up hours lead to 23:00 the day before and 14 more
    // to 9 AM, 38 in all. Winds at 18:00 need 12 more and reach 6 AM; winds at 17:00 need 32 more
    // and reach 9 AM. An arrival of 73 is beyond the forecast and gets no allowance.
    const Row rows[] = {{50, 23, 24, 38}, {50, 0, 24, 39},  {50, 17, 24, 56}, {50, 18, 24, 36},
                        {50, 21, 24, 36}, {50, 22, 24, 37}, {73, 12, 24, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(OneWayAllowanceHours(r.arrival, r.clock, r.setup), r.expected) << r.arrival << "h at " << r.clock;
}

struct OneWayCase {
    const char* what;
    int tsWindHour;  // RPStateTSWindHour
    int setupHours;
    int hoursSince;
    const char* daylightText;
    int daylightLevel;
    const char* closeText;
    int closeLevel;
    const char* hoursLeftText;
};

class OneWay : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(OneWay, DaylightDecisionAndHoursLeft)
{
    // Winds at hour 56 arrive at 23:00 and the allowance is 38, so the decision is due at hour 18,
    // Thursday 9 AM. Winds at hour 20 arrive at 11 AM with an allowance of 50, which makes it 30
    // hours past, Tuesday 9 AM.
    const OneWayCase& c = GetParam();
    World w(QStringLiteral("State"),
            {"STATEHRSDAYLIGHTAFTERONEWAYSETUP", "STATECLOSETOONEWAYSETUP", "STATEHRSLEFTFORONEWAYOPTION"});
    w.rp.RPStateTSWindHour = static_cast<int16_t>(c.tsWindHour);
    w.rp.RPOneWaySetupHours = static_cast<int16_t>(c.setupHours);
    // These hours come off both the time to the decision and the time to the winds. Winds at 27
    // arrive at 18:00; 13 set-up hours plus 12 are 25, so the decision is at hour 2 and with 2
    // hours gone 0 remain, while 25 are left till the winds.
    w.rp.window.RPHoursSinceAdvisory = static_cast<int16_t>(c.hoursSince);
    DoneFlag(w.rp, kStateCPATropStormWindHoursDone) = -1;  // the winds' hour is this advisory's
    // The run starts on row 2 although row 1 is still unanswered, so the checks below show that
    // one call fills both rows and raises both flags.
    w.rp.RPCurrentCriterion = 2;
    w.Run(StateCloseToOneWaySetup);  // runs the daylight criterion first, in its own row
    EXPECT_EQ(w.Crit(1).ResultText, QString::fromLatin1(c.daylightText)) << c.what;
    EXPECT_EQ(w.Crit(1).ResultLevel, c.daylightLevel) << c.what;
    EXPECT_EQ(w.Crit(2).ResultText, QString::fromLatin1(c.closeText)) << c.what;
    EXPECT_EQ(w.Crit(2).ResultLevel, c.closeLevel) << c.what;
    EXPECT_EQ(DoneFlag(w.rp, kStateHrsDaylightAfterOneWaySetupDone), -1);
    EXPECT_EQ(DoneFlag(w.rp, kStateCloseToOneWaySetupDone), -1);
    w.rp.RPCurrentCriterion = 3;
    w.Run(StateHoursLeftForOneWayOption);
    EXPECT_EQ(w.Crit(3).ResultText, QString::fromLatin1(c.hoursLeftText)) << c.what;
}

// Advisory Wednesday 15:00: hour 50 is Friday 17:00, hour 56 Friday 23:00.
// Too little time for the set-up and a decision time already past are red,
// whatever the classifier makes of the hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWay,
    ::testing::Values(OneWayCase{"winds at 23:00 local", 56, 24, 0, " 15 daylight hours after Setup", 2,
                                 " 18 hrs to OneWay Decision  at 09/15/05 9 AM ", 2,
                                 " 56 hrs left till TS Winds at 09/16/05 11 PM "},
                      OneWayCase{"not enough time", 20, 24, 0, " not enough time for Setup", 1,
                                 " 30 hrs past OneWay Decision time  at 09/13/05 9 AM ", 1,
                                 " 20 hrs left till TS Winds at 09/15/05 11 AM "},
                      OneWayCase{"no time left", 24, 24, 0, " No time left after Setup", 1,
                                 " 30 hrs past OneWay Decision time  at 09/13/05 9 AM ", 1,
                                 " 24 hrs left till TS Winds at 09/15/05 3 PM "},
                      OneWayCase{"decision due now", 27, 13, 2, " 14 daylight hours after Setup", 2, "0", 1,
                                 " 25 hrs left till TS Winds at 09/15/05 6 PM "},
                      OneWayCase{"no county with tropical-storm winds", 10000, 24, 0,
                                 " Not computed..more than 72 hrs to 34kt", 3,
                                 " greater than 72 hours to OneWay Decision", 3, " 72 hrs or more left"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- category 4 or 5 --------------------------------------------------------

TEST(IsOrWillBeCat4Or5, LevelsFromTheForecastMaximumAndLandfall)
{
    struct Row {
        int maxCat, nowWind, landfall;
        int level;
        const char* text;
    };
    // A forecast maximum of 4 is level 1. For Cat 3 the landfall hour decides: 48 is still far
    // enough away for level 2, 47 is level 3. The weaker storms are level 3.
    const Row rows[] = {{4, 50, 20, 1, " Now Cat 0 forecast 4"},
                        {3, 100, 48, 2, " Forecast Cat 3 greater than 48hrs away"},
                        {3, 100, 47, 3, " Forecast Cat 3  47hrs away"},
                        {2, 90, 10, 3, " Forecast Cat 2"},
                        {1, 40, 10, 3, " Forecast Cat 1 or less"}};
    for (const Row& r : rows) {
        World w(QStringLiteral("State"), {"ISORWILLBECAT4OR5BEFORELANDFALL"});
        // World starts out as Louisiana. The landfall hour wanted here is Virginia's, so the state
        // code is changed before the run.
        w.rp.RPStateCode = QStringLiteral("VA");
        w.track.NHCMaxCategory = static_cast<int16_t>(r.maxCat);
        // The "Now Cat" in the text comes from the displayed advisory's wind: 50 knots is below
        // hurricane strength, hence Cat 0 beside a forecast of 4.
        w.core.AdvyRecs[2].Points[0].MaxWind = static_cast<int16_t>(r.nowWind);
        // The Virginia landfall test on a track that reaches the area at hour r.landfall.
        for (int h = 0; h < kTrackHours; ++h) {
            w.track.HourlyLat[h] = h < r.landfall ? 25.0f : 37.0f;
            w.track.HourlyLon[h] = h < r.landfall ? 70.0f : 77.0f;
        }
        w.Run(IsOrWillBeCat4Or5BeforeLandfall);
        EXPECT_EQ(w.Crit().ResultLevel, r.level) << r.text;
        EXPECT_EQ(w.Crit().ResultText, QString::fromLatin1(r.text));
        EXPECT_EQ(w.rp.window.RPLandfallHours, r.landfall);
        // The hours-only switch has to be down again after the run, so that it does not carry over
        // to a later run of the landfall criterion.
        EXPECT_EQ(w.rp.window.RPLandfallHoursOnly, 0);
        EXPECT_EQ(DoneFlag(w.rp, kCPAHoursToLandfallVADone), 0) << "hours only: the landfall criterion stays open";
    }
}

// --- hurricane swath ------------------------------------------------------------

TEST(StateRegionsInWindSwath, CountsTheRegionsItsRulesName)
{
    struct Row {
        const char* what;
        std::array<int, 4> mph;  // entries 1..4: two in METRO, two in DELTA
        const char* text;
        int level;
    };
    // A region counts as soon as one of its counties is above 73 mph; 73 itself is not enough. One
    // county at 80 brings in METRO, which is level 2 and marked partial, and both regions together
    // are level 1.
    const Row rows[] = {
        {"none above 73 mph", {73, 70, 60, 10}, "None in hurricane swath", 3},
        {"one region", {80, 10, 10, 10}, "METRO /  (partial)", 2},
        {"two regions", {10, 80, 90, 90}, "METRO / DELTA / ", 1},
        {"a region no rule names", {10, 10, 10, 10}, "None in hurricane swath", 3},
    };
    for (const Row& r : rows) {
        // The rules are region names here, not amounts, and decide which regions are counted.
        World w(QStringLiteral("State"), {"STATEREGIONSINWINDSWATH"}, {"METRO", "DELTA", "none"});
        w.rp.RPStateCountyCount = 4;
        w.rp.RPRegionCount = 2;
        w.rp.RPRegionNames = QStringList{QString(), QStringLiteral("METRO"), QStringLiteral("DELTA")};
        // Regions own consecutive runs of entries: counts of 2 and 2 give METRO entries 1 and 2
        // and DELTA entries 3 and 4. The order of the counties therefore matters, and the counts
        // should add up to the county count.
        w.rp.RPRegionCountyCounts = {0, 2, 2};
        w.rp.RPCountyPeakWindMph = {0, static_cast<int16_t>(r.mph[0]), static_cast<int16_t>(r.mph[1]),
                                    static_cast<int16_t>(r.mph[2]), static_cast<int16_t>(r.mph[3])};
        w.Run(StateRegionsInWindSwath);
        EXPECT_EQ(w.Crit().ResultText, QString::fromLatin1(r.text)) << r.what;
        EXPECT_EQ(w.Crit().ResultLevel, r.level) << r.what;
    }
    // A region whose name no level rule holds is not counted.
    World w(QStringLiteral("State"), {"STATEREGIONSINWINDSWATH"}, {"METRO", "other"});
    w.rp.RPStateCountyCount = 2;
    w.rp.RPRegionCount = 2;
    w.rp.RPRegionNames = QStringList{QString(), QStringLiteral("METRO"), QStringLiteral("DELTA")};
    w.rp.RPRegionCountyCounts = {0, 1, 1};
    // Entry 2 belongs to DELTA and has 120 mph, but the rules name only METRO and other, so the
    // strong wind changes nothing.
    w.rp.RPCountyPeakWindMph = {0, 10, 120};
    w.Run(StateRegionsInWindSwath);
    EXPECT_EQ(w.Crit().ResultText, QStringLiteral("None in hurricane swath"));
}

// --- tourist occupancy ------------------------------------------------------------

TEST(StateGetTouristOccupancy, HighestOccupancyInTheCone)
{
    struct Row {
        std::array<int, 2> cone;
        std::array<int, 2> occupancy;
        const char* text;
    };
    // Only counties with a cone hour below 73 take part: with cones 10 and 73 the second county's
    // occupancy of 4 is passed over and the 1 gives Low. With both in the cone the higher one
    // decides, so 2 and 1 give Medium.
    const Row rows[] = {{{73, 73}, {4, 4}, " N/A (no counties in error cone)"},
                        {{10, 73}, {1, 4}, " Low"},
                        {{10, 20}, {2, 1}, " Medium "},
                        {{10, 20}, {1, 4}, " High"}};
    for (const Row& r : rows) {
        World w(QStringLiteral("State"), {"STATEGETTOURISTOCCUPANCY"}, {">=3", ">=2", "<2"});
        w.rp.RPStateCountyCount = 2;
        w.rp.RPCountyConeHour = {0, static_cast<int16_t>(r.cone[0]), static_cast<int16_t>(r.cone[1])};
        w.rp.window.RPDoneFlags[kStateInErrorConeHoursDone] = -1;  // the cone hours above are this advisory's
        // Location indexes count from 0, so entry 1 uses EvacLocs[0]. As 0 is a real index, the
        // separate flag list has to say whether an entry has a location at all.
        w.rp.RPStateCountyEvacLoc = {0, 0, 1};
        w.rp.RPStateCountyHasEvacLoc = {false, true, true};
        w.evac.EvacLocs.resize(2);
        w.evac.EvacLocs[0].Occupancy = static_cast<int16_t>(r.occupancy[0]);
        w.evac.EvacLocs[1].Occupancy = static_cast<int16_t>(r.occupancy[1]);
        DoneFlag(w.rp, kStateInErrorConeHoursDone) = -1;  // the cone hours above are this advisory's
        w.Run(StateGetTouristOccupancy);
        EXPECT_EQ(w.Crit().ResultText, QString::fromLatin1(r.text));
    }
}

// --- Virginia ------------------------------------------------------------------------

TEST(ApproachClock, BearingsToClockDirections)
{
    // The whole circle: approaches from the west-north-west and north-west
    // read 10 and 11 o'clock, due north (360 from ComputeBearing) 12.
    const std::pair<int, int> rows[] = {{0, 12},   {15, 12},  {16, 1},   {45, 1},   {105, 3},  {106, 4},
                                        {140, 4},  {141, 5},  {195, 6},  {255, 8},  {256, 9},  {285, 9},
                                        {286, 10}, {300, 10}, {315, 10}, {316, 11}, {345, 11}, {346, 12},
                                        {359, 12}, {360, 12}, {361, 0},  {-1, 0},   {999, 0}};
    // The upper edge belongs to the earlier hour: 15 is still 12 o'clock and 16 is 1, and 4
    // o'clock reaches to 140 with 5 starting at 141. Both 0 and 360 are north. Outside 0 to 360
    // the answer is 0, which is no clock direction.
    for (const auto& [bearing, clock] : rows)
        EXPECT_EQ(ApproachClock(bearing), clock) << bearing;
}

TEST(AngleToVACoastline, BoxEdgesAndTheLookBack)
{
    struct Row {
        const char* what;
        float lat, lon;  // the position from hour `at` on; earlier hours far south-east
        int at;
        bool crosses;
    };
    // The southern edge at 36.5 belongs to the box; the edges at 39 north and at 74.5 and 78.5
    // west do not. Longitudes are positive to the west.
    const Row rows[] = {{"never in the box", 30.0f, 70.0f, 5, false},
                        {"latitude 36.5 is inside", 36.5f, 76.0f, 5, true},
                        {"latitude 39 is outside", 39.0f, 76.0f, 5, false},
                        {"longitude 74.5 is outside", 37.0f, 74.5f, 5, false},
                        {"longitude 78.5 is outside", 37.0f, 78.5f, 5, false}};
    for (const Row& r : rows) {
        World w(QStringLiteral("Local"), {"ANGLETOVACOASTLINE"}, {">=200", ">=100", "<100"});
        for (int h = 0; h < kTrackHours; ++h) {
            // Hours 0 to 4 lie outside the box, so the storm enters at hour 5 with positions
            // behind it from which the approach can be taken.
            w.track.HourlyLat[h] = h < r.at ? 30.0f : r.lat;
            w.track.HourlyLon[h] = h < r.at ? 70.0f : r.lon;
        }
        w.Run(AngleToVACoastline);
        EXPECT_EQ(!w.Crit().ResultText.startsWith(QStringLiteral(" Does not cross VA coast")), r.crosses) << r.what;
        if (r.crosses) {
            EXPECT_TRUE(w.Crit().ResultText.endsWith(QStringLiteral(" O'clock"))) << w.Crit().ResultText.toStdString();
        }
        // The flag goes up in both outcomes, since not crossing is an answer too.
        EXPECT_EQ(DoneFlag(w.rp, kAngleToVACoastlineDone), -1);
    }
}

// A storm whose centre is inside the box at the advisory is over Virginia
// now: it is answered from where it came, never "Does not cross VA coast".
TEST(AngleToVACoastline, ACentreAlreadyInTheBoxAtTheAdvisory)
{
    struct Row {
        const char* what;
        int active;              // displayed advisory (1 has no advisory before it)
        float prevLat, prevLon;  // current position of advisory 1
        int moveDir, moveSpeed;  // motion of the displayed advisory
        const char* text;        // "" = the bearing back to the previous position
    };
    // Without an earlier advisory the bearing is the motion reversed: moving 45 gives 225, 7
    // o'clock, and moving 180 gives 360, not 0. Direction 0 at speed 10 is a storm going north, so
    // it is the speed of 0, not the direction, that marks a storm at rest, which has no bearing to
    // report.
    const Row rows[] = {{"from the previous advisory's position", 2, 35.0f, 74.0f, 0, 0, ""},
                        {"first advisory moving north", 1, 0, 0, 0, 10, " 180 degrees / 6 O'clock"},
                        {"first advisory moving north-east", 1, 0, 0, 45, 10, " 225 degrees / 7 O'clock"},
                        {"first advisory moving south", 1, 0, 0, 180, 10, " 360 degrees / 12 O'clock"},
                        {"stationary, nothing before it", 1, 0, 0, 0, 0, " Centre already at VA coast"}};
    for (const Row& r : rows) {
        World w(QStringLiteral("Local"), {"ANGLETOVACOASTLINE"}, {">=200", ">=100", "<100"});
        // All hours are inside, so the track has no hour of entry and no outside position to look
        // back to.
        for (int h = 0; h < kTrackHours; ++h) {
            w.track.HourlyLat[h] = 37.0f;
            w.track.HourlyLon[h] = 76.0f;
        }
        w.core.ActiveAdvy = r.active;
        // In the first-advisory rows record 1 is the displayed advisory itself, so these zeros
        // must not be taken for an earlier position.
        w.core.AdvyRecs[1].Points[0].Lat = r.prevLat;
        w.core.AdvyRecs[1].Points[0].Lon = r.prevLon;
        w.core.AdvyRecs[static_cast<size_t>(r.active)].MoveDir = static_cast<int16_t>(r.moveDir);
        w.core.AdvyRecs[static_cast<size_t>(r.active)].MoveSpeed = static_cast<int16_t>(r.moveSpeed);
        w.Run(AngleToVACoastline);
        QString want = QString::fromLatin1(r.text);
        if (want.isEmpty()) {
            // The bearing runs from the present centre back to the old one, from 37 north, 76 west
            // to 35 north, 74 west. The bounds of 90 and 180 check it apart from the criterion,
            // which could otherwise agree with a bearing of the wrong sign.
            const int b = ComputeBearing(37.0f, 76.0f, r.prevLat, r.prevLon).Degrees;
            ASSERT_GT(b, 90) << "the storm came from the south-east";
            ASSERT_LT(b, 180);
            want = QStringLiteral(" %1 degrees / %2 O'clock").arg(b).arg(ApproachClock(b));
        }
        EXPECT_EQ(w.Crit().ResultText, want) << r.what;
    }
}

TEST(TimeOfAdvisoryLocalTime, LevelsAndWordsByTheHour)
{
    struct Row {
        int hour;
        int level;
        const char* text;  // 14 September 2005 is a Wednesday
    };
    // 4 and 5 AM, and 9 and 10 AM, sit on the two sides of a step: 5 to 9 is level 1 and the hours
    // next to it are level 3. The late hours 17 and 23 are level 2. Midnight and midday are
    // written as words, not as 12.
    const Row rows[] = {{0, 3, "Mid   Wed"},    {4, 3, " 4 AM   Wed"},   {5, 1, " 5 AM   Wed"},
                        {9, 1, " 9 AM   Wed"},  {10, 3, " 10 AM   Wed"}, {12, 3, "noon   Wed"},
                        {17, 2, " 5 PM   Wed"}, {23, 2, " 11 PM   Wed"}};
    for (const Row& r : rows) {
        World w(QStringLiteral("State"), {"TIMEOFADVISORYLOCALTIME"});
        // Only hour 0 is moved; the later hours keep their 15:00 start, so an answer taken from
        // one of them would show the wrong time.
        w.core.Time.HourlyLocalTime[0] = QDateTime(QDate(2005, 9, 14), QTime(r.hour, 0), Qt::UTC);
        w.Run(TimeOfAdvisoryLocalTime);
        EXPECT_EQ(w.Crit().ResultLevel, r.level) << r.hour;
        EXPECT_EQ(w.Crit().ResultText, QString::fromLatin1(r.text));
    }
}

TEST(EvacZoneUpOneCatVA, RaisesFromTheConsultedCriteria)
{
    struct Row {
        const char* what;
        int nowWind, maxWind, maxCat;
        int pressureNow, pressureBefore;  // a drop is level 1 by the rule "<0"
        int adjusted, level;
        const char* text;
    };
    // A drop raises the category of the current wind by one, with 5 as the ceiling: 90 knots is
    // Cat 2 and goes to 3, 140 knots is Cat 5 and stays. A steady tropical storm ends with an
    // adjusted category of 1, while its text still speaks of Cat 0.
    const Row rows[] = {
        {"pressure drop on a Cat 5", 140, 140, 5, 920, 925, 5, 1, " Yes..Evac Category Up 1 to   Cat 5"},
        {"pressure drop on a Cat 2", 90, 90, 2, 960, 965, 3, 1, " Yes..Evac Category Up 1 to   Cat 3"},
        {"steady tropical storm", 50, 50, 1, 990, 990, 1, 3, " No..Evac Category should remain for  Cat 0"},
        {"steady Cat 2", 90, 90, 2, 960, 960, 2, 3, " No..Evac Category should remain for  Cat 2"},
        {"weak storm with a drop", 50, 55, 1, 990, 995, 1, 1, " Yes..Evac Category Up to Cat 1"},
    };
    for (const Row& r : rows) {
        // PRESSUREDIFFERENCE must be in the table because its level is consulted for the raise. A
        // change of -5 meets both <0 and <1 and is level 1, so the first rule that holds decides;
        // 0 meets only <1.
        World w(QStringLiteral("Local"), {"EVACZONEUPONECATVA", "PRESSUREDIFFERENCE"}, {"<0", "<1", ">0"});
        w.track.HourlyMaxWind[0] = static_cast<int16_t>(r.nowWind);
        w.track.NHCMaxWind = static_cast<int16_t>(r.maxWind);
        w.track.NHCMaxCategory = static_cast<int16_t>(r.maxCat);
        w.core.AdvyRecs[2].Pressure = static_cast<int16_t>(r.pressureNow);
        w.core.AdvyRecs[1].Pressure = static_cast<int16_t>(r.pressureBefore);
        w.Run(EvacZoneUpOneCatVA);
        EXPECT_EQ(w.rp.RPAdjustedCat, r.adjusted) << r.what;
        EXPECT_EQ(w.Crit(1).ResultLevel, r.level) << r.what;
        EXPECT_EQ(w.Crit(1).ResultText, QString::fromLatin1(r.text)) << r.what;
        // Consulting another criterion works in that criterion's row, so the current one has to be
        // back on 1 afterwards.
        EXPECT_EQ(w.rp.RPCurrentCriterion, 1) << r.what;
        EXPECT_FALSE(w.Crit(2).ResultText.isEmpty()) << "the consulted criterion answers in its own row";
    }
}

TEST(PressureDifference, TheFirstAdvisoryComparesWithItself)
{
    World w(QStringLiteral("Local"), {"PRESSUREDIFFERENCE"}, {"<0", "<1", ">0"});
    // With no record before it, 950 is set against itself and gives 0. Taking record 0 instead
    // would report a change that never happened.
    w.core.ActiveAdvy = 1;
    w.core.AdvyRecs[1].Pressure = 950;
    w.Run(PressureDifference);
    EXPECT_EQ(w.Crit().ResultText, QStringLiteral(" 0 millibars (mb) No Change"));
    w.core.ActiveAdvy = 2;
    w.core.AdvyRecs[2].Pressure = 947;
    w.Run(PressureDifference);
    EXPECT_EQ(w.Crit().ResultText, QStringLiteral("-3 millibars (mb) DROP"));
    EXPECT_EQ(w.Crit().ResultLevel, 1);
    // The flag stays 0 after a run, so this criterion is never marked as done and can be answered
    // again for another advisory, as it is here.
    EXPECT_EQ(DoneFlag(w.rp, kPressureDifferenceDone), 0);
}

TEST(CPAHoursToLandfallVA, HoursLessTheClockAndNoHit)
{
    World w(QStringLiteral("State"), {"CPAHOURSTOLANDFALLVA", "STORMFORWARDSPEED"}, {"<=12", "<=24", ">24"});
    for (int h = 0; h < kTrackHours; ++h) {
        // The track jumps into the Virginia area at hour 2. Less the 4 hours gone this gives -2: a
        // landfall already past stays negative and is not cut to 0.
        w.track.HourlyLat[h] = h < 2 ? 33.0f : 36.0f;
        w.track.HourlyLon[h] = h < 2 ? 72.0f : 78.0f;
        w.track.HourlySpeed[h] = 10.0f;
    }
    w.rp.window.RPHoursSinceAdvisory = 4;
    w.Run(CPAHoursToLandfallVA);
    EXPECT_EQ(w.rp.window.RPLandfallHours, -2);
    EXPECT_EQ(w.Crit(1).ResultText, QStringLiteral(" -2 hrs"));

    // A second world is used because the first one holds a landfall hour and 4 hours on the clock,
    // which would mix into these answers.
    World none(QStringLiteral("State"), {"CPAHOURSTOLANDFALLVA", "STORMFORWARDSPEED"}, {"<10", "<20", ">=20"});
    for (int h = 0; h < kTrackHours; ++h) {
        // The centre stays far out at sea while the hourly speed says 10 knots, so no landfall is
        // found and the mean still has speeds to work on.
        none.track.HourlyLat[h] = 25.0f;
        none.track.HourlyLon[h] = 60.0f;
        none.track.HourlySpeed[h] = 10.0f;
    }
    none.rp.RPCurrentCriterion = 2;
    none.Run(StormFwdSpeed);  // runs the landfall criterion in its own row first
    EXPECT_EQ(none.rp.window.RPLandfallHours, 73);
    EXPECT_EQ(none.Crit(1).ResultText, QStringLiteral(" Greater than 72 hours "));
    // 72 hours averaged: no "To Landfall", two blanks before the number (10 kt = 12 mph).
    EXPECT_EQ(none.Crit(2).ResultText, QStringLiteral(" Avg. Forward Speed  12 mph"));
}

// --- inland extent ----------------------------------------------------------------------

TEST(InlandExtent, ByAdjustedCategoryAndMeanSpeed)
{
    struct Row {
        int cat, speed;
        int general, virginia;
    };
    // A lower level means a wider extent. In the general table Cat 3 turns to level 1 at 15 and
    // Cat 4 at 10, and Cat 2 is 2 in each row. In Virginia's, Cat 2 goes from 3 to 2 above 20 and
    // to 1 above 30, and Cat 3 to 1 above 10. Cat 0 and 1 stay at 3 even at 40.
    const Row rows[] = {{0, 40, 3, 3}, {1, 40, 3, 3}, {2, 5, 2, 3},  {2, 20, 2, 3}, {2, 21, 2, 2},
                        {2, 30, 2, 2}, {2, 31, 2, 1}, {3, 14, 2, 1}, {3, 15, 1, 1}, {3, 10, 2, 2},
                        {3, 11, 2, 1}, {4, 9, 2, 1},  {4, 10, 1, 1}, {5, 30, 1, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(InlandExtentGeneral(r.cat, r.speed).Level, r.general) << r.cat << " at " << r.speed;
        EXPECT_EQ(InlandExtentVirginia(r.cat, r.speed).Level, r.virginia) << r.cat << " at " << r.speed;
    }
    // The text is a plain C string; EXPECT_EQ would compare two addresses, EXPECT_STREQ compares
    // the letters.
    EXPECT_STREQ(InlandExtentGeneral(3, 15).Text, " Storm Exits above hurricane strength");
    EXPECT_STREQ(InlandExtentVirginia(2, 25).Text, " A few Inland Localities");
}

// --- envelope classes of the state's counties -------------------------------------

TEST(ComputeRPMEOWEffects, HighestContourHoldingAReferencePoint)
{
    World w(QStringLiteral("Local"), {"COUNTYMAXMEOWFORCE"});
    MapState& map = w.map;
    map.Counties.resize(3);
    // County 0: points in contour 3 and in contour 5; county 1 outside every
    // contour; county 2 inside contour 5 but not in the state's list.
    map.Counties[0].RefLat = {30.5f, 30.5f, 30.5f, 30.5f, 31.5f};
    map.Counties[0].RefLon = {90.5f, 90.5f, 90.5f, 90.5f, 91.5f};
    map.Counties[1].RefLat.fill(40.0f);
    map.Counties[1].RefLon.fill(80.0f);
    map.Counties[2].RefLat.fill(31.5f);
    map.Counties[2].RefLon.fill(91.5f);
    RiskProfileState& rp = w.rp;
    rp.RPStateCountyCount = 2;
    // Entries 1 and 2 lead to counties 0 and 1, whose indexes count from 0. No entry leads to
    // county 2, which puts it outside the state.
    rp.RPStateCountyIndex = {0, 0, 1};
    rp.RPStateCountyHasCounty = {false, true, true};
    // The 6 is a leftover that has to go. County 0 must come down to 5, so a highest contour that
    // started from the old class would fail here.
    rp.RPCountyMEOWClass = {0, 6, 6};
    w.whatif.MEOWClass = {6, 6, 4};

    // Adds the four corners in order round a square 0.6 degrees wide, without repeating the first.
    // Around 30.5 and 90.5 it spans 30.2 to 30.8 and 90.2 to 90.8 and so holds the first four
    // points of county 0.
    auto square = [](std::vector<MEOWPointRec>& p, float lat, float lon, int contour, int wind) {
        const float corners[4][2] = {
            {lat - 0.3f, lon - 0.3f}, {lat - 0.3f, lon + 0.3f}, {lat + 0.3f, lon + 0.3f}, {lat + 0.3f, lon - 0.3f}};
        for (const auto& c : corners)
            p.push_back(MEOWPointRec{c[0], c[1], static_cast<int16_t>(wind), 12, static_cast<int16_t>(contour)});
    };
    WindEnvelopeData& env = w.whatif.Envelopes;
    square(env.MEOWGulfPoints, 30.5f, 90.5f, 3, 85);
    // Only the fifth point of county 0 lies in this square, yet it decides: the highest contour
    // wins over the four points in contour 3.
    square(env.MEOWGulfPoints, 31.5f, 91.5f, 5, 85);
    square(env.MEOWGulfPoints, 40.0f, 80.0f, 6, 105);  // another envelope of the region
    env.MEOWBasin = kMEOWGulf;
    // Wind and forward speed pick the envelope among the region's points. With 85 and 12 the
    // square of wind 105 around county 1 is left out; taken in, it would class that county 6
    // instead of 0.
    env.MEOWMaxWind = 85;
    env.MEOWFwdSpeed = 12;

    RiskContext ctx = w.Context();
    ComputeRPMEOWEffects(ctx);
    EXPECT_EQ(rp.RPCountyMEOWClass[1], 5);
    EXPECT_EQ(rp.RPCountyMEOWClass[2], 0);
    // The class is kept twice, by entry in rp and by county index in whatif, and both must agree
    // for the state's counties. County 2 keeps its 4 although it lies in contour 5.
    EXPECT_EQ(w.whatif.MEOWClass, (std::vector<int16_t>{5, 0, 4})) << "counties of other states keep their class";

    // A region with no points leaves every county of the state at 0.
    env.MEOWBasin = kMEOWNortheast;
    // The same state is run again, so the 5 from the run before is still stored and has to be
    // cleared, in both lists.
    ComputeRPMEOWEffects(ctx);
    EXPECT_EQ(rp.RPCountyMEOWClass[1], 0);
    EXPECT_EQ(w.whatif.MEOWClass[0], 0);
}

}  // namespace
