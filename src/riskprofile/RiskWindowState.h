#pragma once
// What the risk-profile window keeps between its pages: the computed-answer
// flags, the advisory's age, the landfall hours, the special-event override,
// the county decision-time list and the summary store.

#include <array>
#include <cstdint>

struct RiskWindowState {
    // One flag per criterion procedure that keeps its answer, numbered 1..48
    // (element 0 unused): -1 once computed for this advisory and location.
    std::array<int16_t, 49> RPDoneFlags{};
    int16_t RPLandfallHoursOnly = 0;   // -1: the landfall procedures only set RPLandfallHours
    int16_t RPLandfallHours = 0;       // hours until the centre first lies in the landfall area (73 none)
    int16_t RPHoursSinceAdvisory = 0;  // whole hours 1..6 since the advisory's local time, else 0
    int16_t RPSpecialEventForce = 0;   // 0 none, 1 RED, 2 YELLOW, 3 GREEN
    int16_t RPSummaryRunning = 0;      // -1 while the Summary button computes the summary
};
