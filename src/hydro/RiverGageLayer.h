#pragma once
// The river gages on the storm map (DrawRiverGages) and the gage under a
// right click (GetRiverGageClicked). Drawn while the river gage display is on
// (FloodMode -1) and a gage configuration was loaded.
//
// Each gage is a circle at its position: the fill gives the flood category
// of its forecast peak, the outline its stage trend (red rising, blue
// falling, black steady); smaller with observations only, white and thin
// without data or with data 72 hours old or more, thin from 31 hours. At a
// map span under 11 degrees of longitude the gage's first four identifier
// characters stand beside it. A white band along the bottom edge holds the
// legend.
//
// Tide tools reuse RiverGageCategoryColor and GageDataAgeHours.

#include <cstdint>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "hydro/RiverState.h"
#include "plot/PlotLayerRegistry.h"

// Fill colour of a peak category 1..5 (stored colour values); white, as
// unknown, for any other (6: no flood stage configured).
uint32_t RiverGageCategoryColor(int category);
// Legend text of a category 1..5 ("> 5 Blo FS" ... "Major Flood"), 6 "no
// flood stage"; empty otherwise.
QString RiverGageCategoryText(int category);

// The UTC time of a gage's data time "mm/dd/hh" (month and day from the
// first five characters, the hour from the last two), which carries no year:
// the year that puts it nearest before utcNow, so that 31 December data read
// on 1 January stay in the old year. A stamp up to a day ahead of the clock
// (a clock running slow) keeps the clock's year, or the next year's on 31
// December. nullopt for a text that gives no valid date.
std::optional<QDateTime> GageDataTime(const QString& dataTime, const QDateTime& utcNow);

// Whole hours from a gage's data time (GageDataTime) to utcNow, the minutes
// of utcNow ignored; positive when the data lie in the past. utcNow is any
// QDateTime (converted to UTC), so the computer's own zone does not enter.
// nullopt for a text that gives no valid date.
std::optional<int> GageDataAgeHours(const QString& dataTime, const QDateTime& utcNow);

// How one gage circle is drawn.
struct GageSymbolStyle {
    uint32_t Fill = 0;
    uint32_t Outline = 0;
    int Width = 1;        // outline pixels
    double Radius = 0.0;  // degrees of longitude
};
// ageHours from GageDataAgeHours; mapSpanDeg the map's longitude span.
GageSymbolStyle RiverGageStyle(const RiverGageRec& gage, int ageHours, double mapSpanDeg);

// The label beside a gage on a map narrower than 11 degrees of longitude:
// the first four characters of its identifier (the NWS location's letters
// without the state digit).
QString RiverGageLabel(const RiverGageRec& gage);

// The legend band's title: "NWS Forecast Peak Stages:", or "SAMPLE DATA Peak
// Stages:" for gages of a configuration that marks itself a sample.
QString RiverGageLegendTitle(const RiverState& river);

class RiverGageLayer : public PlotLayer {
public:
    // river must outlive the layer; clock gives the time now (the
    // program's UTC clock when empty).
    explicit RiverGageLayer(const RiverState& river, std::function<QDateTime()> clock = {})
        : river_(river), clock_(std::move(clock))
    {
    }
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    const RiverState& river_;
    std::function<QDateTime()> clock_;
};

// The gage nearest a click at (lon, lat) (degrees; west-positive), by the sum
// of the distances along both axes, lower slot first on a tie. A pick needs
// both distances within 0.06 degrees; it returns the slot 1..RiverGageCount
// and sets river.SelRiverGage, else returns 0 and leaves it. Slots without an
// identifier are never picked.
int GetRiverGageClicked(float lon, float lat, RiverState& river);
