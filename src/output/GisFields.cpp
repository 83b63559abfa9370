/*
 * Builds the list of exportable map fields as display text, then turns a chosen entry back into an
 * export kind and a proposed file name by searching that text for key phrases. The wording
 * produced by GisFieldEntries and the keys in ChooseGisField must therefore change together.
 * Nothing is kept between calls: hour, rain day and wind speeds in the proposed name come from the
 * inputs passed with the choice, so these should be the ones the list was built from. The path and
 * filter functions share one numbering of the three formats.
 */
#include "output/GisFields.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace {

// Whole miles per hour, used for both the entry text and the proposed name so that the two agree:
// 100 kt gives 115.08, hence 115.
int Mph(int kt)
{
    return static_cast<int>(RoundHalfEven(kt * 1.1508));
}

// Carries no storm name, unlike the other map-mode entries; "MEOW" is the word ChooseGisField
// finds it by. Basin 3 with 100 kt and 15 kt reads "Gulf MEOW - 115 mph max wind, 17 mph fwd speed
// (polygons)".
QString EnvelopeEntry(const GisFieldInputs& in)
{
    const QString region = in.MEOWBasin == 1   ? QStringLiteral("NorthEast")
                           : in.MEOWBasin == 2 ? QStringLiteral("SouthEast")
                           : in.MEOWBasin == 3 ? QStringLiteral("Gulf")
                                               : QString();
    return region + QStringLiteral(" MEOW - ") + QString::number(Mph(in.MEOWMaxWind)) +
           QStringLiteral(" mph max wind, ") + QString::number(Mph(in.MEOWFwdSpeed)) +
           QStringLiteral(" mph fwd speed (polygons)");
}

// The envelope is drawn only while one is chosen: a storm-file load clears
// the choice, and an export of nothing would never complete.
bool EnvelopeOffered(const GisFieldInputs& in)
{
    return in.EnvelopeLayers && in.MEOWBasin >= 1 && in.MEOWBasin <= 3;
}

}  // namespace

QStringList GisFieldEntries(const GisFieldInputs& in)
{
    QStringList list;
    const QString& s = in.StormName;
    // The flag counts as set at -1. Hidden storm plots drop the track entries and whatever the
    // display mode would add, while the rainfall and flood entries below are still offered.
    if (in.StormPlotsHidden != -1) {
        list << s + QStringLiteral(" - Forecasted storm track from current advisory (points & lines)")
             << s + QStringLiteral(" - Past storm track from all advisories (points & lines)")
             << s + QStringLiteral(" - Past storm track plus forecasted storm track (points & lines)");
        const QString hour = QString::number(in.DisplayHour);
        switch (in.DisplayMode) {
            case 1:
            case 2:
                // At 33 knots or less the entry is left out; 34 is the first value that offers it.
                if (in.MaxWindAtHour > 33)
                    list << s + QStringLiteral(" - Wind ranges from hr ") + hour +
                                QStringLiteral(" of current advisory (polygons)");
                break;
            case 3:
                list << s + QStringLiteral(" - Wind swath from current advisory (polygons)");
                break;
            case 4:
                if (EnvelopeOffered(in))
                    list << EnvelopeEntry(in);
                break;
            case 6:
                if (!in.ConeLayers)
                    break;
                // Ellipse mode gives one hour's figure, otherwise the swath is listed. Both lead
                // to kind 6, but the words "ellipse" and "swath" decide whether the proposed name
                // carries the hour.
                if (in.ErrorEllipseMode == -1)
                    list << s +
                                (in.ErrorPlusWinds == -1
                                     ? QStringLiteral(" - Average error ellipse plus winds from hour ")
                                     : QStringLiteral(" - Average error ellipse from hour ")) +
                                hour +
                                (in.ErrorPlusWinds == -1 ? QStringLiteral(" of current advisory (polygons)")
                                                         : QStringLiteral(" of current advisory (polygon)"));
                else
                    list << s + (in.ErrorPlusWinds == -1
                                     ? QStringLiteral(
                                           " - Average error swath plus winds from current advisory (polygons)")
                                     : QStringLiteral(" - Average error swath from current advisory (polygon)"));
                break;
            case 7:
                if (in.ConeLayers)
                    list << s + QStringLiteral(" - Average error swath from current advisory (polygon)");
                // Mode 7 can list the cone and the envelope together, so each is tested on its
                // own.
                if (EnvelopeOffered(in))
                    list << EnvelopeEntry(in);
                break;
            default:
                break;
        }
    }
    if (in.RainAndFloodLayers && in.RainDayShown > 0)
        list << QStringLiteral("HPC rainfall forecast - Day ") + QString::number(in.RainDayShown) +
                    QStringLiteral(" (polygons)");
    if (in.RainAndFloodLayers && in.FloodOutlookShown == -1)
        list << QStringLiteral("NWS river flood outlook (polygons)");
    return list;
}

GisFieldChoice ChooseGisField(const QString& entry, const GisFieldInputs& in)
{
    const QString hour = QString::number(in.DisplayHour);
    struct Key {
        const char* text;
        int kind;
        QString name;
        bool latest;
    };
    // Searched from the top, first hit wins. Hour 36 proposes "windhr36", and an envelope of 100
    // kt and 15 kt proposes "mew11517". Only the two past-track keys ask for the latest advisory.
    const Key keys[] = {
        {"Wind ranges", 4, QStringLiteral("windhr") + hour, false},
        {"error swath", 6, QStringLiteral("error"), false},
        {"HPC", 8, QStringLiteral("rainday") + QString::number(in.RainDayShown), false},
        {"NWS", 9, QStringLiteral("flood"), false},
        {"Wind swath", 5, QStringLiteral("windswath"), false},
        {"MEOW", 7,
         QStringLiteral("mew") + QString::number(Mph(in.MEOWMaxWind)) + QString::number(Mph(in.MEOWFwdSpeed)), false},
        {"ellipse", 6, QStringLiteral("error") + hour, false},
        {"Forecasted storm track", 1, in.StormName, false},
        {"Past storm track from", 2, in.StormName, true},
        {"Past storm track plus", 3, in.StormName, true},
    };
    // Case matters: the "Past storm track plus forecasted storm track" entry would otherwise match
    // the earlier key "Forecasted storm track" and export as kind 1 instead of 3.
    for (const Key& k : keys)
        if (entry.contains(QLatin1String(k.text), Qt::CaseSensitive))
            return {k.kind, k.name, k.latest};
    return {};
}

QString GisExportFilePath(const QString& chosen, int filterIndex)
{
    QString name = chosen;
    while (!name.isEmpty() && name.back() == ' ')
        name.chop(1);
    if (name.isEmpty())
        return {};
    const QString ext = filterIndex == 2   ? QStringLiteral("mif")
                        : filterIndex == 3 ? QStringLiteral("gen")
                                           : QStringLiteral("shp");
    // Dots in folder names must not count, so the search starts after the last separator of either
    // style; without one, lastIndexOf gives -1 and it starts at 0. With filter 2,
    // "maps.old/track.v2.txt" becomes "maps.old/track.mif".
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const int dot = name.indexOf('.', slash + 1);
    return (dot < 0 ? name + '.' : name.left(dot + 1)) + ext;
}

// Pairs of description and pattern split by bars; their order must match the filterIndex values in
// GisExportFilePath.
QString GisExportFilter()
{
    return QStringLiteral(
        "ArcGIS shapefile format (*.shp)|*.shp|MapInfo data interchange format (*.mif)|*.mif|ArcInfo "
        "GEN format (*.gen)|*.gen");
}
