#pragma once
// Advisories 24 to 26 of Hurricane Katrina (AL122005) as forecast/advisory
// records, transcribed from the advisory texts of the corpus
// (al122005.fstadv.024-026). Used to build storm-file fixtures.

#include <vector>

#include "core/AdvyRec.h"

namespace katrina {

inline AdvyPointRec Pt(int wind, float lat, float lon, std::array<int16_t, 4> r64 = {}, std::array<int16_t, 4> r50 = {},
                       std::array<int16_t, 4> r34 = {})
{
    AdvyPointRec p;
    p.MaxWind = static_cast<int16_t>(wind);
    p.Lat = lat;
    p.Lon = lon;
    p.R64 = r64;
    p.R50 = r50;
    p.R34 = r34;
    return p;
}

inline AdvyRec Advy(int number, int day, int hour, int pressure, int dir, int speed,
                    std::array<AdvyPointRec, kAdvyPointCount> points)
{
    AdvyRec a;
    a.StormName = QStringLiteral("KATRINA     ");
    a.AdvyKind = 1;
    a.AdvyNumber = static_cast<int16_t>(number);
    a.StormType = 3;
    a.AdvyYear = 2005;
    a.AdvyMonth = 8;
    a.AdvyDay = static_cast<int16_t>(day);
    a.AdvyHour = static_cast<int16_t>(hour);
    a.Pressure = static_cast<int16_t>(pressure);
    a.MoveDir = static_cast<int16_t>(dir);
    a.MoveSpeed = static_cast<int16_t>(speed);
    a.Points = points;
    a.Probs[1] = 101;  // probabilities not received with these advisories
    // Hurricane warning and watch, tropical storm warning on the US coast.
    a.WarnType = {1, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0};
    a.WarnFrom = {12, 10, 10, 17, 0, 0, 0, 0, 0, 0, 0};
    a.WarnTo = {16, 12, 12, 19, 0, 0, 0, 0, 0, 0, 0};
    return a;
}

// Records 1..3 (index 0 zero), as a loaded file gives them back except
// that direction 315 and 335 read back as 310 and 330.
inline std::vector<AdvyRec> Advisories()
{
    std::vector<AdvyRec> v(kMaxAdvys + 1);
    v[1] = Advy(
        24, 28, 21, 902, 315, 11,
        {Pt(145, 26.9f, 89.0f, {90, 90, 50, 90}, {120, 120, 75, 120}, {200, 180, 125, 180}),
         Pt(145, 28.3f, 89.8f, {90, 90, 50, 90}, {120, 120, 75, 120}, {200, 180, 125, 180}),
         Pt(130, 30.6f, 89.9f, {75, 90, 40, 60}, {90, 120, 60, 90}, {150, 180, 100, 125}),
         Pt(60, 33.4f, 89.2f, {}, {60, 60, 40, 60}, {100, 100, 75, 100}),
         Pt(35, 36.0f, 87.5f, {}, {}, {40, 40, 40, 40}), Pt(30, 41.0f, 81.5f), Pt(25, 48.0f, 72.5f), AdvyPointRec{}});
    v[2] = Advy(25, 29, 3, 904, 335, 9,
                {Pt(140, 27.6f, 89.4f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180}),
                 Pt(135, 29.2f, 89.7f, {90, 90, 50, 60}, {110, 110, 75, 75}, {200, 200, 150, 150}),
                 Pt(85, 31.8f, 89.5f, {50, 50, 30, 50}, {75, 75, 50, 75}, {125, 175, 75, 100}),
                 Pt(45, 34.8f, 88.1f, {}, {}, {75, 75, 25, 50}), Pt(30, 37.7f, 85.9f), Pt(25, 43.5f, 78.5f),
                 Pt(25, 50.0f, 70.0f), AdvyPointRec{}});
    v[3] = Advy(
        26, 29, 9, 915, 360, 13,
        {Pt(130, 28.8f, 89.6f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180}),
         Pt(110, 30.6f, 89.6f, {90, 90, 50, 50}, {110, 100, 70, 70}, {180, 200, 150, 130}),
         Pt(60, 33.6f, 89.0f, {}, {40, 40, 30, 30}, {110, 140, 75, 100}), Pt(35, 36.7f, 87.2f, {}, {}, {60, 60, 0, 25}),
         Pt(30, 39.8f, 84.1f), Pt(25, 45.5f, 76.5f), Pt(25, 51.0f, 68.0f), AdvyPointRec{}});
    return v;
}

inline constexpr int kCount = 3;

}  // namespace katrina
