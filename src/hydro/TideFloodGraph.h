#pragma once
// The pre-34-kt tidal flooding graph of one tide location (PlotTidalGraph):
// the predicted astronomical tide (dotted black with white circles), the
// tide plus the pre-storm anomaly up to the 34-kt arrival (blue, hatched in
// blue where it stands above the roadbed), the roadbed band, the red cutoff
// at the arrival hour, the time and level axes, the title, the location and
// the advisory header line, and the legend.
//
// Positions are on a 0..100 scale both ways (y up) of the picture; the plot
// box runs from 8 to 92 across and 22 to 85 up. Pixel offsets were laid out
// for the designed picture of 736 x 397 pixels.

#include <array>

#include <QDateTime>
#include <QPainter>
#include <QSize>
#include <QString>

#include "hydro/TideState.h"

inline constexpr int kTideGraphWidth = 736;
inline constexpr int kTideGraphHeight = 397;

struct TideGraphInput {
    int SpanHours = 72;  // 12, 24, ... 72
    QString State;       // the chosen list texts, trimmed
    QString County;
    QString Location;
    float FloodLevel = 0;                        // feet above mean sea level
    float Anomaly = 0;                           // feet
    float AnomalyChange = 0;                     // feet per 24 hours
    std::array<float, kTideHours> HourlyTide{};  // feet, hours 0..72 used
    int Arrive34Hour = 0;                        // 0..72, 73: no 34-kt winds in the forecast
    // No tide location matched the lists: the box says "no tide location"
    // and no curve is drawn (the tide held would be another place's).
    bool HasTideLocation = true;
    // The county has no evacuation location, so no 34-kt arrival is known:
    // the curve runs over the whole span, no cutoff, and "no arrival" is said.
    bool HasArrival = true;
    QString StormName;  // of advisory record 1
    int AdvyNumber = 0;
    const std::array<QDateTime, 121>* LocalTimes = nullptr;  // HourlyLocalTime; borrowed
    const std::array<QString, 121>* TZLabels = nullptr;      // HourlyTZLabel; borrowed
    int DisplayHour = 0;
};

// The vertical scale: Hi = max(0, tide, tide + anomaly, flood level) + 1,
// Lo = min(tide, tide + anomaly) - 1 over hours 0..72, S = Hi - Lo, B = Lo
// rounded (halves to even).
struct TideGraphScale {
    float Hi = 0, Lo = 0, S = 0, B = 0;
    double Y(double feet) const { return 22 + (feet - B) * 63 / S; }
};
TideGraphScale ComputeTideGraphScale(const TideGraphInput& in);

// The tide plus anomaly at hour h: tide + anomaly + h x change / 24.
float TidePlusAnomaly(const TideGraphInput& in, int h);

// "STORM - Advisory # 26  SUN 08/28/05 10 CDT" of the header line.
QString TideGraphHeaderLine(const TideGraphInput& in);

// "Tidal Anomaly Setting = .5 Feet  / 24 Hr Change 0.3 Ft/24hrs".
QString TideAnomalySettingText(float anomaly, float change);

// Draws the whole graph on painter, whose device is size pixels. Returns the
// header line (the caller keeps it as the advisory date-time text).
QString PlotTidalGraph(QPainter& painter, QSize size, const TideGraphInput& in);
