// The fixed rules inside the criteria: which watch or warning reaches a
// stretch of coast, the highest probability a lead time allows and a
// location's weighted probability and class, the calendar periods, the
// levels of a decision's hour, the envelope classes and the cone test.

#include <gtest/gtest.h>

#include "riskprofile/RiskCalendarEvents.h"
#include "riskprofile/RiskClearance.h"
#include "riskprofile/RiskCone.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskFixtures.h"
#include "riskprofile/RiskProbability.h"
#include "riskprofile/RiskWind.h"

using namespace riskfix;

namespace {

struct Warn {
    int16_t type, from, to, area;
};

// A world with one criterion per profile whose level rules hold the codes.
class WatchWarn : public testing::Test {
protected:
    void SetUp() override
    {
        for (RiskCriteriaTable* t : {&w.rp.RPLocalCriteria, &w.rp.RPStateCriteria}) {
            t->GroupCount = 1;
            t->Groups.resize(2);
            t->Groups[1].CriterionCount = 1;
            t->Groups[1].Criteria.resize(2);
            RiskCriterion& c = t->Groups[1].Criteria[1];
            c.LevelCount = 3;
            c.Levels[1].Rule = "1,2";
            c.Levels[2].Rule = "34";
            c.Levels[3].Rule = t == &w.rp.RPLocalCriteria ? "0" : "5";
        }
        w.rp.RPCurrentGroup = 1;
        w.rp.RPCurrentCriterion = 1;
        w.core.AdvyCount = 1;
        w.core.ActiveAdvy = 1;
    }
    void SetWarnings(std::initializer_list<Warn> list)
    {
        AdvyRec& a = w.core.AdvyRecs[1];
        a.WarnType = {};
        a.WarnFrom = {};
        a.WarnTo = {};
        a.WarnArea = {};
        int e = 0;
        for (const Warn& x : list) {
            a.WarnType[e] = x.type;
            a.WarnFrom[e] = x.from;
            a.WarnTo[e] = x.to;
            a.WarnArea[e] = x.area;
            ++e;
        }
    }
    QString County(float from, float to)
    {
        w.rp.RPCoastExtents = {RiskCoastExtent{}, RiskCoastExtent{"LEE", from, to}};
        w.rp.RPLocationName = "Lee";
        w.rp.window.RPDoneFlags.fill(0);
        RiskContext ctx = w.Context();
        CountyInWatchWarn(ctx);
        return w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultText;
    }
    QString State()
    {
        RiskContext ctx = w.Context();
        StateInWatchWarn(ctx);
        return w.rp.RPStateCriteria.Groups[1].Criteria[1].ResultText;
    }
    RiskWorld w;
};

TEST_F(WatchWarn, WarningAndCountyStretchMustOverlap)
{
    struct Case {
        std::vector<Warn> warnings;
        float from, to;
        const char* county;
    } cases[] = {
        {{{1, 14, 20, 0}}, 12, 14, " None"},            // an end on the span's end is not inside
        {{{1, 14, 20, 0}}, 12.5f, 14.5f, " Hur Wrng"},  // one end inside
        {{{1, 20, 14, 0}}, 12.5f, 14.5f, " Hur Wrng"},  // a reversed span
        {{{1, 14, 20, 0}}, 10, 30, " Hur Wrng"},        // the warning wholly inside the stretch
        {{{1, 14, 20, 0}}, 14, 20, " Hur Wrng"},        // the stretch itself
        {{{1, 14, 20, 0}}, 15, 15, " Hur Wrng"},        // a stretch of one point inside the span
        {{{1, 14, 20, 0}}, 20, 24, " None"},            // touching at the span's other end
        {{{1, 14, 14, 0}}, 13, 15, " None"},            // from = to reaches nothing
        {{{2, 10, 30, 0}, {3, 10, 30, 0}}, 12, 14, " Hur Watch"},
        {{{3, 10, 30, 0}, {2, 10, 30, 0}}, 12, 14, " Hur Watch"},  // the most severe, not the latest
        {{{1, 10, 30, 5}, {4, 10, 30, 0}}, 12, 14, " TS Watch"},   // bays and sounds never count
        {{{0, 0, 0, 0}, {1, 10, 30, 0}}, 12, 14, " None"},         // an empty entry ends the list
        {{{1, 0, 30, 2}, {3, 10, 30, 0}}, 12, 14, " TS Wrng"},     // another area is only skipped
    };
    for (const Case& c : cases) {
        AdvyRec& a = w.core.AdvyRecs[1];
        a = AdvyRec{};
        int e = 0;
        for (const Warn& x : c.warnings) {
            a.WarnType[e] = x.type;
            a.WarnFrom[e] = x.from;
            a.WarnTo[e] = x.to;
            a.WarnArea[e] = x.area;
            ++e;
        }
        EXPECT_EQ(County(c.from, c.to), c.county) << c.from << "-" << c.to;
    }
}

TEST_F(WatchWarn, LevelIsTheFirstRuleHoldingTheCodesDigit)
{
    SetWarnings({{4, 10, 30, 0}});
    County(12, 14);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultLevel, 2);
    SetWarnings({});
    County(12, 14);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultLevel, 3);
    // No coast row: " N/A" at the level of the digit 0.
    w.rp.RPCoastExtents = {RiskCoastExtent{}, RiskCoastExtent{"COLLIER", 1, 2}};
    RiskContext ctx = w.Context();
    CountyInWatchWarn(ctx);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultText, " N/A");
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultLevel, 3);
}

TEST_F(WatchWarn, StateStretchRunsFromTheSmallestToTheLargestEnd)
{
    w.rp.RPCoastExtents = {RiskCoastExtent{}, RiskCoastExtent{"A", 12.4f, 14}, RiskCoastExtent{"B", 30, 33.6f}};
    // The stretch is 12 .. 34; a whole breakpoint strictly inside it counts.
    SetWarnings({{1, 14, 20, 0}});
    EXPECT_EQ(State(), " Hurricane Warning");
    SetWarnings({{3, 20, 20, 0}});
    EXPECT_EQ(State(), " Trop Storm Warning");
    SetWarnings({{1, 34, 40, 0}, {4, 5, 12, 0}});
    EXPECT_EQ(State(), " None");
    EXPECT_EQ(w.rp.RPStateCriteria.Groups[1].Criteria[1].ResultLevel, 3);
    w.rp.RPCoastExtents = {RiskCoastExtent{}};
    SetWarnings({{1, 1, 300, 0}});
    EXPECT_EQ(State(), " None");
}

TEST(StrikeProbability, HighestProbabilityByLeadTime)
{
    const std::pair<int, int> cases[] = {{-3, 100}, {0, 100}, {1, 97},  {12, 60}, {18, 48}, {24, 35},
                                         {26, 32},  {30, 28}, {34, 22}, {36, 20}, {42, 16}, {48, 13},
                                         {51, 12},  {57, 12}, {60, 11}, {61, 10}, {72, 10}};
    for (auto [h, max] : cases)
        EXPECT_EQ(MaxProbByLeadHour(h), max) << h;
}

TEST(StrikeProbability, WeightedFromTwoSites)
{
    AdvyRec a;
    a.Probs[1] = 25;
    a.Probs[2] = 26;
    EXPECT_EQ(WeightedProbability({"X", 1, 50, 2}, a), 26);   // 25.5 rounds to the even 26
    EXPECT_EQ(WeightedProbability({"X", 2, 0, 0}, a), 26);    // one site
    EXPECT_EQ(WeightedProbability({"X", 1, 100, 70}, a), 0);  // a site outside 1..63 counts 0
}

TEST(StrikeProbability, ClassOfARow)
{
    std::array<int, kProbSiteCount + 1> rel{};
    rel[1] = 90;                                                 // Red against a top of 100
    rel[2] = 45;                                                 // Blue
    rel[3] = 65;                                                 // Yellow
    EXPECT_EQ(RelativeProbClass({"X", 1, 50, 2}, rel, 100), 3);  // equal weights: the lower concern
    EXPECT_EQ(RelativeProbClass({"X", 1, 30, 2}, rel, 100), 1);  // the heavier site
    EXPECT_EQ(RelativeProbClass({"X", 1, 70, 3}, rel, 100), 2);
    EXPECT_EQ(RelativeProbClass({"X", 1, 0, 0}, rel, 0), 4);  // nothing anywhere: White
}

TEST(StrikeProbability, DistanceInWholeDegreesAndLeadTime)
{
    AdvyRec a;
    std::array<float, kProbSiteCount + 1> lat{}, lon{};
    lat[1] = 25.0f;
    lon[1] = 80.0f + 1.4f / 0.95f;  // 1.4 degrees west: 60 nm
    lat[2] = 25.0f;
    lon[2] = 80.0f + 1.6f / 0.95f;  // 1.6 degrees: 120 nm
    a.Probs[1] = a.Probs[2] = 20;
    std::array<float, kTrackHours> speed{};
    speed.fill(10.0f);
    int top = 0;
    const auto rel = RelativeProbabilities(a, lat, lon, 25.0f, 80.0f, speed, &top);
    // 60 nm at 10 kt is 6 h (at most 80%), 120 nm 12 h (at most 60%).
    EXPECT_EQ(rel[1], 25);
    EXPECT_EQ(rel[2], 33);
    EXPECT_EQ(top, 33);
    // A storm that does not move: lead time 72 (10%) beyond half a degree.
    speed.fill(0.0f);
    const auto still = RelativeProbabilities(a, lat, lon, 25.0f, 80.0f, speed, &top);
    EXPECT_EQ(still[1], 100);
}

TEST(SpecialEvents, CalendarOf2005)
{
    struct Case {
        int month, day, level;
        const char* text;
    } cases[] = {
        {6, 26, 3, " not in special calendar periods"},
        {6, 27, 1, "+/-week of July 4th"},
        {7, 11, 1, "+/-week of July 4th"},
        {7, 12, 2, "after July4th week to Labor Day week"},
        {8, 28, 2, "after July4th week to Labor Day week"},
        {8, 29, 1, "+/- 1 week of LaborDay"},
        {9, 12, 1, "+/- 1 week of LaborDay"},
        {9, 13, 3, " not in special calendar periods"},
        {10, 19, 3, " not in special calendar periods"},
        {10, 20, 1, "after Oct20 high occupancy S/SW FL"},
        {12, 31, 1, "after Oct20 high occupancy S/SW FL"},
    };
    for (const Case& c : cases) {
        const SpecialPeriod p = SpecialPeriodOf(QDate(2005, c.month, c.day));
        EXPECT_EQ(p.Level, c.level) << c.month << "/" << c.day;
        EXPECT_STREQ(p.Text, c.text) << c.month << "/" << c.day;
    }
}

TEST(DecisionTime, LevelOfTheHour)
{
    // Sunday 1 .. Saturday 7
    EXPECT_EQ(DecisionHourLevel(10, 4), 1);  // Wednesday office hours
    EXPECT_EQ(DecisionHourLevel(10, 7), 3);  // Saturday
    EXPECT_EQ(DecisionHourLevel(18, 4), 2);
    EXPECT_EQ(DecisionHourLevel(3, 1), 1);
    EXPECT_EQ(DecisionHourLevel(23, 7), 1);
    EXPECT_EQ(DecisionHourLevel(7, 4), 3);
}

TEST(Envelope, ClassesByStateCategoryAndSpeed)
{
    const MEOWChoice none{};
    MEOWChoice fl = ChooseMEOWClasses("FL", 0, 81.0f, 2, 12, none);
    EXPECT_EQ(fl.Basin, 3);  // 81 W or further west: the Gulf envelope
    EXPECT_EQ(fl.MaxWind, 85);
    EXPECT_EQ(fl.FwdSpeed, 12);
    EXPECT_EQ(ChooseMEOWClasses("FL", 0, 80.9f, 2, 12, none).Basin, 2);
    const MEOWChoice va = ChooseMEOWClasses("VA", 0, 75.0f, 2, 30, none);
    EXPECT_EQ(va.Basin, 1);
    EXPECT_EQ(va.MaxWind, 95);
    EXPECT_EQ(va.FwdSpeed, 30);
    // Another state keeps the region chosen last; code 3 keeps the classes too.
    const MEOWChoice last{3, 125, 22};
    const MEOWChoice la = ChooseMEOWClasses("LA", 3, 90.0f, 1, 5, last);
    EXPECT_EQ(la.Basin, 3);
    EXPECT_EQ(la.MaxWind, 125);
    EXPECT_EQ(ChooseMEOWClasses("LA", 2, 90.0f, 5, 50, last).MaxWind, 110);
}

TEST(Cone, NearestPointRoundedToWholeMilesAndStrictlyInside)
{
    TrackState t;
    t.HourlyLat.fill(25.0f);
    t.HourlyLon.fill(80.0f);
    std::array<float, 73> radii{};
    radii.fill(20.0f / 60.0f);  // 20 nm
    CountyRec c;
    auto place = [&](float nm) {
        for (int k = 0; k < 5; ++k) {
            c.RefLat[static_cast<size_t>(k)] = 25.0f + nm / 60.0f;
            c.RefLon[static_cast<size_t>(k)] = 80.0f;
        }
    };
    place(0.0f);
    EXPECT_EQ(RiskConeHour(t, radii, c), 0);
    place(19.6f);  // rounds to 20: not strictly inside
    EXPECT_EQ(RiskConeHour(t, radii, c), 73);
    place(19.4f);
    EXPECT_EQ(RiskConeHour(t, radii, c), 0);
    // The radius after the last forecast hour stays at that hour's.
    const auto held = RiskConeRadiiDeg({20, 45, 81, 116, 150, 225, 235, 282, 374, 384}, 12);
    EXPECT_FLOAT_EQ(held[72], held[12]);
    EXPECT_GT(held[12], held[0]);
}

}  // namespace
