#pragma once
// What the overlay commands need of the main window: its menu-state refresh
// and the two redraw entry points, the animation timer, the focus, the
// panel's list box (shown from HistoryState::ListBox) and the basin's map.
// The main window's wiring implements it; tests record the calls.

class OverlayHost {
public:
    virtual ~OverlayHost() = default;
    virtual void UpdateMenuChecks() = 0;
    virtual void DoStandardPlot() = 0;
    virtual void PlotStormOnMap() = 0;
    // Stops the animation timer (every overlay command does first).
    virtual void StopAnimation() = 0;
    // The list box shows HistoryState::ListBox again (items, ticks, current
    // item), without raising its click handling.
    virtual void ShowListBox() = 0;
    // The list box scrolls back to its first item.
    virtual void ScrollListToTop() {}
    // Keyboard focus to the list box (when it is enabled) or to the map.
    virtual void FocusList() {}
    virtual void FocusMap() {}
    // The basin parameters and base map of core.ActiveBasin, after a storm
    // of another basin became the loaded one.
    virtual void ApplyBasin() {}
};
