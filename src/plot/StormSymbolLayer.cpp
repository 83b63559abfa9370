#include "plot/StormSymbolLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "plot/StormSymbolGeometry.h"

int StormSymbolLayer::SymbolHour(const PlotView& view)
{
    return view.ErrorEllipseMode != 0 ? 0 : std::clamp<int>(view.DisplayHour, 0, kTrackHours - 1);
}

void StormSymbolLayer::Draw(PlotContext& ctx)
{
    if (!ctx.view.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const TrackState& tr = ctx.view.track;
    const int h = SymbolHour(ctx.view);
    const StormSymbolShape s =
        StormSymbolGeometry(tr.HourlyLat[h], tr.HourlyLon[h], tr.HourlyMaxWind[h], h, ctx.transform.Aspect());
    const double lat = s.Centre.Lat;
    const double lon = s.Centre.Lon;
    if (s.kind == StormSymbolShape::Kind::OpenCircle) {
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetDrawWidth(1);
        c.Circle(lon, lat, s.Radius, mapcolor::Black);
        return;
    }
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(mapcolor::White);
    if (s.kind == StormSymbolShape::Kind::Disc)
        c.SetDrawWidth(1);
    c.Circle(lon, lat, s.Radius, mapcolor::White);
    c.Circle(lon, lat, s.InnerRadius, mapcolor::Black);
    if (s.kind == StormSymbolShape::Kind::Hurricane) {
        c.SetDrawWidth(2);
        for (const auto& arm : s.Arms)
            c.Line(arm[0].Lon, arm[0].Lat, arm[1].Lon, arm[1].Lat, mapcolor::White);
    }
    c.SetDrawWidth(1);
}
