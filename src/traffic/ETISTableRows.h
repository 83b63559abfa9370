#pragma once
// The rows of the six ETIS tables from the loaded network and forecast: the
// road segments of one state, state-to-state flows, evacuating counties,
// traffic count stations, route closures and lane reversals. Every cell is
// one blank followed by its value without surrounding blanks.
//
// The first cell of a road row and of a count-station row carries the road
// segment's number out of sight: one blank, the 50-character road name
// without its leading blanks (trailing ones kept), 32 blanks, one blank and
// the number, so that the number is the cell's last word and a row pick
// reads it back (ETISSegNumberFromCell).

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "traffic/TrafficState.h"

struct ETISTableRow {
    QStringList Cells;
    bool Coloured = false;  // Fore/Back apply to every cell of the row
    QColor Fore;
    QColor Back;
    int Segment = -1;  // 0-based position of the segment the row names; -1 none
};

// " " + value without surrounding blanks.
QString ETISCellText(const QString& value);
// " 12500", " -3": decimal, no separators.
QString ETISCellNumber(qint64 value);
// The road-name cell with the hidden segment number.
QString ETISHiddenSegCell(const ETISRoadSegRec& seg);
// The number that is the cell's last word, any count of digits (0 when the
// word holds no leading digit).
int ETISSegNumberFromCell(const QString& cell);
// "NORTH", "EAST", "SOUTH", "WEST" for "N", "E", "S", "W"; other values as they stand.
QString ETISDirectionWord(const QString& direction);

// Road-table colours of a congestion code: text and back colour; false for
// a code of no class (the row keeps the grid's colours).
// scrollBarGrey: the back colour of Closed (the grid's plain grey).
bool ETISRoadClassColours(int code, const QColor& scrollBarGrey, QColor* fore, QColor* back);

// The segments whose State equals the code of stateName (ETISStateNames),
// ordered by the first cell as text without case (equal names by the hidden
// number's digits). A name not in the table gives no row.
std::vector<ETISTableRow> ETISRoadRows(const TrafficState& t, const QString& stateName, const QColor& scrollBarGrey);
// The names of the states present among the segments, each once, in
// alphabetical order without case; codes outside the table add nothing.
QStringList ETISStateListNames(const TrafficState& t);

// The five list tables, in file order. A state flow or count station whose
// segment position lies outside the network shows an empty route and picks
// no segment. State flows and count stations are coloured by the
// congestion of their segment.
std::vector<ETISTableRow> ETISStateFlowRows(const TrafficState& t);
std::vector<ETISTableRow> ETISEvacCountyRows(const TrafficState& t);
std::vector<ETISTableRow> ETISCountStationRows(const TrafficState& t);
std::vector<ETISTableRow> ETISClosureRows(const TrafficState& t);
std::vector<ETISTableRow> ETISReversalRows(const TrafficState& t);
