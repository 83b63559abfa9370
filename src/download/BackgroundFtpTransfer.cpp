#include "download/BackgroundFtpTransfer.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

#include <QEventLoop>
#include <QTimer>

struct BackgroundFtpTransfer::Shared {
    std::unique_ptr<FtpTransfer> inner;
    std::mutex m;
    // Written by the worker, read by the caller under m.
    QStringList log;
    QString error;
    QStringList lines;
    bool result = false;
    // Flags of both threads.
    std::atomic<bool> running{false};
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    std::atomic<int64_t> bytes{0};
    std::atomic<bool> bytesReported{false};
    // Caller's thread only: a caller waits in RunAside (false while only a
    // log-off that was let go runs).
    bool callerWaiting = false;
};

namespace {

// How often the waiting caller looks at the worker.
constexpr int kPollMs = 15;

}  // namespace

QString BackgroundFtpTransfer::CancelledText()
{
    return QStringLiteral("transfer cancelled");
}

BackgroundFtpTransfer::BackgroundFtpTransfer(std::unique_ptr<FtpTransfer> inner) : s_(std::make_shared<Shared>())
{
    s_->inner = std::move(inner);
    // The inner transfer belongs to the shared state, so this pointer lives
    // as long as anything can log through it.
    Shared* raw = s_.get();
    s_->inner->SetLog([raw](const QString& line) {
        std::lock_guard<std::mutex> lock(raw->m);
        raw->log.append(line);
    });
}

BackgroundFtpTransfer::~BackgroundFtpTransfer()
{
    // A log-off still under way is left to end; anything else is cancelled.
    if (s_->running && s_->callerWaiting)
        Cancel();
    // Logging off can wait on a silent server: the inner transfer is let go
    // on a thread of its own (or by the worker still running), never here.
    std::thread([s = std::move(s_)]() mutable { s.reset(); }).detach();
}

void BackgroundFtpTransfer::Cancel()
{
    s_->cancelled = true;
    s_->inner->Cancel();
}

bool BackgroundFtpTransfer::Cancelled() const
{
    return s_->cancelled;
}

void BackgroundFtpTransfer::FlushLog()
{
    QStringList lines;
    {
        std::lock_guard<std::mutex> lock(s_->m);
        lines.swap(s_->log);
    }
    for (const QString& l : lines)
        Log(l);
}

void BackgroundFtpTransfer::WaitUntil(const std::function<bool()>& over, const ProgressFn* progress)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        FlushLog();
        if (progress && *progress && s_->bytesReported.exchange(false) && !(*progress)(s_->bytes))
            Cancel();
        if (over() || s_->cancelled)
            loop.quit();
    });
    poll.start();
    if (!over() && !s_->cancelled)
        loop.exec();
    poll.stop();
    FlushLog();
}

bool BackgroundFtpTransfer::RunAside(const Action& action, QString* error, const ProgressFn* progress, bool wait)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (s_->cancelled)
        return fail(CancelledText());
    if (s_->running) {
        // Called from an event handler while another action is awaited.
        if (s_->callerWaiting)
            return fail(QStringLiteral("a transfer is still under way"));
        // A log-off that was let go: it ends before anything new starts.
        s_->callerWaiting = true;
        WaitUntil([this] { return !s_->running; }, nullptr);
        s_->callerWaiting = false;
        if (s_->cancelled)
            return fail(CancelledText());
    }
    s_->running = true;
    s_->done = false;
    s_->bytesReported = false;
    {
        std::lock_guard<std::mutex> lock(s_->m);
        s_->lines.clear();
    }
    // The worker owns a share of the state and a copy of the action: it may
    // outlive this call (and this object) when the action is cancelled.
    std::thread([s = s_, action] {
        QString e;
        bool ok = false;
        // An exception leaving a thread ends the program: an action that runs
        // out of memory fails as such instead.
        try {
            ok = action(*s->inner, &e);
        } catch (const std::bad_alloc&) {
            e = QStringLiteral("not enough memory");
        } catch (...) {
            e = QStringLiteral("the transfer failed unexpectedly");
        }
        {
            std::lock_guard<std::mutex> lock(s->m);
            s->result = ok;
            s->error = e;
        }
        s->done = true;
        s->running = false;
    }).detach();
    if (!wait)
        return true;

    s_->callerWaiting = true;
    WaitUntil([this] { return s_->done.load(); }, progress);
    s_->callerWaiting = false;
    if (s_->done && progress && *progress && s_->bytesReported.exchange(false) && !(*progress)(s_->bytes))
        Cancel();
    // A cancelled action fails as cancelled, also when the transfer it wraps
    // answered the cancel with an error text of its own before the poll saw it.
    if (!s_->done || s_->cancelled)
        return fail(CancelledText());
    std::lock_guard<std::mutex> lock(s_->m);
    if (error)
        *error = s_->error;
    return s_->result;
}

bool BackgroundFtpTransfer::Connect(const FtpLogon& logon, QString* error)
{
    return RunAside([logon](FtpTransfer& t, QString* e) { return t.Connect(logon, e); }, error, nullptr);
}

void BackgroundFtpTransfer::Disconnect()
{
    // A cancelled transfer, or one whose caller waits for an action, is
    // logged off when it is let go. Otherwise the log-off runs on the worker
    // without being waited for: a server slow to answer QUIT keeps no window
    // open.
    if (s_->cancelled || s_->callerWaiting)
        return;
    RunAside(
        [](FtpTransfer& t, QString*) {
            t.Disconnect();
            return true;
        },
        nullptr, nullptr, false);
}

bool BackgroundFtpTransfer::IsConnected() const
{
    return !s_->cancelled && !s_->running && s_->inner->IsConnected();
}

bool BackgroundFtpTransfer::ChangeDir(const QString& remoteDir, QString* error)
{
    return RunAside([remoteDir](FtpTransfer& t, QString* e) { return t.ChangeDir(remoteDir, e); }, error, nullptr);
}

bool BackgroundFtpTransfer::ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error)
{
    // The worker fills its own copy; the caller's is written only here.
    auto got = std::make_shared<QDateTime>();
    const bool ok =
        RunAside([remotePath, got](FtpTransfer& t, QString* e) { return t.ModifiedTime(remotePath, got.get(), e); },
                 error, nullptr);
    if (ok && utc)
        *utc = *got;
    return ok;
}

bool BackgroundFtpTransfer::List(QStringList* lines, QString* error)
{
    Shared* raw = s_.get();
    const bool ok = RunAside(
        [raw](FtpTransfer& t, QString* e) {
            QStringList got;
            const bool listed = t.List(&got, e);
            std::lock_guard<std::mutex> lock(raw->m);
            raw->lines = got;
            return listed;
        },
        error, nullptr);
    if (ok && lines) {
        std::lock_guard<std::mutex> lock(s_->m);
        lines->append(s_->lines);
    }
    return ok;
}

namespace {

// The progress function handed to the worker's action: it records the
// bytes for the caller's poll and stops the action once cancelled.
template <class SharedT>
FtpTransfer::ProgressFn WorkerProgress(SharedT* raw)
{
    return [raw](int64_t bytes) {
        raw->bytes = bytes;
        raw->bytesReported = true;
        return !raw->cancelled;
    };
}

}  // namespace

bool BackgroundFtpTransfer::Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
                                  QString* error)
{
    Shared* raw = s_.get();
    // The worker reports the bytes and stops as soon as the caller cancels;
    // the caller's own progress function runs on the calling thread.
    return RunAside([raw, remotePath, localPath](
                        FtpTransfer& t, QString* e) { return t.Fetch(remotePath, localPath, WorkerProgress(raw), e); },
                    error, &progress);
}

bool BackgroundFtpTransfer::FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes,
                                        const ProgressFn& progress, QString* error, bool* tooLarge)
{
    Shared* raw = s_.get();
    auto large = std::make_shared<std::atomic<bool>>(false);
    const bool ok = RunAside(
        [raw, remotePath, localPath, maxBytes, large](FtpTransfer& t, QString* e) {
            bool over = false;
            const bool fetched = t.FetchAtMost(remotePath, localPath, maxBytes, WorkerProgress(raw), e, &over);
            *large = over;
            return fetched;
        },
        error, &progress);
    if (tooLarge)
        *tooLarge = !ok && *large;
    return ok;
}

bool BackgroundFtpTransfer::RunJob(const Job& job, const ProgressFn& progress, QString* error)
{
    Shared* raw = s_.get();
    return RunAside([raw, job](FtpTransfer& t, QString* e) { return job(t, WorkerProgress(raw), e); }, error,
                    &progress);
}
