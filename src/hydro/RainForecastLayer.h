#pragma once
// The rainfall forecast on the storm map (PlotQPF): the contours of the day
// shown (RainDayShown 1..3) filled in green, lighter below one inch, and in
// the second pass their amounts and a caption band naming the day and the
// local time it ends. Drawn while a forecast is loaded (QPFLoaded -1).
//
// The fill pass also stores the contour pixels of this redraw's transform in
// the forecast, as the county test of the rain list works in them.
//
// A pending GIS export of the rainfall day gets one polygon per contour of
// the day shown, in file order, each identified by its amount in hundredths
// of an inch; a day without contours ends the export with a message.

#include <QString>

#include "hydro/HydroState.h"
#include "plot/PlotLayerRegistry.h"

// Fill colours of a contour by its amount word: amounts that round to 0
// (0.50 and less) pure green, larger ones a darker green; outlines near black.
uint32_t RainFillColor(const QString& label);
inline constexpr uint32_t kRainOutlineColor = 0x2000000 + 20 * 256;

// The GIS identifier of a contour: its amount in hundredths of an inch
// ("0.25 " gives "25").
QString RainGisId(const QString& label);

// The caption of the day shown: "SAMPLE DATA - " for a sample file, the
// day's caption head, the end time ("  08/29/05  07E", the first letter of
// the zone label of that time, or the day's valid-time text when the file
// gave no usable issue time) and, unless the storm plots are hidden, the
// notice that the forecast may not reflect the latest track.
QString RainCaptionText(const QPFForecast& f, int day, bool stormPlotsHidden);

class RainForecastLayer : public PlotLayer {
public:
    explicit RainForecastLayer(HydroState& h) : h_(h) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    void FillPass(PlotContext& ctx, int day);
    void LabelPass(PlotContext& ctx, int day);
    void ExportDay(PlotContext& ctx, int day);
    HydroState& h_;
};

// Fills the rain slot and the flood outlook, rivers and lakes and river gage
// slots. hydro must outlive the registry.
void InstallHydroLayers(PlotLayerRegistry& registry, HydroState& hydro);
