/*
 * Turns the availability flag, where any nonzero value counts, into the menu item's visibility.
 */
#include "riskprofile/RiskProfileMenuState.h"

#include "riskprofile/RiskProfileState.h"

void ComputeRiskProfileMenuChecks(const RiskProfileState& risk, MenuModel& m)
{
    m.Show(QStringLiteral("mainmenu_Utilities_RiskProfile"), risk.RiskProfileAvailable != 0);
}
