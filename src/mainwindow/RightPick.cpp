#include "mainwindow/RightPick.h"

RightPickMode ActiveRightPickMode(const DisplayFlags& f)
{
    if (f.ExWizardOn == -1)
        return RightPickMode::ExerciseWizard;
    if (f.HistScanFormOpen == -1)
        return RightPickMode::HistoricalScan;
    if (f.FloodMode == -1)
        return RightPickMode::RiverGage;
    if (f.NOAATideGagesShown == -1)
        return RightPickMode::TideGage;
    if (f.ETISBrowseOn == -1)
        return RightPickMode::TrafficSegment;
    if (f.ClrTimeBrowseOn == -1)
        return RightPickMode::ClearanceTime;
    return RightPickMode::None;
}

bool RightPressLeftToPickMode(const DisplayFlags& f)
{
    return f.ClrTimeBrowseOn == -1 || f.FloodMode == -1 || f.NOAATideGagesShown == -1 || f.ExWizardOn == -1 ||
           f.ETISBrowseOn == -1;
}

RightPickMode DispatchRightRelease(float lon, float lat, MainWindowState& mw, RightPickHost& host)
{
    DisplayFlags& f = mw.Flags;
    const RightPickMode mode = ActiveRightPickMode(f);
    switch (mode) {
        case RightPickMode::ExerciseWizard:
            host.UpdateExerciseTrack(lon, lat);
            host.PlotStormOnMap();
            break;
        case RightPickMode::HistoricalScan:
            // Scanning all areas needs no target box.
            if (f.ScanAllAreas == -1)
                break;
            f.ScanSelectedCount = 0;
            f.ScanBoxCenterLat = lat;
            f.ScanBoxCenterLon = lon;
            host.SetHistoricalScanBox();
            f.HistScanDisplayOn = -1;
            f.ScanBoxPlaced = -1;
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
            if (f.NOAATideDataLoaded == 0) {
                f.NOAATideLoadFull = -1;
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
            mw.PickLat = lat;
            mw.PickLon = lon;
            host.OpenPopupMenu();
            break;
    }
    return mode;
}
