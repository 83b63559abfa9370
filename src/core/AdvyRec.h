#pragma once
// The advisory records: one AdvyRec per forecast/advisory of the loaded storm.
//
// Units: winds in knots, positions in degrees (latitude north-positive,
// longitude degrees WEST of Greenwich on 0..360, never wrapped: 80W is 80,
// 175E is 185), radii in nautical miles, pressure in millibars, times UTC.

#include <array>
#include <cstdint>

#include <QString>

// One forecast point. A point the advisory does not give is all zero.
struct AdvyPointRec {
    int16_t MaxWind = 0;           // knots
    float Lat = 0.0f;              // degrees north-positive
    float Lon = 0.0f;              // degrees west-positive, 0..360
    std::array<int16_t, 4> R64{};  // nm, quadrants NE, SE, SW, NW
    std::array<int16_t, 4> R50{};
    std::array<int16_t, 4> R34{};

    bool IsAbsent() const { return MaxWind == 0 && Lat == 0.0f && Lon == 0.0f; }
    bool operator==(const AdvyPointRec&) const = default;
};

// Number of forecast points: 0 now, 1 +12 h, 2 +24, 3 +36, 4 +48, 5 +72, 6 +96, 7 +120.
inline constexpr int kAdvyPointCount = 8;
// Strike-probability sites 1..63; entry 0 carries nothing.
inline constexpr int kProbSiteCount = 63;
// Watch/warning entries 0..10.
inline constexpr int kWarnEntryCount = 11;
// Advisories per storm file.
inline constexpr int kMaxAdvys = 150;
// Hours from the advisory time of each forecast point.
inline constexpr std::array<int, kAdvyPointCount> kFcstPointNominalHours{0, 12, 24, 36, 48, 72, 96, 120};

struct AdvyRec {
    QString StormName;       // 12 characters, blank-padded on the right
    int16_t AdvyKind = 0;    // 1 complete; 3,4,5 intermediate A,B,C
    int16_t AdvyNumber = 0;  // advisory (or warning) number
    int16_t StormType = 0;   // 1-3 Atl/EPac/CPac TD/TS/HU; 4-6 WPac; 7-9 SPac
    int16_t AdvyYear = 0;    // four-digit year
    int16_t AdvyMonth = 0;   // 1..12
    int16_t AdvyDay = 0;     // 1..31
    int16_t AdvyHour = 0;    // 0..23 UTC
    int16_t Pressure = 0;    // mb; 0 = not given
    int16_t MoveDir = 0;     // degrees; 99 = not given
    int16_t MoveSpeed = 0;   // knots; 0 stationary; 99 = not given
    std::array<AdvyPointRec, kAdvyPointCount> Points{};
    std::array<int16_t, kProbSiteCount + 1> Probs{};  // percent; [1]==101: not received; [63]==1: later base hour
    std::array<int16_t, kWarnEntryCount> WarnType{};  // 1 HU warning, 2 HU watch, 3 TS warning, 4 TS watch; <1 ends
    std::array<int16_t, kWarnEntryCount> WarnFrom{};  // breakpoint ordinal within its area
    std::array<int16_t, kWarnEntryCount> WarnTo{};
    std::array<int16_t, kWarnEntryCount> WarnArea{};   // area code 0..5
    std::array<int16_t, kAdvyPointCount> EastFlags{};  // -1: Lon is degrees east (EditAdvys only)
    // True while a What-IF alternate track stands in the record in place of
    // the official forecast; such a record is never written to a storm file.
    bool AltTrack = false;

    bool operator==(const AdvyRec&) const = default;
};
