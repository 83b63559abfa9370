// The definition loader on a small Louisiana definition and on damaged
// copies of it: the two profiles, the reference tables, the state county
// list matched with the county table and the evacuation locations, the
// location chooser and the saved location.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "riskprofile/RiskFixtures.h"
#include "riskprofile/RiskProfileLoader.h"
#include "support/TestSupport.h"

using namespace riskfix;

namespace {

CountyRec County(const char* code, const char* name)
{
    CountyRec c;
    c.CountyCode = QLatin1String(code);
    c.CountyName = QString(QLatin1String(name)).leftJustified(20);
    return c;
}

EvacLocRec EvacLoc(const char* state, const char* name)
{
    EvacLocRec e;
    e.LocState = QLatin1String(state);
    e.LocName = QString(QLatin1String(name)).leftJustified(20);
    return e;
}

class RiskLoader : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(app.File("evacdata"));
        w.core.AppDir = app.Path();
        w.map.Counties = {County("MS045", "Hancock"), County("LA087", "St. Bernard"), County("LA071", "Orleans"),
                          County("la051", "Jefferson"), County("LA075", "Plaquemines")};
        w.evac.EvacLocs = {EvacLoc("MS", "Hancock"), EvacLoc("LA", "Orleans"), EvacLoc("LA", "Orleans"),
                           EvacLoc("la", "Jefferson")};
    }
    void Write(const QByteArray& bytes, const char* name = "evacdata/la.rsk")
    {
        testsupport::WriteAll(app.File(name), bytes);
    }
    bool Load() { return LoadRiskProfile(w.core, w.map, w.evac, w.rp, w.reporter); }

    testsupport::TempAppDir app;
    RiskWorld w;
};

TEST_F(RiskLoader, ReadsBothProfilesAndTheirTables)
{
    Write(LouisianaDefinition());
    ASSERT_TRUE(Load());
    EXPECT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join("\n").toStdString();
    EXPECT_EQ(w.rp.RPStateCode, "LA");
    EXPECT_EQ(w.rp.RPStateName, "Louisiana");
    EXPECT_EQ(w.rp.RPOneWaySetupHours, 12);
    ASSERT_EQ(w.rp.RPLocalCriteria.GroupCount, 4);
    ASSERT_EQ(w.rp.RPStateCriteria.GroupCount, 2);
    EXPECT_EQ(w.rp.RPLocalCriteria.TotalCriteria, 22);
    EXPECT_EQ(w.rp.RPLocalCriteria.MaxCriteria, 6);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[3].Name, "Evacuation");

    // Five-field levels of the county profile are read past their second
    // text; the symbol lands where it belongs.
    const RiskCriterion* dtp = w.rp.RPLocalCriteria.Find(3, 5);
    ASSERT_NE(dtp, nullptr);
    EXPECT_EQ(dtp->Keyword, "COUNTYDTPDECISIONTIMEOFDAY");
    const RiskCriterion* move = w.rp.RPLocalCriteria.Find(4, 2);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Levels[1].Symbol, 2);
    EXPECT_EQ(move->Levels[3].Text, "Green = farther each advisory");
    // The state profile's five-field keyword likewise.
    const RiskCriterion* stateMove = w.rp.RPStateCriteria.Find(2, 4);
    ASSERT_NE(stateMove, nullptr);
    EXPECT_EQ(stateMove->Keyword, "STATECPARELATIVEMOVEMENT");
    EXPECT_EQ(stateMove->LevelCount, 3);

    // A lower-case table keyword with a blank behind it reads its table.
    ASSERT_EQ(w.rp.RPCoastExtents.size(), 6u);
    EXPECT_EQ(w.rp.RPCoastExtents[3].Name, "PLAQUEMINES");
    EXPECT_FLOAT_EQ(w.rp.RPCoastExtents[3].FromBreakpoint, 19.5f);
    ASSERT_EQ(w.rp.RPProbLocs.size(), 3u);
    EXPECT_FLOAT_EQ(w.rp.RPProbLocs[2].SiteB, 9.0f);
    ASSERT_EQ(w.rp.RPStateCountyCount, 4);
    EXPECT_EQ(w.rp.RPRegionCount, 2);
    EXPECT_EQ(w.rp.RPRegionLabels[2], "River delta");
    EXPECT_EQ(w.rp.RPRegionCountyCounts[1], 2);
}

TEST_F(RiskLoader, MatchesTheStateCountyListWithCountiesAndEvacuationLocations)
{
    Write(LouisianaDefinition());
    ASSERT_TRUE(Load());
    // Orleans, Jefferson, Plaquemines, St. Bernard; the county code's state
    // part and the location's state are compared upper-cased.
    EXPECT_EQ(w.rp.RPStateCountyIndex[1], 2);
    EXPECT_EQ(w.rp.RPStateCountyIndex[2], 3);
    EXPECT_EQ(w.rp.RPStateCountyIndex[3], 4);
    EXPECT_EQ(w.rp.RPStateCountyIndex[4], 1);
    // Of two locations of one county the later is the entry's location.
    EXPECT_EQ(w.rp.RPStateCountyEvacLoc[1], 2);
    EXPECT_TRUE(w.rp.RPStateCountyHasEvacLoc[2]);
    EXPECT_EQ(w.rp.RPStateCountyEvacLoc[2], 3);
    EXPECT_FALSE(w.rp.RPStateCountyHasEvacLoc[3]);
    EXPECT_EQ(w.rp.RPStateEvacLocCount, 3);
    // Per-county arrays reach every list entry even with a smaller maximum index.
    EXPECT_GE(w.rp.RPCountyConeHour.size(), 11u);
}

TEST_F(RiskLoader, LocationListIsSortedAfterTheStateEntry)
{
    Write(LouisianaDefinition());
    ASSERT_TRUE(Load());
    const QStringList expected{" LA State Profile", "LA Jefferson", "LA Orleans", "LA Plaquemines", "LA St. Bernard"};
    EXPECT_EQ(w.rp.RPLocationList, expected);
    EXPECT_EQ(w.rp.RPLocationSelected, 0);
}

TEST_F(RiskLoader, SavedLocationIsSelectedWhenItIsAnEntry)
{
    Write(LouisianaDefinition());
    struct Case {
        QByteArray defrsk;  // empty: no file
        int16_t before;
        int16_t selected;
    } cases[] = {
        {" 2 \r\n 0 \r\n", 0, 2}, {" 4 \r\n 1 \r\n", 0, 4},  // the last county entry
        {" 5 \r\n 0 \r\n", 0, 0},                            // one past the last: the state entry
        {"-1\r\n", 0, 0},         {"", 3, 3},                // no file: the entry chosen before stays
    };
    for (const Case& c : cases) {
        QFile::remove(app.File("defrsk.dat"));
        if (!c.defrsk.isEmpty())
            Write(c.defrsk, "defrsk.dat");
        w.rp.RPDefaultLocation = c.before;
        ASSERT_TRUE(Load());
        EXPECT_EQ(w.rp.RPLocationSelected, c.selected) << c.defrsk.toStdString();
    }
}

// A defaults file that holds no number is told, and the definition is kept.
TEST_F(RiskLoader, UnreadableDefaultsFileKeepsTheEntryChosenBefore)
{
    Write(LouisianaDefinition());
    Write("Orleans\r\n", "defrsk.dat");
    w.rp.RPDefaultLocation = 3;
    ASSERT_TRUE(Load());
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_EQ(w.reporter.messages[0], "error in risk profile defrsk.dat");
    EXPECT_EQ(w.rp.RPLocationSelected, 3);
    EXPECT_EQ(w.rp.RPLocalCriteria.GroupCount, 4);
}

TEST_F(RiskLoader, OnlyTheFirstDefinitionOfTheFolderIsRead)
{
    QByteArray other = LouisianaDefinition();
    other.replace("\"Louisiana\"", "\"Second\"");
    Write(other, "evacdata/zz.RSK");
    Write(LouisianaDefinition(), "evacdata/aa.rsk");
    ASSERT_TRUE(Load());
    EXPECT_EQ(w.rp.RPStateName, "Louisiana");
}

TEST_F(RiskLoader, MissingDefinitionIsReportedAndChangesNothing)
{
    w.rp.RPStateName = "kept";
    EXPECT_FALSE(Load());
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_TRUE(w.reporter.messages[0].startsWith(" File ")) << w.reporter.messages[0].toStdString();
    EXPECT_TRUE(w.reporter.messages[0].endsWith("*.rsk not found")) << w.reporter.messages[0].toStdString();
    EXPECT_EQ(w.rp.RPStateName, "kept");
}

// A damaged definition leaves the profile held before whole.
TEST_F(RiskLoader, DamagedDefinitionKeepsTheProfileHeldBefore)
{
    Write(LouisianaDefinition());
    ASSERT_TRUE(Load());
    w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultText = "answer";
    const QByteArray good = LouisianaDefinition();
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", good.left(good.size() / 2)},
        {"five levels", QByteArray(good).replace("\"countyinwatchorwarn \",3", "\"countyinwatchorwarn \",5")},
        {"negative count", QByteArray(good).replace("\"Intensity\",6", "\"Intensity\",-6")},
        {"six groups", QByteArray(good).replace("\r\n4\r\n\"Risk Area", "\r\n6\r\n\"Risk Area")},
        {"count beyond 16 bits", QByteArray(good).replace("\"Other\",4", "\"Other\",40000")},
        {"word for a number", QByteArray(good).replace("\"LA\",\"Louisiana\",0", "\"LA\",\"Louisiana\",zero")},
    };
    for (const Case& c : cases) {
        w.reporter.messages.clear();
        Write(c.bytes);
        EXPECT_FALSE(Load()) << c.what;
        ASSERT_EQ(w.reporter.messages.size(), 1) << c.what;
        EXPECT_EQ(w.reporter.messages[0], "error in risk profile la.rsk") << c.what;
        EXPECT_EQ(w.rp.RPLocalCriteria.GroupCount, 4) << c.what;
        EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[1].ResultText, "answer") << c.what;
        EXPECT_EQ(w.rp.RPStateCountyCount, 4) << c.what;
    }
}

// Tables stand only after county criteria: a table keyword in the state
// profile reads none, and a new load keeps the table of the load before.
TEST_F(RiskLoader, TableKeywordInTheStateProfileReadsNoTable)
{
    QByteArray def = LouisianaDefinition();
    // Drop the county list from the county profile.
    const QByteArray list =
        "\"Regions of the state in the error cone?\",\"STATEREGIONSINERRORCONE\",2\r\n"
        "\"Red = Metro\",\"METRO\",\"\",0\r\n\"Green = Delta\",\"DELTA\",\"\",0\r\n"
        "4\r\n\"Orleans\",\"Jefferson\",\"Plaquemines\",\"St. Bernard\"\r\n"
        "2\r\n\"METRO\",\"New Orleans area\",2\r\n\"DELTA\",\"River delta\",2\r\n";
    ASSERT_TRUE(def.contains(list));
    def.replace(list, "\"Regions of the state in the error cone?\",\"CURRENTCATOFSTORM\",0\r\n");
    // ... and put the keyword in the state profile, where it reads levels only.
    def.replace("\"STATEINERRORCONEHOURS\"", "\"STATEREGIONSINERRORCONE\"");
    Write(def);
    ASSERT_TRUE(Load()) << w.reporter.messages.join("\n").toStdString();
    EXPECT_EQ(w.rp.RPStateCountyCount, 0);
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 6)->LevelCount, 0);

    Write(LouisianaDefinition());
    ASSERT_TRUE(Load());
    ASSERT_EQ(w.rp.RPStateCountyCount, 4);
    Write(def);
    ASSERT_TRUE(Load());
    EXPECT_EQ(w.rp.RPStateCountyCount, 4);
}

TEST_F(RiskLoader, LoadingClearsTheDoneFlags)
{
    Write(LouisianaDefinition());
    w.rp.window.RPDoneFlags[5] = -1;
    w.rp.window.RPLandfallHoursOnly = -1;
    ASSERT_TRUE(Load());
    EXPECT_EQ(w.rp.window.RPDoneFlags[5], 0);
    EXPECT_EQ(w.rp.window.RPLandfallHoursOnly, 0);
}

}  // namespace
