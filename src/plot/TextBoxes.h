#pragma once
// The boxed text at a map point and the white caption band along the top or
// bottom edge of the map, shared by the storm layers and by the layers of
// other subsystems.
//
// Canvas state left behind, as later drawing expects it: DoTextBox leaves
// the foreground colour at its text colour, a solid fill in the box colour
// and the font at 8 points; DrawAnnotateBox leaves a solid white fill.

#include <cstdint>

#include <QRect>
#include <QString>

#include "basemap/MapCanvas.h"
#include "basemap/MapTransform.h"

// Pixel corners (right and bottom exclusive) of a text box: top-left at the
// anchor's pixel shifted by (dx, dy) (positive dx east, positive dy down),
// textWidthDeg wide (the text's width in map units, measured in the font in
// force before the call), 13 pixels high.
QRect TextBoxRect(const MapTransform& t, float lon, float lat, double textWidthDeg, int dx, int dy);

// A filled box in boxColor outlined in textColor, then the text at the
// anchor itself (not shifted) in 7-point type. lon, lat: degrees, longitude
// west-positive. Colours are stored colour values. A failed box draws no text.
void DoTextBox(MapCanvas& canvas, float lon, float lat, const QString& text, uint32_t textColor, uint32_t boxColor,
               int dx, int dy);

// Caption band of lineCount 15-pixel lines: edge 1 along the top of the map,
// 2 along the bottom; any other edge (or a count of 0 or less) an empty box.
QRect AnnotateBandRect(const MapTransform& t, int lineCount, int edge);
// Blanks the band in white, outlined in the canvas pen. Prints nothing.
void DrawAnnotateBox(MapCanvas& canvas, int lineCount, int edge);

// Latitude of the top of text line n (1, 2, ...) of a band at the given edge.
double BandLineLat(const MapTransform& t, int lineCount, int edge, int line);
