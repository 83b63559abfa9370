#pragma once
// What the track and wind computations own: the hourly track, winds and wind
// field of the displayed advisory, the single-place timing table, the storm
// statistics table and the shared choices of their result lists.
//
// Units and conventions (everywhere below):
//   hour index h = hours after the advisory time, 0..120 (kTrackHours entries);
//   sector s = direction 10 x s degrees clockwise from north, 1..36 (36 north,
//     9 east, 18 south, 27 west); entry 0 of every sector array stays 0;
//   latitude degrees north-positive; longitude degrees WEST-positive on 0..360,
//     never wrapped (a track across 180 runs 179, 180, 181, ...);
//   winds in knots, radii and distances in nautical miles.
//
// Validity: every compute replaces the arrays whole. HasTrack is false until
// a compute succeeded and again after InvalidateHourlyArrays() (called when the
// 4/5-day mode is switched), so readers never see hours of an earlier run.
// Readers that walk the forecast stop at LastFcstHour.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

inline constexpr int kTrackHours = 121;    // hours 0..120
inline constexpr int kSectors = 37;        // sectors 0..36 (0 unused)
inline constexpr int kFcstPoints = 8;      // forecast points 1..8
inline constexpr int kNotInForecast = 73;  // hour value: not within the forecast
inline constexpr int kNoBearing = 999;     // bearing of a point onto itself

// One edge point of a wind field (or any computed position). Double
// precision: an edge point is a sum made from single-precision positions,
// and the distances measured to it must not lose what the sum kept.
struct GeoPoint {
    double Lat = 0.0;  // degrees north-positive
    double Lon = 0.0;  // degrees west-positive, 0..360
    bool operator==(const GeoPoint&) const = default;
};

using HourSectorRadii = std::array<std::array<int16_t, kSectors>, kTrackHours>;   // [h][s], nm
using HourSectorEdges = std::array<std::array<GeoPoint, kSectors>, kTrackHours>;  // [h][s]

// One forecast hour of the single-place timing table.
struct SingleLocHourRec {
    int16_t Dist34 = 0;         // nm from the place to the 34-kt edge; 0 inside
    int16_t Dist50 = 0;         // same, 50-kt edge
    int16_t Dist64 = 0;         // same, 64-kt edge
    int16_t EyeDist = 0;        // nm from the storm centre (county: nearest reference point)
    int16_t WindDirSector = 0;  // 1..36, sector the wind blows from
    int16_t WindKt = 0;         // sustained wind at the place, knots
    bool operator==(const SingleLocHourRec&) const = default;
};

// One row of the location and speed statistics (past advisory or forecast hour).
struct LocSpeedRec {
    QString MonthText;       // "09"
    QString DayText;         // "14"
    QString HourZoneText;    // "14EDT"
    QString YearText;        // "04"
    float Lat = 0.0f;        // degrees north-positive
    float Lon = 0.0f;        // degrees west-positive
    float Speed = 0.0f;      // forward speed, knots, unrounded
    int16_t MaxWindMph = 0;  // statute mph
    int16_t Pressure = 0;    // mb; 0 where not forecast
    float TimeSlot = 0.0f;   // position on the time axis in 6-hour steps
};

struct TrackState {
    // --- hourly track (ComputeHrlyPosits) ---
    bool HasTrack = false;                                  // a compute succeeded and nothing invalidated it
    bool ComputedFiveDayMode = false;                       // the mode the arrays were computed in
    int16_t FcstHourOffset = 0;                             // -3..5: advisory hour after its base hour
    std::array<int16_t, kFcstPoints + 1> FcstPointHours{};  // [1..8] hour index 0..120 of each point; [0] unused
    std::array<QString, kFcstPoints + 1> FcstTimeLabels{};  // [1..8] 13 chars, "08/29/05 10E "; [0] unused
    std::array<float, kTrackHours> HourlyLat{};             // degrees north-positive
    std::array<float, kTrackHours> HourlyLon{};             // degrees west-positive
    int16_t LastFcstHour = 0;                               // last hour of the track, 0..120
    int16_t RealFcstPointCount = 0;                         // 0..8: forecast points before the first absent one

    // --- hourly winds and radii (ComputeHrlyRanges) ---
    std::array<int16_t, kTrackHours> HourlyMaxWind{};  // knots
    HourSectorRadii Radius34Kt{};                      // nm; 0 beyond hour 72 and below 34 kt
    HourSectorRadii Radius50Kt{};
    HourSectorRadii Radius64Kt{};
    int16_t NHCMaxWind = 0;      // knots, strongest hourly wind
    int16_t NHCMaxCategory = 1;  // 1..5 (never 0)

    // --- wind edge points and error radius (GetWindLatLons) ---
    HourSectorEdges WindEdge34{};  // edge of the 34-kt field at (h, s)
    HourSectorEdges WindEdge50{};
    HourSectorEdges WindEdge64{};
    std::array<float, kTrackHours> AvgErrRadius{};  // nm, average track-error radius

    // --- forward speed (ComputeStormSpeed) ---
    std::array<float, kTrackHours> HourlySpeed{};  // knots from hour h-1 to h; [0] = [1]
    int16_t MeanSpeed36 = 0;                       // knots, mean over hours 1..36

    // --- past-position labels (ComputePastPositHours) ---
    std::vector<QString> PastPosLabels = std::vector<QString>(151);  // [1..AdvyCount], 22 chars

    // --- single-place timing (ComputeTimingSingleLoc / ComputeTimingAtLatLon) ---
    std::array<SingleLocHourRec, kTrackHours> SingleLocHours{};  // hours 0..72 written, 73..120 zero

    // --- location and speed statistics (ComputeLocationSpeed) ---
    std::vector<LocSpeedRec> LocSpeedRecs;  // rows 0..A+L, row 0 unused
    int16_t LocSpeedDays = 0;               // day columns of the statistics graph
    QString StormYearText;                  // four-digit year of the past rows

    // --- shared choices of the result lists ---
    int16_t LocalOnlyWind = 0;                // -1: wind timing scans local counties only
    int16_t WindAffectedCount = 0;            // counties listed by the wind timing list
    int16_t ClosestApchLocalOnly = -1;        // -1: closest approach lists local counties only
    int16_t TimingAtPick = 0;                 // -1: single-place timing is for the picked map point
    int16_t TimelineOn = 0;                   // -1: timeline rows shown in the single-place list
    int16_t SelectedCountyIdx = -1;           // county picker result, -1 none
    int32_t GridRowCount = 0;                 // data rows written by the last result-grid loader
    QString WindTimingSortName = "Earliest";  // "Earliest", "Strongest" or "Alphabetical"

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off) ---
    int16_t StatsGraphOn = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetTrackDefaults(TrackState& s)
{
    s.StatsGraphOn = 0;
}
