// The county shelter file: how lines fill the fields, the period roll-over,
// exact round trips, and files that cannot be read or written.

#include <unistd.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "shelters/ShelterFile.h"
#include "shelters/ShelterTestPrint.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::TempAppDir;
using testsupport::WriteAll;

QString Nuls(int n)
{
    return QString(n, QChar(0));
}

class ShelterFileFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(app.Path()).mkpath(QStringLiteral("shelters"))); }
    void Write(const QString& name, const QByteArray& bytes) { WriteAll(app.File("shelters/" + name), bytes); }
    QByteArray Read(const QString& name) const { return ReadAll(app.File("shelters/" + name)); }
    bool Load(const QString& name) { return LoadShelterFile(state, app.Path(), name, reporter); }
    bool LoadAt(const QString& name, const QDateTime& now)
    {
        return LoadShelterFile(state, app.Path(), name, reporter, now);
    }
    void SetSavedAt(const QString& name, const QDateTime& when)
    {
        QFile f(app.File("shelters/" + name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    bool Save(const QString& name) { return SaveShelterFile(state, app.Path(), name, reporter); }

    TempAppDir app;
    SheltersState state;
    RecordingReporter reporter;
};

// A shelter file as the editor writes it, with two shelters.
QByteArray TwoShelterFile()
{
    return "State/County FIPS: FL086\r\nCounty: Miami-Dade\r\n"
           "Facility Name: North High School\r\nStreet Address: 12 Main St\r\nCity/ZIP: Miami 33101\r\n"
           "Capacity: 250\r\nOpen: Yes\r\nPopulation: 100\r\nNew Registers: 10\r\nRegisters Prev Tot: 50\r\n"
           "Registers Total:  60\r\nMeals This Period: 20\r\nMeals Prev Tot: 100\r\nMeals Total:  120\r\n"
           "Facility Name: South Gym\r\nCapacity: 500\r\nOpen: No\r\n";
}

TEST_F(ShelterFileFixture, EmptyFileLoadsNoShelterAndSavesTheCountyLinesWithoutNuls)
{
    Write("FL086.SHL", "");
    ASSERT_FALSE(Load("FL086.SHL"));
    EXPECT_EQ(state.ShelterCount, 0);
    EXPECT_EQ(state.Shelters.size(), 301u);
    EXPECT_EQ(state.Shelters[1], ShelterRec());
    ASSERT_TRUE(Save("FL086.SHL"));
    EXPECT_EQ(Read("FL086.SHL"), QByteArray("State/County FIPS: \r\nCounty: \r\n"));
}

// Fault: a file of other text (bytes of a damaged disk, another program's
// file named .SHL) loaded as a county without shelters, without a word, and
// the editor's next save replaced it with an empty list. Such a file now
// fails to load with the message naming it; the file and the shelters held
// stay as they were.
TEST_F(ShelterFileFixture, TextWithoutAnyKeyIsNoShelterFile)
{
    Write("FL086.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL086.SHL"));
    const QByteArray other("\x8f\x01garbage\r\nno key here\r\n\xff\xfe\r\n");
    Write("FL011.SHL", other);
    reporter.messages.clear();
    EXPECT_TRUE(Load("FL011.SHL"));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages.first(), QStringLiteral("The file ") + app.File("shelters/FL011.SHL") +
                                             QStringLiteral(" could not be found or loaded"));
    EXPECT_EQ(Read("FL011.SHL"), other);
    EXPECT_EQ(state.ShelterCount, 2);
    // Blank lines alone are an empty file.
    Write("FL011.SHL", "\r\n  \r\n");
    EXPECT_FALSE(Load("FL011.SHL"));
    EXPECT_EQ(state.ShelterCount, 0);
}

// Lines after "Facility Name: X" and what they leave in the first shelter.
struct LineCase {
    const char* name;
    QStringList lines;
    QString ShelterRec::*field;
    QString expected;  // before fitting to the field's width
};

class LineFillsField : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFillsField, Case)
{
    const LineCase& c = GetParam();
    std::vector<ShelterRec> recs;
    int16_t count = 0;
    ASSERT_TRUE(ParseShelterLines(c.lines, recs, count));
    ASSERT_GE(count, 1);
    EXPECT_EQ(recs[1].*c.field, FitField(c.expected, FieldWidth(c.field)));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineFillsField,
    ::testing::Values(
        LineCase{"CountyLinesAfterTheShelters",
                 {"Facility Name: A", "State/County FIPS: FL086", "County: Miami-Dade"},
                 &ShelterRec::CountyCode,
                 "FL086"},
        LineCase{"LowerCaseCountyLine", {"facility name: A", "county fips: fl086"}, &ShelterRec::CountyCode, "fl086"},
        LineCase{"CityWrittenKey", {"Facility Name: A", "City/ZIP: Miami"}, &ShelterRec::CityZip, "Miami"},
        LineCase{"CityShortKey", {"Facility Name: A", " zip : Miami"}, &ShelterRec::CityZip, "Miami"},
        LineCase{"KeyMustBeTheWholeTextBeforeTheColon",
                 {"Facility Name: A", "City, Town / Zip: Miami"},
                 &ShelterRec::CityZip,
                 Nuls(30)},
        LineCase{"FipsLineIsNotTheCountyName",
                 {"Facility Name: A", "State/County FIPS: FL086"},
                 &ShelterRec::CountyName,
                 Nuls(20)},
        LineCase{"KeyInsideAValueStaysInTheValue",
                 {"Facility Name: A", "Hazards: Open: flood zone"},
                 &ShelterRec::Hazards,
                 "Open: flood zone"},
        LineCase{"KeyInsideAValueFillsNoOtherFieldOpen",
                 {"Facility Name: A", "Hazards: Open: flood zone"},
                 &ShelterRec::OpenStatus,
                 Nuls(5)},
        LineCase{"KeyInsideAValueFillsNoOtherFieldCapacity",
                 {"Facility Name: A", "Capacity: 250", "Special Needs: capacity: 40 cots"},
                 &ShelterRec::Capacity,
                 "250"},
        LineCase{"TotalStaffIsNotArcStaff",
                 {"Facility Name: A", "ARC Staff: 4", "Total Staff: 9"},
                 &ShelterRec::ArcStaff,
                 "4"},
        LineCase{"ValueIsAfterTheFirstColon", {"Facility Name: Gym: North"}, &ShelterRec::FacilityName, "Gym: North"},
        LineCase{"LongNameIsCut", {"Facility Name: " + QString(35, 'x')}, &ShelterRec::FacilityName, QString(30, 'x')},
        LineCase{"ShortNameIsPadded", {"Facility Name:   Gym  "}, &ShelterRec::FacilityName, "Gym"},
        LineCase{"PeriodRegistrationsStartAtZero",
                 {"Facility Name: A", "New Registers: 25"},
                 &ShelterRec::NewRegisters,
                 "0"},
        LineCase{
            "PeriodMealsStartAtZero", {"Facility Name: A", "Meals This Period: 7"}, &ShelterRec::MealsThisPeriod, "0"},
        LineCase{"NulsInAValueStay",
                 {"Facility Name: A", QStringLiteral("Capacity: 12") + QChar(0) + QChar(0)},
                 &ShelterRec::Capacity,
                 QStringLiteral("12") + QChar(0) + QChar(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelterFileFixture, OnlyFacilityNameKeysBeginShelters)
{
    Write("FL086.SHL",
          "State/County FIPS: FL086\r\nCounty: Miami-Dade\r\nFacility Name: A\r\nFACILITY NAME list\r\n"
          "Hazards: near the facility name: sign\r\n");
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_EQ(state.ShelterCount, 1);
    ASSERT_TRUE(Save("FL086.SHL"));
    EXPECT_EQ(SplitLines(Read("FL086.SHL")).size(), 2 + 29);
}

// Notes that hold another field's key, saved and read again, leave every
// other field and every other shelter as it was; never-filled fields are
// written as blanks, so the file holds no NUL byte.
TEST_F(ShelterFileFixture, NotesWithKeysRoundTripWithoutTouchingOtherFields)
{
    Write("FL086.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL086.SHL"));
    StoreField(state.Shelters[1], &ShelterRec::SpecialNeeds, "capacity: 40 cots");
    StoreField(state.Shelters[2], &ShelterRec::Hazards, "Open: flood zone; Population: none");
    ASSERT_TRUE(Save("FL086.SHL"));
    EXPECT_FALSE(Read("FL086.SHL").contains('\0'));
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_EQ(state.ShelterCount, 2);
    EXPECT_EQ(TrimBlanks(state.Shelters[1].Capacity), "250");
    EXPECT_EQ(TrimBlanks(state.Shelters[1].SpecialNeeds), "capacity: 40 cots");
    EXPECT_EQ(TrimBlanks(state.Shelters[2].Capacity), "500");
    EXPECT_EQ(TrimBlanks(state.Shelters[2].OpenStatus), "No");
    EXPECT_EQ(TrimBlanks(state.Shelters[2].Population), "");
    EXPECT_EQ(TrimBlanks(state.Shelters[2].Hazards), "Open: flood zone; Population: none");
}

TEST_F(ShelterFileFixture, LinesBeforeTheFirstShelterFillTheSpareAndAreNotWritten)
{
    Write("FL086.SHL", "Capacity: 250\r\nFacility Name: A\r\nCapacity: 40\r\n");
    ASSERT_FALSE(Load("FL086.SHL"));
    EXPECT_EQ(state.Shelters[0].Capacity, FitField("250", 6));
    EXPECT_EQ(state.Shelters[1].Capacity, FitField("40", 6));
    ASSERT_TRUE(Save("FL086.SHL"));
    EXPECT_FALSE(Read("FL086.SHL").contains("250"));
}

TEST_F(ShelterFileFixture, SavedTotalsBecomeThePreviousTotalsOfTheNextPeriod)
{
    Write("FL086.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_TRUE(Save("FL086.SHL"));
    ASSERT_FALSE(LoadAt("FL086.SHL", QDateTime::currentDateTime().addSecs(6 * 3600)));
    const ShelterRec& s = state.Shelters[1];
    EXPECT_EQ(s.RegistersPrevTotal, FitField("60", 6));
    EXPECT_EQ(s.NewRegisters, FitField("0", 6));
    EXPECT_EQ(s.RegistersTotal, FitField("60", 6));
    EXPECT_EQ(s.MealsPrevTotal, FitField("120", 6));
    EXPECT_EQ(s.MealsThisPeriod, FitField("0", 6));
    EXPECT_EQ(s.MealsTotal, FitField("120", 6));
}

// Loading again in the period of the save (the editor opened twice between
// two reports) keeps the period's counts; a load in a later period begins
// the next one.
TEST_F(ShelterFileFixture, PeriodCountsLastUntilTheNextReportingPeriod)
{
    const QDate day(2026, 9, 14);
    const struct {
        const char* name;
        QDateTime saved, loaded;
        bool samePeriod;
    } cases[] = {
        {"noon period", QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(15, 59)), true},
        {"noon to 6 PM", QDateTime(day, QTime(15, 59)), QDateTime(day, QTime(16, 0)), false},
        {"midnight across the date", QDateTime(day, QTime(23, 0)), QDateTime(day.addDays(1), QTime(3, 0)), true},
        {"midnight to 6 AM", QDateTime(day, QTime(3, 59)), QDateTime(day, QTime(4, 0)), false},
        {"a day later", QDateTime(day, QTime(12, 0)), QDateTime(day.addDays(1), QTime(12, 0)), false},
    };
    for (const auto& c : cases) {
        Write("FL086.SHL", TwoShelterFile());
        ASSERT_FALSE(Load("FL086.SHL"));
        ASSERT_TRUE(Save("FL086.SHL"));
        SetSavedAt("FL086.SHL", c.saved);
        ASSERT_FALSE(LoadAt("FL086.SHL", c.loaded)) << c.name;
        const ShelterRec& s = state.Shelters[1];
        EXPECT_EQ(TrimBlanks(s.NewRegisters), c.samePeriod ? "10" : "0") << c.name;
        EXPECT_EQ(TrimBlanks(s.RegistersPrevTotal), c.samePeriod ? "50" : "60") << c.name;
        EXPECT_EQ(TrimBlanks(s.RegistersTotal), "60") << c.name;
        EXPECT_EQ(TrimBlanks(s.MealsThisPeriod), c.samePeriod ? "20" : "0") << c.name;
        EXPECT_EQ(TrimBlanks(s.MealsPrevTotal), c.samePeriod ? "100" : "120") << c.name;
        // The second shelter has no period counts: its empty previous
        // totals stay empty either way.
        EXPECT_EQ(TrimBlanks(state.Shelters[2].RegistersPrevTotal), "") << c.name;
    }
}

TEST_F(ShelterFileFixture, LoadAndSaveWithoutEditsPadsEveryValueAndReloadsTheSame)
{
    Write("FL086.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_EQ(state.ShelterCount, 2);
    ASSERT_TRUE(Save("FL086.SHL"));
    const QByteArray bytes = Read("FL086.SHL");
    const QList<QByteArray> lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 2 + 29 * 2);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(lines[0], "State/County FIPS: FL086");
    EXPECT_EQ(lines[1], "County: Miami-Dade");
    EXPECT_EQ(lines[2], "Facility Name: North High School             ");
    EXPECT_EQ(lines[2 + 18], "Registers Prev Tot: 60    ");  // the total, padded to six
    // Once every line has been written, a period without edits writes the
    // same bytes again.
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_TRUE(Save("FL086.SHL"));
    const QByteArray second = Read("FL086.SHL");
    ASSERT_FALSE(Load("FL086.SHL"));
    ASSERT_TRUE(Save("FL086.SHL"));
    EXPECT_EQ(Read("FL086.SHL").toStdString(), second.toStdString());
}

TEST_F(ShelterFileFixture, LoneCrEndsALineAndTheFileNameIsFoundInAnyCase)
{
    Write("fl086.shl", "State/County FIPS: FL086\rFacility Name: A\rCapacity: 9\r");
    ASSERT_FALSE(Load("FL086.SHL"));
    EXPECT_EQ(state.ShelterCount, 1);
    EXPECT_EQ(state.Shelters[1].Capacity, FitField("9", 6));
}

// Files that cannot be read leave what was loaded before.
struct BadLoad {
    const char* name;
    QString fileName;
    QByteArray content;  // empty: the file is not written
};

class ShelterLoadFails : public ShelterFileFixture, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(ShelterLoadFails, KeepsTheShelterLoadedBefore)
{
    Write("FL057.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL057.SHL"));
    const std::vector<ShelterRec> before = state.Shelters;
    const BadLoad& c = GetParam();
    if (!c.content.isEmpty())
        Write(c.fileName, c.content);
    EXPECT_TRUE(Load(c.fileName));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              "The file " + ShelterFilePath(app.Path(), c.fileName) + " could not be found or loaded");
    EXPECT_TRUE(state.Shelters == before);
    EXPECT_EQ(state.ShelterCount, 2);
}

QByteArray TooManyShelters()
{
    QByteArray b;
    for (int i = 0; i <= kMaxShelters; ++i)
        b += "Facility Name: x\r\n";
    return b;
}

INSTANTIATE_TEST_SUITE_P(Files, ShelterLoadFails,
                         ::testing::Values(BadLoad{"Missing", "FL099.SHL", {}},
                                           BadLoad{"MoreSheltersThanTheCountHolds", "FL086.SHL", TooManyShelters()},
                                           BadLoad{"NameLeavingTheFolder", "../FL086.SHL", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShelterFileFolder, SaveWithoutASheltersFolderFailsAndCreatesNothing)
{
    TempAppDir app;
    SheltersState state;
    state.Shelters = NewShelterArray(0);
    state.ShelterCount = 1;
    RecordingReporter reporter;
    EXPECT_FALSE(SaveShelterFile(state, app.Path(), "FL086.SHL", reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].endsWith(" could not be saved to disk - No such file or directory"))
        << reporter.messages[0].toStdString();
    EXPECT_FALSE(QDir(app.File("shelters")).exists());
}

TEST_F(ShelterFileFixture, ReadOnlyFileIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    Write("FL086.SHL", TwoShelterFile());
    QFile::setPermissions(app.File("shelters/FL086.SHL"), QFile::ReadOwner);
    state.Shelters = NewShelterArray(0);
    state.ShelterCount = 1;
    EXPECT_FALSE(Save("FL086.SHL"));
    EXPECT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(Read("FL086.SHL"), TwoShelterFile());
}

TEST_F(ShelterFileFixture, SaveUnderANameLeavingTheFolderWritesNothing)
{
    state.Shelters = NewShelterArray(0);
    state.ShelterCount = 1;
    EXPECT_FALSE(Save("../FL086.SHL"));
    EXPECT_EQ(reporter.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(app.File("FL086.SHL")));
}

// Which shelters make a file a sample set: the word SAMPLE in capitals in a
// shelter's name, contact or descriptive fields; never in its address.
struct SampleCase {
    const char* name;
    QString ShelterRec::*field;
    const char* text;
    bool sample;
};

class ShelterSampleMark : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ShelterSampleMark, Case)
{
    const SampleCase& c = GetParam();
    // A real shelter first: one marked shelter among real ones is enough.
    std::vector<ShelterRec> recs = NewShelterArray(2);
    StoreField(recs[1], &ShelterRec::FacilityName, "North High School");
    StoreField(recs[1], &ShelterRec::Hazards, "Storm surge zone B");
    StoreField(recs[2], c.field, QLatin1String(c.text));
    EXPECT_EQ(ShelterSetIsSample(recs, 2), c.sample);
    EXPECT_FALSE(ShelterSetIsSample(recs, 1)) << "the marked shelter is not counted";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ShelterSampleMark,
    ::testing::Values(SampleCase{"ShippedHazards", &ShelterRec::Hazards,
                                 "SAMPLE DATA - illustrative, not a real shelter", true},
                      SampleCase{"ShippedName", &ShelterRec::FacilityName, "SAMPLE Shelter 4", true},
                      SampleCase{"ShippedContact", &ShelterRec::ContactName, "SAMPLE Contact 4", true},
                      SampleCase{"SpecialNeeds", &ShelterRec::SpecialNeeds, "(SAMPLE)", true},
                      SampleCase{"NotInCapitals", &ShelterRec::Hazards, "Sample data", false},
                      SampleCase{"AnotherWord", &ShelterRec::FacilitiesAvailable, "SAMPLES of water kept", false},
                      SampleCase{"StreetNamedSample", &ShelterRec::StreetAddress, "1200 W SAMPLE RD", false},
                      SampleCase{"CityOfTheStreet", &ShelterRec::CityZip, "SAMPLE RD POMPANO 33064", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped parish files are read as a sample set; a real file read after
// them is not, and a file that fails to load leaves the mark of the shelters
// still held.
TEST_F(ShelterFileFixture, TheShippedFilesReadAsASampleSet)
{
    for (const char* name : {"LA051.SHL", "LA071.SHL"}) {
        ASSERT_TRUE(QFile::copy(testsupport::SourceAppDir() + "/shelters/" + name, app.File("shelters/") + name));
        state.Sample = false;
        ASSERT_FALSE(Load(name)) << name;
        EXPECT_TRUE(state.Sample) << name;
    }
    EXPECT_TRUE(Load("FL099.SHL"));
    EXPECT_TRUE(state.Sample) << "the sample shelters are still the ones held";
    Write("FL086.SHL", TwoShelterFile());
    ASSERT_FALSE(Load("FL086.SHL"));
    EXPECT_FALSE(state.Sample);
    // A save keeps the file as it was: the mark is the records' own text.
    ASSERT_FALSE(Load("LA051.SHL"));
    const QByteArray shipped = Read("LA051.SHL");
    ASSERT_TRUE(Save("LA051.SHL"));
    ASSERT_FALSE(Load("LA051.SHL"));
    EXPECT_TRUE(state.Sample);
    EXPECT_EQ(Read("LA051.SHL"), shipped);
}

}  // namespace

namespace {

// The program never makes the shelters folder itself: the shipped program
// folder has it, with the sample parish files, so that the first county file
// can be written; without the sample files the folder is still there.
TEST(ShippedProgramFolder, HoldsTheSheltersFolderTheFirstFileCanBeSavedIn)
{
    TempAppDir app(true);
    QStringList shipped = QDir(app.File("shelters")).entryList({"*.shl", "*.SHL"}, QDir::Files, QDir::Name);
    EXPECT_EQ(shipped, (QStringList{"LA051.SHL", "LA071.SHL"}));
    for (const QString& f : shipped)
        ASSERT_TRUE(QFile::remove(app.File("shelters/" + f)));
    SheltersState state;
    state.Shelters = NewShelterArray(0);
    StoreField(state.Shelters[1], &ShelterRec::CountyCode, "FL086");
    state.ShelterCount = 1;
    RecordingReporter reporter;
    EXPECT_TRUE(SaveShelterFile(state, app.Path(), "FL086.SHL", reporter));
    EXPECT_TRUE(reporter.messages.isEmpty());
}

}  // namespace
