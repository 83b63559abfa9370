#pragma once
// The map extent commands that need more than a mode: the zoom box and the
// pan drag of the map's mouse handling hand their corners and offsets to the
// extent computation here, with the same settings and storm positions the
// other modes use.

#include <QSize>

#include "basemap/MapBoundaries.h"

struct ProgramState;
class MapWindowHooks;

// Runs the extent computation of `mode` with the extra inputs (zoom-box
// corners for mode 9, pan offsets for mode 18) for a canvas of `canvas`
// pixels, and marks the base map stale.
void ApplyMapBoundaries(ProgramState& ps, int16_t mode, MapExtentInputs inputs, QSize canvas, MapWindowHooks& hooks);
