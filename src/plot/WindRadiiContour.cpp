/*
 * Turns the hourly sector edges, indexed 1 to 36, into a closed outline for drawing and into open
 * polygons for export.
 */
#include "plot/WindRadiiContour.h"

std::array<GeoPoint, 37> WindContourPoints(const HourSectorEdges& edges, int hour)
{
    std::array<GeoPoint, 37> pts{};
    if (hour < 0 || hour >= kTrackHours)
        return pts;
    // Sectors run backwards: point 0 takes sector 36 and point 35 takes sector 1, so edge 0 is not
    // read.
    for (int k = 0; k < 36; ++k)
        pts[k] = edges[hour][36 - k];
    pts[36] = pts[0];
    return pts;
}

int WindContourLineWidth(double mapSpanDeg)
{
    return mapSpanDeg >= 30.0 ? 1 : 2;
}

std::vector<WindRangeLayer> WindRangeExportLayers(const TrackState& track, int hour)
{
    std::vector<WindRangeLayer> layers;
    if (hour < 0 || hour >= kTrackHours)
        return layers;
    auto layer = [&](const HourSectorEdges& e, const char* name) {
        WindRangeLayer l;
        l.Name = QString::fromLatin1(name);
        for (int s = 1; s <= 36; ++s)
            l.Points.push_back(e[hour][s]);
        layers.push_back(std::move(l));
    };
    const int w = track.HourlyMaxWind[hour];
    layer(track.WindEdge34, "39");
    if (w >= 50)
        layer(track.WindEdge50, "58");
    if (w >= 64)
        layer(track.WindEdge64, "74");
    // The 39 layer is always present, so back() is valid; at 55 kt the 58 layer is marked.
    layers.back().Last = true;
    return layers;
}
