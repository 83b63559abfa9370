#pragma once
// The storm information box: a white, black-framed block of text at a place
// the user picks, in the briefing style (type and name, date, time and
// weekday of the displayed hour, position, wind and movement in mph, with
// symbol and watch/warning legend lines) or the technical style (the six
// lines of the title panel). Its place is kept as fractions of the map
// extent, so it stays at the same spot of the window when the map moves.
// Switches: InfoBoxOn, InfoBoxTechnical (-1 on).

#include <cstdint>
#include <vector>

#include <QString>

#include "plot/PlotLayer.h"

struct PlotState;

// Symbol drawn beside a detail line.
enum class InfoSymbol { None, CurrentLocation, ForecastPositions, TrackArea, HuWarning, HuWatch, TsWarning, TsWatch };

struct InfoBoxLines {
    std::vector<QString> Header;      // printed at 12 points
    std::vector<QString> Detail;      // printed at 10 points
    std::vector<InfoSymbol> Symbols;  // one per detail line
};

// "Depression" below 34 kt, "Tropical Storm" 34..63, "Hurricane" from 64
// ("Typhoon" in basins 4 and 5).
QString StormTypeWord(int maxWindKt, int basin);
// A stored name as a person writes it: trailing blanks gone, first letter
// upper case, the rest lower case (HELEN -> Helen).
QString NameCase(const QString& storedName);
// A value under the mask "###.0": one decimal, no digit before the point
// below 1 (0.5 -> ".5").
QString OneDecimalMask(double value);
// "Current Location 25.3 N  80.1 W"; a longitude above 180 is shown east.
QString CurrentLocationLine(float lat, float lon);

// The lines of the box for the displayed hour (clamped to 0..120).
InfoBoxLines BuildInfoBoxLines(const PlotView& view);

// Keeps the place on the map: a fraction below the box's own size becomes
// that size + 0.02, then anything above 0.97 becomes 0.97.
float ClampInfoBoxFraction(float pos, double sizeFraction);

// The tool column, and with it the title panel, hides: the box shows the
// storm in the panel's stead, near the top of the map (0.25, 0.9); savedOn
// keeps the box's own switch for the column's return.
void InfoBoxStandInForTitlePanel(PlotState& plot, int16_t& savedOn);
// The tool column is back: the box stays on only when it was on before.
void InfoBoxAfterTitlePanel(PlotState& plot, int16_t savedOn);

class StormInfoBoxLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    // Draws the box at InfoBoxPosX/Y and stores the clamped place back.
    void Draw(PlotContext& ctx) override;
};

// The map pop-up commands at the clicked point (lat degrees north, lon
// west-positive). The caller syncs the menu checks and redraws.
// "Briefing Style Info Box Here": removes a shown briefing box, else shows
// the briefing box at the point.
void InfoBoxBriefingHere(PlotView& view, float pickLat, float pickLon);
// "Technical Style Info Box Here": the same for the technical style.
void InfoBoxTechnicalHere(PlotView& view, float pickLat, float pickLon);
// "Move Info Box Here": the place only.
void MoveInfoBoxHere(PlotView& view, float pickLat, float pickLon);
