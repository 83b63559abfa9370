#pragma once
// A fetched file replaces the user's copy only once it has been read as the
// program reads that kind of file: a server body that is something else (an
// error page, a truncated or foreign file) leaves the old copy in place.

#include <optional>

#include <QByteArray>
#include <QString>

#include "download/FtpTransfer.h"

// Why the bytes of a fetched file named localName (the name it is stored
// under, any letter case) cannot serve as that file; nullopt when they can.
// Storm files (".STM", the year from the name), rainfall forecasts (.qpf),
// flood outlooks (.rfo), river gage data (.riv), tide gage data (.tid),
// ETIS traffic forecasts (.trf) and wind envelopes (.mew) are read as the
// program reads them; texts and other kinds are taken as they come.
std::optional<QString> FetchedFileFault(const QString& localName, const QByteArray& bytes);

enum class FetchOutcome {
    Stored,   // localPath holds the new file
    Failed,   // the transfer or the write failed; *error says why
    Refused,  // the file came but is not usable; *error says why
};

// Fetches remotePath into a hidden temporary folder beside localPath, checks it with
// FetchedFileFault and only then writes it whole over localPath. On Failed
// and Refused the file at localPath is as it was.
FetchOutcome FetchChecked(FtpTransfer& ftp, const QString& remotePath, const QString& localPath,
                          const FtpTransfer::ProgressFn& progress, QString* error);

// The message shown for a Refused fetch: the file, why, and that the old
// copy was kept.
QString RefusedFetchMessage(const QString& localPath, const QString& why);
