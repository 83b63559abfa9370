// The site's status report: products, storm entries by basin and slot, the
// caption and the per-basin list, and the reports that fail to read.

#include <gtest/gtest.h>

#include "download/StatusReport.h"
#include "support/TestSupport.h"

namespace {

// A report with the given storm entries between the two product blocks.
QByteArray Report(int count, const QString& entries, bool withTail = true)
{
    // The count stands on the third line, after two product lines. The entries are appended after
    // arg has run, so a percent sign in them can't be taken for a placeholder.
    QString t = QStringLiteral("\"outlook.txt\",1500\r\n\"latest.qpf\",20000\r\n%1\r\n").arg(count);
    t += entries;
    // The five closing products follow in a fixed order, told apart by position and not by name.
    // Leaving them off makes a report that ends right after the storms.
    if (withTail)
        t += QStringLiteral(
            "\"latest.trf\",300\r\n\"NONE\",0\r\n\"qpfdisc.txt\",800\r\n\"latest.riv\",345\r\n"
            "\"latest.tid\",255\r\n");
    return t.toLatin1();
}

// One storm line: code, name, then three pairs of file name and size for the data, advisory and
// public files. The sizes 4321 and 6000 occur once in an entry, which lets other tests swap them
// by a plain text replace.
QString Entry(const char* code, const char* name, const char* data = "K_2005.026")
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",4321,\"al122005.fstadv.026\",6000,\"al122005.public.026\",3000\r\n")
        .arg(QLatin1String(code), QLatin1String(name), QLatin1String(data));
}

// Writes the bytes to a temporary folder and reads them through the real file path. The folder has
// to live until ReadStatusReport returns, which is why it is a named local.
std::optional<StatusReport> Read(const QByteArray& bytes)
{
    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File(QStringLiteral("status.txt")), bytes);
    return ReadStatusReport(dir.File(QStringLiteral("status.txt")));
}

TEST(StatusReport, ProductsAndOneStorm)
{
    // The code is read in any case: its letters choose the basin and its digit the slot, so atl3
    // lands in Storms[0][3].
    auto r = Read(Report(1, Entry("atl3", "Katrina")));
    ASSERT_TRUE(r);
    const StatusReportValues& v = r->Values;
    EXPECT_EQ(v.OutlookRemoteName, QStringLiteral("outlook.txt"));
    EXPECT_EQ(v.OutlookRemoteSize, 1500);
    EXPECT_EQ(v.QPFRemoteSize, 20000);
    EXPECT_EQ(v.ETISRemoteName, QStringLiteral("latest.trf"));
    EXPECT_EQ(v.RFORemoteName, QStringLiteral("NONE"));
    // For the gage and tide products the number after the name is kept as a check value, not as a
    // size.
    EXPECT_EQ(v.GageRemoteCheck, 345);
    EXPECT_EQ(v.TideRemoteCheck, 255);
    EXPECT_EQ(v.EntryCount, 1);
    const StormStatusRec& k = r->Storms[0][3];
    EXPECT_EQ(k.StormName, QStringLiteral("Katrina")) << "the table keeps the name as written";
    EXPECT_EQ(k.DataFileName, QStringLiteral("K_2005.026"));
    EXPECT_EQ(k.DataFileSize, 4321);
    EXPECT_EQ(k.AdvyFileSize, 6000);
    EXPECT_EQ(k.Listed, 1);
    EXPECT_EQ(StatusCaption(1), QStringLiteral("Tropical Cyclone Status Report - 1 Active (or Recent) Storm"));
    // The list turns the name into capitals although the table above keeps it as written, so the
    // change belongs to the display alone.
    const QStringList lines = StatusReportLines(r->Storms);
    EXPECT_EQ(lines[0], QStringLiteral("ATLANTIC / CARIBBEAN / GULF OF MEXICO -"));
    EXPECT_EQ(lines[1], QStringLiteral("  NHC (Miami) issuing advisories for KATRINA <------"));
    EXPECT_EQ(lines[2], QStringLiteral("EAST PACIFIC (East of 140W)-"));
}

TEST(StatusReport, NoStorms)
{
    auto r = Read(Report(0, QString()));
    ASSERT_TRUE(r);
    EXPECT_EQ(StatusCaption(0), QStringLiteral("Tropical Cyclone Status Report - 0 Active (or Recent) Storms"));
    EXPECT_EQ(StatusCaption(2), QStringLiteral("Tropical Cyclone Status Report - 2 Active (or Recent) Storms"));
    const QStringList lines = StatusReportLines(r->Storms);
    ASSERT_EQ(lines.size(), 10);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(lines[2 * b + 1], QStringLiteral("  No active tropical cyclones"));
    EXPECT_EQ(lines[8], QStringLiteral("SOUTH PACIFIC (West of 90)-"));
}

TEST(StatusReport, SlotsCodesAndRepeats)
{
    // A code without a digit means slot 0, so ATL and ATL0 name the same slot and the second one
    // replaces the first. The lower-case cpc goes to slot 0 of the third basin.
    const QString entries = Entry("ATL", "Zero") + Entry("ATL0", "AlsoZero") + Entry("EPC1", "First") +
                            Entry("EPC1", "Second") + Entry("cpc", "Slotless");
    auto r = Read(Report(5, entries));
    ASSERT_TRUE(r);
    // Repeats and missing digits are accepted forms and leave no note; notes are for entries that
    // can't be placed.
    EXPECT_TRUE(r->Notes.isEmpty());
    EXPECT_EQ(r->Storms[0][0].StormName, QStringLiteral("AlsoZero"));
    EXPECT_EQ(r->Storms[1][1].StormName, QStringLiteral("Second")) << "a later entry for a slot wins";
    EXPECT_EQ(r->Storms[2][0].StormName, QStringLiteral("Slotless"));
    const QStringList lines = StatusReportLines(r->Storms);
    EXPECT_EQ(lines[1], QStringLiteral("  No active tropical cyclones")) << "slot 0 is never listed";
    EXPECT_EQ(lines[3], QStringLiteral("  NHC (Miami) issuing advisories for SECOND <------"));
}

// A storm the program cannot place (a basin it does not know, a slot past
// 5) is skipped with a note; the storms after it and the products still
// read, so one odd entry never stops the season's automatic downloads.
TEST(StatusReport, UnknownEntriesAreSkippedWithANote)
{
    // The two odd entries count among the 4. The reader must take in all their fields although it
    // drops them, or Kenneth's entry and the products after it would be read from the wrong place.
    const QString entries =
        Entry("ATL1", "Katrina") + Entry("XYZ1", "Elsewhere") + Entry("ATL7", "Seven") + Entry("EPC2", "Kenneth");
    auto r = Read(Report(4, entries));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Storms[0][1].StormName, QStringLiteral("Katrina"));
    EXPECT_EQ(r->Storms[1][2].StormName, QStringLiteral("Kenneth"));
    EXPECT_EQ(r->Storms[1][2].DataFileSize, 4321);
    EXPECT_EQ(r->Values.ETISRemoteName, QStringLiteral("latest.trf"));
    // One note for each skipped entry, in the order of the file and with its code, so a user can
    // find the line.
    ASSERT_EQ(r->Notes.size(), 2);
    EXPECT_TRUE(r->Notes[0].contains("XYZ1")) << r->Notes[0].toStdString();
    EXPECT_TRUE(r->Notes[1].contains("ATL7")) << r->Notes[1].toStdString();
}

// A season's storm file soon passes 32,767 bytes; sizes of any file size
// are read whole.
TEST(StatusReport, LargeSizesReadWhole)
{
    // 5,000,000,000 is more than an unsigned 32-bit number can hold (4,294,967,295), so this size
    // passes only if it is read and stored in 64 bits.
    QByteArray bytes = Report(1, Entry("ATL1", "Big")).replace(",4321,", ",40000,").replace(",6000,", ",5000000000,");
    bytes.replace("\"latest.qpf\",20000", "\"latest.qpf\",3000000");
    auto r = Read(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Storms[0][1].DataFileSize, 40000);
    EXPECT_EQ(r->Storms[0][1].AdvyFileSize, 5000000000LL);
    EXPECT_EQ(r->Values.QPFRemoteSize, 3000000);
}

struct BadReport {
    const char* Why;
    QByteArray Bytes;
};

class BadStatusReport : public ::testing::TestWithParam<BadReport> {};

// A damaged report gives no value at all rather than the part read before the damage.
TEST_P(BadStatusReport, FailsWhole)
{
    EXPECT_FALSE(Read(GetParam().Bytes).has_value()) << GetParam().Why;
}

// The count is taken at its word: with 2 counted and one storm present, the closing products stand
// where the second storm should be. An unknown code is skipped only when its entry is complete, so
// the cut XYZ1 line fails here although XYZ1 passes with a note elsewhere. 1e300 is a valid
// floating-point number, but no file size can hold it.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BadStatusReport,
    ::testing::Values(BadReport{"no product block after the storms", Report(1, Entry("ATL1", "Katrina"), false)},
                      BadReport{"entry count is not a number", Report(1, QString()).replace("\r\n1\r\n", "\r\nx\r\n")},
                      BadReport{"a storm size that is no number",
                                Report(1, Entry("ATL1", "Big")).replace(",4321,", ",big,")},
                      BadReport{"a size beyond any file", Report(1, Entry("ATL1", "Big")).replace(",4321,", ",1e300,")},
                      BadReport{"an unknown entry cut short", Report(1, QStringLiteral("\"XYZ1\"\r\n"))},
                      BadReport{"fewer entries than counted", Report(2, Entry("ATL1", "Katrina"))},
                      BadReport{"empty file", QByteArray()}));

TEST(StatusReport, MissingFileFails)
{
    EXPECT_FALSE(ReadStatusReport(QStringLiteral("/nonexistent/status.txt")).has_value());
    // The message breaks its lines with a lone carriage return, so the expected text must keep \r
    // without a line feed.
    const QString msg = StatusReportFailedMessage(QStringLiteral("/x/status.txt"));
    EXPECT_EQ(msg, QStringLiteral("The file /x/status.txt\rcould not be loaded or had errors...\rAuto-download can't "
                                  "proceed..use regular Marovane FTP option"));
}

// Blanks at both ends are dropped before the test and the case is ignored. A name with a leading
// blank is still a name, but blanks alone are none.
TEST(RemoteNameAvailable, NoneInAnyCaseAndBlanksMeanNoFile)
{
    EXPECT_FALSE(RemoteNameAvailable(QStringLiteral("NONE")));
    EXPECT_FALSE(RemoteNameAvailable(QStringLiteral("  none ")));
    EXPECT_FALSE(RemoteNameAvailable(QStringLiteral("   ")));
    EXPECT_TRUE(RemoteNameAvailable(QStringLiteral(" latest.qpf")));
}

}  // namespace
