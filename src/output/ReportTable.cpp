/*
 * Holds the fixed wording and the per-report choices for printed and saved result lists.
 * ReportSpecOf turns a report code into a ReportSpec; PrintedSubtitle reads the subtitle from it,
 * while its Block and FileFooter values are the keys for FooterBlockLines and FileFooterLines. The
 * alternate-track lines stand apart from the code and depend on a kind and a place, which
 * AltTrackPlace can format. No function here keeps state, so they may be called in any order.
 */
#include "output/ReportTable.h"

#include "basemap/MapState.h"

// Starts from the defaults of ReportSpec (advisory subtitle, no count, no footer block, file
// footer F1, footer on the last page), and each case sets only what differs.
ReportSpec ReportSpecOf(int code)
{
    ReportSpec s;
    // Needed before the switch, whose default case would otherwise pass a code such as 0 or 21 off
    // as an advisory list.
    if (code < 1 || code > 20)
        return s;
    s.Valid = true;
    switch (code) {
        case 9:
            s.Subtitle = ReportSubtitle::Legend;
            s.FooterOnLastPage = false;
            break;
        // The subtitle itself is empty, so with a count of 5 the printed line is the selection
        // count alone.
        case 11:
            s.Subtitle = ReportSubtitle::Empty;
            s.SubtitleCount = true;
            s.Block = ReportFooterBlock::B;
            break;
        // Keeps the advisory subtitle. This is the one code with file footer F2, matching its
        // printed block C.
        case 12:
            s.SubtitleCount = true;
            s.Block = ReportFooterBlock::C;
            s.FileFooter = ReportFileFooter::F2;
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            s.Subtitle = ReportSubtitle::Blank;
            // Only 13 and 16 cut the first column; the other four codes of this group differ from
            // them in nothing else.
            s.CutFirstColumn48 = code == 13 || code == 16;
            break;
        case 20:
            s.Subtitle = ReportSubtitle::Flood;
            break;
        default:  // 1-8, 10, 19: the advisory lists
            s.SubtitleCount = true;
            s.Block = ReportFooterBlock::A;
            break;
    }
    return s;
}

QString SelectionCountText(int rows)
{
    // The four leading blanks set the count off from the subtitle, as PrintedSubtitle joins the
    // two without a separator.
    return QStringLiteral("    ( %1 of the total items were selected for printout)").arg(rows);
}

QString PrintedSubtitle(const ReportSpec& spec, const QString& issueTime, const QString& legendCaption, int count)
{
    QString text;
    switch (spec.Subtitle) {
        case ReportSubtitle::Advisory:
            text = QStringLiteral("Based on Advisory issued ") + issueTime;
            break;
        case ReportSubtitle::Legend:
            text = legendCaption;
            break;
        case ReportSubtitle::Empty:
            break;
        case ReportSubtitle::Blank:
            text = QStringLiteral(" ");
            break;
        case ReportSubtitle::Flood:
            text = QStringLiteral("Not intended to depict small-scale or localized flood events");
            break;
    }
    // Both conditions must hold. Code 13 with a count of 5 still gives one blank, because its spec
    // carries no count; code 1 with a count of 0 gives the advisory line alone.
    if (spec.SubtitleCount && count > 0)
        text += SelectionCountText(count);
    return text;
}

QString DecisionSortLine(const QString& sortCaption)
{
    return QStringLiteral("Only counties in the Error Cone and Error Cone+Winds envelope are shown.  SORT is by ") +
           sortCaption;
}

namespace {
// Shared by printed block C and file footer F2, so a change of wording here reaches both.
const char* const kConeLegend = "E = county in Error Cone   and  W = county in ErrorCone + Winds";
const char* const kAccuracyLine = "Accuracy of computations is only as good as accuracy of Hurricane Center Advisory";
}  // namespace

// Each line carries its own size, so a block may mix 12 and 10 pt. sortCaption matters only for
// block C, and None gives no lines at all.
std::vector<FooterLine> FooterBlockLines(ReportFooterBlock block, const QString& sortCaption)
{
    switch (block) {
        case ReportFooterBlock::A:
            return {
                {QStringLiteral("These data are calculated using the Official Hurricane or Typhoon Center advisory "
                                "noted above."),
                 12},
                {QStringLiteral("The accuracy, therefore, is only as good as the accuracy of the advisory it is "
                                "based on."),
                 12},
                {QStringLiteral("Average forecast error = at 12hours..47 miles    24hrs..88 mi.    36hrs..127 mi.    "
                                "48hrs..166 mi.    72hrs..249 mi."),
                 10}};
        case ReportFooterBlock::B:
            return {
                {QStringLiteral("These rainfall forecasts are based on the official NOAA Hydro-Met Prediction Center "
                                "(HPC) forecasts, which are subject"),
                 10},
                {QStringLiteral("to increasing forecast error with time. The forecasts are smoothed areal averages. "
                                "In reality, actual rain amounts are "),
                 10},
                {QStringLiteral("not so smoothly distributed and are highly variable. Check with local NWS office for "
                                "latest updates based on radar, etc. "),
                 10}};
        case ReportFooterBlock::C:
            return {{DecisionSortLine(sortCaption), 10},
                    {QString::fromLatin1(kConeLegend), 10},
                    {QString::fromLatin1(kAccuracyLine), 10}};
        case ReportFooterBlock::None:
            break;
    }
    return {};
}

// The empty string in front becomes the blank line before the text. The F1 wording is close to
// printed block A but separate from it, so editing one leaves the other as it was.
QStringList FileFooterLines(ReportFileFooter footer, const QString& sortCaption)
{
    if (footer == ReportFileFooter::F2)
        return {QString(), DecisionSortLine(sortCaption), QString::fromLatin1(kConeLegend),
                QString::fromLatin1(kAccuracyLine)};
    return {QString(), QStringLiteral("These data are calculated using the NHC or CPHC advisory noted above."),
            QStringLiteral("The accuracy, therefore, is only as good as the accuracy of the advisory it is based on."),
            QStringLiteral("Average forecast error= at 12hours..47 miles  24hrs..88 mi.  36hrs..127 mi.  "
                           "48hrs..166 mi.  72hrs..249 mi.")};
}

// With a known state the result is the postal code, a blank and exactly 20 characters of name;
// longer names are cut, so lines built from it keep an even length.
QString AltTrackPlace(const MapState& map, int countyIdx)
{
    if (countyIdx < 0 || countyIdx >= map.CountyCount())
        return {};
    const CountyRec& c = map.Counties[static_cast<size_t>(countyIdx)];
    QString postal;
    // State indexes count from 1 here. With 0 or an index past the table the postal code stays
    // empty, and the result begins with the blank.
    if (c.StateIdx >= 1 && c.StateIdx < static_cast<int>(map.States.size()))
        postal = map.States[static_cast<size_t>(c.StateIdx)].PostalCode;
    return postal + ' ' + c.CountyName.leftJustified(20, ' ', true);
}

// place is used by kind 3 alone and is inserted as it comes, so the padding from AltTrackPlace
// shows as a gap before the bracket.
QString ListAltTrackLine(int kind, const QString& place)
{
    switch (kind) {
        case 1:
            return QStringLiteral("This is computed using Average Angular Error LEFT (NOT official forecast!!)");
        case 2:
            return QStringLiteral("This is computed using Average Angular Error RIGHT (NOT official forecast!!)");
        case 3:
            return QStringLiteral("This is computed using A DIRECT HIT on ") + place +
                   QStringLiteral(" (NOT official forecast!!)");
        default:
            return {};
    }
}

// Takes the same kinds as ListAltTrackLine in other words; a new kind has to be added to both, or
// one of them returns an empty line for it.
QString MapAltTrackLine(int kind, const QString& place)
{
    switch (kind) {
        case 1:
            return QStringLiteral("This is an ALTERNATE TRACK using Average Error LEFT (NOT official forecast!!)");
        case 2:
            return QStringLiteral("This is an ALTERNATE TRACK using Average Error RIGHT (NOT official forecast!!)");
        case 3:
            return QStringLiteral("This is an ALTERNATE TRACK using DIRECT HIT on ") + place +
                   QStringLiteral(" (NOT official forecast!!)");
        default:
            return {};
    }
}
