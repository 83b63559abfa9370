// The transfer that runs another one on a worker thread: the results, log
// lines and progress reach the caller on its own thread, the caller's
// events are handled while an action runs, and Cancel ends the action under
// way and every later one at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

#include "FakeFtpTransfer.h"
#include "download/BackgroundFtpTransfer.h"
#include "support/SilentFtpTransfer.h"
#include "support/TestSupport.h"

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "test_download_background";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

FtpLogon Logon()
{
    FtpLogon l;
    l.Host = QStringLiteral("ftp.nhc.noaa.gov");
    l.UserName = QStringLiteral("anonymous");
    return l;
}

TEST(BackgroundFtpTransfer, ActionsLogAndProgressReachTheCaller)
{
    App();
    auto fake = std::make_unique<FakeFtpTransfer>();
    fake->Files[QStringLiteral("/rain/latest.riv")] = QByteArray(777, 'r');
    fake->Listings[QStringLiteral("/rain/")] = {QStringLiteral("-rw-r--r-- 1 ftp ftp 777 Aug 29 14:00 latest.riv")};
    BackgroundFtpTransfer t(std::move(fake));
    QStringList log;
    QThread* const caller = QThread::currentThread();
    bool logOnCaller = true;
    t.SetLog([&](const QString& line) {
        log << line;
        logOnCaller = logOnCaller && QThread::currentThread() == caller;
    });

    QString error;
    ASSERT_TRUE(t.Connect(Logon(), &error)) << error.toStdString();
    EXPECT_TRUE(t.IsConnected());
    EXPECT_EQ(log, QStringList{"230 Login successful."});
    EXPECT_TRUE(logOnCaller);
    ASSERT_TRUE(t.ChangeDir(QStringLiteral("/rain/"), &error));
    QStringList lines;
    ASSERT_TRUE(t.List(&lines, &error));
    EXPECT_EQ(lines.size(), 1);

    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("latest.riv"));
    int64_t lastBytes = -1;
    bool progressOnCaller = true;
    ASSERT_TRUE(t.Fetch(
        QStringLiteral("/rain/latest.riv"), local,
        [&](int64_t bytes) {
            lastBytes = bytes;
            progressOnCaller = progressOnCaller && QThread::currentThread() == caller;
            return true;
        },
        &error));
    EXPECT_EQ(lastBytes, 777);
    EXPECT_TRUE(progressOnCaller);
    EXPECT_EQ(testsupport::ReadAll(local).size(), 777);

    // A failure of the wrapped transfer comes back with its reason.
    EXPECT_FALSE(t.Fetch(QStringLiteral("/rain/none.riv"), local, {}, &error));
    EXPECT_EQ(error, "550 Failed to open file.");
    t.Disconnect();
    EXPECT_FALSE(t.IsConnected());
}

TEST(BackgroundFtpTransfer, CancelEndsASilentLogonAtOnce)
{
    App();
    auto silent = std::make_unique<SilentFtpTransfer>(std::chrono::seconds(30));
    const SilentFtpTransfer* inner = silent.get();
    BackgroundFtpTransfer t(std::move(silent));
    bool ticked = false;
    QTimer::singleShot(100, [&] {
        ticked = true;
        t.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_FALSE(t.Connect(Logon(), &error));
    EXPECT_TRUE(ticked) << "the caller's events ran while the logon waited";
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(error, BackgroundFtpTransfer::CancelledText());
    EXPECT_TRUE(inner->CancelSeen());
    EXPECT_TRUE(t.Cancelled());
    EXPECT_FALSE(t.IsConnected());

    // Cancelled for good: later actions fail at once.
    clock.restart();
    EXPECT_FALSE(t.ChangeDir(QStringLiteral("/"), &error));
    EXPECT_FALSE(t.Fetch(QStringLiteral("/x"), QStringLiteral("/tmp/never"), {}, &error));
    EXPECT_EQ(error, BackgroundFtpTransfer::CancelledText());
    EXPECT_LT(clock.elapsed(), 1000);
}

// A progress function that answers false cancels, as with the transfer it wraps.
TEST(BackgroundFtpTransfer, ProgressAnsweringFalseCancels)
{
    App();
    auto fake = std::make_unique<FakeFtpTransfer>();
    fake->Files[QStringLiteral("/a.txt")] = QByteArray(10, 'a');
    BackgroundFtpTransfer t(std::move(fake));
    QString error;
    ASSERT_TRUE(t.Connect(Logon(), &error));
    QTemporaryDir dir;
    t.Fetch(
        QStringLiteral("/a.txt"), dir.filePath("a.txt"), [](int64_t) { return false; }, &error);
    EXPECT_TRUE(t.Cancelled());
}

// A log-off is not waited for: a server slow to answer QUIT keeps no
// window open. The transfer reads as logged off at once, and the next
// action starts only once the log-off is over.
TEST(BackgroundFtpTransfer, ALogOffIsNotWaitedForAndTheNextActionFollowsIt)
{
    App();
    struct SlowQuit : FakeFtpTransfer {
        std::atomic<bool>* gate = nullptr;
        std::atomic<bool> loggedOff{false};
        std::atomic<bool> connectAfterLogOff{false};
        void Disconnect() override
        {
            while (!*gate)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            FakeFtpTransfer::Disconnect();
            loggedOff = true;
        }
        bool Connect(const FtpLogon& logon, QString* error) override
        {
            connectAfterLogOff = loggedOff.load();
            return FakeFtpTransfer::Connect(logon, error);
        }
    };
    std::atomic<bool> gate{false};
    auto slow = std::make_unique<SlowQuit>();
    slow->gate = &gate;
    SlowQuit* inner = slow.get();
    BackgroundFtpTransfer t(std::move(slow));
    QString error;
    ASSERT_TRUE(t.Connect(Logon(), &error));
    t.Disconnect();
    EXPECT_FALSE(inner->loggedOff) << "the log-off still waits on the server";
    EXPECT_FALSE(t.IsConnected());
    QTimer::singleShot(50, [&gate] { gate = true; });
    ASSERT_TRUE(t.Connect(Logon(), &error)) << error.toStdString();
    EXPECT_TRUE(inner->connectAfterLogOff);
    EXPECT_TRUE(t.IsConnected());
}

}  // namespace
