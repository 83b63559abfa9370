#pragma once
// The editor's occupancy statistics: the shelter shown, the open shelters
// and all shelters of the loaded file.

#include <cstdint>
#include <utility>
#include <vector>

#include <QString>

#include "shelters/ShelterRec.h"

enum class ShelterStatLabel {
    PopulationAll,
    CapacityAll,
    PopulationOpen,
    CapacityOpen,
    PercentThis,
    PercentAll,
    PercentOpen,
    HowManyOpen,
    PopulationThis
};

struct ShelterStatsResult {
    int16_t OpenCount = 0;  // open shelters among 1..count
    // The label texts in the order they are shown; when Failed, the ones
    // after the failure are missing and their labels keep what they showed.
    std::vector<std::pair<ShelterStatLabel, QString>> Texts;
    bool Failed = false;  // a percent outside the 16-bit range
};

// shelters 1..count; current is the index of the shelter shown (a record
// outside the array counts as empty).
ShelterStatsResult ComputeShelterStats(const std::vector<ShelterRec>& shelters, int count, int current);
