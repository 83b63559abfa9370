/*
 * Builds the envelope list straight from the county table and the combined list by filtering the
 * cone rows. Both look classes up by county table index, so the class array must be in the same
 * order as the counties. A class outside 1..6 drops the county from either list.
 */
#include "whatif/MEOWEffectsRows.h"

#include "whatif/EnvelopeTexts.h"

namespace {

// A class array shorter than the county table is allowed: the counties past its end read as 0 and
// are left out.
int16_t ClassOf(std::span<const int16_t> classes, size_t i)
{
    return i < classes.size() ? classes[i] : int16_t{0};
}

}  // namespace

QColor MEOWClassForeColor(int contour)
{
    return contour <= 2 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QColor MEOWClassBackColor(int contour)
{
    // Whatever is not 1 or 2 comes out red, 0 included, so callers should pass only listed
    // classes.
    return contour == 1 ? QColor(0, 255, 255) : contour == 2 ? QColor(255, 255, 0) : QColor(255, 0, 0);
}

std::vector<MEOWEffectsRow> MEOWEffectsRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                            std::span<const int16_t> classes, bool localOnly)
{
    std::vector<MEOWEffectsRow> rows;
    for (size_t i = 0; i < counties.size(); ++i) {
        const int16_t k = ClassOf(classes, i);
        if (k < 1 || k > 6)
            continue;
        const CountyRec& c = counties[i];
        if (localOnly && c.IsLocal != -1)
            continue;
        const QString postal = c.StateIdx >= 1 && static_cast<size_t>(c.StateIdx) < states.size()
                                   ? states[static_cast<size_t>(c.StateIdx)].PostalCode
                                   : QStringLiteral("  ");
        MEOWEffectsRow r;
        r.Cells[0] = postal + ' ' + c.CountyName;
        r.Cells[1] = MEOWEffectsClassText(k);
        r.CountyIndex = static_cast<int>(i);
        r.Class = k;
        rows.push_back(r);
    }
    return rows;
}

std::vector<ErrorPlusMEOWRow> ErrorPlusMEOWRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                                const HourlyTimeView& times, bool withFringe, bool localOnly,
                                                std::span<const int16_t> classes)
{
    std::vector<ErrorPlusMEOWRow> out;
    for (ErrorSwathRow& r : ErrorSwathRows(counties, states, times, withFringe, localOnly)) {
        // Looked up by the stored table index, not the row's position: if counties 4 and 9 are the
        // only cone rows, the second row needs classes[9].
        const int16_t k = ClassOf(classes, static_cast<size_t>(r.CountyIndex));
        if (k < 1 || k > 6)
            continue;
        // Replaces the cone list's winds text; the location, times and sort keys stay as the cone
        // list made them.
        r.Cells[4] = ErrorPlusMEOWClassText(k);
        out.push_back(ErrorPlusMEOWRow{r, k});
    }
    return out;
}
