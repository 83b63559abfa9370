#pragma once
// The tide browser's graph of one NOAA tide gage (DoNOAATideGraph): the
// observed levels of the last two days as blue circles, the predicted
// levels continued by the harmonic prediction up to seven days as a black
// line, the storm's closest approach to the county nearest the gage as a red
// arrow, a local-time axis, levels above MLLW on the left and above mean sea
// level on the right, and a warning when the observations are old. It also
// gives the four value texts of the selected hour.
//
// Positions are hundredths of the picture's width and height from its
// top-left corner; the graph box runs from 7 to 92 across and 16 to 78 down.

#include <array>
#include <functional>
#include <span>

#include <QDateTime>
#include <QPainter>
#include <QSize>
#include <QString>

#include "basemap/CountyRec.h"
#include "hydro/GageTimeLabels.h"
#include "hydro/TideState.h"

class Reporter;
struct TimeBase;
struct TrackState;

inline constexpr int kNOAAPictureWidth = 623;   // 9345 twips
inline constexpr int kNOAAPictureHeight = 209;  // 3135 twips

// What the browser keeps between its drawings while it is open.
struct NOAATideBrowserState {
    int TimeFrameStep = 6;  // hours per column: 6, 8, 10, 12 or 13 (13 columns)
    float ScaleFactor = 2;  // 1..3, multiplies the vertical step
    int TimeCursor = -1;    // selected hour 0..168 after the series start; -1: the latest observation
    float HourWidth = 0;    // hundredths of the width per hour (set by each drawing)
    float ScaleStep = 0;    // feet per row (set by each drawing)
    std::array<float, 169> PredictedTide{};
    GageTimeLabels Labels = MakeGageTimeLabels(GageStampKind::NOAATide);
    int LatestObs = 0;
};

struct NOAATideValueTexts {
    QString Obs, Predicted, Residual, Time;
};

// Borrowed inputs of one drawing; each must outlive the call.
struct NOAATideGraphInputs {
    TideState& tides;
    std::span<CountyRec> counties;  // the nearest one gets its closest approach computed
    const TrackState& track;
    bool fiveDayMode = false;
    TimeBase& time;  // HourlyUTCTime read; TZStdOffset/TZDstOffset refreshed
    int timeZoneCode = 2;
    int userTZOffset = 0;
    QString userTZLabel;
    QDateTime utcNow;  // the computer's clock (any zone; taken as UTC)
    // Names the storm and advisory shown. markKey (borrowed, kept by the
    // caller across openings of the browser, may be null) holds the key the
    // closest-approach mark was made for: the mark is computed again for a
    // new gage or whenever the two differ.
    QString advisoryKey;
    QString* markKey = nullptr;
};

// The feet per row before the scale factor for a level range r (feet):
// 0.2 up to 1, then steps of 0.1 per half foot to 1.2 at 6, 0.2 per foot to
// 2 at 10, 1 per 5 feet to 8 at 40, 9 beyond.
float NOAAScaleLadder(float range);

// VB-style "#"/"0" pattern of `decimals` places: the integer digits only when
// not 0, the point always, decimals forced ("##.0") or only when significant
// ("##.#"). A leading blank of the pattern is added by the caller.
QString NOAAHashPattern(double v, int decimals, bool forced);

// Draws the graph of tides.SelNOAAGage. No gage picked (0) or one outside
// the list draws nothing and says nothing (false). A gage without data shows
// " No Current NOAA Data found for gage " with its name, goes back to the
// gage drawn last and draws nothing (false). A record marked Sample says
// "SAMPLE DATA" on the picture. A failure while drawing shows
// "Error # <n>  <description>\nwas generated in DoNOAATideGraph" and keeps
// what was drawn (false).
bool DoNOAATideGraph(QPainter& painter, QSize size, NOAATideGraphInputs in, NOAATideBrowserState& st,
                     NOAATideValueTexts& texts, Reporter& reporter);
