#pragma once
// The program's whole state: one struct per subsystem, owned here and passed
// by reference to whoever needs it. Records are plain values.

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "evacuation/EvacState.h"
#include "history/HistoryState.h"
#include "mainwindow/MainWindowState.h"
#include "output/OutputState.h"
#include "plot/PlotState.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

struct ProgramState {
    CoreState core;
    EvacState evac;
    HistoryState history;
    MainWindowState mainwindow;
    MapState map;
    OutputState output;
    PlotState plot;
    TrackState track;
    WhatIfState whatif;
};
