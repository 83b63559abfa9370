#pragma once
// What the evacuation computations read of their neighbours besides the
// hourly track (TrackState): the time base of the displayed advisory, the
// advisory itself for captions and messages, the average-error table of the
// basin and the tide check. Plain values and borrowed views, so every
// computation can run (and be tested) on hand-built inputs.

#include <array>
#include <cstdint>
#include <functional>

#include <QString>

#include "evacuation/EvacState.h"
#include "track/HourlyTimeView.h"

// Local times of the forecast hours (the advisory time plus h) and of the
// hours before the advisory time (Past[h] = h hours before), with their zone
// labels. Borrowed from the program core; the arrays must outlive the view.
struct EvacTimes {
    HourlyTimeView Hourly;
    HourlyTimeView Past;
};

// The displayed advisory, for captions, messages and the facility approach.
struct EvacAdvisory {
    QString FirstStormName;  // storm name of advisory 1 of the loaded storm (12 characters)
    QString StormName;       // of the displayed advisory
    int16_t AdvyNumber = 0;  // of the displayed advisory
    int16_t AdvyKind = 1;    // 1 full; 3, 4, 5 intermediate A, B, C
    bool IsLatest = true;    // the displayed advisory is the latest of the storm
    float CurLat = 0.0f;     // its current forecast point, degrees north
    float CurLon = 0.0f;     // degrees west-positive
};

// Average track-error radii (nm) of the active basin at forecast hours 0, 9,
// 21, 33, 45, 69 and 72.
struct AvgErrTable {
    std::array<float, 7> Nm{};
};

// Asks the tide computations whether location locIdx floods before its
// Arrive34Hour; sets its TideFloodBefore34 to -1 when it does, never clears
// it. Empty when no tide configuration is loaded.
using TideFloodCheck = std::function<void(EvacState& evac, int locIdx)>;
