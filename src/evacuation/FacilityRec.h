#pragma once
// One evacuation facility (hospital, nursing home, plant...) of a facility
// file: the lengths of its three evacuation tasks and the task timeline the
// direct-hit computation builds for the displayed advisory.
//
// Lengths are whole hours (stored as float); hour fields count from the
// advisory time, 73 = none.

#include <array>
#include <cstdint>

#include <QString>

#include "evacuation/EvacLocRec.h"

inline constexpr int kApproachClasses = 6;  // 0..5, by the storm's bearing from the facility region

enum FacilityKind : int16_t {
    kFacNormal = 1,  // timeline runs forward from the decision hour to 34-kt winds
    kFacFlood = 2,   // timeline runs back from the hour flood hazards begin before the eye
};

struct FacilityRec {
    QString FacState;     // 2 characters
    QString FacName;      // 25 characters, blank-padded
    QString FacScenario;  // the scenario line, 10 characters
    int16_t FacKind = kFacNormal;

    std::array<float, kStormCategories> MobilizeHours{};  // by category - 1
    ClearanceTable EvacuateHours{};                       // (response - 1, occupancy - 1, category - 1)
    std::array<float, kStormCategories> CloseHours{};
    std::array<std::array<float, kStormCategories>, kApproachClasses> FloodLeadHours{};  // (class, category - 1)

    int16_t MobilizeStartHour = 0;
    int16_t EvacuateStartHour = 0;
    int16_t CloseStartHour = 0;
    int16_t FloodHour = 0;         // flood facilities only
    int16_t FacArrive34Hour = 0;   // copy of the location's Arrive34Hour
    int16_t FacEyeArriveHour = 0;  // copy of the location's EyeArriveHour
};
