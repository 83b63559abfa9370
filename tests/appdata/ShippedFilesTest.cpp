// The program folder as shipped: every geography and reference file read
// through the program's own readers without a message, and a few facts
// checked against the public data the files were made from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPolygonF>
#include <QTextStream>

#include "appdata/CorpusBreakpoints.h"
#include "basemap/CountyConfig.h"
#include "basemap/CountyOutline.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"

namespace {

QString AppDir()
{
    return testsupport::SourceAppDir();
}

QString AppFile(const QString& name)
{
    return AppDir() + QLatin1Char('/') + name;
}

// ---------------------------------------------------------------- geography

TEST(ShippedGeography, BothSetsLoadWithoutMessage)
{
    struct Case {
        bool southPacific;
        int minLand;
    };
    for (const Case c : {Case{false, 1000}, Case{true, 300}}) {
        SCOPED_TRACE(c.southPacific ? "South Pacific set" : "standard set");
        MapState map;
        RecordingReporter reporter;
        const bool ok =
            c.southPacific ? LoadSPacMapFiles(map, AppDir(), reporter) : LoadMapFiles(map, AppDir(), reporter);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(map.Geo.Land.PolyCount(), c.minLand);
        EXPECT_GE(map.Geo.Water.PolyCount(), 1);
        EXPECT_GE(map.Geo.States.PolyCount(), 1);
        EXPECT_GE(map.Geo.CountyLines.PolyCount(), 1000);
        EXPECT_FALSE(map.Geo.PlaceNames.empty());
        // No edge runs the long way round the globe (a polygon crossing the
        // Greenwich seam of west-positive longitudes drew a band across the map).
        for (const PolySet* set : {&map.Geo.Land, &map.Geo.Water, &map.Geo.States}) {
            for (size_t i = 1; i < set->Points.size(); ++i) {
                if (set->Points[i].Int1 != 0)
                    continue;
                ASSERT_LT(std::abs(set->Points[i].Lon - set->Points[i - 1].Lon), 120.0f)
                    << "edge ending at point " << i;
            }
        }
        for (const MapPointRec& p : map.Geo.Land.Points) {
            ASSERT_GE(p.Lon, 0.0f);
            ASSERT_LT(p.Lon, 360.0f);
            ASSERT_GE(p.Lat, c.southPacific ? -57.0f : -2.0f);
            ASSERT_LE(p.Lat, c.southPacific ? 2.0f : 57.0f);
        }
    }
}

TEST(ShippedGeography, NamesCoverStatesCountiesAndCities)
{
    const auto names = ReadGeoNameFile(AppFile(QStringLiteral("names.dat")));
    ASSERT_TRUE(names.has_value());
    const auto table = ReadCtyEdges(AppFile(QStringLiteral("ctyedges.dat")));
    ASSERT_TRUE(table.has_value());
    std::map<int, int> perType;
    QSet<QString> texts;
    for (const PlaceNameRec& n : *names) {
        ASSERT_GE(n.Type, 1);
        ASSERT_LE(n.Type, 5);
        ++perType[n.Type];
        texts.insert(QString(n.Name).trimmed());
    }
    EXPECT_EQ(perType[3], static_cast<int>(table->Counties.size()));
    EXPECT_GE(perType[1], 40);  // the states of the map
    EXPECT_GE(perType[2], 30);  // countries and seas
    EXPECT_GE(perType[4], 60);
    EXPECT_GE(perType[5], 40);
    for (const char* must : {"FLORIDA", "MEXICO", "CUBA", "GULF OF MEXICO", "Miami", "New Orleans", "Miami-Dade",
                             "Terrebonne", "Key West", "Cameron"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(must))) << must;
}

// ---------------------------------------------------------------- county table

// Counties and county equivalents of the covered states in the Census 2017
// boundaries the table was made from (Virginia's independent cities count as
// counties).
const std::map<QString, int>& CensusCountyCounts()
{
    static const std::map<QString, int> counts = {
        {"TX", 254}, {"LA", 64}, {"MS", 82}, {"AL", 67}, {"FL", 67}, {"GA", 159}, {"SC", 46}, {"NC", 100},
        {"VA", 133}, {"MD", 24}, {"DC", 1},  {"DE", 3},  {"PA", 67}, {"NJ", 21},  {"NY", 62}, {"CT", 8},
        {"RI", 5},   {"MA", 14}, {"NH", 10}, {"ME", 16}, {"HI", 5},  {"PR", 78},  {"VI", 3},
    };
    return counts;
}

TEST(ShippedCountyTable, CountsPerStateMatchTheCensus)
{
    const auto table = ReadCtyEdges(AppFile(QStringLiteral("ctyedges.dat")));
    ASSERT_TRUE(table.has_value());
    std::map<QString, int> perState;
    std::set<QString> codes;
    for (const CountyRec& c : table->Counties) {
        ASSERT_GE(c.StateIdx, 1);
        ASSERT_LT(c.StateIdx, static_cast<int>(table->States.size()));
        const StateRec& st = table->States[c.StateIdx];
        // Risk profiles, shelters and raster maps compare the code's first two
        // characters with the state's postal code.
        EXPECT_EQ(c.CountyCode.left(2), st.PostalCode) << c.CountyCode.toStdString();
        EXPECT_EQ(c.CountyCode.size(), 5);
        EXPECT_TRUE(codes.insert(c.CountyCode).second) << "duplicate " << c.CountyCode.toStdString();
        EXPECT_FALSE(c.CountyName.trimmed().isEmpty());
        ++perState[st.PostalCode];
    }
    EXPECT_EQ(perState, CensusCountyCounts());
    EXPECT_TRUE(codes.count(QStringLiteral("FL086")));
}

struct Outline {
    std::vector<std::vector<std::pair<double, double>>> Rings;
};

// Even-odd test over all rings of the county (islands and holes alike).
bool Inside(const Outline& o, double lat, double lon)
{
    bool in = false;
    for (const auto& r : o.Rings) {
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const auto [yi, xi] = r[i];
            const auto [yj, xj] = r[j];
            if ((yi > lat) != (yj > lat) && lon < xi + (lat - yi) * (xj - xi) / (yj - yi))
                in = !in;
        }
    }
    return in;
}

std::map<QString, Outline> ReadCheckOutlines()
{
    std::map<QString, Outline> out;
    QFile f(QStringLiteral(MAROVANE_APPDATA_TEST_DIR "/county_outlines.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList c = line.split(QLatin1Char(','));
        if (c.size() != 4)
            continue;
        Outline& o = out[c[0]];
        const int ring = c[1].toInt();
        if (static_cast<int>(o.Rings.size()) <= ring)
            o.Rings.resize(ring + 1);
        o.Rings[ring].push_back({c[2].toDouble(), c[3].toDouble()});
    }
    return out;
}

TEST(ShippedCountyTable, ReferencePointsLieInsideTheCountysOwnOutline)
{
    const auto table = ReadCtyEdges(AppFile(QStringLiteral("ctyedges.dat")));
    ASSERT_TRUE(table.has_value());
    const auto outlines = ReadCheckOutlines();
    ASSERT_TRUE(outlines.count(QStringLiteral("FL086"))) << "Miami-Dade's outline is missing from the check data";
    for (const auto& [code, outline] : outlines) {
        const CountyRec* county = nullptr;
        for (const CountyRec& c : table->Counties)
            if (c.CountyCode == code)
                county = &c;
        ASSERT_NE(county, nullptr) << code.toStdString();
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(Inside(outline, county->RefLat[k], county->RefLon[k]))
                << code.toStdString() << " point " << k << " at " << county->RefLat[k] << ", " << county->RefLon[k];
    }
    // The five points are spread over the county, not piled on one spot.
    for (const CountyRec& c : table->Counties) {
        if (c.CountyCode != QLatin1String("FL086"))
            continue;
        float latMin = 90, latMax = -90;
        for (float lat : c.RefLat) {
            latMin = std::min(latMin, lat);
            latMax = std::max(latMax, lat);
        }
        EXPECT_GT(latMax - latMin, 0.2f);
    }
}

// Fault: counties.dat gives each border with the first county that has it,
// so the later county's own polylines do not join and "which county is
// here" missed most counties (Mobile County was three pieces closed by
// chords, its main one 30.32..30.68 N, which leaves out the city). Every
// place of names.dat, at the position names.dat stores, lies in the county
// the Census outlines put it in (or in none of the table), found as the
// program finds it: the county rings of ctyrings.dat.
TEST(ShippedCountyTable, EveryPlaceLiesInTheCountyOfTheSourceOutlines)
{
    MapState map;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadMapFiles(map, AppDir(), reporter));
    const std::optional<CountyTable> table = ReadCountyTable(AppDir());
    ASSERT_TRUE(table.has_value());
    EXPECT_FALSE(table->RingsDamaged);
    EXPECT_GT(table->Rings.PolyCount(), static_cast<int>(table->Counties.size()));
    QFile f(QStringLiteral(MAROVANE_APPDATA_TEST_DIR "/place_counties.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    size_t i = 0;
    int inCounty = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList c = line.split(QLatin1Char(','));
        ASSERT_EQ(c.size(), 4) << line.toStdString();
        ASSERT_LT(i, map.Geo.PlaceNames.size());
        const PlaceNameRec& place = map.Geo.PlaceNames[i++];
        ASSERT_EQ(place.Name.trimmed(), c[0].trimmed()) << "names.dat and the check data list the same places";
        ASSERT_NEAR(place.Lat, c[1].toDouble(), 1e-4) << line.toStdString();
        ASSERT_NEAR(place.Lon, c[2].toDouble(), 1e-4) << line.toStdString();
        const int k = CountyAtPoint(table->Rings, map.Geo.CountyLines, table->Counties, place.Lon, place.Lat);
        const QString got = k >= 0 ? table->Counties[static_cast<size_t>(k)].CountyCode : QString();
        EXPECT_EQ(got, c[3]) << place.Name.trimmed().toStdString() << " at " << place.Lat << ", " << place.Lon;
        inCounty += c[3].isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(i, map.Geo.PlaceNames.size()) << "every place of names.dat is checked";
    EXPECT_GT(inCounty, 1000);
}

// ---------------------------------------------------------------- reference tables

const QStringList& ProbSiteNames()
{
    static const QStringList names = {
        "BROWNSVILLE TX",  "CORPUSCHRISTI TX", "PORT O CONNOR TX", "FREEPORT TX",      "GALVESTON TX",
        "PORT ARTHUR TX",  "NEW IBERIA LA",    "NEW ORLEANS LA",   "BURAS LA",         "GULFPORT MS",
        "MOBILE AL",       "PENSACOLA FL",     "PANAMA CITY FL",   "APALACHICOLA FL",  "ST MARKS FL",
        "CEDAR KEY FL",    "TAMPA FL",         "VENICE FL",        "FT MYERS FL",      "MARCO ISLAND FL",
        "KEY WEST FL",     "MARATHON FL",      "MIAMI FL",         "W PALM BEACH FL",  "FT PIERCE FL",
        "COCOA BEACH FL",  "DAYTONA BEACH FL", "JACKSONVILLE FL",  "SAVANNAH GA",      "CHARLESTON SC",
        "MYRTLE BEACH SC", "WILMINGTON NC",    "MOREHEAD CITY NC", "CAPE HATTERAS NC", "NORFOLK VA",
        "OCEAN CITY MD",   "ATLANTIC CITY NJ", "NEW YORK CITY NY", "MONTAUK POINT NY", "PROVIDENCE RI",
        "NANTUCKET MA",    "HYANNIS MA",       "BOSTON MA",        "PORTLAND ME",      "BAR HARBOR ME",
        "EASTPORT ME",     "ST JOHN NB",       "MONCTON NB",       "YARMOUTH NS",      "HALIFAX NS",
        "SABLE ISLAND NS", "SYDNEY NS",        "EDDY POINT NS",    "PTX BASQUES NFLD", "BURGEO NFLD",
        "ILE ST PIERRE",   "CAPE RACE NFLD",   "HIBERNIA OILFLD",  "SAN JUAN PR",      "PONCE PR",
        "ST CROIX VI",     "ST THOMAS VI",     "BERMUDA",
    };
    return names;
}

TEST(ShippedReferenceTables, LoadWithoutMessage)
{
    ReferenceTables tables;
    RecordingReporter reporter;
    EXPECT_TRUE(LoadReferenceTables(AppDir(), tables, reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(ProbSiteNames().size(), 63);
    for (int k = 1; k <= 63; ++k) {
        const ProbSiteRec& s = tables.ProbSites[k];
        EXPECT_EQ(s.Name.trimmed(), ProbSiteNames()[k - 1]) << "site " << k;
        EXPECT_EQ(s.Name.size(), kProbSiteNameWidth);
        EXPECT_GT(s.Lat, 17.0f);
        EXPECT_LT(s.Lat, 48.0f);
        EXPECT_GT(s.Lon, 48.0f);
        EXPECT_LT(s.Lon, 98.0f);
    }
    // Sites the advisories' probability tables put at known places.
    struct Known {
        int site;
        float lat, lon;
    };
    for (const Known k : {Known{23, 25.77f, 80.19f}, Known{8, 29.95f, 90.07f}, Known{63, 32.30f, 64.78f}}) {
        EXPECT_NEAR(tables.ProbSites[k.site].Lat, k.lat, 0.05f) << k.site;
        EXPECT_NEAR(tables.ProbSites[k.site].Lon, k.lon, 0.05f) << k.site;
    }

    ASSERT_GE(tables.WarnPointCount(), 200);
    std::map<int, int> perArea;
    for (int k = 1; k <= tables.WarnPointCount(); ++k) {
        const WarnPointRec& w = tables.WarnPoints[k];
        SCOPED_TRACE(w.Name.toStdString());
        // Every breakpoint has its own coast segment, so its area is the one
        // the table gives it and it can carry a stripe.
        ASSERT_GT(w.FirstCoastPt, 0);
        ASSERT_GE(w.LastCoastPt, w.FirstCoastPt);
        ASSERT_LT(w.LastCoastPt, static_cast<int>(tables.CoastPoints.size()));
        const CoastPointRec& first = tables.CoastPoints[w.FirstCoastPt];
        EXPECT_TRUE(first.Kind == 1 || first.Kind == 2);
        EXPECT_EQ(first.PointCount, w.LastCoastPt - w.FirstCoastPt + 1);
        ++perArea[w.Area];
    }
    for (int area = 0; area < kWarnAreaCount; ++area)
        EXPECT_GT(perArea[area], 0) << "area " << area;
}

// Breakpoint ordinals count along the coast in the order warnings run, and
// a stripe between two breakpoints of one coast follows unbroken coast
// points: a stand-alone segment slipped into the run would end the stripe
// there.
TEST(ShippedReferenceTables, CoastsRunInWarningOrderWithoutBreaks)
{
    ReferenceTables tables;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadReferenceTables(AppDir(), tables, reporter));
    auto find = [&](const char* name) {
        for (int k = 1; k <= tables.WarnPointCount(); ++k)
            if (tables.WarnPoints[k].Name.trimmed() == QLatin1String(name))
                return k;
        return 0;
    };
    // Area ordinal of breakpoint k: its rank among the breakpoints of its area.
    auto ordinal = [&](int k) {
        int n = 0;
        for (int j = 1; j <= k; ++j)
            n += tables.WarnPoints[j].Area == tables.WarnPoints[k].Area ? 1 : 0;
        return n;
    };
    struct Stretch {
        const char* from;
        const char* to;
        int area;
    };
    const Stretch stretches[] = {
        {"MOUTH OF THE RIO GRANDE", "MORGAN CITY LA", 0},
        {"MORGAN CITY LA", "DESTIN FL", 0},
        {"DESTIN FL", "FLAMINGO FL", 0},
        {"FLORIDA CITY FL", "JUPITER INLET FL", 0},
        {"JUPITER INLET FL", "CAPE HATTERAS NC", 0},
        {"CAPE HATTERAS NC", "EASTPORT ME", 0},
        {"KEY WEST FL", "OCEAN REEF FL", 0},
        {"CABO ENGANO", "S DR/HAITI BORDER", 1},
        {"MOUTH OF RIO GRANDE MX", "CANCUN", 2},
        {"SALINA CRUZ", "MAZATLAN", 3},
    };
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(std::string(s.from) + " to " + s.to);
        const int a = find(s.from), b = find(s.to);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        EXPECT_EQ(tables.WarnPoints[a].Area, s.area);
        EXPECT_EQ(tables.WarnPoints[b].Area, s.area);
        EXPECT_LT(ordinal(a), ordinal(b));
        const int c1 = tables.WarnPoints[a].FirstCoastPt, c2 = tables.WarnPoints[b].FirstCoastPt;
        ASSERT_LT(c1, c2);
        const int kind = tables.CoastPoints[c1].Kind;
        for (int c = c1; c <= c2; ++c)
            ASSERT_EQ(tables.CoastPoints[c].Kind, kind) << "coast point " << c;
    }
    EXPECT_EQ(ordinal(find("MOUTH OF THE RIO GRANDE")), 1);
}

namespace {

// The shipped land outline as polygons in degrees, with their edges in
// buckets of a quarter degree for the distance to the nearest shore.
class Shores {
public:
    void AddLand(const PolySet& set) { Add(set, land_); }
    void AddWater(const PolySet& set) { Add(set, water_); }

    // Land: inside a land polygon and not inside a lake or bay of water.dat.
    bool IsLand(double lat, double lon) const { return Inside(land_, lat, lon) && !Inside(water_, lat, lon); }

    // Degrees (latitude degrees, longitudes scaled by the cosine) from the
    // point to the nearest shore edge of either file, up to limit.
    double ShoreDistance(double lat, double lon, double limit) const
    {
        const double k = std::cos(lat * M_PI / 180.0);
        double best = limit;
        for (int cy = Cell(lat - limit); cy <= Cell(lat + limit); ++cy)
            for (int cx = Cell(lon - limit / k); cx <= Cell(lon + limit / k); ++cx) {
                const auto it = edges_.find({cy, cx});
                if (it == edges_.end())
                    continue;
                for (const Edge& e : it->second) {
                    const double ay = e.a.y() - lat, ax = (e.a.x() - lon) * k;
                    const double dy = e.b.y() - e.a.y(), dx = (e.b.x() - e.a.x()) * k;
                    const double ll = dy * dy + dx * dx;
                    const double t = ll == 0 ? 0 : std::clamp(-(ay * dy + ax * dx) / ll, 0.0, 1.0);
                    best = std::min(best, std::hypot(ay + dy * t, ax + dx * t));
                }
            }
        return best;
    }

private:
    struct Poly {
        std::vector<QPointF> pts;  // x = longitude west, y = latitude
        QRectF box;
    };
    struct Edge {
        QPointF a, b;
    };
    static int Cell(double deg) { return static_cast<int>(std::floor(deg / 0.25)); }
    void Add(const PolySet& set, std::vector<Poly>& into)
    {
        size_t at = 0;
        for (int n : set.PolyCounts) {
            Poly p;
            for (int i = 0; i < n; ++i, ++at)
                p.pts.emplace_back(set.Points[at].Lon, set.Points[at].Lat);
            QPolygonF poly(QList<QPointF>(p.pts.begin(), p.pts.end()));
            p.box = poly.boundingRect();
            for (size_t i = 0; i < p.pts.size(); ++i) {
                const Edge e{p.pts[i], p.pts[(i + 1) % p.pts.size()]};
                for (int cy = Cell(std::min(e.a.y(), e.b.y())); cy <= Cell(std::max(e.a.y(), e.b.y())); ++cy)
                    for (int cx = Cell(std::min(e.a.x(), e.b.x())); cx <= Cell(std::max(e.a.x(), e.b.x())); ++cx)
                        edges_[{cy, cx}].push_back(e);
            }
            into.push_back(std::move(p));
        }
    }
    static bool Inside(const std::vector<Poly>& polys, double lat, double lon)
    {
        bool in = false;  // even-odd over every polygon: holes and islands in lakes alike
        for (const Poly& p : polys) {
            if (lon < p.box.left() || lon > p.box.right() || lat < p.box.top() || lat > p.box.bottom())
                continue;
            for (size_t i = 0, j = p.pts.size() - 1; i < p.pts.size(); j = i++) {
                const QPointF& a = p.pts[i];
                const QPointF& b = p.pts[j];
                if ((a.y() > lat) != (b.y() > lat) && lon < (b.x() - a.x()) * (lat - a.y()) / (b.y() - a.y()) + a.x())
                    in = !in;
            }
        }
        return in;
    }

    std::vector<Poly> land_, water_;
    std::map<std::pair<int, int>, std::vector<Edge>> edges_;
};

double Nm(double lat1, double lon1, double lat2, double lon2)
{
    const double k = std::cos((lat1 + lat2) / 2 * M_PI / 180.0);
    return 60.0 * std::hypot(lat2 - lat1, (lon2 - lon1) * k);
}

}  // namespace

// A watch or warning is drawn as a stripe through the points of each
// breakpoint's segment, one straight step after another: a step may cross a
// bay mouth, a sound or an inlet, but a step over land paints the warning
// across the parishes behind the coast (a Katrina stripe from the Pearl's
// mouth down to the delta's marsh and back drew an X over St. Bernard).
// Every step of every segment is followed in quarter-mile samples over the
// shipped land outline (land.dat, less the lakes and bays of water.dat).
// Land within 0.6 nm of a shore is the coast's own width at the outline's
// 1:10,000,000 scale, where a straight step between two points on the coast
// cuts the corner of a cape or a spit; beyond that, a step may run over at
// most 1 nm of land, as where it crosses the tip of a sandspit or a barrier
// island at a bay mouth in one or two samples. A step that went round a
// peninsula or up a sound runs over miles of it.
TEST(ShippedReferenceTables, NoStepOfACoastSegmentCrossesLand)
{
    constexpr double kCoastWidthDeg = 0.01;  // about 0.6 nm
    constexpr double kBayMouthLandNm = 1.0;  // land a step may cross beyond that
    constexpr double kSampleNm = 0.25;
    ReferenceTables tables;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadReferenceTables(AppDir(), tables, reporter));
    const auto land = ReadGeoPolyFile(AppFile(QStringLiteral("land.dat")), GeoFileKind::Polygons, true);
    const auto water = ReadGeoPolyFile(AppFile(QStringLiteral("water.dat")), GeoFileKind::Polygons, false);
    ASSERT_TRUE(land && water);
    Shores shores;
    shores.AddLand(*land);
    shores.AddWater(*water);

    QStringList over;
    int steps = 0;
    for (int k = 1; k <= tables.WarnPointCount(); ++k) {
        const WarnPointRec& w = tables.WarnPoints[k];
        for (int c = w.FirstCoastPt; c > 0 && c < w.LastCoastPt; ++c, ++steps) {
            const CoastPointRec& a = tables.CoastPoints[c];
            const CoastPointRec& b = tables.CoastPoints[c + 1];
            const double length = Nm(a.Lat, a.Lon, b.Lat, b.Lon);
            const int n = std::max(1, static_cast<int>(std::ceil(length / kSampleNm)));
            double run = 0, longest = 0;
            for (int i = 1; i < n; ++i) {
                const double t = static_cast<double>(i) / n;
                const double lat = a.Lat + (b.Lat - a.Lat) * t, lon = a.Lon + (b.Lon - a.Lon) * t;
                const bool overLand =
                    shores.ShoreDistance(lat, lon, kCoastWidthDeg) >= kCoastWidthDeg && shores.IsLand(lat, lon);
                run = overLand ? run + length / n : 0;
                longest = std::max(longest, run);
            }
            if (longest > kBayMouthLandNm)
                over << QStringLiteral("%1: %2N %3W to %4N %5W, %6 nm of land in a %7-nm step")
                            .arg(w.Name.trimmed())
                            .arg(a.Lat)
                            .arg(a.Lon)
                            .arg(b.Lat)
                            .arg(b.Lon)
                            .arg(longest, 0, 'f', 1)
                            .arg(length, 0, 'f', 1);
        }
    }
    EXPECT_GT(steps, 10000);
    EXPECT_TRUE(over.isEmpty()) << over.size() << " steps over land:\n"
                                << over.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

TEST(ShippedReferenceTables, EveryBreakpointOfTheCorpusAdvisoriesIsPresent)
{
    REQUIRE_CORPUS();
    ReferenceTables tables;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadReferenceTables(AppDir(), tables, reporter));
    QSet<QString> keys;
    for (int k = 1; k <= tables.WarnPointCount(); ++k)
        keys.insert(appdata::PlaceKey(tables.WarnPoints[k].Name.trimmed()));

    // Wordings that name a breakpoint by another form than its own name.
    static const QList<QPair<QString, QStringList>> wordings = {
        {"BORDER WITH HAITI", {"S DR/HAITI BORDER"}},
        {"BORDER WITH THE DOMINICAN REPUBLIC", {"N DR/HAITI BORDER"}},
        {"DOMINICAN REPUBLIC-HAITI BORDER", {"S DR/HAITI BORDER", "N DR/HAITI BORDER"}},
        {"ENTIRE COAST OF THE HAITI", {"N DR/HAITI BORDER", "S DR/HAITI BORDER"}},
        {"NORTHERN HAITI/DOMINICAN REPUBLIC BORDER", {"N DR/HAITI BORDER"}},
        {"NORTHERN BORDER OF THE DOMINICAN REPUBLIC", {"N DR/HAITI BORDER"}},
        {"SOUTHERN BORDER OF HAITI", {"S DR/HAITI BORDER"}},
        {"TIDAL POTOMAC SOUTH OF COBB ISLAND", {"TIDAL POTOMAC", "COBB ISLAND MD"}},
        {"PAMLICO AND ALBEMARLE SOUNDS", {"PAMLICO SOUND", "ALBEMARLE SOUND"}},
        {"ALBEMARLE AND PAMLICO SOUNDS", {"PAMLICO SOUND", "ALBEMARLE SOUND"}},
        {"WEST END OF THE SEVEN MILE BRIDGE", {"SEVEN MILE BRIDGE FL"}},
        {"GRAND BAHAMA AND ABACOS ISLANDS", {"GRAND BAHAMA", "ABACOS"}},
        {"GRAND BAHAMA AND THE ABACOS ISLANDS", {"GRAND BAHAMA", "ABACOS"}},
        {"SOUTHEASTERN BAHAMAS AND THE TURKS AND CAICOS ISLANDS", {"SOUTHEASTERN BAHAMAS", "TURKS AND CAICOS ISLANDS"}},
        {"ST. MARTIN AND ST. BARTHELEMY", {"ST MARTIN", "ST BARTHELEMY"}},
        {"FLORIDA-ALABAMA BORDER", {"ALABAMA/FLORIDA BORDER"}},
        {"CHINCOTEAGUE VIRGINA", {"CHINCOTEAGUE VA"}},  // as one advisory spells it
    };
    QHash<QString, QStringList> aliases;
    for (const auto& [wording, names] : wordings)
        aliases.insert(appdata::PlaceKey(wording), names);
    auto known = [&](const QString& text) {
        const QString key = appdata::PlaceKey(text);
        if (keys.contains(key))
            return true;
        const auto a = aliases.constFind(key);
        if (a != aliases.constEnd()) {
            for (const QString& n : *a)
                if (!keys.contains(appdata::PlaceKey(n)))
                    return false;
            return true;
        }
        return false;
    };

    // A list of places ("PUERTO RICO...VIEQUES AND CULEBRA") is known when
    // each of its places is.
    std::function<bool(const QString&)> knownList = [&](const QString& text) {
        if (known(text))
            return true;
        const QStringList parts = appdata::SplitPlaceList(text);
        if (parts.size() > 1 || (parts.size() == 1 && parts[0] != text)) {
            bool all = true;
            for (const QString& p : parts)
                all = all && knownList(p);
            return all;
        }
        if (text.contains(QLatin1String(" AND "))) {
            bool all = true;
            for (const QString& p : text.split(QStringLiteral(" AND ")))
                all = all && known(p);
            return all;
        }
        return false;
    };

    QStringList missing;
    int named = 0;
    QDirIterator it(testsupport::CorpusDir() + QStringLiteral("/advisories"), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = QString::fromLatin1(testsupport::ReadAll(path));
        for (const QString& place : appdata::PlacesOfAdvisory(text)) {
            ++named;
            if (known(place))
                continue;
            if (!knownList(place))
                missing << place + QStringLiteral("  (") + QFileInfo(path).fileName() + QLatin1Char(')');
        }
    }
    missing.removeDuplicates();
    EXPECT_GT(named, 500);
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " not in warnloc2.dat:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- text form

TEST(ShippedFiles, AreWindowsTextWithCrLfLineEnds)
{
    const QStringList files = QDir(AppDir()).entryList({QStringLiteral("*.dat")}, QDir::Files);
    for (const char* must : {"land.dat", "water.dat", "states.dat", "counties.dat", "names.dat", "landspac.dat",
                             "statspac.dat", "namespac.dat", "ctyedges.dat", "problocs.dat", "warnloc2.dat"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(must))) << must;
    for (const QString& name : files) {
        const QByteArray bytes = testsupport::ReadAll(AppFile(name));
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
                ADD_FAILURE() << name.toStdString() << ": bare line feed at byte " << i;
                break;
            }
            // Bytes Windows-1252 leaves undefined never appear.
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
                ADD_FAILURE() << name.toStdString() << ": byte " << int(b) << " at " << i;
                break;
            }
        }
    }
}

}  // namespace
