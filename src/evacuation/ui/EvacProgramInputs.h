#pragma once
// The evacuation computations run on the program's own state: the hourly
// track, the time base and the displayed advisory of the program core, the
// county table of the base map. These helpers gather those inputs and run
// the computations for the windows and for the main window.

#include <vector>

#include <QString>

#include "evacuation/DecisionAlert.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/SingleEvacTimeline.h"

struct ProgramState;
class Reporter;

struct EvacProgramInputs {
    EvacTimes Times;  // views into the program core's time base
    EvacAdvisory Advy;
    AvgErrTable Err;
    std::vector<EvacTimelineItem> Timeline;
    TideFloodCheck Tides;  // EvacState::TideCheck; empty when no tide tool is wired in
};

// Valid while state lives and its time base is not recomputed.
EvacProgramInputs GatherEvacInputs(const ProgramState& state);

// Start-up: takes the saved SelectedEvacLoc and AlertEvacLoc of the settings,
// reads the evacuation data (after the county configuration is loaded) and
// switches alerts off when no alert location is stored. Returns the text for
// the main window's caption when facility files were loaded, else empty.
QString LoadEvacDataAtStartup(ProgramState& state, Reporter& reporter);

// ComputeDirectHitTimes for the displayed advisory in the mode state.evac
// says (false after a reported failure).
bool ComputeDirectHitTimesNow(ProgramState& state, Reporter& reporter);

// CheckDecisionAlert for the displayed advisory.
AlertAction CheckDecisionAlertNow(ProgramState& state, Reporter& reporter);

// "There were no evacuation data files (.ctt) found in <AppDir>\evacdata".
QString NoEvacDataMessage(const ProgramState& state);
