#pragma once
// Sizes and styles of the hourly track marks and the overlay symbols.
// Pure: the track layers draw what these say.

#include <array>
#include <vector>

#include <QPoint>

// Half-size in pixels of the past-track and base track squares, by the map's
// longitude span in degrees: 2 above 35, 3 from 15 to 35 inclusive, 4 below 15.
int TrackSymbolHalfSize(double mapSpanDeg);
// Half-size of the forecast-point squares: 1.5 x the base size, halves to even (3, 4, 6).
int ForecastPointHalfSize(double mapSpanDeg);

// Nominal hour of hour index i: hours since the synoptic time of the
// advisory's initial position (i + 3 + fcstHourOffset). Synoptic hours are
// its multiples of 6; the forecast points lie at 12, 24, 36, 48, 72, 96, 120.
inline int NominalHour(int hourIndex, int fcstHourOffset)
{
    return hourIndex + 3 + fcstHourOffset;
}
bool IsForecastPointNominal(int nominalHour);

// How the standard forecast track marks one hour.
struct TrackMarkStyle {
    bool Draw = true;        // false: nothing at this hour
    int HalfSize = 1;        // pixels; the square runs from centre - s to centre + s
    int LineWidth = 1;       // outline width, pixels
    bool BlackFill = false;  // true black, false white
    bool GreyPen = false;    // outline in the extended-forecast grey (five-day, beyond 72 h)
};
// Style of hour index i (0..120) of the standard (non-briefing) track.
TrackMarkStyle StandardTrackMark(int hourIndex, int fcstHourOffset, double mapSpanDeg, bool fiveDayMode);

// Overlay symbol shapes 1..8 as pixel offsets from the centre (y downward)
// with half-size h: 1 triangle down, 2 up, 3 right, 4 left, 5 diamond,
// 6 and 7 right-angled triangles, 8 square (the displayed storm's legend
// symbol). Shapes outside 1..8 fall back to the square.
std::vector<QPoint> OverlayShapeOffsets(int shape, int halfSize);
