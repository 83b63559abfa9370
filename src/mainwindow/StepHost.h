#pragma once
// What hour and advisory stepping asks of the rest of the program. The main
// window implements it with the real redraw entry points; tests record calls.

class StepHost {
public:
    virtual ~StepHost() = default;
    virtual void Beep() = 0;
    // Recomputes the shown advisory when it changed, returns to hour 0 (9 with
    // the error ellipse), refreshes the title panel and redraws.
    virtual void DoStandardPlot() = 0;
    virtual void UpdateMainFormTitle() = 0;
    virtual void PlotStormOnMap() = 0;
    virtual void UpdateMenuChecks() = 0;
    // The animation timer's running state or interval in MainWindowState changed.
    virtual void AnimateTimerChanged() = 0;
    // An alternate what-if track, when one is shown, is replaced by the
    // official forecast again (the main window also tells every subsystem
    // and refreshes the menus).
    virtual void LeaveAlternateTrack() {}
    // Every evacuation location's categories go back to the storm's forecast maximum.
    virtual void ResetEvacCategories() {}
    // The displayed advisory changed: the categories take the new advisory's
    // forecast maximum before the map is drawn (the main window also ends an
    // alternate track and forgets results stored for the old advisory).
    virtual void StormOrAdvisoryChanged()
    {
        DoStandardPlot();
        ResetEvacCategories();
    }
    virtual void FocusMap() {}
};
