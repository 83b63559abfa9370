#pragma once
// The forecast wind-swath display (display mode 3): every place the forecast
// puts inside the 34, 50 or 64-kt radii at some hour from 0 to 72, painted as
// the union of the 73 hourly wind areas of each threshold (50 over 34, 64
// over 50), with the geography outlines and the single-track plot on top, a
// title line with its colour legend and, near the United States, the
// forecast centre's disclaimer. A pending swath GIS export writes the outline
// of each threshold's union as a polygon layer.
//
// WindDisclaimerLayer draws the disclaimer band alone: after the wind-radii
// contours in display modes 1 and 2 (with the contour text), and from the
// swath display (with the swath text).

#include <array>
#include <optional>
#include <vector>

#include <QPainterPath>
#include <QPoint>
#include <QString>

#include "plot/PlotLayer.h"

class WindSwathLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};

class WindDisclaimerLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};

// Whether the disclaimer is drawn for the storm at hour 0 (lat degrees
// north, lon degrees west-positive): above 22 N between 72 and 120 W, or
// above 37 N between 65 and 120 W (both exclusive).
bool StormNearUnitedStates(float lat, float lon);

// The disclaimer's conditions other than the position: not in flood mode,
// no rain day shown, not in the South Pacific, disclaimers shown, display
// mode 1 or 3, no traffic plot, a screen wider than 800 pixels.
bool DisclaimerAllowed(const PlotView& view);

// The two text lines of the disclaimer for display mode 1 (contours) or 3
// (swath); empty for any other mode.
std::array<QString, 2> DisclaimerLines(int displayMode);

// Title line of the swath display; empty when nothing is printed. The
// legend follows only the official forecast's title (wantLegend).
struct SwathTitle {
    QString Text;
    bool Legend = false;
};
SwathTitle BuildSwathTitle(const PlotView& view);

// The threshold of a swath level 1..3 (34, 50, 64 kt) and its GIS layer
// name ("39", "58", "74").
int SwathThresholdKt(int level);
QString SwathLayerName(int level);

// One level's hourly pixel polygons 0..72, 36 points each (sectors 36 down
// to 1), projected with t.
std::vector<QPoint> SwathHourPolygons(const TrackState& track, const MapTransform& t, int level);

// Traces the outline of the union of the hourly polygons around the seed
// pixel: the outer boundary of the part of the union that holds the seed.
// None when the seed lies outside the union (no correct outline exists).
std::optional<std::vector<QPointF>> TraceUnionOutline(const std::vector<QPoint>& hourPolygons, QPoint seed);
