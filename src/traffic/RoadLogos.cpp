/*
 * Draws route shields and evacuating-county marks as filled polygons with a number printed on top.
 * A shield call picks the map or the panel picture as canvas, takes pixel offsets from the type
 * and the length of the number, builds the outline in device pixels, then prints the number from a
 * position in the canvas's own scale. A refused polygon ends the call before its number is
 * printed. The county mark looks its county up first and uses the same polygon helper. Pen, fill,
 * font size and colour stay set on the canvas between calls, so each helper sets what it depends
 * on.
 */
#include "traffic/RoadLogos.h"

#include "basemap/MapColor.h"
#include "basemap/MapTransform.h"

namespace {

// Longitude is west-positive, so adding this to both coordinates moves a mark north and west.
constexpr float kNudgeDeg = 0.02f;
constexpr double kWideMapSpanDeg = 10.0;

uint32_t Rgb(int r, int g, int b)
{
    return LegacyRGB(r, g, b, false);
}

// Fills and outlines one polygon; false when the canvas refused it.
bool FillPolygon(MapCanvas& c, const std::vector<QPoint>& pts, uint32_t fill)
{
    // The fore colour is the outline's colour here, so a caller that wants coloured text has to
    // set it after this call, as PrintNumber does.
    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    c.SetDrawStyle(MapCanvas::LineSolid);
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(fill);
    c.SelectSolidBrush(fill);
    const bool ok = c.Polygon(pts.data(), static_cast<int>(pts.size()));
    c.SelectCanvasBrush();
    return ok;
}

// Pixel shift of the shield from its anchor (dx, dy) and its extra width: w makes the shield 2 * w
// pixels wider than the one-character shape.
struct Offsets {
    int dx = 0;
    int dy = 0;
    int w = 0;
};

Offsets ShieldOffsets(const QString& type, const QString& number)
{
    Offsets o;
    const int len = static_cast<int>(number.size());
    if (type == QLatin1String("I")) {
        static const Offsets kI[] = {{-5, 1, 0}, {-3, 1, 2}, {-2, 1, 4}, {-2, 1, 6}, {-2, 1, 8}};
        if (len >= 1 && len <= 5)
            o = kI[len - 1];
        if (number == QLatin1String("Tpk") || number == QLatin1String("Xwy"))
            o.dx -= 1;
    } else if (type == QLatin1String("US")) {
        static const Offsets kUS[] = {{-5, 3, 0}, {-3, 3, 2}, {-3, 3, 4}, {-3, 3, 6}, {-3, 3, 8}, {-3, 3, 11}};
        if (len >= 1 && len <= 6)
            o = kUS[len - 1];
    }
    return o;
}

// Leaves the fore colour black again, so a white Interstate number does not colour what is drawn
// next.
void PrintNumber(MapCanvas& c, const QString& number, uint32_t colour)
{
    c.SetFontSize(8);
    c.SetForeColor(colour);
    c.Print(number);
    c.SetForeColor(mapcolor::Black);
}

}  // namespace

void SetLogoPictureScale(MapCanvas& picture)
{
    // Map units are twips: x = -twips from the left, y = -twips from the top.
    picture.SetScale(
        MapExtent{0, 0, -static_cast<float>(kLogoPictureHeightTwips), -static_cast<float>(kLogoPictureWidthTwips)});
}

void DrawRoadLogos(MapCanvas& map, MapCanvas* picture, const QString& routeType, const QString& routeNumber, float lat,
                   float lon)
{
    // An exact float comparison, which works because the panel caller passes this same constant
    // for both coordinates.
    const bool panel = lat == kETISBrowsePosition && lon == kETISBrowsePosition;
    if (panel && !picture)
        return;
    MapCanvas& c = panel ? *picture : map;
    if (panel)
        c.Clear();
    const QString type = routeType.trimmed();
    const QString number = routeNumber.trimmed();
    const double latN = static_cast<double>(lat) + kNudgeDeg;
    const double lonN = static_cast<double>(lon) + kNudgeDeg;
    Offsets o = ShieldOffsets(type, number);
    // In the panel the shield starts at the left edge and dx is not used. The 3 added to dy leaves
    // room for the points above Y: an Interstate gets Y = 4, which puts its crown top, Y - 4, on
    // pixel row 0.
    int X = 0;
    int Y = o.dy + 3;
    if (!panel) {
        const MapTransform& t = c.Transform();
        X = RoundPixel(t.X(lonN) + o.dx);
        Y = RoundPixel(t.Y(latN) + o.dy);
    }
    const int len = static_cast<int>(number.size());
    // On the map the number starts at the nudged position itself, without dx and dy, so those
    // offsets shift the shield around the text. In the panel the position is in twips, negated for
    // the picture's scale: on an Interstate one character starts at 53, two at 43 and longer ones
    // at 33.
    auto placeNumber = [&] {
        if (panel) {
            const int base = type == QLatin1String("SR") ? -17 : 33;
            int x = 33;
            if (len == 1)
                x = base + 20;
            else if (len == 2)
                x = base + 10;
            c.SetCurrentPos(-x, -57.0);
        } else {
            c.SetCurrentPos(lonN, latN);
        }
    };

    if (type == QLatin1String("I")) {
        const bool plain = number == QLatin1String("Tpk") || number == QLatin1String("Xwy");
        if (plain)
            o.w += 2;
        const int w = o.w;
        // Spreads the crown's upper points, which lie 2 + h pixels apart. With three digits w = 4
        // and h = 2, so they fall at X + 15, X + 11, X + 7 and X + 3 below a right edge of X + 22.
        const int h = w / 2;
        const uint32_t body = plain ? mapcolor::White : Rgb(0, 0, 255);
        const uint32_t crown = plain ? mapcolor::White : Rgb(255, 0, 0);
        const uint32_t text = plain ? mapcolor::Black : mapcolor::White;
        const std::vector<QPoint> bodyPts = {{X, Y},
                                             {X, Y + 6},
                                             {X + 1, Y + 9},
                                             {X + 3, Y + 11},
                                             {X + 7 + w, Y + 12},
                                             {X + 11 + 2 * w, Y + 11},
                                             {X + 13 + 2 * w, Y + 9},
                                             {X + 14 + 2 * w, Y + 6},
                                             {X + 14 + 2 * w, Y}};
        const std::vector<QPoint> crownPts = {{X, Y},
                                              {X + 14 + 2 * w, Y},
                                              {X + 13 + 2 * w, Y - 4},
                                              {X + 11 + 2 * w, Y - 4},
                                              {X + 9 + 2 * w - h, Y - 3},
                                              {X + 7 + 2 * w - 2 * h, Y - 4},
                                              {X + 5 + 2 * w - 3 * h, Y - 3},
                                              {X + 3 + 2 * w - 4 * h, Y - 4},
                                              {X + 1 + 2 * w - 4 * h, Y - 4}};
        if (!FillPolygon(c, bodyPts, body))
            return;
        placeNumber();
        PrintNumber(c, number, text);
        // The crown comes after the number so that it covers any part of the text reaching into
        // its area.
        FillPolygon(c, crownPts, crown);
    } else if (type == QLatin1String("US")) {
        const int w = o.w;
        const int h = w / 2;
        const std::vector<QPoint> pts = {{X + 1, Y},
                                         {X, Y + 6},
                                         {X + 1, Y + 8},
                                         {X + 3, Y + 10},
                                         {X + 7 + w, Y + 11},
                                         {X + 11 + 2 * w, Y + 10},
                                         {X + 13 + 2 * w, Y + 8},
                                         {X + 14 + 2 * w, Y + 6},
                                         {X + 13 + 2 * w, Y},
                                         {X + 14 + 2 * w, Y - 3},
                                         {X + 11 + 2 * w, Y - 4},
                                         {X + 9 + 2 * w - h, Y - 3},
                                         {X + 7 + 2 * w - 2 * h, Y - 4},
                                         {X + 5 + 2 * w - 3 * h, Y - 3},
                                         {X + 3 + 2 * w - 4 * h, Y - 4},
                                         {X + 2 * w - 4 * h, Y - 3}};
        if (!FillPolygon(c, pts, mapcolor::White))
            return;
        placeNumber();
        PrintNumber(c, number, mapcolor::Black);
    } else if (type == QLatin1String("SR") || type == QLatin1String("Box")) {
        // The box grows 7 pixels per character from a left edge 3 pixels before X: three
        // characters give a width of 24.
        const std::vector<QPoint> pts = {{X - 3, Y}, {X - 3, Y + 13}, {X + 7 * len, Y + 13}, {X + 7 * len, Y}};
        if (!FillPolygon(c, pts, mapcolor::White))
            return;
        placeNumber();
        PrintNumber(c, number, mapcolor::Black);
    }
}

const CountyRec* FindEvacCounty(const std::vector<CountyRec>& counties, const QString& state, const QString& county)
{
    const QString st = state.trimmed();
    const QString name = county.trimmed();
    // An empty state must stop here, because startsWith accepts an empty prefix and would leave
    // the county name alone to decide the match.
    if (st.isEmpty() || name.isEmpty())
        return nullptr;
    // The result points into the caller's vector, so it must not be kept across a change to that
    // vector.
    for (const CountyRec& c : counties)
        if (c.CountyCode.trimmed().startsWith(st, Qt::CaseInsensitive) &&
            c.CountyName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void DrawEvacLogo(MapCanvas& map, const std::vector<CountyRec>& counties, const QString& state, const QString& county,
                  int category)
{
    const CountyRec* hit = FindEvacCounty(counties, state, county);
    if (!hit)
        return;
    // All five reference points count equally; none is checked for being unset.
    float sumLat = 0;
    float sumLon = 0;
    for (int k = 0; k < 5; ++k) {
        sumLat += hit->RefLat[static_cast<size_t>(k)];
        sumLon += hit->RefLon[static_cast<size_t>(k)];
    }
    const double lat = static_cast<double>(sumLat / 5.0f) + kNudgeDeg;
    const double lon = static_cast<double>(sumLon / 5.0f) + kNudgeDeg;
    const MapTransform& t = map.Transform();
    // The box is sized in degrees, 0.16 wide and 0.2 high, so it shrinks with the scale, while the
    // arrow below keeps its pixel size at every zoom.
    if (SpanLonDeg(t.Extent()) > kWideMapSpanDeg) {
        map.SetFillColor(mapcolor::Yellow);
        map.SetFillStyle(MapCanvas::FillSolid);
        map.LineBox(lon - 0.08, lat - 0.1, lon + 0.08, lat + 0.1, mapcolor::Black);
        return;
    }
    // Shifts the arrow so the category, printed from the position itself, lands inside it: the
    // text starts about 4 pixels right of X and 5 above Y, in the head, whose tip is at Y - 10.
    // The shaft runs 12 pixels down from Y.
    const int X = RoundPixel(t.X(lon) - 4);
    const int Y = RoundPixel(t.Y(lat) + 5);
    const std::vector<QPoint> pts = {{X, Y},      {X, Y + 12},     {X + 11, Y + 12}, {X + 11, Y},
                                     {X + 16, Y}, {X + 6, Y - 10}, {X - 4, Y},       {X + 1, Y}};
    if (!FillPolygon(map, pts, mapcolor::Yellow))
        return;
    map.SetFontSize(8);
    map.SetFontBold(true);
    map.SetForeColor(mapcolor::Black);
    map.SetCurrentPos(lon, lat);
    map.Print(QString::number(category));
    map.SetForeColor(mapcolor::Black);
    // Bold has to be switched off again, since PrintNumber sets only size and colour and later
    // shield numbers on this canvas would come out bold.
    map.SetFontBold(false);
}
