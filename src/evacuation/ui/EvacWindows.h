#pragma once
// The evacuation windows of the main window's commands. The main window
// keeps one EvacWindows and calls:
//   Timing "Evacuation Timing (All Available Areas)..."  OpenEvacTimingList()
//   Timing "Evacuation Timing (Single Location)..."      OpenEvacSingleLocation()
//   Timing "Facility Timing Details..."                  OpenFacilityTiming()
//   Map "Decision Time Alerts"                           ToggleDecisionAlerts()
//   DoStandardPlot, after recomputing a new storm or advisory, while alerts are on,
//   and General Setup on closing                         CheckDecisionAlert()
//   Setup "Select NONE"                                  CloseAlert()
//   UnloadModelessForms                                  CloseResultWindows()

#include <QPointer>

#include "evacuation/ui/EvacWindowHooks.h"

class AlertForm;
class EvacSingleLocForm;
class EvacTimingForm;
class FacEvacTimingForm;
struct ProgramState;
class Reporter;

class EvacWindows {
public:
    // state, reporter and hooks.MainWindow are borrowed and must outlive this object.
    EvacWindows(ProgramState& state, Reporter& reporter, EvacWindowHooks hooks);
    ~EvacWindows();

    EvacTimingForm* OpenEvacTimingList();
    EvacSingleLocForm* OpenEvacSingleLocation();
    FacEvacTimingForm* OpenFacilityTiming();

    // Re-evaluates the alert (only while alerts are on): shows the alert strip
    // when it holds and closes it when it does not.
    void CheckDecisionAlert();
    void ToggleDecisionAlerts();
    void CloseAlert();
    // Closes the three docked evacuation lists (not the alert strip).
    void CloseResultWindows();

    EvacTimingForm* TimingList() const { return timing_; }
    EvacSingleLocForm* SingleLocation() const { return single_; }
    FacEvacTimingForm* FacilityTiming() const { return facility_; }
    AlertForm* Alert() const { return alert_; }

private:
    bool HaveEvacData();
    void PrepareList();

    ProgramState& state_;
    Reporter& reporter_;
    EvacWindowHooks hooks_;
    QPointer<EvacTimingForm> timing_;
    QPointer<EvacSingleLocForm> single_;
    QPointer<FacEvacTimingForm> facility_;
    QPointer<AlertForm> alert_;
};
