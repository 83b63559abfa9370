#pragma once
// The program's whole state: one struct per subsystem, owned here and passed
// by reference to whoever needs it. Records are plain values.

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "evacuation/EvacState.h"
#include "history/HistoryState.h"
#include "hydro/HydroState.h"
#include "mainwindow/MainWindowState.h"
#include "output/OutputState.h"
#include "plot/PlotState.h"
#include "shelters/SheltersState.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

struct ProgramState {
    CoreState core;
    EvacState evac;
    HistoryState history;
    HydroState hydro;
    MainWindowState mainwindow;
    MapState map;
    OutputState output;
    PlotState plot;
    SheltersState shelters;
    TrackState track;
    WhatIfState whatif;
};
