/*
 * Draws the storm symbol from the hourly track and reports the room it takes. Drawing and bounds
 * pick the hour through SymbolHour and build the shape from the same track values and map scale,
 * so they agree as long as both are given the same view and transform. A change to the arms or
 * line widths in Draw must be carried into the margins of SymbolBounds.
 */
#include "plot/StormSymbolLayer.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapColor.h"
#include "plot/StormSymbolGeometry.h"

int StormSymbolLayer::SymbolHour(const PlotView& view)
{
    // The clamp keeps the index inside the hourly arrays whatever hour is displayed.
    return view.ErrorEllipseMode != 0 ? 0 : std::clamp<int>(view.DisplayHour, 0, kTrackHours - 1);
}

QRectF StormSymbolLayer::SymbolBounds(const PlotView& view, const MapTransform& transform)
{
    if (!view.HasTrack())
        return {};
    const TrackState& tr = view.track;
    const int h = SymbolHour(view);
    const StormSymbolShape s = StormSymbolGeometry(tr.HourlyLat[h], tr.HourlyLon[h], tr.HourlyMaxWind[h], h,
                                                   transform.Aspect(), std::fabs(transform.LonDegToPixels(1.0)));
    // The arms reach 1.4 radii from the centre; the casing adds two pixels.
    const double reach = s.Radius * (s.kind == StormSymbolShape::Kind::Hurricane ? 1.45 : 1.0);
    // A hurricane of radius 0.2 degrees at 100 pixels per degree gets 0.29 x 100 + 2 = 31 pixels
    // each way.
    const double r = std::fabs(transform.LonDegToPixels(reach)) + 2.0;
    const QPointF c = transform.ToPixelF(s.Centre);
    return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
}

void StormSymbolLayer::Draw(PlotContext& ctx)
{
    if (!ctx.view.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const TrackState& tr = ctx.view.track;
    const int h = SymbolHour(ctx.view);
    const StormSymbolShape s =
        StormSymbolGeometry(tr.HourlyLat[h], tr.HourlyLon[h], tr.HourlyMaxWind[h], h, ctx.transform.Aspect(),
                            std::fabs(ctx.transform.LonDegToPixels(1.0)));
    const double lat = s.Centre.Lat;
    const double lon = s.Centre.Lon;
    if (s.kind == StormSymbolShape::Kind::OpenCircle) {
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetDrawWidth(1);
        c.Circle(lon, lat, s.Radius, mapcolor::Black);
        return;
    }
    // A white disc with a dark outline, and white arms on a dark casing: on
    // pale water or land a white symbol alone would vanish, and with it the
    // storm's place.
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(mapcolor::White);
    c.SetDrawWidth(1);
    if (s.kind == StormSymbolShape::Kind::Hurricane) {
        // The casing goes first so that the disc's fill covers the arm ends that start inside its
        // edge at odd hours.
        c.SetDrawWidth(4);
        for (const auto& arm : s.Arms)
            c.Line(arm[0].Lon, arm[0].Lat, arm[1].Lon, arm[1].Lat, mapcolor::Black);
        c.SetDrawWidth(1);
    }
    c.Circle(lon, lat, s.Radius, mapcolor::Black);
    // Drawn after the outer disc, whose solid fill would otherwise cover the ring.
    c.Circle(lon, lat, s.InnerRadius, mapcolor::Black);
    if (s.kind == StormSymbolShape::Kind::Hurricane) {
        // Two pixels of white over the four of the casing leave a dark edge of one pixel on each
        // side.
        c.SetDrawWidth(2);
        for (const auto& arm : s.Arms)
            c.Line(arm[0].Lon, arm[0].Lat, arm[1].Lon, arm[1].Lat, mapcolor::White);
    }
    c.SetDrawWidth(1);
}
