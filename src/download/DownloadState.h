#pragma once
// What data download owns: the site choice of this program run and the storm
// status tables of the last status report read. The download profile and
// the FTP settings are settings-file values (CoreState::Settings).

#include <array>
#include <cstdint>

#include <QString>

// One storm slot of the status report. Sizes are bytes on the server (a
// season's storm file soon outgrows 16 bits).
struct StormStatusRec {
    QString StormName;
    QString DataFileName;
    int64_t DataFileSize = 0;
    int16_t Listed = 0;  // 1 once an entry of the report filled the slot
    QString AdvyFileName;
    int64_t AdvyFileSize = 0;
    QString PublicFileName;
    int64_t PublicFileSize = 0;
    bool operator==(const StormStatusRec&) const = default;
};

// Slots 0..5 of one basin; slots 1..5 are listed and fetched, slot 0 never.
using StormStatusTable = std::array<StormStatusRec, 6>;

struct DownloadState {
    // -1 downloads from the main site, 0 from the alternate site. Every
    // program run starts on the main site; no settings file keeps it.
    int16_t UseMainSite = -1;
    // The storm status tables of basins 1..5 at indexes 0..4 (Atlantic,
    // East, Central, West, South Pacific), as the last good report gave them.
    std::array<StormStatusTable, 5> StatusStorms{};

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t AutoLogon = 0;
    int16_t DownloadRetryOtherSite = 0;  // -1: the automatic download closed to try the other site
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetDownloadDefaults(DownloadState& s)
{
    s.AutoLogon = 0;
    s.DownloadRetryOtherSite = 0;
}
