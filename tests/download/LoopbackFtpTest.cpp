// The libcurl transfer against a real FTP server on the loopback interface
// (Debian's python3-pyftpdlib serving a temporary folder): the site's
// modification time of a file (MDTM), a file without one, a fetch, a
// checked fetch that keeps the user's copy when the site's does not read,
// a storm file stored exactly when the loader reads it, and hostile servers: one that never greets, stalls a listing or
// a transfer (a cancel ends each), or closes a transfer early and reports it complete (the user's longer storm file
// stays).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <QElapsedTimer>

#include "LoopbackFtpServer.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "download/CurlFtpTransfer.h"
#include "download/FetchedFileCheck.h"
#include "download/ListingLines.h"
#include "support/TestSupport.h"

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "test_download_loopback";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

class LoopbackFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        if (!LoopbackFtpServer::Available())
            GTEST_SKIP() << "no python3-pyftpdlib on this machine";
    }
    void TearDown() override { ftp.Disconnect(); }
    // Starts the server over root with the given hostile ways.
    bool Serve(const QStringList& ways = {})
    {
        server = std::make_unique<LoopbackFtpServer>(root.Path(), ways);
        EXPECT_GT(server->Port(), 0) << server->Failure().toStdString();
        return server->Port() > 0;
    }
    FtpLogon Logon() const
    {
        FtpLogon logon;
        logon.Host = server->Host();
        logon.UserName = QStringLiteral("anonymous");
        logon.Password = QStringLiteral("tester@example.org");
        return logon;
    }
    bool Connect()
    {
        if (!server && !Serve())
            return false;
        QString error;
        const bool ok = ftp.Connect(Logon(), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }

    testsupport::TempAppDir root;
    testsupport::TempAppDir local;
    std::unique_ptr<LoopbackFtpServer> server;
    CurlFtpTransfer ftp;
};

TEST_F(LoopbackFtp, ModificationTimeOfAFileAndOfNone)
{
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), QByteArray(40000, 'k'));
    const QDateTime written(QDate(2005, 8, 28), QTime(15, 4, 5), Qt::UTC);
    {
        QFile f(root.File(QStringLiteral("data/K_2005.026")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(Connect());
    QDateTime t;
    QString error;
    ASSERT_TRUE(ftp.ModifiedTime(QStringLiteral("/data/K_2005.026"), &t, &error)) << error.toStdString();
    EXPECT_EQ(t, written);
    EXPECT_EQ(t.timeSpec(), Qt::UTC);

    QDateTime none;
    EXPECT_FALSE(ftp.ModifiedTime(QStringLiteral("/data/missing.026"), &none, &error));
    EXPECT_FALSE(none.isValid()) << "left as it was";
    EXPECT_TRUE(ftp.IsConnected()) << "a file the site lacks does not end the session";

    // The session goes on: the file itself comes whole.
    const QString to = local.File(QStringLiteral("K_2005.stm"));
    ASSERT_TRUE(ftp.Fetch(QStringLiteral("/data/K_2005.026"), to, {}, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(to), QByteArray(40000, 'k'));
}

// A checked fetch over a real session: the site's river gage file cut off
// in transfer is refused and the user's copy stays, with nothing left
// beside it; the whole file then replaces it.
TEST_F(LoopbackFtp, ACheckedFetchKeepsTheUsersCopyUntilTheSitesFileReads)
{
    const QByteArray good = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.riv"));
    ASSERT_FALSE(good.isEmpty());
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("rain")));
    testsupport::WriteAll(root.File(QStringLiteral("rain/latest.riv")), good.left(good.size() / 3));
    ASSERT_TRUE(QDir(local.Path()).mkpath(QStringLiteral("rain")));
    const QString to = local.File(QStringLiteral("rain/latest.riv"));
    const QByteArray old("1\r\n\"OLD01\",\"08/28/12\"\r\n");
    testsupport::WriteAll(to, old);
    ASSERT_TRUE(Connect());
    QString error;
    EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/rain/latest.riv"), to, {}, &error), FetchOutcome::Refused);
    EXPECT_TRUE(error.startsWith(QLatin1String("not a river gage data file"))) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(to), old);
    const auto entries = [&] {
        return QDir(local.File(QStringLiteral("rain")))
            .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(entries(), QStringList{QStringLiteral("latest.riv")});

    testsupport::WriteAll(root.File(QStringLiteral("rain/latest.riv")), good);
    EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/rain/latest.riv"), to, {}, &error), FetchOutcome::Stored)
        << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(to), good);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("latest.riv")});
}

// A server that accepts and then stalls holds the transfer until libcurl's
// own timeout (30 s for a greeting, 60 s for a reply or data); a cancel
// from another thread ends it long before, and the action fails as
// cancelled. The action is seen still waiting before the cancel.
TEST_F(LoopbackFtp, ACancelEndsAnActionTheServerStalls)
{
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), QByteArray(4000, 'k'));
    const QString to = local.File(QStringLiteral("K_2005.STM"));
    testsupport::WriteAll(to, QByteArray("user's copy"));
    enum class Step { Logon, Listing, Fetch };
    struct Case {
        const char* way;
        Step step;
    };
    for (const Case& c :
         {Case{"silent", Step::Logon}, Case{"stall-list", Step::Listing}, Case{"stall-retr", Step::Fetch}}) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(Serve({QLatin1String(c.way)}));
        CurlFtpTransfer t;
        QString error;
        if (c.step != Step::Logon) {
            ASSERT_TRUE(t.Connect(Logon(), &error)) << error.toStdString();
            ASSERT_TRUE(t.ChangeDir(QStringLiteral("/data/"), &error)) << error.toStdString();
        }
        std::atomic<bool> over{false};
        bool ok = true;
        std::thread worker([&] {
            QStringList lines;
            if (c.step == Step::Logon)
                ok = t.Connect(Logon(), &error);
            else if (c.step == Step::Listing)
                ok = t.List(&lines, &error);
            else
                ok = t.Fetch(QStringLiteral("/data/K_2005.026"), to, {}, &error);
            over = true;
        });
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 50 && !over; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(over) << "the server's stall holds the action";
        t.Cancel();
        worker.join();
        EXPECT_LT(clock.elapsed(), 20000) << "ended by the cancel, not by a timeout";
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QStringLiteral("transfer cancelled"));
        EXPECT_EQ(testsupport::ReadAll(to), QByteArray("user's copy"));
        // Cancelled for good.
        EXPECT_FALSE(t.ChangeDir(QStringLiteral("/"), &error));
        EXPECT_EQ(error, QStringLiteral("transfer cancelled"));
    }
}

// A server that refuses SIZE, gives no byte count with RETR, closes the
// data connection at a line end half-way and then reports "226 Transfer
// complete": the transfer reads as whole and the copy is a storm file, but
// it holds fewer advisories than the user's copy, which stays.
TEST_F(LoopbackFtp, AStormFileCutShortDoesNotReplaceTheUsersLongerCopy)
{
    const QByteArray full = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/H_2017.STM"));
    ASSERT_FALSE(full.isEmpty());
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    testsupport::WriteAll(root.File(QStringLiteral("data/H_2017.043")), full);
    ASSERT_TRUE(Serve({QStringLiteral("cut-retr"), QStringLiteral("no-size")}));
    ASSERT_TRUE(Connect());
    const QString to = local.File(QStringLiteral("H_2017.STM"));
    testsupport::WriteAll(to, full);
    QString error;
    EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/data/H_2017.043"), to, {}, &error), FetchOutcome::Refused);
    EXPECT_TRUE(error.contains(QLatin1String("fewer than the"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("a storm file only grows"))) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(to), full);
    EXPECT_EQ(QDir(local.Path()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("H_2017.STM")});
}

// A checked storm-file fetch over a real session is held to the loader's
// reading: an error page the site sends in place of the storm is refused
// and the user's copy stays; a storm file holds at least one advisory, so a
// name line alone (an error page of one line reads as one) is refused also
// where the user has no copy; damage names its line.
TEST_F(LoopbackFtp, AFetchedStormFileIsStoredExactlyWhenTheLoaderReadsIt)
{
    const QByteArray katrina = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"));
    ASSERT_FALSE(katrina.isEmpty());
    struct Case {
        const char* why;
        const char* name;
        QByteArray served;
        QByteArray usersCopy;  // empty: the user has none
        FetchOutcome outcome;
        const char* error;  // part of the reason when refused
    };
    const Case cases[] = {
        {"an error page", "K_2005.STM",
         "<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>\r\n<body>Not Found</body>\r\n</html>\r\n",
         katrina, FetchOutcome::Refused, "not a storm file (advisory line 1: kind 28)"},
        {"an error page where the user has no copy",
         "L_2005.STM",
         "<html>\n<body>550 Not found</body>\n</html>\n",
         {},
         FetchOutcome::Refused,
         "kind 28"},
        {"a name line and no advisory",
         "A_2026.STM",
         "ARTHUR      \r\n",
         {},
         FetchOutcome::Refused,
         "not a storm file (it holds no advisory)"},
        {"an error page of one line",
         "S_2026.STM",
         "Service temporarily unavailable",
         {},
         FetchOutcome::Refused,
         "it holds no advisory"},
        {"a month 13",
         "M_2005.STM",
         "MARIA       \r\n!  -\r\n",
         {},
         FetchOutcome::Refused,
         "advisory line 1: month 13"},
        {"the whole storm", "K_2005.STM", katrina, katrina.left(katrina.indexOf('\n') + 1), FetchOutcome::Stored, ""},
    };
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    ASSERT_TRUE(Connect());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = QLatin1String(c.name);
        testsupport::WriteAll(root.File(QStringLiteral("data/") + name), c.served);
        const QString to = local.File(name);
        QFile::remove(to);
        if (!c.usersCopy.isEmpty())
            testsupport::WriteAll(to, c.usersCopy);
        QString error;
        EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/data/") + name, to, {}, &error), c.outcome) << error.toStdString();
        if (c.outcome == FetchOutcome::Stored) {
            EXPECT_EQ(testsupport::ReadAll(to), c.served);
            // What was stored, the loader reads.
            CoreState core;
            RecordingReporter said;
            EXPECT_TRUE(LoadStormFile(core, to, said).Loaded) << said.messages.join('\n').toStdString();
        } else {
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
            EXPECT_EQ(QFileInfo::exists(to), !c.usersCopy.isEmpty());
            if (!c.usersCopy.isEmpty()) {
                EXPECT_EQ(testsupport::ReadAll(to), c.usersCopy);
            }
        }
    }
}

// The listing's byte count is what must come: a server that lists its files
// larger than it sends them (and refuses SIZE) gets its copy refused.
TEST_F(LoopbackFtp, ATransferOfAnotherSizeThanTheListingGaveIsRefused)
{
    const QByteArray good = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.riv"));
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("rain")));
    testsupport::WriteAll(root.File(QStringLiteral("rain/latest.riv")), good);
    ASSERT_TRUE(Serve({QStringLiteral("list-size-plus"), QStringLiteral("no-size")}));
    ASSERT_TRUE(Connect());
    QString error;
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("/rain/"), &error)) << error.toStdString();
    QStringList lines;
    ASSERT_TRUE(ftp.List(&lines, &error)) << error.toStdString();
    ASSERT_EQ(lines.size(), 1);
    const std::optional<int64_t> listed = ListingLineSize(lines[0]);
    ASSERT_EQ(listed, good.size() + 1000) << lines[0].toStdString();
    const QString to = local.File(QStringLiteral("latest.riv"));
    EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/rain/latest.riv"), to, {}, &error, listed), FetchOutcome::Refused);
    EXPECT_EQ(error, QStringLiteral("%1 bytes came of the %2 the server listed").arg(good.size()).arg(*listed));
    EXPECT_FALSE(QFile::exists(to));
    EXPECT_EQ(FetchChecked(ftp, QStringLiteral("/rain/latest.riv"), to, {}, &error, good.size()), FetchOutcome::Stored)
        << error.toStdString();
}

// The address space this process uses now, in MB.
qint64 AddressSpaceMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ')[0].toLongLong() / 1024;
    return -1;
}

// A fetch is held to the bound it is given, under an address space that
// could not hold the body the server offers (2 GiB): a SIZE above the bound
// is refused before the file is asked for (no RETR goes out), a body sent
// without a size is stopped once it grows past the bound, and the session
// goes on. Nothing is written. (No limit under AddressSanitizer, whose
// shadow memory needs terabytes of address space.)
TEST_F(LoopbackFtp, AFetchIsHeldToItsBound)
{
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    testsupport::WriteAll(root.File(QStringLiteral("data/K_2005.026")), QByteArray(4000, 'k'));
    struct Case {
        const char* what;
        QStringList ways;
        bool asked;  // the file was asked for (RETR)
        const char* why;
    };
    const Case cases[] = {
        {"a SIZE above the bound",
         {QStringLiteral("huge-retr")},
         false,
         "the server gives it as 2147483648 bytes, more than the 1048576 a file of its kind can hold"},
        {"a body without a size",
         {QStringLiteral("huge-retr"), QStringLiteral("no-size")},
         true,
         "it grew past the 1048576 bytes a file of its kind can hold, and the transfer was stopped"},
    };
    const QString to = local.File(QStringLiteral("K_2005.STM"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Serve(c.ways));
        CurlFtpTransfer t;
        QStringList log;
        t.SetLog([&log](const QString& line) { log.append(line); });
        QString error;
        ASSERT_TRUE(t.Connect(Logon(), &error)) << error.toStdString();
        bool tooLarge = false;
        bool fetched = true;
        {
#ifndef MAROVANE_UNDER_ASAN
            rlimit old{};
            ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
            rlimit limited = old;
            limited.rlim_cur = static_cast<rlim_t>(AddressSpaceMB() + 1024) * 1024 * 1024;
            ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0) << std::strerror(errno);
#endif
            fetched = t.FetchAtMost(QStringLiteral("/data/K_2005.026"), to, 1024 * 1024, {}, &error, &tooLarge);
#ifndef MAROVANE_UNDER_ASAN
            ::setrlimit(RLIMIT_AS, &old);
#endif
        }
        EXPECT_FALSE(fetched);
        EXPECT_TRUE(tooLarge);
        EXPECT_EQ(error, QLatin1String(c.why));
        EXPECT_FALSE(QFileInfo::exists(to));
        // A transfer starts with the server's preliminary reply (125, 150).
        EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^1[0-9][0-9] "))).isEmpty(), !c.asked)
            << log.join('\n').toStdString();
        // The session goes on.
        QStringList lines;
        EXPECT_TRUE(t.ChangeDir(QStringLiteral("/data/"), &error)) << error.toStdString();
        EXPECT_TRUE(t.List(&lines, &error)) << error.toStdString();
        EXPECT_EQ(lines.size(), 1);
    }
}

// A listing of two million lines is taken only up to one line past the
// bound, so the caller can tell it was cut; the session goes on.
TEST_F(LoopbackFtp, AListingIsTakenUpToItsBound)
{
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("data")));
    ASSERT_TRUE(Serve({QStringLiteral("long-list")}));
    ASSERT_TRUE(Connect());
    QString error;
    QStringList lines;
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("/data/"), &error)) << error.toStdString();
    ASSERT_TRUE(ftp.List(&lines, &error)) << error.toStdString();
    ASSERT_EQ(lines.size(), FtpTransfer::kMaxListingLines + 1);
    EXPECT_TRUE(lines.front().endsWith(QLatin1String(" F0000000.txt"))) << lines.front().toStdString();
    EXPECT_TRUE(lines.back().endsWith(QLatin1String(" F0005000.txt"))) << lines.back().toStdString();
    QStringList again;
    EXPECT_TRUE(ftp.List(&again, &error)) << error.toStdString();
    EXPECT_EQ(again, lines);
}

}  // namespace
