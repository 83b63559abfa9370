#include "mainwindow/RightPick.h"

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
    const RightPickMode mode = ActiveRightPickMode(ps);
    switch (mode) {
        case RightPickMode::ExerciseWizard:
            host.UpdateExerciseTrack(lon, lat);
            host.PlotStormOnMap();
            break;
        case RightPickMode::HistoricalScan:
            // Scanning all areas needs no target box.
            if (ps.history.ScanAllAreas == -1)
                break;
            ps.history.ScanSelectedCount = 0;
            ps.history.ScanBoxCenterLat = lat;
            ps.history.ScanBoxCenterLon = lon;
            host.SetHistoricalScanBox();
            ps.history.HistScanDisplayOn = -1;
            ps.history.ScanBoxPlaced = -1;
            host.PlotStormOnMap();
            break;
        case RightPickMode::RiverGage:
            if (!host.GetRiverGageClicked(lon, lat))
                break;
            if (host.RiverGageFormVisible()) {
                host.RiverGageFormRefresh();
            } else {
                host.StopAnimation();
                host.UnloadModelessForms();
                host.ShowRiverGageGraph();
            }
            break;
        case RightPickMode::TideGage:
            if (!host.GetTideGageClicked(lon, lat))
                break;
            if (ps.hydro.NOAATideDataLoaded == 0) {
                ps.hydro.NOAATideLoadFull = -1;
                host.LoadNOAATideData();
            }
            if (host.NOAATideFormVisible()) {
                host.NOAATideFormRefresh();
            } else {
                host.StopAnimation();
                host.UnloadModelessForms();
                host.ShowNOAATideGraph();
            }
            break;
        case RightPickMode::TrafficSegment:
            host.ShowETISRoadSegmentInfo(lon, lat);
            break;
        case RightPickMode::ClearanceTime:
            host.ShowClearanceTimes(lon, lat);
            break;
        case RightPickMode::None:
            ps.mainwindow.PickLat = lat;
            ps.mainwindow.PickLon = lon;
            host.OpenPopupMenu();
            break;
    }
    return mode;
}
