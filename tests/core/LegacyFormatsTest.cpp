// The legacy text helpers every file reader and writer stands on.

#include <gtest/gtest.h>

#include <limits>

#include <QDir>
#include <QFile>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/ModuleError.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"

// Pins the exact bytes and values of the text layer: character coding, line splitting, rounding,
// number texts, item reading and writing, paths and the error message. Readers hand out items in
// file order and each call uses one up, so the expectations on a reader must keep their order. A
// value that does not suit the requested type comes back as an empty optional, while the plain
// rounding functions clamp it instead.
TEST(Windows1252, RoundTripsEveryDefinedByte)
{
    QByteArray all;
    // The loop includes bytes such as 0x81 that Windows-1252 leaves undefined; they too must
    // survive the round trip. Zero is left out.
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
    EXPECT_EQ(DecodeWindows1252(QByteArray("\x80\x96", 2)), QString::fromUtf8("€–"));
}

TEST(LegacyText, SplitsCrLfLfAndLoneCr)
{
    // CR LF counts as one break, and the break at the end does not open a fifth, empty line. An
    // empty line between two others does count, as the last check shows.
    const auto lines = SplitLines("a\r\nb\nc\rd\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[3], "d");
    EXPECT_EQ(SplitLines("x\r\n\r\ny").size(), 3);
}

TEST(LegacyText, WritesWholeWithCrLfAndKeepsOldFileOnFailure)
{
    testsupport::TempAppDir dir;
    const QString path = dir.File("config2.dat");
    ASSERT_TRUE(WriteLegacyTextLines(path, {"one", QString::fromUtf8("caf\u00e9")}));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("one\r\ncaf\xe9\r\n"));
    // A path inside a missing folder cannot be written: false, no file appears.
    EXPECT_FALSE(WriteLegacyTextLines(dir.File("missing/config2.dat"), {"x"}));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("one\r\ncaf\xe9\r\n"));
}

TEST(NumberText, BankersRoundingAndNumberForms)
{
    struct Case {
        double v;
        int64_t rounded;
    };
    // Ties go to the even neighbour, so 42.5 falls to 42 while 43.5 rises to 44; 2.4999 is no tie
    // and simply goes down.
    for (auto c : {Case{42.5, 42}, Case{43.5, 44}, Case{-2.5, -2}, Case{-3.5, -4}, Case{2.4999, 2}, Case{0.5, 0}})
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
    // The signed form keeps a place for the sign, blank when positive. ShortNumber drops the zero
    // before the point, and WrittenNumber has no leading blank.
    EXPECT_EQ(SignedNumText(5), " 5");
    EXPECT_EQ(SignedNumText(-5), "-5");
    EXPECT_EQ(SignedNumText(27.5), " 27.5");
    EXPECT_EQ(ShortNumber(0.5), ".5");
    EXPECT_EQ(ShortNumber(-0.25), "-.25");
    EXPECT_EQ(WrittenNumber(55), "55");
    EXPECT_EQ(ShortNumber(29.1f), "29.1");  // single precision, no float noise
}

// Numbers far beyond the 64-bit range come from damaged files ("1e30" in a
// settings item) or typed boxes: they saturate, so a huge value is never seen
// as the most negative one and every range check after it refuses it.
TEST(NumberText, ValuesBeyondTheIntegerRangesSaturate)
{
    struct Case {
        double v;
        int64_t rounded;
        int16_t small;
    };
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // 9.3e18 is just above the 64-bit limit of about 9.22e18, and converting such a double
    // directly is undefined in C++, so the limit must be applied first. 40000.4 fits 64 bits but
    // clamps at 16. 32767.5 rounds to the even 32768 before it clamps to 32767. NaN and infinity
    // give 0 rather than a limit.
    for (auto c :
         {Case{1e30, kMax, 32767}, Case{-1e30, kMin, -32768}, Case{9.3e18, kMax, 32767}, Case{-9.3e18, kMin, -32768},
          Case{1e300, kMax, 32767}, Case{-9223372036854775808.0, kMin, -32768}, Case{40000.4, 40000, 32767},
          Case{-40000.6, -40001, -32768}, Case{32767.5, 32768, 32767},
          Case{std::numeric_limits<double>::quiet_NaN(), 0, 0}, Case{std::numeric_limits<double>::infinity(), 0, 0}}) {
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
        EXPECT_EQ(RoundToInt16(c.v), c.small) << c.v;
    }
    ItemReader r(QByteArray("1e30,-1e30,9.3e18,1e30\r\n"));
    EXPECT_FALSE(r.Int16().has_value());
    EXPECT_FALSE(r.Int16().has_value());
    EXPECT_FALSE(r.Int32().has_value());
    EXPECT_FALSE(r.Int32().has_value());
}

TEST(NumberText, LegacyValReadsTheLeadingNumber)
{
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number. Text with no number in front gives 0, so the result alone cannot tell "W80" from
    // a real zero.
    EXPECT_DOUBLE_EQ(LegacyVal("  12.5N"), 12.5);
    EXPECT_DOUBLE_EQ(LegacyVal("-3"), -3);
    EXPECT_DOUBLE_EQ(LegacyVal("W80"), 0);
    EXPECT_DOUBLE_EQ(LegacyVal(""), 0);
}

TEST(ItemReader, ItemsAcrossCommasAndLines)
{
    ItemReader r(QByteArray("\"EDT  \",5,  -4.5 ,#TRUE#\r\n#FALSE#\r\n\"a,b\"\r\nplain text \r\nnot-a-number\r\n"));
    // Quotes preserve the trailing blanks and let a comma stand inside an item; the bare item
    // further down loses its trailing blank.
    EXPECT_EQ(r.Text().value(), "EDT  ");
    EXPECT_EQ(r.Int16().value(), 5);
    EXPECT_DOUBLE_EQ(r.Real().value(), -4.5);
    EXPECT_EQ(r.Flag().value(), -1);
    // A flag item can also be read as a number, here false as 0.
    EXPECT_EQ(r.Int16().value(), 0);
    EXPECT_EQ(r.Text().value(), "a,b");
    EXPECT_EQ(r.Text().value(), "plain text");
    // The refused item is still used up, which is why the reader stands at the end on the next
    // line.
    EXPECT_FALSE(r.Int16().has_value());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Text().has_value());
}

TEST(ItemReader, Int16OutOfRangeIsAnError)
{
    ItemReader r(QByteArray("40000\r\n"));
    // RoundToInt16 would clamp 40000 to 32767; the reader refuses it, so a damaged file cannot
    // pass as a value at the limit.
    EXPECT_FALSE(r.Int16().has_value());
}

TEST(ItemWriter, WrittenAndPrintedLines)
{
    ItemWriter w;
    // Items gather on one line, separated by commas, until EndRecord closes it. Each Print call
    // then makes a line of its own, which gives four lines in all. FixedText pads the seven
    // letters with five blanks to reach 12.
    w.FixedText("KATRINA", 12)
        .Number(26)
        .Number(27.5)
        .Flag(-1)
        .Flag(0)
        .EndRecord()
        .PrintNumber(5)
        .PrintNumber(-3)
        .PrintText("C:\\x");
    const QStringList lines = w.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "\"KATRINA     \",26,27.5,#TRUE#,#FALSE#");
    // A printed number has a sign place in front and a blank behind, unlike the bare 26 of a
    // written record.
    EXPECT_EQ(lines[1], " 5 ");
    EXPECT_EQ(lines[2], "-3 ");
    // What the writer writes, the reader reads back.
    ItemReader r(lines.join("\r\n").toLatin1());
    EXPECT_EQ(r.Text().value(), "KATRINA     ");
    EXPECT_EQ(r.Int16().value(), 26);
}

TEST(KeyLine, ValueAfterFirstColon)
{
    // Only the first colon divides key from value, so later ones stay in the value. Without a
    // colon the whole line counts, trimmed.
    EXPECT_EQ(KeyLineValue("Site: ftp.example: x "), "ftp.example: x");
    EXPECT_EQ(KeyLineValue("  no colon  "), "no colon");
}

TEST(AppPaths, ResolvesCaseInsensitivelyAndChecksNames)
{
    testsupport::TempAppDir dir;
    QDir(dir.Path()).mkpath("data");
    testsupport::WriteAll(dir.File("data/K_2005.stm"), "x");
    // Backslashes become separators and each part takes the spelling found on disk, so stored
    // names also open where file names are case-sensitive.
    EXPECT_EQ(ResolveAppPath(dir.Path(), "\\DATA\\k_2005.STM"), dir.File("data/K_2005.stm"));
    // Missing components keep the given spelling, so the path can be created.
    EXPECT_EQ(ResolveAppPath(dir.Path(), "\\data\\new.STM"), dir.File("data/new.STM"));
    EXPECT_TRUE(IsPlainFileName("K_2005.STM"));
    EXPECT_FALSE(IsPlainFileName("../K_2005.STM"));
    EXPECT_FALSE(IsPlainFileName(".."));
    EXPECT_TRUE(IsInsideFolder(dir.File("data/x"), dir.File("data")));
    // The path begins with the folder's own text but climbs out of it through "..", so comparing
    // prefixes alone would accept it.
    EXPECT_FALSE(IsInsideFolder(dir.File("data/../x"), dir.File("data")));
    // The key folds case and slashes so that two spellings of one path compare equal.
    EXPECT_EQ(PathCompareKey("c:\\a\\b.stm"), "C:/A/B.STM");
}

TEST(ModuleError, MessageLayout)
{
    RecordingReporter rec;
    // The padded storm name is trimmed before it goes into the last line of the message.
    ReportModuleError(rec, 9, "Subscript out of range", "was generated in DoStandardPlot routine", "KATRINA     ", 26);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0],
              "Error # 9  Subscript out of range\nwas generated in DoStandardPlot routine\n..active storm/advisory was "
              "KATRINA # 26");
}
