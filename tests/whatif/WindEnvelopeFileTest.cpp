// The wind decay envelope files and their catalogue: reading whole files,
// the point total cutting a group, damaged files that leave nothing of
// their region, the three files numbered as one catalogue, a missing or
// damaged file stopping the load with its message, the 60-entry limit, and
// the identifiers and titles of the selection list.

#include <gtest/gtest.h>

#include "EnvelopeFixtures.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"
#include "whatif/WindEnvelopeFile.h"

using namespace whatiftest;

namespace {

void Write(const testsupport::TempAppDir& dir, const char* name, const QByteArray& bytes)
{
    testsupport::WriteAll(dir.File(QString::fromLatin1(name)), bytes);
}

// A parsed file comes back as an optional: a filled result holds one flat list of points plus the
// catalogue entries. Each point carries the wind, speed and contour of its group, so the groups
// can be told apart after the lists are joined.
TEST(WindEnvelopeFile, ReadsEveryGroupWithItsAttributes)
{
    const auto r = ParseWindEnvelopeFile(EnvelopeFileText(GulfFixture()));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Points.size(), 20u);
    EXPECT_EQ(r->MaxContour, 4);
    // Contour-1 groups only make catalogue entries, in file order.
    ASSERT_EQ(r->Envelopes.size(), 2u);
    EXPECT_EQ(r->Envelopes[0], std::make_pair(int16_t{125}, int16_t{12}));
    EXPECT_EQ(r->Envelopes[1], std::make_pair(int16_t{65}, int16_t{8}));
    // The 65/8 contour starts at index 8, after the eight points of the groups before it, so its
    // third point is at 8 + 2 = 10.
    const MEOWPointRec& p = r->Points[10];  // third point of the 65/8 contour
    EXPECT_FLOAT_EQ(p.Lat, 31);
    EXPECT_FLOAT_EQ(p.Lon, 87);
    EXPECT_EQ(p.MaxWind, 65);
    EXPECT_EQ(p.FwdSpeed, 8);
    EXPECT_EQ(p.Contour, 1);
}

TEST(WindEnvelopeFile, LineLayoutIsFree)
{
    // Line ends and commas both separate numbers here, and a line end followed by a comma counts
    // as one separator. The first header is split over two lines (100,10 then 1,3) and the third
    // point follows the break as 31,91. The last two string pieces are one line of the file, since
    // the compiler joins them.
    const QByteArray text =
        "  6 \r\n100,10\r\n1 , 3, 30,90 ,31,90\n,31,91\r\n100,10,2,3\r\n30.2,90.2,30.8,90.2,30.8,"
        "90.8\r\n";
    const auto r = ParseWindEnvelopeFile(text);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Points.size(), 6u);
    EXPECT_FLOAT_EQ(r->Points[2].Lon, 91);
    EXPECT_EQ(r->Points[5].Contour, 2);
}

TEST(WindEnvelopeFile, PointTotalStopsInsideAGroup)
{
    // The fixture holds 20 points, but the file is written with a total of 6. Reading must stop on
    // that count and not at the next group header.
    std::vector<EnvelopeGroup> g = GulfFixture();
    // 6 points: the first contour whole and two of the second; the rest of
    // the file (even unreadable text) is not read.
    const auto r = ParseWindEnvelopeFile(EnvelopeFileText(g, 6) + "garbage,,x\r\n");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Points.size(), 6u);
    EXPECT_EQ(r->Points[5].Contour, 2);
    // The second contour-1 group would start at point index 8, past the cut, so it makes no entry.
    EXPECT_EQ(r->Envelopes.size(), 1u);
}

TEST(WindEnvelopeFile, EmptyGroupStillMakesAnEntry)
{
    const auto r = ParseWindEnvelopeFile(EnvelopeFileText({{80, 10, 1, {}}, {95, 12, 1, Box(30, 80, 31, 81)}}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Points.size(), 4u);
    // The entry comes from the contour-1 header, not from its points: 80/10 has none and still
    // counts beside 95/12, which brings all four points.
    EXPECT_EQ(r->Envelopes.size(), 2u);
}

// The name serves twice: as the message of a failed check and, reworked, as part of the test's own
// name.
struct DamagedCase {
    const char* name;
    QByteArray text;
};

class DamagedEnvelopeFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedEnvelopeFile, GivesNothing)
{
    // Damage gives an empty optional and never a shorter list, so a caller cannot take half a
    // region for a whole one.
    EXPECT_FALSE(ParseWindEnvelopeFile(GetParam().text)) << GetParam().name;
}

// The malformed numbers hold capital letters O: 1OO in the wind and 9O in a longitude. A total of
// 40000 is refused because a signed 16-bit number ends at 32767. A total of 8 with only four
// points is damage too, unlike a total that cuts the file short. The last case repeats wind, speed
// and contour with a different box, so the key alone makes the duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEnvelopeFile,
    testing::Values(DamagedCase{"empty", ""}, DamagedCase{"total not a number", "abc\r\n"},
                    DamagedCase{"negative total", "-4\r\n"}, DamagedCase{"total over 16 bits", "40000\r\n"},
                    DamagedCase{"ends before the total", "8\r\n100,10,1,4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"ends inside a header", "4\r\n100,10\r\n"},
                    DamagedCase{"wind not a number", "4\r\n1OO,10,1,4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"wind over 16 bits", "4\r\n70000,10,1,4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"contour 0", "4\r\n100,10,0,4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"contour 7", "4\r\n100,10,7,4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"negative point count", "4\r\n100,10,1,-4\r\n30,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"latitude off the globe", "4\r\n100,10,1,4\r\n95,90\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"coordinate not a number", "4\r\n100,10,1,4\r\n30,9O\r\n31,90\r\n31,91\r\n30,91\r\n"},
                    DamagedCase{"same contour twice", EnvelopeFileText({{100, 10, 1, Box(30, 90, 31, 91)},
                                                                        {100, 10, 1, Box(32, 90, 33, 91)}})}),
    [](const testing::TestParamInfo<DamagedCase>& i) {
        std::string n = i.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "contour 0"
        // becomes contour_0. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(LoadMEOWFiles, NumbersTheEntriesAcrossTheThreeFiles)
{
    testsupport::TempAppDir dir;
    Write(dir, "gulf.mew", EnvelopeFileText(ManyEnvelopes(16)));
    // The second contour of 125/22 adds four points but no entry, so this file gives 8 points and
    // one entry.
    Write(dir, "se.mew", EnvelopeFileText({{125, 22, 1, Box(32, 79, 34, 81)}, {125, 22, 2, Box(32.5, 79.5, 33, 80)}}));
    Write(dir, "ne.mew", EnvelopeFileText({{80, 10, 1, Box(40, 72, 42, 74)}}));
    WindEnvelopeData d;
    d.MEOWBasin = 2;  // the selection is not the loader's
    RecordingReporter rep;
    LoadMEOWFiles(d, dir.Path(), rep);
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('\n').toStdString();
    // 16 Gulf entries, one SE and one NE make 18.
    EXPECT_EQ(d.MEOWCount, 18);
    // Entries count from 1 and slot 0 stays empty. An identifier is the region, three digits of
    // wind and two of speed: 65 and 10 give GULF06510.
    EXPECT_EQ(d.MEOWIds[1], "GULF06510");
    EXPECT_EQ(d.MEOWIds[16], "GULF08010");
    EXPECT_EQ(d.MEOWIds[17], "SEUS12522");
    EXPECT_EQ(d.MEOWIds[18], "NEUS08010");
    EXPECT_TRUE(d.MEOWIds[0].isEmpty());
    EXPECT_EQ(d.MEOWTitles[17].size(), kMEOWTitleLength);
    EXPECT_EQ(d.MEOWGulfCount, 64);
    EXPECT_EQ(d.MEOWSECount, 8);
    EXPECT_EQ(d.MEOWNECount, 4);
    // The SE file has contours 1 and 2 only, so this 4 is not the highest contour number; it
    // matches the four points of each box.
    EXPECT_EQ(d.MEOWSEMaxContour, 4);
    EXPECT_EQ(d.MEOWBasin, 2);
}

TEST(LoadMEOWFiles, FileNamesMatchWhateverTheirLetterCase)
{
    testsupport::TempAppDir dir;
    Write(dir, "GULF.MEW", EnvelopeFileText(GulfFixture()));
    // A file without groups is valid: it loads with no points and no message, and both entries
    // come from the Gulf file.
    Write(dir, "Se.Mew", EnvelopeFileText({}));
    Write(dir, "ne.mew", EnvelopeFileText({}));
    WindEnvelopeData d;
    RecordingReporter rep;
    LoadMEOWFiles(d, dir.Path(), rep);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(d.MEOWCount, 2);
}

// The three region counts are points, while entries is the length of the joined catalogue.
struct FailureCase {
    const char* name;
    QByteArray gulf, se, ne;  // "-" = no file
    const char* named;        // the file the message names
    int gulfCount, seCount, neCount, entries;
};

class LoadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, NamesTheFileAndLoadsEveryOther)
{
    const FailureCase& c = GetParam();
    testsupport::TempAppDir dir;
    const std::pair<const char*, QByteArray> files[] = {{"gulf.mew", c.gulf}, {"se.mew", c.se}, {"ne.mew", c.ne}};
    for (const auto& [name, text] : files)
        if (text != "-")
            Write(dir, name, text);
    WindEnvelopeData d;
    // An earlier load's arrays never survive into this one.
    d.MEOWNEPoints.resize(3);
    // Three is a count that no case expects, so leftovers would show in every case, above all in
    // the one without ne.mew, which must end at 0.
    d.MEOWNECount = 3;
    RecordingReporter rep;
    LoadMEOWFiles(d, dir.Path(), rep);
    ASSERT_EQ(rep.messages.size(), 1) << c.name;
    EXPECT_TRUE(rep.messages[0].startsWith("The file ")) << rep.messages[0].toStdString();
    // Only the start and the end of the message are checked, which leaves the text before the file
    // name open.
    EXPECT_TRUE(rep.messages[0].endsWith(QString::fromLatin1(c.named) + " could not be loaded or had errors"))
        << rep.messages[0].toStdString();
    EXPECT_EQ(d.MEOWGulfCount, c.gulfCount) << c.name;
    EXPECT_EQ(d.MEOWSECount, c.seCount) << c.name;
    EXPECT_EQ(d.MEOWNECount, c.neCount) << c.name;
    EXPECT_EQ(static_cast<int>(d.MEOWNEPoints.size()), c.neCount) << c.name;
    EXPECT_EQ(d.MEOWCount, c.entries) << c.name;
}

// One contour-1 box: each file made from it adds four points and one entry to the expected counts.
const QByteArray kOk = EnvelopeFileText({{100, 12, 1, Box(30, 80, 31, 81)}});

// In the last case the Gulf file fills 59 entries with 59 x 4 = 236 points. The two SE entries
// would reach 61, so neither stays, not even the one that would have fitted as number 60. NE then
// takes that place.
INSTANTIATE_TEST_SUITE_P(Cases, LoadFailure,
                         testing::Values(
                             // Fault: a missing gulf.mew kept se.mew and ne.mew from
                             // loading. Each region loads whole or not at all, on its own.
                             FailureCase{"gulf missing", "-", kOk, kOk, "gulf.mew", 0, 4, 4, 2},
                             FailureCase{"se damaged", EnvelopeFileText(GulfFixture()), "12\r\n100,10,1,4\r\n30,80\r\n",
                                         kOk, "se.mew", 20, 0, 4, 3},
                             FailureCase{"ne missing", kOk, kOk, "-", "ne.mew", 4, 4, 0, 2},
                             // 60 entries fit; the 61st fails its file (the region whole),
                             // and a later file that fits still loads.
                             FailureCase{"61st entry", EnvelopeFileText(ManyEnvelopes(59)),
                                         EnvelopeFileText(ManyEnvelopes(2, 130)), kOk, "se.mew", 236, 0, 4, 60}),
                         [](const testing::TestParamInfo<FailureCase>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST(LoadMEOWFiles, SixtyEntriesFit)
{
    testsupport::TempAppDir dir;
    Write(dir, "gulf.mew", EnvelopeFileText(ManyEnvelopes(59)));
    Write(dir, "se.mew", EnvelopeFileText({}));
    Write(dir, "ne.mew", kOk);
    WindEnvelopeData d;
    RecordingReporter rep;
    LoadMEOWFiles(d, dir.Path(), rep);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(d.MEOWCount, 60);
    // Number 60 is itself a valid index, because counting starts at 1.
    EXPECT_EQ(d.MEOWIds[60], "NEUS10012");
}

// The basin numbers run against the catalogue order: 3 is the Gulf, 2 the SE and 1 the NE coast,
// while the Gulf entries come first.
struct CatalogueCase {
    int basin, wind, speed;
    const char* id;
    const char* title;
};

class CatalogueText : public testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueText, IdAndTitle)
{
    const CatalogueCase& c = GetParam();
    EXPECT_EQ(MEOWCatalogueId(c.basin, c.wind, c.speed), QString::fromLatin1(c.id));
    EXPECT_EQ(MEOWCatalogueTitle(c.basin, c.wind, c.speed), QString::fromLatin1(c.title));
}

// The mph values are knots times about 1.15, rounded: 65 gives 74.8, shown as 75. Gulf columns
// have a fixed width, so 1000 kt (1151 mph) shows as 000 and 151. The SE and NE titles put a blank
// before the whole number instead, so a three-digit wind makes the line longer.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueText,
    testing::Values(CatalogueCase{3, 65, 8, "GULF06508",
                                  "Gulf Coast Approach -     Max Wind  65kt ( 75mph)     Forward Spd  8kt ( 9mph)"},
                    CatalogueCase{3, 125, 22, "GULF12522",
                                  "Gulf Coast Approach -     Max Wind 125kt (144mph)     Forward Spd 22kt (25mph)"},
                    // Wider numbers lose their leading digits in the Gulf columns.
                    CatalogueCase{3, 1000, 100, "GULF00000",
                                  "Gulf Coast Approach -     Max Wind 000kt (151mph)     Forward Spd 00kt (15mph)"},
                    CatalogueCase{2, 125, 22, "SEUS12522",
                                  "SE U.S.Coast Approach -   Max Wind  125kt ( 144mph)     Forward Spd  22kt ( 25mph)"},
                    CatalogueCase{1, 65, 8, "NEUS06508",
                                  "NE U.S.Coast Approach -   Max Wind  65kt ( 75mph)     Forward Spd  8kt ( 9mph)"}));

}  // namespace
