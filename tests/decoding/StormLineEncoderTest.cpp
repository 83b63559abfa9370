// Encoding of decoded values into storm-file lines and the completion of
// missing wind radii.

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/StormLineEncoder.h"

namespace {
// Checks EncodeDecodedLine, CompleteRadii, AdvisoryStormFileName and AdvisoryStormType against
// hand-worked values. The line tests start from one valid set of values, change what they are
// about, encode it and read single bytes back by their 1-based position. A byte holds its value
// plus 32, so the reader goes through unsigned char: 130 is stored as 162, which a signed char
// would turn negative. The remaining tests call their function directly, mostly from tables of
// cases.
int At(const QByteArray& line, int position)
{
    return static_cast<unsigned char>(line[position - 1]) - 32;
}

// Gives every point its own wind, latitude and longitude, so a byte read from the wrong point
// shows up as a wrong number. The radii and probabilities are left as the struct sets them; tests
// that need them fill them in.
DecodedLineValues Sample()
{
    DecodedLineValues v;
    v.AdvyNumber = 26;
    v.StormType = 3;
    v.Month = 8;
    v.Day = 29;
    v.Hour = 9;
    v.Pressure = 915;
    for (int p = 0; p < kAdvyPointCount; ++p) {
        v.Wind[p] = 130 - 10 * p;
        v.Lat[p] = 28.8f + p;
        v.Lon[p] = 89.6f - p;
    }
    v.MoveDir = 360;
    v.MoveSpeed = 13;
    return v;
}
}  // namespace

// A 0 in the "before" arrays is a missing radius. A 0 in the "after" arrays means it could not be
// completed.
struct RadiusCase {
    const char* label;
    // points 0 and 1, quadrant NE: 64, 50, 34 before and after
    std::array<int, 3> p0, p1, p0After, p1After;
};

// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const RadiusCase& c, std::ostream* os)
{
    *os << c.label;
}

class RadiusCompletion : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(RadiusCompletion, FillsFromProportions)
{
    const RadiusCase& c = GetParam();
    // The braces zero the tables, so every point and quadrant not set below counts as missing.
    RadiusTable r64{}, r50{}, r34{};
    r64[0][0] = c.p0[0], r50[0][0] = c.p0[1], r34[0][0] = c.p0[2];
    r64[1][0] = c.p1[0], r50[1][0] = c.p1[1], r34[1][0] = c.p1[2];
    // Works in place on all three tables together, because a gap in one is filled from proportions
    // between the others, including those of an earlier point.
    CompleteRadii(r64, r50, r34);
    EXPECT_EQ((std::array<int, 3>{r64[0][0], r50[0][0], r34[0][0]}), c.p0After);
    EXPECT_EQ((std::array<int, 3>{r64[1][0], r50[1][0], r34[1][0]}), c.p1After);
}

// In the second case the 34-kt radius of 50 is smaller than the 50-kt radius of 60 and is replaced
// by twice the latter, 120. In the last, 25 / 20 = 1.25 times 10 gives 12.5, which goes to the
// even 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadiusCompletion,
    ::testing::Values(
        // The 50/64 proportion of point 0 (2.5) fills point 1's 50-kt radius,
        // its 34/50 proportion (1.6) the 34-kt radius.
        RadiusCase{"LearntAtAnEarlierPoint", {40, 100, 160}, {20, 0, 0}, {40, 100, 160}, {20, 50, 80}},
        RadiusCase{"ThirtyFourBelowFifty", {0, 60, 50}, {0, 0, 0}, {0, 60, 120}, {0, 0, 0}},
        // With nothing learnt a lone 64-kt radius doubles into the 50-kt one
        // and leaves the 34-kt radius 0.
        RadiusCase{"OnlySixtyFour", {25, 0, 0}, {0, 0, 0}, {25, 50, 0}, {0, 0, 0}},
        RadiusCase{"HalfRoundsToEven", {0, 20, 25}, {0, 10, 0}, {0, 20, 25}, {0, 10, 12}}),
    [](const ::testing::TestParamInfo<RadiusCase>& info) { return std::string(info.param.label); });

TEST(StormLineEncoder, LaysOutEveryPosition)
{
    DecodedLineValues v = Sample();
    v.R64[0] = {90, 90, 50, 80};
    v.R50[0] = {110, 100, 75, 100};
    v.R34[0] = {200, 200, 150, 182};
    const auto line = EncodeDecodedLine(v);
    // ASSERT leaves the test here; the reads below would otherwise dereference an empty result.
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 253);
    EXPECT_EQ(At(*line, 1), 1);
    EXPECT_EQ(At(*line, 2), 26);
    EXPECT_EQ(At(*line, 3), 3);
    EXPECT_EQ((std::array<int, 3>{At(*line, 4), At(*line, 5), At(*line, 6)}), (std::array<int, 3>{8, 29, 9}));
    // Pressure takes two bytes, hundreds and remainder, as 915 is too large for one.
    EXPECT_EQ(At(*line, 7), 9);
    EXPECT_EQ(At(*line, 8), 15);
    // Point 0: wind, 28.8 N as 28 and 80, 89.6 W as 89 and 60, radii / 5.
    EXPECT_EQ(At(*line, 9), 130);
    EXPECT_EQ(At(*line, 10), 28);
    // The hundredths have to be rounded: 28.8f is slightly below 28.8, and cutting it off would
    // give 79.
    EXPECT_EQ(At(*line, 11), 80);
    EXPECT_EQ(At(*line, 12), 89);
    EXPECT_EQ(At(*line, 13), 60);
    EXPECT_EQ(At(*line, 14), 18);
    EXPECT_EQ(At(*line, 21), 20);  // 34-kt NE 200
    EXPECT_EQ(At(*line, 25), 36);  // 182 nm kept to 180
    // +12 h begins at 26, +72 h at 94, +96 h at 218, +120 h at 235.
    EXPECT_EQ(At(*line, 26), 120);
    // Winds fall by 10 a point, so 80 identifies point 5, and with 17 positions a point it starts
    // at 9 + 5 * 17 = 94. The last two points break this stride, standing after the probability
    // and warning block.
    EXPECT_EQ(At(*line, 94), 80);
    EXPECT_EQ(At(*line, 218), 70);
    EXPECT_EQ(At(*line, 235), 60);
    EXPECT_EQ(At(*line, 236), 35);
    // No probabilities: 101 then blanks; no watches or warnings.
    EXPECT_EQ(At(*line, 111), 101);
    // mid() counts from 0, so this covers positions 112 to 217. A blank is byte 32 and reads back
    // as 0.
    EXPECT_EQ(line->mid(111, 217 - 111), QByteArray(217 - 111, ' '));
    // Outlook points without radii: twelve blanks.
    EXPECT_EQ(line->mid(217 + 5, 12), QByteArray(12, ' '));
    // Index 234 is position 235; the 5 skips the point's wind and its four latitude and longitude
    // bytes.
    EXPECT_EQ(line->mid(234 + 5, 12), QByteArray(12, ' '));
    // Direction is stored in tens of degrees: 360 / 10.
    EXPECT_EQ(At(*line, 252), 36);
    EXPECT_EQ(At(*line, 253), 13);
}

TEST(StormLineEncoder, ProbabilitiesInSiteOrder)
{
    DecodedLineValues v = Sample();
    v.HasProbs = true;
    // Sites are numbered from 1 and site s lands at position 110 + s, so site 8 is read at 118 and
    // site 63 at 173.
    v.Probs[1] = 5;
    v.Probs[8] = 45;
    v.Probs[63] = 1;
    const auto line = EncodeDecodedLine(v);
    ASSERT_TRUE(line);
    EXPECT_EQ(At(*line, 111), 5);
    EXPECT_EQ(At(*line, 118), 45);
    EXPECT_EQ(At(*line, 173), 1);
}

struct ValueCase {
    const char* label;
    int pressure;
    int dir;
    float lat;
    std::array<int, 5> expected;  // positions 7, 8, 252, 10, 11
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.label;
}

class StormLineValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StormLineValues, EncodeAsStored)
{
    const ValueCase& c = GetParam();
    DecodedLineValues v = Sample();
    v.Pressure = c.pressure;
    v.MoveDir = c.dir;
    v.Lat[0] = c.lat;
    const auto line = EncodeDecodedLine(v);
    ASSERT_TRUE(line);
    EXPECT_EQ((std::array<int, 5>{At(*line, 7), At(*line, 8), At(*line, 252), At(*line, 10), At(*line, 11)}),
              c.expected);
}

// Direction is cut, not rounded: 295 gives 29. Latitude 25.999 keeps 25 whole degrees while its
// fraction rounds to 100 hundredths, with no carry into the degrees.
INSTANTIATE_TEST_SUITE_P(Cases, StormLineValues,
                         ::testing::Values(ValueCase{"Pressure987", 987, 295, 25.1f, {9, 87, 29, 25, 10}},
                                           ValueCase{"Pressure1003", 1003, 0, 25.1f, {10, 3, 0, 25, 10}},
                                           ValueCase{"Pressure850", 850, 10, 25.999f, {8, 50, 1, 25, 100}},
                                           // No pressure in the text: two blanks, read back as 0.
                                           ValueCase{"NoPressure", 0, 360, 10.0f, {0, 0, 36, 10, 0}}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.label); });

TEST(StormLineEncoder, RefusesWhatDoesNotFit)
{
    struct Case {
        const char* what;
        void (*change)(DecodedLineValues&);
    };
    // Each text is also the exact message expected from the encoder. The largest value a byte can
    // hold is 223, since 223 + 32 = 255; a radius is divided by 5 first, so 1120 becomes 224 and
    // is refused.
    const Case cases[] = {
        {"34-kt radius 1120", [](DecodedLineValues& v) { v.R34[2][1] = 1120; }},
        {"longitude 224", [](DecodedLineValues& v) { v.Lon[0] = 224.0f; }},
        {"wind 224", [](DecodedLineValues& v) { v.Wind[7] = 224; }},
        {"advisory number 224", [](DecodedLineValues& v) { v.AdvyNumber = 224; }},
        {"pressure 1224", [](DecodedLineValues& v) { v.Pressure = 1224; }},
        {"64-kt radius -5", [](DecodedLineValues& v) { v.R64[0][0] = -5; }},
        // The sign of a southern latitude would be lost.
        {"latitude -25.9", [](DecodedLineValues& v) { v.Lat[3] = -25.9f; }},
        {"longitude -80.5", [](DecodedLineValues& v) { v.Lon[1] = -80.5f; }},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps the change under test the only reason for a refusal.
        DecodedLineValues v = Sample();
        c.change(v);
        QString what;
        EXPECT_FALSE(EncodeDecodedLine(v, &what)) << c.what;
        EXPECT_EQ(what, QString::fromLatin1(c.what));
    }
    DecodedLineValues v = Sample();
    // The largest radius that fits: 1119 / 5 is cut to 223.
    v.R34[2][1] = 1119;
    EXPECT_TRUE(EncodeDecodedLine(v));
}

struct FileNameCase {
    const char* name;
    AdvisoryHeadline headline;
    const char* year;
    // Empty when no file name can be formed, as with a year that is not all digits or a name
    // starting with a digit.
    const char* file;
};

void PrintTo(const FileNameCase& c, std::ostream* os)
{
    *os << c.name << " " << c.year;
}

class AdvisoryFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(AdvisoryFileName, FollowsTheStormFilePattern)
{
    const FileNameCase& c = GetParam();
    DecodedAdvisory a;
    a.StormName = QString::fromLatin1(c.name);
    a.Headline = c.headline;
    a.YearText = QString::fromLatin1(c.year);
    EXPECT_EQ(AdvisoryStormFileName(a), QString::fromLatin1(c.file));
}

using H = AdvisoryHeadline;
// For a depression or potential cyclone a number word gives Z and two digits, and a basin suffix
// such as "-E" is dropped. "THIRTY-ONE" is not taken as a number and falls back to its first
// letter, like an ordinary name.
INSTANTIATE_TEST_SUITE_P(Cases, AdvisoryFileName,
                         ::testing::Values(FileNameCase{"KATRINA", H::Hurricane, "2005", "K_2005.STM"},
                                           FileNameCase{"TWELVE", H::Depression, "2005", "Z12_2005.STM"},
                                           FileNameCase{"TWELVE-E", H::Depression, "2005", "Z12_2005.STM"},
                                           FileNameCase{"TWENTY-ONE-C", H::Depression, "2005", "Z21_2005.STM"},
                                           FileNameCase{"THIRTY-ONE", H::Depression, "2005", "T_2005.STM"},
                                           FileNameCase{"ALPHA", H::TropicalStorm, "2005", "A_2005.STM"},
                                           // A named depression keeps the storm's file.
                                           FileNameCase{"KATRINA", H::Depression, "2005", "K_2005.STM"},
                                           // Before genesis: the file of the depression of that number.
                                           FileNameCase{"NINE", H::PotentialCyclone, "2017", "Z09_2017.STM"},
                                           FileNameCase{"HARVEY", H::Remnants, "2017", "H_2017.STM"},
                                           FileNameCase{"DORIAN", H::PostTropical, "2019", "D_2019.STM"},
                                           // A number word of a named system is a name.
                                           FileNameCase{"NINE", H::TropicalStorm, "2017", "N_2017.STM"},
                                           FileNameCase{"KATRINA", H::Hurricane, "20/5", ""},
                                           FileNameCase{"9ABC", H::Hurricane, "2005", ""}),
                         [](const ::testing::TestParamInfo<FileNameCase>& info) {
                             // The index keeps test names unique, as KATRINA and NINE occur more
                             // than once; hyphens go because GoogleTest does not allow them in
                             // names.
                             return std::to_string(info.index) + '_' +
                                    QString::fromLatin1(info.param.name).remove('-').toStdString();
                         });

TEST(AdvisoryStormType, FollowsTheHeadline)
{
    DecodedAdvisory a;
    const std::pair<AdvisoryHeadline, int> byWord[] = {
        {H::Depression, 1}, {H::TropicalStorm, 2}, {H::Hurricane, 3}, {H::PotentialCyclone, 1}, {H::Other, 2}};
    for (const auto& [h, type] : byWord) {
        a.Headline = h;
        EXPECT_EQ(AdvisoryStormType(a), type);
    }
    // Systems that are no longer tropical cyclones by their wind.
    const std::pair<int, int> byWind[] = {{30, 1}, {34, 2}, {63, 2}, {64, 3}};
    // The winds sit on both sides of the 64-kt limit and at 34 kt, where type 2 begins; both
    // headlines must give the same type.
    for (const auto& [wind, type] : byWind) {
        a.Wind[0] = wind;
        a.Headline = H::Remnants;
        EXPECT_EQ(AdvisoryStormType(a), type) << wind;
        a.Headline = H::PostTropical;
        EXPECT_EQ(AdvisoryStormType(a), type) << wind;
    }
}
