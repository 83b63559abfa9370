#pragma once
// Hurricane Katrina 2005 as the render tests display it: the storm file
// appdir/data/K_2005.STM when it is there, otherwise advisories 1 to 26 built
// from the real forecast/advisory texts of the corpus (current position,
// time, wind, pressure, movement) with advisory 26's forecast points and
// radii as that text gives them.

#include "state/ProgramState.h"

// Fills state.core with the storm and displays advisory 26. Returns false
// (with the reason in *why) when neither source is available.
bool LoadKatrina(ProgramState& state, QString* why);

// Advisory 26 alone, by hand from al122005.fstadv.026.txt.
AdvyRec KatrinaAdvisory26();
