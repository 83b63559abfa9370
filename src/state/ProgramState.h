#pragma once
// The program's whole state: one struct per subsystem, owned here and passed
// by reference to whoever needs it. Records are plain values.

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "download/DownloadState.h"
#include "entry/EntryState.h"
#include "evacuation/EvacState.h"
#include "exercise/ExerciseState.h"
#include "history/HistoryState.h"
#include "hydro/HydroState.h"
#include "output/OutputState.h"
#include "plot/PlotState.h"
#include "riskprofile/RiskProfileState.h"
#include "shelters/SheltersState.h"
#include "state/MainWindowState.h"
#include "track/TrackState.h"
#include "traffic/TrafficState.h"
#include "whatif/WhatIfState.h"

struct ProgramState {
    CoreState core;
    DownloadState download;
    EntryState entry;
    EvacState evac;
    ExerciseState exercise;
    HistoryState history;
    HydroState hydro;
    MainWindowState mainwindow;
    MapState map;
    OutputState output;
    PlotState plot;
    RiskProfileState riskprofile;
    SheltersState shelters;
    TrackState track;
    TrafficState traffic;
    WhatIfState whatif;
};
