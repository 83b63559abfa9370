// marovane-mapmaker: draws the special maps and the river gage map images of
// the program folder from the program's own shipped files, with the program's
// own base-map painter.
//
//   marovane-mapmaker <program folder> [<output folder>]
//
// Reads the base map (land, water, states, counties, names), the county table
// (ctyedges.dat), rivers.dat and lakes.dat, the ETIS road network
// (etis/etistabl.dat) and the river gage configuration (*.rvr) of the program
// folder and writes into the output folder (the program folder's maps/ when
// none is given):
//
//   <county code>T01.PNG  the county and its roads, close up
//   <county code>T02.PNG  the same county on the map of its state
//   <gage id>.jpg         the map around each river gage
//
// The roads are those of the shipped ETIS network, which is a sample; every
// image says SAMPLE DATA. The same input files give the same bytes.

#include <cmath>
#include <cstdio>
#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include "basemap/BaseMapPainter.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapState.h"
#include "basemap/MapWindowHooks.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "hydro/RiverGageConfig.h"
#include "hydro/RiverState.h"
#include "hydro/RiversLakes.h"
#include "traffic/ETISTables.h"

namespace {

// The counties drawn: those of the Katrina landfall with shipped clearance
// tables.
const char* const kCounties[] = {"LA051", "LA071", "LA075", "LA087", "MS045", "MS047", "MS059", "AL003", "AL097"};

// Both image sizes are 4:3, like the close-up extents of 0.6 by 0.45 and 0.4 by 0.3 degrees, so
// those need little widening to fit the canvas.
const QSize kMapSize(960, 720);
const QSize kGageSize(720, 540);
// Room for the title row (y 4 to 32) and the note row (y 32 to 52) of DrawFrame. The bar is
// painted over the map, so this much of the top of the map is hidden.
constexpr int kTitleHeight = 56;

// Sends the loaders' messages to stderr and counts them, which is how LoadInputs learns of a
// problem that a loader reports without a return value. Questions are answered with no, since
// nobody is there to reply.
class PrintReporter : public Reporter {
public:
    void Message(const QString& text, MsgIcon, const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        ++messages;
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    int messages = 0;
};

// SetMapBoundaries wants a window to inform about zoom buttons and kept pictures. There is none
// here, so each call does nothing.
class NoHooks : public MapWindowHooks {
public:
    void SetZoomButtonEnabled(ZoomButton, ToolBar, bool) override {}
    void Beep() override {}
    void DropKeptPicture() override {}
};

// Everything the drawing needs, loaded once. The map is also working state: DrawBase changes its
// extent for each image, while the other members are only read after loading. Rivers and lakes are
// flat point lists that the count lists cut into shapes.
struct Inputs {
    MapState map;
    std::vector<ShapePoint> rivers, lakes;
    std::vector<int> riverCounts, lakeCounts;
    ETISNetwork roads;
    RiverState gages;
};

std::optional<ShapeFile> ReadShapes(const QString& appDir, const QString& name)
{
    QFile f(ResolveAppPath(appDir, name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseShapeFile(f.readAll());
}

// Stops at the first file that fails. The outputs are complete only when this returns true, so
// main draws nothing otherwise.
bool LoadInputs(const QString& appDir, Inputs& in)
{
    PrintReporter reporter;
    if (!LoadMapFiles(in.map, appDir, reporter))
        return false;
    // The basin must agree with the ActiveBasin that DrawBase sets for each image.
    ApplyBasinZoomLimits(in.map, 1);
    const auto table = ReadCtyEdges(ResolveAppPath(appDir, QStringLiteral("ctyedges.dat")));
    if (!table) {
        std::fprintf(stderr, "ctyedges.dat could not be read\n");
        return false;
    }
    // DrawCounty looks up the state name by index in States and finds the counties of a state in
    // Counties, so both lists must come from the same table.
    in.map.States = table->States;
    in.map.Counties = table->Counties;
    const auto rivers = ReadShapes(appDir, QStringLiteral("rivers.dat"));
    const auto lakes = ReadShapes(appDir, QStringLiteral("lakes.dat"));
    if (!rivers || !lakes) {
        std::fprintf(stderr, "rivers.dat or lakes.dat could not be read\n");
        return false;
    }
    in.rivers = rivers->Points;
    in.riverCounts = rivers->ShapePointCounts;
    in.lakes = lakes->Points;
    in.lakeCounts = lakes->ShapePointCounts;
    QFile net(ResolveAppPath(appDir, QStringLiteral("etis/etistabl.dat")));
    // Stays empty when the file cannot be opened as well as when it cannot be parsed, so one check
    // covers both.
    std::optional<ETISNetwork> roads;
    if (net.open(QIODevice::ReadOnly))
        roads = ParseETISNetwork(net.readAll());
    if (!roads) {
        std::fprintf(stderr, "etis/etistabl.dat could not be read\n");
        return false;
    }
    in.roads = *roads;
    int16_t loaded = 0;
    // A fixed date, not today's, keeps the result from depending on the day the program is run.
    GetRiverGageConfig(appDir, QDate(2005, 8, 29), in.gages, loaded, reporter);
    // One message from the map or gage loader is enough to refuse the run, even if the data after
    // it could be drawn.
    return reporter.messages == 0;
}

// The base map of extent (widened to the canvas's shape) on canvas.
void DrawBase(MapCanvas& canvas, MapState& map, const MapExtent& extent)
{
    // The same MapState serves image after image, so each call sets the extent anew and has it
    // fitted to this canvas. Callers take map.Transform for their overlays afterwards, so this
    // must run before DrawWaterAndRoads and Mark.
    map.Extent = extent;
    // Without this the painter could take the base map of the previous image for a current one.
    map.BaseMapCached = 0;
    MapExtentSettings settings;
    settings.ActiveBasin = 1;
    NoHooks hooks;
    SetMapBoundaries(mapmode::Reapply, map, settings, {}, canvas.Size(), hooks);
    BaseMapOptions options;
    BaseMapPainter::DrawCurrentMap(canvas, map, options);
}

// Turns a flat point list into one path with a subpath for each count. With counts 3 and 2, points
// 0 to 2 form the first shape and 3 to 4 the second, because k runs on across the shapes while i
// starts again.
QPainterPath ShapePath(const MapTransform& t, const std::vector<ShapePoint>& points, const std::vector<int>& counts,
                       bool closed)
{
    QPainterPath path;
    size_t k = 0;
    for (const int n : counts) {
        // The check on k matters when the counts add up to more than the points: the shape at the
        // end is cut short and those after it stay empty.
        for (int i = 0; i < n && k < points.size(); ++i, ++k) {
            const QPointF p = t.ToPixelF(points[k].Lat, points[k].Lon);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        if (closed)
            path.closeSubpath();
    }
    return path;
}

// Paints lakes, then rivers, then roads, so that a road stays visible where it crosses water. The
// transform must be the one DrawBase left for this canvas.
void DrawWaterAndRoads(MapCanvas& canvas, const Inputs& in, const MapTransform& t)
{
    QPainter& p = canvas.Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(ToQColor(mapcolor::DefaultWater));
    p.setPen(QPen(QColor(0, 0, 160), 1));
    // All lakes go into one path, which Qt fills by the odd-even rule: a shape lying inside
    // another is left open, like an island.
    p.drawPath(ShapePath(t, in.lakes, in.lakeCounts, true));
    // Qt fills open paths too, as if their ends were joined, so the lake brush has to go before
    // the rivers are drawn.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 255), 1.5));
    p.drawPath(ShapePath(t, in.rivers, in.riverCounts, false));
    // The roads: a dark casing under a red line, like a road atlas.
    QPainterPath roads;
    // Each segment starts with its own moveTo, so separate roads are not joined by a stray line.
    // FirstPoint plus PointCount must stay within Points.
    for (const ETISRoadSegRec& seg : in.roads.Segs) {
        for (int i = 0; i < seg.PointCount; ++i) {
            const ETISRoadPointRec& pt = in.roads.Points[static_cast<size_t>(seg.FirstPoint + i)];
            const QPointF px = t.ToPixelF(pt.Lat, pt.Lon);
            if (i == 0)
                roads.moveTo(px);
            else
                roads.lineTo(px);
        }
    }
    // The 5-pixel casing under the 3-pixel line leaves one dark pixel on each side. The whole
    // casing is drawn before any red, otherwise the edge of one road would cut across another at a
    // crossing.
    p.setPen(QPen(QColor(90, 0, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(roads);
    p.setPen(QPen(QColor(230, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(roads);
    p.restore();
}

// The title bar across the top and the SAMPLE DATA band across the bottom.
void DrawFrame(MapCanvas& canvas, const QString& title, const QString& note)
{
    // Runs last for each image, because the bar and the band must cover whatever map, roads or
    // labels reach into the top and bottom edges.
    QPainter& p = canvas.Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const int w = canvas.Width(), h = canvas.Height();
    p.fillRect(QRect(0, 0, w, kTitleHeight), QColor(255, 255, 255));
    p.setPen(QColor(0, 0, 0));
    p.drawLine(0, kTitleHeight, w, kTitleHeight);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(22);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(10, 4, w - 20, 28), Qt::AlignLeft | Qt::AlignVCenter, title);
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(13);
    p.setFont(small);
    p.drawText(QRect(10, 32, w - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, note);
    const QRect band(0, h - 30, w, 30);
    p.fillRect(band, QColor(200, 0, 0));
    p.setPen(QColor(255, 255, 255));
    // The painter holds its own copy of the font, so the new size takes effect only with the
    // setFont that follows.
    big.setPixelSize(18);
    p.setFont(big);
    p.drawText(band, Qt::AlignCenter, QStringLiteral("SAMPLE DATA - not for operational use"));
    p.restore();
}

// Draws a yellow sign with its label to the right: a triangle for gages, a circle for counties.
// The position is in canvas pixels, already transformed.
void Mark(MapCanvas& canvas, const QPointF& at, const QString& label, bool triangle)
{
    QPainter& p = canvas.Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(QColor(255, 220, 0));
    if (triangle) {
        const QPointF tri[3] = {at + QPointF(0, -11), at + QPointF(10, 7), at + QPointF(-10, 7)};
        p.drawPolygon(tri, 3);
    } else {
        p.drawEllipse(at, 9, 9);
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    // Measures the label first so that the backing fits its text. It starts 14 pixels to the
    // right, clear of the circle (radius 9) and the triangle (half width 10).
    const QRectF box = p.boundingRect(QRectF(at.x() + 14, at.y() - 10, 400, 20), Qt::AlignLeft, label);
    p.fillRect(box.adjusted(-3, -1, 3, 1), QColor(255, 255, 255, 220));
    p.drawText(box, Qt::AlignLeft, label);
    p.restore();
}

// Longitudes count positive to the west, so the left edge has the larger value: longitude 90 with
// a half width of 0.6 runs from 90.6 on the left to 89.4 on the right.
MapExtent Around(double lat, double lon, double halfLat, double halfLon)
{
    MapExtent e;
    e.TopLat = static_cast<float>(lat + halfLat);
    e.BottomLat = static_cast<float>(lat - halfLat);
    e.LeftLon = static_cast<float>(lon + halfLon);
    e.RightLon = static_cast<float>(lon - halfLon);
    return e;
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so a failed write
// leaves an earlier image as it was.
bool Save(const QImage& image, const QString& path, const char* format, int quality)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QImageWriter w(&f, format);
    w.setQuality(quality);
    w.setOptimizedWrite(true);
    if (!w.write(image.convertToFormat(QImage::Format_RGB888)))
        return false;
    return f.commit();
}

QString Trimmed(const QString& s)
{
    return s.trimmed();
}

// Draws both sheets and returns false as soon as one cannot be saved. The county record lies
// inside in.map.Counties, so that list must not change while the map is being drawn.
bool DrawCounty(Inputs& in, const CountyRec& c, const QString& outDir)
{
    const QString state = in.map.States[static_cast<size_t>(c.StateIdx)].StateName.trimmed();
    const QString kind =
        c.CountyCode.startsWith(QLatin1String("LA")) ? QStringLiteral("Parish") : QStringLiteral("County");
    const QString name = Trimmed(c.CountyName);
    // A name that already ends in the word is kept, so it does not appear twice.
    const QString shown = name.endsWith(kind) ? name : name + QLatin1Char(' ') + kind;
    // The maps centre on the mean of the county's five reference points; the
    // county is marked at its first one, which lies inside it.
    double lat = 0, lon = 0;
    for (int i = 0; i < 5; ++i) {
        lat += c.RefLat[static_cast<size_t>(i)] / 5.0;
        lon += c.RefLon[static_cast<size_t>(i)] / 5.0;
    }
    const QString note = QStringLiteral(
        "Roads: the SAMPLE ETIS network of the program folder (courses only rough). "
        "Base map: the program's shipped map.");
    // Sheet 1: the county close up.
    {
        MapCanvas canvas(kMapSize);
        DrawBase(canvas, in.map, Around(lat, lon, 0.45, 0.6));
        DrawWaterAndRoads(canvas, in, in.map.Transform);
        Mark(canvas, in.map.Transform.ToPixelF(c.RefLat[0], c.RefLon[0]), shown, false);
        DrawFrame(canvas, shown + QStringLiteral(", ") + state + QStringLiteral(" - Transp. Routes, sheet 1 of 2"),
                  note);
        if (!Save(canvas.Image(), QDir(outDir).filePath(c.CountyCode + QStringLiteral("T01.PNG")), "png", -1))
            return false;
    }
    // Sheet 2: the county on the map of its state.
    {
        // The limits start reversed so that the first point replaces all four. The county itself
        // is in the list, so at least one record matches its state.
        double top = -90, bottom = 90, left = 0, right = 360;
        for (const CountyRec& o : in.map.Counties) {
            if (o.StateIdx != c.StateIdx)
                continue;
            for (int i = 0; i < 5; ++i) {
                top = std::max(top, static_cast<double>(o.RefLat[static_cast<size_t>(i)]));
                bottom = std::min(bottom, static_cast<double>(o.RefLat[static_cast<size_t>(i)]));
                left = std::max(left, static_cast<double>(o.RefLon[static_cast<size_t>(i)]));
                right = std::min(right, static_cast<double>(o.RefLon[static_cast<size_t>(i)]));
            }
        }
        MapCanvas canvas(kMapSize);
        // The reference points are not the state's outline, so the map gets a margin of 15 percent
        // plus 0.3 degrees on each side. A span of 2 degrees gives 0.6, and so a half height of
        // 1.6. The fixed part keeps the extent from shrinking to nothing when the points lie close
        // together.
        const double padLat = 0.15 * (top - bottom) + 0.3, padLon = 0.15 * (left - right) + 0.3;
        DrawBase(
            canvas, in.map,
            Around((top + bottom) / 2, (left + right) / 2, (top - bottom) / 2 + padLat, (left - right) / 2 + padLon));
        DrawWaterAndRoads(canvas, in, in.map.Transform);
        // The pixel position is worked out again, since DrawBase has replaced the transform of
        // sheet 1.
        Mark(canvas, in.map.Transform.ToPixelF(c.RefLat[0], c.RefLon[0]), shown, false);
        DrawFrame(canvas, shown + QStringLiteral(", ") + state + QStringLiteral(" - Transp. Routes, sheet 2 of 2"),
                  note);
        if (!Save(canvas.Image(), QDir(outDir).filePath(c.CountyCode + QStringLiteral("T02.PNG")), "png", -1))
            return false;
    }
    return true;
}

// The trimmed gage identifier is both the label and the file name, so it must not be blank; main
// skips such records.
bool DrawGage(Inputs& in, const RiverGageRec& g, const QString& outDir)
{
    MapCanvas canvas(kGageSize);
    DrawBase(canvas, in.map, Around(g.GageLat, g.GageLon, 0.3, 0.4));
    DrawWaterAndRoads(canvas, in, in.map.Transform);
    Mark(canvas, in.map.Transform.ToPixelF(g.GageLat, g.GageLon), g.NWSId.trimmed(), true);
    DrawFrame(canvas, g.LocationName.trimmed(),
              QStringLiteral("A SAMPLE gage of the program folder at %1 N %2 W; rivers and lakes as the gage display "
                             "draws them.")
                  .arg(g.GageLat, 0, 'f', 2)
                  .arg(g.GageLon, 0, 'f', 2));
    return Save(canvas.Image(), QDir(outDir).filePath(g.NWSId.trimmed() + QStringLiteral(".jpg")), "jpeg", 85);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which chooses its platform when it is constructed. The
    // offscreen platform lets fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so 2 or 3 entries mean one or two folders.
    // Wrong usage exits with 2, later failures with 1.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: marovane-mapmaker <program folder> [<output folder>]\n");
        return 2;
    }
    const QString appDir = args[1];
    const QString outDir = args.size() == 3 ? args[2] : ResolveAppPath(appDir, QStringLiteral("maps"));
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(outDir));
        return 1;
    }
    Inputs in;
    if (!LoadInputs(appDir, in))
        return 1;
    int written = 0;
    // A county missing from the table ends the run, but images already written stay in the folder.
    // The search runs on after a match, so the last record with the code is the one used.
    for (const char* code : kCounties) {
        const CountyRec* found = nullptr;
        for (const CountyRec& c : in.map.Counties)
            if (c.CountyCode == QLatin1String(code))
                found = &c;
        if (found == nullptr) {
            std::fprintf(stderr, "county %s is not in ctyedges.dat\n", code);
            return 1;
        }
        if (!DrawCounty(in, *found, outDir)) {
            std::fprintf(stderr, "cannot write the maps of %s\n", code);
            return 1;
        }
        written += 2;
    }
    // Records with a blank identifier are passed over and not counted; they would have no name for
    // their file.
    for (const RiverGageRec& g : in.gages.RiverGages) {
        if (g.NWSId.trimmed().isEmpty())
            continue;
        if (!DrawGage(in, g, outDir)) {
            std::fprintf(stderr, "cannot write the map of gage %s\n", qPrintable(g.NWSId));
            return 1;
        }
        ++written;
    }
    // Reached only when every image was saved: two for each of the nine counties and one for each
    // named gage, so three gages give 18 + 3 = 21.
    std::printf("%s: %d images\n", qPrintable(outDir), written);
    return 0;
}
