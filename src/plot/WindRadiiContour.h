#pragma once
// Outlines of the 34/50/64-kt wind fields at one hour, from the wind edge
// points of the track computations.

#include <array>
#include <vector>

#include <QString>

#include "track/TrackState.h"

// 37 points of a closed outline: point k (0..35) is the edge of sector
// 36 - k (north, then west, south, east), point 36 repeats point 0.
// hour outside 0..120 gives 37 zero points.
std::array<GeoPoint, 37> WindContourPoints(const HourSectorEdges& edges, int hour);

// Outline width in pixels: 1 on maps 30 degrees wide or more, else 2.
int WindContourLineWidth(double mapSpanDeg);

// One polygon layer of a wind-range export.
struct WindRangeLayer {
    QString Name;                  // "39", "58", "74" (statute mph of 34, 50, 64 kt)
    std::vector<GeoPoint> Points;  // edges of sectors 1..36 in that order
    bool Last = false;             // the layer that finishes the export
};
// Layers written for a storm of windKt at the hour: "39" always; "58" from
// 50 kt; "74" from 64 kt; the last one finishes the export.
std::vector<WindRangeLayer> WindRangeExportLayers(const TrackState& track, int hour);
