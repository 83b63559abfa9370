#pragma once
// Range marks: concentric distance rings around a chosen point, every
// RangeMarkStep miles out to 10,000 miles, labelled with their distance at
// their west, east, north and south points, with a small white disc at the
// centre. And the values of the "Range Mark Setup" window.
//
// The settings are the program core's (config3.dat): RangeMileType (1
// statute, any other value nautical), RangeMarkStep (miles, 25..1000),
// RangeCenterLat, RangeCenterLon (degrees; longitude west-positive 0..360).

#include <optional>

#include <QString>

#include "core/Settings.h"

class MapCanvas;
class MapTransform;
struct MapState;

// Draws the rings on the canvas with map.Transform and map.MapSpanDeg. A
// step below 25 is raised to 25 in the settings. Rings stop at 10,000 miles
// or at the first ring that runs more than 10,000 pixels off the canvas.
// cosLatFactor, when given, receives the band factor of the centre.
// Leaves fill style solid, fill colour white, foreground black, width 1.
void DrawRangeMarks(MapCanvas& canvas, const MapState& map, Config3Settings& settings, float* cosLatFactor = nullptr);
// The same with the transform and span of the redraw given (a storm layer
// draws with its own canvas's transform, mapSpanDeg in degrees of longitude).
void DrawRangeMarks(MapCanvas& canvas, const MapTransform& transform, float mapSpanDeg, Config3Settings& settings,
                    float* cosLatFactor = nullptr);

// The east-west stretch of the rings at bearing j x 10 degrees (j = 0..36)
// for the band factor a: 1 at north and south, 1/a at east and west.
double RangeRingStretch(float bandFactor, int j);

// The number of rings between labels for a ring step on a map span.
int RangeLabelEvery(float mapSpanDeg, int16_t stepMiles);

// The boxes of the setup window.
struct RangeMarkFormValues {
    bool Statute = false;  // "&Statute" chosen (else "&Nautical ")
    QString Mileage;       // interval
    QString Lat;           // centre latitude
    QString Lon;           // centre longitude with "W" or "E"
};

// What the window shows when it opens.
RangeMarkFormValues RangeMarkFormFromSettings(const Config3Settings& settings);
// The centre boxes filled from the last right click on the map.
void RangeMarkFormAtClick(RangeMarkFormValues& values, float pickLat, float pickLon);

// OK: stores the window's values into settings and sets rangeMarksOn to -1.
// The interval is rounded and held to 25..1000 (an empty or non-numeric one
// gives 25). An empty centre box leaves its value; a centre box that is not
// a number of degrees in range (latitude -90..90; longitude 0..360 west, or
// 0..180 with "E" or "e" for east) is refused: nothing is stored and the
// message to show is returned.
std::optional<QString> ApplyRangeMarkForm(const RangeMarkFormValues& values, Config3Settings& settings,
                                          int16_t& rangeMarksOn);
