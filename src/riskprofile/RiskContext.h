#pragma once
// Everything a risk-profile criterion procedure reads and writes, borrowed
// from the program state for the length of one page or summary. Every
// reference must outlive the context.

#include "riskprofile/RiskKeywordTable.h"

class Reporter;
struct CoreState;
struct EvacState;
struct MapState;
struct PlotState;
struct RiskProfileState;
struct TrackState;
struct WhatIfState;

// Finds the table entry of a keyword (trimmed, upper-cased); nullptr when none.
using RiskKeywordLookup = const RiskKeywordEntry* (*)(const QString& keyword);

struct RiskContext {
    CoreState& core;
    TrackState& track;
    MapState& map;
    EvacState& evac;
    WhatIfState& whatif;
    PlotState& plot;
    RiskProfileState& rp;
    Reporter& reporter;
    // The keyword table the dispatchers use; FindRiskKeyword unless a caller
    // (a test) hands in its own.
    RiskKeywordLookup lookup = &FindRiskKeyword;
};
