#pragma once
// The historical track scan: the past storms of a basin that match a range
// of years and months, the categories reached (over the whole track or
// inside a target box) and the target box, or instead a storm name. Decade
// track files are read for the years they cover, the season storm files of
// the basin folder for the years after them.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "history/BestTrackFile.h"

class Reporter;

inline constexpr int kScanHitCapacity = 500;    // hits a name search can hold
inline constexpr int kScanCriteriaLimit = 300;  // hits a search by criteria may record

// What the search looks for. Flags are -1 (true) / 0.
struct ScanCriteria {
    int16_t YearFrom = 0, YearTo = 0;    // inclusive, from <= to
    int16_t MonthFrom = 0, MonthTo = 0;  // 1..12, inclusive, from <= to
    // Index = category: 0 below hurricane strength, 1..5 hurricane categories.
    std::array<int16_t, 6> Cats{};
    int16_t CatInBoxOnly = 0;  // -1: the category is taken over the points inside the box
    int16_t AllAreas = 0;      // -1: no target box
    // Box edges, degrees (longitudes west-positive, left > right).
    float TopLat = 0, BottomLat = 0, LeftLon = 0, RightLon = 0;
    QString StormName;  // upper case, trimmed; empty: search by criteria
};

// One storm found.
struct ScanHitRec {
    QString Name;  // 12 characters, blank-padded
    int16_t Year = 0;
    // Number of its first day line in its decade file; -1 for a storm file.
    int16_t FirstLine = 0;
    int16_t LineCount = 0;    // day lines, or the storm file's advisory count
    int16_t HighestCat = -1;  // over the whole track; -1 when no point was tested
    QString StartDate;        // "MM/DD"
    QString FileStem;         // storm file name up to the first '.', at most 8 characters
    bool operator==(const ScanHitRec&) const = default;
};

struct ScanSearchResult {
    // False after a file error (already reported); the hits are then not
    // to be listed.
    bool Ok = false;
    bool LimitReached = false;     // the 300-hit message was shown; the hits so far stand
    std::vector<ScanHitRec> Hits;  // in the order found
};

// Runs the search for basin (1..5; other codes the Atlantic) with the
// basin's track-file years range, over storm-file years up to currentYear.
// Files come from the basin folder under appDir. A missing or damaged
// decade file shows "Error # n  <description>" and "was generated in
// ComputeHistoricalScan routine loading file <path>" and fails. A search by
// criteria stops at its 301st hit with "The maximum of  300 storm hits has
// been reached.  Please narrow  your search!"; a name search stops the same
// way at 501. The loaded storm is never touched: storm files are read on
// their own.
ScanSearchResult SearchHistoricalTracks(const ScanCriteria& criteria, int basin, const TrkYearRange& range,
                                        const QString& appDir, int currentYear, Reporter& reporter);

// The result line of a hit: " 1992 08/16 ANDREW (cat  5)".
QString ScanResultLine(const ScanHitRec& hit);

// The target box around its centre (latitude, west-positive longitude,
// degrees): widthIndex and heightIndex are the size-list entries 0..17
// (n degrees = 60 x n nm on both axes; 0 gives a side of zero). Sets
// ScanWidthNm / ScanHeightNm as index x 60 and the four edges of c. The box
// is neither rounded nor limited to the map.
void SetHistoricalScanBox(ScanCriteria& c, int16_t& widthNm, int16_t& heightNm, int widthIndex, int heightIndex,
                          float centreLat, float centreLon);

// Text of entry n (0..17) of the size lists: "" -> " ", 1 -> " 60 NM ( 1 degs)".
QString ScanSizeEntry(int n);
