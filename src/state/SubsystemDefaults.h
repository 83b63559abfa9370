#pragma once
// Start-up values of every subsystem's display flags. Start-up calls this
// once, first, before any subsystem reads its files: a flag a subsystem sets
// while it reads its data (the river gage configuration, say) is never put
// back by a later step.

#include "state/ProgramState.h"

inline void SetSubsystemDefaults(ProgramState& s)
{
    SetPlotDefaults(s.plot);
    SetMapDefaults(s.map);
    SetTrackDefaults(s.track);
    SetWhatIfDefaults(s.whatif);
    SetHydroDefaults(s.hydro);
    SetTrafficDefaults(s.traffic);
    SetHistoryDefaults(s.history);
    SetDownloadDefaults(s.download);
    SetExerciseDefaults(s.exercise);
    SetEvacDefaults(s.evac);
    SetRiskProfileDefaults(s.riskprofile);
}
