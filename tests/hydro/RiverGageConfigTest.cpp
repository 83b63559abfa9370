// River gage configuration and stage files: gage blocks read from one or
// more *.rvr files, the keyword rules, damaged files that must not leave a
// half-described gage behind; the stage file with flood categories, trends
// and rainfall limits, and damaged stage files that change no gage.

#include <gtest/gtest.h>

#include "RiverFixtures.h"
#include "core/Reporter.h"
#include "hydro/RiverGageConfig.h"
#include "hydro/RiverGageLayer.h"
#include "hydro/RiverStageFile.h"

using namespace rivertest;
using testsupport::TempAppDir;

namespace {

// Passed to each configuration read as the current date, so the expected initial DataTime
// "08/29/12" is this month and day followed by the 12 UTC hour.
const QDate kToday(2005, 8, 29);

// What one configuration read fills in. configLoaded starts at 0, so a test can tell a read that
// completed a file, which leaves -1, from one that did not.
struct Loaded {
    RiverState river;
    int16_t configLoaded = 0;
    RecordingReporter rep;
};

// Reads into whatever l already holds instead of starting from a fresh state, which lets a test
// preset a field and see whether the read replaces it.
void Load(const TempAppDir& app, Loaded& l)
{
    GetRiverGageConfig(app.Path(), kToday, l.river, l.configLoaded, l.rep);
}

TEST(RiverGageConfig, NoFileCreatesNothing)
{
    TempAppDir app;
    Loaded l;
    Load(app, l);
    EXPECT_EQ(l.river.RiverGageCount, 0);
    EXPECT_TRUE(l.river.RiverGages.empty());
    EXPECT_EQ(l.configLoaded, 0);
    EXPECT_TRUE(l.rep.messages.isEmpty());
}

TEST(RiverGageConfig, TwoFilesFillSlotsInNameOrder)
{
    TempAppDir app;
    // The file that sorts last is written first, so the expected order cannot come from creation
    // order. The upper-case extension checks that such a file is found as well.
    WriteConfig(app, QStringLiteral("b_second.RVR"), ConfigFile(2, {GageBlock("CCCT2"), GageBlock("DDDT2")}));
    WriteConfig(app, QStringLiteral("a_first.rvr"),
                ConfigFile(3, {GageBlock("AAAT2"), GageBlock("ABBT2"), GageBlock("ACCT2")}));
    Loaded l;
    Load(app, l);
    ASSERT_TRUE(l.rep.messages.isEmpty()) << l.rep.messages.join('\n').toStdString();
    EXPECT_EQ(l.configLoaded, -1);
    ASSERT_EQ(l.river.RiverGageCount, 5);
    // Gages are numbered from 1 and slot 0 stays unused, so five gages need six elements.
    ASSERT_EQ(l.river.RiverGages.size(), 6u);
    const char* ids[] = {"", "AAAT2", "ABBT2", "ACCT2", "CCCT2", "DDDT2"};
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(l.river.RiverGages[i].NWSId, QLatin1String(ids[i])) << i;
    const RiverGageRec& g = l.river.RiverGages[1];
    EXPECT_FLOAT_EQ(g.GageLat, 29.76f);
    EXPECT_FLOAT_EQ(g.GageLon, 95.37f);
    EXPECT_FLOAT_EQ(g.FloodStage, 20.0f);
    EXPECT_FLOAT_EQ(g.GageZeroMSL, 10.5f);
    EXPECT_EQ(g.RoutineForecasts, -1);
    // The three CATS values go to indexes 1 to 3; index 4 holds the 100YR stage, as the LineForms
    // cases show.
    EXPECT_FLOAT_EQ(g.CategoryStages[1], 12.0f);
    EXPECT_FLOAT_EQ(g.CategoryStages[2], 25.0f);
    EXPECT_FLOAT_EQ(g.CategoryStages[3], 30.0f);
    // The name is held at a fixed width of 35 characters, which is why the next check compares
    // only its beginning.
    EXPECT_EQ(g.LocationName.size(), 35);
    EXPECT_TRUE(g.LocationName.startsWith(QLatin1String("Buffalo Bayou at Houston AAAT2")));
    EXPECT_EQ(g.DataTime, QStringLiteral("08/29/12")) << "today's date at 12 UTC until stages are read";
    EXPECT_EQ(g.HasData, 0);
}

// One gage block with lines changed; what each line form gives.
struct LineCase {
    const char* name;
    QStringList block;
    // The expected values in the order used by the cases below. cat2 is the middle CATS value, so
    // "cats 12 18 24" gives 18, and yr100 ends up in CategoryStages[4]. A keyword missing from the
    // block leaves 0.
    float lat, lon, fs, cat2, yr100;
    const char* id;
    const char* loc;  // start of LocationName
};

// The shipped gages are an illustration: the map legend's title says SAMPLE
// DATA instead of the service's name; a real configuration keeps it.
TEST(RiverGageConfig, SampleConfigurationSaysSampleDataInTheLegendTitle)
{
    Loaded shipped;
    GetRiverGageConfig(testsupport::SourceAppDir(), kToday, shipped.river, shipped.configLoaded, shipped.rep);
    ASSERT_EQ(shipped.configLoaded, -1) << shipped.rep.messages.join('\n').toStdString();
    EXPECT_TRUE(shipped.river.RiverGagesSample);
    EXPECT_EQ(RiverGageLegendTitle(shipped.river), QStringLiteral("SAMPLE DATA Peak Stages:"));

    TempAppDir app;
    WriteConfig(app, QStringLiteral("texas.rvr"), ConfigFile(1, {GageBlock("AAAT2")}));
    Loaded l;
    // Set beforehand so that the later EXPECT_FALSE proves the read clears the flag, which a
    // default of false would not show.
    l.river.RiverGagesSample = true;  // from a configuration read before
    Load(app, l);
    ASSERT_EQ(l.configLoaded, -1);
    EXPECT_FALSE(l.river.RiverGagesSample);
    EXPECT_EQ(RiverGageLegendTitle(l.river), QStringLiteral("NWS Forecast Peak Stages:"));
}

TEST(RiverGageConfig, LineForms)
{
    // The identifier is the last five characters of its line: "nwsid houT2" gives "houT2" with its
    // case kept, while "NWSID ABC" is too short and gives "D ABC".
    const LineCase cases[] = {
        {"lower-case keywords and two blanks after LATS",
         {"nwsid houT2", "loc Bayou", "lats  29.76 95.37", "fs 18", "cats 12 18 24", "100yr 44"},
         29.76f,
         95.37f,
         18,
         18,
         44,
         "houT2",
         "Bayou"},
        {"three-character identifier keeps the keyword's last letter and the blank",
         {"NWSID ABC", "LOC X"},
         0,
         0,
         0,
         0,
         0,
         "D ABC",
         "X"},
        {"a repeated keyword overwrites", {"NWSID AAAT2", "FS 10", "FS 12"}, 0, 0, 12, 0, 0, "AAAT2", ""},
        {"100YR without a value reads no stage", {"NWSID AAAT2", "100YR"}, 0, 0, 0, 0, 0, "AAAT2", ""},
        {"IMPACTS text lines are not classified",
         {"NWSID AAAT2", "FS 20", "LOC Real", "IMPACTS 2", "FS 99 floods the park", "LOC 35 closes"},
         0,
         0,
         20,
         0,
         0,
         "AAAT2",
         "Real"},
    };
    for (const LineCase& c : cases) {
        QStringList lines = c.block;
        // A block list is accepted only with its END line; without it the parse fails, as the
        // damage case "no END line" shows.
        lines << QStringLiteral("END");
        const RiverGageFileParse p = ParseRiverGageBlocks(lines, kToday);
        ASSERT_TRUE(p.Ok) << c.name;
        ASSERT_EQ(p.Gages.size(), 1u) << c.name;
        // The parse result counts gages from 0, unlike RiverState::RiverGages, whose first gage is
        // in slot 1.
        const RiverGageRec& g = p.Gages[0];
        EXPECT_EQ(g.NWSId, QLatin1String(c.id)) << c.name;
        EXPECT_FLOAT_EQ(g.GageLat, c.lat) << c.name;
        EXPECT_FLOAT_EQ(g.GageLon, c.lon) << c.name;
        EXPECT_FLOAT_EQ(g.FloodStage, c.fs) << c.name;
        EXPECT_FLOAT_EQ(g.CategoryStages[2], c.cat2) << c.name;
        EXPECT_FLOAT_EQ(g.CategoryStages[4], c.yr100) << c.name;
        EXPECT_TRUE(g.LocationName.startsWith(QLatin1String(c.loc))) << c.name;
    }
    // IMPACTS 2 takes the next two lines as they stand, even when they begin with a keyword. They
    // land in Impacts[1] and Impacts[2], padded with blanks to 90 characters, and Impacts[3] stays
    // blank.
    const RiverGageFileParse p =
        ParseRiverGageBlocks({"NWSID AAAT2", "IMPACTS 2", "FS 99 floods the park", "LOC 35 closes", "END"}, kToday);
    ASSERT_TRUE(p.Ok);
    EXPECT_EQ(p.Gages[0].Impacts[1], QStringLiteral("FS 99 floods the park").leftJustified(90));
    EXPECT_EQ(p.Gages[0].Impacts[2].trimmed(), QStringLiteral("LOC 35 closes"));
    EXPECT_TRUE(p.Gages[0].Impacts[3].trimmed().isEmpty());
}

struct DamageCase {
    const char* name;
    QStringList lines;         // after the header
    // Names the last identifier and the last keyword that was accepted, which need not be the
    // keyword on the failing line.
    const char* message_tail;  // "Error was in " + ...
};

TEST(RiverGageConfig, DamagedFilesFailWithTheLastGageAndKeyword)
{
    // Whether the failing line's own keyword is named depends on how far it got. "FS" without a
    // value is not accepted, so NWSID is still the last one; "CATS 12 18" is accepted and then
    // fails on its values, so CATS is named.
    const DamageCase cases[] = {
        {"empty line between blocks", {"NWSID AAAT2", "FS 20", "", "NWSID BBBT2", "END"}, "AAAT2 FS "},
        {"misspelled keyword", {"NWSID AAAT2", "FLOODSTAGE 20", "END"}, "AAAT2 NWSID "},
        {"lower-case end", {"NWSID AAAT2", "end"}, "AAAT2 NWSID "},
        {"keyword without a value", {"NWSID AAAT2", "FS", "END"}, "AAAT2 NWSID "},
        {"CATS with two values", {"NWSID AAAT2", "CATS 12 18", "END"}, "AAAT2 CATS "},
        {"LATS with one value", {"NWSID AAAT2", "LATS 29.7", "END"}, "AAAT2 LATS "},
        {"nine impacts", {"NWSID AAAT2", "IMPACTS 9", "END"}, "AAAT2 IMPACTS "},
        {"six crests", {"NWSID AAAT2", "CRESTS 6", "END"}, "AAAT2 CRESTS "},
        {"no END line", {"NWSID AAAT2", "FS 20"}, "AAAT2 FS "},
        {"impacts running past the end", {"NWSID AAAT2", "IMPACTS 3", "one"}, "AAAT2 IMPACTS "},
    };
    for (const DamageCase& c : cases) {
        TempAppDir app;
        // A good file first: its gages stay whatever the damaged one does.
        WriteConfig(app, QStringLiteral("a.rvr"), ConfigFile(1, {GageBlock("GOOD1")}));
        // The header announces two gages. That count matters below, because slots are set aside
        // from the headers even when the blocks fail.
        QStringList bad{QStringLiteral("2,broken")};
        bad << c.lines;
        WriteConfig(app, QStringLiteral("b.rvr"), bad);
        // Sorts after the damaged file, so finding its gage in a slot would mean that loading went
        // on past the error.
        WriteConfig(app, QStringLiteral("c.rvr"), ConfigFile(1, {GageBlock("LATER")}));
        Loaded l;
        Load(app, l);
        ASSERT_EQ(l.rep.messages.size(), 1) << c.name;
        // The expected text has no blank between the file name and "Error was in"; the comparison
        // is exact, so a change in spacing fails here.
        EXPECT_EQ(
            l.rep.messages[0],
            QStringLiteral(" An error was generated in GetRiverGageConfig routine loading file b.rvrError was in ") +
                QLatin1String(c.message_tail))
            << c.name;
        EXPECT_EQ(l.configLoaded, -1) << c.name << ": the first file reached its END line";
        // The headers of the three files add up to 1 + 2 + 1 = 4. The count covers them all,
        // although just one gage was read, so a slot within the count may be blank and code that
        // walks the slots has to allow for that.
        ASSERT_EQ(l.river.RiverGageCount, 4) << c.name;
        EXPECT_EQ(l.river.RiverGages[1].NWSId, QStringLiteral("GOOD1")) << c.name;
        // No half-read gage of the damaged file, and nothing of the later one.
        for (size_t i = 2; i <= 4; ++i)
            EXPECT_TRUE(l.river.RiverGages[i].NWSId.isEmpty()) << c.name << " slot " << i;
    }
}

TEST(RiverGageConfig, MoreBlocksThanTheHeadersCountFails)
{
    TempAppDir app;
    std::vector<QStringList> blocks;
    // Builds G00T2 to G10T2, eleven blocks against a header count of 10. The eleventh has no slot,
    // so the error names G10T2 and the NWSID keyword that began it.
    for (int i = 0; i < 11; ++i)
        blocks.push_back(GageBlock(QStringLiteral("G%1T2").arg(i, 2, 10, QLatin1Char('0'))));
    WriteConfig(app, QStringLiteral("only.rvr"), ConfigFile(10, blocks));
    Loaded l;
    Load(app, l);
    ASSERT_EQ(l.rep.messages.size(), 1);
    EXPECT_TRUE(l.rep.messages[0].endsWith(QLatin1String("Error was in G10T2 NWSID ")))
        << l.rep.messages[0].toStdString();
    // The single file never finished, so the flag keeps its initial 0, in contrast to the damaged
    // files above, where an earlier file had been completed.
    EXPECT_EQ(l.configLoaded, 0);
}

TEST(RiverGageConfig, UnreadableHeaderCountFailsBeforeAnySlot)
{
    // A count that is text, a negative count and an empty header line.
    for (const char* header : {"many,Texas", "-3,Texas", ""}) {
        TempAppDir app;
        // The block after the header is well formed, so the one reported error can come only from
        // the header.
        WriteConfig(app, QStringLiteral("x.rvr"), {QLatin1String(header), "NWSID AAAT2", "END"});
        Loaded l;
        Load(app, l);
        EXPECT_EQ(l.rep.messages.size(), 1) << header;
        // An empty vector, without even the unused slot 0, shows that the counts are checked
        // before slots are created.
        EXPECT_TRUE(l.river.RiverGages.empty()) << header;
        EXPECT_EQ(l.configLoaded, 0) << header;
    }
}

// ---- stage file ----

TEST(RiverFloodCategory, PeakAgainstTheStages)
{
    struct Case {
        float peak, fs, mod, maj;
        int16_t cat;
    };
    // Each limit belongs to the higher category: with flood stage 20, 14.9 is category 1, 15.0 is
    // 2 and 20.0 is 3. A moderate or major stage of 0 means none is given, so peak 26 with no
    // moderate stage stays at 3 and does not count as above 0.
    const Case cases[] = {
        {14.9f, 20, 0, 0, 1},
        {15.0f, 20, 0, 0, 2},
        {19.99f, 20, 0, 0, 2},
        {20.0f, 20, 0, 0, 3},
        {26.0f, 20, 25, 30, 4},
        {30.0f, 20, 25, 30, 5},
        {26.0f, 20, 0, 30, 3},
        {16.0f, 20, 15, 0, 4},  // moderate stage below flood stage still counts
        // No flood stage configured: not a flood, whatever the peak; the
        // moderate and major stages still class it when they are given.
        {0.0f, 0, 0, 0, kRiverNoFloodStage},
        {12.0f, 0, 0, 0, kRiverNoFloodStage},
        {-1.0f, -2, 0, 0, kRiverNoFloodStage},
        {26.0f, 0, 25, 30, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RiverFloodCategory(c.peak, c.fs, c.mod, c.maj), c.cat)
            << c.peak << " fs " << c.fs << " mod " << c.mod << " maj " << c.maj;
}

TEST(RiverStageTrend, SixHourChange)
{
    struct Case {
        float now, before;
        int16_t trend;
    };
    // A rise of 0.3 ft counts as rising and 0.1 ft as steady. A stage of 0 on either side means no
    // reading and gives 0; otherwise 0.0 against 10.2 would look like a steep fall.
    const Case cases[] = {{10.5f, 10.2f, 1}, {10.3f, 10.2f, 0}, {10.2f, 10.5f, -1}, {0.0f, 10.2f, 0}, {10.2f, 0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RiverStageTrend(c.now, c.before), c.trend) << c.now << " vs " << c.before;
}

// A configuration already loaded, for the stage file tests to fill. Slots 1 and 3 share the
// identifier AAAT2, so a test can see which of them receives a record.
struct StageFixture {
    TempAppDir app;
    Loaded l;
    StageFixture()
    {
        WriteConfig(app, QStringLiteral("tx.rvr"),
                    ConfigFile(3, {GageBlock("AAAT2"), GageBlock("BBBT2", 30, 96, 20, QStringLiteral("CATS 12 25 30")),
                                   GageBlock("AAAT2")}));
        Load(app, l);
    }
};

TEST(RiverStageFile, RecordsGoToTheirGages)
{
    StageFixture fx;
    // Observations run from the newest at index 0 back by the hour. Indexes 0 and 6 are the two
    // the trend compares: 10.5 - 10.2 = 0.3 ft in six hours, which is rising.
    std::vector<double> obs(37, 0.0);
    obs[0] = 10.5;
    obs[6] = 10.2;
    StageRec a{QStringLiteral("AAAT2")};
    a.observed = obs;
    a.forecast = {0, 12, 26, 18};
    // The first value is found again in RainGroup1[1], so the stored groups count from 1. The
    // second, 1.7, is cut to 1.0.
    a.rain1 = {0.5, 1.7, 0, 0};
    // Placed between two known gages: its record has to be read to its end and dropped, or the
    // values for BBBT2 would be taken from the wrong position.
    StageRec unknown{QStringLiteral("ZZZZZ")};
    unknown.observed = {5};
    StageRec b{QStringLiteral("BBBT2")};
    // Whether a gage has data is decided by the values as read, since these are stored as 0 and
    // still set HasData.
    b.observed = std::vector<double>(37, -99.0);
    const QString path = WriteStages(fx.app, {a, unknown, b});
    ASSERT_TRUE(ReadRiverStageFile(path, fx.l.river, fx.l.rep)) << fx.l.rep.messages.join('\n').toStdString();
    EXPECT_EQ(fx.l.river.RiverGageDataLoaded, -1);

    const RiverGageRec& ga = fx.l.river.RiverGages[1];
    EXPECT_EQ(ga.HasData, -1);
    EXPECT_EQ(ga.NoForecast, 0);
    EXPECT_EQ(ga.PeakCategory, 4) << "forecast 26 above moderate 25 is the peak";
    EXPECT_EQ(ga.StageTrend, 1);
    EXPECT_EQ(ga.DataTime, QStringLiteral("08/29/14"));
    EXPECT_FLOAT_EQ(ga.RainGroup1[1], 0.5f);
    EXPECT_FLOAT_EQ(ga.RainGroup1[2], 1.0f) << "rainfall above an inch is held at 1";
    EXPECT_EQ(ga.RainGroup2Hour, 6);

    const RiverGageRec& gb = fx.l.river.RiverGages[2];
    EXPECT_EQ(gb.HasData, -1) << "stages of -99 are observations";
    EXPECT_EQ(gb.NoForecast, -1);
    EXPECT_FLOAT_EQ(gb.ObservedStages[0], 0.0f) << "below -10 ft is stored as 0";
    EXPECT_EQ(gb.PeakCategory, 1);

    const RiverGageRec& dup = fx.l.river.RiverGages[3];
    EXPECT_EQ(dup.HasData, 0) << "only the first gage of an identifier gets the data";
    EXPECT_EQ(dup.DataTime, QStringLiteral("08/29/12"));
}

TEST(RiverStageFile, AllZeroRecordHasNoDataAndLaterForecastClearsNoForecast)
{
    StageFixture fx;
    // No stage is set, so the record carries zeros. The peak is classed even so, which is why
    // PeakCategory is 1 while HasData stays 0.
    StageRec empty{QStringLiteral("AAAT2")};
    StageRec obsOnly{QStringLiteral("BBBT2")};
    obsOnly.observed = {8, 8, 8};
    ASSERT_TRUE(ReadRiverStageFile(WriteStages(fx.app, {empty, obsOnly}), fx.l.river, fx.l.rep));
    EXPECT_EQ(fx.l.river.RiverGages[1].HasData, 0);
    EXPECT_EQ(fx.l.river.RiverGages[1].PeakCategory, 1) << "peak 0 against flood stage 20";
    EXPECT_EQ(fx.l.river.RiverGages[2].NoForecast, -1);

    // One stage other than 0 is enough to count as a forecast; the leading 0 does not prevent it.
    obsOnly.forecast = {0, 9};
    ASSERT_TRUE(ReadRiverStageFile(WriteStages(fx.app, {obsOnly}), fx.l.river, fx.l.rep));
    EXPECT_EQ(fx.l.river.RiverGages[2].NoForecast, 0);
    EXPECT_EQ(fx.l.river.RiverGages[1].HasData, 0) << "a gage without a record keeps what it had";
}

TEST(RiverStageFile, DamagedFilesChangeNoGage)
{
    StageFixture fx;
    StageRec good{QStringLiteral("AAAT2")};
    // A valid read first puts 11 into the gage. The damaged files carry 22 for it, so a value of
    // 11 afterwards proves that they changed nothing.
    good.observed = {11};
    ASSERT_TRUE(ReadRiverStageFile(WriteStages(fx.app, {good}), fx.l.river, fx.l.rep));

    StageRec a{QStringLiteral("AAAT2")};
    a.observed = {22};
    StageRec b{QStringLiteral("BBBT2")};
    b.observed = {5};
    // The cases damage this valid text one way each. In the cut file the AAAT2 record is complete,
    // yet its 22 must not be stored: no gage may change until the whole file has been read.
    const QString whole = StageText({a, b});
    struct Case {
        const char* name;
        QString text;
        const char* id;
    };
    const Case cases[] = {
        {"cut inside the second record", whole.left(whole.lastIndexOf(QLatin1Char(','), whole.size() - 40)), "BBBT2"},
        {"a stage that is not a number", QString(whole).replace(QStringLiteral(",22,"), QStringLiteral(",2x2,")),
         "AAAT2"},
        {"no count", QString(), ""},
        {"more records announced than given", QStringLiteral("3") + whole.mid(1), "BBBT2"},
    };
    for (const Case& c : cases) {
        const QString path = fx.app.File(QStringLiteral("rain/latest.riv"));
        testsupport::WriteAll(path, c.text.toLatin1());
        // The reporter collects messages across the cases, so it is emptied for the check of
        // exactly one message to hold.
        fx.l.rep.messages.clear();
        EXPECT_FALSE(ReadRiverStageFile(path, fx.l.river, fx.l.rep)) << c.name;
        ASSERT_EQ(fx.l.rep.messages.size(), 1) << c.name;
        EXPECT_EQ(fx.l.rep.messages[0], QStringLiteral(" An error was generated loading file ") + path +
                                            QStringLiteral(" Error was in Gage ") + QLatin1String(c.id) +
                                            QStringLiteral(" Try re-downloading the LATEST.riv file"))
            << c.name;
        EXPECT_FLOAT_EQ(fx.l.river.RiverGages[1].ObservedStages[0], 11.0f) << c.name << ": nothing half-read";
        // The valid read had no record for BBBT2, so its HasData is still 0 from the
        // configuration.
        EXPECT_EQ(fx.l.river.RiverGages[2].HasData, 0) << c.name;
    }
    RecordingReporter rep;
    EXPECT_FALSE(ReadRiverStageFile(fx.app.File(QStringLiteral("rain/missing.riv")), fx.l.river, rep));
    EXPECT_EQ(rep.messages.size(), 1);
}

TEST(RiverStageFile, OnlineCheckAtMostHourly)
{
    RiverState r;
    const QDateTime now(QDate(2005, 8, 29), QTime(14, 0));
    EXPECT_TRUE(RiverGageCheckDue(r, now)) << "nothing read yet";
    r.RiverGageDataLoaded = -1;
    EXPECT_TRUE(RiverGageCheckDue(r, now)) << "no check ever completed";
    // Set again because a check found to be due puts this flag back to 0, as the last line of the
    // test shows.
    r.RiverGageDataLoaded = -1;
    // 59 and 61 minutes lie on either side of the hour; the result at exactly 60 minutes is not
    // fixed by this test.
    r.LastGageCheckTime = now.addSecs(-59 * 60);
    EXPECT_FALSE(RiverGageCheckDue(r, now));
    r.LastGageCheckTime = now.addSecs(-61 * 60);
    EXPECT_TRUE(RiverGageCheckDue(r, now));
    EXPECT_EQ(r.RiverGageDataLoaded, 0);
}

}  // namespace
