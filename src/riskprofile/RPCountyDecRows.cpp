/*
 * Turns the decision-time records and county flags held in the profile state into the texts of a
 * list window: caption, grid rows and legend counts. The row builder and the counters only read
 * what earlier criteria left there, so they must run after those criteria. Sorting is a separate
 * step on the finished rows, with the sort option first translated to a grid column.
 */
#include "riskprofile/RPCountyDecRows.h"

#include <algorithm>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskProfileState.h"

QString RPCountyDecCaption(const RiskProfileState& rp, const CoreState& core)
{
    const AdvyRec& a = core.Active();
    QString kind;
    // Kinds 3 to 5 become the letters A to C, so kind 4 appends "B"; other kinds append nothing.
    if (a.AdvyKind >= 3 && a.AdvyKind <= 5)
        kind = QChar(QLatin1Char('A').unicode() + (a.AdvyKind - 3));
    return QStringLiteral("Risk Profile for ") + rp.RPStateCode + QStringLiteral(" -  Tropical Cyclone: ") +
           a.StormName.left(12).leftJustified(12, QLatin1Char(' ')) + QStringLiteral("   Advisory # ") +
           SignedNumText(a.AdvyNumber) + kind;
}

std::vector<RPCountyDecRow> RPCountyDecGridRows(const RiskProfileState& rp)
{
    std::vector<RPCountyDecRow> rows;
    const RiskWindowState& w = rp.window;
    // Entry 0 of RPDecTimes is unused, hence size minus one. An empty vector gives -1 and the loop
    // does not run.
    const int count = std::min<int>(w.RPDecTimeCount, static_cast<int>(w.RPDecTimes.size()) - 1);
    for (int r = 1; r <= count; ++r) {
        const RPDecTimeRec& d = w.RPDecTimes[static_cast<size_t>(r)];
        RPCountyDecRow row;
        QString name = d.LocationName;
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        const bool fringe = d.FringeFlag != 0;
        row.Cells[0] =
            name + (fringe ? QStringLiteral(" (W)") : QStringLiteral(" (E)")) + QString(15, QLatin1Char(' '));
        row.Cells[1] = d.EvacType;
        row.Cells[2] = QString::number(static_cast<double>(d.Clearance), 'f', 1);
        row.Cells[3] = d.DTPDecision;
        row.Cells[4] = d.DTPWinds;
        row.Cells[5] = d.CPADecision;
        row.Cells[6] = d.CPAWinds;
        row.Back = fringe ? kDecListFringeColor : kDecListConeColor;
        rows.push_back(row);
    }
    if (rows.empty()) {
        RPCountyDecRow none;
        none.Cells[0] = QStringLiteral("None In ");
        none.Cells[1] = QStringLiteral("Error Cone");
        rows.push_back(none);
    }
    return rows;
}

namespace {
int Count(const RiskProfileState& rp, bool fringe)
{
    int n = 0;
    for (int k = 1; k <= rp.RPStateCountyCount; ++k) {
        const auto e = static_cast<size_t>(k);
        // The flag -1 marks a fringe county. An entry beyond the end of its vector is not counted.
        if (fringe ? (e < rp.RPCountyFringeFlag.size() && rp.RPCountyFringeFlag[e] == -1)
                   : (e < rp.RPCountyConeHour.size() && rp.RPCountyConeHour[e] < 72))
            ++n;
    }
    return n;
}
}  // namespace

QString RPCountyDecConeCountText(const RiskProfileState& rp)
{
    return QStringLiteral(" (E)=Counties in Error Cone (directly threatened) =") + SignedNumText(Count(rp, false));
}

QString RPCountyDecFringeCountText(const RiskProfileState& rp)
{
    return QStringLiteral(" (W)=Counties in ErrorCone+Winds(fringe wind areas) =") + SignedNumText(Count(rp, true));
}

int RPCountyDecSortColumn(int option)
{
    // Option 1 gives column 3; option 4 and anything above it give column 6.
    return option <= 0 ? 0 : std::min(option, 4) + 2;
}

void SortRPCountyDecRows(std::vector<RPCountyDecRow>& rows, int column)
{
    const auto c = static_cast<size_t>(std::clamp(column, 0, 6));
    std::stable_sort(rows.begin(), rows.end(), [c](const RPCountyDecRow& a, const RPCountyDecRow& b) {
        // Cells compare as text, not as numbers: "10.0" sorts before "9.5".
        return a.Cells[c].compare(b.Cells[c], Qt::CaseInsensitive) < 0;
    });
}
