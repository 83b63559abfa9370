#pragma once
// The county decision-time list as its window shows it: the caption, one row
// of seven cell texts per evacuation location of the list the state
// decision-time criteria filled, the row colours by threat, the two count
// texts of the legend, and the sort by one column.

#include <array>
#include <vector>

#include <QColor>
#include <QString>

struct CoreState;
struct RiskProfileState;

struct RPCountyDecRow {
    std::array<QString, 7>
        Cells;    // Location, Evac.Type, Hrs., DTP Decision, DTP T.S. Winds, CPA Decision, CPA T.S. Winds
    QColor Back;  // (E) RGB(255,192,192), (W) RGB(255,255,192); invalid: the grid's own
};

inline const QColor kDecListConeColor(255, 192, 192);
inline const QColor kDecListFringeColor(255, 255, 192);

// "Risk Profile for FL -  Tropical Cyclone: KATRINA        Advisory #  26"
QString RPCountyDecCaption(const RiskProfileState& rp, const CoreState& core);

// Rows 1..RPDecTimeCount in order; with none, one row "None In " / "Error
// Cone" in the grid's colours.
std::vector<RPCountyDecRow> RPCountyDecGridRows(const RiskProfileState& rp);

// " (E)=Counties in Error Cone (directly threatened) = 3" and the (W) twin:
// counties of the state list with a cone hour below 72, and those flagged as
// only in the cone widened by the 34-kt winds.
QString RPCountyDecConeCountText(const RiskProfileState& rp);
QString RPCountyDecFringeCountText(const RiskProfileState& rp);

// Grid column of sort option 0..4 (Alphabetical, DTP Decision, DTP Winds,
// CPA Decision, CPA Winds): 0, 3, 4, 5, 6.
int RPCountyDecSortColumn(int option);
// Rows sorted by the text of column, ascending, ignoring case; equal texts
// keep their order.
void SortRPCountyDecRows(std::vector<RPCountyDecRow>& rows, int column);
