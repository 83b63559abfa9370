// The main window with Katrina 2005 advisory 26 from the shipped program
// folder: the Timing, Utilities and pop-up commands open the track result
// windows one at a time with their print codes; the statistics graph
// toggles; the map mouse pans and zooms by the expected extents.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "basemap/MapMouse.h"
#include "basemap/ui/BaseMapCommands.h"
#include "basemap/ui/MapMouseHandler.h"
#include "basemap/ui/MeasurementForm.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "core/ui/StormFileCommands.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/RightPick.h"
#include "mainwindow/ToolBarLayout.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/FloatingToolBars.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"
#include "track/ui/ClosestApchForm.h"
#include "track/ui/LocationSpeedForm.h"
#include "track/ui/TimingSingleLocForm.h"
#include "track/ui/TrackCommands.h"
#include "track/ui/WindTimingForm.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

class MapAndResults : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700})));
        ASSERT_FALSE(state.map.Counties.empty());
        form->UpdateMenuChecks();
        form->DoStandardPlot();
    }
    void TearDown() override { program.End(); }
    DockedResultForm* Open() const { return form->Module<TrackCommands>()->OpenWindow(); }
};

TEST_F(MapAndResults, TimingCommandsOpenOneResultWindowAtATime)
{
    struct Case {
        const char* action;
        int printCode;
    };
    const Case cases[] = {{"mainmenu_Timing_Wind", 1},
                          {"mainmenu_Timing_LocalWind", 1},
                          {"mainmenu_Timing_ClosestApch", 19},
                          {"mainmenu_Utilities_LocationSpeedTable", 8},
                          {"mainmenu_Pop_Screen_WindDetails", 2}};
    QPointer<DockedResultForm> previous;
    for (const Case& c : cases) {
        QAction* a = form->Action(c.action);
        ASSERT_NE(a, nullptr) << c.action;
        EXPECT_TRUE(a->isEnabled()) << c.action;
        a->trigger();
        Pump();
        ASSERT_NE(Open(), nullptr) << c.action;
        EXPECT_TRUE(Open()->isVisible()) << c.action;
        EXPECT_EQ(state.mainwindow.PrintRequest, c.printCode) << c.action;
        EXPECT_TRUE(previous.isNull()) << c.action << ": the previous window stays open";
        Open()->RunPendingCompute();
        EXPECT_GT(Open()->Grid()->RowCount(), 1) << c.action;
        // Every column in view at the opening size (the last one used to be
        // cut off), or, where the map area has no more room, a scroll bar to it.
        const ResultGrid* g = Open()->Grid();
        int columns = 0;
        for (int col = 0; col < g->columnCount(); ++col)
            columns += g->isColumnHidden(col) ? 0 : g->columnWidth(col);
        const QRect area = form->DockedListArea();
        const bool atAreaEdge = Open()->frameGeometry().right() >= area.right() - 1;
        if (columns > g->viewport()->width()) {
            EXPECT_TRUE(atAreaEdge && g->horizontalScrollBar()->isVisible())
                << c.action << ": columns " << columns << " px in a " << g->viewport()->width() << " px grid";
        }
        previous = Open();
    }
    // The local scan came from the LOCAL command.
    form->Action("mainmenu_Timing_LocalWind")->trigger();
    auto* wt = qobject_cast<WindTimingForm*>(Open());
    ASSERT_NE(wt, nullptr);
    EXPECT_TRUE(wt->LocalOnly());
    EXPECT_EQ(state.track.LocalOnlyWind, -1);
    wt->RunPendingCompute();
    EXPECT_TRUE(wt->windowTitle().contains("Scan: Local"));
    // The docked window lies over the top of the map, just below the caption
    // band drawn along its top edge, at the docked windows' left offset,
    // never left of the map or above it.
    const QPoint mapTop = form->Map()->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(form->Map()->height(), 90);
    EXPECT_EQ(wt->frameGeometry().top(), mapTop.y() + 45);
    EXPECT_EQ(wt->frameGeometry().topLeft(), form->DockedListPosition());
    EXPECT_NEAR(wt->frameGeometry().left(),
                form->frameGeometry().left() + ResultGrid::TwipsToPixels(state.mainwindow.ListWindowLeft), 1);
    EXPECT_GE(wt->frameGeometry().left(), mapTop.x());
    // Closing a window resets the print code.
    wt->close();
    Pump();
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(MapAndResults, StatisticsGraphAndTable)
{
    ToolButton* stats = form->Button("StatsBtn");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(state.track.StatsGraphOn, 0);
    // Share of white pixels in the top third of the map.
    auto whiteShare = [this] {
        const QImage img = form->Map()->grab().toImage();
        int white = 0, all = 0;
        for (int y = img.height() / 12; y < img.height() / 3 - 4; y += 3)
            for (int x = 0; x < img.width(); x += 3, ++all)
                white += img.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        return static_cast<double>(white) / std::max(1, all);
    };
    EXPECT_LT(whiteShare(), 0.3);
    emit stats->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.track.StatsGraphOn, -1);
    // The graph panel covers the top third of the map.
    EXPECT_GT(whiteShare(), 0.7);
    form->grab().toImage().save(testsupport::TestOutputDir() + "/main_window_stats_graph.png");
    form->Action("mainmenu_Map_SetDefaults_GraphStats")->trigger();
    EXPECT_EQ(state.track.StatsGraphOn, 0);
    // The right button opens the table, and closes it when it shows.
    emit stats->MouseDown(Qt::RightButton);
    Pump();
    auto* table = qobject_cast<LocationSpeedForm*>(Open());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 8);
    emit stats->MouseDown(Qt::RightButton);
    Pump();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
    // Graph from the table: the graph on, the table closed.
    form->Action("mainmenu_Utilities_LocationSpeedTable")->trigger();
    table = qobject_cast<LocationSpeedForm*>(Open());
    ASSERT_NE(table, nullptr);
    table->RunPendingCompute();
    table->GraphButton()->click();
    Pump();
    EXPECT_EQ(state.track.StatsGraphOn, -1);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
}

TEST_F(MapAndResults, ZoomBoxAndPanByMouse)
{
    MapMouseHandler* mouse = form->MapMouse();
    ASSERT_NE(mouse, nullptr);
    MapView* map = form->Map();
    const MapExtent before = state.map.Extent;
    const double spanLon = SpanLonDeg(before);
    ASSERT_GT(spanLon, 4);
    // A left click without movement: the extent stays.
    mouse->Feed(0, Qt::LeftButton, QPointF(100, 100));
    mouse->Feed(2, Qt::LeftButton, QPointF(100, 100));
    EXPECT_FLOAT_EQ(state.map.Extent.LeftLon, before.LeftLon);
    EXPECT_FLOAT_EQ(state.map.Extent.TopLat, before.TopLat);

    // A box from the centre a quarter of the width to the right and down.
    const QPointF c(map->width() / 2.0, map->height() / 2.0);
    const QPointF g1 = mouse->ToMap(c);
    mouse->Feed(0, Qt::LeftButton, c);
    mouse->Feed(1, Qt::NoButton, c + QPointF(map->width() / 4.0, map->height() / 8.0));
    const MapOverlayFigure box = mouse->Mouse().Figure();
    ASSERT_EQ(box.kind, MapOverlayFigure::Kind::ZoomBox);
    const QImage shot = form->grab().toImage();
    shot.save(testsupport::TestOutputDir() + "/main_window_zoom_box.png");
    mouse->Feed(2, Qt::LeftButton, c + QPointF(map->width() / 4.0, map->height() / 8.0));
    // The new extent is the box: its west edge at the first corner, a
    // quarter of the old width.
    EXPECT_NEAR(state.map.Extent.LeftLon, g1.x(), 0.3);
    EXPECT_NEAR(SpanLonDeg(state.map.Extent), spanLon / 4.0, 0.3);
    EXPECT_NEAR(state.map.Extent.TopLat, g1.y(), 0.5);

    // Pan: the map content dragged 100 pixels right moves the extent west.
    const MapExtent zoomed = state.map.Extent;
    emit form->Button("PanToolBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.PanToolOn, -1);
    const QPointF p0(300, 300);
    const QPointF p1(400, 300);
    const double degPerPx = SpanLonDeg(zoomed) / map->width();
    mouse->Feed(0, Qt::LeftButton, p0);
    mouse->Feed(1, Qt::NoButton, p1);
    EXPECT_EQ(mouse->Mouse().Figure().kind, MapOverlayFigure::Kind::PanGrid);
    form->grab().toImage().save(testsupport::TestOutputDir() + "/main_window_pan_grid.png");
    mouse->Feed(2, Qt::LeftButton, p1);
    EXPECT_NEAR(state.map.Extent.LeftLon, zoomed.LeftLon + 100 * degPerPx, 0.05);
    EXPECT_NEAR(SpanLonDeg(state.map.Extent), SpanLonDeg(zoomed), 0.05);
    EXPECT_NEAR(state.map.Extent.TopLat, zoomed.TopLat, 0.05);
    emit form->Button("DefaultCursorBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.PanToolOn, 0);
}

TEST_F(MapAndResults, RightClickKeepsThePointForThePopUpCommands)
{
    MapMouseHandler* mouse = form->MapMouse();
    const QPointF px(250, 200);
    const QPointF g = mouse->ToMap(px);
    mouse->Feed(0, Qt::RightButton, px);
    EXPECT_EQ(mouse->Markers().size(), 1u);
    mouse->Feed(2, Qt::RightButton, px);
    EXPECT_NEAR(state.mainwindow.PickLat, g.y(), 1e-4);
    EXPECT_NEAR(state.mainwindow.PickLon, g.x(), 1e-4);
    form->PopupMenu()->hide();
    form->Action("mainmenu_Pop_Screen_WindDetails")->trigger();
    auto* single = qobject_cast<TimingSingleLocForm*>(Open());
    ASSERT_NE(single, nullptr);
    single->RunPendingCompute();
    EXPECT_TRUE(single->windowTitle().contains("At Lat / Lon"));
    EXPECT_EQ(state.track.TimingAtPick, -1);
}

// The marker of a right click shows the picked point while the window
// opened for it is open; it goes when that window closes and with the next
// picture of the map (another advisory, a redraw for printing), so it never
// stands on a map it was not made on.
TEST_F(MapAndResults, PickMarkerGoesWithItsWindowAndTheNextPicture)
{
    MapMouseHandler* mouse = form->MapMouse();
    const QPointF px(250, 200);
    auto pick = [&] {
        mouse->Feed(0, Qt::RightButton, px);
        mouse->Feed(2, Qt::RightButton, px);
        form->PopupMenu()->hide();
        ASSERT_EQ(mouse->Markers().size(), 1u);
    };
    pick();
    form->Action("mainmenu_Pop_Screen_WindDetails")->trigger();
    QPointer<DockedResultForm> single = Open();
    ASSERT_NE(single, nullptr);
    single->RunPendingCompute();
    EXPECT_EQ(mouse->Markers().size(), 1u) << "the marked point goes before its window";
    single->close();
    Pump();
    EXPECT_TRUE(mouse->Markers().empty()) << "the marker outlives the wind details window";

    pick();
    const int before = state.core.ActiveAdvy;
    form->Action("mainmenuAdvisory(1)")->trigger();  // Earlier Advisory
    Pump();
    EXPECT_EQ(state.core.ActiveAdvy, before - 1);
    EXPECT_TRUE(mouse->Markers().empty()) << "the marker stays through an advisory change";

    pick();
    form->PlotStormOnMap();  // what a print's redraw of the map does first
    EXPECT_TRUE(mouse->Markers().empty()) << "the marker stays on a redrawn map";
}

TEST_F(MapAndResults, RightClickFeedsThePickingToolThatIsOn)
{
    // A river-gage tool wired in through the hooks: a click on a gage opens
    // its graph after the result windows close; no marker, no pop-up.
    std::vector<QPointF> picked;
    int graphs = 0;
    MainForm::RightPickHooks& hooks = form->PickHooks();
    hooks.GetRiverGageClicked = [&](float lon, float lat) {
        picked.emplace_back(lon, lat);
        return true;
    };
    hooks.ShowRiverGageGraph = [&] { ++graphs; };
    form->Action("mainmenu_Timing_Wind")->trigger();
    ASSERT_NE(Open(), nullptr);
    state.hydro.FloodMode = -1;
    MapMouseHandler* mouse = form->MapMouse();
    const QPointF px(250, 200);
    const QPointF g = mouse->ToMap(px);
    mouse->Feed(0, Qt::RightButton, px);
    EXPECT_TRUE(mouse->Markers().empty());
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_NEAR(picked[0].x(), g.x(), 1e-4);
    EXPECT_NEAR(picked[0].y(), g.y(), 1e-4);
    EXPECT_EQ(graphs, 1);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(form->PopupMenu()->isVisible());
    EXPECT_FLOAT_EQ(state.mainwindow.PickLat, 0.0f);
    // A tool that is not wired in finds nothing: the click does nothing.
    state.hydro.FloodMode = 0;
    state.hydro.NOAATideGagesShown = -1;
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    EXPECT_EQ(graphs, 1);
    EXPECT_FALSE(form->PopupMenu()->isVisible());
    EXPECT_EQ(state.hydro.NOAATideLoadFull, 0);
}

TEST_F(MapAndResults, DisplayModesAndMapOptions)
{
    struct Toggle {
        const char* action;
        int16_t* flag;
    };
    const Toggle toggles[] = {{"mainmenu_Map_NoTracks", &state.plot.StormPlotsHidden},
                              {"mainmenu_Map_WarningStripes", &state.plot.ShowWarnStripes},
                              {"mainmenu_Map_WarningFlags", &state.plot.ShowWarnFlags},
                              {"mainmenu_Map_WindTagsOn", &state.plot.WindTagsOn},
                              {"mainmenu_Map_Probabilities", &state.plot.ProbabilitiesOn},
                              {"mainmenu_Map_NamesOn", &state.map.NamesOn},
                              {"mainmenu_Map_CityNames", &state.map.CityNamesOn},
                              {"mainmenu_Map_SetDefaults_FutureTrack", &state.plot.ActualTrackAheadHidden},
                              {"mainmenu_Map_SetDefaults_LabelToggle", &state.plot.LabelsOn},
                              {"mainmenu_Map_SetDefaults_RangeMarks", &state.map.RangeMarksOn},
                              {"mainmenu_Map_SetDefaults_LatLonMarks", &state.map.LatLonMarksOn},
                              {"mainmenu_Map_SetDefaults_AnnotateLegend", &state.plot.InfoBoxOn}};
    for (const Toggle& t : toggles) {
        QAction* a = form->Action(t.action);
        ASSERT_NE(a, nullptr) << t.action;
        ASSERT_TRUE(a->isEnabled()) << t.action;
        const int16_t before = *t.flag;
        a->trigger();
        EXPECT_EQ(*t.flag, before == -1 ? 0 : -1) << t.action;
        a->trigger();
        EXPECT_EQ(*t.flag, before == -1 ? -1 : 0) << t.action;
    }
    // Warnings: with only the flags on, both go off; again, both on.
    state.plot.ShowWarnFlags = -1;
    state.plot.ShowWarnStripes = 0;
    form->Action("mainmenu_Map_DisplayWarning")->trigger();
    EXPECT_EQ(state.plot.ShowWarnFlags, 0);
    EXPECT_EQ(state.plot.ShowWarnStripes, 0);
    form->Action("mainmenu_Map_DisplayWarning")->trigger();
    EXPECT_EQ(state.plot.ShowWarnFlags, -1);
    EXPECT_EQ(state.plot.ShowWarnStripes, -1);
    // Disclaimers: both flags follow the option.
    form->Action("mainmenu_Map_SetDefaults_DisclaimersOn")->trigger();
    EXPECT_EQ(state.plot.DisclaimersOption, 0);
    EXPECT_EQ(state.plot.DisclaimersShown, 0);

    // Display modes.
    form->Action("mainmenu_DisplayMode_Swath")->trigger();
    EXPECT_EQ(state.mainwindow.DisplayMode, 3);
    EXPECT_EQ(state.mainwindow.DisplayHour, 0);
    form->Action("mainmenu_DisplayMode_SingleTrack")->trigger();
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    state.plot.LabelsOn = -1;
    form->Action("mainmenu_DisplayMode_BriefingDisplay")->trigger();
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.plot.BriefingMode, -1);
    EXPECT_EQ(state.plot.InfoBoxOn, -1);
    EXPECT_EQ(state.mainwindow.LabelsBeforeBriefing, 1);
    EXPECT_FLOAT_EQ(state.plot.InfoBoxPosY, 0.97f);
    form->Action("mainmenu_DisplayMode_BriefingDisplay")->trigger();
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    EXPECT_EQ(state.plot.BriefingMode, 0);
    form->grab().toImage().save(testsupport::TestOutputDir() + "/main_window_display_modes.png");

    // The display-mode buttons.
    emit form->Button("SingleTrackBtnon")->MouseDown(Qt::RightButton);
    EXPECT_EQ(state.plot.BriefingMode, -1);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    emit form->Button("SingleTrackBtnon")->MouseDown(Qt::RightButton);  // stays on
    EXPECT_EQ(state.plot.BriefingMode, -1);
    emit form->Button("SingleTrackBtnon")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    emit form->Button("ErrorSwathBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.whatif.ErrorPlusWinds, 0);
    emit form->Button("ErrorSwathBtn")->MouseDown(Qt::RightButton);
    EXPECT_EQ(state.whatif.ErrorPlusWinds, -1);
    emit form->Button("WindSwathBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.DisplayMode, 3);
    // The warnings button: off, then by the chosen type; the right button
    // always leaves exactly one of flags and stripes on.
    state.plot.ShowWarnFlags = 0;
    state.plot.ShowWarnStripes = 0;
    emit form->Button("WarnBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.plot.ShowWarnStripes, -1);
    EXPECT_EQ(state.plot.ShowWarnFlags, 0);
    emit form->Button("WarnBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.plot.ShowWarnStripes, 0);
    for (int i = 0; i < 3; ++i) {
        emit form->Button("WarnBtn")->MouseDown(Qt::RightButton);
        EXPECT_EQ((state.plot.ShowWarnStripes == -1) + (state.plot.ShowWarnFlags == -1), 1) << i;
    }
}

TEST_F(MapAndResults, ExtentCommandsAndDefaultExtents)
{
    form->Action("mainmenu_Map_FullExtent")->trigger();
    EXPECT_EQ(state.core.ActiveBasin, 1);
    const MapExtent full = state.map.Extent;
    const float fullSpan = SpanLonDeg(full);
    form->Action("mainmenu_Map_ZoomIn")->trigger();
    const float zoomedIn = SpanLonDeg(state.map.Extent);
    EXPECT_LT(zoomedIn, fullSpan);
    form->Action("mainmenu_Map_ZoomOut")->trigger();
    EXPECT_GT(SpanLonDeg(state.map.Extent), zoomedIn);
    form->Action("mainmenu_Map_ZoomToStm")->trigger();
    // The storm (28.8N 89.6W at the advisory) is inside the zoomed map.
    const MapExtent storm = state.map.Extent;
    EXPECT_LT(storm.RightLon, 89.6f);
    EXPECT_GT(storm.LeftLon, 89.6f);
    EXPECT_LT(storm.BottomLat, 28.8f);
    EXPECT_GT(storm.TopLat, 28.8f);
    form->Action("mainmenu_Map_PanLeft")->trigger();
    EXPECT_GT(state.map.Extent.LeftLon, storm.LeftLon);
    form->Action("mainmenu_Map_PanUp")->trigger();
    EXPECT_GT(state.map.Extent.TopLat, storm.TopLat);
    // Tool-bar buttons of the same family.
    emit form->Button("ZoomFullBtn")->MouseDown(Qt::LeftButton);
    EXPECT_NEAR(SpanLonDeg(state.map.Extent), fullSpan, 0.5);
    emit form->Button("ZoomInBtn")->MouseDown(Qt::RightButton);
    EXPECT_LT(SpanLonDeg(state.map.Extent), fullSpan);

    // Default extents: the shown map is stored only when the guard holds.
    const MapExtent shown = state.map.Extent;
    form->Action("mainmenu_Map_SetDefaults_Local")->trigger();
    EXPECT_EQ(state.core.Settings.Config2.LocalExtent, shown);
    const MapExtent spac = state.core.Settings.Config3.SPacExtent;
    form->Action("mainmenu_Map_SetDefaults_FullSizeSPac")->trigger();  // south edge above 10 S
    EXPECT_EQ(state.core.Settings.Config3.SPacExtent, spac);
    form->Action("mainmenu_Map_SetDefaults_FullSizePac")->trigger();  // north edge beyond 10 N
    EXPECT_EQ(state.core.Settings.Config2.PacExtent, shown);
}

TEST_F(MapAndResults, MeasuringAPathOfTwoSegments)
{
    form->Action("mainmenu_Utilities_MeasurementTool")->trigger();
    auto* win = qobject_cast<MeasurementForm*>(form->Module<BaseMapCommands>()->MeasurementWindow());
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(state.map.Measure.MeasureMode, -1);
    EXPECT_EQ(state.mainwindow.PanToolOn, 0);
    // The pan and area-selection tools wait while the tool is open.
    EXPECT_FALSE(form->Button("PanToolBtn")->isEnabled());
    EXPECT_FALSE(form->Button("DefaultCursorBtn")->isEnabled());
    EXPECT_EQ(form->Map()->cursor().shape(), Qt::CrossCursor);
    MapMouseHandler* mouse = form->MapMouse();
    const QPointF A(200, 300), B(400, 300), C(400, 450), D(500, 200);
    auto nm = [&] { return win->Texts().SegNaut.trimmed().toInt(); };
    auto total = [&] { return win->Texts().TotNaut.trimmed().toInt(); };
    // Left click at A, move to B.
    mouse->Feed(0, Qt::LeftButton, A);
    mouse->Feed(2, Qt::LeftButton, A);
    mouse->Feed(1, Qt::NoButton, B);
    const int ab = nm();
    EXPECT_GT(ab, 0);
    EXPECT_EQ(total(), ab);
    const QPointF gB = mouse->ToMap(B);
    EXPECT_EQ(win->Texts().EndLon, MapLonText(static_cast<float>(gB.x())));
    // Left click at B, move to C.
    mouse->Feed(0, Qt::LeftButton, B);
    mouse->Feed(2, Qt::LeftButton, B);
    mouse->Feed(1, Qt::NoButton, C);
    const int bc = nm();
    EXPECT_GT(bc, 0);
    EXPECT_EQ(total(), ab + bc);
    EXPECT_TRUE(win->Texts().Bearing.contains("deg. ("));
    form->grab().toImage().save(testsupport::TestOutputDir() + "/main_window_measuring.png");
    // Right click at C ends the path with the totals AB + BC.
    mouse->Feed(0, Qt::RightButton, C);
    mouse->Feed(2, Qt::RightButton, C);
    EXPECT_EQ(state.map.Measure.MeasureStopped, -1);
    EXPECT_EQ(state.map.Measure.MeasureTotalNm, ab + bc);
    EXPECT_EQ(mouse->MeasurePath().size(), 3u);
    // The next left click starts a new path from zero.
    mouse->Feed(0, Qt::LeftButton, C);
    mouse->Feed(2, Qt::LeftButton, C);
    mouse->Feed(1, Qt::NoButton, D);
    EXPECT_EQ(total(), nm());
    EXPECT_EQ(mouse->MeasurePath().size(), 1u);
    // Exit: the tool goes off.
    win->close();
    EXPECT_EQ(state.map.Measure.MeasureMode, 0);
    EXPECT_TRUE(form->Button("PanToolBtn")->isEnabled());
    EXPECT_TRUE(form->Button("DefaultCursorBtn")->isEnabled());
}

TEST_F(MapAndResults, DisplayButtonsSetTheMapHelpTopic)
{
    const struct {
        const char* button;
        Qt::MouseButton mouse;
        int topic;
    } cases[] = {{"WindSwathBtn", Qt::LeftButton, 750},      {"SingleTrackBtnon", Qt::LeftButton, 240},
                 {"SingleTrackBtnon", Qt::RightButton, 860}, {"ErrorSwathBtn", Qt::LeftButton, 260},
                 {"ErrorSwathBtn", Qt::RightButton, 260},    {"WindSwathBtn", Qt::RightButton, 750}};
    for (const auto& c : cases) {
        form->Map()->setProperty("helpContextId", 10);
        emit form->Button(c.button)->MouseDown(c.mouse);
        EXPECT_EQ(form->Map()->property("helpContextId").toInt(), c.topic) << c.button << " " << c.mouse;
    }
}

TEST_F(MapAndResults, RightClickInAPickingModeOpensNoPopUp)
{
    int16_t* const modes[] = {&state.exercise.ExWizardOn, &state.hydro.FloodMode, &state.hydro.NOAATideGagesShown,
                              &state.traffic.ETISBrowseOn, &state.evac.ClrTimeBrowseOn};
    MapMouseHandler* mouse = form->MapMouse();
    for (int16_t* mode : modes) {
        *mode = -1;
        state.mainwindow.PickLat = -99;
        mouse->Feed(0, Qt::RightButton, QPointF(250, 200));
        mouse->Feed(2, Qt::RightButton, QPointF(250, 200));
        EXPECT_EQ(state.mainwindow.PickLat, -99);
        EXPECT_FALSE(form->PopupMenu()->isVisible());
        *mode = 0;
    }
}

// "ReLoad Original Storm File" from a running program: the start-up storm
// comes back whatever is shown, at its latest advisory in the single track
// display, with the extent and the recent files as they were.
TEST_F(MapAndResults, ReLoadBringsBackTheStartUpStorm)
{
    form.reset();
    testsupport::StartedProgram again(app.Path());
    ASSERT_TRUE(again.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    ProgramState& ps = again.State();
    RecordingReporter& said = again.Said();
    MainForm* main = again.Session().Form();
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->Module<StormFileCommands>()->StartupStormPath().isEmpty());
    ASSERT_EQ(ps.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
    const int katrinaCount = ps.core.AdvyCount;
    const auto recent = ps.core.Settings.Config2.RecentFiles;

    // Another storm at an early advisory, another display, a what-if track.
    ASSERT_TRUE(LoadStormFile(ps.core, app.File(QStringLiteral("data/G_2008.STM")), said).Loaded);
    ASSERT_NE(ps.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
    ps.core.ActiveAdvy = 1;
    ps.mainwindow.DisplayMode = 6;
    ps.whatif.AltTrackActive = -1;
    const MapExtent extent = ps.map.Extent;
    const int basin = ps.core.ActiveBasin;
    said.messages.clear();

    main->Action("mainmenuFile_ReLoadFile")->trigger();
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join("|").toStdString();
    EXPECT_EQ(ps.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
    EXPECT_EQ(ps.core.AdvyCount, katrinaCount);
    EXPECT_EQ(ps.core.ActiveAdvy, katrinaCount);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_EQ(ps.whatif.AltTrackActive, 0);
    EXPECT_EQ(ps.core.ActiveBasin, basin);
    EXPECT_EQ(ps.map.Extent.LeftLon, extent.LeftLon);
    EXPECT_EQ(ps.map.Extent.TopLat, extent.TopLat);
    EXPECT_EQ(ps.map.Extent.RightLon, extent.RightLon);
    EXPECT_EQ(ps.map.Extent.BottomLat, extent.BottomLat);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(ps.core.Settings.Config2.RecentFiles[i].FileName, recent[i].FileName) << i;
    EXPECT_TRUE(main->AdvisoryTxt(1)->text().startsWith("KATRINA # ")) << main->AdvisoryTxt(1)->text().toStdString();

    // The start-up file gone: the loader says so, the storm shown stays and
    // the display still resets.
    ASSERT_TRUE(LoadStormFile(ps.core, app.File(QStringLiteral("data/G_2008.STM")), said).Loaded);
    const int otherCount = ps.core.AdvyCount;
    ps.mainwindow.DisplayMode = 6;
    ASSERT_TRUE(QFile::remove(main->Module<StormFileCommands>()->StartupStormPath()));
    said.messages.clear();
    main->Action("mainmenuFile_ReLoadFile")->trigger();
    ASSERT_EQ(said.messages.size(), 1);
    EXPECT_TRUE(said.messages[0].contains("could not be loaded or found")) << said.messages[0].toStdString();
    EXPECT_NE(ps.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
    EXPECT_EQ(ps.core.AdvyCount, otherCount);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
}

// Floating bars closed and shown again before the closed ones are deleted:
// the late deletion of an old bar must not drop the new bar's buttons, and a
// main window destroyed with a closed bar still pending deletion must not
// touch its own (already gone) button table.
TEST_F(MapAndResults, FloatingToolBarsReshownBeforeTheOldOnesAreDeletedKeepTheirButtons)
{
    const QString forward = Floating(1, "ForewardBtn");
    emit form->Button("HideToolBarBtn")->MouseDown(Qt::LeftButton);
    ASSERT_EQ(form->FloatingBars().size(), 3u);
    form->Action("mainmenu_Map_FullMap")->trigger();  // fixed bar back, floating ones closed
    EXPECT_EQ(form->Button(forward), nullptr);
    form->Action("mainmenu_Map_FullMap")->trigger();  // shown again, old ones still pending
    ASSERT_EQ(form->FloatingBars().size(), 3u);
    ToolButton* fresh = form->Button(forward);
    ASSERT_NE(fresh, nullptr);
    Pump();  // the old bars are deleted now
    EXPECT_EQ(form->Button(forward), fresh);
    bool inNewBar = false;
    for (ToolButton* b : form->FloatingBars()[0]->Buttons())
        inNewBar = inNewBar || b == fresh;
    EXPECT_TRUE(inNewBar);
    // Closed bars left pending while the window goes.
    form->Action("mainmenu_Map_FullMap")->trigger();
    form.reset();
    Pump();
}

// The window brings each control to what the model and the commands'
// availability say at every update, however the control got where it is:
// changed by something else, made again with a new floating bar, or
// disabled with its tool column (it keeps its own state for when the
// column is enabled again).
TEST_F(MapAndResults, ControlsFollowTheModelWhateverChangedThemMeanwhile)
{
    auto available = std::make_shared<bool>(true);
    form->SetAvailableWhen("ForewardBtn", [available] { return *available; });
    form->SetAvailableWhen("mainmenu_Timing_Wind", [available] { return *available; });
    form->UpdateMenuChecks();
    ToolButton* fwd = form->Button("ForewardBtn");
    QAction* wind = form->Action("mainmenu_Timing_Wind");
    ASSERT_TRUE(fwd->isEnabled());
    ASSERT_TRUE(wind->isEnabled());

    fwd->setEnabled(false);
    wind->setEnabled(false);
    form->UpdateMenuChecks();
    EXPECT_TRUE(fwd->isEnabled());
    EXPECT_TRUE(wind->isEnabled());

    QWidget* column = fwd->parentWidget();
    ASSERT_NE(column, nullptr);
    column->setEnabled(false);
    *available = false;
    form->UpdateMenuChecks();
    EXPECT_FALSE(wind->isEnabled());
    column->setEnabled(true);
    EXPECT_FALSE(fwd->isEnabled()) << "enabled with its column though its command is not available";
    *available = true;
    form->UpdateMenuChecks();
    EXPECT_TRUE(fwd->isEnabled());

    // Floating bars shown, closed and shown again: the new buttons follow too.
    const QString floatingForward = Floating(1, "ForewardBtn");
    emit form->Button("HideToolBarBtn")->MouseDown(Qt::LeftButton);
    form->Action("mainmenu_Map_FullMap")->trigger();
    form->Action("mainmenu_Map_FullMap")->trigger();
    Pump();
    ToolButton* floating = form->Button(floatingForward);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isEnabled());
    *available = false;
    form->UpdateMenuChecks();
    EXPECT_FALSE(floating->isEnabled());
    *available = true;
    form->UpdateMenuChecks();
    EXPECT_TRUE(floating->isEnabled());
}

TEST_F(MapAndResults, FloatingToolBarsStandInForTheFixedOne)
{
    ASSERT_EQ(state.mainwindow.ToolBarHidden, 0);
    const int mapWidth = form->Map()->width();
    state.plot.InfoBoxOn = 0;
    emit form->Button("HideToolBarBtn")->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.ToolBarHidden, -1);
    EXPECT_GT(form->Map()->width(), mapWidth);
    EXPECT_TRUE(form->Button("ShowToolBarBtn")->isVisible());
    EXPECT_EQ(state.plot.InfoBoxOn, -1);
    EXPECT_FLOAT_EQ(state.plot.InfoBoxPosX, 0.25f);
    EXPECT_GT(state.mainwindow.ListWindowLeft, 1605 + 400);
    EXPECT_EQ(state.mainwindow.HiddenBarMapWidth, HiddenBarMapGeometryFor(form->frameGeometry().width() * 15).Width);
    ASSERT_EQ(form->FloatingBars().size(), 3u);
    const QStringList captions{"Storm", "Display ", "Other"};
    int lastBottom = -1;
    for (int i = 0; i < 3; ++i) {
        FloatingToolBar* tb = form->FloatingBars()[static_cast<size_t>(i)];
        ASSERT_NE(tb, nullptr);
        EXPECT_EQ(tb->windowTitle(), captions[i]);
        EXPECT_TRUE(tb->isVisible());
        // One under the other, touching.
        if (lastBottom >= 0) {
            EXPECT_EQ(tb->frameGeometry().top(), lastBottom);
        }
        lastBottom = tb->frameGeometry().top() + tb->frameGeometry().height();
    }
    // A right press on the floating forward button steps 6 hours, as the fixed one does.
    ToolButton* fwd = nullptr;
    for (ToolButton* b : form->FloatingBars()[0]->Buttons())
        if (b->objectName() == "ForewardBtn")
            fwd = b;
    ASSERT_NE(fwd, nullptr);
    EXPECT_TRUE(fwd->isEnabled());
    state.mainwindow.DisplayHour = 0;
    emit form->Button("ForewardBtn")->MouseDown(Qt::RightButton);
    const int fixedStep = state.mainwindow.DisplayHour;
    EXPECT_GT(fixedStep, 1);
    state.mainwindow.DisplayHour = 0;
    emit fwd->MouseDown(Qt::RightButton);
    EXPECT_EQ(state.mainwindow.DisplayHour, fixedStep);
    // The floating statistics button shows the graph's state.
    ToolButton* stats = nullptr;
    for (ToolButton* b : form->FloatingBars()[2]->Buttons())
        if (b->objectName() == "StatsBtn")
            stats = b;
    ASSERT_NE(stats, nullptr);
    emit stats->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.track.StatsGraphOn, -1);
    EXPECT_TRUE(stats->isChecked());
    form->grab().toImage().save(testsupport::TestOutputDir() + "/main_window_floating_bars.png");
    // A result window opened now docks right of the floating bars, at the
    // docking place or, where it would cover the storm there, beside it.
    form->Action("mainmenu_Timing_Wind")->trigger();
    ASSERT_NE(Open(), nullptr);
    const QRect opened = Open()->frameGeometry();
    EXPECT_GE(opened.left(),
              form->frameGeometry().left() + ResultGrid::TwipsToPixels(state.mainwindow.ListWindowLeft) - 1);
    EXPECT_FALSE(opened.intersects(form->KeptInView()));
    if (!QRect(form->DockedListPosition(), opened.size()).intersects(form->KeptInView()))
        EXPECT_EQ(opened.topLeft(), form->DockedListPosition());
    // Closing one floating window leaves the others and the hidden bar.
    form->FloatingBars()[1]->close();
    Pump();
    EXPECT_EQ(state.mainwindow.ToolBarHidden, -1);
    EXPECT_TRUE(form->FloatingBars()[0]->isVisible());
    // Restore: the fixed bar is back, the floating windows closed, the box off again.
    emit form->Button("ShowToolBarBtn")->MouseDown(Qt::LeftButton);
    Pump();
    EXPECT_EQ(state.mainwindow.ToolBarHidden, 0);
    EXPECT_EQ(state.mainwindow.ListWindowLeft, 1825);
    EXPECT_TRUE(form->FloatingBars().empty());
    EXPECT_EQ(state.plot.InfoBoxOn, 0);
    EXPECT_EQ(form->Map()->width(), mapWidth);
    // The Map menu item switches both ways.
    form->Action("mainmenu_Map_FullMap")->trigger();
    EXPECT_EQ(state.mainwindow.ToolBarHidden, -1);
    EXPECT_EQ(form->FloatingBars().size(), 3u);
    form->Action("mainmenu_Map_FullMap")->trigger();
    EXPECT_EQ(state.mainwindow.ToolBarHidden, 0);
}

TEST_F(MapAndResults, MapTakesItsPlaceFromTheWindowAndTheToolBarSwitch)
{
    // A window 12000 x 8700 twips (800 x 580 pixels) outside.
    const QSize frame = form->frameGeometry().size() - form->size();
    form->resize(QSize(800, 580) - frame);
    Pump();
    ASSERT_EQ(form->frameGeometry().width() * 15, 12000);
    ASSERT_EQ(form->frameGeometry().height() * 15, 8700);
    QWidget* map = form->Map();
    const QWidget* client = form->centralWidget();
    // Fixed tool bar: map 1740 twips in (116 px), filling the rest of the
    // client area (the sizes worked out from the outer frame, 663.5 x 524 px
    // here, left grey bands under a real window manager).
    EXPECT_EQ(map->x(), 116);
    EXPECT_EQ(map->width(), client->width() - 116);
    EXPECT_EQ(map->height(), client->height());
    const QRect withBar = map->geometry();

    // Hidden: 9674 units wide (766 px), left edge 9674/54 = 179.15 units (14 px);
    // the floating bars stand 179.15 + 80 twips from the window's left edge.
    emit form->Button("HideToolBarBtn")->MouseDown(Qt::LeftButton);
    Pump();
    EXPECT_EQ(state.mainwindow.HiddenBarMapWidth, 9674);
    EXPECT_EQ(map->x(), 14);
    EXPECT_EQ(map->width(), client->width() - 14);
    EXPECT_EQ(map->height(), withBar.height());
    ASSERT_EQ(form->FloatingBars().size(), 3u);
    for (FloatingToolBar* tb : form->FloatingBars())
        EXPECT_EQ(tb->frameGeometry().left(), form->frameGeometry().left() + 17);
    // The warnings button stays inside the map's lower-right corner.
    const QRect warn = form->Button("WarnBtn")->geometry();
    EXPECT_LE(warn.right(), map->width());
    EXPECT_LE(warn.bottom(), map->height());
    // A resize while hidden keeps the left edge and fills the client area.
    form->resize(QSize(900, 600) - frame);
    Pump();
    EXPECT_EQ(map->x(), 14);
    EXPECT_EQ(map->width(), client->width() - 14);
    EXPECT_EQ(map->height(), client->height());

    // Shown again: the saved left edge comes back, the map filling the rest,
    // and the window's old size gives the old place.
    emit form->Button("ShowToolBarBtn")->MouseDown(Qt::LeftButton);
    Pump();
    EXPECT_EQ(map->x(), 116);
    EXPECT_EQ(map->width(), client->width() - 116);
    form->resize(QSize(800, 580) - frame);
    Pump();
    EXPECT_EQ(map->geometry(), withBar);
}

TEST_F(MapAndResults, ClosingTheWindowWhileTheFloatingBarsAreOpen)
{
    emit form->Button("HideToolBarBtn")->MouseDown(Qt::LeftButton);
    ASSERT_EQ(form->FloatingBars().size(), 3u);
    form.reset();  // the program's exit with the floating bars shown
    Pump();
    EXPECT_EQ(form, nullptr);
}

TEST_F(MapAndResults, RestoringFromMaximisedAppliesTheFixedSize)
{
    state.mainwindow.ScreenResClass = 3;
    form->showMaximized();
    Pump();
    EXPECT_EQ(state.mainwindow.NormalSizeApplied, 0);
    form->showNormal();
    Pump();
    EXPECT_EQ(state.mainwindow.NormalSizeApplied, -1);
    EXPECT_EQ(form->frameGeometry().size(), QSize(800, 580));
    // The map fills the client area right of the tool column, at the fixed
    // size and after a later resize.
    EXPECT_EQ(form->Map()->width(), form->centralWidget()->width() - 116);
    form->resize(QSize(810, 580) - (form->frameGeometry().size() - form->size()));
    Pump();
    EXPECT_EQ(form->Map()->width(), form->centralWidget()->width() - 116);
    EXPECT_EQ(form->Map()->height(), form->centralWidget()->height());
}

TEST_F(MapAndResults, OutsideProgramsStartByPathOrSayWhyNot)
{
    const QString missing = app.File("no such viewer/viewer.exe");
    struct Case {
        const char* action;
        QString* path;
        QString value;
        QString message;
    };
    ProgramSettings& s = state.core.Settings;
    const Case cases[] = {
        // No viewer set: the manual goes to the desktop, and this program folder has none.
        {"mainmenu_Utilities_AcrobatReader", &s.Config3.AcrobatReaderPath, "none",
         "The Marovane Manual was not found at \r" + QDir::toNativeSeparators(app.File("manual.pdf"))},
        {"mainmenu_Utilities_AcrobatReader", &s.Config3.AcrobatReaderPath, missing,
         "The PDF viewer specified at \r" + missing + " was not found"},
        {"mainmenu_Utilities_GISViewer", &s.Config2.InundationGISPath, missing,
         "The GIS viewer specified at \r" + missing + " was not found"},
        {"mainmenu_Utilities_PersonalTextEd", &s.Config2.TextEditorPath, missing,
         "The text editor specified in Program Setup at \r" + missing + " was not found"},
    };
    QFile::remove(app.File("manual.pdf"));
    for (const Case& c : cases) {
        *c.path = c.value;
        form->UpdateMenuChecks();
        reporter.messages.clear();
        QAction* a = form->Action(c.action);
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_EQ(reporter.messages.size(), 1) << c.action;
        EXPECT_EQ(reporter.messages[0], c.message) << c.action;
    }
}

TEST_F(MapAndResults, FourFiveDayForecastSwitch)
{
    QAction* a = form->Action("mainmenu_Map_No5Day");
    ASSERT_NE(a, nullptr);
    if (state.core.FourDayMode != -1) {
        EXPECT_FALSE(a->isEnabled());
        GTEST_SKIP() << "advisory without 4/5-day points";
    }
    ASSERT_TRUE(a->isEnabled());
    const int16_t before = state.core.FiveDayMode;
    a->trigger();
    EXPECT_NE(state.core.FiveDayMode, before);
    // The redraw computed the arrays again in the new mode.
    EXPECT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.track.ComputedFiveDayMode, state.core.FiveDayMode != 0);
    a->trigger();
    EXPECT_EQ(state.core.FiveDayMode, before);
    EXPECT_EQ(state.track.ComputedFiveDayMode, state.core.FiveDayMode != 0);
}

// A storm file of the user's holding only its name line loads with no
// advisory. Fault: Wind Timing, Closest Approach, Wind Details and the storm
// statistics opened empty windows, and the statistics said "There was an
// error in the ComputeLocationSpeed routine". Every track command that needs
// an advisory says there is none and opens nothing, the county picker
// included; the statistics graph stays off.
TEST(NoAdvisoryStorm, TrackCommandsSayThereIsNoAdvisory)
{
    App();
    testsupport::ProgramParts p;
    const QString file = QStringLiteral("data/N_2005.STM");
    testsupport::WriteAll(p.app.File(file), "NOADVY\r\n");
    ASSERT_TRUE(p.program.Start(testsupport::ProgramStart().Opening(file).Sized({1000, 700})));
    ASSERT_EQ(p.state.core.AdvyCount, 0);
    const QString said = QStringLiteral("There is no advisory in the storm file ") + p.app.File(file) +
                         QStringLiteral("...load a storm file with at least one advisory first.");
    // A dialog that opens all the same is closed at once and noted.
    QStringList dialogs;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(50);
    auto* track = p.form->Module<TrackCommands>();
    ToolButton* stats = p.form->Button("StatsBtn");
    ASSERT_NE(stats, nullptr);
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    auto action = [&](const char* name) {
        return [&p, name] {
            QAction* a = p.form->Action(name);
            ASSERT_NE(a, nullptr) << name;
            a->trigger();
        };
    };
    const Case cases[] = {
        {"mainmenu_Timing_Wind", action("mainmenu_Timing_Wind")},
        {"mainmenu_Timing_LocalWind", action("mainmenu_Timing_LocalWind")},
        {"mainmenu_Timing_Details", action("mainmenu_Timing_Details")},
        {"mainmenu_Timing_ClosestApch", action("mainmenu_Timing_ClosestApch")},
        {"mainmenu_Pop_Screen_WindDetails", action("mainmenu_Pop_Screen_WindDetails")},
        {"mainmenu_Utilities_LocationSpeedTable", action("mainmenu_Utilities_LocationSpeedTable")},
        {"mainmenu_Utilities_LocationGraph", action("mainmenu_Utilities_LocationGraph")},
        {"mainmenu_Map_SetDefaults_GraphStats", action("mainmenu_Map_SetDefaults_GraphStats")},
        {"StatsBtn left", [stats] { emit stats->MouseDown(Qt::LeftButton); }},
        {"StatsBtn right", [stats] { emit stats->MouseDown(Qt::RightButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.reporter.messages.clear();
        dialogs.clear();
        c.run();
        Pump();
        if (track->OpenWindow())
            track->OpenWindow()->RunPendingCompute();
        EXPECT_EQ(p.reporter.messages.join('|').toStdString(), said.toStdString());
        EXPECT_EQ(track->OpenWindow(), nullptr);
        EXPECT_EQ(p.state.mainwindow.PrintRequest, 0);
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(' ').toStdString();
        EXPECT_EQ(p.state.track.StatsGraphOn, 0);
        track->CloseAll();
        p.state.track.StatsGraphOn = 0;
        Pump();
    }
}

}  // namespace
