/*
 * Brings the rain, flood and tide menu items and buttons into line with the display mode and the
 * flags in HydroState. It mostly reads the state, but leaving for another storm display also
 * resets RainDayShown. That reset comes first because the rain buttons at the end are checked from
 * the same field.
 */
#include "hydro/HydroMenuState.h"

#include "state/ProgramState.h"

void ComputeHydroMenuChecks(ProgramState& ps, MenuModel& m)
{
    HydroState& h = ps.hydro;
    const int mode = ps.mainwindow.DisplayMode;
    if (mode == 8 || mode == 9 || mode == 1) {
        // All rain checks are cleared first, and the single-track block below sets the one that
        // applies. With day 2 shown, days 1 and 3 stay clear and day 2 is checked again together
        // with the HPC mode item.
        for (const char* item : {"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_DisplayHPCDay2",
                                 "mainmenu_Rain_DisplayHPCDay3", "mainmenu_DisplayMode_HPC"})
            m.Check(QLatin1String(item), false);
    } else if (IsStormDisplayMode(mode)) {
        h.RainDayShown = 0;
    }
    if (mode == 1) {
        const QString age = h.QPFIsOld == -1 ? QStringLiteral("OLD") : QStringLiteral("LATEST");
        for (int d = 1; d <= 3; ++d)
            m.SetCaption(QStringLiteral("mainmenu_Rain_DisplayHPCDay%1").arg(d),
                         QStringLiteral("HPC %1 Day %2 Rain Forecast").arg(age).arg(d));
        // Reloading the latest rain file is offered only while an old one is loaded; flood item 4
        // follows the same rule for the outlook file.
        m.Enable(QStringLiteral("mainmenu_Rain_ReloadLatest"), h.QPFIsOld == -1);
        m.SetCaption(QStringLiteral("mainmenuFlood(1)"), h.RFOFileIsOld == -1
                                                             ? QStringLiteral("OLD National River Flood Outlook")
                                                             : QStringLiteral("LATEST National River Flood Outlook"));
        m.Enable(QStringLiteral("mainmenuFlood(4)"), h.RFOFileIsOld == -1);
        if (h.RainDayShown >= 1 && h.RainDayShown <= 3) {
            m.Check(QStringLiteral("mainmenu_Rain_DisplayHPCDay%1").arg(h.RainDayShown), true);
            m.Check(QStringLiteral("mainmenu_DisplayMode_HPC"), true);
        }
    }
    m.Show(QStringLiteral("MainMenu_Timing_Pre34KtTides"), h.TidesAvailable != 0);

    m.Show(QStringLiteral("mainmenuFlood(6)"), h.RiverGageConfigLoaded == -1);
    // While the flood mode is on, the swath buttons keep the enabling they had before this call;
    // otherwise both are enabled here.
    if (h.FloodMode == -1) {
        m.Check(QStringLiteral("mainmenuFlood(6)"), true);
    } else {
        m.Check(QStringLiteral("mainmenuFlood(6)"), false);
        m.Enable(QStringLiteral("ErrorSwathBtn"), true);
        m.Enable(QStringLiteral("WindSwathBtn"), true);
    }
    if (h.NOAATideGagesShown != 0) {
        m.Check(QStringLiteral("mainmenu_Tides_Sub(0)"), true);
        // The old-file check is refreshed only while the gages are shown; the other branch leaves
        // it as it was.
        m.Check(QStringLiteral("mainmenu_Tides_Sub(2)"), h.LoadOldTideFile == -1);
        m[QStringLiteral("StormMap")].HelpContext = 990;
    } else {
        m.Check(QStringLiteral("mainmenu_Tides_Sub(0)"), false);
    }
    m.Check(QStringLiteral("FloodModeBtn"), h.FloodOutlookShown == -1);
    // The Floating(3, ...) item is a second button for the same switch and must get the same check
    // as the first.
    m.Check(Floating(3, "FloodModeBtn"), h.FloodOutlookShown == -1);
    m.Check(QStringLiteral("HPCRainBtn"), h.RainDayShown != 0);
    m.Check(Floating(3, "HPCRainBtn"), h.RainDayShown != 0);
}
