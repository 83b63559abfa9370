#pragma once
// The program's whole state: one struct per subsystem, owned here and passed
// by reference to whoever needs it. Records are plain values.

#include "core/CoreState.h"
#include "track/TrackState.h"

struct ProgramState {
    CoreState core;
    TrackState track;
};
