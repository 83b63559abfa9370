// Readers of the geography files, the basin switch between the standard and
// the South Pacific set, and the county configuration files.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "basemap/CountyConfig.h"
#include "basemap/CountyOutline.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapFilesPreload.h"
#include "basemap/MapState.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "support/TestSupport.h"

namespace {

using testsupport::TempAppDir;
using testsupport::WriteAll;

// A polygon file: header, then one "lat,lon,flag" line per point.
QByteArray PolyFile(const std::vector<int>& flags, int polyCount, float lat0 = 10)
{
    QByteArray b = QByteArray::number(polyCount) + "\r\n" + QByteArray::number(int(flags.size())) + "\r\n";
    for (size_t i = 0; i < flags.size(); ++i)
        b += QByteArray::number(lat0 + float(i) * 0.5f) + "," + QByteArray::number(80 + float(i) * 0.25f) + "," +
             QByteArray::number(flags[i]) + "\r\n";
    return b;
}

QByteArray CountyLineFile()
{
    return "3\r\n2\r\n4\r\n25,80,1,1\r\n26,80,1,0\r\n25,81,2,1\r\n26,81,2,0\r\n";
}

QByteArray NameFile(const QStringList& names)
{
    QByteArray b = QByteArray::number(names.size()) + "\r\n";
    for (const QString& n : names)
        b += "1,0,\"" + n.toLatin1() + "\",25.5,80.5\r\n";
    return b;
}

// A complete standard set and a South Pacific set, small but well-formed.
void WriteSets(const TempAppDir& dir)
{
    WriteAll(dir.File("land.dat"), PolyFile({1, 0, 0, 1, 0, 1, 0, 0, 0}, 3));
    WriteAll(dir.File("water.dat"), PolyFile({1, 0, 0}, 1));
    WriteAll(dir.File("states.dat"), PolyFile({1, 0, 1, 0}, 2));
    WriteAll(dir.File("counties.dat"), CountyLineFile());
    WriteAll(dir.File("names.dat"), NameFile({"Miami"}));
    WriteAll(dir.File("landspac.dat"), PolyFile({1, 0, 0, 0}, 1, -20));
    WriteAll(dir.File("statspac.dat"), PolyFile({1, 0}, 1, -20));
    WriteAll(dir.File("namespac.dat"), NameFile({"Suva", "Apia"}));
}

TEST(GeographyFiles, StartFlagsSplitPolygons)
{
    TempAppDir dir;
    struct Case {
        std::vector<int> flags;
        int header;
        std::vector<int> counts;  // empty: the file is refused
    };
    const Case cases[] = {
        {{1, 0, 0, 1, 0, 1, 0, 0, 0}, 3, {3, 2, 4}},
        {{1, 0, 0, 0, 0}, 1, {5}},
        {{-1, 0, 7, 0}, 2, {2, 2}},  // any non-zero flag starts a polygon
        {{0, 1, 0}, 1, {}},          // the first point must start one
        {{1, 0, 1, 0, 1}, 2, {}},    // more starts than the header says
        {{1, 0, 0, 0}, 2, {}},       // fewer starts than the header says
        {{1, 0}, 0, {}},             // a count below 1
    };
    for (const Case& c : cases) {
        WriteAll(dir.File("p.dat"), PolyFile(c.flags, c.header));
        const auto set = ReadGeoPolyFile(dir.File("p.dat"), GeoFileKind::Polygons, true);
        if (c.counts.empty()) {
            EXPECT_FALSE(set.has_value()) << c.flags.size();
            continue;
        }
        ASSERT_TRUE(set.has_value()) << c.flags.size();
        EXPECT_EQ(set->PolyCounts, c.counts);
        EXPECT_EQ(set->Pixels.size(), c.flags.size());
    }
}

TEST(GeographyFiles, DamagedFilesRefused)
{
    TempAppDir dir;
    const QByteArray cases[] = {
        "2\r\n4\r\n10,80,1\r\n10,81,0\r\n",              // ends early
        "1\r\n3\r\n10,80,1\r\n10,x81,0\r\n11,80,0\r\n",  // a value that is not a number
        "1\r\n40000\r\n10,80,1\r\n",                     // over the record limit of a water file
        "",                                              // empty
    };
    for (const QByteArray& bytes : cases) {
        WriteAll(dir.File("w.dat"), bytes);
        EXPECT_FALSE(ReadGeoPolyFile(dir.File("w.dat"), GeoFileKind::Polygons, false).has_value()) << bytes.data();
    }
    EXPECT_FALSE(ReadGeoPolyFile(dir.File("missing.dat"), GeoFileKind::Polygons, false).has_value());

    // One polygon longer than 32,767 points.
    QByteArray big = "1\r\n32768\r\n10,80,1\r\n";
    for (int i = 1; i < 32768; ++i)
        big += "10,80,0\r\n";
    WriteAll(dir.File("big.dat"), big);
    EXPECT_FALSE(ReadGeoPolyFile(dir.File("big.dat"), GeoFileKind::Polygons, true).has_value());
}

// Reads path as a land file with the address space held to what the process
// has plus 256 MB, and exits: 0 when refused, 1 when read, 3 when the limit
// could not be set; an allocation beyond the limit aborts.
[[noreturn]] void ReadUnderAnAddressLimit(const QString& path)
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 vmKb = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith("VmSize:"))
                vmKb = l.mid(7).trimmed().split(' ').value(0).toLongLong();
    rlimit limit{};
    limit.rlim_cur = static_cast<rlim_t>((vmKb + 256 * 1024) * 1024);
    limit.rlim_max = limit.rlim_cur;
    if (vmKb <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(3);
    const auto set = ReadGeoPolyFile(path, GeoFileKind::Polygons, true);
    std::_Exit(set ? 1 : 0);
}

// A header claiming more points than the file's bytes can hold is refused
// before the point table is made: a 26-byte land.dat announcing 50,000,000
// points must not ask for some 600 MB first. Run with the address space
// held to what the process has plus 256 MB.
TEST(GeographyFiles, ACountTheFileCannotHoldIsRefusedBeforeAllocating)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    TempAppDir dir;
    const QByteArray tiny = "1\r\n50000000\r\n10,80,1\r\n11,8";
    ASSERT_EQ(tiny.size(), 26);
    WriteAll(dir.File("land.dat"), tiny);
    // Counts that fit their bytes still read as before.
    WriteAll(dir.File("ok.dat"), "1\r\n2\r\n10,80,1\r\n11,81,0");
    ASSERT_TRUE(ReadGeoPolyFile(dir.File("ok.dat"), GeoFileKind::Polygons, true).has_value());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadUnderAnAddressLimit(dir.File("land.dat")), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(GeographyFiles, CountyOutlinesCarryCountyNumberThenStartFlag)
{
    TempAppDir dir;
    WriteAll(dir.File("counties.dat"), CountyLineFile());
    int32_t countyCount = 0;
    const auto set = ReadGeoPolyFile(dir.File("counties.dat"), GeoFileKind::CountyOutlines, false, &countyCount);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(countyCount, 3);
    EXPECT_EQ(set->PolyCounts, (std::vector<int>{2, 2}));
    EXPECT_EQ(set->Points[2].Int1, 2);
    EXPECT_EQ(set->Points[2].Int2, 1);
}

TEST(GeographyFiles, NamesCutOrPaddedToTwenty)
{
    TempAppDir dir;
    WriteAll(dir.File("names.dat"), NameFile({"Saint Petersburg Beach", "Keys"}));
    const auto names = ReadGeoNameFile(dir.File("names.dat"));
    ASSERT_TRUE(names.has_value());
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[0].Name, QStringLiteral("Saint Petersburg Bea"));
    EXPECT_EQ((*names)[1].Name, QStringLiteral("Keys                "));
    EXPECT_FLOAT_EQ((*names)[1].Lat, 25.5f);
    EXPECT_FLOAT_EQ((*names)[1].Lon, 80.5f);
}

TEST(GeographyFiles, SetLoadsWholeOrNotAtAll)
{
    TempAppDir dir;
    WriteSets(dir);
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, dir.Path(), reporter));
    ASSERT_TRUE(reporter.messages.isEmpty());
    const GeographySet before = map.Geo;
    EXPECT_EQ(before.Land.PolyCounts, (std::vector<int>{3, 2, 4}));

    // A missing water.dat after a good land file: the message names the
    // full path, and nothing of the loaded set changes.
    QFile::remove(dir.File("water.dat"));
    WriteAll(dir.File("land.dat"), PolyFile({1, 0, 0, 0}, 1));
    EXPECT_FALSE(LoadMapFiles(map, dir.Path(), reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("The file ") + dir.File("water.dat") +
                                        QStringLiteral(" could not be loaded or had errors"));
    EXPECT_EQ(map.Geo.Land, before.Land);
    EXPECT_EQ(map.Geo.States, before.States);
    EXPECT_EQ(map.Geo.PlaceNames.size(), before.PlaceNames.size());
}

// The five files of a set are read side by side; with more than one of them
// damaged, the message names the first in reading order (land, water,
// states, counties, names), as a reading one after another would.
TEST(GeographyFiles, TheFirstDamagedFileOfTheSetIsNamed)
{
    const struct {
        std::vector<const char*> damaged;
        const char* named;
    } cases[] = {
        {{"land.dat", "names.dat"}, "land.dat"},
        {{"names.dat", "water.dat"}, "water.dat"},
        {{"counties.dat", "states.dat"}, "states.dat"},
        {{"names.dat", "counties.dat"}, "counties.dat"},
        {{"names.dat"}, "names.dat"},
        {{"land.dat", "water.dat", "states.dat", "counties.dat", "names.dat"}, "land.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        TempAppDir dir;
        WriteSets(dir);
        for (const char* f : c.damaged)
            WriteAll(dir.File(QLatin1String(f)), "3\r\n");
        QString failed;
        EXPECT_FALSE(ReadGeographySet(dir.Path(), false, &failed).has_value());
        EXPECT_EQ(failed, dir.File(QLatin1String(c.named)));
    }
    TempAppDir whole;
    WriteSets(whole);
    QString failed;
    const std::optional<GeographySet> set = ReadGeographySet(whole.Path(), false, &failed);
    ASSERT_TRUE(set.has_value());
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(set->Land.PolyCounts, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(set->Grid.Parallels.size(), 10u);
    EXPECT_EQ(set->Grid.Meridians.size(), 25u);
    EXPECT_EQ(set->PlaceNames.size(), 1u);
}

TEST(GeographyFiles, BasinSwitchLoadsOnlyAcrossTheSouthPacific)
{
    TempAppDir dir;
    WriteSets(dir);
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, dir.Path(), reporter));
    ApplyBasinGeography(map, 1, dir.Path(), reporter);
    EXPECT_FALSE(map.Geo.SouthPacific);
    ApplyBasinGeography(map, 2, dir.Path(), reporter);  // Atlantic to East Pacific: nothing loaded
    EXPECT_FALSE(map.Geo.SouthPacific);
    EXPECT_EQ(map.ZoomLimitRightLon, 20);
    ApplyBasinGeography(map, 5, dir.Path(), reporter);
    EXPECT_TRUE(map.Geo.SouthPacific);
    EXPECT_EQ(map.Geo.PlaceNames.size(), 2u);
    EXPECT_EQ(map.ZoomLimitTopLat, 0);
    EXPECT_EQ(map.ZoomLimitBottomLat, -55);
    EXPECT_EQ(map.ZoomLimitRightLon, 90);
    ApplyBasinGeography(map, 1, dir.Path(), reporter);
    EXPECT_FALSE(map.Geo.SouthPacific);
    EXPECT_EQ(map.Geo.PlaceNames.size(), 1u);
    EXPECT_TRUE(reporter.messages.isEmpty());

    // Start-up in the South Pacific loads its set directly; leaving the
    // basin still brings the standard set back.
    MapState spac;
    ASSERT_TRUE(LoadSPacMapFiles(spac, dir.Path(), reporter));
    ApplyBasinGeography(spac, 3, dir.Path(), reporter);
    EXPECT_FALSE(spac.Geo.SouthPacific);
}

TEST(GeographyFiles, GridStretchesAvoidLand)
{
    // One square of land from 10 to 20 N and 60 to 80 W, drawn either way round.
    for (bool clockwise : {false, true}) {
        PolySet land;
        std::vector<MapPointRec> pts = {{10, 60, 1, 0}, {10, 80, 0, 0}, {20, 80, 0, 0}, {20, 60, 0, 0}};
        if (clockwise)
            std::reverse(pts.begin(), pts.end());
        land.Points = pts;
        land.PolyCounts = {4};
        const GridTables g = DeriveGridTables(land, false);
        ASSERT_EQ(g.Parallels.size(), 10u);
        ASSERT_EQ(g.Meridians.size(), 25u);
        const GridLine& p15 = g.Parallels[2];
        EXPECT_EQ(p15.Value, 15);
        ASSERT_EQ(p15.Intervals.size(), 2u);
        EXPECT_TRUE(p15.Intervals[0].OpenLow);
        EXPECT_FLOAT_EQ(p15.Intervals[0].High, 60);
        EXPECT_FLOAT_EQ(p15.Intervals[1].Low, 80);
        EXPECT_TRUE(p15.Intervals[1].OpenHigh);
        const GridLine& p25 = g.Parallels[4];
        ASSERT_EQ(p25.Intervals.size(), 1u);
        EXPECT_TRUE(p25.Intervals[0].OpenLow && p25.Intervals[0].OpenHigh);
        const GridLine& m70 = g.Meridians[4];
        EXPECT_EQ(m70.Value, 70);
        ASSERT_EQ(m70.Intervals.size(), 2u);
        // A northern meridian starts at the equator itself, not the map edge.
        EXPECT_FALSE(m70.Intervals[0].OpenLow);
        EXPECT_FLOAT_EQ(m70.Intervals[0].Low, 0);
        EXPECT_FLOAT_EQ(m70.Intervals[0].High, 10);
        EXPECT_FLOAT_EQ(m70.Intervals[1].Low, 20);
        EXPECT_TRUE(m70.Intervals[1].OpenHigh);
    }
}

// The water stretches of the shipped sets, written out: any change to the
// derivation (or to how the land files are read) shows here. The text goes
// to the test output folder when it differs.
TEST(GeographyFiles, GridStretchesOfTheShippedSetsStayTheSame)
{
    struct Case {
        const char* file;
        bool southPacific;
        const char* sha1;
    };
    for (const Case& c : {Case{"land.dat", false, "a71105a5f1c5983a44c30987556c53fa860a9430"},
                          Case{"landspac.dat", true, "277bb1818ff2c42118d50f65245adebeab5facc2"}}) {
        const auto land = ReadGeoPolyFile(testsupport::SourceAppDir() + '/' + c.file, GeoFileKind::Polygons, true);
        ASSERT_TRUE(land) << c.file;
        const GridTables g = DeriveGridTables(*land, c.southPacific);
        QByteArray text;
        for (const auto* lines : {&g.Parallels, &g.Meridians}) {
            for (const GridLine& l : *lines) {
                text += QByteArray::number(l.Value) + ':';
                for (const GridInterval& i : l.Intervals)
                    text += ' ' + QByteArray(i.OpenLow ? "(" : "[") + QByteArray::number(i.Low, 'g', 9) + ',' +
                            QByteArray::number(i.High, 'g', 9) + (i.OpenHigh ? ")" : "]");
                text += '\n';
            }
        }
        const QByteArray sha1 = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
        if (sha1 != c.sha1)
            testsupport::WriteAll(testsupport::TestOutputDir() + "/grid-" + c.file + ".txt", text);
        EXPECT_EQ(sha1.toStdString(), c.sha1) << c.file;
    }
}

// --- county configuration ------------------------------------------------------

QByteArray CtyEdges(int counties, const QString& firstName = QStringLiteral("Miami-Dade"))
{
    QByteArray b = "3," + QByteArray::number(counties) + "\r\n";
    b += "\"Florida\",\"FL\"\r\n\"Georgia\",\"GA\"\r\n\"South Carolina Long\",\"SCX\"\r\n";
    for (int i = 0; i < counties; ++i) {
        const QString name = i == 0 ? firstName : QStringLiteral("County %1").arg(i);
        b += QByteArray::number(1 + i % 3) + ",0,\"" + name.toLatin1() + "\",\"FL" + QByteArray::number(100 + i) + "\"";
        for (int k = 0; k < 5; ++k)
            b += "," + QByteArray::number(25 + k) + "," + QByteArray::number(80 + k);
        b += "\r\n";
    }
    return b;
}

QByteArray SelCnty(const std::vector<int>& idx, int alert)
{
    QByteArray b = QByteArray::number(int(idx.size())) + "\r\n";
    for (int i : idx)
        b += QByteArray::number(i) + "\r\n";
    b += "1\r\n2\r\n3\r\n4\r\n5\r\n" + QByteArray::number(alert) + "\r\n";
    return b;
}

TEST(CountyConfig, LocalCountiesOutOfRangeSkippedAndCounted)
{
    TempAppDir dir;
    WriteAll(dir.File("ctyedges.dat"), CtyEdges(100));
    struct Case {
        std::vector<int> idx;
        int alert;
        std::vector<int> local;
        int16_t alertEnabled;
    };
    const Case cases[] = {
        {{4, 4000, 7}, 0, {4, 7}, -1},
        {{100, 99, -1}, -1, {99}, 0},  // an index equal to the count is past the table
        {{5, 5}, 3, {5}, -1},          // a repeated index counts once
    };
    for (const Case& c : cases) {
        WriteAll(dir.File("selcnty2.dat"), SelCnty(c.idx, c.alert));
        MapState map;
        ProgramSettings settings;
        const CountySelectionSettings& sel = settings.CountySelection;
        int16_t alertEnabled = -1;
        RecordingReporter reporter;
        GetCountyConfig(map, dir.Path(), settings, alertEnabled, reporter);
        EXPECT_TRUE(reporter.messages.isEmpty());
        ASSERT_EQ(map.CountyCount(), 100);
        std::vector<int> local;
        for (int i = 0; i < map.CountyCount(); ++i)
            if (map.Counties[size_t(i)].IsLocal == -1)
                local.push_back(i);
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(map.SelectedCountyCount, int16_t(c.local.size()));
        EXPECT_EQ(alertEnabled, c.alertEnabled);
        EXPECT_EQ(sel.EvacSelectRow, 1);
        EXPECT_EQ(sel.AlertEvacLoc, c.alert);
        EXPECT_EQ(map.SetupCounties.size(), 100u);
    }
}

TEST(CountyConfig, TableFieldsAndWidths)
{
    TempAppDir dir;
    WriteAll(dir.File("ctyedges.dat"), CtyEdges(4, QStringLiteral("A County Name Longer Than Twenty")));
    MapState map;
    ProgramSettings settings;
    int16_t alert = -1;
    RecordingReporter reporter;
    GetCountyConfig(map, dir.Path(), settings, alert, reporter);
    ASSERT_EQ(map.StateCount(), 3);
    EXPECT_TRUE(map.States[0].StateName.isEmpty());
    EXPECT_EQ(map.States[3].StateName, QStringLiteral("South Carolina "));
    EXPECT_EQ(map.States[3].PostalCode, QStringLiteral("SC"));
    EXPECT_EQ(map.Counties[2].StateIdx, 3);
    EXPECT_EQ(map.Counties[0].CountyName, QStringLiteral("A County Name Longer"));
    EXPECT_EQ(map.Counties[1].CountyName, QStringLiteral("County 1            "));
    EXPECT_EQ(map.Counties[1].CountyCode, QStringLiteral("FL101"));
    EXPECT_FLOAT_EQ(map.Counties[1].RefLat[4], 29);
    EXPECT_FLOAT_EQ(map.Counties[1].RefLon[4], 84);
    // No selcnty2.dat yet: the message names it, the table is whole, none local.
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              QStringLiteral("The file ") + dir.File("selcnty2.dat") + QStringLiteral(" could not be found or loaded"));
    EXPECT_EQ(map.CountyCount(), 4);
    EXPECT_EQ(map.SelectedCountyCount, 0);
    EXPECT_EQ(map.SelCntyStatus, SettingsFileStatus::Missing);
    // ...and no alert location: location 0 would alert for whichever
    // location happens to be listed first.
    EXPECT_EQ(settings.CountySelection.AlertEvacLoc, -1);
}

TEST(CountyConfig, DamagedTableLeavesNothingHalfRead)
{
    TempAppDir dir;
    QByteArray damaged = CtyEdges(5);
    damaged.chop(40);
    const QByteArray cases[] = {damaged,
                                "2,1\r\n\"Florida\",\"FL\"\r\n\"Georgia\",\"GA\"\r\n"
                                "7,0,\"Bad\",\"FL001\",1,2,3,4,5,6,7,8,9,10\r\n"};
    for (const QByteArray& bytes : cases) {
        WriteAll(dir.File("ctyedges.dat"), bytes);
        WriteAll(dir.File("selcnty2.dat"), SelCnty({1}, 0));
        MapState map;
        ProgramSettings settings;
        const CountySelectionSettings& sel = settings.CountySelection;
        int16_t alert = -1;
        RecordingReporter reporter;
        GetCountyConfig(map, dir.Path(), settings, alert, reporter);
        EXPECT_EQ(map.CountyCount(), 0);
        EXPECT_FALSE(map.CountyConfigLoaded);
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_TRUE(reporter.messages[0].contains(QStringLiteral("ctyedges.dat")));
        EXPECT_TRUE(sel.LocalCountyIdx.empty());  // selcnty2.dat not read
    }
}

TEST(CountyConfig, WrittenCountMatchesFlagsAndDamagedFileKept)
{
    TempAppDir dir;
    WriteAll(dir.File("ctyedges.dat"), CtyEdges(10));
    WriteAll(dir.File("selcnty2.dat"), SelCnty({2, 8, 40}, 6));
    MapState map;
    ProgramSettings settings;
    int16_t alert = -1;
    RecordingReporter reporter;
    GetCountyConfig(map, dir.Path(), settings, alert, reporter);
    map.Counties[5].IsLocal = -1;  // chosen in the setup window
    QString error;
    ASSERT_TRUE(WriteSelCnty(dir.Path(), map, settings, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")),
              QByteArray("3\r\n2\r\n5\r\n8\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"));
    ProgramSettings back;
    ASSERT_EQ(ReadCountySelection(dir.Path(), back, reporter), SettingsFileStatus::Loaded);
    EXPECT_EQ(back.CountySelection.LocalCountyIdx, (std::vector<int>{2, 5, 8}));

    // A file that could not be read at start-up stays as it was.
    const QByteArray damaged = "3\r\n1\r\nx\r\n";
    WriteAll(dir.File("selcnty2.dat"), damaged);
    MapState map2;
    GetCountyConfig(map2, dir.Path(), settings, alert, reporter);
    EXPECT_EQ(map2.SelCntyStatus, SettingsFileStatus::Damaged);
    // Left as it is on purpose, which is no failure of the shut-down.
    bool written = true;
    EXPECT_TRUE(WriteSelCnty(dir.Path(), map2, settings, &error, &written));
    EXPECT_FALSE(written);
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), damaged);
    // Counties chosen during the run are a change: the file is written.
    map2.Counties[3].IsLocal = -1;
    EXPECT_TRUE(WriteSelCnty(dir.Path(), map2, settings, &error, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), QByteArray("1\r\n3\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"));
    WriteAll(dir.File("selcnty2.dat"), damaged);

    // A county table that could not be read leaves a good selection file
    // alone too: the empty table would write no local county and the
    // alert location of the defaults.
    const QByteArray good = SelCnty({2, 8}, 6);
    WriteAll(dir.File("selcnty2.dat"), good);
    WriteAll(dir.File("ctyedges.dat"), "2,1\r\n\"Florida\"");
    MapState map3;
    ProgramSettings fresh;
    GetCountyConfig(map3, dir.Path(), fresh, alert, reporter);
    ASSERT_FALSE(map3.CountyConfigLoaded);
    written = true;
    EXPECT_TRUE(WriteSelCnty(dir.Path(), map3, fresh, &error, &written));
    EXPECT_FALSE(written);
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), good);
}

// Shut-down writes selcnty2.dat through the settings files: a file that was
// damaged at start-up and whose selection nobody changed stays as it was.
TEST(CountyConfig, ShutDownKeepsADamagedSelectionFile)
{
    TempAppDir dir;
    WriteAll(dir.File("ctyedges.dat"), CtyEdges(10));
    const QByteArray damaged = "3\r\n1\r\nx\r\n";
    WriteAll(dir.File("selcnty2.dat"), damaged);
    MapState map;
    ProgramSettings settings;
    int16_t alert = -1;
    RecordingReporter reporter;
    GetCountyConfig(map, dir.Path(), settings, alert, reporter);
    EXPECT_EQ(settings.StatusOf(SettingsFile::CountySelection), SettingsFileStatus::Damaged);
    settings.CountySelection = CollectCountySelection(map, settings.CountySelection);
    EXPECT_TRUE(WriteCountySelection(dir.Path(), settings, nullptr));
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), damaged);
}

}  // namespace

namespace {

QString BundledAppDir()
{
    const QString d = testsupport::SourceAppDir();
    return d.isEmpty() ? QStringLiteral(MAROVANE_SOURCE_APPDIR) : d;
}

TEST(BundledGeography, BothSetsAndTheCountyTableLoad)
{
    const QString app = BundledAppDir();
    if (!QFileInfo::exists(QDir(app).filePath("land.dat")))
        GTEST_SKIP() << "bundled geography files not in the program folder";
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, app, reporter)) << reporter.messages.join('\n').toStdString();
    EXPECT_GT(map.Geo.Land.PolyCount(), 100);
    EXPECT_GT(map.Geo.CountyLines.PolyCount(), 1000);
    EXPECT_GT(map.Geo.PlaceNames.size(), 100u);
    // Every 5-degree parallel of the northern set crosses some sea.
    for (const GridLine& line : map.Geo.Grid.Parallels)
        EXPECT_FALSE(line.Intervals.empty()) << line.Value;
    ASSERT_TRUE(LoadSPacMapFiles(map, app, reporter)) << reporter.messages.join('\n').toStdString();
    EXPECT_TRUE(map.Geo.SouthPacific);

    ProgramSettings settings;
    int16_t alert = -1;
    GetCountyConfig(map, app, settings, alert, reporter);
    EXPECT_TRUE(map.CountyConfigLoaded);
    EXPECT_GT(map.CountyCount(), 500);
    EXPECT_GT(map.StateCount(), 10);
    for (const CountyRec& c : map.Counties) {
        ASSERT_GE(c.StateIdx, 1);
        ASSERT_LE(c.StateIdx, map.StateCount());
        ASSERT_EQ(c.CountyCode.size(), 5);
        ASSERT_EQ(c.CountyName.size(), 20);
    }
}

// Start-up reads the geography and the county table on a worker thread: what
// it hands over gives the map exactly what the readers on the main thread
// give.
TEST(MapFilesPreload, GivesTheShippedFolderWhatTheMainThreadReads)
{
    const QString app = BundledAppDir();
    if (!QFileInfo::exists(QDir(app).filePath("land.dat")))
        GTEST_SKIP() << "bundled geography files not in the program folder";
    MapState direct;
    ProgramSettings directSettings;
    int16_t directAlert = -1;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(direct, app, reporter));
    GetCountyConfig(direct, app, directSettings, directAlert, reporter);

    MapFilesPreload preload(app);
    EXPECT_EQ(preload.AppDir(), app);
    std::optional<PreloadedMapFiles> read = preload.Take();
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(preload.Take().has_value());  // handed over once
    MapState map;
    ProgramSettings settings;
    int16_t alert = -1;
    ASSERT_TRUE(InstallGeographySet(map, std::move(read->Set), read->FailedPath, reporter));
    InstallCountyConfig(map, std::move(read->Counties), app, settings, alert, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();

    EXPECT_FALSE(map.Geo.SouthPacific);
    EXPECT_EQ(map.Geo.Land, direct.Geo.Land);
    EXPECT_EQ(map.Geo.Water, direct.Geo.Water);
    EXPECT_EQ(map.Geo.States, direct.Geo.States);
    EXPECT_EQ(map.Geo.CountyLines, direct.Geo.CountyLines);
    EXPECT_GT(direct.CountyRings.PolyCount(), 1000) << "every county's rings";
    EXPECT_EQ(map.CountyRings, direct.CountyRings);
    ASSERT_EQ(map.Geo.PlaceNames.size(), direct.Geo.PlaceNames.size());
    for (size_t i = 0; i < map.Geo.PlaceNames.size(); ++i)
        ASSERT_EQ(map.Geo.PlaceNames[i].Name, direct.Geo.PlaceNames[i].Name);
    EXPECT_EQ(map.Geo.Grid.Parallels.size(), direct.Geo.Grid.Parallels.size());
    EXPECT_EQ(map.Geo.Land.Pixels.size(), map.Geo.Land.Points.size());
    EXPECT_TRUE(map.CountyConfigLoaded);
    ASSERT_EQ(map.CountyCount(), direct.CountyCount());
    for (int i = 0; i < map.CountyCount(); ++i) {
        const CountyRec& a = map.Counties[static_cast<size_t>(i)];
        const CountyRec& b = direct.Counties[static_cast<size_t>(i)];
        ASSERT_EQ(a.CountyCode, b.CountyCode);
        ASSERT_EQ(a.IsLocal, b.IsLocal) << a.CountyCode.toStdString();
    }
    EXPECT_EQ(map.SelectedCountyCount, direct.SelectedCountyCount);
    EXPECT_EQ(map.SetupCounties.size(), direct.SetupCounties.size());
    EXPECT_EQ(map.SelCntyStatus, direct.SelCntyStatus);
}

// A missing or damaged file read on the worker gives the main thread's
// message when it is handed over, and leaves the map as it was.
TEST(MapFilesPreload, AFileThatFailedIsReportedWhenHandedOver)
{
    struct Case {
        const char* file;
        bool remove;  // else cut short
        const char* message;
    };
    const Case cases[] = {
        {"water.dat", true, " could not be loaded or had errors"},
        {"names.dat", false, " could not be loaded or had errors"},
        {"ctyedges.dat", true, " could not be found or loaded"},
        {"ctyedges.dat", false, " could not be found or loaded"},
    };
    for (const Case& c : cases) {
        TempAppDir dir;
        WriteSets(dir);
        WriteAll(dir.File("ctyedges.dat"), CtyEdges(5));
        WriteAll(dir.File("selcnty2.dat"), SelCnty({1}, 0));
        const QString path = dir.File(QLatin1String(c.file));
        if (c.remove) {
            QFile::remove(path);
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            f.close();
            WriteAll(path, bytes.left(bytes.size() - 12));
        }
        MapFilesPreload preload(dir.Path());
        std::optional<PreloadedMapFiles> read = preload.Take();
        ASSERT_TRUE(read.has_value());
        MapState map;
        ProgramSettings settings;
        int16_t alert = -1;
        RecordingReporter reporter;
        const bool geo = InstallGeographySet(map, std::move(read->Set), read->FailedPath, reporter);
        InstallCountyConfig(map, std::move(read->Counties), dir.Path(), settings, alert, reporter);
        ASSERT_EQ(reporter.messages.size(), 1) << c.file;
        EXPECT_EQ(reporter.messages[0], QStringLiteral("The file ") + path + QLatin1String(c.message)) << c.file;
        const bool geographyFile = QLatin1String(c.file) != QLatin1String("ctyedges.dat");
        EXPECT_EQ(geo, !geographyFile) << c.file;
        EXPECT_EQ(map.Geo.Land.PointCount(), geographyFile ? 0 : 9) << c.file;
        EXPECT_EQ(map.CountyConfigLoaded, geographyFile) << c.file;
        EXPECT_EQ(map.CountyCount(), geographyFile ? 5 : 0) << c.file;
    }
}

// ctyrings.dat goes with the county table, on the main thread and on the
// worker alike: a damaged one is told and left out, and the table stands
// (which county holds a point then falls back on counties.dat).
TEST(CountyRings, ADamagedRingFileIsToldAndTheTableStands)
{
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "read on the worker" : "read on the main thread");
        TempAppDir dir;
        WriteSets(dir);
        WriteAll(dir.File("ctyedges.dat"), CtyEdges(5));
        WriteAll(dir.File("selcnty2.dat"), SelCnty({1}, 0));
        const QString rings = dir.File("ctyrings.dat");
        WriteAll(rings, "5\r\n1\r\n3\r\n0,0,9,1\r\n0,1,9,0\r\n1,1,9,0\r\n");  // county 9 of 5
        MapState map;
        ProgramSettings settings;
        int16_t alert = -1;
        RecordingReporter reporter;
        if (preloaded) {
            MapFilesPreload preload(dir.Path());
            std::optional<PreloadedMapFiles> read = preload.Take();
            ASSERT_TRUE(read.has_value());
            InstallCountyConfig(map, std::move(read->Counties), dir.Path(), settings, alert, reporter);
        } else {
            GetCountyConfig(map, dir.Path(), settings, alert, reporter);
        }
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], QStringLiteral("The file ") + rings + " could not be loaded or had errors");
        EXPECT_TRUE(map.CountyConfigLoaded);
        EXPECT_EQ(map.CountyCount(), 5);
        EXPECT_EQ(map.CountyRings.PointCount(), 0);
        // A good one is taken up without a word.
        WriteAll(rings, "5\r\n1\r\n3\r\n0,0,4,1\r\n0,1,4,0\r\n1,1,4,0\r\n");
        reporter.messages.clear();
        GetCountyConfig(map, dir.Path(), settings, alert, reporter);
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
        EXPECT_EQ(map.CountyRings.PolyCount(), 1);
    }
}

// "Which county is here" by the shipped outlines: points well inside three
// parishes of the Katrina landfall. The reference points of St. Bernard are
// a sliver and those of Orleans miss the city, so the rough sketch found
// the wrong parish or none.
TEST(BundledGeography, CountyAtPointFindsTheParishByItsOutline)
{
    const QString app = BundledAppDir();
    if (!QFileInfo::exists(QDir(app).filePath("counties.dat")))
        GTEST_SKIP() << "bundled geography files not in the program folder";
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, app, reporter));
    ProgramSettings settings;
    int16_t alert = -1;
    GetCountyConfig(map, app, settings, alert, reporter);
    ASSERT_TRUE(map.CountyConfigLoaded);
    const struct {
        double lat, lon;
        const char* code;
    } cases[] = {{29.85, 89.55, "LA087"}, {29.40, 89.55, "LA075"}, {30.03, 89.93, "LA071"}};
    for (const auto& c : cases) {
        const int k = CountyAtPoint(map.CountyRings, map.Geo.CountyLines, map.Counties, c.lon, c.lat);
        ASSERT_GE(k, 0) << c.code;
        EXPECT_EQ(map.Counties[static_cast<size_t>(k)].CountyCode, QLatin1String(c.code));
    }
    EXPECT_EQ(CountyAtPoint(map.CountyRings, map.Geo.CountyLines, map.Counties, 88.0, 27.0), -1) << "open Gulf";
}

TEST(CountyOutline, PolylinesInAnyOrderAndDirectionMakeOneRing)
{
    // A unit square in three pieces, one reversed, with the coast side open.
    PolySet lines;
    auto add = [&](int county, std::initializer_list<std::pair<float, float>> pts) {
        bool first = true;
        for (auto [lat, lon] : pts) {
            lines.Points.push_back(MapPointRec{lat, lon, static_cast<int16_t>(county), static_cast<int16_t>(first)});
            first = false;
        }
        lines.PolyCounts.push_back(static_cast<int>(pts.size()));
    };
    add(1, {{0, 0}, {0, 1}});
    add(1, {{1, 1}, {0, 1}});  // reversed
    add(1, {{1, 1}, {1, 0}});
    add(0, {{5, 5}, {5, 6}, {6, 6}});
    std::vector<CountyRec> counties(3);
    // County 2 has no outline: its reference points decide.
    const float lat2[5] = {10, 10, 11, 11, 10};
    const float lon2[5] = {10, 11, 11, 10, 10};
    for (int p = 0; p < 5; ++p) {
        counties[2].RefLat[p] = lat2[p];
        counties[2].RefLon[p] = lon2[p];
    }
    const PolySet noRings;
    EXPECT_EQ(CountyOutlineRings(lines, 1).size(), 1u);
    EXPECT_EQ(CountyAtPoint(noRings, lines, counties, 0.5, 0.5), 1);
    EXPECT_EQ(CountyAtPoint(noRings, lines, counties, 1.5, 0.5), -1);
    EXPECT_EQ(CountyAtPoint(noRings, lines, counties, 10.5, 10.5), 2);
    EXPECT_EQ(CountyAtPoint(noRings, lines, counties, 5.8, 5.5), 0) << "an open outline is closed by a straight line";
}

// Fault: counties.dat gives a border with the first county that has it, so
// the later county's polylines do not join and its pieces, closed by
// straight chords, miss most of it. The rings of ctyrings.dat are whole:
// they decide for their county, holes and islands by the even-odd rule,
// and a county without rings keeps the joined polylines.
TEST(CountyOutline, RingsDecideForTheirCountyHolesAndIslandsIncluded)
{
    PolySet rings;
    PolySet lines;
    auto add = [](PolySet& set, int county, std::initializer_list<std::pair<float, float>> pts) {
        bool first = true;
        for (auto [lat, lon] : pts) {
            set.Points.push_back(MapPointRec{lat, lon, static_cast<int16_t>(county), static_cast<int16_t>(first)});
            first = false;
        }
        set.PolyCounts.push_back(static_cast<int>(pts.size()));
    };
    // County 0: the square 0..2 with the hole 0.5..1.5 (county 1 fills it)
    // and an island 5..6; the two rings' first points are the same corner.
    add(rings, 0, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    add(rings, 0, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}});
    add(rings, 0, {{0, 0}, {-1, 0}, {-1, -1}});
    add(rings, 0, {{5, 5}, {5, 6}, {6, 6}, {6, 5}});
    add(rings, 1, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}});
    // counties.dat as it stands: county 0 owns the shared border; county
    // 1's polylines are empty, county 2 has only polylines.
    add(lines, 0, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}, {0.5, 0.5}});
    add(lines, 2, {{10, 10}, {10, 11}, {11, 11}, {11, 10}});
    std::vector<CountyRec> counties(3);
    const struct {
        double lon, lat;
        int county;
    } cases[] = {
        {0.25, 0.25, 0}, {1.0, 1.0, 1}, {5.5, 5.5, 0}, {-0.25, -0.75, 0}, {3.0, 3.0, -1}, {10.5, 10.5, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountyAtPoint(rings, lines, counties, c.lon, c.lat), c.county) << c.lon << ", " << c.lat;
}

// ctyrings.dat is read for the county table it was made for: another
// table's file, a county index outside the table or a ring too short to
// hold an area is refused; a folder without it has an empty set.
TEST(CountyOutline, RingFileIsCheckedAgainstTheTable)
{
    testsupport::TempAppDir dir;
    const QString path = dir.File(QStringLiteral("ctyrings.dat"));
    const std::optional<PolySet> none = ReadCountyRingFile(path, 3);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->PointCount(), 0);
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"3\r\n1\r\n3\r\n0,0,2,1\r\n0,1,2,0\r\n1,1,2,0\r\n", true},
        {"4\r\n1\r\n3\r\n0,0,2,1\r\n0,1,2,0\r\n1,1,2,0\r\n", false},  // another table
        {"3\r\n1\r\n3\r\n0,0,3,1\r\n0,1,3,0\r\n1,1,3,0\r\n", false},  // county 3 of 0..2
        {"3\r\n1\r\n3\r\n0,0,-1,1\r\n0,1,-1,0\r\n1,1,-1,0\r\n", false},
        {"3\r\n1\r\n2\r\n0,0,2,1\r\n0,1,2,0\r\n", false},  // two points
        {"3\r\n1\r\n3\r\n0,0,2,1\r\n0,1,2,0\r\n", false},  // ends early
    };
    for (const auto& c : cases) {
        testsupport::WriteAll(path, QByteArray(c.text));
        const std::optional<PolySet> set = ReadCountyRingFile(path, 3);
        EXPECT_EQ(set.has_value(), c.ok) << c.text;
        if (set && c.ok) {
            EXPECT_EQ(set->PolyCount(), 1);
        }
    }
}

}  // namespace

namespace {

// The water stretches derived from the bundled land outlines lie where the
// grid of the original maps put them, within the accuracy of the coastline.
TEST(BundledGeography, GridStretchesMatchTheKnownCoasts)
{
    const QString app = BundledAppDir();
    if (!QFileInfo::exists(QDir(app).filePath("land.dat")))
        GTEST_SKIP() << "bundled geography files not in the program folder";
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, app, reporter));
    auto find = [&](const std::vector<GridLine>& lines, int value) -> const GridLine* {
        for (const GridLine& l : lines)
            if (l.Value == value)
                return &l;
        return nullptr;
    };
    // An interval from lo to hi (NAN for an open end) must be there, ends within 1 degree.
    auto expectStretch = [](const GridLine& line, float lo, float hi) {
        bool found = false;
        for (const GridInterval& g : line.Intervals) {
            const bool loOk = std::isnan(lo) ? g.OpenLow : (!g.OpenLow && std::fabs(g.Low - lo) < 1.0f);
            const bool hiOk = std::isnan(hi) ? g.OpenHigh : (!g.OpenHigh && std::fabs(g.High - hi) < 1.0f);
            found = found || (loOk && hiOk);
        }
        EXPECT_TRUE(found) << line.Value << ": " << lo << " to " << hi;
    };
    const GridLine* p5 = find(map.Geo.Grid.Parallels, 5);
    ASSERT_NE(p5, nullptr);
    expectStretch(*p5, NAN, 52.2f);
    expectStretch(*p5, 77.02f, 240.73f);
    const GridLine* m55 = find(map.Geo.Grid.Meridians, 55);
    ASSERT_NE(m55, nullptr);
    expectStretch(*m55, 6.01f, 47.23f);
    expectStretch(*m55, 49.36f, NAN);
    const GridLine* m80 = find(map.Geo.Grid.Meridians, 80);
    ASSERT_NE(m80, nullptr);
    expectStretch(*m80, 22.93f, 32.6f);
}

}  // namespace
