#pragma once
// What the evacuation timing owns: the evacuation locations and facilities
// read from the evacdata folder, the choices that steer the computations,
// and the alert state. Values only; the program state holds one.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "evacuation/BarGraphRowRec.h"
#include "evacuation/EvacLocRec.h"
#include "evacuation/FacilityRec.h"

inline constexpr int kMaxClearanceFiles = 1000;
inline constexpr int kMaxFacilityFiles = 100;
inline constexpr int kMaxEvacRecords = 32767;
inline constexpr int kEvacHours = 121;  // forecast hours 0..120

// Rows of DirectHitRemain.
enum DirectHitRow { kRemain34 = 0, kRemain50 = 1, kRemain64 = 2, kRemainEye = 3 };

struct EvacState {
    // Set by the tide tools while they are part of the program: asks whether
    // location locIdx floods from the tide before its Arrive34Hour and sets its
    // TideFloodBefore34 to -1 when it does. Empty: no tide check.
    std::function<void(EvacState& evac, int locIdx)> TideCheck;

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

    // --- decision arcs, bar graph and the option dialogs ---
    // The on/drawn/dirty switches of the two map layers are display flags of
    // the main window; what the layers draw and the dialogs choose lives here.
    std::array<int16_t, 4> DecisionArcLocs{};  // slots 1..3: EvacLocs indexes, slot 1 the oldest
    int16_t DecisionArcCount = 0;              // slots in use, 0 before the first setup, then 1..3
    int16_t DecArcAdvySpeed = 0;               // kt, rounded speed the last draw took from the advisory
    int16_t DecArcUserSpeed = 0;               // kt, 0..60, typed in the arc-speed dialog
    int16_t DecArcUserSpeedOn = 0;             // -1: the arcs use DecArcUserSpeed
    QString DecisionArcLabel;                  // location label of the last arc drawn (menu caption)
    int16_t BarGraphItems = 0;                 // 1 all, 2 local only; 0 = not set (1)
    int16_t BarGraphSize = 0;                  // 1 third, 2 half, 3 whole map; 0 = not set (1)
    int16_t BarGraphSort = 0;                  // 1 name, 2 decision, 3 closure, 4 hazards; 0 = not set (2)
    int16_t BarGraphHours = 0;                 // 1 24 h, 2 48 h, else 72 h
    int16_t BarGraphScroll = 1;                // sorted position of the first row shown, 1-based
    int16_t BarGraphLastRow = 0;               // sorted position of the last row shown
    std::vector<BarGraphRowRec> BarGraphRows;  // rows of the last recompute, index 0 = row 1
    int16_t SafetyBufferIndex = 0;             // 0..6 hours, the options dialog's buffer choice
    int16_t DialogResult = 0;                  // 2 when the last option dialog was cancelled

    int EvacLocCount() const { return static_cast<int>(EvacLocs.size()); }
    int FacilityCount() const { return static_cast<int>(Facilities.size()); }

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off) ---
    int16_t DecisionArcsDrawn = 0;
    int16_t DecisionArcsOn = 0;
    int16_t BarGraphOn = 0;
    int16_t BarGraphDirty = 0;
    int16_t ClrTimeBrowseOn = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetEvacDefaults(EvacState& s)
{
    s.DecisionArcsDrawn = 0;
    s.DecisionArcsOn = 0;
    s.BarGraphOn = 0;
    s.BarGraphDirty = 0;
    s.ClrTimeBrowseOn = 0;
}
