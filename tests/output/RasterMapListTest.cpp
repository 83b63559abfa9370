// The special-map names of the raster viewer (state codes, type letters,
// list entries with the county table's names, sheets and their stepping)
// and the images it opens: PNG through Qt and the program's own 8-bit PCX,
// damaged files refused whole.

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "basemap/CountyRec.h"
#include "output/ImageSaveFormats.h"
#include "output/RasterImage.h"
#include "output/RasterMapList.h"
#include "support/TestSupport.h"

namespace {

// GA121 is left out of this table on purpose: the entry tests use it as the county that can't be
// found.
std::vector<CountyRec> Counties()
{
    std::vector<CountyRec> c(2);
    c[0].CountyCode = QStringLiteral("FL086");
    // This name carries ten trailing blanks to make 20 characters, while Orleans below has none.
    // The expected entries put the map type in the same column for both, so the two records cover
    // a padded and an unpadded name.
    c[0].CountyName = QStringLiteral("Miami-Dade          ");
    c[1].CountyCode = QStringLiteral("LA071");
    c[1].CountyName = QStringLiteral("Orleans");
    return c;
}

struct NameCase {
    const char* Name;
    bool Listed;
};

class SpecialMapNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpecialMapNames, StateCodeAndTypeLetterDecide)
{
    EXPECT_EQ(IsSpecialMapName(QString::fromLatin1(GetParam().Name)), GetParam().Listed) << GetParam().Name;
}

// The accepted names cover the type letters S, E and T, a lower-case name and several extensions.
// The refused ones fail one condition at a time where they can: XX is no state, X is no type
// letter, and FL08 ends before the type letter.
INSTANTIATE_TEST_SUITE_P(Names, SpecialMapNames,
                         ::testing::Values(NameCase{"FL086S01.GIF", true}, NameCase{"fl086e01.png", true},
                                           NameCase{"HI001T03.JPG", true}, NameCase{"VI010S01.BMP", true},
                                           NameCase{"XX086S01.GIF", false}, NameCase{"FL086X01.GIF", false},
                                           NameCase{"README.TXT", false}, NameCase{"FL08", false},
                                           // "KO" stands at an even position of the code text, not a code
                                           NameCase{"KO086S01.GIF", false}));

TEST(SpecialMapEntries, CountyNameAndTypeWhenTheCountyIsKnown)
{
    // Four names go in and three entries come out: README.TXT is dropped, the others keep their
    // order, and the lower-case name comes back in capitals.
    const QStringList entries = SpecialMapEntries({QStringLiteral("fl086s01.gif"), QStringLiteral("README.TXT"),
                                                   QStringLiteral("GA121E01.PNG"), QStringLiteral("LA071T02.PNG")},
                                                  Counties());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], QStringLiteral("FL086S01.GIF - FL Miami-Dade           Surge Map"));
    EXPECT_EQ(entries[1], QStringLiteral("GA121E01.PNG"));  // county not in the table
    EXPECT_EQ(entries[2], QStringLiteral("LA071T02.PNG - LA Orleans              Transp. Routes"));
    // An entry must lead back to its file name, so the text from the dash on is cut off. The NONE
    // line has no dash and loses its leading blanks.
    EXPECT_EQ(SpecialMapEntryFile(entries[0]), QStringLiteral("FL086S01.GIF"));
    EXPECT_EQ(SpecialMapEntryFile(QStringLiteral("  NONE")), QStringLiteral("NONE"));
}

TEST(SpecialMapSheets, CountedByTheFirstSixCharacters)
{
    const QStringList entries = SpecialMapEntries(
        {QStringLiteral("FL086E01.GIF"), QStringLiteral("FL086S01.GIF"), QStringLiteral("FL086S02.GIF")}, Counties());
    // FL086S matches S01 and S02 but not E01, hence 2, and the lower-case argument shows that case
    // is ignored.
    EXPECT_EQ(CountMapSheets(entries, QStringLiteral("fl086s01.gif")), 2);
    EXPECT_EQ(CountMapSheets(entries, QStringLiteral("FL086E01.GIF")), 1);
    EXPECT_EQ(EntryContaining(entries, QStringLiteral("FL086S02.GIF")), 2);
    EXPECT_EQ(EntryContaining(entries, QStringLiteral("FL086S03.GIF")), -1);
    EXPECT_EQ(OpeningEntry(entries, QString()), 0);
    // S02 itself stands at index 2, yet the answer is 0, because E01 is the first entry that
    // begins with FL086.
    EXPECT_EQ(OpeningEntry(entries, QStringLiteral("FL086S02.GIF")), 0);  // first entry of the county
    EXPECT_EQ(OpeningEntry(entries, QStringLiteral("GA121E01.GIF")), 0);  // county gone: entry 0
}

struct StepCase {
    const char* From;
    int Delta;
    int Sheets;
    const char* To;
};

class SheetSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(SheetSteps, WrapWithinTheSheetCount)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(SteppedSheetName(QString::fromLatin1(c.From), c.Delta, c.Sheets), QString::fromLatin1(c.To));
}

// Sheet numbers run from 1 to the count: 2 + 1 of 2 wraps to 1, and 1 - 1 of 2 wraps to 2. Going
// from 09 to 10 checks that the number keeps its two digits.
INSTANTIATE_TEST_SUITE_P(Steps, SheetSteps,
                         ::testing::Values(StepCase{"FL086S01.GIF", 1, 2, "FL086S02.GIF"},
                                           StepCase{"FL086S02.GIF", 1, 2, "FL086S01.GIF"},
                                           StepCase{"fl086s01.gif", -1, 2, "FL086S02.GIF"},
                                           StepCase{"FL086S02.GIF", 1, 3, "FL086S03.GIF"},
                                           StepCase{"FL086S09.PNG", 1, 12, "FL086S10.PNG"}));

TEST(RasterZoom, FactorsOfTheOptionsItems)
{
    EXPECT_EQ(RasterZoomFactor(0), 100);
    EXPECT_EQ(RasterZoomFactor(1), 125);
    EXPECT_EQ(RasterZoomFactor(2), 150);
    EXPECT_EQ(RasterZoomFactor(3), 200);
}

// The red row shows a line shift, and the green pixel in the last corner shows lost data at the
// end. PCX lines usually take an even number of bytes, so the odd width of 37 also exercises
// padding.
QImage Picture()
{
    QImage img(37, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    for (int x = 0; x < 37; ++x)
        img.setPixelColor(x, 5, QColor(255, 0, 0));
    img.setPixelColor(36, 19, QColor(0, 255, 0));
    return img;
}

TEST(RasterImage, ProgramsOwnPcxReadsBack)
{
    // Three colours fit easily in a 256-colour palette, so the round trip can be compared exactly.
    const std::optional<QImage> img = DecodePcx8(EncodePcx8(Picture()));
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->size(), QSize(37, 20));
    EXPECT_EQ(img->pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(img->pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(img->pixelColor(36, 19), QColor(0, 255, 0));
}

struct DamageCase {
    // This also becomes the test's name suffix, so it must be unique and hold just letters, digits
    // or underscores.
    const char* Name;
    void (*Damage)(QByteArray&);
};

class DamagedPcx : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPcx, RefusedWhole)
{
    // Damage is done to a freshly encoded good picture, so a refusal comes from that one change.
    QByteArray b = EncodePcx8(Picture());
    GetParam().Damage(b);
    EXPECT_FALSE(DecodePcx8(b).has_value()) << GetParam().Name;
}

// A PCX header takes 128 bytes, and the palette at the end takes 769: a marker byte and 256
// colours of three bytes. CutInTheData therefore keeps 12 bytes of picture data between an intact
// header and palette.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedPcx,
                         ::testing::Values(DamageCase{"CutInTheData",
                                                      [](QByteArray& b) { b = b.left(140) + b.right(769); }},
                                           DamageCase{"NoPalette", [](QByteArray& b) { b.chop(769); }},
                                           DamageCase{"HugeSize",
                                                      [](QByteArray& b) {
                                                          // Bytes 9 and 11 are the high bytes of the last
                                                          // column and row. With a low byte of 36 the last
                                                          // column becomes 0x7f24, or 32548, far more than the
                                                          // data can fill.
                                                          b[9] = char(0x7f);
                                                          b[11] = char(0x7f);
                                                      }},
                                           DamageCase{"LineShorterThanImage",
                                                      [](QByteArray& b) {
                                                          // Bytes 66 and 67 hold the bytes per line, low byte
                                                          // first; 2 can't hold 37 pixels.
                                                          b[66] = 2;
                                                          b[67] = 0;
                                                      }},
                                           DamageCase{"FourPlanes", [](QByteArray& b) { b[65] = 4; }},
                                           DamageCase{"HeaderOnly", [](QByteArray& b) { b = b.left(128); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RasterImage, FilesByContentAndDamagedOnesRefused)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("map.png"));
    ASSERT_TRUE(Picture().save(png, "PNG"));
    std::optional<QImage> img = LoadRasterImage(png);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->size(), QSize(37, 20));

    // A PNG named .gif is read by its content.
    const QString named = dir.filePath(QStringLiteral("FL086S01.GIF"));
    ASSERT_TRUE(QFile::copy(png, named));
    EXPECT_TRUE(LoadRasterImage(named).has_value());

    const QString pcx = dir.filePath(QStringLiteral("map.pcx"));
    testsupport::WriteAll(pcx, EncodePcx8(Picture()));
    EXPECT_TRUE(LoadRasterImage(pcx).has_value());

    const QString cut = dir.filePath(QStringLiteral("cut.png"));
    // The PNG signature and header chunk take 33 bytes, so 60 leave a file that still looks like a
    // PNG but breaks off before its end.
    testsupport::WriteAll(cut, testsupport::ReadAll(png).left(60));
    EXPECT_FALSE(LoadRasterImage(cut).has_value());
    const QString text = dir.filePath(QStringLiteral("readme.png"));
    testsupport::WriteAll(text, QByteArray("not an image\r\n"));
    EXPECT_FALSE(LoadRasterImage(text).has_value());
    EXPECT_FALSE(LoadRasterImage(dir.filePath(QStringLiteral("missing.png"))).has_value());
}

}  // namespace
