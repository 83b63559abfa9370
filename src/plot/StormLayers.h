#pragma once
// Puts the storm layers of this library into their redraw slots: watches
// and warnings, range marks, wind tags, strike probabilities, the wind disclaimer, the
// information box, the annotations and the wind swath. Slots another
// subsystem fills stay theirs; the swath replaces the stand-in of its
// display. Call once when the registry is made, before the first redraw.

#include "plot/PlotLayerRegistry.h"

void InstallStormLayers(PlotLayerRegistry& registry);
