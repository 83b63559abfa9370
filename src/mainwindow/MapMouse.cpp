/*
 * Turns mouse events in map coordinates into requests for the window, and a right release into a
 * call on the active picking tool. Down starts a pan or a zoom box, Move updates its offset or far
 * corner, and Up clears the drag flag and hands over the result. The drag flags, the press point
 * and the margins tie these calls together, so a Move or Up with no drag under way reports little
 * beyond the position. Figure and DragGridLines give the shape to draw meanwhile.
 * DispatchRightRelease uses none of that state: it works from the program's flags and the host.
 */
#include "mainwindow/MapMouse.h"

#include <cmath>

#include "state/ProgramState.h"

namespace {

// The "###.##" form: up to two decimals without trailing zeros, always the
// decimal point, no leading zero (80 -> "80.", 0.5 -> ".5", -0.5 -> "-.5").
QString PointFormat(double v)
{
    // Rounding a tiny negative such as -0.001 gives negative zero, printed as "-0.00"; the last
    // check below exists for that case.
    QString s = QString::number(std::round(v * 100.0) / 100.0, 'f', 2);
    // The decimal point ends the loop, so "80.00" becomes "80." and the zero of 80 itself
    // survives.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    if (s == QLatin1String("-."))
        s = QStringLiteral(".");
    return s;
}

}  // namespace

QString MapLonText(float x)
{
    // Exactly 180 stays west ("180.W"); 200 becomes 360 - 200 and reads "160.E".
    if (x > 180.0f)
        return PointFormat(360.0 - x) + QLatin1Char('E');
    return PointFormat(x) + QLatin1Char('W');
}

QString MapLatText(float y)
{
    return PointFormat(y);
}

MapMouseStep MapMouse::Down(MapButton button, float x, float y, const MapMouseEnv& env)
{
    MapMouseStep s;
    s.X = x;
    s.Y = y;
    // The pan tool is tested before measuring, so a left press pans even in measure mode. This
    // press leaves StopAnimation unset; the first Move of the drag sets it.
    if (button == MapButton::Left && env.PanToolOn) {
        panDrag_ = true;
        x1_ = x2_ = x;
        y1_ = y2_ = y;
        panLon_ = panLat_ = 0;
        s.DrawReferenceGrid = true;
        s.OverlayChanged = true;
        // The room left on each side is measured once, at the press, because Move clamps the whole
        // offset from the press point and not the step since the last event.
        marginWest_ = std::fabs(env.Map.LeftLon - static_cast<float>(env.ZoomLimitLeftLon));
        marginNorth_ = std::fabs(env.Map.TopLat - static_cast<float>(env.ZoomLimitTopLat));
        marginEast_ = std::fabs(env.Map.RightLon - static_cast<float>(env.ZoomLimitRightLon));
        marginSouth_ = std::fabs(env.Map.BottomLat - static_cast<float>(env.ZoomLimitBottomLat));
        return s;
    }
    s.StopAnimation = true;
    if (env.MeasureMode) {
        s.ToMeasureTool = true;
        return s;
    }
    if (button == MapButton::Right) {
        if (!env.RightPickModeOn) {
            s.Marker = true;
            s.MarkerX = x;
            s.MarkerY = y;
            // The radius follows the map's width so the circle keeps its apparent size at each
            // zoom: a map 30 degrees wide gives 0.2 degrees.
            s.MarkerRadius = (env.Map.LeftLon - env.Map.RightLon) / 150.0f;
        }
        return s;  // the release acts
    }
    // Reached by a left press without the pan tool, and by the middle button. Both corners start
    // at the press point, so the box has no size until the first Move.
    mapDrag_ = true;
    x1_ = x2_ = x;
    y1_ = y2_ = y;
    s.OverlayChanged = true;
    return s;
}

MapMouseStep MapMouse::Move(float x, float y, const MapMouseEnv& env)
{
    MapMouseStep s;
    s.X = x;
    s.Y = y;
    if (panDrag_) {
        s.StopAnimation = true;
        x2_ = x;
        y2_ = y;
        // Longitude grows westward, so a positive offset drags the map west and uncovers its east
        // side; that is why it is held to the east margin. With the right edge at 30 and the limit
        // at 20, a drag of 15 is cut to 10.
        float dLon = x - x1_;
        float dLat = y - y1_;
        // The extent never passes the zoom limits.
        if (dLon > 0)
            dLon = std::min(dLon, marginEast_);
        else if (dLon < 0)
            dLon = std::max(dLon, -marginWest_);
        // Likewise a drag north uncovers the south side, so the south margin limits it.
        if (dLat > 0)
            dLat = std::min(dLat, marginSouth_);
        else if (dLat < 0)
            dLat = std::max(dLat, -marginNorth_);
        panLon_ = dLon;
        panLat_ = dLat;
        s.OverlayChanged = true;
        return s;
    }
    if (env.MeasureMode) {
        s.ToMeasureTool = true;
        return s;
    }
    if (mapDrag_) {
        s.StopAnimation = true;
        x2_ = x;
        // The box keeps the map's proportions; the pointer's latitude only
        // says up or down.
        const float spanLat = env.Map.TopLat - env.Map.BottomLat;
        // Width over height of the displayed map. A map 40 by 20 degrees gives 2, so a pointer 10
        // degrees from the press point makes a box 5 degrees high. The two zero tests prevent a
        // division by zero on an empty extent.
        const float r = spanLat != 0 ? (env.Map.LeftLon - env.Map.RightLon) / spanLat : 1.0f;
        const float h = r != 0 ? std::fabs(x - x1_) / r : 0.0f;
        y2_ = y >= y1_ ? y1_ + h : y1_ - h;
        s.OverlayChanged = true;
    }
    return s;
}

MapMouseStep MapMouse::Up(MapButton button, float x, float y, const MapMouseEnv& env)
{
    MapMouseStep s;
    s.X = x;
    s.Y = y;
    // A click on the map always stops the animation, a pan-tool click too.
    s.StopAnimation = button == MapButton::Left;
    // Tested before measure mode, as in Down, so a pan that was started there also ends here. The
    // offsets handed over are the clamped ones from the last Move, or zero for a click without
    // movement.
    if (button == MapButton::Left && panDrag_) {
        panDrag_ = false;
        s.ApplyPan = true;
        s.PanDragLon = panLon_;
        s.PanDragLat = panLat_;
        s.Redraw = true;
        s.OverlayChanged = true;
        return s;
    }
    if (env.MeasureMode) {
        s.ToMeasureTool = true;
        return s;
    }
    if (button == MapButton::Right) {
        s.RightRelease = true;
        return s;
    }
    // A release with no box under way passes on only the position and the animation stop.
    if (!mapDrag_)
        return s;
    // A click without movement still reports a box, with both corners equal; dropping one that is
    // too narrow is left to the zoom.
    mapDrag_ = false;
    s.ApplyZoomBox = true;
    s.ZoomBoxX1 = x1_;
    s.ZoomBoxY1 = y1_;
    s.ZoomBoxX2 = x2_;
    s.ZoomBoxY2 = y2_;
    s.Redraw = true;
    s.OverlayChanged = true;
    return s;
}

MapOverlayFigure MapMouse::Figure() const
{
    MapOverlayFigure f;
    // With no drag the figure keeps its default kind, None.
    if (panDrag_) {
        f.kind = MapOverlayFigure::Kind::PanGrid;
        f.DLon = panLon_;
        f.DLat = panLat_;
    } else if (mapDrag_) {
        f.kind = MapOverlayFigure::Kind::ZoomBox;
        f.X1 = x1_;
        f.Y1 = y1_;
        f.X2 = x2_;
        f.Y2 = y2_;
    }
    return f;
}

std::vector<QLineF> DragGridLines(const MapExtent& map, int activeBasin, float dLon, float dLat)
{
    std::vector<QLineF> lines;
    // The grid is mirrored below the equator for basin 5: with dLat 2, the line for k = 10 lies at
    // -8 there and at 12 elsewhere.
    const int sign = activeBasin == 5 ? -1 : 1;
    for (int k = 0; k <= 55; k += 5) {
        const double lat = sign * k + dLat;
        lines.emplace_back(map.RightLon + dLon, lat, map.LeftLon + dLon, lat);
    }
    // 48 meridians, which with the 12 parallels above make 60 lines, whatever part of them the map
    // shows.
    for (int lon = 20; lon <= 255; lon += 5)
        lines.emplace_back(lon + dLon, map.BottomLat + dLat, lon + dLon, map.TopLat + dLat);
    return lines;
}

RightPickMode ActiveRightPickMode(const ProgramState& ps)
{
    // Flags use -1 for on. Several can be on together, so the order of these tests decides which
    // tool gets the click.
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
    // Order is irrelevant here, since one flag is enough. A new picking mode that should suppress
    // the marker has to be added here as well as to ActiveRightPickMode.
    return ps.evac.ClrTimeBrowseOn == -1 || ps.hydro.FloodMode == -1 || ps.hydro.NOAATideGagesShown == -1 ||
           ps.exercise.ExWizardOn == -1 || ps.traffic.ETISBrowseOn == -1;
}

RightPickMode DispatchRightRelease(float lon, float lat, ProgramState& ps, RightPickHost& host)
{
    // Read once before any host call, so the returned mode is the one that handled the click even
    // if a tool changes the flags.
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
            // The centre must be stored before SetHistoricalScanBox, which builds the box around
            // it.
            ps.history.ScanBoxCenterLat = lat;
            ps.history.ScanBoxCenterLon = lon;
            host.SetHistoricalScanBox();
            ps.history.HistScanDisplayOn = -1;
            ps.history.ScanBoxPlaced = -1;
            host.PlotStormOnMap();
            break;
        case RightPickMode::RiverGage:
            // A miss does nothing more, yet the mode still counts as having taken the click, so no
            // pop-up menu opens.
            if (!host.GetRiverGageClicked(lon, lat))
                break;
            if (host.RiverGageFormVisible()) {
                host.RiverGageFormRefresh();
            } else {
                host.StopAnimation();
                // Modeless windows are closed before the graph opens, because the graph is itself
                // modeless and would be closed with them.
                host.UnloadModelessForms();
                host.ShowRiverGageGraph();
            }
            break;
        case RightPickMode::TideGage:
            if (!host.GetTideGageClicked(lon, lat))
                break;
            // Tide data is loaded on the first hit only; the full-load flag is set before the
            // loader runs.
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
            // The point is stored before the menu opens, since the menu's commands work on it.
            ps.mainwindow.PickLat = lat;
            ps.mainwindow.PickLon = lon;
            host.OpenPopupMenu();
            break;
    }
    return mode;
}
