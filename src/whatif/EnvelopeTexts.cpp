/*
 * Builds the wording of the envelope displays and lists from a contour class, a region code and
 * whole-knot figures. Two small selectors map a class or region to its text and give an empty
 * string for anything else, so a caption with an unknown region still comes out, just without the
 * name. The captions convert knots to mph themselves, so callers pass knots throughout.
 */
#include "whatif/EnvelopeTexts.h"

#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "whatif/WindEnvelopeData.h"

namespace {

// The position in the list is the class number, so the order of the texts carries meaning. A class
// beyond the end of a list gives an empty text, so adding a class means extending each list passed
// here.
QString Pick(int k, std::initializer_list<const char*> texts)
{
    if (k < 1 || k > static_cast<int>(texts.size()))
        return QString();
    return QString::fromLatin1(*(texts.begin() + (k - 1)));
}

// The arguments run northeast, southeast, Gulf. All three are plain strings, so a swapped pair
// would compile and mislabel the regions.
QString ByBasin(int basin, const char* ne, const char* se, const char* gulf)
{
    return basin == kMEOWNortheast   ? QString::fromLatin1(ne)
           : basin == kMEOWSoutheast ? QString::fromLatin1(se)
           : basin == kMEOWGulf      ? QString::fromLatin1(gulf)
                                     : QString();
}

}  // namespace

int KnotsToMph(int knots)
{
    // For example, 105 kt gives 120.83 and so 121 mph, and 12 kt gives 13.81 and so 14 mph.
    return static_cast<int>(RoundHalfEven(knots * 1.1508));
}

QString MEOWNumberField(int value, int width)
{
    // Putting width blanks in front guarantees enough characters for the cut from the right, so
    // the result has exactly width characters. A number with more digits than that loses its
    // leading ones without notice.
    return (QString(width, QLatin1Char(' ')) + SignedNumText(value)).right(width);
}

QString MEOWLegendLabel(int contour)
{
    return Pick(contour,
                {">34Kt(39mph)", ">50Kt(58mph)", ">64kt(74mph)", ">80Kt(92mph)", ">95Kt(109mph)", ">110kt(127mph)"});
}

QString MEOWGisLabel(int contour)
{
    return Pick(contour, {"39", "58", "74", "92", "109", "127"});
}

QString MEOWRegionTitle(int basin)
{
    return ByBasin(basin, "Northeast US Approach", "Southeast US Approach", "Gulf Coast Approach");
}

QString MEOWRegionWord(int basin)
{
    return ByBasin(basin, "N.E.US", "S.E.US", "GULF");
}

QString MEOWApproachName(int basin)
{
    return ByBasin(basin, "NE US Approach", "SE US Approach", "Gulf Approach");
}

QString MEOWCaptionText(int basin, int maxWind, int fwdSpeed)
{
    // The numbers are not padded to a fixed width here, so the caption's length varies with their
    // digits, and the sign blank adds to the blank already in the text before them.
    return QStringLiteral("Decay Model Max Envelope Of Wind- ") + MEOWRegionTitle(basin) + QStringLiteral(" ") +
           QStringLiteral("    Max Wind ") + SignedNumText(maxWind) + QStringLiteral("kt (") +
           SignedNumText(KnotsToMph(maxWind)) + QStringLiteral("mph)  Forward Speed ") + SignedNumText(fwdSpeed) +
           QStringLiteral("kt (") + SignedNumText(KnotsToMph(fwdSpeed)) + QStringLiteral("mph)");
}

QString ErrorPlusMEOWCaptionText(const QString& stormName, int advyNumber, int basin, int maxWind, int fwdSpeed)
{
    // Winds get three columns and speeds two, which keeps the text after the region word the same
    // length from one envelope to the next.
    return TrimRight(stormName) + QStringLiteral(" #") + SignedNumText(advyNumber) +
           QStringLiteral("  AVG FORECAST ERROR Swath  - AND -  ") + MEOWRegionWord(basin) + QStringLiteral(" MEOW ") +
           QStringLiteral(" - Max Wind ") + MEOWNumberField(maxWind, 3) + QStringLiteral("kt (") +
           MEOWNumberField(KnotsToMph(maxWind), 3) + QStringLiteral("mph)") + QStringLiteral(" Fwd Spd ") +
           MEOWNumberField(fwdSpeed, 2) + QStringLiteral("kt (") + MEOWNumberField(KnotsToMph(fwdSpeed), 2) +
           QStringLiteral("mph)");
}

QString ErrorPlusMEOWTitleText(const QString& stormName, int advyNumber, int basin, int maxWind, int fwdSpeed)
{
    return TrimRight(stormName) + QStringLiteral(" #") + SignedNumText(advyNumber) +
           QStringLiteral("  AVG ERROR -AND- ") + MEOWRegionWord(basin) + QStringLiteral(" MEOW ") +
           QStringLiteral("-Max ") + MEOWNumberField(maxWind, 3) + QStringLiteral("kt (") +
           MEOWNumberField(KnotsToMph(maxWind), 3) + QStringLiteral(")") + QStringLiteral(" Fwd Spd ") +
           MEOWNumberField(fwdSpeed, 2) + QStringLiteral("kt (") + MEOWNumberField(KnotsToMph(fwdSpeed), 2) +
           QStringLiteral(")");
}

QString MEOWEffectsClassText(int contour)
{
    // The upper bound of one class is the lower bound of the next, in knots and in mph, so a
    // changed limit has to be edited in two neighbouring texts.
    return Pick(contour, {">=035 knots (39mph) and <50 knots (58mph)", ">=050 knots (58mph) and <65 knots (75mph)",
                          ">=065 knots (75mph) and <80 knots (92mph)", ">=080 knots (92mph) and <95 knots (109mph)",
                          ">=095 knots (109mph) and <110 knots (127mph)", ">=110 knots (127mph)......"});
}

QString ErrorPlusMEOWClassText(int contour)
{
    return Pick(contour, {">035kt(39) <50kt(58)", ">050kt(58) <65kt(75)", ">065kt(75) <80kt(92)",
                          ">080kt(92) <95kt(109)", ">095kt(109) <110kt(127)", ">110kt(127)......"});
}

QString MEOWEffectsCaption(int basin, int maxWind, int fwdSpeed, int count)
{
    // No blank is written before the count, because its own sign blank separates it from the
    // bracket: 105 kt, 12 kt and 40 rows on the Gulf end in "12kt (14mph) 40 locations".
    return QStringLiteral("MEOW ") + MEOWApproachName(basin) + QStringLiteral(" - Max Wind ") +
           MEOWNumberField(maxWind, 3) + QStringLiteral("kt (") + MEOWNumberField(KnotsToMph(maxWind), 3) +
           QStringLiteral("mph)") + QStringLiteral("     Forward Spd ") + MEOWNumberField(fwdSpeed, 2) +
           QStringLiteral("kt (") + MEOWNumberField(KnotsToMph(fwdSpeed), 2) + QStringLiteral("mph)") +
           SignedNumText(count) + QStringLiteral(" locations");
}
