// The list lines of the download windows: server listing lines of Unix and
// DOS servers, the newest advisory copy per storm, the feedback log's
// length, the year scroll and the local folder list.

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "download/ListingLines.h"
#include "support/TestSupport.h"

namespace {

// These tests pin the text formats that the download windows pass around as plain strings, so the
// column widths are the contract. RemoteDirItem turns a server's raw listing line into a
// fixed-column line, MarkLatestRemoteFiles reduces a list of those to one numbered copy per storm
// with a "=NNN" mark, and PanelNamesOfLine reads that mark back into a local and a remote name.
// ListingLineName and ListingLineSize work on the raw line instead. Each test builds its own
// input, and no server is involved.
struct DirItemCase {
    const char* Why;
    const char* Listing;
    const char* Expected;
};

class RemoteDirItemTest : public ::testing::TestWithParam<DirItemCase> {};

// The result is a 13-character name field followed by the 19 characters that stood before the
// name. "A_2005.001" gets 3 blanks of padding, then " 12345 Aug 29 10:00" with its own leading
// blank, which makes the 4 blanks expected.
TEST_P(RemoteDirItemTest, MakesTheFixedColumnLine)
{
    const DirItemCase& c = GetParam();
    EXPECT_EQ(RemoteDirItem(QLatin1String(c.Listing)).toStdString(), std::string(c.Expected)) << c.Why;
}

// Blanks in the expected strings count. In the short line, "x.txt" is padded to 13 and "12" is set
// right in the 19-character field, so 8 + 17 = 25 blanks stand between them.
INSTANTIATE_TEST_SUITE_P(
    Listings, RemoteDirItemTest,
    ::testing::Values(
        DirItemCase{"unix listing: size, date and time before the name",
                    "-rw-r--r--    1 ftp      ftp         12345 Aug 29 10:00 A_2005.001",
                    "A_2005.001    12345 Aug 29 10:00"},
        DirItemCase{"dos listing: the size is what stands in the 19 characters",
                    "08-29-05  10:00AM                 5432 B_2005.002", "B_2005.002                  5432"},
        DirItemCase{"line ends are not part of the name",
                    "-rw-r--r--    1 ftp      ftp         12345 Aug 29 10:00 A_2005.001\r\n",
                    "A_2005.001    12345 Aug 29 10:00"},
        DirItemCase{"a name after a path keeps only the part after the last slash",
                    "-rw-r--r--    1 ftp      ftp         12345 Aug 29 10:00 sub/C_2005.003",
                    "C_2005.003    12345 Aug 29 10:00"},
        DirItemCase{"a long name is cut to 13 characters",
                    "-rw-r--r--    1 ftp      ftp           77 Aug 29 10:00 averyverylongname.txt",
                    "averyverylong    77 Aug 29 10:00"},
        DirItemCase{"a short line fills the field with what there is", "12 x.txt", "x.txt                         12"},
        DirItemCase{"a line without a blank adds an empty line", "nothing", ""}));

// Copies .001 and .002 are dropped, and .003 is renamed to the given extension with its number
// moved into the mark. The existing A_2005.stm is kept beside it, so A has two lines and B one.
TEST(MarkLatestRemoteFiles, KeepsTheNewestNumberedCopyOfEachStorm)
{
    QStringList lines{RemoteDirItem(QStringLiteral("  10 Aug 29 10:00 A_2005.001")),
                      RemoteDirItem(QStringLiteral("  20 Aug 29 16:00 A_2005.002")),
                      RemoteDirItem(QStringLiteral("  30 Aug 29 22:00 A_2005.003")),
                      RemoteDirItem(QStringLiteral("  40 Aug 29 22:00 A_2005.stm")),
                      RemoteDirItem(QStringLiteral("  50 Aug 30 04:00 B_2005.001"))};
    MarkLatestRemoteFiles(lines, QStringLiteral("stm"));
    // An ASSERT, since the indexing below would run out of range on a shorter list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("A_2005.stm"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("  =003"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("A_2005.stm"))) << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains(QLatin1Char('='))) << "an extension that is no number stays unmarked";
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("B_2005.stm")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String("  =001")));
}

// Z01 and Z02 differ in name but count as one storm here, so a single line is left for both.
TEST(MarkLatestRemoteFiles, DepressionsShareTheLetterZ)
{
    QStringList lines{RemoteDirItem(QStringLiteral("  10 Aug 29 10:00 Z01_2005.001")),
                      RemoteDirItem(QStringLiteral("  20 Aug 29 16:00 Z02_2005.004"))};
    MarkLatestRemoteFiles(lines, QStringLiteral("stm"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("Z02_2005.stm")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("  =004")));
}

TEST(MarkLatestRemoteFiles, ANameEndingInRIsNotTakenForAStaleMark)
{
    QStringList lines{QStringLiteral("README.TXT   12 Aug 29 10:00 QTR")};
    MarkLatestRemoteFiles(lines, QStringLiteral("stm"));
    EXPECT_EQ(lines.size(), 1);
}

TEST(AddTextToLogList, KeepsAtMostOneHundredAndOneLines)
{
    QStringList log;
    for (int i = 0; i < 101; ++i)
        AddTextToLogList(log, QStringLiteral("line %1").arg(i));
    ASSERT_EQ(log.size(), 101);
    AddTextToLogList(log, QStringLiteral("next"));
    EXPECT_EQ(log.size(), 101);
    EXPECT_EQ(log.first(), QStringLiteral("line 1"));
    EXPECT_EQ(log.last(), QStringLiteral("next"));
}

// Once a text holds a line end, only its finished lines are added: "230 Login" has none after it
// and is lost, not kept for the next call.
TEST(AddTextToLogList, ARestWithoutItsLineEndIsDropped)
{
    QStringList log;
    AddTextToLogList(log, QStringLiteral("220 Welcome\r\n230 Login"));
    EXPECT_EQ(log, QStringList{QStringLiteral("220 Welcome")});
}

TEST(YearScrollTop, BringsTheLastStormOfTheYearIntoView)
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("A_%1.stm").arg(1990 + i));
    EXPECT_EQ(YearScrollTop(lines, 2015), 25 - 9);
    // 1992 is at index 2, and 2 - 9 would be negative, so the result is held at 0.
    EXPECT_EQ(YearScrollTop(lines, 1992), 0) << "never above the first line";
    EXPECT_EQ(YearScrollTop(lines, 2030), 0) << "no file of the year: the first line on top";
    EXPECT_EQ(YearScrollTop(QStringList{QStringLiteral("Z05_2019.stm"), QStringLiteral("Z07_2019.stm")}, 2019), 0)
        << "depressions do not count";
}

TEST(LocalDirLines, NameSizeDateAndSortedOrder)
{
    testsupport::TempAppDir dir;
    // Written in the order b, A and in mixed case, so the order and the capitals of the listed
    // names must come from LocalDirLines.
    testsupport::WriteAll(dir.File(QStringLiteral("b_2005.stm")), QByteArray(1234567, 'x'));
    testsupport::WriteAll(dir.File(QStringLiteral("A_2005.STM")), QByteArray(42, 'x'));
    QDir(dir.Path()).mkdir(QStringLiteral("sub"));
    const QStringList lines = LocalDirLines(dir.Path() + QLatin1Char('/'));
    ASSERT_EQ(lines.size(), 2) << "folders are not listed";
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("A_2005.STM       42 "))) << lines[0].toStdString();
    // The size field is six wide, so 1234567 loses its leading digit.
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("B_2005.STM   234567 "))) << "the last six digits of the size";
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    // Name (13), size (6) and one blank fill columns 0 to 19, which puts the date at column 20.
    EXPECT_EQ(lines[1].mid(20, 8), today);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(LocalDirLines(dir.File(QStringLiteral("missing/"))).isEmpty());
}

// A kill during a write leaves a complete ".NAME.~marovane-XXXXXX" copy
// beside NAME: the panel's local list neither shows nor keeps it; a user's
// copies under names of their own (six letters after a dot too) stay.
TEST(LocalDirLines, CopiesOfCutOffWritesAreRemovedBeforeListing)
{
    testsupport::TempAppDir dir;
    // Six files go in and one carries the ".~marovane-" mark, so five lines are expected.
    for (const char* n : {"K_2005.STM", ".K_2005.STM.~marovane-DGaPkg", "K_2005.STM.backup", "latest.trf.aug28z",
                          "notes.Ab12Cd", "A_2005.STM.1"})
        testsupport::WriteAll(dir.File(QLatin1String(n)), QByteArray(10, 'x'));
    const QStringList lines = LocalDirLines(dir.Path() + QLatin1Char('/'));
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    // Listed names are in capitals, so the mark is looked for in capitals too.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QLatin1String("MAROVANE"))) << l.toStdString();
    // The copy must be gone from the disk, not just left out of the list.
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral(".K_2005.STM.~marovane-DGaPkg"))));
    for (const char* n : {"notes.Ab12Cd", "K_2005.STM.backup", "latest.trf.aug28z"})
        EXPECT_TRUE(QFile::exists(dir.File(QLatin1String(n)))) << n;
}

// Unlike RemoteDirItem, this keeps the path before the name, and a line without a blank is itself
// the name. The line end is still dropped.
TEST(ListingLineName, TheWholeNameAfterTheLastBlankPathsIncluded)
{
    EXPECT_EQ(ListingLineName(QStringLiteral("-rw-r--r--  1 ftp ftp  10 Aug 30 04:00 ../C_2005.001\r\n")),
              QStringLiteral("../C_2005.001"));
    EXPECT_EQ(ListingLineName(QStringLiteral("-rw-r--r--  1 ftp ftp  10 Aug 30 04:00 /pub/x")),
              QStringLiteral("/pub/x"));
    EXPECT_EQ(ListingLineName(QStringLiteral("  10 Aug 29 10:00 A_2005.001")), QStringLiteral("A_2005.001"));
    EXPECT_EQ(ListingLineName(QStringLiteral("A_2005.001")), QStringLiteral("A_2005.001"));
}

// The size a listing gives is what a fetch of the file must bring.
TEST(ListingLineSize, TheFilesByteCountOfUnixAndDosListings)
{
    struct Case {
        const char* line;
        // Empty for folders, links and lines that are no file entry; an empty file gives 0, which
        // is a different answer.
        std::optional<int64_t> size;
    };
    const Case cases[] = {
        {"-rw-r--r--   1 ftp      ftp         10724 Aug 28 15:04 H_2017.022\r\n", 10724},
        {"-rw-r--r--   1 ftp         10724 Aug 28  2017 H_2017.022", 10724},  // no group
        {"-rw-r--r-- 1 ftp ftp 0 Jan 01 00:00 empty.txt", 0},
        {"08-28-17  03:04PM                10724 H_2017.022", 10724},
        {"08-28-2017  03:04PM       <DIR>          data", std::nullopt},
        {"drwxr-xr-x   2 ftp ftp 4096 Aug 28 15:04 data", std::nullopt},
        {"lrwxrwxrwx   1 ftp ftp   12 Aug 28 15:04 latest -> H_2017.022", std::nullopt},
        {"total 24", std::nullopt},
        {"H_2017.022", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingLineSize(QLatin1String(c.line)), c.size) << c.line;
}

TEST(PanelNamesOfLine, TheMarkedLineFetchesTheNewestCopy)
{
    // The mark's number replaces the extension for the remote name only: "=003" fetches A_2005.003
    // and stores it as A_2005.stm. Without a mark both names are the same.
    const PanelFileNames marked = PanelNamesOfLine(QStringLiteral("A_2005.stm    12345 Aug 29 10:00  =003"));
    EXPECT_EQ(marked.LocalName, QStringLiteral("A_2005.stm"));
    EXPECT_EQ(marked.RemoteName, QStringLiteral("A_2005.003"));
    const PanelFileNames plain = PanelNamesOfLine(QStringLiteral("latest.qpf      999 Aug 29 10:00"));
    EXPECT_EQ(plain.LocalName, QStringLiteral("latest.qpf"));
    EXPECT_EQ(plain.RemoteName, QStringLiteral("latest.qpf"));
}

}  // namespace
