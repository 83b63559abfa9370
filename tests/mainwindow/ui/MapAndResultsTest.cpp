// The main window with Katrina 2005 advisory 26 from the shipped program
// folder: the Timing, Utilities and pop-up commands open the track result
// windows one at a time with their print codes; the statistics graph
// toggles; the map mouse pans and zooms by the expected extents.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapMouseHandler.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "mainwindow/ui/TrackCommands.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"
#include "track/ui/ClosestApchForm.h"
#include "track/ui/LocationSpeedForm.h"
#include "track/ui/TimingSingleLocForm.h"
#include "track/ui/WindTimingForm.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_mainwindow_map_results";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MapAndResults : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        state.core.AppDir = app.Path();
        const QString path = app.File(QStringLiteral("data/K_2005.STM"));
        state.core.ActiveBasin = BasinOfStormPath(path);
        SetBasinParameters(state.core.Basin, state.core.ActiveBasin, state.core.AppDir);
        ASSERT_TRUE(LoadStormFile(state.core, path, reporter).Loaded);
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.core.FiveDayMode = 0;
        ASSERT_TRUE(ComputeFcstHours(state.core, reporter));
        ASSERT_TRUE(RecomputeTrack(state.track, state.core, reporter));
        int16_t alert = 0;
        GetCountyConfig(state.map, state.core.AppDir, state.core.Settings.CountySelection, alert, reporter);
        ASSERT_FALSE(state.map.Counties.empty());
        form = std::make_unique<MainForm>(state, reporter);
        form->resize(1000, 700);
        form->show();
        form->UpdateMenuChecks();
        form->DoStandardPlot();
    }
    void TearDown() override
    {
        form.reset();
        Pump();
    }
    DockedResultForm* Open() const { return form->TrackWindows()->OpenWindow(); }

    testsupport::TempAppDir app{true};
    ProgramState state;
    RecordingReporter reporter;
    std::unique_ptr<MainForm> form;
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
    // The docked window lies over the top of the map.
    const QPoint mapTop = form->Map()->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(wt->frameGeometry().top(), mapTop.y(), 40);
    EXPECT_EQ(wt->frameGeometry().left(),
              form->frameGeometry().left() + ResultGrid::TwipsToPixels(state.mainwindow.ListWindowLeft));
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
    EXPECT_EQ(state.mainwindow.Flags.StatsGraphOn, 0);
    emit stats->MouseDown(Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.Flags.StatsGraphOn, -1);
    form->Action("mainmenu_Map_SetDefaults_GraphStats")->trigger();
    EXPECT_EQ(state.mainwindow.Flags.StatsGraphOn, 0);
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
    EXPECT_EQ(state.mainwindow.Flags.StatsGraphOn, -1);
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

}  // namespace
