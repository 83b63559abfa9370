#pragma once
// What the shelter list shows: the county's totals in the caption and the
// legend line, and one row per shelter with its colours.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "shelters/ShelterRec.h"

struct ShelterListTotals {
    // Persons; every running total is rounded to a whole number as it grows.
    int64_t PopulationTotal = 0;
    int64_t CapacityTotal = 0;
    int64_t OpenPopulation = 0;
    int64_t OpenCapacity = 0;
    int16_t OpenCount = 0;
    QString Caption;  // " Shelters for FL MIAMI-DADE ...     Shelters:  4      Capacity:  1000", led by
                      // "SAMPLE DATA - " for a sample set
    QString Legend;   // "Number Open:  2     Population:  100    Open Capacity:  500     20 % Full" (open shelters)
};
// " Shelters for " + the state part of element 1's county code + its county
// name at full width, upper-cased: the title of the editor and of the list.
// A sample set (sample) leads with "SAMPLE DATA - " in place of the blank.
QString ShelterCountyTitle(const std::vector<ShelterRec>& shelters, bool sample);

// shelters 1..count; element 1 names the county. sample: the shelters are a
// sample set (SheltersState::Sample).
ShelterListTotals ComputeShelterListTotals(const std::vector<ShelterRec>& shelters, int count, bool sample);

enum class ShelterRowColour { Default, Open, Full };

struct ShelterListRow {
    std::array<QString, 6> Cells;  // Shelter, Location, Open, Population, Capacity, % Full
    ShelterRowColour Colour = ShelterRowColour::Default;
    bool PercentFailed = false;  // percent outside the 16-bit range: the row is not shown
};
ShelterListRow ShelterListRowOf(const ShelterRec& rec);
