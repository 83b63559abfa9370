#pragma once
// One stored overlay storm as the multi-track display draws it. The overlay
// subsystem fills these slots; until it lands they stay cleared (state 0) and
// the multi-track display shows the displayed storm alone.

#include <array>
#include <cstdint>

#include <QString>

inline constexpr int kOverlaySlots = 8;  // slots 1..8; 0 unused

struct OverlayRec {
    QString StormName;  // 12 characters, blank-padded
    int16_t AdvyNumber = 0;
    int16_t Year = 0;                     // four digits
    int16_t AdvyIndex = 0;                // number of past positions, 0..150
    std::array<QString, 9> FcstLabels{};  // 13 characters; [1] = the advisory time
    std::array<float, 151> PastLat{};     // [1..AdvyIndex], degrees north
    std::array<float, 151> PastLon{};     // degrees west-positive
    std::array<int16_t, 151> PastWind{};  // knots
    std::array<float, 121> HourlyLat{};   // hours 0..120
    std::array<float, 121> HourlyLon{};
    std::array<int16_t, 121> HourlyWind{};
    int16_t State = 0;  // 0 cleared, 1 plotted as an overlay, 2 the displayed storm

    // [1..AdvyIndex]: local time label of each past position, 13 characters.
    std::array<QString, 151> PastLabels{};
};
