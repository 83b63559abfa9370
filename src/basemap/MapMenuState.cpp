/*
 * Sets the Map menu's check marks from the map switches and, in briefing mode, overwrites two of
 * those switches in ps itself.
 */
#include "basemap/MapMenuState.h"

#include "state/ProgramState.h"

void ComputeMapMenuChecks(ProgramState& ps, MenuModel& m)
{
    MapState& map = ps.map;
    m.Check(QStringLiteral("mainmenu_Map_NamesOn"), map.NamesOn != 0);
    m.Check(QStringLiteral("mainmenu_Map_CityNames"), map.CityNamesOn != 0);
    m.Check(QStringLiteral("mainmenu_Map_SetDefaults_RangeMarks"), map.RangeMarksOn != 0);
    m.Check(QStringLiteral("mainmenu_Pop_Screen_RMToggle"), map.RangeMarksOn != 0);
    if (ps.plot.BriefingMode != 0) {
        map.LatLonMarksOn = 0;
        map.CityNamesOn = -1;
    }
    // Only -1 counts as on here; the other items accept any nonzero value.
    m.Check(QStringLiteral("mainmenu_Map_SetDefaults_LatLonMarks"), map.LatLonMarksOn == -1);
}
