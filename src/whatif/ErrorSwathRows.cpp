/*
 * Turns the county table into the rows of the cone list and supplies its caption, headers and
 * widths. Each row pairs display text with numeric sort keys, because the month-first time text
 * and the word for hour 0 would not sort by forecast hour. The county's table index travels with
 * the row, so a caller can still find the county after sorting.
 */
#include "whatif/ErrorSwathRows.h"

#include <algorithm>

#include "core/ItemReader.h"
#include "whatif/ConeMembership.h"

namespace {

constexpr int kExistingKey = 1000;  // after every forecast hour

QString Two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ErrorSwathTimeText(int hour, const HourlyTimeView& times)
{
    // Tested before the time table is consulted, so hour 0 gives its text even when no local time
    // is held for it.
    if (hour <= 0)
        return QStringLiteral("  Existing");
    if (!times.HasHour(hour))
        return QString();
    const QDateTime& t = times.LocalTime[static_cast<size_t>(hour)];
    return Two(t.date().month()) + '/' + Two(t.date().day()) + ' ' + Two(t.time().hour()) + times.ZoneLetter(1) +
           QStringLiteral("   ");
}

std::vector<ErrorSwathRow> ErrorSwathRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                          const HourlyTimeView& times, bool withFringe, bool localOnly)
{
    std::vector<ErrorSwathRow> rows;
    for (size_t i = 0; i < counties.size(); ++i) {
        const CountyRec& c = counties[i];
        if (!ConeListShows(c, withFringe))
            continue;
        if (localOnly && c.IsLocal != -1)
            continue;
        ErrorSwathRow r;
        r.CountyIndex = static_cast<int>(i);
        // Entry 0 is unused, so index 0, like one past the table, gives two blanks, which keep the
        // names aligned.
        const QString postal =
            c.StateIdx >= 1 && static_cast<size_t>(c.StateIdx) < states.size() ? states[c.StateIdx].PostalCode : "  ";
        // Names are padded or cut to exactly 20 characters, so a two-letter code makes a
        // 23-character cell.
        r.Cells[0] = postal + ' ' + c.CountyName.leftJustified(20, ' ', true);
        const int hours[3] = {c.CPAHour, c.EarliestHour, c.LatestHour};
        for (int k = 0; k < 3; ++k) {
            // Negative hours become 0 before both text and key are made, so the two agree. Hours
            // -3, 0 and 14 give the keys 1000, 1000 and 14.
            const int h = std::max(0, hours[k]);
            r.Cells[static_cast<size_t>(k + 1)] = ErrorSwathTimeText(h, times);
            r.TimeKeys[static_cast<size_t>(k)] = h == 0 ? kExistingKey : h;
        }
        // Added after the loop so that only the closest-approach column carries it; it also
        // precedes an empty or "Existing" time.
        r.Cells[1] = QStringLiteral("   Around  ") + r.Cells[1];
        // A county in both the cone and the fringe is listed with the cone's stronger wording.
        r.Cells[4] =
            c.InErrorCone != 0 ? QStringLiteral(" Max Winds (near Eye)") : QStringLiteral(" Fringe Winds > 34kt(39)");
        rows.push_back(r);
    }
    return rows;
}

QString ErrorSwathCaption(const QString& firstStormName, int advyNumber, int rowCount, const QString& sortWord,
                          const QString& scanName)
{
    return QStringLiteral("Forecast Error Swath - ") + TrimRight(firstStormName) + QStringLiteral(" # ") +
           QString::number(advyNumber) + QStringLiteral(" -  ") + QString::number(rowCount) +
           QStringLiteral(" Locations    Sort: ") + sortWord + QStringLiteral("    Scan: ") + scanName;
}

std::array<QString, kErrorSwathColumns> ErrorSwathHeaders()
{
    return {QStringLiteral("Location"), QStringLiteral("Time Of Peak(MM/DD/TT)"),
            QStringLiteral(" May Be As Early As.."), QStringLiteral("   OR As Late As..."),
            QStringLiteral("Winds Possible")};
}

std::array<int, kErrorSwathColumns> ErrorSwathWidthsTwips()
{
    return {2000, 2000, 1600, 1600, 2000};
}
