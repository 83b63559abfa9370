// The download panel and the automatic download as the user meets them,
// over the transfer the program uses (libcurl on a worker thread) against a
// broken or hostile FTP server on the loopback interface, and over a disk
// that fails at each step of a write. A huge file or listing neither takes
// the memory nor holds the window up (a timer on the window's thread
// measures its longest stall); a one-line error page is no storm file; a
// failed write names the file and the reason, and the user's copy stays.

#include <sys/mount.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "LoopbackFtpServer.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/WriteFaults.h"
#include "download/AutoDownloadRun.h"
#include "download/BackgroundFtpTransfer.h"
#include "download/CurlFtpTransfer.h"
#include "download/FetchedFileCheck.h"
#include "download/SiteLogon.h"
#include "download/ui/FTPForm.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_download_hostile";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A figure of /proc/self/status in MB ("VmHWM": the peak resident memory so
// far; "VmSize": the address space in use).
qint64 StatusMB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(static_cast<qsizetype>(std::strlen(key)) + 1).trimmed().split(' ')[0].toLongLong() / 1024;
    return -1;
}

// Holds this process's address space to what it uses now and headroomMB
// more while it lives, as a machine short of memory would: a program that
// takes a 2 GiB body into memory fails inside it. Not under AddressSanitizer,
// whose shadow memory takes terabytes of address space.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 headroomMB)
    {
#ifndef MAROVANE_UNDER_ASAN
        if (::getrlimit(RLIMIT_AS, &old_) != 0)
            return;
        rlimit limited = old_;
        limited.rlim_cur = static_cast<rlim_t>(StatusMB("VmSize") + headroomMB) * 1024 * 1024;
        set_ = ::setrlimit(RLIMIT_AS, &limited) == 0;
#else
        (void)headroomMB;
#endif
    }
    ~AddressSpaceLimit()
    {
        if (set_)
            ::setrlimit(RLIMIT_AS, &old_);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit old_{};
    bool set_ = false;
};

// The longest time the window's thread went without handling its events,
// in ms: a timer on that thread ticks every few ms while the panel works.
class StallWatch {
public:
    StallWatch()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    // Also the time since the last tick: a stall right at the end counts.
    qint64 LongestMs() const { return std::max(longest_, clock_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// What a loaded 2-core machine still does well inside, where a stalled
// window took seconds.
constexpr qint64 kStallBoundMs = 2000;
// More memory than the panel and its transfer need, far less than a huge
// body or listing held whole.
constexpr qint64 kMemoryGrowthBoundMB = 300;

class HostileSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        if (!LoopbackFtpServer::Available())
            GTEST_SKIP() << "no python3-pyftpdlib on this machine";
        ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(app.Path()).mkpath(QStringLiteral("data")));
        state.core.AppDir = app.Path();
        hooks.LoadStormFile = [this](const QString& p) {
            loaded.append(p);
            return true;
        };
    }
    void TearDown() override
    {
        form.reset();
        transfer.reset();
    }
    // (Re)starts the server with ways, and a fresh panel over a fresh
    // transfer to it.
    bool Serve(const QStringList& ways)
    {
        form.reset();
        transfer.reset();
        server = std::make_unique<LoopbackFtpServer>(root.Path(), ways);
        EXPECT_GT(server->Port(), 0) << server->Failure().toStdString();
        if (server->Port() <= 0)
            return false;
        FtpSettings& f = state.core.Settings.Ftp;
        f.MainSiteHost = server->Host();
        f.RemoteAtlDataDir = QStringLiteral("/data/");
        f.RemoteAtlTextDir = QStringLiteral("/text/");
        f.RemoteRainDir = QStringLiteral("/rain/");
        FillLogonDefaults(state.core.Settings, true);
        transfer = std::make_unique<BackgroundFtpTransfer>(std::make_unique<CurlFtpTransfer>());
        form = std::make_unique<FTPForm>(nullptr, state, *transfer, reporter, hooks);
        form->show();
        return true;
    }
    void LogOn()
    {
        form->DoConnect();
        form->PollConnection();
        ASSERT_TRUE(form->LoggedOn()) << reporter.messages.join('\n').toStdString();
    }
    // Picks the remote line of name and downloads it.
    void Download(const QString& name)
    {
        QListWidget* remote = form->RemoteDirList();
        remote->clearSelection();
        bool found = false;
        for (int i = 0; i < remote->count(); ++i)
            if (remote->item(i)->text().startsWith(name)) {
                remote->item(i)->setSelected(true);
                found = true;
            }
        ASSERT_TRUE(found) << name.toStdString();
        form->Transfer();
    }
    QStringList Feedback() const
    {
        QStringList lines;
        for (int i = 0; i < form->FeedbackList()->count(); ++i)
            lines.append(form->FeedbackList()->item(i)->text());
        return lines;
    }
    // Everything in the local data folder, hidden names and folders too.
    QStringList LocalData() const
    {
        return QDir(app.File(QStringLiteral("data")))
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray Katrina()
    {
        return testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"));
    }

    testsupport::TempAppDir root;  // the site's folder
    testsupport::TempAppDir app;   // the program folder
    ProgramState state;
    RecordingReporter reporter;
    FTPForm::Hooks hooks;
    QStringList loaded;
    std::unique_ptr<LoopbackFtpServer> server;
    std::unique_ptr<BackgroundFtpTransfer> transfer;
    std::unique_ptr<FTPForm> form;
};

// A storm file the server gives as 2 GiB (its SIZE, or its listing), or
// sends without end and without a size: the fetch is refused or stopped at
// the largest storm file the program reads, under an address space that
// could not hold the body; the window stays live, the user's copy stays,
// nothing is left beside it, and the message names the file and why.
TEST_F(HostileSite, AHugeStormFileIsStoppedAndTheWindowStaysLive)
{
    struct Case {
        const char* what;
        QStringList ways;
        const char* why;
    };
    const Case cases[] = {
        {"a SIZE of 2 GiB", {QStringLiteral("huge-retr")}, "the server gives it as 2147483648 bytes"},
        {"no SIZE, a body without end",
         {QStringLiteral("huge-retr"), QStringLiteral("no-size")},
         "it grew past the 4194304 bytes"},
        {"a listing of 2 GiB", {QStringLiteral("list-huge")}, "the server lists it at 2147483648 bytes"},
    };
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), Katrina());
    const QString local = app.File(QStringLiteral("data/K_2005.STM"));
    const QByteArray old = Katrina().left(Katrina().indexOf('\n') + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteAll(local, old);
        reporter.messages.clear();
        ASSERT_TRUE(Serve(c.ways));
        LogOn();
        const qint64 peakBefore = StatusMB("VmHWM");
        qint64 stall = 0;
        {
            AddressSpaceLimit limit(1024);
            StallWatch watch;
            Download(QStringLiteral("K_2005.stm"));
            stall = watch.LongestMs();
        }
        const qint64 growth = StatusMB("VmHWM") - peakBefore;
        std::cout << "[ figures  ] " << c.what << ": longest stall " << stall << " ms, peak resident growth " << growth
                  << " MB\n";
        EXPECT_LT(stall, kStallBoundMs);
        EXPECT_LT(growth, kMemoryGrowthBoundMB);
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("The file ") + local))
            << reporter.messages[0].toStdString();
        EXPECT_TRUE(reporter.messages[0].contains(QLatin1String(c.why))) << reporter.messages[0].toStdString();
        EXPECT_EQ(testsupport::ReadAll(local), old);
        EXPECT_EQ(LocalData(), QStringList{QStringLiteral("K_2005.STM")});
        EXPECT_FALSE(form->StormFileFetched());
    }
}

// A server listing two million files: the panel keeps the first few
// thousand, says so, and neither stalls nor takes the memory.
TEST_F(HostileSite, AHugeListingIsCutAndSaidSo)
{
    ASSERT_TRUE(Serve({QStringLiteral("long-list"), QStringLiteral("list-lines=2000000")}));
    const qint64 peakBefore = StatusMB("VmHWM");
    qint64 stall = 0;
    {
        StallWatch watch;
        LogOn();
        stall = watch.LongestMs();
    }
    const qint64 growth = StatusMB("VmHWM") - peakBefore;
    std::cout << "[ figures  ] 2,000,000 listing lines: longest stall " << stall << " ms, peak resident growth "
              << growth << " MB\n";
    EXPECT_LT(stall, kStallBoundMs);
    EXPECT_LT(growth, kMemoryGrowthBoundMB);
    QListWidget* remote = form->RemoteDirList();
    ASSERT_EQ(remote->count(), FtpTransfer::kMaxListingLines);
    EXPECT_TRUE(remote->item(0)->text().startsWith(QLatin1String("F0000000.txt")));
    EXPECT_TRUE(remote->item(remote->count() - 1)->text().startsWith(QLatin1String("F0004999.txt")));
    EXPECT_TRUE(
        Feedback().contains(QStringLiteral("The server listed more than 5000 files: only the first 5000 are shown")))
        << Feedback().join('\n').toStdString();
    // The session goes on: the next listing comes as well.
    form->DoTextDir();
    EXPECT_EQ(form->RemoteDirList()->count(), FtpTransfer::kMaxListingLines);
}

// A one-line body (an error page on one line) reads as a storm's name line
// and nothing more: a storm file holds at least one advisory, so it is not
// stored, whether or not the user has a copy, and nothing is loaded.
TEST_F(HostileSite, AOneLineBodyIsNoStormFile)
{
    const QString local = app.File(QStringLiteral("data/K_2005.STM"));
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), "Service temporarily unavailable\r\n");
    ASSERT_TRUE(Serve({}));
    for (const bool userHasCopy : {false, true}) {
        SCOPED_TRACE(userHasCopy ? "the user has a copy" : "the user has none");
        QFile::remove(local);
        if (userHasCopy)
            testsupport::WriteAll(local, Katrina());
        reporter.messages.clear();
        if (!form->LoggedOn())
            LogOn();
        form->DoDataDir();
        Download(QStringLiteral("K_2005.stm"));
        ASSERT_EQ(reporter.messages.size(), 1);
        const QString& m = reporter.messages[0];
        EXPECT_TRUE(m.contains(QLatin1String("K_2005.stm")) || m.contains(QLatin1String("K_2005.STM")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QLatin1String("it holds no advisory"))) << m.toStdString();
        EXPECT_EQ(m.contains(QLatin1String("Your copy was kept.")), userHasCopy);
        EXPECT_EQ(QFileInfo::exists(local), userHasCopy);
        if (userHasCopy) {
            EXPECT_EQ(testsupport::ReadAll(local), Katrina());
        }
        EXPECT_FALSE(form->StormFileFetched());
    }
    form->accept();
    EXPECT_TRUE(loaded.isEmpty());
}

// The disk fails at each step of the write of a fetched storm file: no
// rights to make the copy, a full disk or a quota at a write, a failing
// disk at the sync or the close, a rename across disks, and a real small
// disk filled up. The panel and the automatic download each say which file
// and why after their own text; the user's copy stays byte for byte and
// nothing is left beside it.
TEST_F(HostileSite, AFailedWriteSaysWhichFileAndWhy)
{
    struct Case {
        const char* what;
        writefaults::Call call;
        int err;  // 0: the real small disk
    };
    const Case cases[] = {
        {"no rights", writefaults::Call::Open, EACCES},
        {"a full disk", writefaults::Call::Write, ENOSPC},
        {"a quota", writefaults::Call::Write, EDQUOT},
        {"the sync fails", writefaults::Call::Fdatasync, EIO},
        {"the close fails", writefaults::Call::Close, EIO},
        {"a rename across disks", writefaults::Call::Rename, EXDEV},
        {"a small disk filled up", writefaults::Call::Open, 0},
    };
    const QByteArray full = Katrina();
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), full);
    ASSERT_TRUE(Serve({}));
    const QString data = app.File(QStringLiteral("data"));
    const QString local = data + QStringLiteral("/K_2005.STM");
    const QByteArray old = full.left(full.indexOf('\n') + 1);  // the storm before its first advisory
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Unmount {
            QByteArray at;
            ~Unmount()
            {
                if (!at.isEmpty())
                    ::umount2(at.constData(), MNT_DETACH);
            }
        } unmount;
        if (c.err == 0) {
            if (::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", 0, "size=64k") != 0) {
                std::cout << "no right to mount a small file system here: the filled disk is not tried\n";
                continue;
            }
            unmount.at = QFile::encodeName(data);
            QFile filler(data + QStringLiteral("/.filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            // Room for the old copy and a little more, not for the new one.
            filler.resize(std::max<qint64>(0, filler.size() - old.size() - 4096));
        }
        testsupport::WriteAll(local, old);
        const QStringList before = LocalData();
        const QString reason = QString::fromLocal8Bit(std::strerror(c.err == 0 ? ENOSPC : c.err));

        reporter.messages.clear();
        if (!form->LoggedOn())
            LogOn();
        form->DoDataDir();
        {
            std::optional<writefaults::Armed> fault;
            if (c.err != 0)
                fault.emplace(c.call, c.err);
            Download(QStringLiteral("K_2005.stm"));
            if (c.err != 0) {
                EXPECT_GE(writefaults::Hits(), 1) << "the fault was met";
            }
        }
        ASSERT_EQ(reporter.messages.size(), 1);
        const QString& panel = reporter.messages[0];
        EXPECT_TRUE(panel.startsWith(
            QStringLiteral("An error occurred in downloading the file. Note: if this repeats, and your local")))
            << panel.toStdString();
        EXPECT_TRUE(panel.endsWith(QChar(13) + local + QStringLiteral(" - ") + reason)) << panel.toStdString();
        EXPECT_EQ(testsupport::ReadAll(local), old);
        EXPECT_EQ(LocalData(), before);
        EXPECT_FALSE(form->StormFileFetched());

        // The automatic download's fetch of the same file.
        reporter.messages.clear();
        BackgroundFtpTransfer autoTransfer(std::make_unique<CurlFtpTransfer>());
        {
            AutoDownloadRun run(state, autoTransfer, reporter);
            ASSERT_TRUE(run.DoAutoConnect()) << reporter.messages.join('\n').toStdString();
            std::optional<writefaults::Armed> fault;
            if (c.err != 0)
                fault.emplace(c.call, c.err);
            EXPECT_FALSE(run.TransferFile(QStringLiteral("/data/K_2005.026"), local));
            EXPECT_FALSE(run.StormFileFetched);
        }
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("An error occurred in downloading the file to ") +
                                                    local + QStringLiteral(" - ") + reason + QChar(13)))
            << reporter.messages[0].toStdString();
        EXPECT_EQ(testsupport::ReadAll(local), old);
        EXPECT_EQ(LocalData(), before);
    }
    // Without a fault the same download stores the storm.
    reporter.messages.clear();
    testsupport::WriteAll(local, old);
    form->DoDataDir();
    Download(QStringLiteral("K_2005.stm"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(testsupport::ReadAll(local), full);
}

}  // namespace
