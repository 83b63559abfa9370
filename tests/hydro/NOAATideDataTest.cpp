// NOAA tide gages: the gage list, the data file's level groups, the loader's
// flags and the map pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFile>

#include "NOAATideFixtures.h"
#include "TideFixtures.h"
#include "core/Reporter.h"
#include "hydro/NOAATideData.h"
#include "hydro/NOAATideGageLayer.h"
#include "hydro/TidePrediction.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

using namespace noaatest;

namespace {

TEST(NOAALevel, Groups)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        float value;
    };
    const Case cases[] = {
        {"Missing", QByteArray("-\x83\x83", 3), -99.99f},  {"Plus", QByteArray(" \x21\x28", 3), 1.08f},
        {"MinusHalf", QByteArray("-\x20\x52", 3), -0.50f}, {"Zero", QByteArray("   ", 3), 0.0f},
        {"Large", QByteArray(" \xFF\x20", 3), 223.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DecodeNOAALevel(c.bytes), c.value, 1e-4);
    }
}

class NOAAFiles : public testing::Test {
protected:
    void SetUp() override
    {
        tidetest::WriteLines(app.File("yearepoc.cfg"), tidetest::ZeroYearEpochLines());
        tidetest::WriteLines(app.File("noaatide.cfg"),
                             GageFileLines({{"8761724", "LA", "Grand Isle, LA", 29.263f, 89.957f, 0.5f, 20, 15.0f},
                                            {"8747437", "MS", "Bay Waveland Yacht Club, MS", 30.325f, 89.325f},
                                            {"8735180", "AL", "Dauphin Island, AL", 30.25f, 88.075f}}));
        QDir(app.Path()).mkdir("tides");
        WriteData("tides/latest.tid", {DataLine("8761724", "08/27/2005 15", Series(1.0f, 0.01f), Series(0.9f, 0.01f)),
                                       DataLine("9999999", "08/27/2005 15", Series(5, 0), Series(5, 0)),
                                       DataLine("8735180", "08/27/2005 15", Series(2, 0), Series(2, 0)),
                                       DataLine("8735180", "08/28/2005 15", Series(3, 0), Series(3, 0))});
    }
    void WriteData(const QString& rel, const QList<QByteArray>& lines)
    {
        QByteArray b;
        for (const QByteArray& l : lines)
            b += l + "\r\n";
        testsupport::WriteAll(app.File(rel), b);
    }
    void Load(bool full)
    {
        flags.NOAATideLoadFull = full ? -1 : 0;
        LoadNOAATideData(tides, flags, app.Path(), hooks, rep);
    }
    testsupport::TempAppDir app;
    TideState tides;
    HydroState flags;
    NOAATideLoadHooks hooks;
    RecordingReporter rep;
};

TEST_F(NOAAFiles, PositionsThenFullData)
{
    int checks = 0;
    hooks.OnlineCheck = [&] {
        ++checks;
        EXPECT_EQ(tides.TideDataRequest, -1);
    };
    Load(false);
    EXPECT_EQ(tides.NOAATidePositionsLoaded, -1);
    EXPECT_EQ(flags.NOAATideDataLoaded, 0);
    ASSERT_EQ(tides.NOAATideGageCount, 3);
    EXPECT_FLOAT_EQ(tides.NOAATideGagePositions[2].Lat, 30.325f);
    EXPECT_FLOAT_EQ(tides.NOAATideGagePositions[2].Lon, 89.325f);
    EXPECT_EQ(checks, 0);

    Load(true);
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join("\n").toStdString();
    EXPECT_EQ(flags.NOAATideDataLoaded, -1);
    EXPECT_EQ(tides.TideDataChecked, -1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(tides.TideDataRequest, 0);
    ASSERT_EQ(tides.NOAATideGages.size(), 4u);
    const NOAATideGageRec& g = tides.NOAATideGages[1];
    EXPECT_EQ(g.GageId, "8761724");
    EXPECT_EQ(g.GageState, "LA");
    EXPECT_EQ(g.GageName.trimmed(), "Grand Isle, LA");
    EXPECT_EQ(g.GageName.size(), 50);
    EXPECT_FLOAT_EQ(g.Constants.Amplitude[1], 0.5f);
    EXPECT_FLOAT_EQ(g.Constants.Epoch[1], 20.0f);
    EXPECT_FLOAT_EQ(g.Constants.Speed[1], 15.0f);

    ASSERT_EQ(tides.NOAATideData.size(), 4u);
    const NOAATideDataRec& d = tides.NOAATideData[1];
    EXPECT_EQ(d.SeriesStart, "08/27/2005 15");
    EXPECT_NEAR(d.ObsLevel[0], 1.0f, 1e-4);
    EXPECT_NEAR(d.ObsLevel[48], 1.48f, 1e-4);
    EXPECT_NEAR(d.PredLevel[10], 1.0f, 1e-4);
    EXPECT_EQ(d.AuxSeries1[5], 5);
    EXPECT_EQ(d.AuxSeries2[5], 1);
    EXPECT_FALSE(d.Sample) << "a line of 414 columns says nothing of samples";
    // No line for the second gage; the later of two lines wins.
    EXPECT_TRUE(tides.NOAATideData[2].GageId.isEmpty());
    EXPECT_EQ(tides.NOAATideData[3].SeriesStart, "08/28/2005 15");

    // Loaded data are not read again.
    WriteData("tides/latest.tid", {QByteArray("short")});
    Load(true);
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST_F(NOAAFiles, OnlineCheckAtMostHourly)
{
    int checks = 0;
    QDateTime now = QDateTime::currentDateTime();
    hooks.OnlineCheck = [&] {
        ++checks;
        tides.LastTideCheckTime = now;
    };
    hooks.Now = [&] { return now; };
    struct Step {
        int minutesLater;
        int checks;
    };
    const Step steps[] = {{0, 1}, {30, 1}, {60, 1}, {61, 2}};
    QDateTime start = now;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.minutesLater);
        now = start.addSecs(60LL * s.minutesLater);
        flags.NOAATideDataLoaded = 0;
        Load(true);
        EXPECT_EQ(checks, s.checks);
        if (checks == 2)
            break;
        now = start;  // the stamp of the last check stays at the start
    }
}

TEST_F(NOAAFiles, OldFileChosenOrCancelled)
{
    WriteData("tides/aug26.tid", {DataLine("8747437", "08/26/2005 00", Series(0.5f, 0), Series(0.4f, 0))});
    int checks = 0;
    hooks.OnlineCheck = [&] { ++checks; };
    QString answer;
    QString folderAsked;
    hooks.ChooseOldFile = [&](const QString& folder) {
        folderAsked = folder;
        return answer;
    };
    flags.LoadOldTideFile = -1;
    Load(true);
    EXPECT_EQ(flags.LoadOldTideFile, 0);
    EXPECT_EQ(flags.NOAATideDataLoaded, 0);
    EXPECT_EQ(flags.NOAATideGagesShown, 0);
    EXPECT_EQ(folderAsked, app.File("tides"));

    answer = app.File("tides/aug26.tid");
    flags.LoadOldTideFile = -1;
    Load(true);
    EXPECT_EQ(checks, 0) << "an old file needs no online check";
    EXPECT_EQ(flags.LoadOldTideFile, -1);
    EXPECT_EQ(flags.NOAATideGagesShown, -1);
    EXPECT_EQ(flags.NOAATideDataLoaded, -1);
    EXPECT_EQ(tides.NOAATideData[2].SeriesStart, "08/26/2005 00");
    EXPECT_TRUE(tides.NOAATideData[1].GageId.isEmpty());
}

TEST_F(NOAAFiles, MissingAndDamagedFiles)
{
    // No latest.tid: no message, data marked loaded, no gage has data.
    QFile::remove(app.File("tides/latest.tid"));
    Load(true);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(flags.NOAATideDataLoaded, -1);
    EXPECT_TRUE(tides.NOAATideData[1].GageId.isEmpty());

    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
    };
    QByteArray shortLine = DataLine("8761724", "08/27/2005 15", Series(1, 0), Series(1, 0));
    shortLine.chop(1);
    const Case cases[] = {
        {"ShortDataLine", "tides/latest.tid", shortLine + "\r\n"},
        {"GageListCut", "noaatide.cfg", "3\r\n\"8761724\",\"LA\"\r\nGrand Isle\r\n29.2,89.9\r\n 0.50\r\n"},
        {"YearTableBad", "yearepoc.cfg", "2000,x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TideState t;
        t.NOAATideData.resize(4);
        t.NOAATideData[1].GageId = "kept";
        HydroState f;
        f.NOAATideLoadFull = -1;
        testsupport::WriteAll(app.File(c.file), c.bytes);
        RecordingReporter r;
        LoadNOAATideData(t, f, app.Path(), hooks, r);
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], "The file " + app.File(c.file) + " could not be loaded or had errors");
        EXPECT_EQ(f.NOAATideDataLoaded, 0);
        EXPECT_EQ(t.NOAATideData[1].GageId, "kept");
    }
}

// Text after the 414 columns is no level; "SAMPLE DATA" there marks the
// record as a stand-in.
TEST_F(NOAAFiles, SampleNoteAfterTheLevels)
{
    const QByteArray line = DataLine("8761724", "08/27/2005 15", Series(1.0f, 0.01f), Series(0.9f, 0.01f));
    WriteData("tides/latest.tid", {line + " SAMPLE DATA: observed levels are the predicted tide",
                                   DataLine("8735180", "08/27/2005 15", Series(2, 0), Series(2, 0)) + " NOTE"});
    Load(true);
    ASSERT_TRUE(rep.messages.isEmpty()) << rep.messages.join("\n").toStdString();
    EXPECT_TRUE(tides.NOAATideData[1].Sample);
    EXPECT_NEAR(tides.NOAATideData[1].PredLevel[48], 1.38f, 1e-4);
    EXPECT_FALSE(tides.NOAATideData[3].Sample);
    EXPECT_NEAR(tides.NOAATideData[3].ObsLevel[48], 2.0f, 1e-4);
}

// The shipped tides/latest.tid: a line for every gage of the shipped
// noaatide.cfg, the two days before Katrina's landfall, marked SAMPLE DATA,
// with the harmonic prediction of the same constants on each gage's MLLW
// datum in both columns: the browser's own prediction runs parallel to it,
// a real tide (not a flat line) a datum offset of a few tenths of a foot
// away.
TEST(NOAAShipped, LatestDataAreThePredictionOfEveryShippedGage)
{
    testsupport::TempAppDir app(true);
    TideState tides;
    HydroState flags;
    flags.NOAATideLoadFull = -1;
    RecordingReporter rep;
    LoadNOAATideData(tides, flags, app.Path(), {}, rep);
    ASSERT_TRUE(rep.messages.isEmpty()) << rep.messages.join("\n").toStdString();
    ASSERT_EQ(flags.NOAATideDataLoaded, -1);
    ASSERT_EQ(tides.NOAATideGageCount, 9);
    for (int g = 1; g <= tides.NOAATideGageCount; ++g) {
        const NOAATideDataRec& d = tides.NOAATideData[g];
        SCOPED_TRACE(tides.NOAATideGages[g].GageName.trimmed().toStdString());
        EXPECT_EQ(d.GageId, tides.NOAATideGages[g].GageId);
        EXPECT_EQ(d.SeriesStart, "08/27/2005 12");
        EXPECT_TRUE(d.Sample);
        std::array<float, 169> harmonic{};
        ASSERT_TRUE(ComputeNOAATides(tides, g, d.SeriesStart, harmonic, rep));
        const float datum = d.PredLevel[0] - harmonic[0];
        EXPECT_GT(datum, 0.1f);
        EXPECT_LT(datum, 2.0f);
        float lo = 100, hi = -100;
        for (int h = 0; h < kNOAASeriesHours; ++h) {
            EXPECT_EQ(d.ObsLevel[h], d.PredLevel[h]) << h;
            EXPECT_NEAR(d.PredLevel[h] - harmonic[h], datum, 0.011) << h;
            lo = std::min(lo, d.PredLevel[h]);
            hi = std::max(hi, d.PredLevel[h]);
        }
        EXPECT_GT(hi - lo, 0.2f);
    }
}

TEST(NOAAGagePick, NearestWithinATenthOfADegree)
{
    TideState t;
    t.NOAATideGageCount = 3;
    t.NOAATideGagePositions = {{}, {30.0f, 89.0f}, {30.0f, 88.0f}, {30.0f, 88.0f}};
    struct Case {
        const char* name;
        float lon, lat;
        int picked;  // 0: none
    };
    const Case cases[] = {
        {"Exact", 89.0f, 30.0f, 1},
        // 0.09 east (west-positive longitudes: smaller) and north
        {"EastNorth009", 88.91f, 30.09f, 1},
        {"LonOff011", 89.11f, 30.0f, 0},
        {"LatOff011", 89.0f, 29.89f, 0},
        // two gages at one place: the first of the list
        {"TieFirstWins", 88.0f, 30.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SelNOAAGage = 7;
        EXPECT_EQ(GetTideGageClicked(t, c.lon, c.lat), c.picked != 0);
        EXPECT_EQ(t.SelNOAAGage, c.picked ? c.picked : 7);
    }
}

TEST(NOAAGageLayer, RadiusBySpan)
{
    struct Case {
        double span, divisor;
    };
    const Case cases[] = {{10.9, 80}, {11, 160}, {24, 160}, {24.005, 220}, {30, 220}, {31, 320}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NOAATideGageRadius(c.span), c.span / c.divisor) << c.span;
}

}  // namespace
