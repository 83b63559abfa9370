/*
 * Derives the state of the history menu items and the overlay list controls from the display mode
 * and one list flag; it writes only to the menu model.
 */
#include "history/HistoryMenuState.h"

#include "state/ProgramState.h"

void ComputeHistoryMenuChecks(const ProgramState& ps, MenuModel& m)
{
    const int mode = ps.mainwindow.DisplayMode;
    m.Check(QStringLiteral("mainmenu_Overlay_YearlyTracks"), mode == 8);
    m.Check(QStringLiteral("mainmenuHistoricalData(1)"), mode == 9);
    const bool overlay = mode == 2;
    m.Enable(QStringLiteral("OverlayListBox"), overlay);
    m.SetCaption(QStringLiteral("OverlayModeFrame"),
                 overlay ? QStringLiteral("Overlay List...ON") : QStringLiteral("Overlay List...OFF"));
    // Outside mode 2 neither button is bold; inside it the two opposite tests make exactly one
    // bold.
    m[QStringLiteral("OverlayStormBtn")].Bold = overlay && ps.history.OverlayListStorms == -1;
    m[QStringLiteral("OverlayAdvyBtn")].Bold = overlay && ps.history.OverlayListStorms != -1;
}
