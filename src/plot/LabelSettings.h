#pragma once
// The track-label settings the user picks in the label setup window. Flags
// are -1 on and 0 off as they are stored; a piece is shown only when its flag
// is exactly -1.

#include <algorithm>
#include <array>
#include <cstdint>

struct LabelSettings {
    int16_t LabelsOn = 0;       // labels drawn at all (not saved)
    int16_t LabelEvery = 4;     // forecast label every LabelEvery six-hour steps; 1..12
    int16_t LabelAdvyNum = -1;  // advisory number (advisory-position label only)
    int16_t LabelDate = -1;
    int16_t LabelTime = -1;
    int16_t LabelDayOfWeek = 0;
    int16_t LabelMaxWind = 0;
    int16_t LabelInKnots = 0;  // non-zero: wind in knots, 0: mph
    int16_t LabelCategory = 0;
    int16_t LabelPressure = 0;  // advisory-position label only
    int16_t LabelFwdSpeed = 0;  // not saved
    int16_t LabelBold = 0;
    int16_t LabelFcstPoints = -1;  // draw the forecast labels
    int16_t LabelPastAdvys = 0;    // draw the advisory-position labels

    // The interval a settings file may carry is anything; the label steps
    // divide by it, so every reader goes through this clamp.
    static int16_t ClampLabelEvery(int value) { return static_cast<int16_t>(std::clamp(value, 1, 12)); }
};

// One label slot: where its label point was last computed and where the user
// moved it. Slot 0 is the advisory-position label, 1..12 the forecast labels
// in drawing order (the twelfth and every later one share slot 12).
struct LabelNudgeRec {
    float PlottedLat = 0.0f;  // degrees, south negative
    float PlottedLon = 0.0f;  // degrees, west positive
    int16_t Moved = 0;        // -1 once the user moved it
    float MovedLat = 0.0f;
    float MovedLon = 0.0f;
    bool operator==(const LabelNudgeRec&) const = default;
};

inline constexpr int kLabelSlotCount = 13;

struct LabelSlots {
    std::array<LabelNudgeRec, kLabelSlotCount> LabelNudges{};
    int16_t LabelNudgeCount = 0;  // last slot the latest forecast-label pass used; 0 when none

    void Clear()
    {
        LabelNudges.fill(LabelNudgeRec{});
        LabelNudgeCount = 0;
    }
};
