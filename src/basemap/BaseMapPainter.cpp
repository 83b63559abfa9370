#include "basemap/BaseMapPainter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

#include "basemap/MapCanvas.h"
#include "basemap/MapState.h"
#include "basemap/VectorState.h"
#include "basemap/WindingRows.h"
#include "core/NumberText.h"

namespace {

// An extent from a damaged settings file can be anything; only a map within
// the globe's coordinates (with room for panning) and a transform that
// stands is drawn.
bool Drawable(const MapState& map)
{
    const MapExtent& e = map.Extent;
    for (float v : {e.TopLat, e.LeftLon, e.BottomLat, e.RightLon})
        if (!std::isfinite(v) || std::fabs(v) > 1000.0f)
            return false;
    return map.Transform.IsValid();
}

// The nearest whole number, halves to even, as std::nearbyint gives it in
// the default rounding mode, for |v| below 2^51: adding 1.5 x 2^52 leaves no
// bits for a fraction, so the sum is rounded as nearbyint rounds, and taking
// it away again is exact. Projecting the whole outline set at every zoom
// calls this for each point; nearbyint is a library call.
inline double NearestWhole(double v)
{
    constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
    return (v + kShift) - kShift;
}

// RoundPixel, with the common case inline.
inline int RoundPixelFast(double v)
{
    constexpr double kLimit = 2147483647.0;
    if (v < kLimit && v > -kLimit)
        return static_cast<int>(NearestWhole(v));
    return RoundPixel(v);
}

// The stamps of the projections (PolySet::PixelsStamp), from 1.
std::atomic<uint64_t> lastPixelsStamp{0};

void MakeDegreeBoxes(PolySet& set)
{
    set.DegreeBoxes.assign(set.PolyCounts.size(), PolySet::DegreeBox{0, -1, 0, -1});
    const size_t n = set.Points.size();
    size_t at = 0;
    for (size_t k = 0; k < set.PolyCounts.size(); ++k) {
        const size_t count = static_cast<size_t>(std::max(0, set.PolyCounts[k]));
        if (count == 0 || at + count > n)
            break;
        PolySet::DegreeBox b{set.Points[at].Lat, set.Points[at].Lat, set.Points[at].Lon, set.Points[at].Lon};
        for (size_t i = at + 1; i < at + count; ++i) {
            b.LatMin = std::min(b.LatMin, set.Points[i].Lat);
            b.LatMax = std::max(b.LatMax, set.Points[i].Lat);
            b.LonMin = std::min(b.LonMin, set.Points[i].Lon);
            b.LonMax = std::max(b.LonMax, set.Points[i].Lon);
        }
        set.DegreeBoxes[k] = b;
        at += count;
    }
}

// One stretch of points projected, and its box. Held (bound > 0): each
// coordinate is the nearest whole pixel held within -b..b, a NaN passing
// through the hold as it is (written as two comparisons, not std::clamp, so
// that the compiler keeps everything in registers: the whole land set is
// projected at every zoom, and the loop was most of that cost). Not held:
// RoundPixel, with the common case inline.
template <bool Held>
void ProjectStretch(const MapPointRec* p, QPoint* out, size_t count, double ax, double bx, double ay, double by,
                    double b, int box[4])
{
    int x0 = std::numeric_limits<int>::max(), x1 = std::numeric_limits<int>::min();
    int y0 = x0, y1 = x1;
    for (size_t i = 0; i < count; ++i) {
        int x, y;
        if constexpr (Held) {
            double vx = NearestWhole(p[i].Lon * ax - bx);
            double vy = NearestWhole(p[i].Lat * ay - by);
            vx = vx < -b ? -b : vx;
            vx = b < vx ? b : vx;
            vy = vy < -b ? -b : vy;
            vy = b < vy ? b : vy;
            x = static_cast<int>(vx);
            y = static_cast<int>(vy);
        } else {
            x = RoundPixelFast(p[i].Lon * ax - bx);
            y = RoundPixelFast(p[i].Lat * ay - by);
        }
        out[i] = QPoint(x, y);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    box[0] = x0;
    box[1] = x1;
    box[2] = y0;
    box[3] = y1;
}

// The points of a polygon all held at one end of the bound on the other
// axis (fixed): only x (FreeX) or only y is worked out, held as
// ProjectStretch holds it; lo..hi is its range.
template <bool FreeX>
void ProjectHeldAxis(const MapPointRec* p, QPoint* out, size_t count, double a, double o, double b, int fixed, int& lo,
                     int& hi)
{
    int l = std::numeric_limits<int>::max(), h = std::numeric_limits<int>::min();
    for (size_t i = 0; i < count; ++i) {
        double v = NearestWhole((FreeX ? p[i].Lon : p[i].Lat) * a - o);
        v = v < -b ? -b : v;
        v = b < v ? b : v;
        const int c = static_cast<int>(v);
        out[i] = FreeX ? QPoint(c, fixed) : QPoint(fixed, c);
        l = std::min(l, c);
        h = std::max(h, c);
    }
    lo = l;
    hi = h;
}

// Land and water pixels are held within -bound..bound so that a point far off
// the canvas cannot overflow the fill. The box of each polygon is found in
// the same pass.
//
// Of a polygon whose box in degrees lies wholly beyond the bound on an axis,
// every point is held at that end of the bound on it, and that coordinate is
// not worked out point by point (both, when it lies beyond on both): a zoom
// into a small part of the map projects little more than the polygons near
// it, and the pixels come out as projecting every point gives them.
// A set of more points than twice this is projected in pieces at once.
constexpr size_t kMinPiecePoints = 16384;
constexpr int kProjectPieces = 6;

void Project(const MapTransform& t, PolySet& set, int bound)
{
    if (set.Pixels.size() == set.Points.size() && set.PixelsBound == bound && set.PixelsFor == t)
        return;
    ClearUpperVectorState();
    if (bound > 0 && set.DegreeBoxes.size() != set.PolyCounts.size())
        MakeDegreeBoxes(set);
    set.Pixels.resize(set.Points.size());
    set.PixelsFor = t;
    set.PixelsBound = bound;
    set.PixelsStamp = ++lastPixelsStamp;
    const double ax = t.PixPerDegX(), bx = t.PixOffsetX();
    const double ay = t.PixPerDegY(), by = t.PixOffsetY();
    const size_t n = set.Points.size();
    const MapPointRec* p = set.Points.data();
    QPoint* out = set.Pixels.data();
    const double b = bound;
    const auto stretch = [&](size_t from, size_t count, int box[4]) {
        if (bound > 0)
            ProjectStretch<true>(p + from, out + from, count, ax, bx, ay, by, b, box);
        else
            ProjectStretch<false>(p + from, out + from, count, ax, bx, ay, by, b, box);
    };
    // The end of the bound every point of a polygon is held at on one axis
    // (0: not every point): beyond it by more than the rounding, the
    // nearest whole pixel of every point is beyond it too.
    const auto heldEnd = [b](double lo, double hi) { return lo > b + 1 ? 1 : hi < -b - 1 ? -1 : 0; };
    set.Boxes.assign(set.PolyCounts.size(), QRect());
    // The polygons that fit the points, up to the first empty one.
    size_t polys = 0;
    size_t at = 0;
    for (; polys < set.PolyCounts.size(); ++polys) {
        const size_t count = static_cast<size_t>(std::max(0, set.PolyCounts[polys]));
        if (count == 0 || at + count > n)
            break;
        at += count;
    }
    const size_t fitting = at;
    // Polygons [k, end) from point `from`: each polygon's pixels and box
    // are its own, so a large set is projected in pieces at once.
    const auto projectPolygons = [&](size_t k, size_t end, size_t from) {
        for (; k < end; ++k) {
            const size_t count = static_cast<size_t>(std::max(0, set.PolyCounts[k]));
            int endX = 0, endY = 0;
            if (bound > 0) {
                const PolySet::DegreeBox& d = set.DegreeBoxes[k];
                endX = heldEnd(std::min(d.LonMin * ax, d.LonMax * ax) - bx, std::max(d.LonMin * ax, d.LonMax * ax) - bx);
                endY = heldEnd(std::min(d.LatMin * ay, d.LatMax * ay) - by, std::max(d.LatMin * ay, d.LatMax * ay) - by);
            }
            if (endX != 0 || endY != 0) {
                const int fixedX = endX * bound, fixedY = endY * bound;
                int lo, hi;
                if (endX != 0 && endY != 0) {
                    std::fill(out + from, out + from + count, QPoint(fixedX, fixedY));
                    lo = hi = fixedY;
                } else if (endX != 0) {
                    ProjectHeldAxis<false>(p + from, out + from, count, ay, by, b, fixedX, lo, hi);
                } else {
                    ProjectHeldAxis<true>(p + from, out + from, count, ax, bx, b, fixedY, lo, hi);
                }
                set.Boxes[k] = endX != 0 ? QRect(QPoint(fixedX, lo), QPoint(fixedX, hi))
                                         : QRect(QPoint(lo, fixedY), QPoint(hi, fixedY));
                from += count;
                continue;
            }
            int box[4];
            stretch(from, count, box);
            set.Boxes[k] = QRect(QPoint(box[0], box[2]), QPoint(box[1], box[3]));
            from += count;
        }
    };
    const int pieces = fitting >= kMinPiecePoints * 2 ? kProjectPieces : 1;
    if (pieces == 1) {
        projectPolygons(0, polys, 0);
    } else {
        // Cut between polygons, near equal numbers of points apart.
        std::vector<size_t> firstPoly(static_cast<size_t>(pieces) + 1, polys), firstPoint(firstPoly.size(), fitting);
        firstPoly[0] = 0;
        firstPoint[0] = 0;
        size_t k = 0, point = 0;
        for (int i = 1; i < pieces; ++i) {
            const size_t want = fitting * static_cast<size_t>(i) / static_cast<size_t>(pieces);
            while (k < polys && point < want)
                point += static_cast<size_t>(set.PolyCounts[k++]);
            firstPoly[static_cast<size_t>(i)] = k;
            firstPoint[static_cast<size_t>(i)] = point;
        }
        MapCanvas::RunPieces(pieces, [&](int i) {
            const size_t j = static_cast<size_t>(i);
            projectPolygons(firstPoly[j], firstPoly[j + 1], firstPoint[j]);
        });
    }
    // Points past the counts (a set whose counts do not fit) are projected
    // all the same; the drawing calls refuse such a set.
    if (at < n) {
        int box[4];
        stretch(at, n - at, box);
    }
}

int ClampBound(const MapState& map)
{
    const double v = std::abs(static_cast<double>(map.MapSpanDeg) * map.Transform.PixPerDegX()) + 1000.0;
    return static_cast<int>(std::min<double>(RoundHalfEven(v), 1 << 28));
}

bool IsMultiple(double value, int spacing)
{
    const double q = value / spacing;
    return q == std::trunc(q);
}

QString LonLabel(int lon, bool close)
{
    const int v = lon <= 180 ? lon : 360 - lon;
    const QString letter = lon <= 180 ? QStringLiteral("W") : QStringLiteral("E");
    return SignedNumText(v) + (close ? QStringLiteral(" ") : QString()) + letter;
}

void PrintAt(MapCanvas& canvas, double x, double y, const QString& text)
{
    canvas.SetCurrentPos(x, y);
    canvas.Print(text);
}

// The state lines, red and 2 pixels wide at a close zoom, of a set
// projected for the canvas's map.
void DrawStateLines(MapCanvas& canvas, const PolySet& states, bool close)
{
    if (close) {
        canvas.SetForeColor(mapcolor::Red);
        canvas.SetDrawWidth(2);
    }
    if (states.PolyCount() > 0 &&
        !canvas.PolyPolyline(states.Pixels.data(), states.PointCount(), states.PolyCounts.data(), states.PolyCount(),
                             states.BoxesOrNull()))
        return;
    canvas.SetForeColor(mapcolor::Black);
    canvas.SetDrawWidth(1);
}

void DrawCountyLines(MapCanvas& canvas, const PolySet& lines)
{
    if (lines.PolyCount() > 0)
        canvas.PolyPolyline(lines.Pixels.data(), lines.PointCount(), lines.PolyCounts.data(), lines.PolyCount(),
                            lines.BoxesOrNull());
}

// Guards the loops over whole degrees against a corrupt stored extent.
constexpr int kMaxWholeDegrees = 400;

}  // namespace

void BaseMapPainter::SetBaseMapFont(MapCanvas& canvas)
{
    // The canvas's own first type: a fresh canvas and a used one draw alike.
    canvas.SetFontName(QStringLiteral("Times New Roman"));
    canvas.SetFontSize(8.25);
    canvas.SetFontBold(false);
}

QByteArray BaseMapPainter::KeptMapKey(const MapCanvas& canvas, const MapState& map, const BaseMapOptions& options,
                                      bool fillsOnly)
{
    QByteArray key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(value)));
    };
    add(canvas.Width());
    add(canvas.Height());
    add(canvas.Antialiasing());
    // The span the grid and the names go by follows the extent.
    for (float f : {map.Extent.TopLat, map.Extent.LeftLon, map.Extent.BottomLat, map.Extent.RightLon})
        add(f);
    const bool waterOutlined = options.DisplayMode == 3 || options.DisplayMode == 6;
    for (int v : {int(options.LandColor), int(options.WaterColor), int(options.GridSpacingDeg),
                  int(options.LatLonMarksOn), int(options.NamesOn), int(options.CityNamesOn), int(options.FloodMode),
                  int(waterOutlined), options.ActiveBasin, int(fillsOnly)})
        add(v);
    return key;
}

void BaseMapPainter::ProjectLandAhead(MapCanvas& canvas, MapState& map)
{
    canvas.SetScale(map.Extent);
    map.Transform = canvas.Transform();
    if (Drawable(map))
        Project(map.Transform, map.Geo.Land, ClampBound(map));
}

void BaseMapPainter::DrawMapFills(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    SetBaseMapFont(canvas);
    canvas.SetBackColor(options.WaterColor);
    canvas.Clear();
    canvas.SetScale(map.Extent);
    map.Transform = canvas.Transform();
    if (!Drawable(map))
        return;
    PolySet& land = map.Geo.Land;
    Project(map.Transform, land, ClampBound(map));
    if (land.PolyCount() > 0) {
        // Crisp, as the whole map fills it under its outline: the outline
        // drawn over it later hides its edge.
        const PolySet& l = land;
        canvas.DrawInBands([&l, &options](MapCanvas& c) {
            const bool smooth = c.Antialiasing();
            const int16_t style = c.GetDrawStyle();
            c.SetAntialiasing(false);
            c.SetDrawStyle(MapCanvas::LineTransparent);
            c.SelectSolidBrush(options.LandColor);
            c.SetPolyFillMode(MapCanvas::FillWinding);
            c.PolyPolygon(l.Pixels.data(), l.PointCount(), l.PolyCounts.data(), l.PolyCount(), l.BoxesOrNull());
            c.SelectCanvasBrush();
            c.SetDrawStyle(style);
            c.SetAntialiasing(smooth);
        });
    }
    map.CloseZoom = map.MapSpanDeg < 15.0f ? -1 : 0;
}

void BaseMapPainter::DrawCurrentMap(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    SetBaseMapFont(canvas);
    if (map.OverlayRedraw == 0) {
        canvas.SetBackColor(options.WaterColor);
        canvas.Clear();
    } else {
        canvas.SetFillStyle(MapCanvas::FillTransparent);
    }
    canvas.SetScale(map.Extent);
    map.Transform = canvas.Transform();
    if (!Drawable(map))
        return;
    // The grid's lines are drawn in bands, its labels and marks over them on
    // this thread.
    canvas.DrawInBands([&map, &options](MapCanvas& c) { DrawGridLines(c, map, options); });
    DrawGridLabelsAndMarks(canvas, map, options);
    DrawLand(canvas, map, options);
}

void BaseMapPainter::RestoreOrDrawBaseMap(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    const QByteArray key = KeptMapKey(canvas, map, options);
    if (map.BaseMapCached != 0 && canvas.HasPicture() && canvas.PictureTag() == key) {
        canvas.SetScale(map.Extent);
        canvas.Clear();
        map.Transform = canvas.Transform();
        return;
    }
    canvas.DropPicture();
    const int16_t overlay = map.OverlayRedraw;
    map.OverlayRedraw = 0;
    DrawCurrentMap(canvas, map, options);
    map.OverlayRedraw = overlay;
    canvas.KeepPicture(key);
    map.BaseMapCached = canvas.HasPicture() ? -1 : 0;
}

void BaseMapPainter::DrawLatLonGrid(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    DrawGridLines(canvas, map, options);
    DrawGridLabelsAndMarks(canvas, map, options);
}

void BaseMapPainter::DrawGridLines(MapCanvas& canvas, const MapState& map, const BaseMapOptions& options)
{
    const MapExtent& e = map.Extent;
    const int spacing = options.GridSpacingDeg >= 1 ? options.GridSpacingDeg : 5;
    const bool south = options.ActiveBasin == 5;
    const int eastWhole = static_cast<int>(std::floor(e.RightLon + 1.0f));

    canvas.SetForeColor(mapcolor::Black);
    canvas.SetFillColor(mapcolor::Black);

    const GridTables& grid = map.Geo.Grid;
    auto drawParallels = [&] {
        for (const GridLine& line : grid.Parallels)
            for (const GridInterval& g : line.Intervals)
                canvas.Line(g.OpenLow ? e.RightLon : g.Low, line.Value, g.OpenHigh ? e.LeftLon : g.High, line.Value);
    };
    auto drawMeridians = [&] {
        for (const GridLine& line : grid.Meridians)
            for (const GridInterval& g : line.Intervals)
                canvas.Line(line.Value, g.OpenLow ? e.BottomLat : g.Low, line.Value, g.OpenHigh ? e.TopLat : g.High);
    };

    if (!south) {
        drawParallels();
        for (int lon = eastWhole; lon <= 45 && lon - eastWhole < kMaxWholeDegrees; ++lon)
            if (IsMultiple(lon, spacing))
                canvas.Line(lon, 0, lon, e.TopLat);
        drawMeridians();
    } else {
        drawParallels();
        for (int lon = eastWhole; lon <= 180 && lon - eastWhole < kMaxWholeDegrees; ++lon)
            if (IsMultiple(lon, spacing))
                canvas.Line(lon, -55, lon, e.TopLat);
        drawMeridians();
        canvas.SetForeColor(mapcolor::Blue);
        canvas.Line(180, 0, 180, -55);
        canvas.SetForeColor(mapcolor::Black);
    }
}

void BaseMapPainter::DrawGridLabelsAndMarks(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    const MapTransform& t = map.Transform;
    const MapExtent& e = map.Extent;
    const float span = map.MapSpanDeg;
    const int spacing = options.GridSpacingDeg >= 1 ? options.GridSpacingDeg : 5;
    const bool south = options.ActiveBasin == 5;

    const int westWhole = static_cast<int>(std::floor(e.LeftLon));
    const int eastWhole = static_cast<int>(std::floor(e.RightLon + 1.0f));
    const int northWhole = static_cast<int>(std::floor(e.TopLat));
    const int southWhole = static_cast<int>(std::floor(e.BottomLat));
    const bool close = span < 10.0f;
    const double latOffset = (northWhole - southWhole) * (close ? 0.04 : 0.045);
    const double lonOffset = (westWhole - eastWhole) * 0.035;
    const bool marks = options.LatLonMarksOn == -1;
    int q = 4;
    if (span > 40)
        q = 0;
    else if (span > 30)
        q = 1;
    else if (span > 20)
        q = 2;
    else if (span > 10)
        q = 3;

    if (!south) {
        canvas.SetForeColor(mapcolor::Blue);
        const double y = e.BottomLat + span / 21.0;
        PrintAt(canvas, 180 + span / 25.0, y, QStringLiteral("JTWC"));
        PrintAt(canvas, 180 - span / 150.0, y, QStringLiteral("CPHC"));
        PrintAt(canvas, 140 + span / 25.0, y, QStringLiteral("CPHC"));
        PrintAt(canvas, 140 - span / 150.0, y, QStringLiteral("NHC"));
    }
    canvas.SetForeColor(mapcolor::Black);

    if (!south) {
        for (int lon = 135; lon <= 210; ++lon) {
            if (!IsMultiple(lon, spacing))
                continue;
            const bool boundary = lon == 140 || lon == 180;
            if (boundary)
                canvas.SetForeColor(mapcolor::Blue);
            canvas.Line(lon, 0, lon, e.TopLat);
            canvas.SetForeColor(mapcolor::Black);
        }
    }

    // The land test of the marks: the land outline in pixels (held within
    // the canvas width plus 1000), winding rule, tested along the rows of the
    // whole latitudes only. The points over water are found once for a map,
    // in the order the loops below visit them.
    const std::vector<char>* water = nullptr;
    if (marks) {
        PolySet& l = map.Geo.Land;
        Project(t, l, ClampBound(map));
        const std::array<int, 4> degrees{eastWhole, westWhole, southWhole, northWhole};
        if (map.GridWaterStamp != l.PixelsStamp || map.GridWaterDegrees != degrees || l.PixelsStamp == 0) {
            std::vector<int> rows;
            for (int lat = southWhole; lat <= northWhole && lat - southWhole < kMaxWholeDegrees; ++lat)
                rows.push_back(t.RoundY(lat));
            // Only the columns of the whole longitudes are tested.
            const int x0 = t.RoundX(eastWhole), x1 = t.RoundX(std::min(westWhole, eastWhole + kMaxWholeDegrees - 1));
            const WindingRows land(rows, l.Pixels.data(), l.PointCount(), l.PolyCounts.data(), l.PolyCount(),
                                   l.BoxesOrNull(), std::min(x0, x1), std::max(x0, x1));
            map.GridWater.clear();
            for (int lon = eastWhole; lon <= westWhole && lon - eastWhole < kMaxWholeDegrees; ++lon)
                for (int lat = southWhole; lat <= northWhole && lat - southWhole < kMaxWholeDegrees; ++lat) {
                    const QPoint p = t.ToPixel(lat, lon);
                    map.GridWater.push_back(land.Contains(p.x(), p.y()) ? 0 : 1);
                }
            map.GridWaterStamp = l.PixelsStamp;
            map.GridWaterDegrees = degrees;
        }
        water = &map.GridWater;
    }
    size_t waterAt = 0;

    const double labelY = e.BottomLat + latOffset;
    for (int lon = eastWhole; lon <= westWhole && lon - eastWhole < kMaxWholeDegrees; ++lon) {
        if (!close && IsMultiple(lon, spacing))
            PrintAt(canvas, lon - 0.1, labelY, LonLabel(lon, false));
        else if (close)
            PrintAt(canvas, lon + 0.1, labelY, LonLabel(lon, true));
        if (!marks)
            continue;
        for (int lat = southWhole; lat <= northWhole && lat - southWhole < kMaxWholeDegrees; ++lat) {
            if ((*water)[waterAt++] == 0)
                continue;
            const QPoint p = t.ToPixel(lat, lon);
            canvas.Rectangle(p.x(), p.y() - q + 1, p.x() + 1, p.y() + q);
            canvas.Rectangle(p.x() - q + 1, p.y() + 1, p.x() + q, p.y());
        }
    }

    for (int lat = southWhole; lat <= northWhole && lat - southWhole < kMaxWholeDegrees; ++lat) {
        const QString text = SignedNumText(std::abs(lat)) + (lat >= 0 ? QStringLiteral(" N") : QStringLiteral(" S"));
        if (IsMultiple(lat, spacing))
            PrintAt(canvas, e.RightLon + lonOffset, lat - 0.1, text);
        else if (close)
            PrintAt(canvas, e.RightLon + lonOffset, lat + 0.05, text);
    }
}

void BaseMapPainter::DrawLand(MapCanvas& canvas, MapState& map, const BaseMapOptions& options)
{
    const MapTransform& t = map.Transform;
    const bool normal = map.OverlayRedraw == 0;
    const int bound = ClampBound(map);
    const bool close = map.MapSpanDeg < 15.0f;
    const bool counties = close && options.FloodMode == 0;
    // Every outline is projected before the bands are drawn: they only read
    // the pixels.
    Project(t, map.Geo.Land, bound);
    Project(t, map.Geo.Water, bound);
    Project(t, map.Geo.States, 0);
    if (counties)
        Project(t, map.Geo.CountyLines, 0);
    const GeographySet& geo = map.Geo;
    // A land or water set whose counts do not fit its points ends the map
    // there, in every band alike.
    std::atomic<bool> refused{false};
    canvas.DrawInBands([&](MapCanvas& c) {
        // Filled in color (the canvas's brush in outline mode), or drawn as
        // outlines alone when the fill style is set transparent after the
        // brush (which ends the brush).
        const auto fill = [&](const PolySet& set, uint32_t color, bool outlined) {
            if (normal)
                c.SelectSolidBrush(color);
            if (outlined)
                c.SetFillStyle(MapCanvas::FillTransparent);
            c.SetPolyFillMode(MapCanvas::FillWinding);
            if (set.PolyCount() > 0 && !c.PolyPolygon(set.Pixels.data(), set.PointCount(), set.PolyCounts.data(),
                                                      set.PolyCount(), set.BoxesOrNull())) {
                refused = true;
                return false;
            }
            if (normal)
                c.SelectCanvasBrush();
            return true;
        };
        if (!fill(geo.Land, options.LandColor, false) ||
            !fill(geo.Water, options.WaterColor, options.DisplayMode == 3 || options.DisplayMode == 6))
            return;
        DrawStateLines(c, geo.States, close);
        if (counties)
            DrawCountyLines(c, geo.CountyLines);
    });
    if (refused)
        return;
    map.CloseZoom = close ? -1 : 0;
    if (options.FloodMode == 0)
        DrawNames(canvas, map, options);
}

void BaseMapPainter::DrawStates(MapCanvas& canvas, MapState& map)
{
    Project(map.Transform, map.Geo.States, 0);
    DrawStateLines(canvas, map.Geo.States, map.CloseZoom == -1);
}

void BaseMapPainter::DrawCounties(MapCanvas& canvas, MapState& map)
{
    Project(map.Transform, map.Geo.CountyLines, 0);
    DrawCountyLines(canvas, map.Geo.CountyLines);
}

void BaseMapPainter::DrawNames(MapCanvas& canvas, const MapState& map, const BaseMapOptions& options)
{
    if (options.NamesOn == 0)
        return;
    const float s = map.MapSpanDeg;
    const bool close = map.CloseZoom == -1;
    double type1Size = 8;
    if (s > 20)
        type1Size = 8;
    else if (s >= 15)
        type1Size = 12;
    else if (s >= 10)
        type1Size = 14;
    else
        type1Size = 16;
    const double type3Size = (close && s > 6) ? 7 : 8;
    const int type3Chars = (close && s > 6) ? 5 : 20;
    const bool type3Shown = close && s < 10;

    SetBaseMapFont(canvas);
    canvas.SetForeColor(mapcolor::Black);
    const MapExtent& e = map.Extent;
    for (const PlaceNameRec& n : map.Geo.PlaceNames) {
        if (n.Lat < e.BottomLat || n.Lat > e.TopLat || n.Lon < e.RightLon || n.Lon > e.LeftLon)
            continue;
        canvas.SetCurrentPos(n.Lon, n.Lat);
        switch (n.Type) {
            case 1:
                if (s < 50) {
                    canvas.SetFontSize(type1Size);
                    canvas.Print(n.Name);
                    canvas.SetFontSize(8);
                }
                break;
            case 2:
                if (s <= 50 && !close)
                    canvas.Print(n.Name);
                break;
            case 3:
                if (type3Shown) {
                    if (n.AbbrevFlag == 0) {
                        canvas.SetFontSize(8);
                        canvas.Print(n.Name);
                    } else {
                        canvas.SetFontSize(type3Size);
                        canvas.Print(n.Name.left(type3Chars));
                    }
                    canvas.SetFontSize(8);
                }
                break;
            case 4:
            case 5:
                if (options.CityNamesOn == -1 && s < (n.Type == 4 ? 15.0f : 6.0f)) {
                    canvas.SetForeColor(mapcolor::Blue);
                    canvas.Print(QStringLiteral("o ") + n.Name);
                    canvas.SetForeColor(mapcolor::Black);
                }
                break;
            default:
                break;
        }
    }
}
