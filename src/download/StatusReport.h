#pragma once
// The distribution site's status report (status.txt): what an automatic
// download may fetch now. Items are separated by commas or line ends; a text
// item may stand in double quotes. In order: the outlook name and size, the
// rainfall forecast name and size, the storm entry count N, N storm entries
// (code, storm name, data file name and size, forecast/advisory text name and
// size, public advisory name and size), then the ETIS, river flood outlook,
// rainfall discussion names and sizes, the river gage name and check value
// and the tide gage name and check value. Sizes are bytes on the server,
// read as 64-bit numbers.
//
// An entry code names the basin in its first three characters (ATL, EPC,
// CPC, WPC, SPC in any case) and the slot 0..5 in its last character (no
// digit: slot 0). An entry of another basin, or of a slot above 5, is
// skipped whole with a note: one storm the program cannot place does not
// stop the download of everything else.

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

#include "download/DownloadState.h"

struct StatusReportValues {
    QString OutlookRemoteName;
    int64_t OutlookRemoteSize = 0;
    QString QPFRemoteName;
    int64_t QPFRemoteSize = 0;
    QString ETISRemoteName;
    int64_t ETISRemoteSize = 0;
    QString RFORemoteName;
    int64_t RFORemoteSize = 0;
    QString QPFDiscRemoteName;
    int64_t QPFDiscRemoteSize = 0;
    QString GageRemoteName;
    int32_t GageRemoteCheck = 0;  // the file's size, last four decimal digits
    QString TideRemoteName;
    int32_t TideRemoteCheck = 0;  // sum of the byte values of columns 25..29 of its first five lines
    int EntryCount = 0;           // N of the report, 0 or more
    bool operator==(const StatusReportValues&) const = default;
};

struct StatusReport {
    StatusReportValues Values;
    // Basins 1..5 at 0..4. Slots the report does not name are empty: a storm
    // no longer on the report is neither listed nor fetched.
    std::array<StormStatusTable, 5> Storms{};
    // One line for each entry skipped, for the run's log.
    QStringList Notes;
};

// Reads the report file; nullopt when it cannot be opened or read to its
// last item (a missing item, a size that is no number or out of range, a
// count that is no number). Nothing is half-filled: the caller keeps its
// tables on a failure.
std::optional<StatusReport> ReadStatusReport(const QString& path);

// "The file <path>" CR "could not be loaded or had errors..." CR
// "Auto-download can't proceed..use regular Marovane FTP option".
QString StatusReportFailedMessage(const QString& path);

// "Tropical Cyclone Status Report - N Active (or Recent) Storms" (Storm for N = 1).
QString StatusCaption(int entryCount);

// The per-basin list shown to the user: each basin's heading, then a line
// for each listed slot 1..5, or "  No active tropical cyclones".
QStringList StatusReportLines(const std::array<StormStatusTable, 5>& storms);

// True when a remote name means the server has the file: not empty and not
// "NONE" (any case), blanks around it ignored.
bool RemoteNameAvailable(const QString& name);
