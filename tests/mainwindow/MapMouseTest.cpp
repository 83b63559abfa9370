// The map's mouse steps: pan drags stopped at the zoom limits, the zoom box
// that keeps the map's proportions, clicks without movement, the right click
// marker and release, the picking modes a right release feeds, the drag
// grid, and the coordinate texts.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basemap/MapMouse.h"
#include "mainwindow/RightPick.h"
#include "state/ProgramState.h"

namespace {

// Returns a fresh environment by value, so a test can switch a mode on in its own copy. With no
// argument the pan tool is off and a left drag draws the zoom box; Env(true) turns the same drag
// into a pan.
MapMouseEnv Env(bool pan = false)
{
    MapMouseEnv e;
    // The order is north latitude, west longitude, south latitude, east longitude. Longitude
    // counts positive towards the west, so the west edge, 100, is the larger number.
    e.Map = MapExtent{35, 100, 15, 70};  // 30 degrees wide, 20 high: ratio 1.5
    e.PanToolOn = pan;
    return e;
}

struct PanCase {
    const char* name;
    float fromX, fromY, toX, toY;
    // Release minus press, then held within the margins: in "small" the pointer goes from 85 to
    // 80, which gives -5. In "east_past_west_margin" 50 - 250 = -200 is cut to -155. The extent
    // moves against the offset, so its west edge ends at 100 + 155 = 255.
    float dLon, dLat;  // offsets handed to the extent
};

class PanDrag : public ::testing::TestWithParam<PanCase> {};

// Plays one whole drag on a single MapMouse, press, move and release, and checks after each step
// both the returned step and the state the object keeps.
TEST_P(PanDrag, OffsetsStopAtTheZoomLimits)
{
    const PanCase& c = GetParam();
    MapMouse m;
    const MapMouseEnv env = Env(true);
    const MapMouseStep down = m.Down(MapButton::Left, c.fromX, c.fromY, env);
    EXPECT_TRUE(down.DrawReferenceGrid);
    EXPECT_FALSE(down.StopAnimation);  // a pan stops the animation at its first move
    EXPECT_TRUE(m.PanDragActive());
    // The no_movement case sends no move event at all, so a press and a release alone must still
    // end as an applied pan with both offsets zero.
    if (c.toX != c.fromX || c.toY != c.fromY) {
        EXPECT_TRUE(m.Move(c.toX, c.toY, env).StopAnimation);
    }
    // Because no_movement gets here without a move, this also proves that the press alone puts the
    // grid up.
    EXPECT_EQ(m.Figure().kind, MapOverlayFigure::Kind::PanGrid);
    const MapMouseStep up = m.Up(MapButton::Left, c.toX, c.toY, env);
    EXPECT_TRUE(up.StopAnimation);  // the click that ends it
    EXPECT_TRUE(up.ApplyPan);
    EXPECT_TRUE(up.Redraw);
    EXPECT_FLOAT_EQ(up.PanDragLon, c.dLon) << c.name;
    EXPECT_FLOAT_EQ(up.PanDragLat, c.dLat) << c.name;
    EXPECT_FALSE(m.PanDragActive());
    EXPECT_EQ(m.Figure().kind, MapOverlayFigure::Kind::None);
}

// Margins of the 35/100/15/70 map: west 155, north 20, east 50, south 15.
INSTANTIATE_TEST_SUITE_P(Cases, PanDrag,
                         ::testing::Values(PanCase{"no_movement", 85, 25, 85, 25, 0, 0},
                                           PanCase{"small", 85, 25, 80, 27, -5, 2},
                                           // Content dragged east past the west margin: the west edge ends at 255.
                                           PanCase{"east_past_west_margin", 250, 25, 50, 25, -155, 0},
                                           PanCase{"west_past_east_margin", 80, 25, 200, 25, 50, 0},
                                           PanCase{"north_past_south_margin", 85, 10, 85, 40, 0, 15},
                                           PanCase{"south_past_north_margin", 85, 40, 85, 5, 0, -20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one left drag and reads the figure after each move. The release must hand over the box
// as drawn, with its height worked out from its width, and not the raw pointer position.
TEST(ZoomBox, KeepsTheMapProportions)
{
    MapMouse m;
    const MapMouseEnv env = Env();
    EXPECT_TRUE(m.Down(MapButton::Left, 90, 30, env).StopAnimation);
    ASSERT_TRUE(m.MapDragActive());
    // 6 degrees of longitude at a ratio of 1.5 is 4 of latitude; the
    // pointer's latitude only says down.
    m.Move(84, 29.9f, env);
    MapOverlayFigure f = m.Figure();
    // An assertion that ends the test, since the corner checks below mean something only for a
    // zoom box.
    ASSERT_EQ(f.kind, MapOverlayFigure::Kind::ZoomBox);
    EXPECT_FLOAT_EQ(f.X2, 84);
    EXPECT_FLOAT_EQ(f.Y2, 26);
    // Upwards (at or above the first corner).
    m.Move(93, 30, env);
    // The width is now 93 - 90 = 3 degrees, so the height is 3 / 1.5 = 2. A pointer latitude equal
    // to the first corner's counts as upwards, which gives 30 + 2 = 32.
    EXPECT_FLOAT_EQ(m.Figure().Y2, 32);
    const MapMouseStep up = m.Up(MapButton::Left, 93, 30, env);
    ASSERT_TRUE(up.ApplyZoomBox);
    EXPECT_FLOAT_EQ(up.ZoomBoxX1, 90);
    EXPECT_FLOAT_EQ(up.ZoomBoxY1, 30);
    EXPECT_FLOAT_EQ(up.ZoomBoxX2, 93);
    // The button came up at latitude 30, yet the box ends at 32: the proportions win over the
    // pointer here too.
    EXPECT_FLOAT_EQ(up.ZoomBoxY2, 32);
    EXPECT_FALSE(m.MapDragActive());
}

TEST(ZoomBox, StraightDownHasNoHeightAndAClickNoBox)
{
    MapMouse m;
    const MapMouseEnv env = Env();
    m.Down(MapButton::Left, 90, 30, env);
    m.Move(90, 20, env);
    // The width is 90 - 90 = 0, so the height is 0 / 1.5 = 0 and the second latitude stays at 30
    // although the pointer went ten degrees down.
    EXPECT_FLOAT_EQ(m.Figure().Y2, 30);
    MapMouseStep up = m.Up(MapButton::Left, 90, 20, env);
    EXPECT_TRUE(up.ApplyZoomBox);  // the extent computation ignores a box under 2 degrees
    EXPECT_FLOAT_EQ(up.ZoomBoxX1, up.ZoomBoxX2);
    EXPECT_TRUE(up.Redraw);
    // A release with no drag started does nothing.
    up = m.Up(MapButton::Left, 90, 20, env);
    // The first release ended the drag, so a second one without a press in between finds nothing
    // to apply and asks for no redraw.
    EXPECT_FALSE(up.ApplyZoomBox);
    EXPECT_FALSE(up.Redraw);
}

TEST(RightClick, MarksThePointThenReleasesForTheMenu)
{
    MapMouse m;
    MapMouseEnv env = Env();
    MapMouseStep down = m.Down(MapButton::Right, 89.5f, 29.9f, env);
    EXPECT_TRUE(down.StopAnimation);
    ASSERT_TRUE(down.Marker);
    // The 30 equals this map's width in degrees, 100 - 70, which makes the radius 0.2.
    EXPECT_FLOAT_EQ(down.MarkerRadius, 30.0f / 150.0f);
    // A right press must not start a drag, or the release that follows could be taken for the end
    // of a zoom box.
    EXPECT_FALSE(m.MapDragActive());
    MapMouseStep up = m.Up(MapButton::Right, 89.5f, 29.9f, env);
    EXPECT_TRUE(up.RightRelease);
    EXPECT_FLOAT_EQ(up.X, 89.5f);
    EXPECT_FLOAT_EQ(up.Y, 29.9f);
    // A picking mode takes the right button: no marker.
    env.RightPickModeOn = true;
    down = m.Down(MapButton::Right, 89.5f, 29.9f, env);
    EXPECT_FALSE(down.Marker);
    // With the pan tool a right click still marks and releases.
    env = Env(true);
    // The same MapMouse goes on from a right press that was never released, so this also shows
    // that nothing left from that press blocks the next marker.
    EXPECT_TRUE(m.Down(MapButton::Right, 85, 25, env).Marker);
    EXPECT_FALSE(m.PanDragActive());
    EXPECT_TRUE(m.Up(MapButton::Right, 85, 25, env).RightRelease);
}

// In this mode the steps are only flagged for forwarding and no drag starts here. The press is a
// left one and the release a right one, so both buttons are seen to be forwarded.
TEST(MeasureMode, EventsGoToTheMeasuringTool)
{
    MapMouse m;
    MapMouseEnv env = Env();
    env.MeasureMode = true;
    EXPECT_TRUE(m.Down(MapButton::Left, 90, 30, env).ToMeasureTool);
    EXPECT_TRUE(m.Move(88, 30, env).ToMeasureTool);
    EXPECT_TRUE(m.Up(MapButton::Right, 88, 30, env).ToMeasureTool);
    EXPECT_FALSE(m.MapDragActive());
}

TEST(DragGrid, FiveDegreeLinesMovedByTheOffset)
{
    const MapExtent map{35, 100, 15, 70};
    const auto lines = DragGridLines(map, 1, -2, 1);
    // Both ends count: 55 / 5 + 1 = 12 latitudes and (255 - 20) / 5 + 1 = 48 longitudes.
    ASSERT_EQ(lines.size(), 12u + 48u);  // latitudes 0..55, longitudes 20..255
    // The latitude lines come first, so index 0 is latitude 0 moved up by the offset of 1.
    EXPECT_DOUBLE_EQ(lines[0].y1(), 1);
    // The line spans the map's width moved by the longitude offset of -2: 70 - 2 = 68 here and 100
    // - 2 = 98 at the other end.
    EXPECT_DOUBLE_EQ(lines[0].x1(), 68);
    EXPECT_DOUBLE_EQ(lines[0].x2(), 98);
    // Index 12 is the first longitude line, 20 - 2 = 18. It ends at the north edge plus the
    // latitude offset, 35 + 1 = 36.
    EXPECT_DOUBLE_EQ(lines[12].x1(), 18);
    EXPECT_DOUBLE_EQ(lines[12].y2(), 36);
    // South Pacific: latitudes 0 to -55.
    const auto south = DragGridLines(MapExtent{0, 225, -55, 145}, 5, 0, 0);
    // The last of the twelve latitudes, eleven steps of 5 below zero, with no offset added.
    EXPECT_DOUBLE_EQ(south[11].y1(), -55);
}

TEST(CoordinateText, PointFormats)
{
    struct Case {
        float value;
        bool lon;
        const char* text;
    };
    // Longitudes above 180 turn into east ones, 360 - 200 = 160, while 180 itself stays west. A
    // whole longitude keeps its point and a zero before the point is dropped. Latitudes carry a
    // sign instead of a letter. 90.07f is not exactly 90.07 in binary, so the text has to be
    // rounded.
    const Case cases[] = {{80, true, "80.W"},       {90.07f, true, "90.07W"}, {200, true, "160.E"},
                          {180, true, "180.W"},     {29.95f, false, "29.95"}, {0.5f, false, ".5"},
                          {-12.5f, false, "-12.5"}, {-0.25f, false, "-.25"}};
    for (const Case& c : cases)
        EXPECT_EQ((c.lon ? MapLonText(c.value) : MapLatText(c.value)).toStdString(), c.text);
}

// Records what a right release asked of the picking tools.
class RecordingPickHost : public RightPickHost {
public:
    // Answers the test sets before the dispatch: whether the click hit a gage and whether that
    // gage's window is already open.
    bool gageFound = false, gageFormVisible = false;
    bool tideFound = false, tideFormVisible = false;
    // One entry for each request in the order it came, so comparing the joined text checks the
    // order as well. The two visibility questions are answered without an entry.
    std::vector<std::string> calls;

    void UpdateExerciseTrack(float lon, float lat) override { Say("exercise", lon, lat); }
    // This call carries no point, so the scan test reads the box centre from the program state
    // instead.
    void SetHistoricalScanBox() override { calls.push_back("scan box"); }
    bool GetRiverGageClicked(float lon, float lat) override
    {
        Say("river pick", lon, lat);
        return gageFound;
    }
    bool RiverGageFormVisible() override { return gageFormVisible; }
    void RiverGageFormRefresh() override { calls.push_back("river refresh"); }
    void ShowRiverGageGraph() override { calls.push_back("river graph"); }
    bool GetTideGageClicked(float lon, float lat) override
    {
        Say("tide pick", lon, lat);
        return tideFound;
    }
    void LoadNOAATideData() override { calls.push_back("tide load"); }
    bool NOAATideFormVisible() override { return tideFormVisible; }
    void NOAATideFormRefresh() override { calls.push_back("tide refresh"); }
    void ShowNOAATideGraph() override { calls.push_back("tide graph"); }
    void ShowETISRoadSegmentInfo(float lon, float lat) override { Say("road", lon, lat); }
    void ShowClearanceTimes(float lon, float lat) override { Say("clearance", lon, lat); }
    void StopAnimation() override { calls.push_back("stop"); }
    void UnloadModelessForms() override { calls.push_back("unload"); }
    void PlotStormOnMap() override { calls.push_back("plot"); }
    void OpenPopupMenu() override { calls.push_back("popup"); }

private:
    // The casts cut off the fraction, so 89.5 and 29.9 are logged as "89,29" and the expected
    // texts do not depend on how a float prints.
    void Say(const char* what, float lon, float lat)
    {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(lon)) + "," +
                        std::to_string(static_cast<int>(lat)));
    }
};

// The separator goes in only once there is text before it, and an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& v)
{
    std::string out;
    for (const std::string& s : v)
        out += (out.empty() ? "" : "; ") + s;
    return out;
}

// Each row after the first switches on its own mode together with all the modes after it, so a row
// passes only if its mode beats every later one. The first row has none on and falls through to
// the pop-up menu.
TEST(RightRelease, TheFirstPickingModeThatIsOnTakesTheClick)
{
    using M = RightPickMode;
    const struct {
        // Listed in order of precedence; -1 is on and 0 is off.
        int16_t exWizard, histScan, flood, tides, etis, clrTime;
        M mode;
        const char* calls;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, M::None, "popup"},
        {-1, -1, -1, -1, -1, -1, M::ExerciseWizard, "exercise 89,29; plot"},
        {0, -1, -1, -1, -1, -1, M::HistoricalScan, "scan box; plot"},
        {0, 0, -1, -1, -1, -1, M::RiverGage, "river pick 89,29"},
        {0, 0, 0, -1, -1, -1, M::TideGage, "tide pick 89,29"},
        {0, 0, 0, 0, -1, -1, M::TrafficSegment, "road 89,29"},
        {0, 0, 0, 0, 0, -1, M::ClearanceTime, "clearance 89,29"},
    };
    for (const auto& c : cases) {
        ProgramState ps;
        MainWindowState& mw = ps.mainwindow;
        ps.exercise.ExWizardOn = c.exWizard;
        ps.history.HistScanFormOpen = c.histScan;
        ps.hydro.FloodMode = c.flood;
        ps.hydro.NOAATideGagesShown = c.tides;
        ps.traffic.ETISBrowseOn = c.etis;
        ps.evac.ClrTimeBrowseOn = c.clrTime;
        // The host's answers keep their false defaults, so the two gage rows stop after the pick
        // and log no graph or refresh.
        RecordingPickHost host;
        EXPECT_EQ(DispatchRightRelease(89.5f, 29.9f, ps, host), c.mode);
        EXPECT_EQ(Joined(host.calls), c.calls) << static_cast<int>(c.mode);
        // Only the pop-up menu's commands use the point.
        EXPECT_FLOAT_EQ(mw.PickLon, c.mode == M::None ? 89.5f : 0.0f);
        // Zero is what the fresh ProgramState holds, so this shows that a picking mode leaves the
        // fields unwritten.
        EXPECT_FLOAT_EQ(mw.PickLat, c.mode == M::None ? 29.9f : 0.0f);
    }
}

TEST(RightRelease, HistoricalScanPlacesItsTargetBoxUnlessScanningAllAreas)
{
    ProgramState ps;
    ps.history.HistScanFormOpen = -1;
    // A count left from an earlier selection, so that the reset to 0 by the new box can be seen.
    ps.history.ScanSelectedCount = 7;
    RecordingPickHost host;
    DispatchRightRelease(80.25f, 25.5f, ps, host);
    EXPECT_EQ(ps.history.ScanSelectedCount, 0);
    EXPECT_FLOAT_EQ(ps.history.ScanBoxCenterLon, 80.25f);
    EXPECT_FLOAT_EQ(ps.history.ScanBoxCenterLat, 25.5f);
    EXPECT_EQ(ps.history.HistScanDisplayOn, -1);
    EXPECT_EQ(ps.history.ScanBoxPlaced, -1);

    ProgramState all;
    all.history.HistScanFormOpen = -1;
    all.history.ScanAllAreas = -1;
    all.history.ScanSelectedCount = 7;
    RecordingPickHost quiet;
    // The mode still claims the click, so no pop-up opens, but it neither places a box nor plots,
    // and the earlier selection count survives.
    EXPECT_EQ(DispatchRightRelease(80, 25, all, quiet), RightPickMode::HistoricalScan);
    EXPECT_TRUE(quiet.calls.empty());
    EXPECT_EQ(all.history.ScanSelectedCount, 7);
    EXPECT_EQ(all.history.ScanBoxPlaced, 0);
    // The marker circle still shows at the press: the scan window is not a
    // mode that takes the press.
    EXPECT_FALSE(RightPressLeftToPickMode(all));
}

TEST(RightRelease, GagePicksOpenTheirGraphOrRefreshIt)
{
    const struct {
        bool tide;
        bool found, visible;
        // Matters only in the tide rows: 0 makes a hit load the data first, -1 goes straight to
        // the window.
        int16_t tideLoaded;
        const char* calls;
    } cases[] = {
        // A click away from every gage does nothing more.
        {false, false, false, 0, "river pick 90,30"},
        {false, true, false, 0, "river pick 90,30; stop; unload; river graph"},
        {false, true, true, 0, "river pick 90,30; river refresh"},
        {true, false, false, 0, "tide pick 90,30"},
        // The first tide pick loads the full data set.
        {true, true, false, 0, "tide pick 90,30; tide load; stop; unload; tide graph"},
        {true, true, true, -1, "tide pick 90,30; tide refresh"},
    };
    for (const auto& c : cases) {
        ProgramState ps;
        (c.tide ? ps.hydro.NOAATideGagesShown : ps.hydro.FloodMode) = -1;
        ps.hydro.NOAATideDataLoaded = c.tideLoaded;
        RecordingPickHost host;
        // Both kinds of gage get the same answers; the mode switched on above decides which kind
        // is asked.
        host.gageFound = host.tideFound = c.found;
        host.gageFormVisible = host.tideFormVisible = c.visible;
        DispatchRightRelease(90, 30, ps, host);
        EXPECT_EQ(Joined(host.calls), c.calls);
        // The host's load only logs its name, so the request for the full set shows up only in
        // this state field.
        if (c.tide && c.found && c.tideLoaded == 0) {
            EXPECT_EQ(ps.hydro.NOAATideLoadFull, -1);
        }
    }
}

TEST(RightPress, PickingModesButTheScanLeaveThePressToTheRelease)
{
    ProgramState none;
    EXPECT_FALSE(RightPressLeftToPickMode(none));
    // Each entry hands back a reference to one flag so the loop can set it. Without the explicit
    // int16_t& a lambda would return a copy, which could not be written through.
    const std::function<int16_t&(ProgramState&)> modes[] = {
        [](ProgramState& s) -> int16_t& { return s.exercise.ExWizardOn; },
        [](ProgramState& s) -> int16_t& { return s.hydro.FloodMode; },
        [](ProgramState& s) -> int16_t& { return s.hydro.NOAATideGagesShown; },
        [](ProgramState& s) -> int16_t& { return s.traffic.ETISBrowseOn; },
        [](ProgramState& s) -> int16_t& { return s.evac.ClrTimeBrowseOn; },
    };
    for (const auto& mode : modes) {
        // A new state each time keeps exactly one mode on, so each flag has to be enough by
        // itself.
        ProgramState on;
        mode(on) = -1;
        EXPECT_TRUE(RightPressLeftToPickMode(on));
    }
}

}  // namespace
