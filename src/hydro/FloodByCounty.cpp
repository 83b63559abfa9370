/*
 * Turns the outlook's polygons into one category and label per county, then into rows for the
 * flood list. AssignFloodOutlookToCounties projects polygons and county reference points with the
 * same transform and tests them in pixels, writing to river.CountyFloods. FloodListRows reads that
 * table by the same county index, so it must run after the assignment and with the same county
 * table.
 */
#include "hydro/FloodByCounty.h"

#include "basemap/MapRegion.h"
#include "core/ItemReader.h"
#include "core/SampleMark.h"
#include "hydro/FloodOutlook.h"

void AssignFloodOutlookToCounties(RiverState& river, const MapTransform& t, const std::vector<CountyRec>& counties)
{
    FloodOutlook& o = river.Outlook;
    // Resizing keeps the entries already there, and the loop below only raises them. Results of an
    // earlier outlook therefore have to be cleared before this call, as LoadRFOFile does.
    if (river.CountyFloods.size() != counties.size())
        river.CountyFloods.resize(counties.size());
    o.PixelPoints.resize(o.Points.size());
    for (size_t i = 0; i < o.Points.size(); ++i)
        o.PixelPoints[i] = t.ToPixel(o.Points[i].Lat, o.Points[i].Lon);
    if (o.NoFlooding == -1)
        return;

    // Projected once for all polygons, as the points do not depend on the polygon.
    std::vector<std::array<QPoint, 5>> refs(counties.size());
    for (size_t k = 0; k < counties.size(); ++k)
        for (size_t p = 0; p < 5; ++p)
            refs[k][p] = t.ToPixel(counties[k].RefLat[p], counties[k].RefLon[p]);

    for (int j = 0; j < o.PolyCount(); ++j) {
        const int m = o.PointCounts[static_cast<size_t>(j)];
        const int s = o.Starts[static_cast<size_t>(j)];
        // Start and count must lie within the point array, since the region is built from a raw
        // pointer into it.
        if (m < 3 || s < 0 || s + m > static_cast<int>(o.PixelPoints.size()))
            continue;
        const MapRegion region = MapRegion::FromPolygon(&o.PixelPoints[static_cast<size_t>(s)], m, Qt::WindingFill);
        if (region.IsEmpty())
            continue;
        // A cheap test before the exact one; the extra pixel on each side keeps points on the edge
        // from being dropped by the box.
        const QRect box = region.BoundingRect().adjusted(-1, -1, 1, 1);
        const int16_t cat = o.Categories[static_cast<size_t>(j)];
        for (size_t k = 0; k < counties.size(); ++k) {
            CountyFlood& cf = river.CountyFloods[k];
            // An equal category does not replace the earlier one, so the first label stays.
            // Polygons of category 1 "A", 2 "B" and 2 "C" over one county leave 2 with "B".
            if (cat <= cf.FloodCategory)
                continue;
            for (const QPoint& p : refs[k]) {
                if (box.contains(p) && region.Contains(p)) {
                    cf.FloodCategory = cat;
                    cf.FloodLabel = FixedWidth(o.Labels[static_cast<size_t>(j)], 12);
                    break;
                }
            }
        }
    }
}

QString FloodThreatText(int category)
{
    static const char* const kTexts[] = {"Significant Flooding Possible", "Significant Flooding Likely",
                                         "Significant Flooding Imminent or Occurring"};
    return QLatin1String(kTexts[std::clamp(category, 1, 3) - 1]);
}

std::vector<FloodRow> FloodListRows(const RiverState& river, const std::vector<CountyRec>& counties,
                                    const std::vector<StateRec>& states, bool localOnly, const QColor& plainBack)
{
    std::vector<FloodRow> rows;
    // The shorter table sets the limit, so a county table not yet assigned to gives no rows for
    // its surplus counties.
    const size_t n = std::min(counties.size(), river.CountyFloods.size());
    for (size_t k = 0; k < n; ++k) {
        const CountyFlood& cf = river.CountyFloods[k];
        const CountyRec& c = counties[k];
        if (cf.FloodCategory <= 0 || (localOnly && c.IsLocal == 0))
            continue;
        FloodRow r;
        r.CountyIndex = static_cast<int>(k);
        // State indexes start at 1. An index outside the table gives two blanks, which keeps the
        // county names aligned.
        const QString code = c.StateIdx >= 1 && static_cast<size_t>(c.StateIdx) < states.size()
                                 ? states[static_cast<size_t>(c.StateIdx)].PostalCode
                                 : QString(2, QLatin1Char(' '));
        r.Cells[0] = code + QLatin1Char(' ') + FixedWidth(c.CountyName, 20);
        r.Cells[1] = FloodThreatText(cf.FloodCategory);
        r.Category = cf.FloodCategory;
        r.Cells[2] = FixedWidth(cf.FloodLabel, 12);
        switch (std::clamp<int>(cf.FloodCategory, 1, 3)) {
            case 3:
                r.Fore = Qt::white;
                r.Back = QColor(255, 0, 0);
                break;
            case 2:
                r.Fore = Qt::black;
                r.Back = QColor(0, 255, 255);
                break;
            default:
                r.Fore = Qt::black;
                r.Back = plainBack;
                break;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

QString FloodListCaption(const FloodOutlook& o)
{
    return SampleLead(o.Sample) +
           QStringLiteral("NWS River Flood Outlook (Composite from River Forecast Centers) Issued ") +
           FloodIssuedText(o);
}
