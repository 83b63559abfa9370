#include "basemap/GeographyLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDir>

#include "basemap/MapBoundaries.h"
#include "basemap/MapState.h"
#include "core/AppPaths.h"
#include "core/ByteItemReader.h"
#include "core/Reporter.h"

namespace {

std::optional<float> ReadFloat(ByteItemReader& r)
{
    auto v = r.Real();
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return static_cast<float>(*v);
}

QString PadName(const QString& text, int width)
{
    QString s = text.left(width);
    if (s.size() < width)
        s += QString(width - s.size(), QLatin1Char(' '));
    return s;
}

}  // namespace

std::optional<PolySet> ReadGeoPolyFile(const QString& path, GeoFileKind kind, bool isLand, int32_t* countyCount)
{
    auto reader = ByteItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ByteItemReader& r = *reader;
    if (kind == GeoFileKind::CountyOutlines) {
        auto cc = r.Int32();
        if (!cc)
            return std::nullopt;
        if (countyCount)
            *countyCount = *cc;
    }
    const auto polyCount = r.Int32();
    const auto pointCount = r.Int32();
    if (!polyCount || !pointCount || *polyCount < 1 || *pointCount < 1)
        return std::nullopt;
    if (isLand ? *polyCount > kMaxGeoRecords : *pointCount > kMaxGeoRecords)
        return std::nullopt;
    if (*polyCount > *pointCount)
        return std::nullopt;
    // Land files may hold many points; a header claiming more than the file
    // could hold (two items per point at least) is damaged, not a reason to
    // ask for gigabytes.
    if (*pointCount > 50'000'000)
        return std::nullopt;

    PolySet set;
    set.Points.resize(static_cast<size_t>(*pointCount));
    set.PolyCounts.reserve(static_cast<size_t>(*polyCount));
    int current = 0;
    for (int i = 0; i < *pointCount; ++i) {
        MapPointRec& p = set.Points[static_cast<size_t>(i)];
        const auto lat = ReadFloat(r);
        const auto lon = ReadFloat(r);
        const auto a = r.Int16();
        if (!lat || !lon || !a)
            return std::nullopt;
        p.Lat = *lat;
        p.Lon = *lon;
        p.Int1 = *a;
        int16_t start = *a;
        if (kind == GeoFileKind::CountyOutlines) {
            const auto b = r.Int16();
            if (!b)
                return std::nullopt;
            p.Int2 = *b;
            start = *b;
        }
        if (start != 0) {
            if (i > 0)
                set.PolyCounts.push_back(current);
            if (static_cast<int>(set.PolyCounts.size()) >= *polyCount)
                return std::nullopt;  // more start flags than the header's count
            current = 0;
        } else if (i == 0) {
            return std::nullopt;  // the first point must begin a polygon
        }
        ++current;
        if (current > kMaxPolyPoints)
            return std::nullopt;
    }
    set.PolyCounts.push_back(current);
    if (static_cast<int>(set.PolyCounts.size()) != *polyCount)
        return std::nullopt;
    set.Pixels.assign(set.Points.size(), QPoint());
    return set;
}

std::optional<std::vector<PlaceNameRec>> ReadGeoNameFile(const QString& path)
{
    auto reader = ByteItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ByteItemReader& r = *reader;
    const auto count = r.Int32();
    if (!count || *count < 1 || *count > kMaxGeoRecords)
        return std::nullopt;
    std::vector<PlaceNameRec> names(static_cast<size_t>(*count));
    for (PlaceNameRec& n : names) {
        const auto type = r.Int16();
        const auto abbrev = r.Int16();
        const auto name = r.Text();
        const auto lat = ReadFloat(r);
        const auto lon = ReadFloat(r);
        if (!type || !abbrev || !name || !lat || !lon)
            return std::nullopt;
        n.Type = *type;
        n.AbbrevFlag = *abbrev;
        n.Name = PadName(*name, 20);
        n.Lat = *lat;
        n.Lon = *lon;
    }
    return names;
}

std::optional<GeographySet> ReadGeographySet(const QString& appDir, bool southPacific, QString* failedPath)
{
    const QString land = ResolveAppPath(appDir, southPacific ? "landspac.dat" : "land.dat");
    const QString water = ResolveAppPath(appDir, "water.dat");
    const QString states = ResolveAppPath(appDir, southPacific ? "statspac.dat" : "states.dat");
    const QString counties = ResolveAppPath(appDir, "counties.dat");
    const QString names = ResolveAppPath(appDir, southPacific ? "namespac.dat" : "names.dat");

    GeographySet set;
    set.SouthPacific = southPacific;
    auto fail = [&](const QString& path) -> std::optional<GeographySet> {
        if (failedPath)
            *failedPath = QDir::toNativeSeparators(path);
        return std::nullopt;
    };
    auto l = ReadGeoPolyFile(land, GeoFileKind::Polygons, true);
    if (!l)
        return fail(land);
    set.Land = std::move(*l);
    auto w = ReadGeoPolyFile(water, GeoFileKind::Polygons, false);
    if (!w)
        return fail(water);
    set.Water = std::move(*w);
    auto s = ReadGeoPolyFile(states, GeoFileKind::Polygons, false);
    if (!s)
        return fail(states);
    set.States = std::move(*s);
    auto c = ReadGeoPolyFile(counties, GeoFileKind::CountyOutlines, false, &set.CountyLineCountyCount);
    if (!c)
        return fail(counties);
    set.CountyLines = std::move(*c);
    auto n = ReadGeoNameFile(names);
    if (!n)
        return fail(names);
    set.PlaceNames = std::move(*n);
    set.Grid = DeriveGridTables(set.Land, southPacific);
    return set;
}

namespace {

bool LoadSet(MapState& map, const QString& appDir, Reporter& reporter, bool southPacific)
{
    QString failed;
    auto set = ReadGeographySet(appDir, southPacific, &failed);
    if (!set) {
        reporter.Message(QStringLiteral("The file ") + failed + QStringLiteral(" could not be loaded or had errors"),
                         MsgIcon::Exclamation);
        return false;
    }
    map.Geo = std::move(*set);
    map.BaseMapCached = 0;
    return true;
}

}  // namespace

bool LoadMapFiles(MapState& map, const QString& appDir, Reporter& reporter)
{
    return LoadSet(map, appDir, reporter, false);
}

bool LoadSPacMapFiles(MapState& map, const QString& appDir, Reporter& reporter)
{
    return LoadSet(map, appDir, reporter, true);
}

void ApplyBasinGeography(MapState& map, int basin, const QString& appDir, Reporter& reporter)
{
    // The set in memory follows the basin: the South Pacific set for basin
    // 5, the standard set for the others. Between two other basins nothing
    // is read; nor at the first call before anything is loaded, when start-up
    // reads the set itself.
    const bool loaded = map.Geo.Land.PointCount() > 0;
    const bool south = basin == 5;
    if (south && !(loaded && map.Geo.SouthPacific))
        LoadSPacMapFiles(map, appDir, reporter);
    else if (!south && (loaded ? map.Geo.SouthPacific : map.AppliedBasin == 5))
        LoadMapFiles(map, appDir, reporter);
    ApplyBasinZoomLimits(map, basin);
    map.AppliedBasin = basin;
}

// --- grid tables ---------------------------------------------------------------

namespace {

struct Crossing {
    double at;
    int dir;
};

struct PolyRange {
    double Low;
    double High;
};

// The latitude and longitude ranges of each land polygon.
struct PolyRanges {
    std::vector<PolyRange> Lat;
    std::vector<PolyRange> Lon;
};

PolyRanges RangesOf(const PolySet& land)
{
    PolyRanges r;
    r.Lat.reserve(land.PolyCounts.size());
    r.Lon.reserve(land.PolyCounts.size());
    size_t at = 0;
    for (int count : land.PolyCounts) {
        PolyRange lat{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        PolyRange lon = lat;
        for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
            const MapPointRec& p = land.Points[at + k];
            lat = {std::min<double>(lat.Low, p.Lat), std::max<double>(lat.High, p.Lat)};
            lon = {std::min<double>(lon.Low, p.Lon), std::max<double>(lon.High, p.Lon)};
        }
        r.Lat.push_back(lat);
        r.Lon.push_back(lon);
        at += static_cast<size_t>(count);
    }
    return r;
}

float Round2(double v)
{
    return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
}

// Water stretches of the line where the coordinate `fixedIsLat ? lat : lon`
// equals value, between lo and hi of the other coordinate. Land is where the
// land polygons' winding number is not zero.
std::vector<GridInterval> WaterAlong(const PolySet& land, const PolyRanges& ranges, bool fixedIsLat, double value,
                                     double lo, double hi, bool loIsEdge)
{
    std::vector<Crossing> xs;
    size_t at = 0;
    size_t poly = 0;
    for (int count : land.PolyCounts) {
        const size_t n = static_cast<size_t>(count);
        // An edge crosses the line when one end lies at or below the value
        // and the other above it; a polygon wholly on one side has no such
        // edge, and most of the land polygons are small islands far from
        // any one grid line.
        const PolyRange& r = (fixedIsLat ? ranges.Lat : ranges.Lon)[poly++];
        if (!(r.Low <= value && r.High > value)) {
            at += n;
            continue;
        }
        for (size_t k = 0; k < n; ++k) {
            const MapPointRec& a = land.Points[at + k];
            const MapPointRec& b = land.Points[at + (k + 1) % n];
            const double fa = fixedIsLat ? a.Lat : a.Lon, fb = fixedIsLat ? b.Lat : b.Lon;
            const double oa = fixedIsLat ? a.Lon : a.Lat, ob = fixedIsLat ? b.Lon : b.Lat;
            if ((fa <= value && fb > value) || (fb <= value && fa > value)) {
                const double t = (value - fa) / (fb - fa);
                xs.push_back({oa + t * (ob - oa), fb > fa ? 1 : -1});
            }
        }
        at += n;
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.at < q.at; });
    std::vector<GridInterval> out;
    int winding = 0;
    double waterStart = lo;
    bool inWater = true;
    // Crossings below lo set the winding at lo.
    size_t i = 0;
    for (; i < xs.size() && xs[i].at <= lo; ++i)
        winding += xs[i].dir;
    inWater = winding == 0;
    for (; i < xs.size() && xs[i].at < hi; ++i) {
        winding += xs[i].dir;
        const bool water = winding == 0;
        if (water == inWater)
            continue;
        if (water) {
            waterStart = xs[i].at;
        } else if (xs[i].at > waterStart) {
            out.push_back({Round2(waterStart), Round2(xs[i].at), waterStart == lo && loIsEdge, false});
        }
        inWater = water;
    }
    if (inWater)
        out.push_back({Round2(waterStart), Round2(hi), waterStart == lo && loIsEdge, true});
    // Stretches shorter than the two-decimal resolution are slivers between
    // two coastline points, not sea.
    out.erase(std::remove_if(out.begin(), out.end(), [](const GridInterval& g) { return g.High - g.Low < 0.01f; }),
              out.end());
    return out;
}

}  // namespace

GridTables DeriveGridTables(const PolySet& land, bool southPacific)
{
    GridTables t;
    const PolyRanges ranges = RangesOf(land);
    if (!southPacific) {
        for (int lat = 5; lat <= 50; lat += 5)
            t.Parallels.push_back({lat, WaterAlong(land, ranges, true, lat, 20, 255, true)});
        for (int lon = 50; lon <= 130; lon += 5)
            t.Meridians.push_back({lon, WaterAlong(land, ranges, false, lon, 0, 55, false)});
        for (int lon = 215; lon <= 250; lon += 5)
            t.Meridians.push_back({lon, WaterAlong(land, ranges, false, lon, 0, 55, false)});
    } else {
        for (int lat = -50; lat <= -5; lat += 5)
            t.Parallels.push_back({lat, WaterAlong(land, ranges, true, lat, 90, 255, true)});
        for (int lon = 185; lon <= 250; lon += 5)
            t.Meridians.push_back({lon, WaterAlong(land, ranges, false, lon, -55, 0, true)});
    }
    return t;
}
