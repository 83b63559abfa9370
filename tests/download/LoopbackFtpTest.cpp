// The libcurl transfer against a real FTP server on the loopback interface
// (Debian's python3-pyftpdlib serving a temporary folder): the site's
// modification time of a file (MDTM), a file without one, a fetch, and a
// checked fetch that keeps the user's copy when the site's does not read. The
// server binds 127.0.0.1 on a free port, ends by itself after a minute and
// is stopped by the test.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "download/CurlFtpTransfer.h"
#include "download/FetchedFileCheck.h"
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

// The Debian interpreter, which holds the Debian module.
const char* const kPython = "/usr/bin/python3";

const char* const kServer = R"(
import sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1])
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
end = time.time() + float(sys.argv[2])
while time.time() < end:
    server.serve_forever(timeout=0.2, blocking=False)
server.close_all()
)";

class LoopbackFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        QProcess probe;
        probe.start(QLatin1String(kPython), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            GTEST_SKIP() << "no python3-pyftpdlib on this machine";
        server_.start(QLatin1String(kPython),
                      {QStringLiteral("-c"), QLatin1String(kServer), root.Path(), QStringLiteral("60")});
        ASSERT_TRUE(server_.waitForStarted(10000));
        for (int i = 0; i < 100 && !server_.canReadLine(); ++i)
            server_.waitForReadyRead(100);
        port = QString::fromLatin1(server_.readLine()).trimmed().toInt();
        ASSERT_GT(port, 0) << server_.readAllStandardError().toStdString();
    }
    void TearDown() override
    {
        ftp.Disconnect();
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    bool Connect()
    {
        FtpLogon logon;
        logon.Host = QStringLiteral("127.0.0.1:%1").arg(port);
        logon.UserName = QStringLiteral("anonymous");
        logon.Password = QStringLiteral("tester@example.org");
        QString error;
        const bool ok = ftp.Connect(logon, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }

    testsupport::TempAppDir root;
    testsupport::TempAppDir local;
    int port = 0;
    CurlFtpTransfer ftp;

private:
    QProcess server_;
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

}  // namespace
