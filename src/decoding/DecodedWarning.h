#pragma once
// What the western-Pacific reader takes from one JTWC northwest-Pacific
// tropical cyclone warning.
//
// Points 0..7: 0 the warning position (now), 1..7 the forecasts at +12, +24,
// +36, +48, +72, +96 and +120 h. Positions: latitude degrees north; longitude
// degrees EAST of Greenwich on 0..360 (a west longitude W is held as 360 - W,
// which the storm file can hold only up to 223, i.e. 137 W). Winds in knots,
// radii in nautical miles per quadrant NE, SE, SW, NW.

#include <array>

#include <QString>

#include "core/AdvyRec.h"

struct DecodedWarning {
    QString StormNumberText;  // two digits after the kind word of the headline ("05")
    QString StormName;        // the text in parentheses, else number + "W" ("05W")
    QString WarnNumberText;   // warning number, at least two characters ("07", "12", "123")
    QString TypeWord;         // "Depression", "Trop.Storm", "Typhoon" or empty

    int Year = 0;   // four-digit year of the warning's date
    int Month = 0;  // 1..12, of the warning's date
    int Day = 0;    // 1..31 from the remarks line
    int Hour = 0;   // UTC hour from the remarks line

    int MoveDir = 0;    // degrees; 0 with speed 0 when no direction is given
    int MoveSpeed = 0;  // knots

    std::array<float, kAdvyPointCount> Lat{};
    std::array<float, kAdvyPointCount> Lon{};
    std::array<int, kAdvyPointCount> Wind{};
    std::array<std::array<int, 4>, kAdvyPointCount> R100{};
    std::array<std::array<int, 4>, kAdvyPointCount> R64{};  // given by newer warnings, else derived when stored
    std::array<bool, kAdvyPointCount> R64Given{};           // the point's section had a 64-kt radius block
    std::array<std::array<int, 4>, kAdvyPointCount> R50{};
    std::array<std::array<int, 4>, kAdvyPointCount> R34{};

    int WarnNumber() const;  // number of WarnNumberText
};
