#pragma once
// One evacuation location: a county (from a clearance-time file) or a
// facility (from a facility file) with one evacuation type and scenario.
//
// Hours count whole forecast hours from the advisory time; 73 means "not
// within the 72-hour forecast"; a decision hour may be negative (already
// past). Distances are nautical miles.

#include <array>
#include <cstdint>

#include <QString>

inline constexpr int kResponseClasses = 4;   // 1 Immediate .. 4 Slow
inline constexpr int kOccupancyClasses = 4;  // 1 Low .. 4 Worst
inline constexpr int kStormCategories = 5;   // Saffir-Simpson 1..5
inline constexpr int16_t kNoHour = 73;       // not within the forecast

// Hours per (response class - 1, occupancy class - 1, category - 1).
using ClearanceTable = std::array<std::array<std::array<float, kStormCategories>, kOccupancyClasses>, kResponseClasses>;

struct EvacLocRec {
    QString LocState;  // 2 characters, postal code
    QString LocName;   // 20 characters, blank-padded (county or facility name)
    QString EvacType;  // up to 50 characters, blank-padded; empty when the file line was empty
    QString Scenario;  // up to 10 characters, blank-padded; empty when the file line was empty

    int16_t CategoryInUse = 0;   // 1..5 used by the computations; 0 = take the storm's forecast maximum
    int16_t CategoryChosen = 0;  // 1..5 chosen in the options dialog; 0 = none chosen
    int16_t CategoryForced = 0;  // -1 when the options dialog applied a category
    int16_t Occupancy = 2;       // 1..4
    int16_t Response = 3;        // 1..4

    // Computed for the displayed advisory (0 before the first computation).
    int16_t DecisionHour = 0;  // hour by which to decide; negative = past; 73 = none
    int16_t Arrive34Hour = 0;  // 0..72, 73 = not within 72 h
    int16_t Arrive50Hour = 0;
    int16_t Arrive64Hour = 0;
    int16_t EyeArriveHour = 0;
    int16_t ClosestNm = 0;    // nm, closest approach of the forecast track (hours 0..72)
    int16_t ClosestHour = 0;  // first hour of that closest approach
    int16_t DarkHours = 0;    // dark hours between the decision and the hazard
    int16_t CountyIndex = 0;  // index into the county table; see HasCounty

    ClearanceTable ClearanceHours{};  // hours; 0 where the file gives 0
    int16_t SafetyBufferHours = 0;    // added while the safety buffer is in use
    int16_t HasTideLoc = 0;           // -1: the tide configuration has a tide location here
    int16_t TideFloodBefore34 = 0;    // -1: tidal flooding predicted before 34-kt winds
    int16_t IsFacility = 0;           // -1 for a location of a facility file
    int16_t FacilityIndex = 0;        // index into Facilities; 0 for county locations
    // The record marks itself a sample (SAMPLE in its type or scenario line):
    // the lists and captions showing it say SAMPLE DATA.
    bool Sample = false;

    // True once a computation found the location's county in the county
    // table: CountyIndex is only meaningful then. Locations whose county is
    // missing must not borrow county 0's local flag or reference points.
    bool HasCounty = false;
};
