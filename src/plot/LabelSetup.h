#pragma once
// What the label setup window shows and what its OK stores: the window only
// gathers the choices; these functions turn settings into choices and back.
// Also the two label commands of the map's pop-up menu.

#include <array>

#include "plot/LabelSettings.h"

struct PlotView;

// The eight label items in the window's control order: 0 advisory number,
// 1 date, 2 time, 3 max wind, 4 category, 5 pressure, 6 day of week,
// 7 forward speed.
inline constexpr int kLabelItemCount = 8;
// The interval options "6 hrs", "12", "24", "36", "48", "72" as LabelEvery.
inline constexpr std::array<int, 6> kLabelIntervalValues{1, 2, 4, 6, 8, 12};

struct LabelSetupChoices {
    std::array<bool, kLabelItemCount> Items{};
    bool FcstPoints = false;
    bool PastAdvys = false;
    bool Bold = false;
    bool FcstPointsEnabled = true;  // the briefing display forces forecast labels on
    int IntervalOption = -1;        // 0..5; -1 when LabelEvery is none of the six values
    bool Knots = false;             // false: mph
};

// Ticks a box for a setting of exactly -1.
LabelSetupChoices LabelSetupFromSettings(const LabelSettings& s, bool briefingMode);

struct LabelSetupResult {
    LabelSettings Settings;
    bool ClearSlots = false;  // the interval changed: moved labels return to their places
};
// OK: the settings of the choices (-1 ticked, 0 clear); with no interval
// option chosen LabelEvery keeps its value. atOpen: the settings when the
// window opened.
LabelSetupResult ApplyLabelSetup(const LabelSettings& atOpen, const LabelSetupChoices& c);

// "Toggle Track Labels": labels on when they were not -1, off otherwise.
// The caller then updates the menus and redraws.
void ToggleTrackLabels(PlotView& view);
// After "Storm Track Label Setup..." closes (by OK or Cancel): labels come
// on when they were off. True when that happened and the caller must update
// the menus and redraw.
bool LabelsOnAfterPopupSetup(PlotView& view);
// "Move Nearest Label Here" at the picked point: false when no forecast
// labels are in the slots (nothing changes and nothing is redrawn).
bool MoveNearestLabelHere(PlotView& view, float pickLat, float pickLon);
