/*
 * Builds the table rows from the loaded network and forecast without changing either. A builder
 * walks one record list, formats the values through the shared cell helpers and, where a record
 * refers to a segment, fetches that segment for its text and colours. The hidden number written by
 * ETISHiddenSegCell is read back by ETISSegNumberFromCell, so the two must agree on the cell
 * layout. Road rows and state names are sorted; the other lists keep their record order.
 */
#include "traffic/ETISTableRows.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/ItemReader.h"
#include "traffic/CongestionClass.h"
#include "traffic/ETISStateNames.h"

namespace {

// Loading a forecast checks the positions in its segment-traffic section but not those of flows
// and stations, so they are checked here. With 3 segments, 0 to 2 give a segment, -1 and 3 give
// null. The pointer aims into the segment vector and must not be kept across a reload.
const ETISRoadSegRec* SegAt(const TrafficState& t, int position)
{
    if (position < 0 || position >= t.ETISRoadSegCount())
        return nullptr;
    return &t.ETISRoadSegs[static_cast<size_t>(position)];
}

// The colours of the list tables: black text on the class colour, Closed grey.
void ListClassColours(ETISTableRow& row, const ETISRoadSegRec* seg)
{
    // Without a segment there is no congestion to show, and the row stays uncoloured.
    if (!seg)
        return;
    QColor back;
    switch (CongestionClassOf(seg->Congestion)) {
        case CongestionClass::None:
            back = QColor(255, 255, 255);
            break;
        case CongestionClass::Light:
            back = QColor(0, 255, 255);
            break;
        case CongestionClass::Moderate:
            back = QColor(0, 255, 0);
            break;
        case CongestionClass::Heavy:
            back = QColor(0, 0, 255);
            break;
        case CongestionClass::Extreme:
            back = QColor(255, 0, 0);
            break;
        case CongestionClass::Closed:
            back = QColor(128, 128, 128);
            break;
        // Leaves before Coloured is set, so the row keeps the grid's own colours.
        case CongestionClass::Unclassed:
            return;
    }
    row.Coloured = true;
    row.Fore = QColor(0, 0, 0);
    row.Back = back;
}

}  // namespace

QString ETISCellText(const QString& value)
{
    // Trimming comes first, so an all-blank field becomes a single blank.
    return QStringLiteral(" ") + value.trimmed();
}

QString ETISCellNumber(qint64 value)
{
    return QStringLiteral(" ") + QString::number(value);
}

QString ETISHiddenSegCell(const ETISRoadSegRec& seg)
{
    QString name = FixedWidth(seg.RoadName, 50);
    qsizetype lead = 0;
    while (lead < name.size() && name[lead] == QLatin1Char(' '))
        ++lead;
    // The number at the end shields the padding from the trim in ETISCellText. With a name that
    // starts in its first column, the number begins at index 84 (1 + 50 + 32 + 1). A blank name
    // leaves no padding, just one blank and the number.
    const QString value =
        name.mid(lead) + QString(32, QLatin1Char(' ')) + QStringLiteral(" ") + QString::number(seg.SegNumber);
    return ETISCellText(value);
}

// Gives back SegNumber as the file states it, which is not the segment's position in the vector. A
// last word of "12a" gives 12, "-3" gives -3, and "Tpk" or a lone minus gives 0.
int ETISSegNumberFromCell(const QString& cell)
{
    // The number is the cell's last word: the hidden number stands after
    // the name's padding, whatever its count of digits.
    const QString text = TrimRight(cell);
    // Without a blank lastIndexOf gives -1, so the word starts at 0 and is the whole text.
    const QString word = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    // Leading digits only, as a number read from text stops at the first other character.
    qsizetype i = 0;
    const bool neg = i < word.size() && word[i] == QLatin1Char('-');
    if (neg)
        ++i;
    int64_t v = 0;
    for (; i < word.size() && word[i].isDigit(); ++i) {
        // The limit is tested after each digit, so v stays below about 21.5 billion, well within
        // 64 bits. In an int this step could overflow before the test.
        v = v * 10 + word[i].digitValue();
        if (v > std::numeric_limits<int>::max())
            return 0;  // no segment has such a number
    }
    return static_cast<int>(neg ? -v : v);
}

// The match is exact, so a lower-case "n" is not translated and shows as it is.
QString ETISDirectionWord(const QString& direction)
{
    if (direction == QLatin1String("N"))
        return QStringLiteral("NORTH");
    if (direction == QLatin1String("E"))
        return QStringLiteral("EAST");
    if (direction == QLatin1String("S"))
        return QStringLiteral("SOUTH");
    if (direction == QLatin1String("W"))
        return QStringLiteral("WEST");
    return direction.trimmed();
}

// On false neither fore nor back is written, so the caller's colours stay. Unlike the list tables,
// Heavy gets white text here and Closed takes the grey passed in.
bool ETISRoadClassColours(int code, const QColor& scrollBarGrey, QColor* fore, QColor* back)
{
    const QColor black(0, 0, 0);
    switch (CongestionClassOf(code)) {
        case CongestionClass::None:
            *fore = black;
            *back = QColor(255, 255, 255);
            return true;
        case CongestionClass::Light:
            *fore = black;
            *back = QColor(0, 255, 255);
            return true;
        case CongestionClass::Moderate:
            *fore = black;
            *back = QColor(0, 255, 0);
            return true;
        case CongestionClass::Heavy:
            *fore = QColor(255, 255, 255);
            *back = QColor(0, 0, 255);
            return true;
        case CongestionClass::Extreme:
            *fore = black;
            *back = QColor(255, 0, 0);
            return true;
        case CongestionClass::Closed:
            *fore = black;
            *back = scrollBarGrey;
            return true;
        case CongestionClass::Unclassed:
            break;
    }
    return false;
}

std::vector<ETISTableRow> ETISRoadRows(const TrafficState& t, const QString& stateName, const QColor& scrollBarGrey)
{
    std::vector<ETISTableRow> rows;
    const QString code = ETISStateCodeOf(stateName);
    // Stops an unlisted name before its empty code is compared with any segment.
    if (code.isEmpty())
        return rows;
    for (int i = 0; i < t.ETISRoadSegCount(); ++i) {
        const ETISRoadSegRec& s = t.ETISRoadSegs[static_cast<size_t>(i)];
        if (s.State != code)
            continue;
        ETISTableRow r;
        // This is the vector position, while the hidden cell carries SegNumber. A segment at
        // position 4 would normally have number 5, but the file decides that, so the two must not
        // be swapped.
        r.Segment = i;
        // The order of these cells is the column order of the table. The sixth cell reads "No" for
        // a closed segment (-1) and "Yes" for an open one (0).
        r.Cells << ETISHiddenSegCell(s) << ETISCellText(ETISDirectionWord(s.Direction))
                << ETISCellText(CongestionWord(s.Congestion)) << ETISCellNumber(s.EstVolume)
                << ETISCellNumber(s.ServiceVolume)
                << ETISCellText(s.Closed == -1 ? QStringLiteral("No") : QStringLiteral("Yes"))
                << ETISCellNumber(s.TrafficCount);
        r.Coloured = ETISRoadClassColours(s.Congestion, scrollBarGrey, &r.Fore, &r.Back);
        rows.push_back(std::move(r));
    }
    // The whole first cell is compared, hidden number included, and as text: under equal names
    // segment 12 comes before segment 9.
    std::stable_sort(rows.begin(), rows.end(), [](const ETISTableRow& a, const ETISTableRow& b) {
        return a.Cells[0].compare(b.Cells[0], Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QStringList ETISStateListNames(const TrafficState& t)
{
    QStringList names;
    QStringList seen;
    for (const ETISRoadSegRec& s : t.ETISRoadSegs) {
        const QString code = s.State.trimmed();
        if (seen.contains(code))
            continue;
        // Codes outside the table are remembered too, so each distinct code is looked up once.
        seen << code;
        const QString name = ETISStateNameOf(code);
        if (!name.isEmpty())
            names << name;
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

std::vector<ETISTableRow> ETISStateFlowRows(const TrafficState& t)
{
    std::vector<ETISTableRow> rows;
    for (const ETISStateFlowRec& f : t.ETISStateFlows) {
        ETISTableRow r;
        const ETISRoadSegRec* seg = SegAt(t, f.RouteSeg);
        // A position outside the network becomes -1, so that later use of the row cannot index
        // past the segments.
        r.Segment = seg ? f.RouteSeg : -1;
        r.Cells << ETISCellText(f.FromState) << ETISCellText(f.ToState) << ETISCellText(seg ? seg->RoadName : QString())
                << ETISCellNumber(f.EstTraffic);
        ListClassColours(r, seg);
        rows.push_back(std::move(r));
    }
    return rows;
}

// These records refer to no segment, so the rows keep the defaults: no colour and Segment -1.
std::vector<ETISTableRow> ETISEvacCountyRows(const TrafficState& t)
{
    std::vector<ETISTableRow> rows;
    for (const ETISEvacCountyRec& c : t.ETISEvacCounties) {
        ETISTableRow r;
        r.Cells << ETISCellText(c.State) << ETISCellText(c.County) << ETISCellNumber(c.Category)
                << ETISCellText(c.EvacType) << ETISCellText(c.DateText) << ETISCellText(c.TimeText);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<ETISTableRow> ETISCountStationRows(const TrafficState& t)
{
    std::vector<ETISTableRow> rows;
    for (const ETISCountStationRec& c : t.ETISCountStations) {
        ETISTableRow r;
        const ETISRoadSegRec* seg = SegAt(t, c.RouteSeg);
        // Same rule as for the state flows: a position that SegAt refuses is not passed on.
        r.Segment = seg ? c.RouteSeg : -1;
        // A station off the network shows no location; its row picks nothing.
        r.Cells << (seg ? ETISHiddenSegCell(*seg) : ETISCellText(QString())) << ETISCellNumber(c.HourlyVolume)
                << ETISCellNumber(c.AvgSpeed) << ETISCellNumber(c.AccumTraffic);
        ListClassColours(r, seg);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<ETISTableRow> ETISClosureRows(const TrafficState& t)
{
    std::vector<ETISTableRow> rows;
    for (const ETISClosureRec& c : t.ETISClosures) {
        ETISTableRow r;
        // The record's Extra1 and Extra2 are not shown.
        r.Cells << ETISCellText(c.State) << ETISCellText(c.Description) << ETISCellText(c.DateText)
                << ETISCellText(c.TimeText);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<ETISTableRow> ETISReversalRows(const TrafficState& t)
{
    std::vector<ETISTableRow> rows;
    for (const ETISReversalRec& c : t.ETISReversals) {
        ETISTableRow r;
        r.Cells << ETISCellText(c.State) << ETISCellText(c.Description) << ETISCellText(c.DateText)
                << ETISCellText(c.TimeText);
        rows.push_back(std::move(r));
    }
    return rows;
}
