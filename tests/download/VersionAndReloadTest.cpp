// The announced program version of the outlook, and what the closing
// download windows load: the storm file to show again, the recent-file list
// and the products named by the chosen line.

#include <gtest/gtest.h>

#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "download/DownloadReload.h"
#include "download/VersionCheck.h"
#include "support/TestSupport.h"

namespace {

// Later counts only where Parsed is true; the rows that expect no version carry false there as a
// filler.
struct VersionCase {
    const char* Why;
    const char* VersionLine;
    bool Parsed;
    bool Later;  // against 4.0.3
};

class OutlookVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(OutlookVersion, ComparesWithTheRunningVersion)
{
    const VersionCase& c = GetParam();
    testsupport::TempAppDir dir;
    const QString path = dir.File(QStringLiteral("outlook.txt"));
    QStringList lines{QStringLiteral("ZCZC MIATWOAT ALL"), QStringLiteral("TROPICAL WEATHER OUTLOOK")};
    // An empty text leaves the line out altogether, which is a different case from a blank line in
    // the outlook.
    if (*c.VersionLine)
        lines << QLatin1String(c.VersionLine);
    lines << QStringLiteral("  Program release dated --> June 1  ") << QStringLiteral("$$");
    ASSERT_TRUE(WriteLegacyTextLines(path, lines));
    // The running version is given as 4.0.3 instead of being asked for, so the expected results
    // don't change with the program's own number.
    auto r = CheckOutlookVersion(path, ProgramVersion{4, 0, 3});
    ASSERT_EQ(r.has_value(), c.Parsed) << c.Why;
    if (r) {
        EXPECT_EQ(r->LaterVersionFound, c.Later) << c.Why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OutlookVersion,
    ::testing::Values(VersionCase{"a newer version", "  Latest program VERSION -->4.1.0", true, true},
                      VersionCase{"the same version", "version -->4.0.3", true, false},
                      VersionCase{"an older one also shows", "version -->3.9.9", true, true},
                      VersionCase{"leading zeros read as numbers", "version -->4.00.03", true, false},
                      VersionCase{"a third dot makes a decimal revision", "version -->4.0.3.1", true, true},
                      VersionCase{"one dot is no version", "version -->4.1", false, false},
                      VersionCase{"no version line", "", false, false}));

TEST(OutlookVersion, DateKeepsItsLeadingBlankAndMissingFileIsSilent)
{
    // The first version line wins, so 9.9.9 is ignored. The version loses its blanks on both
    // sides, but the date loses only those at its end.
    const VersionAnnouncement a =
        FindVersionAnnouncement({QStringLiteral(" version -->4.1.0 "), QStringLiteral("  dated --> June 1  "),
                                 QStringLiteral("VERSION -->9.9.9")});
    EXPECT_EQ(a.Version, QStringLiteral("4.1.0"));
    EXPECT_EQ(a.Date, QStringLiteral(" June 1"));
    EXPECT_FALSE(CheckOutlookVersion(QStringLiteral("/nonexistent/outlook.txt"), RunningProgramVersion()));
    const QString details = VersionDetailsMessage(ProgramVersion{4, 0, 3}, a);
    const QStringList lines = details.split(QChar(13));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Your version of Marovane is Version 4.0.3"));
    // The two blanks after "Dated" are one from the message and one kept from the date text.
    EXPECT_EQ(lines[2], QStringLiteral("A later version of Marovane - 4.1.0  Dated  June 1"));
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("at    ")) && lines[4].contains(QLatin1String("/_private/upgrades")));
}

// Builds a recent-file list from pairs of file name and basin. Entries count from 1 and index 0
// stays unused. Names are padded to their fixed width as in the stored list, so tests trim them
// before comparing. Each storm gets the name S1, S2 and so on, which shows later where an entry
// went.
RecentFileList Recent(std::initializer_list<std::pair<const char*, int>> entries)
{
    RecentFileList r{};
    int i = 1;
    for (const auto& [name, basin] : entries) {
        r[i].FileName = FixedWidth(QLatin1String(name), kRecentFileNameWidth);
        r[i].Basin = static_cast<int16_t>(basin);
        r[i].StormName = FixedWidth(QStringLiteral("S%1").arg(i), kStormNameWidth);
        ++i;
    }
    return r;
}

// The second argument is the answer when the folder is no data folder, as with text in the last
// check. In the other checks it differs from the expected basin, so a fallback can't pass for a
// match.
TEST(BasinOfDataPath, FolderAboveTheFileDecides)
{
    EXPECT_EQ(BasinOfDataPath(QStringLiteral("/opt/marovane/data/K_2005.stm"), 3), 1);
    EXPECT_EQ(BasinOfDataPath(QStringLiteral("/opt/marovane/DATAEPAC/E_2005.stm"), 1), 2);
    // The path also holds a folder named data, which would mean basin 1; only the folder directly
    // above the file counts.
    EXPECT_EQ(BasinOfDataPath(QStringLiteral("/data/marovane/dataspac/S_2005.stm"), 1), 5);
    EXPECT_EQ(BasinOfDataPath(QStringLiteral("C:\\MAROVANE\\DATAWPAC\\W_2005.STM"), 1), 4);
    EXPECT_EQ(BasinOfDataPath(QStringLiteral("/opt/marovane/text/outlook.txt"), 3), 3);
}

TEST(AutoStormToReload, ChosenStormOrTheStormOfRecentEntryOne)
{
    const RecentFileList r = Recent({{"K_2005.STM", 1}, {"R_2005.STM", 1}});
    const QString open = QStringLiteral("/app/data/K_2005.STM");
    // The chosen storm is entry 2 of the list, so a chosen storm file is taken without being the
    // first entry.
    EXPECT_EQ(AutoStormToReload(true, QStringLiteral("/app/data/R_2005.stm"), open, r),
              QStringLiteral("/app/data/R_2005.stm"));
    EXPECT_EQ(AutoStormToReload(true, QString(), open, r), open) << "nothing chosen: the storm shown again";
    // A chosen file that is no storm file counts as nothing chosen, and the open storm is tried
    // instead.
    EXPECT_EQ(AutoStormToReload(true, QStringLiteral("/app/rain/latest.qpf"), open, r), open);
    EXPECT_FALSE(AutoStormToReload(false, QString(), open, r)) << "no storm file came";
    // The open storm is shown again only if it is the file of entry 1; X_2004 isn't, so nothing is
    // loaded.
    EXPECT_FALSE(AutoStormToReload(true, QString(), QStringLiteral("/app/data/X_2004.STM"), r));
    EXPECT_FALSE(AutoStormToReload(true, QString(), QString(), r));
    EXPECT_FALSE(AutoStormToReload(true, QString(), open, RecentFileList{})) << "an empty entry names nothing";
}

TEST(AutoRecentFiles, ANewFileEntersOnTopAListedOneStays)
{
    RecentFileList r = Recent({{"K_2005.STM", 1}, {"R_2005.STM", 1}, {"", 0}, {"", 0}, {"W_2005.STM", 1}});
    const RecentFileList before = r;
    // The names match in any case, so r_2005.stm is entry 2. That entry is neither moved up nor
    // given the new storm name RITA.
    AutoRecentFilesAfterReload(r, QStringLiteral("/app/data/r_2005.stm"), 1, QStringLiteral("RITA"));
    EXPECT_EQ(r, before) << "a listed file leaves the list as it was";
    // An unlisted file pushes every entry down one place, the blank ones too: old entry 1 becomes
    // 2, old entry 4 becomes 5, and W_2005.STM is lost although blank places were free.
    AutoRecentFilesAfterReload(r, QStringLiteral("/app/dataepac/E_2005.stm"), 2, QStringLiteral("EMILIA"));
    EXPECT_EQ(TrimRight(r[1].FileName), QStringLiteral("E_2005.stm"));
    EXPECT_EQ(r[1].Basin, 2);
    EXPECT_EQ(TrimRight(r[1].StormName), QStringLiteral("EMILIA"));
    EXPECT_EQ(r[2], before[1]);
    EXPECT_EQ(r[5], before[4]) << "entry 5 drops out";
}

// The fetched file matches entry 3 by name and basin. It goes to the top, old entries 1 and 2 move
// to 2 and 3, and entry 4 keeps its place because the gap is already closed.
TEST(PanelRecentFiles, TheFetchedFileMovesToTheTop)
{
    RecentFileList r = Recent({{"a_2005.stm", 1}, {"K_2005.STM", 2}, {"K_2005.STM", 1}, {"B_2005.STM", 1}});
    PanelRecentFilesAfterFetch(r, QStringLiteral("k_2005.stm"), 1, QStringLiteral("KATRINA"));
    EXPECT_EQ(TrimRight(r[1].FileName), QStringLiteral("k_2005.stm"));
    EXPECT_EQ(TrimRight(r[2].FileName), QStringLiteral("A_2005.STM")) << "the list is kept in upper case";
    EXPECT_EQ(r[3].Basin, 2) << "the same name of another basin is another file";
    EXPECT_EQ(TrimRight(r[4].FileName), QStringLiteral("B_2005.STM"));
    PanelRecentFilesAfterFetch(r, QStringLiteral("N_2005.STM"), 1, QStringLiteral("NATE"));
    EXPECT_EQ(TrimRight(r[5].FileName), QStringLiteral("B_2005.STM")) << "without a match entries 1..4 move down";
}

// The first line mentions qpf only in its file name, and that name ends in .txt, so the product
// must be recognised from the name and not from the title or the extension.
TEST(ProductsOfLine, QpfRfoTrf)
{
    EXPECT_TRUE(ProductsOfLine(QStringLiteral("TEXT - Hydro-Met ... --->qpfdisc.txt")).Rain);
    EXPECT_TRUE(ProductsOfLine(QStringLiteral("DATA - NWS River Flood Outlook  data --->latest.rfo")).FloodOutlook);
    const ChosenProducts none =
        ProductsOfLine(QStringLiteral("DATA - ATLANTIC data (plot) File for KATRINA --->K_2005.stm"));
    EXPECT_FALSE(none.Rain || none.FloodOutlook || none.Traffic);
}

}  // namespace
