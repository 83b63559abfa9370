#pragma once
// The pictures of the river gage browser, drawn with a QPainter on its kept
// image (so printing and saving use the same drawing):
//
//  - the stage graph (DoRiverGraph): the last 36 hours of observed stages as
//    blue dots, the NWS forecast as green dots, the flood, moderate, major
//    and 100-year levels, basin-average rainfall bars, a local-time axis, a
//    stage axis in feet with a second scale in feet above mean sea level, a
//    legend and warnings for old data;
//  - the impacts view (DoImpactsInfo) and the crests and lows view
//    (DoCrestsInfo): the gage's text lines from its configuration.
//
// Positions are hundredths of the picture's designed size (8535 x 3135
// twips, 569 x 209 pixels): the graph box runs from 7 to 92 across and 16 to
// 78 down, with 13 time columns and 5 stage rows.

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>
#include <QPainter>
#include <QSize>
#include <QString>

#include "hydro/GageTimeLabels.h"
#include "hydro/RiverState.h"

inline constexpr int kRiverPictureWidthTwips = 8535;
inline constexpr int kRiverPictureHeightTwips = 3135;
// The picture in pixels (15 twips to the pixel).
QSize RiverPictureSize();

// Feet per row the scale buttons step through (index 0..11).
inline constexpr std::array<float, 12> kScaleStepTable = {0.0f, 0.2f, 0.5f, 1.0f, 2.0f, 3.0f,
                                                          4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f};

// The scale state the browser keeps between graphs.
struct RiverGraphScale {
    float ScaleStep = 0.0f;      // feet per row; 0 = not chosen yet (the automatic step is taken)
    int ScaleStepIndex = 0;      // 0..11 into kScaleStepTable
    float AutoScaleStep = 0.0f;  // feet per row the last graph chose itself
    int LastGraphGage = 0;       // slot of the last graph drawn
};

// The stage range of a graph.
struct RiverGraphRange {
    float Low = 0.0f;
    float High = 0.0f;
    float AutoStep = 0.0f;  // 0.4, 1, 2, 4, ... 18 feet per row
    int AutoIndex = 0;      // index of the automatic step in kScaleStepTable (10 ft and more: 11)
    float Bottom = 0.0f;    // stage at the box's bottom edge
};
// No forecast: the forecast stages 1..20 add up to 0.
bool RiverGageNoForecast(const RiverGageRec& g);
// From the plotted stages (observed 0..35 and, with a forecast, forecast
// 1..20; a value counts for the low end only above 0) and category stage 1;
// 1..10 feet without any value.
RiverGraphRange ComputeRiverGraphRange(const RiverGageRec& g);

// "##.0" / "###.0": one decimal, no zero before the point (".4", "-4.0").
QString GraphStageText(double value);

// The scale buttons. Up: one index more, held at 11. Down: one index less,
// but never below the automatic step nor below index 0 (false: refused,
// the caller beeps).
void RiverScaleUp(RiverGraphScale& s);
bool RiverScaleDown(RiverGraphScale& s);

struct RiverGraphInputs {
    const RiverGageRec* Gage = nullptr;
    int Slot = 0;                            // SelRiverGage
    const GageTimeLabels* Labels = nullptr;  // GetGageTimes of the gage's data time
    std::optional<int> AgeHours;             // GageDataAgeHours; nullopt draws no age warning
    QColor ModerateColor = QColor(255, 60, 60);
    QColor MajorColor = QColor(200, 160, 200);
};

// Draws the whole graph on painter over a white picture of RiverPictureSize().
// Updates scale (the automatic step; a new gage resets the chosen step).
void DrawRiverGraph(QPainter& painter, const RiverGraphInputs& in, RiverGraphScale& scale);
// The impacts view and the crests and lows view of a gage.
void DrawRiverImpacts(QPainter& painter, const RiverGageRec& g);
void DrawRiverCrests(QPainter& painter, const RiverGageRec& g);

// <appDir>/maps/<identifier>.jpg, found without regard to letter case. The
// identifier comes from a configuration file: only one of letters and
// digits (A-Z, a-z, 0-9) names a file; any other gives an empty path.
QString RiverGageImagePath(const QString& appDir, const QString& nwsId);
