/*
 * Fills three slots of the layer registry, handing two layers the whole river state and the rivers
 * and lakes layer only its shapes.
 */
#include "hydro/RiverLayers.h"

#include "hydro/FloodOutlook.h"
#include "hydro/RiverGageLayer.h"
#include "hydro/RiversLakes.h"

void InstallRiverLayers(PlotLayerRegistry& registry, RiverState& river)
{
    registry.Set(LayerSlot::FloodOutlook, std::make_unique<FloodOutlookLayer>(river));
    registry.Set(LayerSlot::RiversLakes, std::make_unique<RiversLakesLayer>(river.Shapes));
    registry.Set(LayerSlot::RiverGages, std::make_unique<RiverGageLayer>(river));
}
