// The one writer every file of the program goes through, and the clean-up
// of what a write cut off by a kill leaves behind. Failures of the disk
// itself come from faults injected at each system call of the write
// (WriteFaults.h) and from a real small disk filled up; the same faults
// during whole program runs are driven by strace in
// tests/robustness/disk_full.sh.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/WholeFileWrite.h"
#include "core/WriteFaults.h"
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

// A fault at each step of the write: the copy cannot be made (no rights),
// the disk is full or over quota at a write, the disk fails at the data sync
// or the close, the rename crosses disks. Each time the old file stays byte
// for byte, no copy is left, and the reason is the system's own words.
TEST(WholeFileWrite, AFaultAtAnyStepKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        writefaults::Call call;
        int err;
    };
    const Case cases[] = {
        {writefaults::Call::Open, EACCES},   {writefaults::Call::Write, ENOSPC}, {writefaults::Call::Write, EDQUOT},
        {writefaults::Call::Fdatasync, EIO}, {writefaults::Call::Close, EIO},    {writefaults::Call::Rename, EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.err));
        testsupport::TempAppDir dir;
        const QString path = dir.File("K_2005.STM");
        const QByteArray old("KATRINA     \r\nold advisories\r\n");
        testsupport::WriteAll(path, old);
        QString why;
        {
            writefaults::Armed fault(c.call, c.err);
            EXPECT_FALSE(WriteFileWhole(path, QByteArray(100000, 'n'), &why));
            EXPECT_GE(writefaults::Hits(), 1) << "the fault was met";
        }
        EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(c.err)));
        EXPECT_EQ(testsupport::ReadAll(path), old);
        EXPECT_EQ(AllNames(dir.Path()), QStringList{"K_2005.STM"});
        // Without the fault the same write goes through.
        EXPECT_TRUE(WriteFileWhole(path, "new"));
        EXPECT_EQ(testsupport::ReadAll(path), QByteArray("new"));
    }
}

// A real full disk: a small memory file system nearly filled. Needs the
// right to mount (root); skipped without it.
TEST(WholeFileWrite, AFullDiskKeepsTheOldFile)
{
    testsupport::TempAppDir dir;
    const QString disk = dir.File("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};
    const QString path = disk + "/config2.dat";
    testsupport::WriteAll(path, "old\r\n");
    QString why;
    EXPECT_FALSE(WriteFileWhole(path, QByteArray(256 * 1024, 'n'), &why));
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old\r\n"));
    EXPECT_EQ(AllNames(disk), QStringList{"config2.dat"});
}

// A set of files (a shapefile) whose renames fail part-way, after some new
// files went in: the old set is put back whole, a file new to the set goes
// again, and nothing is left beside them. Without a fault the new set is in.
TEST(WholeFileWriteSet, ARenameFailingPartWayPutsTheOldSetBack)
{
    struct Case {
        const char* what;
        int failingRename;  // 1-based; 0: none fails
        bool prjIsNew;      // the set gains a .prj the folder did not hold
        const char* failedFile;
    };
    const Case cases[] = {
        {"the third of three", 3, false, "map.dbf"},
        {"the first of three", 1, false, "map.shp"},
        {"the fourth, after a new file went in", 4, true, "map.dbf"},
        {"none", 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempAppDir dir;
        QStringList names{"map.shp", "map.shx"};
        if (c.prjIsNew)
            names.append("map.prj");
        names.append("map.dbf");
        std::vector<std::pair<QString, QByteArray>> files;
        for (const QString& n : names) {
            if (n != "map.prj")
                testsupport::WriteAll(dir.File(n), "old " + n.toLatin1());
            files.push_back({dir.File(n), "new " + n.toLatin1()});
        }
        QStringList before = AllNames(dir.Path());
        QString failedPath, why;
        bool ok;
        if (c.failingRename > 0) {
            writefaults::Armed fault(writefaults::Call::Rename, EXDEV, c.failingRename);
            ok = WriteFileSetWhole(files, &failedPath, &why);
            EXPECT_EQ(writefaults::Hits(), 1);
        } else {
            ok = WriteFileSetWhole(files, &failedPath, &why);
        }
        if (!c.failedFile) {
            EXPECT_TRUE(ok) << why.toStdString();
            for (const auto& [path, bytes] : files)
                EXPECT_EQ(testsupport::ReadAll(path), bytes);
            QStringList all = names;
            all.sort();
            EXPECT_EQ(AllNames(dir.Path()), all);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(failedPath, dir.File(QLatin1String(c.failedFile)));
        EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(EXDEV)));
        for (const QString& n : names) {
            if (n == "map.prj")
                EXPECT_FALSE(QFileInfo::exists(dir.File(n))) << "the file new to the set goes again";
            else
                EXPECT_EQ(testsupport::ReadAll(dir.File(n)), "old " + n.toLatin1()) << n.toStdString();
        }
        EXPECT_EQ(AllNames(dir.Path()), before);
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
