/*
 * Groups the flat point lists of a PolySet by county and tests map points against the resulting
 * rings. PartsByCounty does the splitting and JoinIntoRings chains loose polylines end to end;
 * CountyOutlineRings returns that result for one county. CountyAtPoint uses both helpers with
 * InsideRings, joining only for counties that have no ready ring. ReadCountyRingFile checks a ring
 * set against the size of the county table, because the county index is the only link between the
 * two. Nothing is kept between calls.
 */
#include "basemap/CountyOutline.h"

#include <cmath>
#include <map>

#include <QFileInfo>
#include <QPolygonF>

#include "basemap/GeographyLoader.h"

namespace {

// The file gives joined polyline ends with four decimals.
bool SamePoint(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) < 1e-3 && std::fabs(a.y() - b.y()) < 1e-3;
}

using Part = std::vector<QPointF>;

// The polylines of every county, by county index.
std::map<int, std::vector<Part>> PartsByCounty(const PolySet& lines)
{
    std::map<int, std::vector<Part>> out;
    size_t start = 0;
    for (int count : lines.PolyCounts) {
        if (count <= 0 || start + static_cast<size_t>(count) > lines.Points.size())
            break;  // counts that do not fit the points: nothing more is trusted
        Part part;
        part.reserve(static_cast<size_t>(count));
        for (size_t i = start; i < start + static_cast<size_t>(count); ++i)
            part.emplace_back(lines.Points[i].Lon, lines.Points[i].Lat);
        // The first point's Int1 files the whole polyline; the Int1 of its later points is not
        // looked at.
        out[lines.Points[start].Int1].push_back(std::move(part));
        start += static_cast<size_t>(count);
    }
    return out;
}

// Grows one path at a time from the first piece left, at either end, until a full scan finds no
// piece that fits. Each join changes an end of the path, so the scan starts again from the first
// piece.
std::vector<Part> JoinIntoRings(std::vector<Part> left)
{
    std::vector<Part> rings;
    while (!left.empty()) {
        Part path = std::move(left.front());
        left.erase(left.begin());
        bool grown = true;
        while (grown && !left.empty() && !path.empty()) {
            grown = false;
            for (size_t k = 0; k < left.size(); ++k) {
                Part& p = left[k];
                if (p.empty()) {
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                    grown = true;
                    break;
                }
                if (SamePoint(p.front(), path.back())) {
                    // The shared point is skipped so that it appears once: path A B with piece B C
                    // gives A B C. The other three cases do the same, reversing the piece where
                    // needed.
                    path.insert(path.end(), p.begin() + 1, p.end());
                } else if (SamePoint(p.back(), path.back())) {
                    path.insert(path.end(), p.rbegin() + 1, p.rend());
                } else if (SamePoint(p.back(), path.front())) {
                    path.insert(path.begin(), p.begin(), p.end() - 1);
                } else if (SamePoint(p.front(), path.front())) {
                    path.insert(path.begin(), p.rbegin(), p.rend() - 1);
                } else {
                    continue;
                }
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                grown = true;
                break;
            }
        }
        if (path.size() >= 3)
            rings.push_back(std::move(path));
    }
    return rings;
}

}  // namespace

std::vector<std::vector<QPointF>> CountyOutlineRings(const PolySet& countyLines, int county)
{
    auto parts = PartsByCounty(countyLines);
    auto it = parts.find(county);
    if (it == parts.end())
        return {};
    return JoinIntoRings(std::move(it->second));
}

// All rings are counted together, so a point in a hole crosses both outlines and comes out as
// outside.
bool InsideRings(const std::vector<std::vector<QPointF>>& rings, double lon, double lat)
{
    bool inside = false;
    for (const Part& ring : rings) {
        const size_t n = ring.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const QPointF& a = ring[i];
            const QPointF& b = ring[j];
            // One end must be above lat and the other not, which skips level edges, so the
            // division below never meets zero, and counts a vertex lying at lat once. For a square
            // from 0 to 10 and the point (4, 5), only the side at x = 10 lies beyond it: one
            // crossing, inside.
            if ((a.y() > lat) != (b.y() > lat)) {
                const double x = a.x() + (lat - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                if (lon < x)
                    inside = !inside;
            }
        }
    }
    return inside;
}

int CountyAtPoint(const PolySet& countyRings, const PolySet& countyLines, const std::vector<CountyRec>& counties,
                  double lon, double lat)
{
    // The rings of ctyrings.dat are whole already; only counties.dat's
    // polylines need joining.
    std::map<int, std::vector<Part>> rings = PartsByCounty(countyRings);
    std::map<int, std::vector<Part>> parts = PartsByCounty(countyLines);
    const int count = static_cast<int>(counties.size());
    for (int k = 0; k < count; ++k) {
        if (auto r = rings.find(k); r != rings.end()) {
            if (InsideRings(r->second, lon, lat))
                return k;
            // A county with ready rings is settled by them alone; its polylines are not tried.
            continue;
        }
        auto it = parts.find(k);
        if (it != parts.end() && InsideRings(JoinIntoRings(it->second), lon, lat))
            return k;
    }
    for (int k = 0; k < count; ++k) {
        if (rings.count(k) != 0 || parts.count(k) != 0)
            continue;
        QPolygonF sketch;
        for (int p = 0; p < 5; ++p)
            sketch << QPointF(counties[static_cast<size_t>(k)].RefLon[p], counties[static_cast<size_t>(k)].RefLat[p]);
        if (sketch.containsPoint(QPointF(lon, lat), Qt::WindingFill))
            return k;
    }
    return -1;
}

std::optional<PolySet> ReadCountyRingFile(const QString& path, int countyCount)
{
    if (!QFileInfo::exists(path))
        return PolySet{};
    int32_t fileCounties = 0;
    std::optional<PolySet> set = ReadGeoPolyFile(path, GeoFileKind::CountyOutlines, false, &fileCounties);
    // With another county count the indices could point at the wrong counties, so the whole set is
    // refused.
    if (!set || fileCounties != countyCount)
        return std::nullopt;
    for (const MapPointRec& p : set->Points)
        if (p.Int1 < 0 || p.Int1 >= countyCount)
            return std::nullopt;
    for (int n : set->PolyCounts)
        if (n < 3)
            return std::nullopt;
    return set;
}
