#pragma once
// What the forecast/advisory reader takes from one NHC/CPHC forecast/advisory
// text (with its strike probabilities): every value of one storm-file line.
//
// Points are indexed 0..7: 0 the current position, 1..7 the forecast points
// at +12, +24, +36, +48, +72, +96 and +120 h. Units: knots, degrees (latitude
// north-positive; longitude degrees WEST of Greenwich on 0..360), nautical
// miles, millibars, UTC. Values are held as int so that the encoder can refuse
// anything that does not fit the storm file instead of wrapping it.

#include <array>

#include <QString>

#include "core/AdvyRec.h"

// What the headline calls the system. The storm type and the file name
// follow it.
enum class AdvisoryHeadline {
    Other,             // none of the words below
    Depression,        // "TROPICAL DEPRESSION ..." (also SUBTROPICAL)
    TropicalStorm,     // "... STORM ..."
    Hurricane,         // "HURRICANE ..."
    PotentialCyclone,  // "POTENTIAL TROPICAL CYCLONE NINE": not yet a cyclone
    Remnants,          // "REMNANTS OF HARVEY"
    PostTropical,      // "POST-TROPICAL CYCLONE DORIAN"
};

struct DecodedAdvisory {
    QString StormName;       // last word before the product word (KATRINA, TWELVE, TWELVE-E)
    QString AdvyNumberText;  // text after "NUMBER", at least two characters ("05", "29...CORRECTED")
    QString TypeWord;        // "Depression", "Trop.Storm", "Hurricane" or empty
    AdvisoryHeadline Headline = AdvisoryHeadline::Other;

    int Hour = 0;      // UTC hour 0..23 of the advisory
    int Month = 0;     // 1..12
    int Day = 0;       // 1..31
    QString YearText;  // four digits
    // Year of the storm's ATCF id on the issuing-office line ("AL122005":
    // 2005); empty when the line carries none. A storm of December keeps its
    // id, and its file, in January.
    QString StormIdYear;

    int Pressure = 0;   // mb; 0 when the text gives none
    int MoveDir = 0;    // degrees; 0 with speed 0 when no direction is given
    int MoveSpeed = 0;  // knots

    std::array<float, kAdvyPointCount> Lat{};  // [0] initial position, [1..7] forecast positions
    std::array<float, kAdvyPointCount> Lon{};
    std::array<int, kAdvyPointCount> Wind{};
    int HighestWind = 0;                                    // largest wind of any wind line (validation only)
    std::array<std::array<int, 4>, kAdvyPointCount> R64{};  // NE, SE, SW, NW
    std::array<std::array<int, 4>, kAdvyPointCount> R50{};
    std::array<std::array<int, 4>, kAdvyPointCount> R34{};

    std::array<int, kProbSiteCount + 1> Probs{};  // [1..63] percent per strike-probability site
    bool ProbsFound = false;                      // a "PROBABILITIES NUMBER" line was met
    QString ProbAdvyNumberText;                   // advisory number of the probability text's header

    int AdvyNumber() const;  // number of AdvyNumberText
};
