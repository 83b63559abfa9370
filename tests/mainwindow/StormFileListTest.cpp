// The storm-file list order and the recent storm files.

#include <QDir>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/ui/StormFileList.h"

namespace {

// These tests cover how storm file names are sorted for the list and how the five recent files are
// reordered, searched and filled. Rec builds a record padded as in the settings, and Names turns a
// list back into plain names for comparison. The list functions change the list they are given, so
// tests comparing two of them work on copies.
RecentFileRec Rec(const char* name, int basin)
{
    return RecentFileRec{QString(name).leftJustified(19), 10, QStringLiteral("STORM       "),
                         static_cast<int16_t>(basin)};
}

// Entries count from 1 to 5. Trimming removes the padding to 19 characters, and an unused entry
// gives an empty string.
QStringList Names(const RecentFileList& r)
{
    QStringList out;
    for (int i = 1; i <= 5; ++i)
        out << r[i].FileName.trimmed();
    return out;
}

TEST(StormFileList, NewestYearFirstLettersBeforeNumbers)
{
    const QStringList in{"A_2004.stm", "B_2005.stm", "K_2005.stm", "T03_2005.stm", "Z01_2005.stm"};
    EXPECT_EQ(OrderStormFileNames(in),
              (QStringList{"K_2005.STM", "B_2005.STM", "Z01_2005.STM", "T03_2005.STM", "A_2004.STM"}));
    EXPECT_TRUE(OrderStormFileNames({}).isEmpty());
    // A name too short to carry a year goes last instead of reading before its start.
    EXPECT_EQ(OrderStormFileNames({"x.stm", "A_2004.stm"}), (QStringList{"A_2004.STM", "X.STM"}));
}

TEST(RecentFiles, MenuSwapsDialogShifts)
{
    RecentFileList r{};
    r[1] = Rec("A_2005.STM", 1);
    r[2] = Rec("B_2005.STM", 1);
    r[3] = Rec("C_2005.STM", 1);
    RecentFileList menu = r;
    // Swapping exchanges entries 1 and 3, so A, B, C becomes C, B, A; promoting moves C to the
    // front and shifts the others down, giving C, A, B.
    SwapRecentFile(menu, 3, Rec("C_2005.STM", 1));
    EXPECT_EQ(Names(menu).mid(0, 3), (QStringList{"C_2005.STM", "B_2005.STM", "A_2005.STM"}));
    RecentFileList dialog = r;
    PromoteRecentFile(dialog, Rec("C_2005.STM", 1));
    EXPECT_EQ(Names(dialog).mid(0, 3), (QStringList{"C_2005.STM", "A_2005.STM", "B_2005.STM"}));
}

TEST(RecentFiles, NewFilePushesTheLastOut)
{
    RecentFileList r{};
    const char* names[] = {"A_2005.STM", "B_2005.STM", "C_2005.STM", "D_2005.STM", "E_2005.STM"};
    for (int i = 1; i <= 5; ++i)
        r[i] = Rec(names[i - 1], 1);
    PromoteRecentFile(r, Rec("F_2005.STM", 1));
    EXPECT_EQ(Names(r), (QStringList{"F_2005.STM", "A_2005.STM", "B_2005.STM", "C_2005.STM", "D_2005.STM"}));
}

TEST(RecentFiles, SameNameInAnotherBasinIsAnotherFile)
{
    RecentFileList r{};
    r[1] = Rec("F_2004.STM", 2);
    r[2] = Rec("A_2004.STM", 1);
    EXPECT_EQ(FindRecentFile(r, "f_2004.stm", 2), 1);
    EXPECT_EQ(FindRecentFile(r, "F_2004.STM", 1), 0);
    // The basin 2 record does not count as a duplicate, so it moves down to entry 2 instead of
    // being replaced.
    PromoteRecentFile(r, Rec("F_2004.STM", 1));
    EXPECT_EQ(Names(r).mid(0, 3), (QStringList{"F_2004.STM", "F_2004.STM", "A_2004.STM"}));
    EXPECT_EQ(r[1].Basin, 1);
    EXPECT_EQ(r[2].Basin, 2);
    // A name contained in another is not that file.
    EXPECT_EQ(FindRecentFile(r, "_2004.STM", 1), 0);
}

TEST(RecentFiles, OnlyTheActiveBasinsDataFolderCounts)
{
    const QString app = QDir::tempPath() + "/marovane-app";
    EXPECT_TRUE(IsDataFolderOfBasin(app + "/data", app, 1));
    EXPECT_TRUE(IsDataFolderOfBasin(app + "/data/", app, 1));
    EXPECT_FALSE(IsDataFolderOfBasin(app, app, 1));  // a folder above is not the file's folder
    EXPECT_FALSE(IsDataFolderOfBasin(app + "/dataepac", app, 1));
    EXPECT_TRUE(IsDataFolderOfBasin(app + "/dataepac", app, 2));
}

TEST(RecentFiles, RecordOfALoadedStorm)
{
    CoreState core;
    core.AdvyCount = 31;
    core.AdvyRecs[1].StormName = "TWELVE      ";
    // The blanks around the name are trimmed before padding to 19. The advisory number is the
    // count loaded, 31, as no advisory on display is set here.
    const RecentFileRec r = RecentRecordOf(" K_2005.STM ", core, 1);
    EXPECT_EQ(r.FileName, QString("K_2005.STM").leftJustified(19));
    EXPECT_EQ(r.Advy, 31);
    EXPECT_EQ(r.StormName, "TWELVE      ");
    EXPECT_EQ(r.Basin, 1);
}

}  // namespace
