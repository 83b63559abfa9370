#pragma once
// Counties, parishes and evacuation facilities of the county table
// (ctyedges.dat), and the states they refer to. Every per-county result of
// the other subsystems is kept in the county's record; each subsystem adds
// its fields in its own block below, with units and "none" values.

#include <array>
#include <cstdint>

#include <QString>

struct StateRec {
    QString StateName;   // 15 characters, blank-padded
    QString PostalCode;  // 2 characters ("FL")
};

struct CountyRec {
    // --- county table (base map) ---
    int16_t StateIdx = 0;           // index into States (1..StateCount)
    int16_t SecondValue = 0;        // second value of the county's ctyedges.dat record, kept as read
    QString CountyCode;             // 5 characters: postal code + 3-digit county FIPS ("FL086");
                                    // a county part of 500 or more marks an evacuation facility
    QString CountyName;             // 20 characters, blank-padded
    int16_t IsLocal = 0;            // -1 when the user chose the county as local
    std::array<float, 5> RefLat{};  // reference points 0..4, degrees north
    std::array<float, 5> RefLon{};  // degrees west-positive, 0..360

    // --- wind timing (track and wind computations) ---
    // Forecast hours 0..72 (or 120) from the advisory time; 73 = none.
    int16_t FirstHour34 = 73;
    int16_t FirstHour50 = 73;
    int16_t FirstHour64 = 73;
    int16_t EndHour64 = 73;
    int16_t EndHour50 = 73;
    int16_t EndHour34 = 73;
    int16_t PeakWindKt = 0;      // knots, 0 = none
    int16_t PeakWindSector = 0;  // 1..36
    int16_t PeakWindHour = 0;    // forecast hour

    // --- closest approach ---
    int16_t ClosestApchHour = 73;  // forecast hour
    int16_t ClosestApchNm = 0;     // whole nautical miles
    QString ClosestApchDir;        // 6 characters: bearing right-aligned in 3, compass point right-aligned in 3

    // --- average-error cone (what-if analyses) ---
    int16_t InErrorCone = 0;   // -1 when a reference point lies inside the 3-day cone
    int16_t InConeFringe = 0;  // -1 when inside the cone widened by the 34-kt fringe; 0 while it is off
    int16_t CPAHour = 0;       // forecast hour 0..72 of the track's closest approach
    int16_t EarliestHour = 0;  // hours 0..72 bracketing CPAHour by the average error
    int16_t LatestHour = 0;

    // --- rainfall forecast (rain, flood, gages, tides) ---
    // Entries 1..3: the rainfall class of forecast day 1..3 in hundredths of
    // an inch (the largest contour amount holding a reference point; 25 means
    // 0.25 inch or more); 0 = no rain. Entry 0 is unused and stays 0.
    std::array<int16_t, 4> RainAmounts{};
};
