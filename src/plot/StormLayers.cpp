/*
 * Creates the storm layers and hands each to the registry, which Plot later draws from by slot, so
 * registration order here does not set drawing order.
 */
#include "plot/StormLayers.h"

#include <memory>

#include "plot/AnnotationsLayer.h"
#include "plot/RangeMarksLayer.h"
#include "plot/StormInfoBox.h"
#include "plot/StrikeProbLayer.h"
#include "plot/WarningsLayer.h"
#include "plot/WindSwathLayer.h"
#include "plot/WindTagsLayer.h"

void InstallStormLayers(PlotLayerRegistry& r)
{
    r.Set(LayerSlot::Warnings, std::make_unique<WarningsLayer>());
    r.Set(LayerSlot::RangeMarks, std::make_unique<RangeMarksLayer>());
    r.Set(LayerSlot::WindTags, std::make_unique<WindTagsLayer>());
    r.Set(LayerSlot::Probabilities, std::make_unique<StrikeProbLayer>());
    r.Set(LayerSlot::WindDisclaimer, std::make_unique<WindDisclaimerLayer>());
    r.Set(LayerSlot::InfoBox, std::make_unique<StormInfoBoxLayer>());
    r.Set(LayerSlot::Annotations, std::make_unique<AnnotationsLayer>());
    // InstallSpecialDisplayStandIns skips filled slots, so running it afterwards leaves this layer
    // in place.
    r.Set(LayerSlot::WindSwath, std::make_unique<WindSwathLayer>());
}
