#pragma once
// A fetched file replaces the user's copy only once it has been read as the
// program reads that kind of file: a server body that is something else (an
// error page, a truncated or foreign file) leaves the old copy in place.

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

#include "download/FtpTransfer.h"

// What a fetched file is held against besides its own reading.
struct FetchedFileContext {
    // The user's copy it would replace; nullopt when there is none.
    std::optional<QByteArray> OldCopy;
    // The segment count of the road network a traffic forecast is shown on;
    // nullopt when none can be read.
    std::optional<int> RoadSegCount;
};

// Why the bytes of a fetched file named localName (the name it is stored
// under, any letter case) cannot serve as that file; nullopt when they can.
// Each kind is read by the reader that loads it and held to the loader's
// checks: storm files (".STM", the year from the name; at least one
// advisory, so a one-line error page that reads as a name line is refused;
// a storm file only grows, so one with fewer advisories than the user's copy
// of the storm is refused), rainfall forecasts (.qpf), flood outlooks (.rfo), river gage
// data (.riv), tide gage data (.tid), ETIS traffic forecasts (.trf, on the
// road network of context), tide anomaly files (*tidean.cfg) and wind
// envelopes (.mew). Texts and other kinds are taken as they come.
std::optional<QString> FetchedFileFault(const QString& localName, const QByteArray& bytes,
                                        const FetchedFileContext& context = {});

// The largest file of its kind (by localName, any letter case) the
// program takes in, in bytes: storm files 4 MiB, as the loader reads; every
// other kind 16 MiB, far above any real one.
int64_t LargestFetchedFile(const QString& localName);

enum class FetchOutcome {
    Stored,   // localPath holds the new file
    Failed,   // the transfer or the write failed; *error says why
    Refused,  // the file came but is not usable; *error says why
};

// Fetches remotePath into a hidden temporary folder beside localPath, checks it with
// FetchedFileFault (against the copy at localPath and, for a traffic
// forecast, the etistabl.dat beside it) and only then writes it whole over
// localPath. listedSize: the byte count the server's listing gave, when it
// gave one; a file of another size is refused (a connection closed early
// may still be reported as a complete transfer). A file larger than
// LargestFetchedFile is refused: not asked for when the listing or the
// server's SIZE says so, stopped when the transfer grows past it. All of it
// runs where the transfer runs its actions (FtpTransfer::RunJob: the worker
// of a BackgroundFtpTransfer), so nothing of it holds up the window. On
// Failed and Refused the file at localPath is as it was.
FetchOutcome FetchChecked(FtpTransfer& ftp, const QString& remotePath, const QString& localPath,
                          const FtpTransfer::ProgressFn& progress, QString* error,
                          std::optional<int64_t> listedSize = std::nullopt);

// The message shown for a Refused fetch: the file and why; that the user's
// copy was kept when there was one (copyKept).
QString RefusedFetchMessage(const QString& localPath, const QString& why, bool copyKept);
