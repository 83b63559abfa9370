#pragma once
// What differs between the twenty result lists when they are printed or
// saved: the subtitle under the title, the footer block of each printed
// page, the footer of the saved text file, and the two special rules (the
// first column cut to 48 characters for the road and count-station tables,
// no footer after the last page of a shelter list).

#include <QString>
#include <QStringList>

#include "output/ReportPrinter.h"

struct MapState;

enum class ReportSubtitle {
    Advisory,  // "Based on Advisory issued " + issue time
    Legend,    // the caption of the shelter window's legend label
    Empty,     // nothing (rainfall list): only the selection count
    Blank,     // one blank (traffic tables)
    Flood      // the flood outlook's caveat
};
enum class ReportFooterBlock { None, A, B, C };
enum class ReportFileFooter { F1, F2 };

struct ReportSpec {
    bool Valid = false;  // codes 1..20
    ReportSubtitle Subtitle = ReportSubtitle::Advisory;
    bool SubtitleCount = false;  // the selection count follows the subtitle with scope 1
    ReportFooterBlock Block = ReportFooterBlock::None;
    ReportFileFooter FileFooter = ReportFileFooter::F1;
    bool CutFirstColumn48 = false;
    bool FooterOnLastPage = true;
};

// The row of a report code (PrintRequest); Valid false outside 1..20.
ReportSpec ReportSpecOf(int code);

// "    ( n of the total items were selected for printout)".
QString SelectionCountText(int rows);

// The printed subtitle of a code; count > 0 appends the selection count
// where the code carries one.
QString PrintedSubtitle(const ReportSpec& spec, const QString& issueTime, const QString& legendCaption, int count);

// The sort line of the county decision-time list, sortCaption being the
// caption of the chosen sort option.
QString DecisionSortLine(const QString& sortCaption);

// One printed footer line: text and font.
struct FooterLine {
    QString Text;
    double SizePt = 10.0;
};
std::vector<FooterLine> FooterBlockLines(ReportFooterBlock block, const QString& sortCaption);
// The lines after the closing row of minus signs in the text file (the
// empty line included).
QStringList FileFooterLines(ReportFileFooter footer, const QString& sortCaption);

// "FL Orleans             ": postal code, one blank, the county's 20-character
// name (blank-padded); empty when the index is outside the county table.
QString AltTrackPlace(const MapState& map, int countyIdx);
// The alternate-track line of a list footer and of the map page, by kind
// (1 left, 2 right, 3 direct hit on place); kind outside 1..3: empty.
QString ListAltTrackLine(int kind, const QString& place);
QString MapAltTrackLine(int kind, const QString& place);
