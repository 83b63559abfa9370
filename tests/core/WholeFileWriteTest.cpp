// The one writer every file of the program goes through, and the clean-up
// of what a write cut off by a kill leaves behind. Failures of the disk
// itself (full, failing sync) are driven by strace in
// tests/robustness/disk_full.sh.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/WholeFileWrite.h"
#include "core/WriteLeftovers.h"
#include "support/TestSupport.h"

namespace {

QStringList AllNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

TEST(WholeFileWrite, ReplacesTheFileAndLeavesNoCopyBeside)
{
    testsupport::TempAppDir dir;
    const QString path = dir.File("config2.dat");
    testsupport::WriteAll(path, "old\r\n");
    QString why;
    ASSERT_TRUE(WriteFileWhole(path, "new\r\n", &why)) << why.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("new\r\n"));
    // An empty file is a file too: written, not skipped.
    ASSERT_TRUE(WriteFileWhole(dir.File("empty.dat"), QByteArray()));
    EXPECT_TRUE(QFileInfo(dir.File("empty.dat")).isFile());
    EXPECT_EQ(AllNames(dir.Path()), (QStringList{"config2.dat", "empty.dat"}));
}

TEST(WholeFileWrite, KeepsThePermissionsAndFollowsALink)
{
    testsupport::TempAppDir dir;
    const QString real = dir.File("real.dat");
    testsupport::WriteAll(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.File("link.dat");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(WriteFileWhole(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(AllNames(dir.Path()), (QStringList{"link.dat", "real.dat"}));
}

// Each failure names its reason and leaves the old file and the folder as
// they were.
TEST(WholeFileWrite, AFailedWriteKeepsTheOldFileAndRemovesItsCopy)
{
    struct Case {
        const char* name;
        const char* target;  // relative to the folder
        bool needsNonRoot;
        void (*prepare)(const testsupport::TempAppDir&);
    };
    const Case cases[] = {
        {"missing folder", "gone/config2.dat", false, [](const testsupport::TempAppDir&) {}},
        {"folder in the way", "config2.dat", false,
         [](const testsupport::TempAppDir& d) { QDir().mkpath(d.File("config2.dat")); }},
        {"read-only file", "config2.dat", true,
         [](const testsupport::TempAppDir& d) {
             testsupport::WriteAll(d.File("config2.dat"), "old");
             ::chmod(QFile::encodeName(d.File("config2.dat")).constData(), 0444);
         }},
        {"folder not writable", "config2.dat", true,
         [](const testsupport::TempAppDir& d) {
             testsupport::WriteAll(d.File("config2.dat"), "old");
             ::chmod(QFile::encodeName(d.Path()).constData(), 0555);
         }},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0)
            continue;  // root writes whatever the permission bits say
        testsupport::TempAppDir dir;
        c.prepare(dir);
        const QString path = dir.File(QLatin1String(c.target));
        const QByteArray before = QFileInfo(path).isFile() ? testsupport::ReadAll(path) : QByteArray();
        const QStringList namesBefore = AllNames(dir.Path());
        QString why;
        EXPECT_FALSE(WriteFileWhole(path, "new", &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(testsupport::ReadAll(path), before) << c.name;
        }
        EXPECT_EQ(AllNames(dir.Path()), namesBefore) << c.name;
        ::chmod(QFile::encodeName(dir.Path()).constData(), 0755);
    }
}

TEST(WholeFileWrite, FileNotWrittenTextNamesTheFileAndTheReason)
{
    EXPECT_EQ(FileNotWrittenText("/app/config2.dat", "No space left on device"),
              "The file /app/config2.dat could not be written: No space left on device");
}

// Only the writer's own copies count as leftovers: names a user gives to a
// copy of a file (six letters or digits after a dot among them) never do.
TEST(WriteLeftovers, OnlyTheWritersOwnNameFormIsALeftover)
{
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {".K_2005.STM.~marovane-DGaPkg", true},
        {".config2.dat.~marovane-000000", true},
        {".a b.txt.~marovane-Zz9yY8", true},
        {"K_2005.STM.backup", false},
        {"LA071.SHL.before", false},
        {"latest.trf.aug28z", false},
        {"config2.dat.backup", false},
        {"K_2005.STM.DGaPkg", false},
        {"K_2005.STM.~marovane-DGaPkg", false},    // not hidden: not the writer's
        {".K_2005.STM.~marovane-DGaPk", false},    // five
        {".K_2005.STM.~marovane-DGaPkgg", false},  // seven
        {".K_2005.STM.~marovane-DG-Pkg", false},
        {".~marovane-DGaPkg", false},  // no file it was meant for
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWriteLeftover(QLatin1String(c.name)), c.leftover) << c.name;
    QString target;
    ASSERT_TRUE(IsWriteAsideName(WriteAsideName("K_2005.STM", "a1B2c3"), &target));
    EXPECT_EQ(target, "K_2005.STM");
}

TEST(WriteLeftovers, TheCleanUpRemovesTheWritersCopiesAndNothingElse)
{
    testsupport::TempAppDir dir;
    const QStringList kept{"K_2005.STM",        "K_2005.STM.backup",  "K_2005.STM.DGaPkg",
                           "latest.trf.aug28z", "config2.dat.backup", ".hidden.Ab12Cd"};
    // The copy of a new file has no NAME beside it; it goes all the same.
    const QStringList gone{WriteAsideName("K_2005.STM", "DGaPkg"), WriteAsideName("A_2005.STM", "x9Y8z7")};
    for (const QString& f : kept + gone)
        testsupport::WriteAll(dir.File(f), "x\r\n");
    EXPECT_EQ(RemoveWriteLeftovers(dir.Path()), 2);
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(AllNames(dir.Path()), expected);
}
