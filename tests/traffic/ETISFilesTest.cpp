// The ETIS road network and traffic forecast files: whole files load, damaged
// copies give their message and leave what was loaded before, the header
// time turns into the caption texts in the user's zone, a forecast a day or
// more away from the clock gets its note, and a forecast made for another
// network changes nothing.

#include <gtest/gtest.h>

#include "ETISFixtures.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"

using namespace etistest;

namespace {

// Takes the bytes by value, so the caller's good copy stays whole for the next case. Every
// occurrence of from is changed, and a pattern that is not found returns the bytes as they were.
QByteArray Replace(QByteArray bytes, const char* from, const char* to)
{
    return bytes.replace(from, to);
}

// The two counts are compared only when loads is true; the refused cases just carry 0.
struct NetworkCase {
    const char* name;
    QByteArray bytes;
    bool loads;
    int segments;
    int points;
};

// The parser works on bytes in memory and answers a damaged file with an empty optional, so these
// cases need neither a folder nor a reporter.
TEST(ETISNetworkFile, WholeFilesLoadAndDamagedOnesDoNot)
{
    const QByteArray good = Network(GulfSegs());
    std::vector<Seg> withEmpty = GulfSegs();
    withEmpty[1].Points.clear();
    // The stated total is a bound with one spare place: nine points pass under a stated 9 or 8 but
    // not under 7. A total of 2000000000 still gives nine points, so the result follows the points
    // read. The limit of 40000 is refused because a signed 16-bit number ends at 32767.
    const NetworkCase cases[] = {
        {"the four-segment network", good, true, 4, 9},
        {"no segments at all", QByteArray("0,0\r\n"), true, 0, 0},
        {"a segment without points", Network(withEmpty), true, 4, 7},
        {"points one beyond the stated total (the spare)", Network(GulfSegs(), 8), true, 4, 9},
        {"points two beyond the stated total", Network(GulfSegs(), 7), false, 0, 0},
        {"a stated total far above the points", Network(GulfSegs(), 2000000000), true, 4, 9},
        {"a speed limit that is not a number", Replace(good, ",65,", ",fast,"), false, 0, 0},
        {"a speed limit beyond 16 bits", Replace(good, ",65,", ",40000,"), false, 0, 0},
        {"a negative segment count", Replace(good, "4,9\r\n", "-4,9\r\n"), false, 0, 0},
        {"a negative point count", Replace(good, ",1,3\r\n", ",1,-3\r\n"), false, 0, 0},
        {"the last point cut off", good.left(good.lastIndexOf(',')), false, 0, 0},
        {"an empty file", QByteArray(), false, 0, 0},
    };
    for (const NetworkCase& c : cases) {
        const auto net = ParseETISNetwork(c.bytes);
        // A refused case must stop here, since there is no network to count; ASSERT_EQ ends the
        // whole test at the first case that loads or fails against its row.
        ASSERT_EQ(net.has_value(), c.loads) << c.name;
        if (!net)
            continue;
        EXPECT_EQ(static_cast<int>(net->Segs.size()), c.segments) << c.name;
        EXPECT_EQ(static_cast<int>(net->Points.size()), c.points) << c.name;
    }
}

TEST(ETISNetworkFile, SegmentRunsFollowEachOtherAndTextsTakeTheirWidths)
{
    std::vector<Seg> segs = GulfSegs();
    // The first segment has three points, so the second starts at 3. Emptied, it takes no place:
    // the third starts at 3 too, and its two points put the fourth at 5.
    segs[1].Points.clear();
    // Road names have a width of 50: these 60 letters are cut to 50, and the short "I 10" is
    // filled up with blanks. The direction has a width of one, so "NB" becomes "N".
    segs[0].Name = QString(60, QLatin1Char('R'));
    segs[0].Dir = QStringLiteral("NB");
    const auto net = ParseETISNetwork(Network(segs));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->Segs[0].FirstPoint, 0);
    EXPECT_EQ(net->Segs[1].FirstPoint, 3);
    EXPECT_EQ(net->Segs[1].PointCount, 0);
    EXPECT_EQ(net->Segs[2].FirstPoint, 3) << "an empty run starts where the next one does";
    EXPECT_EQ(net->Segs[3].FirstPoint, 5);
    EXPECT_EQ(net->Segs[0].RoadName, QString(50, QLatin1Char('R')));
    EXPECT_EQ(net->Segs[0].Direction, QStringLiteral("N"));
    EXPECT_EQ(net->Segs[2].State, QStringLiteral("MS"));
    EXPECT_EQ(net->Segs[2].RoadName, QStringLiteral("I 10").leftJustified(50));
    // Point 4 is the second point of the third segment, because that run covers positions 3 and 4.
    EXPECT_FLOAT_EQ(net->Points[4].Lon, 88.5f);
    // A network alone carries no traffic: both values start at 0 and are set by a forecast load.
    EXPECT_EQ(net->Segs[0].Congestion, 0);
    EXPECT_EQ(net->Segs[0].EstVolume, 0);
}

// Each test gets its own folder, state and reporter, so message counts start at zero and no file
// is left from another test.
class ETISFolder : public ::testing::Test {
protected:
    testsupport::TempAppDir app;
    TrafficState traffic;
    RecordingReporter reporter;
};

TEST_F(ETISFolder, MissingDescriptionFileIsReportedOnEveryTryUntilItExists)
{
    // An empty argument leaves that file as it is. Here the description file stays absent, and the
    // shields written now are still in the folder at the second WriteETIS, which is where the two
    // shields come from.
    WriteETIS(app, {}, Shields(), {});
    // Two tries show that a failure is not remembered: the flag stays 0 and each try adds its own
    // message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(LoadETISTables(traffic, app.Path(), reporter));
        EXPECT_EQ(traffic.ETISTablesLoaded, 0);
    }
    const QString missing = ETISDescriptionErrorText(ETISFilePath(app.Path(), "etistabl.dat"));
    EXPECT_EQ(reporter.messages, QStringList({missing, missing}));
    EXPECT_TRUE(missing.endsWith(QStringLiteral("/etis/etistabl.dat"))) << missing.toStdString();
    WriteETIS(app, Network(GulfSegs()), {}, {});
    EXPECT_TRUE(LoadETISTables(traffic, app.Path(), reporter));
    // The loaded flags hold -1 for yes and 0 for no, so code that compares them with 1 would not
    // match.
    EXPECT_EQ(traffic.ETISTablesLoaded, -1);
    EXPECT_EQ(traffic.ETISRoadSegCount(), 4);
    EXPECT_EQ(traffic.ETISRoadPixels.size(), traffic.ETISRoadPoints.size());
    EXPECT_EQ(traffic.ETISRoadShields.size(), 2u);
    // The count still stands at the two failed tries, so the successful load reported nothing.
    EXPECT_EQ(reporter.messages.size(), 2);
}

TEST_F(ETISFolder, DamagedDescriptionFileKeepsTheNetworkHeldBefore)
{
    WriteETIS(app, Network(GulfSegs()), Shields(), {});
    ASSERT_TRUE(LoadETISTables(traffic, app.Path(), reporter));
    traffic.ETISTablesLoaded = 0;  // as on a first load that follows a damaged one
    WriteETIS(app, Replace(Network(GulfSegs()), ",65,", ",x,"), {}, {});
    EXPECT_FALSE(LoadETISTables(traffic, app.Path(), reporter));
    EXPECT_EQ(reporter.messages, QStringList{ETISDescriptionErrorText(ETISFilePath(app.Path(), "etistabl.dat"))});
    // Both counts would drop if the stores were emptied before the new file had been read to its
    // end.
    EXPECT_EQ(traffic.ETISRoadSegCount(), 4) << "nothing half-read replaces the stores";
    EXPECT_EQ(traffic.ETISRoadPoints.size(), 9u);
}

TEST_F(ETISFolder, MissingOrDamagedShieldFileLeavesTheNetworkLoaded)
{
    // The empty entry writes no shield file and so makes the missing case. The other one states
    // two shields but has a single record, whose last value is not a number.
    const QByteArray shieldFiles[] = {QByteArray(), QByteArray("2\r\n0,\"I\",\"10\",30.1,x\r\n")};
    for (const QByteArray& logo : shieldFiles) {
        // A new folder, state and reporter for each turn keep an earlier shield file or message
        // from reaching the next case.
        testsupport::TempAppDir dir;
        WriteETIS(dir, Network(GulfSegs()), logo, {});
        TrafficState t;
        RecordingReporter r;
        // A shield failure is reported but the load still returns true, so a caller cannot learn
        // of it from the return value.
        EXPECT_TRUE(LoadETISTables(t, dir.Path(), r));
        EXPECT_EQ(t.ETISTablesLoaded, -1);
        EXPECT_EQ(t.ETISRoadSegCount(), 4);
        EXPECT_TRUE(t.ETISRoadShields.empty());
        EXPECT_EQ(r.messages, QStringList{ETISDescriptionErrorText(ETISFilePath(dir.Path(), "etislogo.dat"))});
    }
}

// The date and time are header texts in UTC, and zone is a code as held in the TimeZoneCode
// setting. The captions are what the user reads after the shift to local time.
struct CaptionCase {
    const char* date;
    const char* time;
    int zone;
    const char* captionDate;
    const char* captionTime;
};

TEST(ETISForecastTime, HeaderTimeBecomesTheLocalCaption)
{
    // For zone 2 in September 1500 less 4 hours is 11AM EDT, and 0200 falls on 10PM of the day
    // before. In January the shift is 5 hours, so 1700 gives 12PM EST. Midnight reads 0AM but noon
    // 12PM. The last rows vary the spelling of the header; a clock time inside the date text does
    // not shift the result a second time.
    const CaptionCase cases[] = {
        {"9/14/2004", "1500", 2, "9/14/2004", " 11AM EDT"},
        {"9/14/2004", "0200", 2, "9/13/2004", " 10PM EDT"},  // the day before, local
        {"9/14/2004", "0400", 2, "9/14/2004", " 0AM EDT"},   // midnight
        {"9/14/2004", "1600", 2, "9/14/2004", " 12PM EDT"},  // noon
        {"1/10/2005", "1700", 2, "1/10/2005", " 12PM EST"},  // standard time
        {"1/10/2005", "0500", 3, "1/9/2005", " 11PM CST"},
        {"9/14/2004", "1500", 8, "9/14/2004", " 4AM SST"},  // Midway: Samoa time, not Pacific
        {"9/14/2004", "1500", 1, "9/14/2004", " 11AM AST"},
        {"09/14/04", "15Z", 2, "9/14/2004", " 11AM EDT"},
        {"2004-09-14", "15", 2, "9/14/2004", " 11AM EDT"},
        {"9/14/2004 15:00", "1500", 2, "9/14/2004", " 11AM EDT"},
    };
    for (const CaptionCase& c : cases) {
        const auto t = ETISForecastLocalTime(QLatin1String(c.date), QLatin1String(c.time), c.zone, 0, {});
        ASSERT_TRUE(t) << c.date << " " << c.time;
        EXPECT_EQ(ETISCaptionDateText(t->Time), QLatin1String(c.captionDate)) << c.date << " " << c.time;
        EXPECT_EQ(ETISCaptionTimeText(t->Time, t->Label), QLatin1String(c.captionTime)) << c.date << " " << c.time;
    }
    // Zone 11 takes its offset and label from the last two arguments: 15 plus 3 is 18, shown as
    // 6PM MSK. The zones in the table above have names of their own and get 0 and an empty label.
    const auto custom = ETISForecastLocalTime("9/14/2004", "1500", 11, 3, "MSK");
    ASSERT_TRUE(custom);
    EXPECT_EQ(ETISCaptionTimeText(custom->Time, custom->Label), QStringLiteral(" 6PM MSK"));
    // An unreadable date or a zone code above 11 gives no time at all instead of a default one.
    EXPECT_FALSE(ETISForecastLocalTime("someday", "1500", 2, 0, {}));
    EXPECT_FALSE(ETISForecastLocalTime("9/14/2004", "1500", 12, 0, {}));
}

TEST(ETISForecastTime, ADayOrMoreFromTheClockIsStale)
{
    // The local time is held as a Qt::UTC value, so the zone and clock changes of the machine that
    // runs the test cannot alter the distances.
    const QDateTime local(QDate(2004, 9, 14), QTime(11, 0), Qt::UTC);
    // The distance counts in both directions and the limit itself is stale: 86340 seconds (23 h 59
    // min) pass, while 86400 before or after do not.
    const struct {
        const char* name;
        qint64 secondsFromForecast;
        bool stale;
    } cases[] = {
        {"read at once", 0, false},        {"23 h 59 min after", 23 * 3600 + 59 * 60, false},
        {"24 h after", 24 * 3600, true},   {"23 h before", -23 * 3600, false},
        {"24 h before", -24 * 3600, true}, {"a season later", 90 * 86400, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ETISForecastIsStale(local, local.addSecs(c.secondsFromForecast)), c.stale) << c.name;
}

// Starts each test with a loaded network, because a forecast only fills in segments that already
// exist. Tests then write a forecast through Load and look at the shared traffic state.
class ETISForecastLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.AppDir = app.Path();
        // Code 2 is Eastern time, which turns the forecast's 1500 UTC into the 11AM EDT the tests
        // expect.
        core.Settings.Config2.TimeZoneCode = 2;
        WriteETIS(app, Network(GulfSegs()), Shields(), {});
        ASSERT_TRUE(LoadETISTables(traffic, app.Path(), reporter));
    }
    // The default clock is one hour after the forecast's local time of 11AM, so a plain Load
    // brings no note about an old forecast. Only the traffic file is rewritten; the network file
    // stays, as its length is compared with the size in the forecast.
    bool Load(const Forecast& f, const QDateTime& now = QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC))
    {
        WriteETIS(app, {}, {}, f.Bytes());
        return LoadETISTrafficFile(traffic, core, reporter, now);
    }
    QString TrfPath() const { return ETISFilePath(app.Path(), QStringLiteral("latest.trf")); }
    // Puts the byte length of the local network file into the forecast, so that the size message
    // stays away. A plain Forecast states 0 and brings it.
    Forecast WithSize() const
    {
        Forecast f;
        f.Size = QString::number(Network(GulfSegs()).size());
        return f;
    }

    testsupport::TempAppDir app;
    CoreState core;
    TrafficState traffic;
    RecordingReporter reporter;
};

TEST_F(ETISForecastLoad, ListsSegmentsAndCaptionsFromAWholeFile)
{
    ASSERT_TRUE(Load(WithSize()));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(traffic.ETISTrafficLoaded, -1);
    EXPECT_EQ(traffic.ETISStateFlows.size(), 2u);
    EXPECT_EQ(traffic.ETISStateFlows[0].EstTraffic, 12500);
    EXPECT_EQ(traffic.ETISReversals.size(), 1u);
    // Texts are filled with blanks to their fixed width, 50 here and 20 for the county, while
    // blanks at the front are kept.
    EXPECT_EQ(traffic.ETISClosures[0].Description, QStringLiteral("  US 49 at Wiggins").leftJustified(50));
    EXPECT_EQ(traffic.ETISEvacCounties[0].County, QStringLiteral("Orleans").leftJustified(20));
    EXPECT_EQ(traffic.ETISEvacCounties[0].Category, 3);
    EXPECT_EQ(traffic.ETISCountStations[0].RouteSeg, 2);
    // Three of the four segments are listed; the last one keeps 0.
    EXPECT_EQ(traffic.ETISSegTrafficCount, 3);
    EXPECT_EQ(traffic.ETISRoadSegs[0].Congestion, 3);
    EXPECT_EQ(traffic.ETISRoadSegs[0].EstVolume, 1500);
    EXPECT_EQ(traffic.ETISRoadSegs[2].Closed, -1);
    EXPECT_EQ(traffic.ETISRoadSegs[3].Congestion, 0) << "a segment the file does not list";
    EXPECT_EQ(traffic.ETISCaptionDate, QStringLiteral("9/14/2004"));
    EXPECT_EQ(traffic.ETISCaptionTime, QStringLiteral(" 11AM EDT"));
    // The load also writes the zone's standard and daylight offsets, in hours, into the shared
    // time state.
    EXPECT_EQ(core.Time.TZStdOffset, -5);
    EXPECT_EQ(core.Time.TZDstOffset, -4);
}

TEST_F(ETISForecastLoad, OldForecastAndOtherNetworkSizeAreNotedBothTheNoteFirst)
{
    Forecast f;  // size 0: not the local file's length
    // The clock stands almost six days after the forecast, so the age note comes as well as the
    // size message. Neither stops the load.
    ASSERT_TRUE(Load(f, QDateTime(QDate(2004, 9, 20), QTime(9, 0), Qt::UTC)));
    EXPECT_EQ(reporter.messages, QStringList({ETISStaleNote(false), ETISTableSizeMessage()}));
    EXPECT_EQ(traffic.ETISTrafficLoaded, -1) << "the data still load";
    // Cleared so that the next comparison sees the second load alone; its clock is near the
    // forecast, which leaves only the size message.
    reporter.messages.clear();
    ASSERT_TRUE(Load(f));
    EXPECT_EQ(reporter.messages, QStringList{ETISTableSizeMessage()}) << "on every load";
}

// The shipped road network is an illustration: the congestion caption and
// the old-forecast note say SAMPLE DATA and call the file no download, while
// a real network keeps the official caption.
TEST(ETISSample, ShippedSampleNetworkSaysSampleDataInCaptionAndNote)
{
    // With true the folder comes with the shipped files, so nothing has to be written by
    // WriteETIS.
    testsupport::TempAppDir shipped(true);
    CoreState core;
    core.AppDir = shipped.Path();
    core.Settings.Config2.TimeZoneCode = 2;
    TrafficState traffic;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadETISTables(traffic, shipped.Path(), reporter));
    EXPECT_TRUE(traffic.ETISSampleNetwork);
    ASSERT_TRUE(LoadETISTrafficFile(traffic, core, reporter, QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC)));
    EXPECT_TRUE(traffic.ETISIsSample());
    // The expected caption is built from the date and time just loaded, so the test does not
    // depend on the time in the shipped forecast.
    EXPECT_EQ(ETISCongestionCaption(traffic), QStringLiteral("SAMPLE DATA - ETIS Estimated Congestion ") +
                                                  traffic.ETISCaptionDate + traffic.ETISCaptionTime);
    ASSERT_FALSE(reporter.messages.isEmpty());
    // Only the first message is fixed, which leaves room for others after it.
    EXPECT_EQ(reporter.messages.first(), ETISStaleNote(true));
    EXPECT_TRUE(ETISStaleNote(true).contains(QLatin1String("SAMPLE DATA")));
    EXPECT_FALSE(ETISStaleNote(true).contains(QLatin1String("downloaded ETIS file")));
    EXPECT_TRUE(ETISStaleNote(false).contains(QLatin1String("downloaded ETIS file")));
}

TEST_F(ETISForecastLoad, RealNetworkKeepsTheOfficialCaptionAForecastMayMarkItselfASample)
{
    ASSERT_TRUE(Load(WithSize()));
    EXPECT_FALSE(traffic.ETISIsSample());
    EXPECT_EQ(ETISCongestionCaption(traffic), QStringLiteral("ETIS Estimated Congestion 9/14/2004 11AM EDT"));
    // A forecast that says SAMPLE in one of its texts is sample data too,
    // and the next real one is not.
    QByteArray marked = WithSize().Bytes();
    marked.replace("STATE TO STATE", "STATE TO STATE (SAMPLE)");
    // If the fixture no longer held the text, the replace would change nothing; this check says so
    // at once instead of letting the caption check fail later.
    ASSERT_NE(marked, WithSize().Bytes());
    // Written directly because Load takes a Forecast and not finished bytes; the clock is the same
    // as Load's default.
    WriteETIS(app, {}, {}, marked);
    ASSERT_TRUE(LoadETISTrafficFile(traffic, core, reporter, QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC)));
    EXPECT_TRUE(ETISCongestionCaption(traffic).startsWith(QLatin1String("SAMPLE DATA - ETIS Estimated Congestion")));
    // The sample mark belongs to the forecast loaded last, so an unmarked one takes it away again.
    ASSERT_TRUE(Load(WithSize()));
    EXPECT_FALSE(traffic.ETISIsSample());
}

TEST_F(ETISForecastLoad, EmptyHeaderTimeLoadsWithoutNotesOrCaptions)
{
    // A caption set by hand shows that the load leaves it alone when the header has no date.
    traffic.ETISCaptionDate = QStringLiteral("1/1/2004");
    Forecast f;
    f.Date.clear();
    // The clock is years away and the stated size is 0, yet no message comes: without a header
    // time both checks are passed over. An empty date therefore loads, while a date that cannot be
    // read is refused.
    ASSERT_TRUE(Load(f, QDateTime(QDate(2010, 1, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(traffic.ETISCaptionDate, QStringLiteral("1/1/2004"));
    EXPECT_EQ(traffic.ETISTrafficLoaded, -1);
}

// A forecast whose time cannot be worked out names the file and changes
// nothing: lists, segments and captions stay those of the forecast before.
TEST_F(ETISForecastLoad, UnreadableForecastTimeIsReportedAndKeepsWhatWasLoaded)
{
    const struct {
        const char* name;
        const char* date;
        int zone;
    } cases[] = {{"a date that does not convert", "Tuesday", 2}, {"a zone code out of range", "9/15/2004", 12}};
    for (const auto& c : cases) {
        // The good load needs a valid zone, so the code is set back before it and the case's own
        // zone comes only afterwards.
        core.Settings.Config2.TimeZoneCode = 2;
        ASSERT_TRUE(Load(WithSize()));
        reporter.messages.clear();
        core.Settings.Config2.TimeZoneCode = static_cast<int16_t>(c.zone);
        Forecast f = WithSize();
        f.Date = QLatin1String(c.date);
        // One flow and a congestion of 9 differ from the two flows and the 3 loaded before, so any
        // part taken from the refused file would show.
        f.Flows = {"\"AL\",\"GA\",3,5"};
        f.Segs = {"0,9,1,#FALSE#"};
        EXPECT_FALSE(Load(f)) << c.name;
        EXPECT_EQ(reporter.messages, QStringList{ETISTrafficLoadError(TrfPath())}) << c.name;
        EXPECT_EQ(traffic.ETISStateFlows.size(), 2u) << c.name;
        EXPECT_EQ(traffic.ETISRoadSegs[0].Congestion, 3) << c.name;
        EXPECT_EQ(traffic.ETISCaptionDate, QStringLiteral("9/14/2004")) << c.name;
        EXPECT_EQ(traffic.ETISCaptionTime, QStringLiteral(" 11AM EDT")) << c.name;
    }
}

// Roads show the forecast loaded last: a segment it does not list (here an
// empty section 6) carries no congestion from an older forecast.
TEST_F(ETISForecastLoad, EmptySectionsEmptyTheListsAndClearTheSegments)
{
    ASSERT_TRUE(Load(WithSize()));
    ASSERT_EQ(traffic.ETISRoadSegs[0].Congestion, 3);
    Forecast empty = WithSize();
    // Only the lists are emptied. The header stays whole, so the load succeeds and the zeros below
    // come from the empty sections and not from a refusal.
    empty.Flows = empty.Reversals = empty.Closures = empty.Counties = empty.Stations = empty.Segs = {};
    ASSERT_TRUE(Load(empty));
    EXPECT_TRUE(traffic.ETISStateFlows.empty());
    EXPECT_TRUE(traffic.ETISEvacCounties.empty());
    EXPECT_EQ(traffic.ETISSegTrafficCount, 0);
    for (const ETISRoadSegRec& seg : traffic.ETISRoadSegs) {
        EXPECT_EQ(seg.Congestion, 0);
        EXPECT_EQ(seg.EstVolume, 0);
        EXPECT_EQ(seg.Closed, 0);
    }
    Forecast one = WithSize();
    one.Segs = {"1,5,100,#FALSE#"};
    // The full forecast is loaded again first, because the empty one has just cleared the values
    // that must now vanish: congestion 3 on segment 0 and the closure of segment 2.
    ASSERT_TRUE(Load(WithSize()));
    ASSERT_TRUE(Load(one));
    EXPECT_EQ(traffic.ETISRoadSegs[0].Congestion, 0) << "listed before, not now";
    EXPECT_EQ(traffic.ETISRoadSegs[2].Closed, 0);
    EXPECT_EQ(traffic.ETISRoadSegs[1].Congestion, 5);
}

TEST_F(ETISForecastLoad, SegmentListedTwiceTakesItsLaterRecord)
{
    Forecast f = WithSize();
    // A record holds the segment's position from 0, its congestion, its volume and whether it is
    // closed. The second record for position 1 replaces all three values.
    f.Segs = {"1,5,100,#FALSE#", "1,12,200,#TRUE#"};
    ASSERT_TRUE(Load(f));
    EXPECT_EQ(traffic.ETISRoadSegs[1].Congestion, 12);
    EXPECT_EQ(traffic.ETISRoadSegs[1].EstVolume, 200);
    EXPECT_EQ(traffic.ETISRoadSegs[1].Closed, -1);
}

TEST_F(ETISForecastLoad, DamagedOrForeignForecastChangesNothing)
{
    ASSERT_TRUE(Load(WithSize()));
    // Four segments fill positions 0 to 3. Position 4 is the spare record and is accepted, while
    // -1 and 5 refuse the whole file. A good record for segment 0 comes before each bad one, so
    // segments changed while reading would show a 9.
    const struct {
        const char* name;
        QStringList stations;
        QStringList segs;
        bool loads;
    } cases[] = {
        {"a count station speed that is not a number", {"2,900,fast,15000"}, {"0,9,1,#FALSE#"}, false},
        {"a segment position below 0", {"2,900,35,15000"}, {"0,9,1,#FALSE#", "-1,9,1,#FALSE#"}, false},
        {"a segment position past the spare record", {"2,900,35,15000"}, {"0,9,1,#FALSE#", "5,9,1,#FALSE#"}, false},
        {"the spare record itself", {"2,900,35,15000"}, {"0,9,1,#FALSE#", "4,9,1,#FALSE#"}, true},
    };
    for (const auto& c : cases) {
        reporter.messages.clear();
        // Loaded anew for each case, so that every one starts from two flows and congestion 3.
        ASSERT_TRUE(Load(WithSize()));
        Forecast f = WithSize();
        f.Flows = {"\"AL\",\"GA\",3,5"};
        f.Stations = c.stations;
        f.Segs = c.segs;
        EXPECT_EQ(Load(f), c.loads) << c.name;
        if (c.loads) {
            // The 9 proves that this file was really taken in, spare record included.
            EXPECT_EQ(traffic.ETISRoadSegs[0].Congestion, 9) << c.name;
            continue;
        }
        EXPECT_EQ(reporter.messages, QStringList{ETISTrafficLoadError(TrfPath())}) << c.name;
        EXPECT_EQ(traffic.ETISStateFlows.size(), 2u) << c.name << ": the lists loaded before stay";
        EXPECT_EQ(traffic.ETISRoadSegs[0].Congestion, 3) << c.name << ": no segment changes";
    }
}

TEST_F(ETISForecastLoad, ForecastWithoutANetworkNamesTheTrafficFile)
{
    testsupport::TempAppDir bare;
    WriteETIS(bare, {}, {}, Forecast().Bytes());
    TrafficState none;
    // The traffic loader finds its folder through core, so this must point to the bare folder too;
    // the fixture's own network is in another one.
    core.AppDir = bare.Path();
    EXPECT_FALSE(LoadETISTables(none, bare.Path(), reporter));
    // The forecast file itself is whole, but without a network it cannot be applied. The message
    // therefore names the traffic file, after the one for the missing description file.
    EXPECT_FALSE(LoadETISTrafficFile(none, core, reporter, QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC)));
    EXPECT_EQ(reporter.messages, QStringList({ETISDescriptionErrorText(ETISFilePath(bare.Path(), "etistabl.dat")),
                                              ETISTrafficLoadError(ETISFilePath(bare.Path(), "latest.trf"))}));
    EXPECT_EQ(none.ETISTrafficLoaded, 0);
    EXPECT_TRUE(none.ETISStateFlows.empty());
}

TEST_F(ETISForecastLoad, MissingForecastFileIsReported)
{
    // SetUp writes no forecast file, so the load fails whatever the clock says and an invalid
    // QDateTime will do.
    EXPECT_FALSE(LoadETISTrafficFile(traffic, core, reporter, QDateTime()));
    EXPECT_EQ(reporter.messages, QStringList{ETISTrafficLoadError(TrfPath())});
    EXPECT_EQ(traffic.ETISTrafficLoaded, 0);
}

}  // namespace
