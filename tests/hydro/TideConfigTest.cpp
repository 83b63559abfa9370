// Reading the tide configuration: year table, state tide files, anomaly
// files and the tide window's picks; damaged files keep whole states only.

#include <gtest/gtest.h>

#include <QFile>

#include "TideFixtures.h"
#include "core/Reporter.h"
#include "hydro/TideConfig.h"
#include "hydro/TidePrediction.h"

using namespace tidetest;

namespace {

class TideConfig : public testing::Test {
protected:
    void SetUp() override
    {
        WriteLines(app.File("yearepoc.cfg"), YearEpochLines(2000, 10, [](int c, int y) { return c * 100 + y; }));
        // al.tid: three stations, two locations; fl.tid: one station, two locations.
        WriteLines(
            app.File("al.tid"),
            StateFileLines(
                "AL",
                {{"MOBILE STATE DOCKS", {{1, 1.25f, 100.5f, 28.9841042f}}}, {"DAUPHIN ISLAND", {}}, {"BON SECOUR", {}}},
                {{"  Mobile  ", "Causeway US 90", 4.0f, 1, 30}, {"Baldwin", "Fort Morgan Road", 3.5f, 3, -90}}));
        WriteLines(app.File("fl.tid"), StateFileLines("FL", {{"PENSACOLA", {}}},
                                                      {{"Escambia", "Pensacola Beach", 5.0f, 1, 0},
                                                       {"Santa Rosa County Line", "Navarre", 4.0f, 1, 0}}));
        WriteLines(app.File("ALtidean.cfg"), {"0.5,0.3", "-0.5,0"});
        WriteLines(app.File("FLtidean.cfg"), {"1.2,0.1", "0,0"});
        WriteLines(app.File("anomdefs.cfg"), {"1", "0", "1"});
    }
    testsupport::TempAppDir app;
    RecordingReporter rep;
    TideState t;
};

TEST_F(TideConfig, ReadsStatesStationsLocationsAndAnomalies)
{
    GetTidalConfig(t, app.Path(), rep);
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join("\n").toStdString();
    ASSERT_EQ(t.TideStationCount, 4);
    ASSERT_EQ(t.TideLocCount, 4);
    EXPECT_EQ(t.TideStations[1].Name.trimmed(), "MOBILE STATE DOCKS");
    EXPECT_FLOAT_EQ(t.TideStations[1].Constants.Amplitude[1], 1.25f);
    EXPECT_FLOAT_EQ(t.TideStations[1].Constants.Epoch[1], 100.5f);
    EXPECT_NEAR(t.TideStations[1].Constants.Speed[1], 28.9841042, 1e-6);
    EXPECT_EQ(t.TideStations[4].State, "FL");

    struct Want {
        int rec;
        const char* state;
        const char* county;  // stored: trimmed, blank-padded to 15
        int station;
        float anomaly, change;
    };
    const Want want[] = {{1, "AL", "Mobile         ", 1, 0.5f, 0.3f},
                         {2, "AL", "Baldwin        ", 3, -0.5f, 0},
                         // station 1 of the second file is the fourth station read
                         {3, "FL", "Escambia       ", 4, 1.2f, 0.1f},
                         // a county name longer than 15 characters is cut
                         {4, "FL", "Santa Rosa Coun", 4, 0, 0}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.rec);
        const TideLocRec& l = t.TideLocs[w.rec];
        EXPECT_EQ(l.State, w.state);
        EXPECT_EQ(l.County, w.county);
        EXPECT_EQ(l.Station, w.station);
        EXPECT_FLOAT_EQ(l.Anomaly, w.anomaly);
        EXPECT_FLOAT_EQ(l.AnomalyChange, w.change);
    }
    EXPECT_EQ(t.TideLocs[1].TimeOffset, 30);
    EXPECT_EQ(t.TideLocs[2].TimeOffset, -90);
    EXPECT_FLOAT_EQ(t.TideLocs[1].FloodLevel, 4.0f);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Extra1, 1.5f);
    EXPECT_EQ(t.TideLocs[1].Extra2, 7);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Extra5, 4.5f);
    EXPECT_EQ(t.TideLocs[1].Location.trimmed(), "Causeway US 90");

    // The year table: 2000 is year index 1, 2009 index 10.
    EXPECT_EQ(t.Epochs.FirstYear, 2000);
    EXPECT_EQ(t.Epochs.YearCount, 10);
    EXPECT_FLOAT_EQ(t.Epochs.At(1, 1), 101);
    EXPECT_FLOAT_EQ(t.Epochs.At(37, 10), 3710);

    EXPECT_EQ(t.TideFormStatePick, 1);
    EXPECT_EQ(t.TideFormCountyPick, 0);
    EXPECT_EQ(t.TideFormLocPick, 1);
    ASSERT_EQ(t.TideStateCodes.size(), 2u);
    EXPECT_EQ(t.TideStateLocCounts[1], 2);
}

TEST(TideConstituentLine, FieldsByColumn)
{
    struct Case {
        const char* name;
        QString line;
        float amp, epoch, speed;
    };
    const QString full = StateConstituentLine(1.5f, 200.0f, 28.9841042f);
    const Case cases[] = {
        {"Full", full, 1.5f, 200.0f, 28.9841042f},
        // 40 characters: amplitude and epoch, no speed
        {"Forty", full.left(40), 1.5f, 200.0f, 0},
        // ends inside the amplitude field: the digits there are read
        {"Short", full.left(32), 1.5f, 0, 0},
        {"Empty", QString(), 0, 0, 0},
        {"NotNumbers", QString(28, ' ') + "  abc  xyz   qqqqqqqq", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConstituentFields f = StateConstituentFields(c.line);
        EXPECT_NEAR(f.Amplitude, c.amp, 1e-5);
        EXPECT_NEAR(f.Epoch, c.epoch, 1e-4);
        EXPECT_NEAR(f.Speed, c.speed, 1e-6);
    }
}

// A damaged state file is named in the message; the states read before it
// stay whole and no blank records are left behind; the picks are read.
TEST_F(TideConfig, DamagedStateFileKeepsWholeStatesOnly)
{
    struct Case {
        const char* name;
        QStringList lines;
    };
    QStringList cut = StateFileLines("FL", {{"PENSACOLA", {}}}, {{"Escambia", "Pensacola Beach", 5.0f, 1, 0}});
    cut = cut.mid(0, 20);  // ends inside the station's constituents
    QStringList badItem = StateFileLines("FL", {{"PENSACOLA", {}}}, {{"Escambia", "Pensacola Beach", 5.0f, 1, 0}});
    badItem.last().replace(",1,0,", ",one,0,");
    const Case cases[] = {
        {"MissingLines", cut}, {"BadItem", badItem}, {"BadHeader", {"x,y,FL"}}, {"TooManyStations", {"32767,1,FL"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLines(app.File("fl.tid"), c.lines);
        TideState s;
        s.TideFormStatePick = 5;
        RecordingReporter r;
        GetTidalConfig(s, app.Path(), r);
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0], " An error was generated in GetTidalConfig routine loading file fl.tid");
        EXPECT_EQ(s.TideStationCount, 3);
        EXPECT_EQ(s.TideLocCount, 2);
        EXPECT_EQ(s.TideLocs.size(), 3u);
        EXPECT_EQ(s.TideLocs[2].State, "AL");
        EXPECT_EQ(s.TideFormStatePick, 1);
    }
}

// A station number beyond its own file refers to no station: the prediction
// then reports it instead of using a station of another state.
TEST_F(TideConfig, StationNumberOutsideItsFile)
{
    WriteLines(app.File("fl.tid"),
               StateFileLines("FL", {{"PENSACOLA", {}}}, {{"Escambia", "Pensacola Beach", 5.0f, 2, 0}}));
    GetTidalConfig(t, app.Path(), rep);
    ASSERT_EQ(t.TideLocCount, 3);
    EXPECT_EQ(t.TideLocs[3].Station, 0);
    EXPECT_FALSE(ComputeTides(t, t.TideLocs[3].Station, 0, QDateTime(QDate(2005, 8, 28), QTime(15, 0), Qt::UTC), rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].startsWith("Error #  9  Subscript out of range"));
}

TEST_F(TideConfig, MissingYearTableLoadsNothingButThePicks)
{
    QFile::remove(app.File("yearepoc.cfg"));
    GetTidalConfig(t, app.Path(), rep);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0],
              " An error was generated in GetTidalConfig routine loading file " + app.File("yearepoc.cfg"));
    EXPECT_EQ(t.TideStationCount, 0);
    EXPECT_EQ(t.TideLocCount, 0);
    EXPECT_TRUE(t.TideStateCodes.empty());
    EXPECT_EQ(t.TideFormLocPick, 1);
}

TEST_F(TideConfig, MissingOrShortAnomalyFilesGiveZerosAndLaterStatesStillLoad)
{
    QFile::remove(app.File("ALtidean.cfg"));
    WriteLines(app.File("FLtidean.cfg"), {"1.2,0.1"});
    QFile::remove(app.File("anomdefs.cfg"));
    t.TideFormStatePick = 2;
    t.TideFormCountyPick = 3;
    t.TideFormLocPick = 4;
    GetTidalConfig(t, app.Path(), rep);
    EXPECT_TRUE(rep.messages.isEmpty());
    ASSERT_EQ(t.TideLocCount, 4);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Anomaly, 0);
    EXPECT_FLOAT_EQ(t.TideLocs[3].Anomaly, 1.2f);
    EXPECT_FLOAT_EQ(t.TideLocs[4].Anomaly, 0);
    EXPECT_EQ(t.TideLocs[4].State, "FL");
    // Both states are written back at exit, so the missing file is created.
    ASSERT_EQ(t.TideStateCodes.size(), 2u);
    // No anomdefs.cfg: the picks stay.
    EXPECT_EQ(t.TideFormStatePick, 2);
    EXPECT_EQ(t.TideFormCountyPick, 3);
    EXPECT_EQ(t.TideFormLocPick, 4);
}

// An anomaly set in memory lasts until the next load, which reads the files.
TEST_F(TideConfig, ReloadReplacesAnomaliesSetSince)
{
    GetTidalConfig(t, app.Path(), rep);
    t.TideLocs[1].Anomaly = 2.5f;
    GetTidalConfig(t, app.Path(), rep);
    EXPECT_FLOAT_EQ(t.TideLocs[1].Anomaly, 0.5f);
}

// Anomaly files a download brought in are read into the loaded states, so
// that the exit does not write the older values over them.
TEST_F(TideConfig, ReloadedAnomalyFilesReplaceTheValuesInMemory)
{
    GetTidalConfig(t, app.Path(), rep);
    t.TideLocs[2].Anomaly = 2.5f;
    t.TideLocs[4].Anomaly = 3.5f;
    WriteLines(app.File("ALtidean.cfg"), {"0.9,0.2", "1.1,0.4"});
    WriteLines(app.File("FLtidean.cfg"), {"-0.3,0"});  // short: the second location keeps its value
    const int16_t picks = t.TideFormStatePick;
    ReloadTideAnomalies(t, app.Path());
    EXPECT_FLOAT_EQ(t.TideLocs[1].Anomaly, 0.9f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].Anomaly, 1.1f);
    EXPECT_FLOAT_EQ(t.TideLocs[2].AnomalyChange, 0.4f);
    EXPECT_FLOAT_EQ(t.TideLocs[3].Anomaly, -0.3f);
    EXPECT_FLOAT_EQ(t.TideLocs[4].Anomaly, 3.5f);
    EXPECT_EQ(t.TideLocs[3].State, "FL");
    EXPECT_EQ(t.TideFormStatePick, picks);
    QString error;
    ASSERT_TRUE(WriteTideFiles(t, app.Path(), &error)) << error.toStdString();
    TideState back;
    GetTidalConfig(back, app.Path(), rep);
    EXPECT_FLOAT_EQ(back.TideLocs[2].Anomaly, 1.1f) << "the exit keeps what was downloaded";
}

TEST_F(TideConfig, WrittenAnomaliesAndPicksReadBack)
{
    GetTidalConfig(t, app.Path(), rep);
    t.TideLocs[2].Anomaly = 1.7f;
    t.TideLocs[2].AnomalyChange = 0.3f;
    t.TideLocs[4].Anomaly = -0.5f;
    t.TideFormStatePick = 0;
    t.TideFormCountyPick = 1;
    t.TideFormLocPick = -1;
    QString error;
    ASSERT_TRUE(WriteTideFiles(t, app.Path(), &error)) << error.toStdString();
    const QByteArray bytes = testsupport::ReadAll(app.File("ALtidean.cfg"));
    EXPECT_TRUE(bytes.contains("\r\n"));
    TideState back;
    GetTidalConfig(back, app.Path(), rep);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(back.TideLocs[i].Anomaly, t.TideLocs[i].Anomaly);
        EXPECT_FLOAT_EQ(back.TideLocs[i].AnomalyChange, t.TideLocs[i].AnomalyChange);
    }
    EXPECT_EQ(back.TideFormCountyPick, 1);
    EXPECT_EQ(back.TideFormLocPick, -1);
}

}  // namespace
