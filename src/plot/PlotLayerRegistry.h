#pragma once
// The layers the redraw calls by display mode, one slot each. An empty slot
// draws nothing: the subsystems that own these layers fill their slots when
// they are built.

#include <array>
#include <memory>

#include "plot/GisExportWriter.h"
#include "plot/PlotLayer.h"

enum class LayerSlot {
    // hydrology and traffic, also drawn while the storm plots are hidden
    RainForecast,       // PlotQPF; labelPass marks its second pass
    TrafficCongestion,  // PlotETISCongestion
    FloodOutlook,       // DrawRiverFloodOutlook
    RiversLakes,        // DrawRivers, DrawLakes (flood mode)
    RiverGages,         // DrawRiverGages (flood mode)
    TideGages,          // DrawNOAATideGages
    // map layers of the single- and multi-track displays, in drawing order
    Warnings,            // PlotWarnings
    RangeMarks,          // DrawRangeMarks
    WindTags,            // DoWindTags
    Probabilities,       // PlotProbabilities
    DecisionArcs,        // DrawDecisionArcs
    WindDisclaimer,      // DrawNHCWindDisclaimer (only when the wind radii were drawn)
    InfoBox,             // DrawStormInfoBox
    Annotations,         // DrawAnnotations
    ExerciseWizard,      // PlotExerciseWizard
    LocationSpeedGraph,  // DrawLocationSpeedGraph
    EvacBarGraph,        // DrawEvacBarGraph
    // special displays
    WindSwath,          // DoNHCSwath (mode 3)
    WindEnvelope,       // PlotMEOW (mode 4)
    AvgErrorExtended,   // PlotAvgErrorExtended (mode 6, five-day)
    AvgError,           // ComputeAvgError + PlotAvgError (mode 6; also the multi-track cone display)
    ErrorPlusEnvelope,  // ComputeAvgError + PlotErrorPlusMEOW (mode 7)
    YearlyPlot,         // DrawYearlyPlot (mode 8), with ctx.symbolHalfSize
    HistoricalScan,     // PlotHistoricalScan (mode 9)
    Count
};

// The cone of one overlay slot in the multi-track cone display.
class OverlayConeLayer {
public:
    virtual ~OverlayConeLayer() = default;
    // Draws the average-error cone of overlay slot (1..8); false ends the redraw.
    virtual bool DrawCone(PlotContext& ctx, int slot) = 0;
};

class PlotLayerRegistry {
public:
    void Set(LayerSlot slot, std::unique_ptr<PlotLayer> layer) { layers_[Index(slot)] = std::move(layer); }
    PlotLayer* Get(LayerSlot slot) const { return layers_[Index(slot)].get(); }
    void SetOverlayCone(std::unique_ptr<OverlayConeLayer> cone) { cone_ = std::move(cone); }
    OverlayConeLayer* OverlayCone() const { return cone_.get(); }
    // The pending GIS export; borrowed, must outlive the registry. None: no export.
    void SetGisWriter(GisExportWriter* writer) { gis_ = writer; }
    GisExportWriter* Gis() const { return gis_; }
    // A GIS export of this kind is pending.
    bool GisPending(GisExportKind kind) const { return gis_ && gis_->PendingKind() == kind; }

    // Draws the slot's layer when there is one and it is on; false when the
    // drawing asked to end the redraw.
    bool DrawIfOn(LayerSlot slot, PlotContext& ctx) const
    {
        PlotLayer* l = Get(slot);
        if (l && ctx.ok && l->IsOn(ctx))
            l->Draw(ctx);
        return ctx.ok;
    }
    // Draws the slot's layer when there is one, whatever its switch.
    bool Draw(LayerSlot slot, PlotContext& ctx) const
    {
        PlotLayer* l = Get(slot);
        if (l && ctx.ok)
            l->Draw(ctx);
        return ctx.ok;
    }
    // Lets the slot's layer start its work ahead of its drawing (see PlotLayer::Prepare).
    void Prepare(LayerSlot slot, PlotContext& ctx) const
    {
        PlotLayer* l = Get(slot);
        if (l && ctx.ok)
            l->Prepare(ctx);
    }
    bool IsOn(LayerSlot slot, const PlotContext& ctx) const
    {
        PlotLayer* l = Get(slot);
        return l && l->IsOn(ctx);
    }

private:
    static size_t Index(LayerSlot s) { return static_cast<size_t>(s); }
    std::array<std::unique_ptr<PlotLayer>, static_cast<size_t>(LayerSlot::Count)> layers_;
    std::unique_ptr<OverlayConeLayer> cone_;
    GisExportWriter* gis_ = nullptr;
};
