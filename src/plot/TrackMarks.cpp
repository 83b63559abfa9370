/*
 * Works out from the map's longitude span and the hour how track marks look, and gives the corners
 * of overlay symbols. One base half-size feeds the forecast-point size, and StandardTrackMark
 * picks between them by nominal hour.
 */
#include "plot/TrackMarks.h"

#include "core/NumberText.h"

int TrackSymbolHalfSize(double mapSpanDeg)
{
    if (mapSpanDeg > 35.0)
        return 2;
    if (mapSpanDeg >= 15.0)
        return 3;
    return 4;
}

int ForecastPointHalfSize(double mapSpanDeg)
{
    // A base of 3 gives 4.5, which rounds to the even 4.
    return static_cast<int>(RoundHalfEven(1.5 * TrackSymbolHalfSize(mapSpanDeg)));
}

bool IsForecastPointNominal(int n)
{
    return n == 12 || n == 24 || n == 36 || n == 48 || n == 72 || n == 96 || n == 120;
}

TrackMarkStyle StandardTrackMark(int i, int offset, double span, bool fiveDayMode)
{
    TrackMarkStyle m;
    const int n = NominalHour(i, offset);
    const int s0 = TrackSymbolHalfSize(span);
    if (n % 6 != 0) {
        m.HalfSize = 1;
        if (span < 10.0 && i > 0) {
            m.HalfSize = 2;
            m.BlackFill = true;
        }
    } else if (IsForecastPointNominal(n)) {
        m.HalfSize = ForecastPointHalfSize(span);
        m.LineWidth = 2;
    } else {
        m.HalfSize = s0;
    }
    // Overrides size and fill only: with offset 9 the nominal hour is 12 and the line width stays
    // 2.
    if (i == 0) {
        m.HalfSize = s0;
        m.BlackFill = false;
    }
    // Must follow the sizing above: with offset 6, hour 3 is nominal 12 yet shrinks to 1.
    if (i > 0 && i < offset)
        m.HalfSize = 1;
    if (n > 72 && fiveDayMode) {
        m.GreyPen = true;
        if (n % 6 != 0)
            m.Draw = false;
    }
    return m;
}

std::vector<QPoint> OverlayShapeOffsets(int shape, int h)
{
    // Corners run in outline order without repeating the first.
    switch (shape) {
        case 1:
            return {{-h, -h}, {0, h}, {h, -h}};
        case 2:
            return {{0, -h}, {-h, h}, {h, h}};
        case 3:
            return {{-h, -h}, {-h, h}, {h, 0}};
        case 4:
            return {{-h, 0}, {h, h}, {h, -h}};
        case 5:
            return {{-h, 0}, {0, h}, {h, 0}, {0, -h}};
        case 6:
            return {{-h, -h}, {-h, h}, {h, h}};
        case 7:
            return {{-h, h}, {h, h}, {h, -h}};
        default:
            return {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    }
}
