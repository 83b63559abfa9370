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
    // A real site's folder lists hundreds to a few thousand files; a listing
    // far longer is a server gone wrong, and would hold the lists up.
    static constexpr int kMaxListingLines = 5000;
    // The listing lines of the current folder as the server sends them. A
    // transfer may stop taking lines after kMaxListingLines + 1 of them: a
    // caller seeing more than kMaxListingLines knows the listing was longer.
    virtual bool List(QStringList* lines, QString* error) = 0;
    // Fetches remotePath (a full remote path) into localPath. The file is
    // written aside and renamed over localPath only when the whole file
    // came, so a broken or cancelled transfer leaves the old file as it was.
    virtual bool Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
                       QString* error) = 0;
    // Fetch with a bound: at most maxBytes (above 0) are taken. A server
    // that gives the file as larger (its SIZE reply) is not asked for it,
    // and a transfer that grows past the bound is stopped; both fail with
    // *tooLarge set (when given) and nothing written at localPath. This base
    // takes the file by Fetch and holds it to the bound afterwards, which
    // serves transfers that hold no more than one file in memory anyway.
    virtual bool FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes,
                             const ProgressFn& progress, QString* error, bool* tooLarge);
    // A piece of work made of this transfer's actions and of what goes with
    // them (reading, checking and writing the file fetched), run where the
    // actions run and returned from once it is over. job is handed the
    // transfer to drive and a progress function that answers false once the
    // work is to stop. This base runs it at once on the caller's thread;
    // BackgroundFtpTransfer runs it on its worker, so that nothing of it
    // holds up the caller.
    using Job = std::function<bool(FtpTransfer& transfer, const ProgressFn& progress, QString* error)>;
    virtual bool RunJob(const Job& job, const ProgressFn& progress, QString* error)
    {
        return job(*this, progress, error);
    }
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
