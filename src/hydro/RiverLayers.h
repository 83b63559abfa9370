#pragma once
// The map layers of the flood outlook and the river gage display in their
// slots of the storm plot: the flood outlook, the rivers and lakes, and the
// river gages.

#include "hydro/RiverState.h"
#include "plot/PlotLayerRegistry.h"

// river must outlive the registry.
void InstallRiverLayers(PlotLayerRegistry& registry, RiverState& river);
