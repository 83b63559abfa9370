// The criteria on Hurricane Katrina 2005, advisory 26 (29 August 09Z, 4 AM
// CDT: 130 kt, a few hours before landfall in Plaquemines Parish), with the
// shipped county table, reference tables and sample clearance tables. The
// bundled storm file carries no watches, warnings or strike probabilities
// (site 1 holds 101); the watch/warning test puts in those of the advisory's
// text.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include "basemap/CountyConfig.h"
#include "core/ReferenceTables.h"
#include "core/SampleMark.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "evacuation/EvacDataReader.h"

#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskFixtures.h"
#include "riskprofile/RiskProfileLoader.h"
#include "riskprofile/RiskProfilePage.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

using namespace riskfix;

namespace {

QString ShippedAppDir()
{
    const QString app = testsupport::SourceAppDir();
    return app.isEmpty() ? QStringLiteral(RISK_APPDIR_SRC) : app;
}

class Katrina26 : public testing::Test {
protected:
    void SetUp() override
    {
        // The page test draws text: the offscreen GUI application's fonts.
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_riskprofile_katrina";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication guiApp(argc, argv);
        }
        const QString dir = ShippedAppDir();
        auto table = ReadCtyEdges(dir + "/ctyedges.dat");
        if (!table)
            GTEST_SKIP() << "no county table in the program folder";
        const QString storm = dir + "/data/K_2005.STM";
        if (!QFileInfo::exists(storm))
            GTEST_SKIP() << "no bundled Katrina storm file";
        w.map.Counties = table->Counties;
        w.map.States = table->States;
        w.core.AppDir = dir;
        w.core.Settings.Config2.TimeZoneCode = 3;  // central
        ASSERT_TRUE(LoadReferenceTables(dir, w.core.Tables, w.reporter));
        LoadStormFile(w.core, storm, w.reporter);
        GetEvacData(w.evac, dir, w.map.Counties, w.map.States, w.reporter);
        ASSERT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join("\n").toStdString();

        // The definition in a program folder of its own.
        QDir().mkpath(app.File("evacdata"));
        testsupport::WriteAll(app.File("evacdata/la.rsk"), LouisianaDefinition());
        CoreState folder = w.core;
        folder.AppDir = app.Path();
        ASSERT_TRUE(LoadRiskProfile(folder, w.map, w.evac, w.rp, w.reporter));

        Show(26);
        for (EvacLocRec& l : w.evac.EvacLocs)
            l.CategoryInUse = l.CategoryChosen = w.track.NHCMaxCategory;
    }
    void Show(int number)
    {
        int index = 0;
        for (int i = 1; i <= w.core.AdvyCount; ++i)
            if (w.core.AdvyRecs[i].AdvyNumber == number && w.core.AdvyRecs[i].AdvyKind == 1)
                index = i;
        ASSERT_GT(index, 0);
        w.core.ActiveAdvy = index;
        ASSERT_TRUE(ComputeFcstHours(w.core, w.reporter));
        ASSERT_TRUE(RecomputeTrack(w.track, w.core, w.reporter));
        w.rp.window.RPDoneFlags.fill(0);
    }
    void Choose(const char* county)
    {
        w.rp.RPMode = "Local";
        w.rp.RPLocationName = QLatin1String(county);
        w.rp.window.RPDoneFlags.fill(0);
    }
    void ChooseState()
    {
        w.rp.RPMode = "State";
        w.rp.RPLocationName = w.rp.RPStateName;
        w.rp.window.RPDoneFlags.fill(0);
    }
    // Runs procedure for its criterion (group g, criterion c) of the mode's profile.
    const RiskCriterion& Answer(void (*procedure)(RiskContext&), int g, int c)
    {
        w.rp.RPCurrentGroup = static_cast<int16_t>(g);
        w.rp.RPCurrentCriterion = static_cast<int16_t>(c);
        RiskContext ctx = w.Context();
        procedure(ctx);
        return *w.rp.ModeCriteria().Find(g, c);
    }

    testsupport::TempAppDir app;
    RiskWorld w;
};

TEST_F(Katrina26, WatchesAndWarnings)
{
    // "A HURRICANE WARNING ... FROM MORGAN CITY LOUISIANA EASTWARD TO THE
    // ALABAMA/FLORIDA BORDER"; "A TROPICAL STORM WARNING AND A HURRICANE
    // WATCH ... FROM WEST OF MORGAN CITY TO INTRACOASTAL CITY LOUISIANA".
    AdvyRec& a = w.core.AdvyRecs[static_cast<size_t>(w.core.ActiveAdvy)];
    const int16_t type[] = {1, 3, 2}, from[] = {17, 17, 17}, to[] = {24, 16, 16};
    for (int e = 0; e < 3; ++e) {
        a.WarnType[e] = type[e];
        a.WarnFrom[e] = from[e];
        a.WarnTo[e] = to[e];
    }
    struct Case {
        const char* county;
        const char* text;
        int level;
    } cases[] = {
        {"Orleans", " Hur Wrng", 1},
        {"St. Mary", " Hur Watch", 1},  // the watch outranks the storm warning there
        {"Caddo", " N/A", 3},           // no coast row
        // The row of Jefferson Parish is not that of Jefferson Davis Parish.
        {"Jefferson Davis", " N/A", 3},
        {"Jefferson", " Hur Wrng", 1},
    };
    for (const Case& c : cases) {
        Choose(c.county);
        const RiskCriterion& r = Answer(&CountyInWatchWarn, 1, 1);
        EXPECT_EQ(r.ResultText, c.text) << c.county;
        EXPECT_EQ(r.ResultLevel, c.level) << c.county;
        EXPECT_EQ(w.rp.window.RPDoneFlags[kCountyInWatchWarnDone], -1);
    }
    ChooseState();
    const RiskCriterion& state = Answer(&StateInWatchWarn, 1, 1);
    EXPECT_EQ(state.ResultText, " Hurricane Warning");
    EXPECT_EQ(state.ResultLevel, 1);

    // An advisory with nothing in force.
    a.WarnType = {};
    a.WarnFrom = {};
    a.WarnTo = {};
    Choose("Orleans");
    EXPECT_EQ(Answer(&CountyInWatchWarn, 1, 1).ResultText, " None");
    EXPECT_EQ(Answer(&CountyInWatchWarn, 1, 1).ResultLevel, 3);
    ChooseState();
    EXPECT_EQ(Answer(&StateInWatchWarn, 1, 1).ResultText, " None");
}

TEST_F(Katrina26, IntensityOfACategoryFourStorm)
{
    Choose("Orleans");
    EXPECT_EQ(Answer(&CurrentCatOfStorm, 2, 1).ResultText, " Cat 4");
    EXPECT_EQ(Answer(&CurrentCatOfStorm, 2, 1).ResultLevel, 1);
    // 130 kt is 150 mph, 6 short of category 5.
    const RiskCriterion& next = Answer(&WithinMphOfNextCat, 2, 3);
    EXPECT_EQ(next.ResultText, " 6 mph");
    EXPECT_EQ(next.ResultLevel, 1);
    // So close to the next category the evacuation zones go one up.
    w.rp.window.RPDoneFlags.fill(0);
    const RiskCriterion& up = Answer(&EvacZoneUpOneCat, 2, 4);
    EXPECT_EQ(up.ResultText, " Yes..Evac Zones Up 1 to   Cat 5");
    EXPECT_EQ(up.ResultLevel, 1);
    EXPECT_EQ(w.rp.RPAdjustedCat, 5);
    EXPECT_EQ(w.rp.window.RPDoneFlags[kWithinMphOfNextCatDone], -1);
    // The category before landfall does not rise above the present one.
    w.rp.window.RPDoneFlags.fill(0);
    EXPECT_EQ(Answer(&CatOfStormChangeFromCurrent, 2, 2).ResultText, " Same or decrease");
}

// A storm at category 1 that reaches category 2 before its landfall and
// category 5 only after it: the rise named is the one before landfall.
TEST_F(Katrina26, CategoryRiseNamesThePeakBeforeLandfall)
{
    Choose("Orleans");
    Answer(&StateCPAHoursToLandfall, 2, 5);
    const int landfall = w.rp.window.RPLandfallHours;
    ASSERT_GE(landfall, 1);
    ASSERT_LT(landfall, 72);
    w.core.AdvyRecs[static_cast<size_t>(w.core.ActiveAdvy)].Points[0].MaxWind = 70;
    for (int h = 0; h <= 72; ++h)
        w.track.HourlyMaxWind[static_cast<size_t>(h)] = static_cast<int16_t>(h <= landfall ? 90 : 140);
    w.track.NHCMaxWind = 140;
    w.track.NHCMaxCategory = 5;
    const RiskCriterion& r = Answer(&CatOfStormChangeFromCurrent, 2, 2);
    EXPECT_EQ(r.ResultText, " Increase to 2");
    EXPECT_EQ(r.ResultLevel, 1);
}

// A tropical storm close to hurricane force: the zones go one category up,
// and the answer names the category the clearance times are taken for.
TEST_F(Katrina26, ZonesRaisedForATropicalStormNameTheCategoryUsed)
{
    Choose("Orleans");
    w.track.NHCMaxWind = 60;  // 69 mph, 5 short of category 1
    w.track.NHCMaxCategory = 1;
    const RiskCriterion& up = Answer(&EvacZoneUpOneCat, 2, 4);
    EXPECT_EQ(w.rp.RPAdjustedCat, 2);
    EXPECT_EQ(up.ResultText, " Yes..Evac Zones Up to Cat 2");
    EXPECT_EQ(up.ResultLevel, 1);
    // The clearance looked up is that of the category named.
    const RiskCriterion& clearance = Answer(&GetCountyClearanceTime, 3, 2);
    EXPECT_TRUE(clearance.ResultText.contains(" hrs for Cat 2")) << clearance.ResultText.toStdString();
}

TEST_F(Katrina26, LandfallWindArrivalAndConeOfNewOrleans)
{
    Choose("Orleans");
    const RiskCriterion& land = Answer(&StateCPAHoursToLandfall, 2, 5);
    EXPECT_GE(w.rp.window.RPLandfallHours, 1);
    EXPECT_LE(w.rp.window.RPLandfallHours, 6);
    EXPECT_TRUE(land.ResultText.endsWith(" hrs")) << land.ResultText.toStdString();
    EXPECT_EQ(land.ResultLevel, 1);

    // The 34-kt winds are over New Orleans already: the bare number.
    const RiskCriterion& ts = Answer(&CountyCPATropStormWindHours, 3, 1);
    EXPECT_EQ(w.rp.RPCountyTSWindHour, 0);
    EXPECT_EQ(ts.ResultText, "0");
    EXPECT_EQ(ts.ResultLevel, 1);

    const RiskCriterion& cone = Answer(&CountyInErrorConeHours, 1, 2);
    EXPECT_TRUE(cone.ResultText.endsWith(" hours")) << cone.ResultText.toStdString();
    EXPECT_EQ(cone.ResultLevel, 1);

    // Hours before the 34-kt winds are fewer than any category 5 clearance:
    // the decision is past.
    const RiskCriterion& decide = Answer(&CountyCPAHoursToDecision, 3, 3);
    EXPECT_TRUE(decide.ResultText.startsWith(" PAST DECISION TIME(-")) << decide.ResultText.toStdString();
    EXPECT_EQ(decide.ResultLevel, 1);
    const RiskCriterion& clearance = *w.rp.RPLocalCriteria.Find(3, 2);
    EXPECT_TRUE(clearance.ResultText.contains(" hrs for Cat 5")) << clearance.ResultText.toStdString();
    EXPECT_GT(w.rp.RPCountyClearanceHours, 24.0f);
    EXPECT_EQ(w.rp.window.RPDoneFlags[kGetCountyClearanceTimeDone], -1);
}

// Answers that lean on another criterion's value get this advisory's and this
// county's value, whichever criterion the page reaches first.
TEST_F(Katrina26, DependentAnswersNeverUseAnEarlierCountysValues)
{
    // The direct-hit decision of Jefferson right after Orleans' clearance.
    Choose("Orleans");
    Answer(&GetCountyClearanceTime, 3, 2);
    const float orleans = w.rp.RPCountyClearanceHours;
    Choose("Jefferson");
    Answer(&CountyDirectHitHoursToDecision, 3, 4);
    const float used = w.rp.RPCountyClearanceHours;
    w.rp.window.RPDoneFlags.fill(0);
    Answer(&GetCountyClearanceTime, 3, 2);
    EXPECT_FLOAT_EQ(used, w.rp.RPCountyClearanceHours);
    EXPECT_NE(used, orleans);

    // The time of day of the direct-hit decision in a profile without the
    // direct-hit hours row: Orleans' own decision, long past.
    w.rp.RPLocalCriteria.Groups[3].Criteria[4].Keyword = "NOTUSED";
    Choose("Orleans");
    w.rp.RPCountyDTPDecisionHours = 500.0f;
    const RiskCriterion& when = Answer(&CountyDTPDecisionTimeOfDay, 3, 5);
    EXPECT_LT(w.rp.RPCountyDTPDecisionHours, 0.0f);
    EXPECT_NE(when.ResultText, "Not within 72 hrs");

    // The state's 34-kt arrival on a fresh page, before the peak-wind row.
    ChooseState();
    const RiskCriterion& ts = Answer(&StateCPATropStormWindHours, 2, 2);
    EXPECT_TRUE(ts.ResultText.contains(" hrs in ")) << ts.ResultText.toStdString();
    EXPECT_EQ(w.rp.window.RPDoneFlags[kStateCPAMaxWindMphDone], -1);
}

// A county the window offers but the state county list lacks: its answer
// and level are cleared (nothing of the county shown before stays) and the
// answer says why; the criterion counts as answered.
TEST_F(Katrina26, CountyMissingFromTheStateListIsAnsweredAsSuch)
{
    Choose("Caddo");
    for (auto [proc, g, c, flag] : {std::tuple{&CountyInErrorConeHours, 1, 2, kCountyInErrorConeHoursDone},
                                    std::tuple{&CountyCPATropStormWindHours, 3, 1, kCountyCPATropStormWindHoursDone},
                                    std::tuple{&CountyCPAMaxWindMph, 2, 6, kCountyCPAMaxWindMphDone}}) {
        RiskCriterion* before = w.rp.RPLocalCriteria.Find(g, c);
        ASSERT_NE(before, nullptr);
        before->ResultLevel = 1;
        before->ResultText = QStringLiteral(" 125Mph (109Kt)");  // as another county left it
        const RiskCriterion& r = Answer(proc, g, c);
        EXPECT_EQ(r.ResultText.toStdString(), kRiskNotInCountyListText) << g << "," << c;
        EXPECT_EQ(r.ResultLevel, 0) << g << "," << c;
        EXPECT_EQ(w.rp.window.RPDoneFlags[static_cast<size_t>(flag)], -1);
    }
}

TEST_F(Katrina26, StateWindsConeAndClearance)
{
    ChooseState();
    const RiskCriterion& wind = Answer(&StateCPAMaxWindMph, 2, 1);
    EXPECT_EQ(wind.ResultLevel, 1) << wind.ResultText.toStdString();
    EXPECT_TRUE(wind.ResultText.contains(" mph in ")) << wind.ResultText.toStdString();
    const RiskCriterion& ts = Answer(&StateCPATropStormWindHours, 2, 2);
    EXPECT_LT(w.rp.RPStateTSWindHour, 24);
    EXPECT_TRUE(ts.ResultText.contains(" hrs in ")) << ts.ResultText.toStdString();

    const RiskCriterion& cone = Answer(&StateInErrorConeHours, 1, 2);
    EXPECT_LE(w.rp.RPStateConeHour, 3);
    EXPECT_EQ(cone.ResultText, QStringLiteral(" In %1 hr Error Ellipse").arg(w.rp.RPStateConeHour));
    for (int j = 1; j <= 4; ++j)
        EXPECT_LT(w.rp.RPCountyConeHour[static_cast<size_t>(j)], 73) << j;
    const RiskCriterion& clearance = Answer(&StateMaxClearanceTimeInErrorCone, 2, 3);
    EXPECT_TRUE(clearance.ResultText.contains(" hrs for Cat 5")) << clearance.ResultText.toStdString();
    EXPECT_EQ(clearance.ResultLevel, 1);
    // The county profile's category criterion ran in its own row: the state
    // criterion standing at the same numbers keeps its own (empty) answer.
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(2, 4)->ResultText, " Yes..Evac Zones Up 1 to   Cat 5");
    EXPECT_TRUE(w.rp.RPStateCriteria.Find(2, 4)->ResultText.isEmpty());
    // Every parish in the cone with a clearance table keeps its own clearance.
    EXPECT_GT(w.rp.RPCountyClearance[1], 0.0f);
    EXPECT_GT(w.rp.RPCountyClearance[4], 0.0f);

    w.rp.RPMode = "Local";
    w.rp.RPLocationName = "Orleans";
    const RiskCriterion& regions = Answer(&StateRegionsInErrorCone, 1, 6);
    EXPECT_EQ(regions.ResultText, "( 2)  New Orleans area / River delta / ");
    EXPECT_EQ(regions.ResultLevel, 1);
}

// An advisory issued without probabilities (101 at site 1) has nothing to
// rate: the criteria say so instead of reading 101 as a probability. (The
// shipped file carries sample probabilities: they are taken away here.)
TEST_F(Katrina26, AdvisoryWithoutStrikeProbabilities)
{
    for (AdvyRec& a : w.core.AdvyRecs) {
        a.Probs = {};
        a.Probs[1] = 101;
    }
    Choose("Orleans");
    for (auto [proc, c] : {std::pair{&CountyStrikeProbAbsolute, 3}, std::pair{&CountyStrikeProbRelative, 4},
                           std::pair{&CountyStrikeProbAbsoluteChange, 5}}) {
        const RiskCriterion& r = Answer(proc, 1, c);
        EXPECT_EQ(r.ResultText, " No probabilities") << c;
        EXPECT_EQ(r.ResultLevel, 3) << c;
    }
    Choose("Caddo");
    EXPECT_EQ(Answer(&CountyStrikeProbAbsolute, 1, 3).ResultText, " N/A");

    ChooseState();
    for (auto [proc, c] : {std::pair{&StateStrikeProbAbsolute, 3}, std::pair{&StateStrikeProbRelative, 4},
                           std::pair{&StateStrikeProbAbsoluteChange, 5}}) {
        const RiskCriterion& r = Answer(proc, 1, c);
        EXPECT_EQ(r.ResultText, " No probabilities") << c;
        EXPECT_EQ(r.ResultLevel, 3) << c;
    }
    EXPECT_EQ(w.rp.window.RPDoneFlags[kStateStrikeProbAbsoluteDone], -1);
}

// Probabilities now, none at the advisory before: the values of the advisory
// are rated, the change is not; a parish only named like a row has no row.
TEST_F(Katrina26, ProbabilitiesAfterAnAdvisoryWithoutThem)
{
    AdvyRec& a = w.core.AdvyRecs[static_cast<size_t>(w.core.ActiveAdvy)];
    a.Probs = {};
    a.Probs[8] = 45;  // New Orleans
    a.Probs[9] = 35;  // Buras
    AdvyRec& before = w.core.AdvyRecs[static_cast<size_t>(w.core.ActiveAdvy - 1)];
    before.Probs = {};
    before.Probs[1] = 101;
    Choose("Orleans");
    const RiskCriterion& abs = Answer(&CountyStrikeProbAbsolute, 1, 3);
    EXPECT_EQ(abs.ResultText, "  45%");
    EXPECT_EQ(abs.ResultLevel, 1);
    const RiskCriterion& change = Answer(&CountyStrikeProbAbsoluteChange, 1, 5);
    EXPECT_EQ(change.ResultText, " No earlier probabilities");
    EXPECT_EQ(change.ResultLevel, 3);
    Choose("Jefferson");
    EXPECT_EQ(Answer(&CountyStrikeProbAbsolute, 1, 3).ResultText, "  40%");
    Choose("Jefferson Davis");
    EXPECT_EQ(Answer(&CountyStrikeProbAbsolute, 1, 3).ResultText, " N/A");

    ChooseState();
    EXPECT_EQ(Answer(&StateStrikeProbAbsolute, 1, 3).ResultText, " 45%  ");
    EXPECT_EQ(Answer(&StateStrikeProbAbsoluteChange, 1, 5).ResultText, " No earlier probabilities");
}

// The shipped file's sample probabilities are rated like issued ones, the
// change against the advisory before included.
TEST_F(Katrina26, ShippedSampleProbabilitiesAreRated)
{
    ASSERT_NE(w.core.Active().Probs[1], 101);
    EXPECT_TRUE(HasSampleStrikeProbs(w.core.Active()));
    Choose("Orleans");
    const RiskCriterion& abs = Answer(&CountyStrikeProbAbsolute, 1, 3);
    EXPECT_TRUE(abs.ResultText.endsWith(QLatin1Char('%'))) << abs.ResultText.toStdString();
    EXPECT_EQ(abs.ResultLevel, 1) << "New Orleans lies within a few hours of the centre";
    const RiskCriterion& change = Answer(&CountyStrikeProbAbsoluteChange, 1, 5);
    EXPECT_NE(change.ResultText, " No earlier probabilities");
    EXPECT_NE(change.ResultText, " No probabilities");
}

// A parish's clearance and occupancy are those of its own evacuation
// locations, not of a parish whose name merely begins with its name.
TEST_F(Katrina26, ClearanceAndOccupancyComeFromTheParishItself)
{
    Choose("Jefferson");
    Answer(&GetCountyClearanceTime, 3, 2);
    const float own = w.rp.RPCountyClearanceHours;
    ASSERT_GT(own, 0.0f);
    const QString occupancy = Answer(&GetTouristOccupancy, 4, 1).ResultText;

    // Jefferson Davis Parish in the state's list, with a location of its own.
    RiskProfileState& rp = w.rp;
    const int davisEntry = rp.RPStateCountyCount + 1;
    ASSERT_LT(static_cast<size_t>(davisEntry), rp.RPStateCountyEvacLoc.size());
    rp.RPStateCountyNames.append(QStringLiteral("Jefferson Davis"));
    rp.RPStateCountyCount = static_cast<int16_t>(davisEntry);
    const EvacLocRec* jefferson = nullptr;
    for (const EvacLocRec& l : w.evac.EvacLocs)
        if (l.LocName.trimmed() == "Jefferson")
            jefferson = &l;
    ASSERT_TRUE(jefferson);
    EvacLocRec davis = *jefferson;
    davis.LocName = QStringLiteral("Jefferson Davis").leftJustified(20);
    davis.Occupancy = static_cast<int16_t>(jefferson->Occupancy == 1 ? 3 : 1);
    for (auto& byOccupancy : davis.ClearanceHours)
        for (auto& byCategory : byOccupancy)
            byCategory.fill(99.0f);
    w.evac.EvacLocs.push_back(davis);
    w.rp.RPStateCountyEvacLoc[static_cast<size_t>(davisEntry)] = static_cast<int16_t>(w.evac.EvacLocCount() - 1);
    w.rp.RPStateCountyHasEvacLoc[static_cast<size_t>(davisEntry)] = true;

    Choose("Jefferson");
    Answer(&GetCountyClearanceTime, 3, 2);
    EXPECT_FLOAT_EQ(w.rp.RPCountyClearanceHours, own);
    EXPECT_EQ(Answer(&GetTouristOccupancy, 4, 1).ResultText, occupancy);
    Choose("Jefferson Davis");
    Answer(&GetCountyClearanceTime, 3, 2);
    EXPECT_GE(w.rp.RPCountyClearanceHours, 99.0f);
}

// A state profile without the cone-hours criterion: the criteria that read
// the parishes' cone hours get this advisory's, as the criterion gives them.
TEST_F(Katrina26, ConeHoursWithoutTheirOwnCriterion)
{
    // Loaded, nothing computed: no parish counts as inside the cone.
    for (size_t j = 1; j < w.rp.RPCountyConeHour.size(); ++j)
        ASSERT_EQ(w.rp.RPCountyConeHour[j], 73) << j;

    RiskCriterion& row = *w.rp.RPStateCriteria.Find(1, 2);
    ASSERT_EQ(row.Keyword, "STATEINERRORCONEHOURS");
    row.Keyword = "NOTUSED";
    ChooseState();
    Answer(&StateMaxClearanceTimeInErrorCone, 2, 3);
    const std::vector<int16_t> without = w.rp.RPCountyConeHour;
    const std::vector<int16_t> fringeWithout = w.rp.RPCountyFringeFlag;

    row.Keyword = "STATEINERRORCONEHOURS";
    std::fill(w.rp.RPCountyConeHour.begin(), w.rp.RPCountyConeHour.end(), int16_t(73));
    ChooseState();
    Answer(&StateInErrorConeHours, 1, 2);
    EXPECT_EQ(without, w.rp.RPCountyConeHour);
    EXPECT_EQ(fringeWithout, w.rp.RPCountyFringeFlag);
    // Parishes enter the cone at their own hours.
    const auto listed = without.begin() + 1 + w.rp.RPStateCountyCount;
    ASSERT_LE(listed, without.end());
    EXPECT_TRUE(std::any_of(without.begin() + 1, listed, [](int16_t h) { return h > 0 && h < 73; }));
}

// Labor Day 2005 fell on 5 September: its week starts on 29 August, the day
// of advisory 26; advisory 24 (28 August, 4 PM CDT) is still in the summer.
TEST_F(Katrina26, SpecialEventsAndTheUserOverride)
{
    Choose("Orleans");
    const RiskCriterion& r = Answer(&SpecialEventsHolidays, 4, 3);
    EXPECT_EQ(r.ResultText, "+/- 1 week of LaborDay");
    EXPECT_EQ(r.ResultLevel, 1);
    Show(24);
    const RiskCriterion& summer = Answer(&SpecialEventsHolidays, 4, 3);
    EXPECT_EQ(summer.ResultText, "after July4th week to Labor Day week");
    EXPECT_EQ(summer.ResultLevel, 2);
    w.rp.window.RPSpecialEventForce = 1;
    w.rp.window.RPDoneFlags.fill(0);
    const RiskCriterion& forced = Answer(&SpecialEventsHolidays, 4, 3);
    EXPECT_EQ(forced.ResultText, "after July4th week to Labor Day week   (Indicator forced RED by user)");
    EXPECT_EQ(forced.ResultLevel, 1);
}

// Over advisories 23 to 26 the track turned north onto New Orleans.
TEST_F(Katrina26, ApproachTrendRestoresTheDisplayedAdvisory)
{
    Choose("Orleans");
    const int active = w.core.ActiveAdvy;
    const float lat12 = w.track.HourlyLat[12];
    const RiskCriterion& r = Answer(&CountyCPARelativeMovement, 4, 2);
    EXPECT_EQ(r.ResultLevel, 1) << r.ResultText.toStdString();
    EXPECT_TRUE(r.ResultText.startsWith(" ")) << r.ResultText.toStdString();
    EXPECT_TRUE(r.ResultText.contains("n.m.-->"));
    EXPECT_EQ(w.core.ActiveAdvy, active);
    EXPECT_FLOAT_EQ(w.track.HourlyLat[12], lat12);
    EXPECT_GT(w.rp.RPCountyCPAHour, 0);
}

// The first advisory of the storm, measured four times, shows no trend: the
// state's answer is neither an approach nor a retreat.
TEST_F(Katrina26, ApproachTrendOfTheFirstAdvisoryIsNoTrend)
{
    Show(w.core.AdvyRecs[1].AdvyNumber);
    ASSERT_EQ(w.core.ActiveAdvy, 1);
    ChooseState();
    const RiskCriterion& r = Answer(&StateCPARelativeMovement, 2, 4);
    ASSERT_EQ(w.rp.window.RPLandfallHours, 73);
    const QStringList parts = r.ResultText.split(QRegularExpression(QStringLiteral("n\\.m\\.-->|-->")));
    ASSERT_EQ(parts.size(), 4) << r.ResultText.toStdString();
    EXPECT_EQ(parts[0], parts[3]);
    EXPECT_GT(parts[0].toInt(), 50);
    EXPECT_EQ(r.ResultLevel, 2) << r.ResultText.toStdString();
    EXPECT_EQ(w.core.ActiveAdvy, 1);
}

// Every page of both profiles answers without a message.
TEST_F(Katrina26, EveryPageAnswersWithoutMessages)
{
    QImage img(539, 375, QImage::Format_RGB32);
    for (const char* mode : {"Local", "State"}) {
        w.rp.RPMode = QLatin1String(mode);
        w.rp.RPLocationName = w.rp.RPMode == "Local" ? QStringLiteral("Plaquemines") : w.rp.RPStateName;
        w.rp.window.RPDoneFlags.fill(0);
        const int groups = w.rp.ModeCriteria().GroupCount;
        for (int g = 1; g <= groups; ++g) {
            QPainter p(&img);
            RiskCanvas canvas(p, QRectF(0, 0, img.width(), img.height()));
            w.rp.RPCurrentGroup = static_cast<int16_t>(g);
            RiskContext ctx = w.Context();
            DoRiskProfile(ctx, canvas, 0);
        }
    }
    EXPECT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join("\n").toStdString();
    for (int g = 1; g <= w.rp.RPLocalCriteria.GroupCount; ++g)
        for (int c = 1; c <= w.rp.RPLocalCriteria.Groups[g].CriterionCount; ++c)
            EXPECT_FALSE(w.rp.RPLocalCriteria.Find(g, c)->ResultText.isEmpty()) << g << "," << c;
}

}  // namespace
