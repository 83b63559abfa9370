#pragma once
// The chosen historical tracks: the hits the user left ticked in the scan
// window, turned into one point array the historical track plot draws.
// Decade-file storms are read again from their decade file (four 6-hourly
// points a day line); storm-file storms from their storm file (one point an
// advisory). The loaded storm is never touched.

#include <cstdint>
#include <vector>

#include <QString>

#include "history/BestTrackFile.h"
#include "history/HistoricalScan.h"

class Reporter;

// One point of a chosen track.
struct ScanPointRec {
    float Lat = 0;     // degrees north
    float Lon = 0;     // degrees west-positive; 0 = an empty 6-hour slot
    int16_t Wind = 0;  // knots
    QString Date;      // "MM/DD"
    QString Hour;      // UTC hour, two digits
    bool operator==(const ScanPointRec&) const = default;
};

// A chosen storm: its hit with FirstPoint (0-based index into the points)
// and PointCount (4 x day lines, or the advisory count).
struct ScanTrackRec {
    ScanHitRec Hit;
    int FirstPoint = 0;
    int PointCount = 0;
};

struct ChosenTracks {
    std::vector<ScanTrackRec> Index;
    std::vector<ScanPointRec> Points;
};

// Builds the tracks of chosen (the ticked hits in the order the list shows
// them). Decade-file hits are read only when their decade lies in
// yearFrom..yearTo (the years in force now; the last decade capped at the
// 1990s) and the basin has track files; others keep zero points. A storm
// file that cannot be read keeps zero points and is reported. A missing or
// damaged decade file shows "Error # n  <description>" and "was generated in
// ComputeHistoricScanIndex routine loading file <path>"; what was built so
// far stays. More than 32,767 points in all is refused the same way (empty
// path) and gives no tracks.
ChosenTracks ComputeHistoricScanIndex(const std::vector<ScanHitRec>& chosen, int yearFrom, int yearTo, int basin,
                                      const TrkYearRange& range, const QString& appDir, Reporter& reporter);
