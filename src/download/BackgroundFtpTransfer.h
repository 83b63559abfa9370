#pragma once
// An FtpTransfer that runs the blocking actions of another one on a worker
// thread, while the calling (user-interface) thread goes on handling its
// events: windows repaint, and a Close button can call Cancel. Each action
// still returns only when it is over, or at once when it is cancelled.
//
// A cancelled transfer stays cancelled: every later action fails at once.
// An action still running on the worker when it is cancelled is passed the
// cancel and left to end by itself (CurlFtpTransfer within a second, a
// transfer that does not watch for it at its own timeout); the wrapped
// transfer lives until then, and what such an action would still bring is
// discarded. A fetch writes its file aside and
// renames it only when complete, so a cancelled check leaves the old file.
//
// Disconnect does not wait: the log-off runs on the worker, IsConnected is
// false at once, and the next action waits for the log-off to end first.
//
// Log lines and fetch progress of the worker are handed on to the caller's
// log and progress functions on the calling thread; a progress function
// that answers false cancels the whole transfer.

#include <memory>

#include "download/FtpTransfer.h"

class BackgroundFtpTransfer : public FtpTransfer {
public:
    // inner must not be shared: from now on only this object drives it.
    explicit BackgroundFtpTransfer(std::unique_ptr<FtpTransfer> inner);
    ~BackgroundFtpTransfer() override;
    BackgroundFtpTransfer(const BackgroundFtpTransfer&) = delete;
    BackgroundFtpTransfer& operator=(const BackgroundFtpTransfer&) = delete;

    bool Connect(const FtpLogon& logon, QString* error) override;
    void Disconnect() override;
    bool IsConnected() const override;
    bool ChangeDir(const QString& remoteDir, QString* error) override;
    bool List(QStringList* lines, QString* error) override;
    bool ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error) override;
    bool Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
               QString* error) override;
    bool FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes, const ProgressFn& progress,
                     QString* error, bool* tooLarge) override;
    // The job runs on the worker against the wrapped transfer; its progress
    // function answers false once the transfer is cancelled. A job still
    // running when it is cancelled is left to end by itself, as an action is.
    bool RunJob(const Job& job, const ProgressFn& progress, QString* error) override;
    // Ends the action under way (its caller sees a failure at once) and
    // every later one. Safe to call from any event handler.
    void Cancel() override;
    bool Cancelled() const;

    // The error text of an action refused or ended by Cancel.
    static QString CancelledText();

private:
    struct Shared;
    using Action = std::function<bool(FtpTransfer& inner, QString* error)>;
    // wait false: the action is started and not waited for (a log-off).
    bool RunAside(const Action& action, QString* error, const ProgressFn* progress, bool wait = true);
    // Handles the caller's events until over() holds or the transfer is
    // cancelled, handing on log lines and progress meanwhile.
    void WaitUntil(const std::function<bool()>& over, const ProgressFn* progress);
    void FlushLog();

    std::shared_ptr<Shared> s_;
};
