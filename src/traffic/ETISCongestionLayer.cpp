#include "traffic/ETISCongestionLayer.h"

#include <cmath>

#include "basemap/MapColor.h"
#include "plot/TextBoxes.h"
#include "traffic/CongestionClass.h"
#include "traffic/ETISTrafficFile.h"
#include "traffic/RoadLogos.h"

namespace {

constexpr double kDetailSpanDeg = 10.0;  // maps this narrow get wide lines and shields
constexpr int kBandPixels = 15;
constexpr double kRingOuterDeg = 0.08;
constexpr double kRingInnerDeg = 0.02;

uint32_t Rgb(int r, int g, int b)
{
    return LegacyRGB(r, g, b, false);
}

void SetClassPen(MapCanvas& c, int code, int16_t classWidth)
{
    switch (CongestionClassOf(code)) {
        case CongestionClass::None:
            c.SetForeColor(mapcolor::Black);
            c.SetDrawWidth(1);
            break;
        case CongestionClass::Light:
            c.SetForeColor(Rgb(0, 255, 255));
            c.SetDrawWidth(classWidth);
            break;
        case CongestionClass::Moderate:
            c.SetForeColor(Rgb(0, 255, 0));
            c.SetDrawWidth(classWidth);
            break;
        case CongestionClass::Heavy:
            c.SetForeColor(Rgb(0, 0, 255));
            c.SetDrawWidth(classWidth);
            break;
        case CongestionClass::Extreme:
            c.SetForeColor(Rgb(255, 0, 0));
            c.SetDrawWidth(classWidth);
            break;
        case CongestionClass::Closed:
            c.SetForeColor(mapcolor::Black);
            c.SetDrawWidth(1);
            c.SetDrawStyle(MapCanvas::LineDot);
            break;
        case CongestionClass::Unclassed:
            c.SetForeColor(kETISUnclassedColor);
            c.SetDrawWidth(1);
            break;
    }
}

struct LegendItem {
    const char* Label;
    double Slot;
    uint32_t Colour;
    int Kind;  // 0 bar, 1 box, 2 dashes
};

// One sample rectangle filled with a brush of its colour, outlined by the pen.
bool Sample(MapCanvas& c, int left, int top, int right, int bottom, uint32_t colour)
{
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(colour);
    c.SelectSolidBrush(colour);
    const bool ok = c.Rectangle(left, top, right, bottom);
    c.SelectCanvasBrush();
    return ok;
}

}  // namespace

bool ETISCongestionLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.traffic.ETISPlotOn == -1 && t_.ETISTablesLoaded == -1;
}

void ETISCongestionLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& tr = ctx.transform;
    const MapExtent& e = tr.Extent();
    const double span = SpanLonDeg(e);

    // 1. Every point once, into the contiguous pixel table.
    t_.ETISRoadPixels.resize(t_.ETISRoadPoints.size());
    for (size_t i = 0; i < t_.ETISRoadPoints.size(); ++i)
        t_.ETISRoadPixels[i] = tr.ToPixel(t_.ETISRoadPoints[i].Lat, t_.ETISRoadPoints[i].Lon);

    // 2-3. Road segments; a later segment covers an earlier one.
    c.SetForeColor(Rgb(0, 0, 255));
    c.SetDrawWidth(1);
    const int16_t w = span > kDetailSpanDeg ? 1 : 2;
    const int64_t pixelCount = static_cast<int64_t>(t_.ETISRoadPixels.size());
    for (const ETISRoadSegRec& s : t_.ETISRoadSegs) {
        // A segment of fewer than two points has no line to draw; it is
        // passed over so that the roads after it and the legend still show.
        if (s.PointCount < 2 || s.FirstPoint < 0 || s.FirstPoint + static_cast<int64_t>(s.PointCount) > pixelCount)
            continue;
        c.SetDrawStyle(MapCanvas::LineSolid);
        SetClassPen(c, s.Congestion, w);
        if (!c.Polyline(&t_.ETISRoadPixels[static_cast<size_t>(s.FirstPoint)], s.PointCount))
            return;
        c.SetDrawWidth(1);
    }
    c.SetDrawStyle(MapCanvas::LineSolid);

    // 4. Route shields, on detailed maps only.
    if (span <= kDetailSpanDeg)
        for (const ETISRoadShieldRec& k : t_.ETISRoadShields)
            DrawRoadLogos(c, nullptr, k.RouteType.trimmed(), k.RouteNumber.trimmed(), k.Lat, k.Lon);

    // 5. Evacuating counties, at any span.
    for (const ETISEvacCountyRec& k : t_.ETISEvacCounties)
        DrawEvacLogo(c, ctx.view.map.Counties, k.State, k.County, k.Category);

    // 6-8. Legend band, title and the six items.
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    c.SetDrawStyle(MapCanvas::LineSolid);
    DrawAnnotateBox(c, 1, 2);
    const double d = std::fabs(kBandPixels * static_cast<double>(tr.DegPerPixY()));
    const double y = e.BottomLat + d;
    c.SetFontSize(8);
    c.SetFontBold(false);
    c.SetForeColor(mapcolor::Black);
    c.SetCurrentPos(e.LeftLon - span / 50, y);
    c.Print(ETISCongestionCaption(t_));

    static const LegendItem kItems[] = {
        {"None", 6, mapcolor::Black, 0},   {"Light", 7, Rgb(0, 255, 255), 1},    {"Moderate", 8, Rgb(0, 255, 0), 1},
        {"Heavy", 9.2, Rgb(0, 0, 255), 1}, {"Extreme", 10.2, Rgb(255, 0, 0), 1}, {"Closed", 11.65, mapcolor::Black, 2},
    };
    auto slotX = [&](double s) { return e.LeftLon - (span / 12) * (s - 0.5); };
    auto anchor = [&](double s) { return QPoint(tr.RoundX(slotX(s)) - 12, tr.RoundY(y) + 7); };
    for (const LegendItem& it : kItems) {
        c.SetCurrentPos(slotX(it.Slot), y);
        c.SetForeColor(mapcolor::Black);
        c.Print(QLatin1String(it.Label));
        c.SetCurrentPos(slotX(it.Slot), y);
        const QPoint a = anchor(it.Slot);
        bool ok = true;
        if (it.Kind == 0) {
            ok = Sample(c, a.x() - 8, a.y() - 2, a.x() + 10, a.y() + 2, it.Colour);
        } else if (it.Kind == 1) {
            ok = Sample(c, a.x() - 5, a.y() - 4, a.x() + 9, a.y() + 4, it.Colour);
        } else {
            for (double s : {11.65, 11.5, 11.35}) {
                const QPoint b = anchor(s);
                if (!(ok = Sample(c, b.x() - 2, b.y() - 2, b.x() + 4, b.y() + 2, it.Colour)))
                    break;
            }
        }
        if (!ok)
            return;
    }

    // 9. Rings at both ends of the picked segment. The tables pick by the
    // segment's number; the segment carrying that number is ringed even in a
    // network whose numbers do not follow the file order, and a number that
    // names no segment (a forecast for another network) rings none.
    const int sel = t_.ETISSelectedSegment;
    const ETISRoadSegRec* picked = nullptr;
    if (sel >= 1) {
        for (const ETISRoadSegRec& s : t_.ETISRoadSegs)
            if (s.SegNumber == sel) {
                picked = &s;
                break;
            }
    }
    if (picked) {
        const ETISRoadSegRec& s = *picked;
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetForeColor(mapcolor::Black);
        for (int64_t at : {static_cast<int64_t>(s.FirstPoint), static_cast<int64_t>(s.FirstPoint) + s.PointCount - 1}) {
            if (s.PointCount < 1 || at < 0 || at >= static_cast<int64_t>(t_.ETISRoadPoints.size()))
                continue;
            const ETISRoadPointRec& p = t_.ETISRoadPoints[static_cast<size_t>(at)];
            c.SetDrawWidth(2);
            c.Circle(p.Lon, p.Lat, kRingOuterDeg, mapcolor::Black);
            c.SetDrawWidth(1);
            c.Circle(p.Lon, p.Lat, kRingInnerDeg, mapcolor::Black);
        }
        c.SetDrawWidth(1);
    }
}

void InstallTrafficLayers(PlotLayerRegistry& registry, TrafficState& traffic)
{
    registry.Set(LayerSlot::TrafficCongestion, std::make_unique<ETISCongestionLayer>(traffic));
}
