/*
 * Routes a right release on the map to one tool, chosen by the -1 flags in the program state.
 * ActiveRightPickMode ranks the modes, and DispatchRightRelease calls the matching tool through
 * the host or, with no mode on, opens the pop-up menu. RightPressLeftToPickMode answers the
 * separate question at the press, whether the marker is left out.
 */
#include "mainwindow/RightPick.h"

#include "history/ScanBoxPick.h"
#include "state/ProgramState.h"

RightPickMode ActiveRightPickMode(const ProgramState& ps)
{
    if (ps.exercise.ExWizardOn == -1)
        return RightPickMode::ExerciseWizard;
    if (ps.history.HistScanFormOpen == -1)
        return RightPickMode::HistoricalScan;
    if (ps.hydro.FloodMode == -1)
        return RightPickMode::RiverGage;
    if (ps.hydro.NOAATideGagesShown == -1)
        return RightPickMode::TideGage;
    if (ps.traffic.ETISBrowseOn == -1)
        return RightPickMode::TrafficSegment;
    if (ps.evac.ClrTimeBrowseOn == -1)
        return RightPickMode::ClearanceTime;
    return RightPickMode::None;
}

bool RightPressLeftToPickMode(const ProgramState& ps)
{
    return ps.evac.ClrTimeBrowseOn == -1 || ps.hydro.FloodMode == -1 || ps.hydro.NOAATideGagesShown == -1 ||
           ps.exercise.ExWizardOn == -1 || ps.traffic.ETISBrowseOn == -1;
}

RightPickMode DispatchRightRelease(float lon, float lat, ProgramState& ps, RightPickHost& host)
{
    // Fixed before the tools run, so the result names the mode that took the click even when the
    // tool found nothing there.
    const RightPickMode mode = ActiveRightPickMode(ps);
    switch (mode) {
        case RightPickMode::ExerciseWizard:
            host.UpdateExerciseTrack(lon, lat);
            host.PlotStormOnMap();
            break;
        case RightPickMode::HistoricalScan:
            // The storm is redrawn only when the call reports true; the box builder is passed in
            // as a callback.
            if (CentreScanBox(ps.history, lon, lat, [&host] { host.SetHistoricalScanBox(); }))
                host.PlotStormOnMap();
            break;
        case RightPickMode::RiverGage:
            PickRiverGage(lon, lat, host);
            break;
        case RightPickMode::TideGage:
            PickTideGage(lon, lat, ps.hydro, host);
            break;
        case RightPickMode::TrafficSegment:
            host.ShowETISRoadSegmentInfo(lon, lat);
            break;
        case RightPickMode::ClearanceTime:
            host.ShowClearanceTimes(lon, lat);
            break;
        case RightPickMode::None:
            // Stored first, because the menu's commands read this point.
            ps.mainwindow.PickLat = lat;
            ps.mainwindow.PickLon = lon;
            host.OpenPopupMenu();
            break;
    }
    return mode;
}
