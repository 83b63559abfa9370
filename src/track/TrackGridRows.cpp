/*
 * Turns computed storm data and county records into rows of display text with a colour class, and
 * builds the captions that go with them. The row builders append cells in a fixed column order and
 * the sorters pick cells by those same indexes, so moving a column means changing its sorter too.
 * Sorting works on the finished text, which is why padding and leading blanks matter in some
 * cells.
 */
#include "track/TrackGridRows.h"

#include <algorithm>
#include <cmath>

#include "core/AdvyRec.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "track/TrackGeometry.h"

namespace {

QString PostalOf(std::span<const StateRec> states, int stateIdx)
{
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // Two blanks keep county names lined up.
    if (stateIdx < 0 || static_cast<size_t>(stateIdx) >= states.size())
        return QStringLiteral("  ");
    return states[static_cast<size_t>(stateIdx)].PostalCode;
}

QString PadTwo(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString Num(double v)
{
    return SignedNumText(v);
}

// The run time's one-decimal formatting: halves away from zero.
double RoundOneDecimal(float v)
{
    // Widening to double first avoids an extra float rounding; 12.25 becomes 122.5, then 123, then
    // 12.3.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

// Statute miles of a distance in nautical miles, as the evacuation windows
// show theirs: the word "miles" means the same number in every window.
int StatuteMiles(int nm)
{
    return static_cast<int>(RoundHalfEven(nm * 1.1508));
}

RowClass ClassOfKnots(int kt)
{
    if (kt >= 64)
        return RowClass::Kt64;
    if (kt >= 50)
        return RowClass::Kt50;
    if (kt >= 34)
        return RowClass::Kt34;
    return RowClass::Plain;
}

void StableSortByColumn(std::vector<GridRow>& rows, int column, bool descending)
{
    // Descending swaps the comparison instead of reversing the result, so equal texts keep their
    // order both ways. Every row must have a cell at this column.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const GridRow& a, const GridRow& b) {
        const int c = QString::compare(a.Cells[column], b.Cells[column], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
}

}  // namespace

// --- wind timing ---

QString WindTimingTimeText(const HourlyTimeView& times, int hour)
{
    if (!times.HasHour(hour))
        return QString(9, QLatin1Char(' '));
    const QDateTime& t = times.LocalTime[static_cast<size_t>(hour)];
    return t.toString(QStringLiteral("MM/dd HH")) + times.ZoneLetter(1);
}

std::vector<GridRow> WindTimingRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                    const HourlyTimeView& times)
{
    std::vector<GridRow> rows;
    for (const CountyRec& c : counties) {
        if (c.FirstHour34 == kNotInForecast)
            continue;
        GridRow row;
        // The strongest wind arriving within 72 hours sets the colour; the value 73 fails these
        // tests. FirstHour50 at 40 with FirstHour64 at 73 gives Kt50.
        row.Class = c.FirstHour64 <= 72 ? RowClass::Kt64 : c.FirstHour50 <= 72 ? RowClass::Kt50 : RowClass::Kt34;
        row.Cells.reserve(kWindTimingColumns);
        row.Cells.push_back(PostalOf(states, c.StateIdx) + QLatin1Char(' ') + c.CountyName);
        const std::array<int, 6> hours{c.FirstHour34, c.FirstHour50, c.FirstHour64,
                                       c.EndHour64,   c.EndHour50,   c.EndHour34};
        // Pairs each time column with the arrival of the same wind speed: column 5, the end of 50
        // kt, finds FirstHour50 at index 4. The two arrays must change together.
        const std::array<int, 6> firstOf{c.FirstHour34, c.FirstHour50, c.FirstHour64,
                                         c.FirstHour64, c.FirstHour50, c.FirstHour34};
        for (int col = 1; col <= 6; ++col) {
            // Negative hours count as 0 and read as winds already present. A 73 leaves an arrival
            // blank, while an end reads "Continue" if that wind arrived within 72 hours:
            // FirstHour64 at 60 with EndHour64 at 73 does so in column 4.
            const int t = std::max(0, hours[col - 1]);
            const bool isEnd = col >= 4;
            QString text;
            if (t == kNotInForecast)
                text = !isEnd                  ? QStringLiteral("  ")
                       : firstOf[col - 1] > 72 ? QStringLiteral(" ")
                                               : QStringLiteral("  Continue");
            else if (t == 0)
                text = QStringLiteral("  Existing");
            else {
                text = WindTimingTimeText(times, t);
                // The bracket holds the duration in hours, counted from hour 0 if the wind came
                // earlier: arrival -5 and end 12 give [12], arrival 10 and end 16 give [06].
                if (isEnd)
                    text += QStringLiteral(" [") + PadTwo(t - std::max(0, firstOf[col - 1])) + QLatin1Char(']');
            }
            row.Cells.push_back(text);
        }
        // Padding the wind to three characters lets a text sort rank it as a number, with " 85kt"
        // below "120kt".
        row.Cells.push_back(QString::number(c.PeakWindKt).rightJustified(3, QLatin1Char(' ')) + QStringLiteral("kt ") +
                            WindTimingTimeText(times, c.PeakWindHour));
        rows.push_back(std::move(row));
    }
    return rows;
}

void SortWindTimingRows(std::vector<GridRow>& rows, const QString& sortName)
{
    // An unknown name falls back to the arrival of 34-kt winds. There "  Existing" comes before
    // the dated texts because its leading blanks compare below digits.
    if (sortName == QLatin1String("Strongest"))
        StableSortByColumn(rows, 7, true);
    else if (sortName == QLatin1String("Alphabetical"))
        StableSortByColumn(rows, 0, false);
    else
        StableSortByColumn(rows, 1, false);
}

QString WindTimingCaption(const QString& stormName, int advyNumber, int affectedCount, const QString& sortName,
                          const QString& scanName)
{
    return QStringLiteral("Wind Timing - ") + TrimRight(stormName) + QStringLiteral(" #") + Num(advyNumber) +
           QStringLiteral(" - ") + Num(affectedCount) + QStringLiteral(" Locations    Sort: ") + sortName +
           QStringLiteral("    Scan: ") + scanName + QStringLiteral("  (Times=MM/DD/TT)");
}

// --- single-place timing ---

std::vector<QString> SpreadTimelineAction(const QString& action, std::span<const int> columnChars)
{
    std::vector<QString> cols(columnChars.size());
    QString rest = action.trimmed().toLower();
    for (size_t c = 0; c < columnChars.size() && !rest.isEmpty(); ++c) {
        // The closing blank counts toward the length, so a text of exactly 15 characters does not
        // fit a 15-character column whole.
        if (!rest.endsWith(QLatin1Char(' ')))
            rest += QLatin1Char(' ');
        const int n = columnChars[c];
        if (rest.size() <= n) {
            cols[c] = rest;
            rest.clear();
            break;
        }
        // Up to and including the last blank within the column; a word longer
        // than the column is cut at the column's width.
        const int blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
        // The index is zero-based, so adding one keeps the blank in this column. At 15 characters,
        // "secure all loose items" has its last usable blank at 10, so "secure all " goes here and
        // "loose items " to the next column. Text left after the last column is dropped.
        const int take = blank >= 0 ? blank + 1 : n;
        cols[c] = rest.left(take);
        rest = rest.mid(take);
    }
    return cols;
}

namespace {

GridRow TimelineRow(const TimelineRowItem& item)
{
    QString label = QLatin1Char(' ') + item.Landmark.trimmed().left(4);
    if (label == QLatin1String(" Evac"))
        label = QStringLiteral(" Decision");
    const QString offset = item.OffsetHours >= 1 ? QStringLiteral(" +") + Num(item.OffsetHours) : Num(item.OffsetHours);
    GridRow row;
    row.Class = RowClass::Timeline;
    // With the default seven action columns the row has eight cells, as many as an hour row, so
    // both kinds share one grid layout.
    row.Cells.push_back(label + offset + QStringLiteral("hrs -->"));
    for (const QString& s : SpreadTimelineAction(item.Action))
        row.Cells.push_back(s);
    return row;
}

}  // namespace

std::vector<GridRow> SingleLocRows(const TrackState& ts, const HourlyTimeView& times,
                                   std::span<const TimelineRowItem> timeline)
{
    // A value of -1 means the wind does not reach that threshold in hours 0 to 72, which keeps its
    // timeline items out.
    std::array<int, 3> firstArrival{-1, -1, -1};
    const std::array<int, 3> above{33, 49, 63};
    for (int h = 0; h <= 72; ++h)
        for (int t = 0; t < 3; ++t)
            if (firstArrival[t] < 0 && ts.SingleLocHours[h].WindKt > above[t])
                firstArrival[t] = h;
    const std::array<QString, 3> markers{QStringLiteral("34kt"), QStringLiteral("50kt"), QStringLiteral("64kt")};

    std::vector<GridRow> rows;
    // A first 34-kt hour of 20 and an offset of -6 put the item just before the row of hour 14. A
    // sum outside 0 to 72 matches no hour, and a landmark naming two thresholds can appear twice.
    for (int h = 0; h <= 72; ++h) {
        for (const TimelineRowItem& item : timeline)
            for (int t = 0; t < 3; ++t)
                if (item.Landmark.contains(markers[t], Qt::CaseSensitive) && firstArrival[t] >= 0 &&
                    firstArrival[t] + item.OffsetHours == h)
                    rows.push_back(TimelineRow(item));

        const SingleLocHourRec& s = ts.SingleLocHours[h];
        GridRow row;
        row.Class = ClassOfKnots(s.WindKt);
        QString when;
        if (times.HasHour(h))
            when = times.LocalTime[static_cast<size_t>(h)].toString(QStringLiteral("MM/dd/yy HH")) +
                   (times.TZLabel.size() > 1 ? times.TZLabel[1] : QString());
        row.Cells.push_back(when);
        if (s.WindKt < 34) {
            row.Cells.push_back(QStringLiteral(" less than 34kt"));
        } else {
            // Decimals are cut off here, unlike in StatuteMiles: 65 kt gives 74.802 and shows 74
            // mph.
            const int mph = static_cast<int>(std::floor(s.WindKt * 1.1508));
            row.Cells.push_back(Num(s.WindKt).rightJustified(5, QLatin1Char(' ')) + QStringLiteral("kt (") +
                                Num(mph).rightJustified(3, QLatin1Char(' ')).right(3) + QStringLiteral("mph)"));
        }
        // Under 13 nm from the storm centre no single direction is given. Farther out, sector 9
        // also reads as (090).
        if (s.EyeDist < 13)
            row.Cells.push_back(QStringLiteral("       Variable"));
        else
            row.Cells.push_back(QStringLiteral("       ") + CompassLabel(s.WindDirSector) + QStringLiteral(" (") +
                                QStringLiteral("%1").arg(s.WindDirSector * 10, 3, 10, QLatin1Char('0')) +
                                QLatin1Char(')'));
        const int maxWind = ts.HourlyMaxWind[h];
        // Whether a wind field exists is judged by the storm's strongest wind at this hour, not by
        // the wind at the place. A distance of 0 means inside the field, so it cannot also stand
        // for a missing one.
        auto dist = [maxWind](int threshold, int value, const char* none) {
            return maxWind < threshold ? QString::fromLatin1(none)
                                       : QStringLiteral("  ") + Num(StatuteMiles(value)) + QStringLiteral(" miles");
        };
        row.Cells.push_back(dist(34, s.Dist34, " No 34Kt"));
        row.Cells.push_back(dist(50, s.Dist50, " No 50Kt"));
        row.Cells.push_back(dist(64, s.Dist64, " No 64Kt"));
        row.Cells.push_back(QStringLiteral("  ") + Num(StatuteMiles(s.EyeDist)) + QStringLiteral(" miles"));
        row.Cells.push_back(QString::number(h) + QStringLiteral("    "));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString SingleLocCaptionAtPoint(const QString& stormName, int advyNumber, float pickLat, float pickLon)
{
    auto fmt = [](double v) { return QString::number(v, 'f', 2); };  // "##0.00": no padding
    // Longitudes run west-positive past 180, so 190 is shown as 170.00E; exactly 180 stays west.
    const QString lon = pickLon > 180.0f ? fmt(360.0 - pickLon) + QLatin1Char('E') : fmt(pickLon) + QLatin1Char('W');
    return QStringLiteral("Wind Forecast Details ") + TrimRight(stormName) + QStringLiteral(" Advy.#") +
           Num(advyNumber) + QStringLiteral("  - At Lat / Lon (") + fmt(pickLat) + QStringLiteral("N  ") + lon +
           QLatin1Char(')');
}

QString SingleLocCaptionForCounty(const QString& stormName, int advyNumber, const QString& postalCode,
                                  const QString& countyName)
{
    return QStringLiteral("Wind Forecast Details ") + TrimRight(stormName) + QStringLiteral(" Advy.#") +
           Num(advyNumber) + QStringLiteral("   - Single County/Parish  (") + postalCode + QLatin1Char(' ') +
           TrimRight(countyName) + QLatin1Char(')');
}

// --- location and speed ---

std::vector<GridRow> LocationSpeedRows(const TrackState& ts, std::span<const AdvyRec> advys, int activeAdvy,
                                       const QString& agency)
{
    std::vector<GridRow> rows;
    const int A = activeAdvy;
    for (size_t i = 1; i < ts.LocSpeedRecs.size(); ++i) {
        const LocSpeedRec& r = ts.LocSpeedRecs[i];
        GridRow row;
        const int mph = r.MaxWindMph;
        // The limits are 34, 50 and 64 kt in rounded statute mph: 64 x 1.1508 is 73.65, hence 74.
        row.Class = mph >= 74   ? RowClass::Kt64
                    : mph >= 58 ? RowClass::Kt50
                    : mph >= 39 ? RowClass::Kt34
                                : RowClass::Plain;
        row.Cells.push_back(r.MonthText + QLatin1Char('/') + r.DayText + QLatin1Char('/') + r.YearText +
                            QLatin1Char(' ') + r.HourZoneText.left(3));
        // Row A itself takes the other branch and is labelled as hour 0. With A at 26, row 38
        // becomes the 12 hr forecast.
        if (static_cast<int>(i) < A && i < advys.size()) {
            const AdvyRec& a = advys[i];
            const QString kind = a.AdvyKind == 3   ? QStringLiteral("a")
                                 : a.AdvyKind == 4 ? QStringLiteral("b")
                                 : a.AdvyKind == 5 ? QStringLiteral("c")
                                                   : QString();
            row.Cells.push_back(QStringLiteral("Advisory #") + Num(a.AdvyNumber) + kind);
        } else {
            row.Cells.push_back(agency + Num(static_cast<int>(i) - A) + QStringLiteral(" hr fcst"));
        }
        row.Cells.push_back(Num(RoundOneDecimal(r.Lat)) + QStringLiteral(" N"));
        if (r.Lon > 180.0f)
            row.Cells.push_back(Num(RoundOneDecimal(360.0f - r.Lon)) + QStringLiteral(" E"));
        else
            row.Cells.push_back(Num(RoundOneDecimal(r.Lon)) + QStringLiteral(" W"));
        // The mph figure comes from the unrounded speed, so rounding errors do not add up: 12.5 kt
        // gives 14.385 and shows 14.4.
        row.Cells.push_back(Num(RoundOneDecimal(r.Speed)) + QStringLiteral(" kt  (") +
                            Num(RoundOneDecimal(r.Speed * 1.1508f)) + QStringLiteral(" mph)"));
        // The table stores mph, so knots are worked back from it: 115 / 1.1508 is 99.93 and gives
        // 100.
        const int kt = static_cast<int>(RoundHalfEven(mph / 1.1508));
        row.Cells.push_back((QStringLiteral("    ") + Num(kt)).right(4) + QStringLiteral(" kt (") +
                            (QStringLiteral("   ") + Num(mph)).right(3) + QStringLiteral(" mph)"));
        // Row A still shows its pressure although its label reads as a forecast; only the rows
        // after it go without.
        if (static_cast<int>(i) <= A)
            row.Cells.push_back((QStringLiteral("    ") + Num(r.Pressure)).right(5) + QStringLiteral(" mb."));
        else
            row.Cells.push_back(QStringLiteral("Not Forecast"));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString LocationSpeedCaption(const QString& stormName, int advyNumber)
{
    return QStringLiteral("Location/Speed/Stats for ") + TrimRight(stormName) + QStringLiteral(" Advy.#") +
           Num(advyNumber);
}

// --- closest approach ---

std::vector<GridRow> ClosestApchRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                     bool localOnly, const HourlyTimeView& times)
{
    std::vector<GridRow> rows;
    const QString near = QStringLiteral("  10 or less ");
    const QString inCounty = QStringLiteral("  In County");
    for (const CountyRec& c : counties) {
        if (localOnly && c.IsLocal == 0)
            continue;
        GridRow row;
        row.Cells.push_back(PostalOf(states, c.StateIdx) + QLatin1Char(' ') + c.CountyName);
        // One test in nautical miles switches four cells together, both distances and both
        // direction texts. At 11 nm the row already shows numbers, 11 and 13.
        const bool isNear = c.ClosestApchNm <= 10;
        row.Cells.push_back(isNear ? near : Num(c.ClosestApchNm));
        row.Cells.push_back(isNear ? near : Num(static_cast<double>(RoundHalfEven(c.ClosestApchNm * 1.1508))));
        QString when;
        if (times.HasHour(c.ClosestApchHour)) {
            const QDateTime& t = times.LocalTime[static_cast<size_t>(c.ClosestApchHour)];
            when = QStringLiteral("   ") + t.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("   ") +
                   t.toString(QStringLiteral("HH")) + times.ZoneLetter(1);
        }
        row.Cells.push_back(when);
        // Padding to six characters stops the two halves from overlapping on a short text: "045NE"
        // becomes "045NE ", giving "045" and "NE ".
        const QString dir = c.ClosestApchDir.leftJustified(6, QLatin1Char(' '));
        row.Cells.push_back(isNear ? inCounty : QStringLiteral("   ") + dir.left(3) + QStringLiteral(" deg."));
        row.Cells.push_back(isNear ? inCounty : QStringLiteral("   ") + dir.right(3));
        rows.push_back(std::move(row));
    }
    return rows;
}

void SortClosestApchRows(std::vector<GridRow>& rows, bool alphabetical)
{
    if (alphabetical) {
        std::stable_sort(rows.begin(), rows.end(), [](const GridRow& a, const GridRow& b) {
            const int c = QString::compare(a.Cells[0], b.Cells[0], Qt::CaseInsensitive);
            return c != 0 ? c < 0 : QString::compare(a.Cells[1], b.Cells[1], Qt::CaseInsensitive) < 0;
        });
        return;
    }
    // "10 or less" reads as no number and sorts first.
    auto key = [](const GridRow& r) {
        bool ok = false;
        const double v = r.Cells[1].trimmed().toDouble(&ok);
        // Numbers are compared as values because as text 100 would come before 20. The -1 lies
        // below them all, since rows with a number hold more than 10 nm, and rows sharing it keep
        // their order.
        return ok ? v : -1.0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&key](const GridRow& a, const GridRow& b) { return key(a) < key(b); });
}

QString ClosestApchCaption(const QString& stormName, int advyNumber)
{
    return QStringLiteral("FORECAST Closest Approach to Various Locations - ") + TrimRight(stormName) +
           QStringLiteral(" #") + Num(advyNumber);
}
