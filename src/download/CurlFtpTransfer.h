#pragma once
// FtpTransfer over libcurl. One easy handle per object keeps the control
// connection between actions, so a logon is made once per session. Every
// call blocks (the windows run it on a worker through BackgroundFtpTransfer);
// Cancel may come from any thread and ends the action under way within a
// second, whatever it waits for (a greeting, a reply, data), and every later
// one at once: a cancelled transfer stays cancelled.
//
// Credentials go to libcurl as options, never inside a URL, and the protocol
// log leaves out what the client sends (the password is part of it).

#include <atomic>
#include <memory>

#include "download/FtpTransfer.h"

class CurlFtpTransfer : public FtpTransfer {
public:
    // Seconds to wait for the server to answer a connect, and for a transfer
    // that has stalled completely before it is given up.
    static constexpr long kConnectTimeoutSecs = 30;
    static constexpr long kStallTimeoutSecs = 60;

    // No fetch takes more than this, whatever bound it is given: no file the
    // program reads comes near it, and the transfer is held in memory.
    static constexpr int64_t kFetchCeilingBytes = 64 * 1024 * 1024;

    CurlFtpTransfer();
    ~CurlFtpTransfer() override;

    bool Connect(const FtpLogon& logon, QString* error) override;
    void Disconnect() override;
    bool IsConnected() const override { return connected_; }
    bool ChangeDir(const QString& remoteDir, QString* error) override;
    bool List(QStringList* lines, QString* error) override;
    bool Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
               QString* error) override;
    bool FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes, const ProgressFn& progress,
                     QString* error, bool* tooLarge) override;
    void Cancel() override { cancel_ = true; }
    bool ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error) override;

    // The URL of a remote path on a host, each path segment percent-encoded;
    // empty when the host is not a plain host name or address.
    static QString UrlOf(const QString& host, const QString& remotePath);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    FtpLogon logon_;
    QString currentDir_ = QStringLiteral("/");
    bool connected_ = false;
    std::atomic<bool> cancel_{false};
};
