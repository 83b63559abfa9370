#pragma once
// Everything a risk-profile criterion procedure reads and writes, borrowed
// from the program state for the length of one page or summary.

class Reporter;
struct CoreState;
struct EvacState;
struct MapState;
struct PlotState;
struct RiskProfileState;
struct TrackState;
struct WhatIfState;

struct RiskContext {
    CoreState& core;
    TrackState& track;
    MapState& map;
    EvacState& evac;
    WhatIfState& whatif;
    PlotState& plot;
    RiskProfileState& rp;
    Reporter& reporter;
};
