#pragma once
// The location-graph items of the track statistics.

#include "state/MenuChecks.h"

struct TrackState;

// The statistics graph's menu items and its button on the fixed and the
// third floating tool bar show the graph's switch.
void ComputeTrackMenuChecks(const TrackState& track, MenuModel& m);
