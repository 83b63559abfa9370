#pragma once
// Painting steps shared by the envelope display and the combined cone and
// envelope display: the first land polygon as a clip, the six contour
// classes of the selected envelope in their colours, and the legend line of
// the caption band.

#include <cstdint>
#include <functional>
#include <vector>

#include <QPoint>

#include "basemap/GeographySet.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapTransform.h"
#include "core/Settings.h"
#include "whatif/WindEnvelopeData.h"

// The first land polygon of the geography (the mainland) in t's pixels;
// empty when none is loaded or its count does not fit the points.
std::vector<QPoint> FirstLandPolygonPixels(const GeographySet& geo, const MapTransform& t);

// The pixel polygon of contour points (each rounded half to even).
std::vector<QPoint> ContourPixels(const std::vector<MEOWPointRec>& points, const MapTransform& t);

// Colour of contour class 1..6 (MEOW35Color .. MEOW110Color).
uint32_t MEOWClassColor(const ColorSettings& colors, int contour);

// Paints the contours 1..6 of the selected envelope (data.MEOWBasin,
// MEOWMaxWind, MEOWFwdSpeed), each over the ones before, filled and
// outlined in its class colour, within the canvas's clip. Classes without
// points are skipped; a region code other than 1..3 paints nothing.
// drawn(contour, points) follows each painted polygon. False when a polygon
// could not be drawn (the painting stops there). Leaves the canvas brush
// selected, pen black, width 1.
bool PaintEnvelopeClasses(MapCanvas& c, const WindEnvelopeData& data, const ColorSettings& colors,
                          const MapTransform& t,
                          const std::function<void(int contour, const std::vector<MEOWPointRec>& points)>& drawn);

// The second caption line: the six class labels with their colour swatches,
// class 1 at a thirtieth of the map width from the left edge, class c at a
// fortieth plus (c - 1) sixths. False when a swatch could not be drawn.
bool DrawEnvelopeLegend(MapCanvas& c, const MapTransform& t, const ColorSettings& colors);
