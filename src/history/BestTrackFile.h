#pragma once
// The decade best-track files of the historical displays and the storm files
// that take over after them.
//
// A track file holds every storm that began in one decade of one basin, in the
// fixed-column layout of the best-track data set (columns from 1):
//   header   7-11 start date "MM/DD", 13-16 year, 20-21 day-line count M,
//            36-45 name (10 characters, blank-padded);
//   M day lines: 7-11 date "MM/DD"; four 17-column groups for 00, 06, 12 and
//            18 UTC, group k from column 12 + 17k: latitude in tenths of a
//            degree north at 13-15, longitude in tenths west at 16-19, wind
//            in knots at 21-23;
//   trailer  read and ignored.
// After the last storm a line that reads "END" (blanks around it and letter
// case ignored) stands where the next header would. A file without it is
// damaged. Lines are numbered from 1 at the top of the file; a storm is found
// again by the number of its first day line and its day count.
//
// Numbers read as a numeric-prefix reader reads them: blanks inside the field
// are ignored and a blank field reads 0. A group with longitude 0 has no
// position (a storm beginning at 12 UTC has zero groups before it).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// First and last year of a basin's decade track files. First 0: the basin
// has none. Years after Last are read from the basin's storm files.
struct TrkYearRange {
    int16_t First = 0;
    int16_t Last = 0;
    bool operator==(const TrkYearRange&) const = default;
};

// Built-in ranges: 1 Atlantic 1851-2010 (the shipped decade files 1850satl.trk
// .. 2010satl.trk, made from the best tracks to 2010), 2 East Pacific
// 1949-1998, 3 Central
// Pacific 0/1998, 4 West Pacific 0/2000, 5 South Pacific 0/2003; any other
// basin code is taken as the Atlantic.
TrkYearRange TrackYearRangeOfBasin(int basin);

// "atl.trk" (Atlantic and unknown codes), "epc.trk" (East Pacific), "" for
// the basins without track files.
QString TrackFileSuffix(int basin);

// Name of the track file holding year (> 0): the decade number (year / 10,
// rounded down) followed by "0s" and the basin's suffix: 1851 Atlantic ->
// "1850satl.trk", 2005 -> "2000satl.trk". "" for a basin without track
// files.
QString TrackFileName(int basin, int year);

// The decades (year / 10) whose track files hold the years yearFrom..yearTo
// within range: first > last when none does (no track files, or years all
// outside range).
struct TrkDecades {
    int First = 1;
    int Last = 0;
};
TrkDecades TrackFileDecades(const TrkYearRange& range, int yearFrom, int yearTo);

// One observation group of a day line.
struct BestTrackGroup {
    float Lat = 0;     // degrees north
    float Lon = 0;     // degrees west-positive; 0 = no position
    int16_t Wind = 0;  // knots
    bool operator==(const BestTrackGroup&) const = default;
};

struct BestTrackDay {
    QString Date;                            // "MM/DD" as in the file
    int Month = 0;                           // columns 7-8
    std::array<BestTrackGroup, 4> Groups{};  // 00, 06, 12, 18 UTC
};

struct BestTrackStorm {
    QString StartDate;  // "MM/DD"
    int Year = 0;
    int DayCount = 0;                // M of the header
    QString Name;                    // 10 characters as in the file
    int FirstDayLine = 0;            // line number (from 1) of the first day line
    std::vector<BestTrackDay> Days;  // DayCount entries
};

struct BestTrackParse {
    bool Ok = false;
    QString Error;  // why the file is damaged, when not Ok
    std::vector<BestTrackStorm> Storms;
};

// Reads a whole track file's text. Complete or an error, never a part:
// a file that ends (or a storm block that runs out) before the "END" line is
// damaged. With onlyYear set, storms of other header years are read past but
// not kept. CR LF and LF line ends are both accepted.
BestTrackParse ParseBestTrackText(const QByteArray& bytes, std::optional<int> onlyYear = std::nullopt);

// Reads the file at path; a missing or unreadable file fails with Error set.
BestTrackParse ReadBestTrackFile(const QString& path, std::optional<int> onlyYear = std::nullopt);

// The storm whose first day line is firstDayLine (its header one line above)
// with dayCount day lines; nullopt when the file is missing or damaged, or
// the lines there are not that storm.
std::optional<BestTrackStorm> ReadBestTrackStormAt(const QString& path, int firstDayLine, int dayCount);

// Storm-file name pattern of the seasons after the track files: "?_" year
// ".stm" (basins 1-3 and unknown codes) or "T??_" year ".stm" (basins 4, 5).
// Matching ignores case; depression files ("Z05_2004.stm") do not match.
bool IsSeasonStormFileName(const QString& fileName, int basin, int year);

// The storm files of a season in a folder (file names, in the order the
// folder listing gives them, sorted by name for a stable order).
QStringList SeasonStormFiles(const QString& folder, int basin, int year);
