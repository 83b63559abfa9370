#pragma once
// The reference tables read once at start-up: the 63 strike-probability
// sites (problocs.dat) and the watch/warning breakpoints with their coast
// segments (warnloc2.dat). Latitudes degrees north, longitudes degrees
// west-positive.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

class Reporter;

inline constexpr int kProbSiteNameWidth = 20;
inline constexpr int kWarnPointNameWidth = 25;
inline constexpr int kWarnAreaCount = 6;  // areas 0..5

struct ProbSiteRec {
    QString Name;  // 20 characters
    float Lat = 0.0f;
    float Lon = 0.0f;
    bool operator==(const ProbSiteRec&) const = default;
};

struct WarnPointRec {
    QString Name;  // 25 characters
    float Lat = 0.0f;
    float Lon = 0.0f;
    int16_t FirstCoastPt = 0;  // index into CoastPoints; 0 without a segment
    int16_t LastCoastPt = 0;
    int16_t Area = 0;  // 0..5; 0 without a segment
    bool operator==(const WarnPointRec&) const = default;
};

struct CoastPointRec {
    int16_t Kind = 0;        // kind of the point's segment (1 drawn apart)
    int16_t PointCount = 0;  // points of the point's segment
    float Lat = 0.0f;
    float Lon = 0.0f;
    bool operator==(const CoastPointRec&) const = default;
};

struct ReferenceTables {
    // Sites 1..63; entry 0 holds none.
    std::array<ProbSiteRec, 64> ProbSites{};
    // Breakpoints 1..WarnPointCount() in file order; entry 0 unused.
    std::vector<WarnPointRec> WarnPoints = std::vector<WarnPointRec>(1);
    // Points of all segments from entry 1, each segment a contiguous run.
    std::vector<CoastPointRec> CoastPoints = std::vector<CoastPointRec>(1);
    // Name (25 characters) and area of segment s at entry s, 1..WarnPointCount().
    std::vector<QString> WarnSegNames = std::vector<QString>(1);
    std::vector<int16_t> WarnSegAreas = std::vector<int16_t>(1);

    int WarnPointCount() const { return static_cast<int>(WarnPoints.size()) - 1; }
    bool operator==(const ReferenceTables&) const = default;
};

// Caption of a watch/warning area 0..5 (" US Coast", ...); empty otherwise.
QString WarnAreaCaption(int area);

// Reads problocs.dat into tables.ProbSites. On a missing or short file it
// shows "The file <path> could not be found or loaded" and keeps the sites
// as they were.
bool LoadProbSites(const QString& path, ReferenceTables& tables, Reporter& reporter);

// Reads warnloc2.dat: breakpoints, coast points and segments, and attaches
// each segment to the first breakpoint of its name (upper case, trailing
// blanks removed). Counts above 16 bits, a negative count, more segments
// than breakpoints, more points than announced or an area outside 0..5 fail
// like a short file; the tables then stay as they were.
bool LoadWarnPoints(const QString& path, ReferenceTables& tables, Reporter& reporter);

// problocs.dat then warnloc2.dat from the program folder; the second is not
// read when the first fails. False when either failed.
bool LoadReferenceTables(const QString& appDir, ReferenceTables& tables, Reporter& reporter);
