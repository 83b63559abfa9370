/*
 * Writes the clearance-time tables of a county as lines of text, starting from either its name or
 * a point on the map. ClearanceTimesAt finds the county and its state code, then hands them to
 * ClearanceTimesFor, which collects the matching locations. A failed lookup is not an error: it
 * passes on empty names, which lead to the explanatory note. FindClickedCounty is a separate test
 * that works on pixels and the five reference points alone.
 */
#include "evacuation/ClearanceTimeList.h"

#include <QPolygon>

#include "basemap/CountyOutline.h"
#include "core/NumberText.h"

namespace {

// 7.5 gives "07.50" and 12.25 gives "12.25"; a value of 100 or more takes six characters and
// pushes later columns to the right.
QString TwoDecimals(float v)
{
    // "00.00": at least two digits before the point, two after.
    return QStringLiteral("%1").arg(static_cast<double>(v), 5, 'f', 2, QLatin1Char('0'));
}

}  // namespace

int FindClickedCounty(const MapTransform& t, const std::vector<CountyRec>& counties, double lon, double lat)
{
    const QPoint click(t.RoundX(lon), t.RoundY(lat));
    for (size_t k = 0; k < counties.size(); ++k) {
        QPolygon poly;
        for (int p = 0; p < 5; ++p)
            poly << t.ToPixel(counties[k].RefLat[p], counties[k].RefLon[p]);
        // containsPoint closes the polygon itself, so the fifth point need not repeat the first.
        if (poly.containsPoint(click, Qt::WindingFill))
            return static_cast<int>(k);
    }
    return -1;
}

ClearanceTimeText ClearanceTimesFor(const EvacState& evac, const QString& st, const QString& name,
                                    const QString& infoAddress)
{
    ClearanceTimeText out;
    out.Caption = QStringLiteral("Clearance Times (hours) for ") + st + QLatin1Char(' ') + name;
    // Each label is 17 characters wide and each value takes 5 plus 2 blanks, so values start at
    // columns 17, 24, 31 and 38, right under the headings. A change to one width must be made in
    // the other.
    static const char* kLabels[] = {" Immediate       ", " Rapid           ", " Medium          ", " Slow            "};
    bool any = false;
    // The loop does not stop at a match: a county with several locations gets one block for each.
    for (const EvacLocRec& loc : evac.EvacLocs) {
        if (loc.LocState != st || loc.LocName != name)
            continue;
        any = true;
        QStringList& l = out.Lines;
        l << QStringLiteral(" COUNTY:  ") + st + QLatin1Char(' ') + name;
        l << QStringLiteral(" SCENARIO:  ") + loc.EvacType.leftJustified(50, QLatin1Char(' '));
        l << QStringLiteral(" ");
        // Categories are printed from 1, but the hours table counts them from 0, hence c - 1
        // below.
        for (int c = 1; c <= kStormCategories; ++c) {
            l << QStringLiteral(" SS CAT OF STORM:") + SignedNumText(c) + QStringLiteral("  Scenario:") +
                     loc.Scenario.leftJustified(10, QLatin1Char(' '));
            l << QString(25, QLatin1Char(' ')) + QStringLiteral(" OCCUPANCY");
            l << QString(16, QLatin1Char(' ')) + QStringLiteral(" Low    Med    High   Worst");
            l << QStringLiteral(" RESPONSE");
            for (int k = 0; k < kResponseClasses; ++k) {
                QString line = QString::fromLatin1(kLabels[k]);
                for (int j = 0; j < kOccupancyClasses; ++j) {
                    if (j > 0)
                        line += QStringLiteral("  ");
                    line += TwoDecimals(loc.ClearanceHours[k][j][c - 1]);
                }
                l << line;
            }
            l << QStringLiteral(" ");
        }
        l << QStringLiteral(" ");
        QString sep = QStringLiteral(" ");
        for (int i = 0; i < 25; ++i)
            sep += QStringLiteral(" - ");
        l << sep;
    }
    if (!any) {
        out.Lines << QStringLiteral(" No Evac Data File (plug-in) found for ")
                  << QStringLiteral(" ") + st + QLatin1Char(' ') + name
                  << QStringLiteral(" These plug-ins are available for counties near")
                  << QStringLiteral(" the coast which have a Hurricane Evacuation Study")
                  << QStringLiteral(" See ") + infoAddress + QStringLiteral(" for details");
    }
    return out;
}

ClearanceTimeText ClearanceTimesAt(const EvacState& evac, const PolySet& countyRings, const PolySet& countyLines,
                                   const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                                   double lon, double lat, const QString& infoAddress)
{
    QString st, name;
    const int k = CountyAtPoint(countyRings, countyLines, counties, lon, lat);
    if (k >= 0) {
        const int s = counties[static_cast<size_t>(k)].StateIdx;
        // A state index outside the table leaves the code empty while the name is still filled, so
        // locations that carry a state code will not match.
        if (s >= 0 && s < static_cast<int>(states.size()))
            st = states[static_cast<size_t>(s)].PostalCode;
        name = counties[static_cast<size_t>(k)].CountyName;
    }
    return ClearanceTimesFor(evac, st, name, infoAddress);
}
