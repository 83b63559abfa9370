// The newest-file finder on a folder of files with chosen time stamps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "core/Reporter.h"
#include "decoding/LatestFileFinder.h"

namespace {
class Folder {
public:
    // A file whose last modification lies `hours` from now (negative: past).
    void Add(const QString& name, const QDateTime& stamp)
    {
        QFile f(dir_.path() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QString Path() const { return dir_.path() + '/'; }

private:
    QTemporaryDir dir_;
};

const QDateTime kNow(QDate(2005, 8, 29), QTime(10, 30));
}  // namespace

TEST(FindLatestFile, NearestInWholeHoursLaterOnATie)
{
    Folder f;
    f.Add(QStringLiteral("ago3.pub"), kNow.addSecs(-3 * 3600));
    f.Add(QStringLiteral("ahead3.pub"), kNow.addSecs(3 * 3600));
    f.Add(QStringLiteral("ago5.pub"), kNow.addSecs(-5 * 3600));
    f.Add(QStringLiteral("other.txt"), kNow);
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.pub"), 0, kNow, rep), QStringLiteral("ahead3.pub"));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep), QStringLiteral("other.txt"));
    EXPECT_TRUE(rep.messages.isEmpty());
}

// Texts of one hour (a folder copied at once): one matching the preferred
// pattern wins, then the later stamp to the second, then the later name; a
// nearer hour still wins over the preference.
TEST(FindLatestFile, PreferredNamesWinAmongTheSameHour)
{
    Folder f;
    const QDateTime copied = kNow.addSecs(-2 * 3600);  // 08:30
    f.Add(QStringLiteral("KAT030.mar"), copied);
    f.Add(QStringLiteral("KAT031.mar"), copied.addMSecs(300));
    f.Add(QStringLiteral("LAU021.mar"), copied.addMSecs(900));
    f.Add(QStringLiteral("TWE001.mar"), copied.addSecs(20 * 60));
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep), QStringLiteral("TWE001.mar"));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep, QStringLiteral("kat*")),
              QStringLiteral("KAT031.mar"));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep, QStringLiteral("LAU*")),
              QStringLiteral("LAU021.mar"));
    f.Add(QStringLiteral("DOR001.mar"), kNow.addSecs(-3600));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep, QStringLiteral("KAT*")),
              QStringLiteral("DOR001.mar"));
    EXPECT_TRUE(rep.messages.isEmpty());
}

// A kill between a write's copy and its rename leaves
// ".NAME.~marovane-XXXXXX", newer than NAME: it is removed, never chosen. A
// user's own copy under another name is a file like any other.
TEST(FindLatestFile, CopyOfACutOffWriteIsNeverChosen)
{
    Folder f;
    f.Add(QStringLiteral("al122005.pub"), kNow.addSecs(-3 * 3600));
    f.Add(QStringLiteral(".al122005.pub.~marovane-DGaPkg"), kNow);
    f.Add(QStringLiteral("al122005.pub.aug28z"), kNow.addSecs(-5 * 3600));
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*"), 0, kNow, rep), QStringLiteral("al122005.pub"));
    EXPECT_FALSE(QFile::exists(f.Path() + QStringLiteral(".al122005.pub.~marovane-DGaPkg")));
    EXPECT_TRUE(QFile::exists(f.Path() + QStringLiteral("al122005.pub.aug28z")));
}

TEST(FindLatestFile, HoursAreCutToTheWholeHour)
{
    // 10:59 and 11:01 are an hour apart; 10:01 lies in the present hour.
    Folder f;
    f.Add(QStringLiteral("a.pub"), QDateTime(QDate(2005, 8, 29), QTime(11, 1)));
    f.Add(QStringLiteral("b.pub"), QDateTime(QDate(2005, 8, 29), QTime(10, 1)));
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.pub"), 0, QDateTime(QDate(2005, 8, 29), QTime(10, 59)), rep),
              QStringLiteral("b.pub"));
}

TEST(FindLatestFile, YearExecutablesAndArchives)
{
    Folder f;
    f.Add(QStringLiteral("KATRINA.PUB"), kNow.addSecs(-3600));
    f.Add(QStringLiteral("setup.EXE"), kNow);
    f.Add(QStringLiteral("DATA.ZIP.TXT"), kNow);
    f.Add(QStringLiteral("pack.zip"), kNow);
    RecordingReporter rep;
    // Letter case does not matter to the pattern.
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.pub"), 0, kNow, rep), QStringLiteral("KATRINA.PUB"));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 2005, kNow, rep), QStringLiteral("KATRINA.PUB"));
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 2004, kNow, rep), QString());
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.mar"), 0, kNow, rep), QString());
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST(FindLatestFile, OnlyExecutablesAndArchivesGiveNothing)
{
    Folder f;
    f.Add(QStringLiteral("a.exe"), kNow);
    f.Add(QStringLiteral("b.Zip"), kNow);
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(f.Path(), QStringLiteral("*.*"), 0, kNow, rep), QString());
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST(FindLatestFile, MissingFolderIsReported)
{
    RecordingReporter rep;
    EXPECT_EQ(FindLatestFile(QStringLiteral("/nonexistent/text/"), QStringLiteral("*.*"), 0, kNow, rep), QString());
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral("There was an error in the FindLatestFile Routine")});
}
