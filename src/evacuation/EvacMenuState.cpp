/*
 * Derives the enabled, checked and shown states of the evacuation menu items from the switches and
 * location count, leaving the evacuation state itself unchanged.
 */
#include "evacuation/EvacMenuState.h"

#include "evacuation/EvacState.h"

void ComputeEvacMenuChecks(const EvacState& evac, MenuModel& m)
{
    for (const char* item : {"mainmenu_Timing_EvacAll", "mainmenu_Timing_EvacSettings", "mainmenu_Timing_EvacSingleLoc",
                             "mainmenu_Timing_DecisionArc", "mainmenu_Timing_EvacBar"})
        m.Enable(QLatin1String(item), evac.EvacLocCount() != 0);
    // Enabling follows whether arcs were drawn, the check mark whether they are switched on; these
    // are separate flags.
    m.Enable(QStringLiteral("mainmenu_Timing_ArcToggle"), evac.DecisionArcsDrawn != 0);
    m.Check(QStringLiteral("mainmenu_Timing_ArcToggle"), evac.DecisionArcsOn != 0);
    m.Enable(QStringLiteral("mainmenu_Timing_DecisionArcSpeed"), evac.DecisionArcsOn != 0);
    m.Show(QStringLiteral("mainmenu_Timing_FacilityDetails"), evac.FacilitiesLoaded == -1);
    m.Check(QStringLiteral("mainmenu_Timing_EvacBarGraph"), evac.BarGraphOn == -1);
    // Only sets the check: with browsing off, the item keeps whatever state the model already has.
    if (evac.ClrTimeBrowseOn == -1)
        m.Check(QStringLiteral("mainmenu_Utilities_ClrTime"), true);
    m.Check(QStringLiteral("mainmenu_Map_DecisionAlerts"), evac.AlertEnabled != 0);
}
