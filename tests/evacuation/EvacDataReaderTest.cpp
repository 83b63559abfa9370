// Reading the clearance-time tables and facility files of the evacdata folder.

#include <gtest/gtest.h>

#include <QDir>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacFixtures.h"
#include "support/TestSupport.h"

using namespace evacfix;

namespace {

// The tests write small clearance tables (.ctt) and facility files (.fac) into a temporary
// evacdata folder, load them with GetEvacData and check the records in EvacState. The helpers
// build on one another: records and blocks are lists of lines, and this function turns such a list
// into bytes, closing the last line as well. Clearance records are loaded first and facilities
// follow, so a location's number depends on both kinds of file. Anything a test sets in EvacState
// or the county table must be there before the load.
QByteArray Crlf(const QStringList& lines)
{
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// One record of 80 values: value k at position k unless given.
QStringList CttRecord(const QString& type, const QString& scenario, float scale = 1.0f)
{
    // Two text lines come before eight lines of ten values. The 80 values cover 4 responses, 4
    // occupancies and 5 categories.
    QStringList lines{type, scenario};
    for (int line = 0; line < 8; ++line) {
        QStringList v;
        for (int k = line * 10; k < line * 10 + 10; ++k)
            v << QString::number(k * scale);
        lines << v.join(", ");
    }
    return lines;
}

// The header states how many records follow. A count of 0 gives the header alone, which the tests
// of bad counts then alter.
QByteArray CttFile(const QString& state, const QString& county, int count, float scale = 1.0f)
{
    QStringList lines{QString("\"%1\",\"%2\",%3").arg(state, county).arg(count)};
    for (int i = 0; i < count; ++i)
        lines << CttRecord(QString("Type %1").arg(i), QString("Scen %1").arg(i), scale);
    return Crlf(lines);
}

// A facility block whose five category lines are all `catLine`.
QStringList FacBlock(const QString& state, const QString& name, const QString& scenario, const QString& catLine,
                     const QString& type = "Hospital")
{
    // A block is eight lines long: state and name, type, scenario, then one line for each storm
    // category.
    QStringList l{QString("\"%1\",\"%2\"").arg(state, name), type, scenario};
    for (int c = 0; c < 5; ++c)
        l << catLine;
    return l;
}

// Fixed columns, not words: after the four-character label come ten fields of three characters,
// one every four positions from position 5. That is why 120 touches the label. In order they hold
// mobilizing, closing, two evacuation times and six flood leads, all in tenths of an hour.
const QString kCat1Line = "Cat1120 030 080 100 060 060 050 050 040 040";

// One temporary program folder with the state that is loaded from it. Tests that need two
// independent loads make two of these.
struct Folder {
    testsupport::TempAppDir app;
    RecordingReporter reporter;
    CountyTable table = BaseTable();
    EvacState evac;

    void Write(const QString& name, const QByteArray& bytes)
    {
        testsupport::WriteAll(app.File("evacdata/" + name), bytes);
    }
    // Reads into the existing evac without clearing it first, so a test can set saved selections
    // beforehand and see what the load makes of them.
    EvacLoadResult Load() { return GetEvacData(evac, app.Path(), table.Counties, table.States, reporter); }
};

TEST(EvacDataReader, ClearanceValuesGoByResponseOccupancyCategory)
{
    Folder f;
    f.Write("orleans.ctt", CttFile("LA", "Orleans", 3));
    f.Load();
    ASSERT_EQ(f.evac.EvacLocCount(), 3);
    EXPECT_TRUE(f.reporter.messages.isEmpty());
    const EvacLocRec& r = f.evac.EvacLocs[0];
    // A value's position is response * 20 + occupancy * 5 + category, each counted from 0. The
    // last one is 3 * 20 + 3 * 5 + 4 = 79.
    EXPECT_EQ(r.ClearanceHours[0][0][1], 1.0f) << "position 1: response 1, occupancy 1, category 2";
    EXPECT_EQ(r.ClearanceHours[0][1][0], 5.0f) << "position 5: response 1, occupancy 2, category 1";
    EXPECT_EQ(r.ClearanceHours[1][0][0], 20.0f) << "position 20: response 2, occupancy 1, category 1";
    EXPECT_EQ(r.ClearanceHours[3][3][4], 79.0f) << "position 79: response 4, occupancy 4, category 5";
    for (int i = 0; i < 3; ++i) {
        const EvacLocRec& l = f.evac.EvacLocs[i];
        EXPECT_EQ(l.LocState, "LA");
        EXPECT_EQ(l.LocName, FixedWidth("Orleans", 20));
        EXPECT_EQ(l.Scenario, FixedWidth(QString("Scen %1").arg(i), 10));
        EXPECT_EQ(l.EvacType, FixedWidth(QString("Type %1").arg(i), 50));
        // The file holds no choice of occupancy or response, so each record starts with the
        // defaults 2 and 3.
        EXPECT_EQ(l.Occupancy, 2);
        EXPECT_EQ(l.Response, 3);
        EXPECT_EQ(l.IsFacility, 0);
    }
    EXPECT_EQ(f.evac.OccupancyNames[1], FixedWidth("Low", 10));
    EXPECT_EQ(f.evac.ResponseNames[4], FixedWidth("Slow", 10));
    EXPECT_EQ(f.evac.FacilitiesLoaded, 0);
}

// Positions count from 1, and halves go up: 125 is 12.5 hours and gives 13, while 124 gives 12. A
// blank field, or one that starts beyond the end of the line, counts as 0 hours.
TEST(EvacDataReader, FacilityFieldsAreTenthsOfAnHour)
{
    struct Case {
        QString line;
        int pos;
        float hours;
    } cases[] = {{"    125", 5, 13}, {"    124", 5, 12}, {"      5", 5, 1},
                 {"      4", 5, 0},  {"       ", 5, 0},  {"    12", 9, 0}};
    for (const Case& c : cases) {
        auto v = FacilityFieldHours(c.line, c.pos);
        ASSERT_TRUE(v.has_value()) << c.line.toStdString();
        EXPECT_EQ(*v, c.hours) << c.line.toStdString();
    }
    // Text that is no number gives no value at all, so a damaged field stays distinct from a blank
    // one.
    EXPECT_FALSE(FacilityFieldHours("    1x5", 5).has_value());
}

TEST(EvacDataReader, FacilityTimesAndClearance)
{
    Folder f;
    // The three blocks differ in where the flood mark stands: nowhere, on the scenario line, or on
    // the type line.
    f.Write("fac.fac", Crlf(QStringList{"3"} + FacBlock("MS", "Gulfport Memorial Hosp.", "Normal", kCat1Line) +
                            FacBlock("LA", "Riverside Refinery", "Plant (flood)", kCat1Line) +
                            FacBlock("LA", "Nursing Home", "Normal", kCat1Line, "Nursing (FLOOD) type")));
    const EvacLoadResult res = f.Load();
    ASSERT_EQ(f.evac.FacilityCount(), 3);
    ASSERT_EQ(f.evac.EvacLocCount(), 3);
    EXPECT_EQ(f.evac.FacilitiesLoaded, -1);
    EXPECT_FALSE(res.MainCaption.isEmpty());
    const FacilityRec& fac = f.evac.Facilities[0];
    EXPECT_EQ(fac.MobilizeHours[0], 12);
    EXPECT_EQ(fac.CloseHours[0], 3);
    EXPECT_EQ(fac.EvacuateHours[2][1][0], 8);
    EXPECT_EQ(fac.EvacuateHours[0][2][0], 10);
    const float leads[] = {6, 6, 5, 5, 4, 4};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(fac.FloodLeadHours[k][0], leads[k]) << k;
    const EvacLocRec& loc = f.evac.EvacLocs[0];
    // Clearance is the sum of the phases: 12 + 3 + 8 = 23 with the shorter evacuation time, and 12
    // + 3 + 10 = 25 with the longer one.
    EXPECT_EQ(loc.ClearanceHours[3][0][0], 23);
    EXPECT_EQ(loc.ClearanceHours[0][3][0], 25);
    EXPECT_EQ(loc.IsFacility, -1);
    // A 23-character name stays whole in the facility, cut to 20 in the location.
    EXPECT_EQ(fac.FacName, FixedWidth("Gulfport Memorial Hosp.", 25));
    EXPECT_EQ(loc.LocName, "Gulfport Memorial Ho");
    EXPECT_EQ(f.evac.Facilities[0].FacKind, kFacNormal);
    EXPECT_EQ(f.evac.Facilities[1].FacKind, kFacFlood) << "lower-case mark on the scenario line";
    EXPECT_EQ(f.evac.Facilities[2].FacKind, kFacNormal) << "the mark on the type line alone does not count";
}

TEST(EvacDataReader, FacilitiesOfSeveralFilesAreNumberedOnAfterTheCounties)
{
    Folder f;
    f.Write("a.ctt", CttFile("LA", "Orleans", 2));
    f.Write("a.fac", Crlf(QStringList{"3"} + FacBlock("MS", "A1", "S", kCat1Line) +
                          FacBlock("MS", "A2", "S", kCat1Line) + FacBlock("MS", "A3", "S", kCat1Line)));
    f.Write("b.fac",
            Crlf(QStringList{"2"} + FacBlock("MS", "B1", "S", kCat1Line) + FacBlock("MS", "B2", "S", kCat1Line)));
    f.Load();
    // Two county records, three facilities of the first file and two of the second.
    ASSERT_EQ(f.evac.EvacLocCount(), 7);
    ASSERT_EQ(f.evac.FacilityCount(), 5);
    EXPECT_EQ(f.evac.EvacLocs[5].LocName.trimmed(), "B1");
    // B1 is the fourth facility overall, so its index is 3. Numbering that began again with each
    // file would give 0 and point at A1.
    EXPECT_EQ(f.evac.EvacLocs[5].FacilityIndex, 3);
    EXPECT_EQ(f.evac.EvacLocs[6].FacilityIndex, 4);
    EXPECT_EQ(f.evac.EvacLocs[2].FacilityIndex, 0);
}

// Two records allow the numbers 0 and 1. A selected location beyond them falls back to 0, whereas
// an alert location falls back to -1, which means none.
TEST(EvacDataReader, SavedSelectionsAreBroughtIntoRange)
{
    Folder f;
    f.Write("a.ctt", CttFile("LA", "Orleans", 2));
    f.evac.SelectedEvacLoc = 2;
    f.evac.AlertEvacLoc = -1;
    f.Load();
    EXPECT_EQ(f.evac.SelectedEvacLoc, 0);
    EXPECT_EQ(f.evac.AlertEvacLoc, -1);

    Folder g;
    g.Write("a.ctt", CttFile("LA", "Orleans", 2));
    g.evac.AlertEvacLoc = 5;
    g.Load();
    EXPECT_EQ(g.evac.AlertEvacLoc, -1) << "an alert location that no longer exists alerts for nothing";
}

// The alert location's county is looked up once every record is read, so a
// facility chosen for alerts finds its county too.
TEST(EvacDataReader, AlertCountyOfAFacilityIsFound)
{
    Folder f;
    f.table.Add(1, "Orleans", 30, 90);
    // Add returns the row's index, which is the value the load has to find again.
    const int fac = f.table.Add(2, "Gulfport Memorial", 30.4f, 89.0f);
    f.Write("a.ctt", CttFile("LA", "Orleans", 1));
    f.Write("a.fac", Crlf(QStringList{"1"} + FacBlock("MS", "Gulfport Memorial", "S", kCat1Line)));
    // Location 0 is the county record and location 1 the facility, which does not exist until the
    // facility file is read.
    f.evac.AlertEvacLoc = 1;
    f.Load();
    EXPECT_EQ(f.evac.AlertCountyIdx, fac);
}

// Without clearance tables the facility becomes location 0, so location and facility numbers
// agree.
TEST(EvacDataReader, OnlyFacilityFiles)
{
    Folder f;
    f.Write("a.fac", Crlf(QStringList{"1"} + FacBlock("MS", "A1", "S", kCat1Line)));
    f.Load();
    ASSERT_EQ(f.evac.EvacLocCount(), 1);
    EXPECT_EQ(f.evac.EvacLocs[0].IsFacility, -1);
    EXPECT_EQ(f.evac.EvacLocs[0].FacilityIndex, 0);
}

// A program folder without evacuation files gives an empty list and no message.
TEST(EvacDataReader, NoEvacuationFolderIsNoFailure)
{
    Folder f;
    f.Load();
    EXPECT_EQ(f.evac.EvacLocCount(), 0);
    EXPECT_TRUE(f.reporter.messages.isEmpty());
}

// The bytes become the middle one of three clearance tables, with good files before and after it.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

class DamagedClearanceFile : public testing::TestWithParam<DamagedCase> {};

// A damaged table is reported by its path and adds no records; the tables
// read before it stay, and loading stops there.
TEST_P(DamagedClearanceFile, AddsNoRecords)
{
    Folder f;
    f.Write("a.ctt", CttFile("LA", "Orleans", 2));
    f.Write("b.ctt", GetParam().bytes);
    f.Write("c.ctt", CttFile("LA", "Jefferson", 1));
    f.Write("d.fac", Crlf(QStringList{"1"} + FacBlock("MS", "A1", "S", kCat1Line)));
    f.Load();
    ASSERT_EQ(f.reporter.messages.size(), 1);
    EXPECT_TRUE(f.reporter.messages[0].startsWith("The file "));
    EXPECT_TRUE(f.reporter.messages[0].contains("b.ctt"));
    EXPECT_TRUE(f.reporter.messages[0].endsWith(" could not be found or had errors"));
    ASSERT_EQ(f.evac.EvacLocCount(), 2);
    // A count of 2 alone could hide a wrong mix of records, so the names confirm that both come
    // from a.ctt and none from the damaged or the later table.
    for (const EvacLocRec& l : f.evac.EvacLocs)
        EXPECT_EQ(l.LocName.trimmed(), "Orleans");
    // The facility file is sound, yet it is not read once a table has failed.
    EXPECT_EQ(f.evac.FacilitiesLoaded, 0);
}

QByteArray Truncated()
{
    // The last line, 70 to 79 with separators and line end, is exactly 40 bytes long. Cutting it
    // leaves a file that ends cleanly but lacks ten values of its second record.
    QByteArray b = CttFile("LA", "Plaquemines", 2);
    return b.left(b.size() - 40);
}

QByteArray NotANumber()
{
    // With a single record the text to replace occurs only once, so just one value is damaged.
    QByteArray b = CttFile("LA", "Plaquemines", 1);
    return b.replace(", 17,", ", 1 7x,");
}

// The count cases start from a bare header, where the only ,0 is the count itself. 40000 lies
// above 32767, the largest signed 16-bit number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedClearanceFile,
    testing::Values(DamagedCase{"ShorterThanItsHeader", Truncated()}, DamagedCase{"ItemNotANumber", NotANumber()},
                    DamagedCase{"NegativeCount", CttFile("LA", "Plaquemines", 0).replace(",0", ",-2")},
                    DamagedCase{"CountBeyond16Bits", CttFile("LA", "Plaquemines", 0).replace(",0", ",40000")}),
    [](const testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

// The sample tables shipped in the program folder read without a message
// and every record says it is sample data.
TEST(EvacDataReader, ShippedSampleTables)
{
    RecordingReporter reporter;
    EvacState evac;
    QString app = testsupport::SourceAppDir();
    // The path set at build time serves when the support code finds no program folder.
    if (app.isEmpty())
        app = QStringLiteral(EVAC_APPDIR_SRC);
    ASSERT_FALSE(app.isEmpty());
    // Empty county and state tables are enough, since the records are read without looking up a
    // position.
    GetEvacData(evac, app, {}, {}, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(evac.ClearanceFileCount, 9);
    EXPECT_EQ(evac.FacilityCount(), 3);
    // Three of the 21 locations are facilities, so the nine clearance tables supply the other 18.
    EXPECT_EQ(evac.EvacLocCount(), 21);
    EXPECT_EQ(evac.FacilitiesLoaded, -1);
    for (const EvacLocRec& l : evac.EvacLocs) {
        EXPECT_TRUE(l.EvacType.contains("SAMPLE DATA")) << l.LocName.toStdString();
        EXPECT_TRUE(l.Scenario.startsWith("SAMPLE") || l.Scenario.startsWith("SMP")) << l.Scenario.toStdString();
        EXPECT_TRUE(l.Sample) << l.LocName.toStdString();
    }
    // The timing lists of both kinds say so.
    EXPECT_TRUE(EvacListIsSample(evac, false));
    EXPECT_TRUE(EvacListIsSample(evac, true));
}

// Files without the mark are real study data: their list keeps the plain
// caption, also beside a sample facility file.
TEST(EvacDataReader, OnlyMarkedFilesAreSamples)
{
    Folder f;
    f.Write("AL003.ctt", CttFile("AL", "Baldwin", 2));
    // Only the second facility carries the sample mark, which makes it location 3, after two
    // county records and one plain facility.
    f.Write("fac.fac", Crlf(QStringList{"2"} + FacBlock("MS", "Harrison", "Normal", kCat1Line) +
                            FacBlock("LA", "Jefferson", "SMPL Hosp", kCat1Line, "SAMPLE DATA - nursing homes")));
    f.Load();
    ASSERT_EQ(f.evac.EvacLocCount(), 4);
    const bool expected[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.evac.EvacLocs[i].Sample, expected[i]) << i;
    // The second argument picks the list: false for counties, true for facilities. One marked
    // facility out of two is enough to mark the whole facility list.
    EXPECT_FALSE(EvacListIsSample(f.evac, false));
    EXPECT_TRUE(EvacListIsSample(f.evac, true));
}

}  // namespace
