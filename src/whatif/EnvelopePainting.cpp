/*
 * Turns geographic points into pixel polygons and paints the envelope contours and their legend on
 * the canvas. The painter looks up the region chosen in the envelope data, draws its contours from
 * class 1 upward so that higher classes lie on top, and hands each painted one to the caller's
 * callback. Contours and legend take their colours from the same lookup, which keeps swatch and
 * fill in agreement.
 */
#include "whatif/EnvelopePainting.h"

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "whatif/EnvelopeTexts.h"

std::vector<QPoint> FirstLandPolygonPixels(const GeographySet& geo, const MapTransform& t)
{
    std::vector<QPoint> px;
    const PolySet& land = geo.Land;
    if (land.PolyCounts.empty())
        return px;
    const int n = land.PolyCounts.front();
    // The count comes from loaded data, so it is checked against the points present before the
    // loop indexes them.
    if (n < 0 || n > land.PointCount())
        return px;
    px.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        px.push_back(t.ToPixel(land.Points[static_cast<size_t>(i)]));
    return px;
}

std::vector<QPoint> ContourPixels(const std::vector<MEOWPointRec>& points, const MapTransform& t)
{
    std::vector<QPoint> px;
    px.reserve(points.size());
    for (const MEOWPointRec& p : points)
        px.push_back(t.ToPixel(p.Lat, p.Lon));
    return px;
}

uint32_t MEOWClassColor(const ColorSettings& colors, int contour)
{
    if (contour < 1 || contour > kMEOWClasses)
        return mapcolor::Black;
    // The six class colours must occupy consecutive slots from MEOW35Slot on: class 3 reads the
    // slot two after it.
    return colors.SlotColor[static_cast<size_t>(MEOW35Slot + contour - 1)];
}

bool PaintEnvelopeClasses(MapCanvas& c, const WindEnvelopeData& data, const ColorSettings& colors,
                          const MapTransform& t,
                          const std::function<void(int contour, const std::vector<MEOWPointRec>& points)>& drawn)
{
    const std::vector<MEOWPointRec>* region = data.RegionPoints(data.MEOWBasin);
    // Having no region selected is not a drawing failure, so the caller may carry on.
    if (!region)
        return true;
    for (int k = 1; k <= kMEOWClasses; ++k) {
        const std::vector<MEOWPointRec> pts = EnvelopeContour(*region, data.MEOWMaxWind, data.MEOWFwdSpeed, k);
        if (pts.empty())
            continue;
        const std::vector<QPoint> px = ContourPixels(pts, t);
        const uint32_t color = MEOWClassColor(colors, k);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(color);
        c.SelectSolidBrush(color);
        c.SetPolyFillMode(MapCanvas::FillWinding);
        c.SetForeColor(color);
        // A contour of one or two points has no area: nothing to paint,
        // and the classes inside it may still have some.
        const bool ok = px.size() < 3 || c.Polygon(px.data(), static_cast<int>(px.size()));
        // Pen and brush are put back before the result is looked at, so a failed polygon leaves
        // the canvas in the same state as a painted one.
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
        c.SelectCanvasBrush();
        if (!ok)
            return false;
        if (drawn)
            drawn(k, pts);
    }
    return true;
}

bool DrawEnvelopeLegend(MapCanvas& c, const MapTransform& t, const ColorSettings& colors)
{
    const MapExtent& e = t.Extent();
    const double span = SpanLonDeg(e);
    const double y = e.TopLat + 15.0 / t.PixPerDegY();
    for (int k = 1; k <= kMEOWClasses; ++k) {
        // Longitude is west-positive, so subtracting moves right. On a map 12 degrees wide class 1
        // starts 0.4 degrees in from the left edge, class 2 at 0.3 + 2 = 2.3 and class 6 at 10.3.
        const double x = k == 1 ? e.LeftLon - span / 30 : e.LeftLon - span / 40 - (k - 1) * span / 6;
        c.SetCurrentPos(x, y);
        c.Print(MEOWLegendLabel(k));
        c.SetCurrentPos(x, y);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(MEOWClassColor(colors, k));
        // The swatch is placed in pixels, so it keeps its size at any zoom: it runs from 16 to 5
        // pixels left of the label's start.
        const int px = RoundPixel(t.X(x) - 12);
        const int py = RoundPixel(t.Y(y) + 7);
        if (!c.Rectangle(px - 4, py - 4, px + 7, py + 4))
            return false;
    }
    return true;
}
