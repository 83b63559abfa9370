/*
 * Ends the traffic plot when another display has taken over the map, then sets the Traffic menu's
 * check marks from the resulting flags.
 */
#include "traffic/TrafficMenuState.h"

#include "state/ProgramState.h"

void ComputeTrafficMenuChecks(ProgramState& ps, MenuModel& m)
{
    TrafficState& t = ps.traffic;
    const int mode = ps.mainwindow.DisplayMode;
    const int rainDay = ps.hydro.RainDayShown;
    // This changes the program state itself and must come before the checks below. Browse and
    // table flags are left alone.
    if ((IsStormDisplayMode(mode) && mode != 1) || (mode == 1 && rainDay >= 1 && rainDay <= 3) ||
        ps.plot.BriefingMode != 0)
        t.ETISPlotOn = 0;

    m.Check(QStringLiteral("mainmenu_Traffic_ETISPlot"), t.ETISPlotOn == -1);
    m.Check(QStringLiteral("mainmenu_Traffic_ETISPlotPlusBrowser"), t.ETISBrowseOn == -1);
    static const char* const kTables[] = {"mainmenu_Traffic_ETISFcst",      "mainmenu_Traffic_StateToState",
                                          "mainmenu_Traffic_LaneReversals", "mainmenu_Traffic_TrafficCountStations",
                                          "mainmenu_Traffic_RteClosures",   "mainmenu_Traffic_EvacCounties"};
    // The table order is the flag's code: target 3 checks LaneReversals, and 0 checks none.
    for (int k = 0; k < 6; ++k)
        m.Check(QLatin1String(kTables[k]), t.ETISTableTarget == k + 1);
}
