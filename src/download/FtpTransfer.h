#pragma once
// The file transfer the download windows drive: log on to a site, change to
// a remote folder, list it, fetch one file to a local path, log off. Every
// action blocks until it is over. CurlFtpTransfer talks to a real server;
// tests use a fake that serves fixture files, so nothing here depends on a
// network.

#include <cstdint>
#include <functional>

#include <QDateTime>
#include <QString>
#include <QStringList>

struct FtpLogon {
    QString Host;                  // host name or address, no scheme
    QString UserName;              // "anonymous" or an address-form name
    QString Password;              // the e-mail address of an anonymous logon; never logged
    QString Account;               // always empty
    bool PassiveDisabled = false;  // true: active-mode transfers only
};

class FtpTransfer {
public:
    virtual ~FtpTransfer() = default;

    // Progress of a fetch: bytes received so far. Return false to cancel.
    using ProgressFn = std::function<bool(int64_t bytes)>;
    // Protocol messages for the feedback log (never the password).
    using LogFn = std::function<void(const QString& line)>;

    void SetLog(LogFn log) { log_ = std::move(log); }

    // Logs on; false with the reason in *error when the site cannot be
    // reached or refuses the logon.
    virtual bool Connect(const FtpLogon& logon, QString* error) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    // Makes remoteDir (a full remote path ending in "/") the current folder.
    virtual bool ChangeDir(const QString& remoteDir, QString* error) = 0;
    // The listing lines of the current folder as the server sends them.
    virtual bool List(QStringList* lines, QString* error) = 0;
    // Fetches remotePath (a full remote path) into localPath. The file is
    // written aside and renamed over localPath only when the whole file
    // came, so a broken or cancelled transfer leaves the old file as it was.
    virtual bool Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
                       QString* error) = 0;
    // Asks a running fetch to stop at its next progress report.
    virtual void Cancel() = 0;
    // The server's modification time of remotePath (a full remote path), in
    // UTC to the second (the FTP MDTM reply). False when the server gives
    // none (no such file, or no MDTM): *utc is then left as it was.
    virtual bool ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error)
    {
        (void)remotePath;
        (void)utc;
        if (error)
            *error = QStringLiteral("no modification times from this site");
        return false;
    }

protected:
    void Log(const QString& line) const
    {
        if (log_)
            log_(line);
    }

private:
    LogFn log_;
};
