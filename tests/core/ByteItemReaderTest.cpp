// The byte-level item reader of the geography and table files against the
// text item reader of the settings files: the same items, the same numbers
// and the same refusals, on every shipped file and on damaged numbers.

#include <cmath>
#include <cstring>
#include <random>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/ByteItemReader.h"
#include "core/ItemReader.h"
#include "support/TestSupport.h"

namespace {

// Two optional numbers are the same when both are missing or both hold the
// same bits (0.0 and -0.0 differ; neither reader gives NaN).
template <typename T>
::testing::AssertionResult Same(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return ::testing::AssertionFailure()
               << (a ? "only the text reader read a value" : "only the byte reader read a value");
    if (!a)
        return ::testing::AssertionSuccess();
    if constexpr (std::is_floating_point_v<T>) {
        if (std::memcmp(&*a, &*b, sizeof(T)) != 0)
            return ::testing::AssertionFailure() << *a << " against " << *b;
    } else if (*a != *b) {
        return ::testing::AssertionFailure() << *a << " against " << *b;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Same(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a != b)
        return ::testing::AssertionFailure()
               << (a ? a->toStdString() : "<none>") << " against " << (b ? b->toStdString() : "<none>");
    return ::testing::AssertionSuccess();
}

// Reads the whole of bytes with both readers, the call of each step chosen by
// pick (0 text, 1 real, 2 16-bit, 3 32-bit, 4 flag, 5 line), and compares
// every answer and whether the file is read to its end. A call that answers
// takes at least one byte, so the file is read within its size in steps.
template <typename Pick>
void ReadBothAndCompare(const QByteArray& bytes, const QString& what, Pick pick)
{
    ItemReader text(bytes);
    ByteItemReader raw(bytes);
    for (qsizetype step = 0; step <= bytes.size() + 1; ++step) {
        const bool end = text.AtEnd();
        if (end != raw.AtEnd()) {
            ADD_FAILURE() << what.toStdString() << " step " << step << ": only one reader is at the end";
            return;
        }
        ::testing::AssertionResult same = ::testing::AssertionSuccess();
        bool answered = false;
        switch (pick(step)) {
            case 0: {
                const auto a = text.Text();
                same = Same(a, raw.Text());
                answered = a.has_value();
                break;
            }
            case 1: {
                const auto a = text.Real();
                same = Same(a, raw.Real());
                answered = a.has_value();
                break;
            }
            case 2: {
                const auto a = text.Int16();
                same = Same(a, raw.Int16());
                answered = a.has_value();
                break;
            }
            case 3: {
                const auto a = text.Int32();
                same = Same(a, raw.Int32());
                answered = a.has_value();
                break;
            }
            case 4: {
                const auto a = text.Flag();
                same = Same(a, raw.Flag());
                answered = a.has_value();
                break;
            }
            default: {
                const auto a = text.Line();
                same = Same(a, raw.Line());
                answered = a.has_value();
                break;
            }
        }
        if (!same) {
            ADD_FAILURE() << what.toStdString() << " step " << step << ": " << same.message();
            return;
        }
        if (end && !answered) {
            // Blank lines may still stand at the end as lines, not items.
            const auto a = text.Line();
            if (!Same(a, raw.Line())) {
                ADD_FAILURE() << what.toStdString() << " step " << step << ": the last lines differ";
                return;
            }
            if (!a)
                return;
        }
    }
}

std::optional<double> NumberOf(const char* item)
{
    return ItemNumberFromBytes(item, item + std::strlen(item));
}

TEST(ByteItemReader, ReadsEveryShippedFileAsTheTextReaderDoes)
{
    QDirIterator it(testsupport::SourceAppDir(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    bool sawLand = false;
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = testsupport::ReadAll(path);
        ++files;
        sawLand = sawLand || it.fileName() == QLatin1String("land.dat");
        // Every item as text, as a real and as each integer; then the lines
        // mixed with items the way the settings readers go through a file.
        ReadBothAndCompare(bytes, path + " texts", [](int) { return 0; });
        ReadBothAndCompare(bytes, path + " reals", [](int) { return 1; });
        ReadBothAndCompare(bytes, path + " int16", [](int) { return 2; });
        ReadBothAndCompare(bytes, path + " int32", [](int) { return 3; });
        ReadBothAndCompare(bytes, path + " mixed", [](int step) { return step % 6; });
    }
    EXPECT_GT(files, 20);
    EXPECT_TRUE(sawLand);
}

// A file read by its path (the large ones through a mapping of the file)
// gives what its bytes give, to the end; an empty file reads as empty and a
// missing one not at all.
TEST(ByteItemReader, AFileReadByItsPathReadsAsItsBytes)
{
    const auto sameItems = [](ByteItemReader a, ByteItemReader b, const QString& what) {
        for (int step = 0;; ++step) {
            const bool end = a.AtEnd();
            ASSERT_EQ(end, b.AtEnd()) << what.toStdString() << " step " << step;
            if (end)
                return;
            // Texts and numbers in turn, so that both paths of each are taken.
            if (step % 2 == 0)
                ASSERT_TRUE(Same(a.Text(), b.Text())) << what.toStdString() << " step " << step;
            else
                ASSERT_TRUE(Same(a.Real(), b.Real())) << what.toStdString() << " step " << step;
        }
    };
    int large = 0;
    QDirIterator it(testsupport::SourceAppDir(), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        std::optional<ByteItemReader> byPath = ByteItemReader::FromFile(path);
        ASSERT_TRUE(byPath) << path.toStdString();
        const QByteArray bytes = testsupport::ReadAll(path);
        large += bytes.size() >= 64 * 1024 ? 1 : 0;
        sameItems(std::move(*byPath), ByteItemReader(bytes), path);
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(large, 3) << "the shipped folder holds several large files";

    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File("empty.dat"), QByteArray());
    std::optional<ByteItemReader> empty = ByteItemReader::FromFile(dir.File("empty.dat"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->AtEnd());
    EXPECT_FALSE(empty->Real());
    EXPECT_FALSE(ByteItemReader::FromFile(dir.File("missing.dat")));
}

// Another program cuts or rewrites a file while it is being read: the
// reader goes on with what it had read and never faults (a mapping of the
// file gave SIGBUS on the pages the cut took away).
TEST(ByteItemReader, AFileCutWhileItIsReadIsReadAsItWasOpened)
{
    const QString land = testsupport::SourceAppDir() + QStringLiteral("/land.dat");
    if (!QFileInfo::exists(land))
        GTEST_SKIP() << "no land.dat in the shipped folder";
    const QByteArray bytes = testsupport::ReadAll(land);
    ASSERT_GT(bytes.size(), 1024 * 1024);
    for (const qint64 cutTo : {qint64{0}, qint64{4096}, static_cast<qint64>(bytes.size() / 2)}) {
        testsupport::TempAppDir dir;
        const QString path = dir.File("land.dat");
        testsupport::WriteAll(path, bytes);
        std::optional<ByteItemReader> reader = ByteItemReader::FromFile(path);
        ASSERT_TRUE(reader);
        ASSERT_TRUE(QFile::resize(path, cutTo));
        ByteItemReader whole(bytes);
        int items = 0;
        while (!whole.AtEnd()) {
            ASSERT_TRUE(Same(reader->Real(), whole.Real())) << "cut to " << cutTo << ", item " << items;
            ++items;
        }
        EXPECT_TRUE(reader->AtEnd());
        EXPECT_GT(items, 100000);
    }
}

TEST(ByteItemReader, NumbersAndRefusals)
{
    struct Case {
        const char* item;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"27.5", 27.5},
        {"  -.25\t", -0.25},
        {"+2.", 2.0},
        {"3E-4", 3e-4},
        {"1e+05", 1e5},
        {"007", 7.0},
        {"", 0.0},
        {"   ", 0.0},
        {"\xA0"
         "5\xA0",
         5.0},  // no-break space is a blank
        {"#TRUE#", -1.0},
        {"#true#", -1.0},
        {"#False#", 0.0},
        {"4.9e-324", 4.9e-324},  // the smallest denormal still reads
        // Plain decimals up to 15 digits and longer ones, correctly rounded.
        {"0.1", 0.1},
        {"-0", -0.0},
        {"-80.2969", -80.2969},
        {"123456789012345", 123456789012345.0},
        {"1234567890.12345", 1234567890.12345},
        {"0.000000000000001", 1e-15},
        {"9007199254740993", 9007199254740992.0},
        {"0.30000000000000004", 0.30000000000000004},
        {"000000000000000000031.25", 31.25},
        {"#TRUE", std::nullopt},
        {"TRUE", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"++1", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1..2", std::nullopt},
        {"1.5e3x", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {"0x10", std::nullopt},
        {"1d5", std::nullopt},
        {"\x85"
         "1",
         std::nullopt},  // an ellipsis, not a blank, in Windows-1252
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"+inf", std::nullopt},
        {"infinity", std::nullopt},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"nan(1)", std::nullopt},
        {"1e400", std::nullopt},  // beyond the double range
        {"-1e400", std::nullopt},
        {"1e-400", std::nullopt},  // a non-zero value that would read as zero
        {"2e-324", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = NumberOf(c.item);
        EXPECT_TRUE(Same(got, c.value)) << '"' << c.item << '"';
        // Both readers read the same item the same way; in quotes it stays
        // one item whatever it holds.
        const QByteArray quoted = '"' + QByteArray(c.item) + "\"\r\n";
        EXPECT_TRUE(Same(ItemReader(quoted).Real(), got)) << '"' << c.item << '"';
        EXPECT_TRUE(Same(ByteItemReader(quoted).Real(), got)) << '"' << c.item << '"';
    }
}

// Integers saturate before the range check, so a number beyond every range
// is refused, never wrapped to a small or opposite value.
TEST(ByteItemReader, IntegersBeyondTheirRangeAreRefused)
{
    ByteItemReader r(QByteArray("32767.4,-32768.5,32767.5,-32769,1e30,-1e30,9.3e18,2147483647,2147483648,2.5,3.5\r\n"));
    EXPECT_EQ(r.Int16(), std::optional<int16_t>(32767));
    EXPECT_EQ(r.Int16(), std::optional<int16_t>(-32768));  // the half goes to the even -32768
    EXPECT_EQ(r.Int16(), std::nullopt);                    // 32768
    EXPECT_EQ(r.Int16(), std::nullopt);
    EXPECT_EQ(r.Int16(), std::nullopt);
    EXPECT_EQ(r.Int32(), std::nullopt);
    EXPECT_EQ(r.Int32(), std::nullopt);
    EXPECT_EQ(r.Int32(), std::optional<int32_t>(2147483647));
    EXPECT_EQ(r.Int32(), std::nullopt);
    EXPECT_EQ(r.Int16(), std::optional<int16_t>(2));
    EXPECT_EQ(r.Int16(), std::optional<int16_t>(4));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Int16(), std::nullopt);
}

TEST(ByteItemReader, ItemsAcrossCommasQuotesAndLineEnds)
{
    const QByteArray cases[] = {
        "\"EDT  \",5,  -4.5 ,#TRUE#\r\n#FALSE#\r\n\"a,b\"\r\nplain text \r\nnot-a-number\r\n",
        "1,\r\n\r\n2\n3\r4\r\r\n5",           // trailing comma, empty lines, every line end
        "\"open quote, to the end\r\n6\r\n",  // a quote left open ends at the line end
        "\"x\"junk,7\r\n\"y\" , 8 ,\r\n",     // text after a closing quote is dropped
        "\t \r\n  \r\n",                      // only blanks
        "a,,b\r\n,\r\n",                      // empty items between commas
        "\"\xE9t\xE9\",\x80,\x81\r\n",        // Windows-1252 characters, an undefined byte
        "\xA0"
        "9\xA0,\x0B"
        "10\x0C\r\n",                   // blanks a bare item loses
        "\"  12  \",\" 1e3\"\r\n",      // a quoted number loses its blanks too
        "13,",                          // a comma ends the file
        "14,\"",                        // an open quote ends the file
        QByteArray("1\0002,3\r\n", 8),  // a NUL byte inside an item
    };
    for (const QByteArray& bytes : cases)
        for (int pick = 0; pick <= 6; ++pick)
            ReadBothAndCompare(bytes, QString::fromLatin1(bytes.toHex()),
                               [pick](int step) { return pick < 6 ? pick : step % 6; });
}

// Random files from the characters that matter to items and numbers, read
// with a random mix of calls: whatever the text reader does, the byte reader
// does too.
TEST(ByteItemReader, RandomFilesReadAlike)
{
    static const char kAlphabet[] =
        "0123456789012345678901234567890123456789+-..eE #TRUEFALSinfa,,,\"\t\r\n\n\xA0\x0B\x85\xE9";
    std::mt19937 rng(20051);
    std::uniform_int_distribution<int> len(0, 60);
    std::uniform_int_distribution<int> ch(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::uniform_int_distribution<int> call(0, 5);
    for (int i = 0; i < 4000; ++i) {
        QByteArray bytes;
        const int n = len(rng);
        for (int k = 0; k < n; ++k)
            bytes.append(kAlphabet[ch(rng)]);
        std::vector<int> picks(200);
        for (int& p : picks)
            p = call(rng);
        ReadBothAndCompare(bytes, QString::fromLatin1(bytes.toHex()),
                           [&picks](int step) { return picks[static_cast<size_t>(step) % picks.size()]; });
        if (::testing::Test::HasFailure())
            return;
    }
}

// Decimals of every length around the 15 digits that still read exactly as
// a whole number over a power of ten, with the point anywhere, alone and as
// items of a file.
TEST(ByteItemReader, RandomDecimalsReadAlike)
{
    std::mt19937 rng(2005);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 19);
    for (int i = 0; i < 20000; ++i) {
        QByteArray item = i % 3 == 0 ? "-" : "";
        const int n = length(rng);
        const int point = std::uniform_int_distribution<int>(0, n)(rng);
        for (int k = 0; k < n; ++k) {
            if (k == point)
                item += '.';
            item += static_cast<char>('0' + digit(rng));
        }
        const std::optional<double> expected = ItemReader(item).Real();
        ASSERT_TRUE(expected) << item.toStdString();
        ASSERT_TRUE(Same(ItemNumberFromBytes(item.constData(), item.constData() + item.size()), expected))
            << item.toStdString();
        // Read from a file as well, ended as items of the files end, and
        // followed by another item.
        static const char* const kEnds[] = {",", "\r\n", "\n", "\r", ",\r\n", " ,", ""};
        const QByteArray file = item + kEnds[i % 7] + (i % 7 == 6 ? "" : "7");
        ReadBothAndCompare(file, QString::fromLatin1(file), [](int) { return 1; });
        if (::testing::Test::HasFailure())
            return;
    }
}

// Every byte before, after and inside a number.
TEST(ByteItemReader, EveryByteAroundANumber)
{
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (const QByteArray& item :
             {QByteArray(1, c) + "1", "1" + QByteArray(1, c), "1" + QByteArray(1, c) + "5", QByteArray(1, c)}) {
            ReadBothAndCompare(item, QString::fromLatin1(item.toHex()), [](int) { return 1; });
            if (c == '"' || c == '\r' || c == '\n')
                continue;  // these end a quoted item
            EXPECT_TRUE(Same(ItemNumberFromBytes(item.constData(), item.constData() + item.size()),
                             ItemReader('"' + item + '"').Real()))
                << item.toHex().toStdString();
        }
    }
}

}  // namespace
