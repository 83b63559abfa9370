/*
 * Turns one stored flag into four check marks in the menu model; any nonzero value, such as -1,
 * counts as on.
 */
#include "track/TrackMenuState.h"

#include "track/TrackState.h"

void ComputeTrackMenuChecks(const TrackState& track, MenuModel& m)
{
    const bool on = track.StatsGraphOn != 0;
    m.Check(QStringLiteral("mainmenu_Map_SetDefaults_GraphStats"), on);
    m.Check(QStringLiteral("mainmenu_Utilities_LocationGraph"), on);
    m.Check(QStringLiteral("StatsBtn"), on);
    m.Check(Floating(3, "StatsBtn"), on);
}
