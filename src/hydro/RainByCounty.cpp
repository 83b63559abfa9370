/*
 * Finds how much rain the forecast gives each county and words the result for the rain list.
 * IsInQPFPolygon writes the amounts into the counties' RainAmounts and RainListRows reads them
 * from there, so the test must run after a load and before the rows are built. Amounts are whole
 * hundredths of an inch throughout and become text only in the cells. Headings and caption depend
 * on the forecast alone.
 */
#include "hydro/RainByCounty.h"

#include "basemap/MapRegion.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"

namespace {

QString Amount(int hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

int ContourHundredths(const QPFContour& c)
{
    // Rounded, not cut: 0.29 times 100 is slightly below 29 in binary, and a bare cast would give
    // 28.
    return static_cast<int>(RoundHalfEven(LegacyVal(c.Label) * 100.0));
}

}  // namespace

void IsInQPFPolygon(QPFForecast& f, const MapTransform& t, std::vector<CountyRec>& counties)
{
    // Kept parallel to Points, so a contour's Start and PointCount address the same outline in
    // both.
    f.ContourPixels.resize(f.Points.size());
    for (size_t i = 0; i < f.Points.size(); ++i)
        f.ContourPixels[i] = t.ToPixel(f.Points[i].Lat, f.Points[i].Lon);

    // The reference points in pixels, once for all contours.
    std::vector<std::array<QPoint, 5>> refs(counties.size());
    for (size_t k = 0; k < counties.size(); ++k)
        for (size_t p = 0; p < 5; ++p)
            refs[k][p] = t.ToPixel(counties[k].RefLat[p], counties[k].RefLon[p]);

    for (const QPFContour& c : f.Contours) {
        // The polygon is built from a bare pointer and a count, so the span must lie wholly inside
        // the pixel array.
        if (c.PointCount < 3 || c.Start < 0 || c.Start + c.PointCount > static_cast<int>(f.ContourPixels.size()))
            continue;
        // Day is used as an index into RainAmounts below.
        if (c.Day < 1 || c.Day > 3)
            continue;
        const MapRegion region =
            MapRegion::FromPolygon(&f.ContourPixels[static_cast<size_t>(c.Start)], c.PointCount, Qt::WindingFill);
        // An outline can shrink to no area at the map's scale; it then covers no county.
        if (region.IsEmpty())
            continue;
        // A cheap first look; the margin keeps edge pixels for the exact test.
        const QRect box = region.BoundingRect().adjusted(-1, -1, 1, 1);
        const int v = ContourHundredths(c);
        for (size_t k = 0; k < counties.size(); ++k) {
            int16_t& amount = counties[k].RainAmounts[static_cast<size_t>(c.Day)];
            // Keeps the largest value whatever the file order: a county inside both the 0.25 and
            // the 1.00 contour ends at 100. It also spares the point tests where nothing could
            // change.
            if (v <= amount)
                continue;
            for (const QPoint& p : refs[k]) {
                if (box.contains(p) && region.Contains(p)) {
                    // One reference point inside is enough. The cap keeps the value within the
                    // 16-bit field.
                    amount = static_cast<int16_t>(std::min(v, 32767));
                    break;
                }
            }
        }
    }
}

QString RainClassText(int v)
{
    QString range;
    // A value is the lower end of its class and the range names the upper end, so 1 reads "0.01 to
    // 0.25 Inches ". Zero has no upper end.
    switch (v) {
        case 0:
            break;
        case 1:
            range = QStringLiteral(" to 0.25");
            break;
        case 25:
            range = QStringLiteral(" to 0.50");
            break;
        case 50:
            range = QStringLiteral(" to 1.00");
            break;
        case 100:
            range = QStringLiteral(" to 1.50");
            break;
        case 150:
            range = QStringLiteral(" to 2.00");
            break;
        default:
            // Classes from two inches up are taken as one inch wide: 400 gives "4.00 to 5.00".
            range = QStringLiteral(" to ") + Amount(v + 100);
            break;
    }
    return Amount(v) + range + QStringLiteral(" Inches ");
}

QString RainTotalText(int t)
{
    // The total adds the lower ends of the day classes, hence "or more".
    return Amount(t) + QStringLiteral(" Inches or more");
}

std::vector<RainRow> RainListRows(const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                                  bool localOnly, const QColor& plainBack)
{
    std::vector<RainRow> rows;
    for (size_t i = 0; i < counties.size(); ++i) {
        const CountyRec& c = counties[i];
        const auto& a = c.RainAmounts;
        if (a[1] <= 0 && a[2] <= 0 && a[3] <= 0)
            continue;
        if (localOnly && c.IsLocal == 0)
            continue;
        RainRow r;
        // Counties are skipped above, so a row's position does not tell its county; the index
        // does.
        r.CountyIndex = static_cast<int>(i);
        // State indices count from 1. Two blanks stand in for an index outside the table and keep
        // the names aligned.
        const QString postal = c.StateIdx >= 1 && c.StateIdx < static_cast<int>(states.size())
                                   ? states[static_cast<size_t>(c.StateIdx)].PostalCode
                                   : QString(2, QLatin1Char(' '));
        // The name is padded or cut to exactly 20 characters.
        r.Cells[0] = postal + QLatin1Char(' ') + c.CountyName.leftJustified(20, QLatin1Char(' '), true);
        // An int, since three 16-bit amounts can add up to more than 16 bits hold.
        int total = 0;
        for (size_t d = 1; d <= 3; ++d) {
            r.Cells[d] = RainClassText(a[d]);
            r.Amounts[d] = a[d];
            total += a[d];
        }
        r.Cells[4] = RainTotalText(total);
        r.Amounts[4] = total;
        // Tested from the highest limit down, each limit belonging to its own colour: days of 100,
        // 150 and 100 add up to 350, which is yellow.
        if (total >= 500) {
            r.Fore = Qt::white;
            r.Back = QColor(255, 0, 0);
        } else if (total >= 300) {
            r.Fore = Qt::black;
            r.Back = QColor(255, 255, 0);
        } else if (total >= 100) {
            r.Fore = Qt::black;
            r.Back = QColor(0, 255, 255);
        } else {
            r.Fore = Qt::black;
            r.Back = plainBack;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

std::array<QString, 4> RainListHeadings(const QPFForecast& f)
{
    std::array<QString, 4> h;
    if (f.IssueDate.isEmpty()) {
        for (size_t i = 1; i <= 3; ++i)
            h[i] = f.ValidTexts[i];
        return h;
    }
    for (size_t i = 0; i <= 3; ++i) {
        const QDateTime& t = f.DayEndTimes[i];
        // A time that is not valid leaves its heading empty.
        if (!t.isValid())
            continue;
        QString date = i == 0 ? QStringLiteral("  ") + t.toString(QStringLiteral("MM/dd/yyyy"))
                              : QStringLiteral("Day %1  ").arg(i) + t.toString(QStringLiteral("MM/dd/yy"));
        while (date.endsWith(QLatin1Char(' ')))
            date.chop(1);
        h[i] = date + QStringLiteral("  ") + t.toString(QStringLiteral("HH")) + f.DayEndLabels[i].left(1);
    }
    return h;
}

QString RainListCaption(const QString& h0, bool sample)
{
    // h0 is entry 0 of RainListHeadings and brings its own leading blanks; without an issue date
    // it is empty.
    return SampleLead(sample) + QStringLiteral("NOAA H.P.C. Rainfall Forecast in inches issued ") + h0 +
           QStringLiteral(" for 24 hour periods ending at..");
}

QString RainLocationsHeading(int rows)
{
    return QStringLiteral("Locations (") + QString::number(rows) + QLatin1Char(')');
}
