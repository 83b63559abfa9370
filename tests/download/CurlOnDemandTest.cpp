// The FTP library is loaded by the first transfer, not with the program:
// a fresh process (a death-test child, run anew from main) has no libcurl
// until it lists a real loopback FTP site, and the listing then works
// through the calls handed on to the loaded library.

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

#include "LoopbackFtpServer.h"
#include "download/CurlFtpTransfer.h"
#include "download/CurlOnDemand.h"
#include "support/TestSupport.h"

namespace {

// Exit codes of the child, each naming the step that went wrong.
enum Outcome { kListed = 0, kLoadedAtStart = 10, kNoServer, kNoLogon, kNoListing, kNotLoadedAfter, kFileMissing };

int ListAFreshSite()
{
    static int argc = 1;
    static char name[] = "test_download_curl";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    if (CurlIsLoaded())
        return kLoadedAtStart;
    testsupport::TempAppDir root(false);
    QFile file(root.File(QStringLiteral("K_2005.STM")));
    if (!file.open(QIODevice::WriteOnly) || file.write("KATRINA\r\n") < 0)
        return kNoServer;
    file.close();
    LoopbackFtpServer server(root.Path());
    if (server.Port() == 0)
        return kNoServer;
    CurlFtpTransfer ftp;
    FtpLogon logon;
    logon.Host = server.Host();
    logon.UserName = QStringLiteral("anonymous");
    logon.Password = QStringLiteral("guest@example.org");
    QString error;
    if (!ftp.Connect(logon, &error))
        return kNoLogon;
    QStringList lines;
    if (!ftp.List(&lines, &error))
        return kNoListing;
    if (!CurlIsLoaded())
        return kNotLoadedAfter;
    return lines.join(QLatin1Char('\n')).contains(QStringLiteral("K_2005.STM")) ? kListed : kFileMissing;
}

TEST(CurlOnDemandDeathTest, TheLibraryIsLoadedByTheFirstTransferAndTheTransferWorks)
{
    if (!LoopbackFtpServer::Available())
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(ListAFreshSite()), testing::ExitedWithCode(kListed), "");
}

}  // namespace
