/*
 * Converts tide anomalies between stored numbers and the display texts that users pick from lists.
 * TideAnomalyRowsOf builds the rows of one state, and ApplyTideAnomalyRows parses edited rows back
 * into numbers. The wording carries data: the sign comes from ABOVE and a zero change from NO, so
 * the texts and the parser must change together.
 */
#include "hydro/TideAnomalyRows.h"

#include <cmath>

#include "core/ItemReader.h"
#include "core/NumberText.h"

namespace {

QString OneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

}  // namespace

QString TideAnomalyText(float v)
{
    if (v > 0)
        return QLatin1Char(' ') + OneDecimal(v) + QStringLiteral(" Ft ABOVE Normal");
    if (v == 0)
        return QStringLiteral("  NO ANOMALY ");
    return QLatin1Char(' ') + OneDecimal(std::fabs(v)) + QStringLiteral(" Ft BELOW Normal");
}

QString TideChangeText(float d)
{
    if (d > 0)
        return QStringLiteral(" + ") + OneDecimal(d) + QStringLiteral(" Ft per 24hrs");
    return QStringLiteral("  NO 24 Hr Change");
}

QStringList TideAnomalyListItems()
{
    QStringList l;
    // Runs from 3.0 at i = 0 to 0.1 at i = 29; the second loop goes on from 0.1 at i = 31 to 1.0
    // at i = 40.
    for (int i = 0; i <= 29; ++i)
        l << QLatin1Char(' ') + OneDecimal(static_cast<float>(3.0f - 0.1f * i)) + QStringLiteral(" Ft ABOVE Normal");
    l << QStringLiteral("  NO ANOMALY");
    for (int i = 31; i <= 40; ++i)
        l << QLatin1Char(' ') + OneDecimal(static_cast<float>(0.1f * (i - 30))) + QStringLiteral(" Ft BELOW Normal");
    return l;
}

QStringList TideChangeListItems()
{
    QStringList l;
    for (int k = 10; k >= 1; --k)
        l << QStringLiteral(" + ") + OneDecimal(k / 10.0) + QStringLiteral(" Ft per 24hrs");
    l << QStringLiteral("  NO 24 Hr Change");
    return l;
}

double TideCellNumber(const QString& text)
{
    QString t = text;
    // Blanks go first so that a sign meets its digits: " + 0.3 Ft per 24hrs" becomes
    // "+0.3Ftper24hrs".
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    return LegacyVal(t);
}

std::vector<TideAnomalyRow> TideAnomalyRowsOf(const TideState& tides, const QString& state)
{
    const QString st = state.trimmed().toUpper();
    std::vector<TideAnomalyRow> rows;
    QString lastCounty;
    bool any = false;
    for (int i = 1; i <= tides.TideLocCount && i < static_cast<int>(tides.TideLocs.size()); ++i) {
        const TideLocRec& l = tides.TideLocs[i];
        // Only neighbouring repeats are merged, so a county that returns after another one gets a
        // second row. The any flag lets a first county with an empty name through, which would
        // otherwise equal the initial lastCounty.
        if (l.State != st || (any && l.County == lastCounty))
            continue;
        rows.push_back(
            {l.State + QLatin1Char(' ') + l.County, TideAnomalyText(l.Anomaly), TideChangeText(l.AnomalyChange)});
        lastCounty = l.County;
        any = true;
    }
    return rows;
}

int TideListIndexOf(const QStringList& items, const QString& text)
{
    const int i = static_cast<int>(items.indexOf(text));
    return i < 0 ? 0 : i;
}

void ApplyTideAnomalyRows(TideState& tides, const std::vector<TideAnomalyRow>& rows)
{
    for (const TideAnomalyRow& r : rows) {
        if (!r.Edited || r.Location.size() < 3)
            continue;
        const QString state = r.Location.trimmed().left(2);
        const QString county = r.Location.mid(3).trimmed();
        float anomaly = static_cast<float>(TideCellNumber(r.Anomaly));
        // The no-anomaly text also lands here; the zero test avoids storing -0. " 0.5 Ft BELOW
        // Normal" becomes -0.5.
        if (!r.Anomaly.contains(QLatin1String("ABOVE")))
            anomaly = anomaly == 0 ? 0.0f : -anomaly;
        const float change =
            r.Change.contains(QLatin1String("NO")) ? 0.0f : static_cast<float>(TideCellNumber(r.Change));
        for (int i = 1; i <= tides.TideLocCount && i < static_cast<int>(tides.TideLocs.size()); ++i) {
            TideLocRec& l = tides.TideLocs[i];
            // Both sides are trimmed because the stored names may carry padding.
            if (l.State.trimmed() == state && l.County.trimmed() == county) {
                l.Anomaly = anomaly;
                l.AnomalyChange = change;
            }
        }
    }
}
