#pragma once
// What the evacuation timing owns: the evacuation locations and facilities
// read from the evacdata folder, the choices that steer the computations,
// and the alert state. Values only; the program state holds one.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "evacuation/EvacLocRec.h"
#include "evacuation/FacilityRec.h"

inline constexpr int kMaxClearanceFiles = 1000;
inline constexpr int kMaxFacilityFiles = 100;
inline constexpr int kMaxEvacRecords = 32767;
inline constexpr int kEvacHours = 121;  // forecast hours 0..120

// Rows of DirectHitRemain.
enum DirectHitRow { kRemain34 = 0, kRemain50 = 1, kRemain64 = 2, kRemainEye = 3 };

struct EvacState {
    std::vector<EvacLocRec> EvacLocs;     // 0..count-1: clearance-time records, then facility records
    std::vector<FacilityRec> Facilities;  // 0..count-1, in reading order
    int16_t FacilitiesLoaded = 0;         // -1 once the facility files were read to their end
    int16_t ClearanceFileCount = 0;       // clearance-time files found

    // Class names at 1..4, 10 characters blank-padded; index 0 stays empty.
    std::array<QString, 5> OccupancyNames{};
    std::array<QString, 5> ResponseNames{};

    // Chosen locations (indexes into EvacLocs).
    int16_t SelectedEvacLoc = 0;  // the single-location displays
    int16_t AlertEvacLoc = -1;    // the decision-time alert; below 0 = none

    // Decision-time alert.
    int16_t AlertEnabled = -1;     // -1 alerts on
    int16_t AlertCountyIdx = -1;   // county of the alert location; below 0 = none found
    int16_t AlertInErrorCone = 0;  // -1: at the last raised alert the county was also in the normal cone
    bool AlertShown = false;       // the alert window is open (the windows keep this in step)

    // Steering of the computations and lists.
    int16_t SingleEvacLocOnly = 0;  // -1: ComputeDirectHitTimes computes SelectedEvacLoc only
    int16_t UseSafetyBuffer = 0;    // -1: clearance times include each location's safety buffer
    int16_t LocalOnlyEvac = 0;      // -1: the timing lists show local counties only
    int16_t TimelineOn = 0;         // -1: the single-location timeline shows the user's timeline items
    int16_t Pre34KtTidesOn = 0;     // -1: a location shown floods before 34-kt winds

    // Distance in nm still to go before 34/50/64-kt winds and the eye reach
    // SelectedEvacLoc, per forecast hour (0..72 used).
    std::array<std::array<int16_t, kEvacHours>, 4> DirectHitRemain{};

    int EvacLocCount() const { return static_cast<int>(EvacLocs.size()); }
    int FacilityCount() const { return static_cast<int>(Facilities.size()); }
};
