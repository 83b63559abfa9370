#include "basemap/GeographyLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <utility>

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

// True when the bytes left can hold count records of itemsPerRecord items:
// every item takes one byte at least (an empty item and its comma), the
// last one of the file none. A count the file cannot hold is a damaged
// header, refused before anything is allocated for it.
bool FileCanHold(const ByteItemReader& r, int64_t count, int itemsPerRecord)
{
    return count * itemsPerRecord <= static_cast<int64_t>(r.BytesLeft()) + 1;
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
    // could hold is damaged, not a reason to ask for gigabytes.
    if (!FileCanHold(r, *pointCount, kind == GeoFileKind::CountyOutlines ? 4 : 3))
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
    if (!count || *count < 1 || *count > kMaxGeoRecords || !FileCanHold(r, *count, 5))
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
    // The land file is as large as the other four together: it and its grid
    // tables are read on a thread of their own meanwhile. The files are
    // independent, so the first that fails in the order above is the one
    // named, as when they are read one after another.
    std::future<std::optional<std::pair<PolySet, GridTables>>> landRead =
        std::async(std::launch::async, [&land, southPacific]() -> std::optional<std::pair<PolySet, GridTables>> {
            auto l = ReadGeoPolyFile(land, GeoFileKind::Polygons, true);
            if (!l)
                return std::nullopt;
            GridTables grid = DeriveGridTables(*l, southPacific);
            return std::make_pair(std::move(*l), std::move(grid));
        });
    auto w = ReadGeoPolyFile(water, GeoFileKind::Polygons, false);
    auto s = w ? ReadGeoPolyFile(states, GeoFileKind::Polygons, false) : std::nullopt;
    auto c =
        s ? ReadGeoPolyFile(counties, GeoFileKind::CountyOutlines, false, &set.CountyLineCountyCount) : std::nullopt;
    auto n = c ? ReadGeoNameFile(names) : std::nullopt;
    auto l = landRead.get();
    if (!l)
        return fail(land);
    if (!w)
        return fail(water);
    if (!s)
        return fail(states);
    if (!c)
        return fail(counties);
    if (!n)
        return fail(names);
    set.Land = std::move(l->first);
    set.Grid = std::move(l->second);
    set.Water = std::move(*w);
    set.States = std::move(*s);
    set.CountyLines = std::move(*c);
    set.PlaceNames = std::move(*n);
    return set;
}

bool InstallGeographySet(MapState& map, std::optional<GeographySet> set, const QString& failedPath, Reporter& reporter)
{
    if (!set) {
        reporter.Message(
            QStringLiteral("The file ") + failedPath + QStringLiteral(" could not be loaded or had errors"),
            MsgIcon::Exclamation);
        return false;
    }
    map.Geo = std::move(*set);
    map.BaseMapCached = 0;
    return true;
}

namespace {

bool LoadSet(MapState& map, const QString& appDir, Reporter& reporter, bool southPacific)
{
    QString failed;
    auto set = ReadGeographySet(appDir, southPacific, &failed);
    return InstallGeographySet(map, std::move(set), failed, reporter);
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

float Round2(double v)
{
    return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
}

// The grid lines of one direction, every 5 degrees from First to Last:
// parallels (the fixed coordinate is the latitude) or meridians.
struct GridLineSet {
    int First;
    int Last;
    bool FixedIsLat;
    // The stretch of the other coordinate each line spans.
    double Lo;
    double Hi;
    bool LoIsEdge;
};

// How many lines of the set lie below x: the lines an edge from x to y
// crosses (one end at or below the line's value, the other above it) are
// those from the lower count of its two ends up to the higher.
int LinesBelow(const GridLineSet& lines, int count, double x)
{
    const double r = (x - lines.First) * 0.2;
    if (!(r > 0))
        return 0;
    if (r >= count)
        return count;
    // r rounded down is the last line at or below x, or the next one when x
    // lies just below it (the product is rounded, never below a whole
    // number the quotient reaches): either way the lines below x are those
    // up to it, and it too when it lies below x.
    const int k = static_cast<int>(r);
    return k + (lines.First + 5 * k < x ? 1 : 0);
}

// The crossings of the land polygons' edges with each line of the sets, for
// each line in the order of the polygons and of their edges. One pass over
// the points serves every line.
std::vector<std::vector<std::vector<Crossing>>> CrossingsOf(const PolySet& land, const std::vector<GridLineSet>& sets)
{
    std::vector<std::vector<std::vector<Crossing>>> xs;
    std::vector<int> counts;
    for (const GridLineSet& lines : sets) {
        counts.push_back((lines.Last - lines.First) / 5 + 1);
        xs.emplace_back(static_cast<size_t>(counts.back()));
    }
    const auto fixed = [](const GridLineSet& lines, const MapPointRec& p) -> double {
        return lines.FixedIsLat ? p.Lat : p.Lon;
    };
    const auto other = [](const GridLineSet& lines, const MapPointRec& p) -> double {
        return lines.FixedIsLat ? p.Lon : p.Lat;
    };
    std::vector<int> belowFirst(sets.size()), belowA(sets.size());
    size_t at = 0;
    for (int polyCount : land.PolyCounts) {
        const size_t n = static_cast<size_t>(polyCount);
        if (n == 0)
            continue;
        for (size_t s = 0; s < sets.size(); ++s)
            belowFirst[s] = belowA[s] = LinesBelow(sets[s], counts[s], fixed(sets[s], land.Points[at]));
        for (size_t k = 0; k < n; ++k) {
            const MapPointRec& a = land.Points[at + k];
            const MapPointRec& b = land.Points[at + (k + 1) % n];
            for (size_t s = 0; s < sets.size(); ++s) {
                const GridLineSet& lines = sets[s];
                const int belowB = k + 1 < n ? LinesBelow(lines, counts[s], fixed(lines, b)) : belowFirst[s];
                if (belowB != belowA[s]) {
                    const double fa = fixed(lines, a), fb = fixed(lines, b);
                    const double oa = other(lines, a), ob = other(lines, b);
                    for (int i = std::min(belowA[s], belowB); i < std::max(belowA[s], belowB); ++i) {
                        const double t = (lines.First + 5 * i - fa) / (fb - fa);
                        xs[s][static_cast<size_t>(i)].push_back({oa + t * (ob - oa), fb > fa ? 1 : -1});
                    }
                }
                belowA[s] = belowB;
            }
        }
        at += n;
    }
    return xs;
}

// Water stretches of one line between lo and hi of the other coordinate,
// from the line's crossings with the land polygons' edges. Land is where the
// land polygons' winding number is not zero.
std::vector<GridInterval> WaterAlong(std::vector<Crossing> xs, double lo, double hi, bool loIsEdge)
{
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
    const std::vector<GridLineSet> parallels = southPacific ? std::vector<GridLineSet>{{-50, -5, true, 90, 255, true}}
                                                            : std::vector<GridLineSet>{{5, 50, true, 20, 255, true}};
    const std::vector<GridLineSet> meridians =
        southPacific ? std::vector<GridLineSet>{{185, 250, false, -55, 0, true}}
                     : std::vector<GridLineSet>{{50, 130, false, 0, 55, false}, {215, 250, false, 0, 55, false}};
    std::vector<GridLineSet> sets = parallels;
    sets.insert(sets.end(), meridians.begin(), meridians.end());
    std::vector<std::vector<std::vector<Crossing>>> xs = CrossingsOf(land, sets);
    GridTables t;
    for (size_t s = 0; s < sets.size(); ++s) {
        std::vector<GridLine>& out = sets[s].FixedIsLat ? t.Parallels : t.Meridians;
        for (size_t i = 0; i < xs[s].size(); ++i)
            out.push_back({sets[s].First + 5 * static_cast<int>(i),
                           WaterAlong(std::move(xs[s][i]), sets[s].Lo, sets[s].Hi, sets[s].LoIsEdge)});
    }
    return t;
}
