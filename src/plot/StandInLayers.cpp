/*
 * Gives display modes that lack a layer the plotter's standard storm plot, by filling their empty
 * registry slots.
 */
#include "plot/StandInLayers.h"

#include <memory>

#include "plot/StormPlotter.h"

void StandardPlotOverLayer::Draw(PlotContext& ctx)
{
    // LayStandardPlotOver plots in mode 1, then sets this mode; a cone drawn from mode 2 must
    // return to 2.
    const int restore = ctx.view.ErrorConeMode != 0 && ctx.view.DisplayMode == 2 ? 2 : mode_;
    ctx.plotter.LayStandardPlotOver(ctx, restore);
}

void InstallSpecialDisplayStandIns(PlotLayerRegistry& registry)
{
    const struct {
        LayerSlot slot;
        int mode;
    } kSlots[] = {{LayerSlot::WindSwath, 3},
                  {LayerSlot::WindEnvelope, 4},
                  {LayerSlot::AvgErrorExtended, 6},
                  {LayerSlot::AvgError, 6},
                  {LayerSlot::ErrorPlusEnvelope, 7}};
    for (const auto& s : kSlots)
        if (!registry.Get(s.slot))
            registry.Set(s.slot, std::make_unique<StandardPlotOverLayer>(s.mode));
}
