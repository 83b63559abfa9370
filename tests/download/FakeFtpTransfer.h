#pragma once
// A transfer that serves files from memory by remote path, as a site would;
// no network. Folders are the remote paths of the listings; a fetch of a
// path marked broken delivers part of the file and fails, like a dropped
// connection. A path with a time answers MDTM.

#include <map>
#include <set>

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include "core/LegacyText.h"
#include "download/FtpTransfer.h"

class FakeFtpTransfer : public FtpTransfer {
public:
    std::map<QString, QByteArray> Files;      // remote path -> bytes
    std::map<QString, QStringList> Listings;  // remote folder -> listing lines
    std::set<QString> Broken;                 // remote paths that fail half-way
    std::map<QString, QDateTime> Times;       // remote path -> modification time (none: no MDTM)
    std::set<QString> ReachableHosts{QStringLiteral("ftp.nhc.noaa.gov")};
    QStringList Fetched;     // remote paths asked for, in order
    QStringList LocalPaths;  // where they were to go
    FtpLogon LastLogon;
    int Connects = 0;

    bool Connect(const FtpLogon& logon, QString* error) override
    {
        LastLogon = logon;
        ++Connects;
        if (!ReachableHosts.count(logon.Host)) {
            if (error)
                *error = QStringLiteral("Could not resolve host");
            return false;
        }
        Log(QStringLiteral("230 Login successful."));
        connected_ = true;
        return true;
    }
    void Disconnect() override { connected_ = false; }
    bool IsConnected() const override { return connected_; }
    bool ChangeDir(const QString& remoteDir, QString*) override
    {
        dir_ = remoteDir;
        return connected_;
    }
    bool List(QStringList* lines, QString*) override
    {
        if (!connected_)
            return false;
        auto it = Listings.find(dir_);
        if (it != Listings.end())
            *lines = it->second;
        return true;
    }
    bool Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress, QString* error) override
    {
        Fetched.append(remotePath);
        LocalPaths.append(localPath);
        auto it = Files.find(remotePath);
        if (!connected_ || it == Files.end()) {
            if (error)
                *error = QStringLiteral("550 Failed to open file.");
            return false;
        }
        if (Broken.count(remotePath)) {
            if (progress)
                progress(it->second.size() / 2);
            if (error)
                *error = QStringLiteral("426 Connection closed; transfer aborted.");
            return false;
        }
        if (progress)
            progress(it->second.size());
        return WriteFileWhole(localPath, it->second, error);
    }
    void Cancel() override {}
    bool ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error) override
    {
        auto it = Times.find(remotePath);
        if (!connected_ || it == Times.end() || !Files.count(remotePath)) {
            if (error)
                *error = QStringLiteral("550 Could not get file modification time.");
            return false;
        }
        *utc = it->second;
        return true;
    }

private:
    bool connected_ = false;
    QString dir_;
};
