// The main window as a user on a desktop meets it, on the shipped program
// folder with Katrina 2005: the map canvas fills the client area, the start-up
// map and the zoom-to-storm commands keep the storm and its 34-kt field in
// view on the canvas really shown, and every docked list opens inside the map
// area, below the menu bar, a dozen rows high. Each case leaves a screenshot
// under the test output's screenshots folder.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "basemap/MapTransform.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "evacuation/EvacState.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

QString ScreenshotPath(const QString& name)
{
    const QString dir = testsupport::TestOutputDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// The main window with the top-level windows over it, as the screen shows them.
QImage Screen(MainForm& form, const std::vector<QWidget*>& over = {})
{
    QImage image = form.grab().toImage();
    QPainter p(&image);
    for (QWidget* w : over)
        if (w && w->isVisible())
            p.drawPixmap(w->geometry().topLeft() - form.geometry().topLeft(), w->grab());
    return image;
}

class DesktopLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // The shipped settings name Katrina 2005 as the storm used last and
        // zoom to it at start-up.
        if (!testsupport::FolderStartsOnKatrina(dir.Path()))
            GTEST_SKIP() << "the program folder does not start on Katrina 2005";
        ASSERT_TRUE(program.Start(testsupport::ProgramStart().OnScreen(1920)));
        ASSERT_NE(form, nullptr);
        Pump();
    }
    void TearDown() override { program.End(); }

    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form->Map()->size()); }

    // The storm at the displayed hour stands near the canvas's centre and
    // every edge point of its 34-kt field (when it has one) lies on the canvas.
    void ExpectStormAndFieldInView(const std::string& what, bool hasField) const
    {
        const QSize size = form->Map()->size();
        const MapTransform t = Transform();
        const int h = state.mainwindow.DisplayHour;
        const QPointF eye = t.ToPixelF(state.track.HourlyLat[h], state.track.HourlyLon[h]);
        EXPECT_NEAR(eye.x(), size.width() / 2.0, size.width() * 0.03) << what;
        EXPECT_NEAR(eye.y(), size.height() / 2.0, size.height() * 0.03) << what;
        int edges = 0;
        for (int s = 1; s < kSectors; ++s) {
            if (state.track.Radius34Kt[h][s] <= 0)
                continue;
            ++edges;
            const QPointF p = t.ToPixelF(state.track.WindEdge34[h][s]);
            EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(p))
                << what << ": sector " << s << " at " << p.x() << "," << p.y();
        }
        EXPECT_EQ(edges > 0, hasField) << what;
    }

    testsupport::StartedProgram program;
    const testsupport::TempAppDir& dir = program.Folder();
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    testsupport::ProgramWindow form{program};
};

TEST_F(DesktopLayout, MapFillsTheClientAreaRightOfTheToolColumn)
{
    for (const QSize outer : {QSize(1900, 1000), QSize(1024, 740), QSize(800, 580)}) {
        form->resize(outer);
        Pump();
        const QWidget* client = form->centralWidget();
        const QRect map = form->Map()->geometry();
        EXPECT_EQ(map.top(), 0) << outer.width();
        EXPECT_EQ(map.left(), 116) << outer.width();  // the tool column, 1740 twips
        EXPECT_EQ(map.right(), client->width() - 1) << outer.width();
        EXPECT_EQ(map.bottom(), client->height() - 1) << outer.width();
    }
}

// A window manager maximises the window after the start-up has asked for it:
// the zoom to the storm of the start-up settings is fitted again to the
// canvas the maximised window gets, until the user starts working.
TEST_F(DesktopLayout, StartupShowsTheStormUsedLastOnTheCanvasTheWindowGets)
{
    ASSERT_EQ(state.core.Settings.Config2.InitialMapOption, 2);
    ASSERT_GT(state.core.AdvyCount, 20);
    form->resize(1900, 1000);
    Pump();
    // Katrina's last advisory: a 30-kt depression over Tennessee.
    ExpectStormAndFieldInView("after the late maximise", false);
    EXPECT_TRUE(Screen(*form).save(ScreenshotPath(QStringLiteral("startup-katrina.png"))));

    // Once the user has clicked, a resize keeps the extent the user sees.
    QTest::mouseClick(form->menuBar(), Qt::LeftButton, {}, QPoint(2, 2));
    Pump();
    EXPECT_EQ(form->PendingInitialMapMode(), -1);
    const float top = state.map.Extent.TopLat;
    form->resize(1600, 900);
    Pump();
    EXPECT_FLOAT_EQ(state.map.Extent.TopLat, top);
}

// Ctrl+M and the Eye button (both mouse buttons) centre the storm with its
// 34-kt field inside; Laura 2020 #28 moves north fast enough that a centre
// halfway to its 36-hour position put it on the bottom edge.
TEST_F(DesktopLayout, ZoomToStormKeepsTheStormAndItsWindFieldInView)
{
    form->resize(1900, 1000);
    Pump();
    struct Storm {
        const char* file;
        int advisory;  // 0: the latest
        bool hasField;
    };
    for (const Storm& storm :
         {Storm{"data/L_2020.STM", 28, true}, Storm{"data/K_2005.STM", 26, true}, Storm{"data/K_2005.STM", 0, false}}) {
        ASSERT_TRUE(form->LoadStorm(dir.File(QLatin1String(storm.file)))) << storm.file;
        if (storm.advisory != 0)
            for (int i = 1; i <= state.core.AdvyCount; ++i)
                if (state.core.AdvyRecs[i].AdvyNumber == storm.advisory && state.core.AdvyRecs[i].AdvyKind == 1)
                    state.core.ActiveAdvy = static_cast<int16_t>(i);
        form->DoStandardPlot();
        Pump();
        const struct {
            const char* name;
            std::function<void()> run;
        } commands[] = {
            {"Ctrl+M", [this] { form->Action(QStringLiteral("mainmenu_Map_ZoomToStm"))->trigger(); }},
            {"Eye", [this] { emit form->Button(QStringLiteral("ZoomToEyeBtn"))->MouseDown(Qt::LeftButton); }},
            {"Eye, right button",
             [this] { emit form->Button(QStringLiteral("ZoomToEyeBtn"))->MouseDown(Qt::RightButton); }},
        };
        for (const auto& c : commands) {
            form->Action(QStringLiteral("mainmenu_Map_FullExtent"))->trigger();
            Pump();
            c.run();
            Pump();
            const std::string what = std::string(storm.file) + " #" + std::to_string(storm.advisory) + ", " + c.name;
            ExpectStormAndFieldInView(what, storm.hasField);
            const QString shot = QStringLiteral("zoom-%1-%2-%3.png")
                                     .arg(QFileInfo(QLatin1String(storm.file)).baseName())
                                     .arg(storm.advisory)
                                     .arg(QString::fromLatin1(c.name).replace(QRegularExpression("\\W+"), "-"));
            EXPECT_TRUE(Screen(*form).save(ScreenshotPath(shot)));
        }
    }
}

// The statistics graph (top third) and the evacuation bar graph (top third
// or half) switched on while the storm lies under them: the map moves so that
// the storm shows below the graph.
TEST_F(DesktopLayout, GraphsOverTheTopOfTheMapLeaveTheStormInView)
{
    form->resize(1900, 1000);
    Pump();
    ASSERT_TRUE(form->LoadStorm(dir.File(QStringLiteral("data/K_2005.STM"))));
    for (int i = 1; i <= state.core.AdvyCount; ++i)
        if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
            state.core.ActiveAdvy = static_cast<int16_t>(i);
    form->DoStandardPlot();
    Pump();
    const struct {
        const char* name;
        int16_t barSize;  // 0: the statistics graph
        double covered;   // the part of the map the graph covers
        std::function<void()> toggle;
    } graphs[] = {
        {"stats-graph", 0, 1.0 / 3,
         [this] { emit form->Button(QStringLiteral("StatsBtn"))->MouseDown(Qt::LeftButton); }},
        {"bar-graph-third", 1, 1.0 / 3,
         [this] { form->Action(QStringLiteral("mainmenu_Timing_EvacBarGraph"))->trigger(); }},
        {"bar-graph-half", 2, 0.5, [this] { form->Action(QStringLiteral("mainmenu_Timing_EvacBarGraph"))->trigger(); }},
    };
    for (const auto& g : graphs) {
        ASSERT_TRUE(form->Action(QStringLiteral("mainmenu_Timing_EvacBarGraph"))->isEnabled() || g.barSize == 0);
        state.evac.BarGraphSize = g.barSize;
        // The storm a fifth of the way down the map, where the graph goes.
        form->Action(QStringLiteral("mainmenu_Map_ZoomToStm"))->trigger();
        Pump();
        MapExtent& e = state.map.Extent;
        const float span = e.TopLat - e.BottomLat;
        const float shift = (e.TopLat - span / 5) - state.track.HourlyLat[0];
        e.TopLat -= shift;
        e.BottomLat -= shift;
        form->SetMapBoundaries(0);
        form->PlotStormOnMap();
        Pump();
        ASSERT_LT(Transform().ToPixelF(state.track.HourlyLat[0], state.track.HourlyLon[0]).y(),
                  form->Map()->height() * g.covered);
        g.toggle();
        Pump();
        const double y = Transform().ToPixelF(state.track.HourlyLat[0], state.track.HourlyLon[0]).y();
        EXPECT_GT(y, form->Map()->height() * (g.covered + (1 - g.covered) / 4)) << g.name;
        EXPECT_LT(y, form->Map()->height() * 0.9) << g.name;
        EXPECT_TRUE(Screen(*form).save(ScreenshotPath(QStringLiteral("%1.png").arg(QLatin1String(g.name)))));
        g.toggle();  // off again
        Pump();
    }
}

// Every docked list opens inside the map area (under the menu bar, right of
// the tool column, above the map's bottom edge), the lists with a grid tall
// enough for a dozen rows; the help viewer opens there too.
TEST_F(DesktopLayout, DockedListsOpenInsideTheMapAreaAtTwelveRows)
{
    form->resize(1900, 1000);
    Pump();
    const struct {
        const char* name;
        std::function<void()> open;
        bool grid;
    } lists[] = {
        {"wind-timing", [this] { form->Action(QStringLiteral("mainmenu_Timing_Wind"))->trigger(); }, true},
        {"closest-approach", [this] { form->Action(QStringLiteral("mainmenu_Timing_ClosestApch"))->trigger(); }, true},
        {"evacuation-timing", [this] { form->Action(QStringLiteral("mainmenu_Timing_EvacAll"))->trigger(); }, true},
        {"etis-traffic", [this] { form->Action(QStringLiteral("mainmenu_Traffic_ETISFcst"))->trigger(); }, true},
        {"text-viewer", [this] { emit form->Button(QStringLiteral("TextViewBtn"))->MouseDown(Qt::LeftButton); }, false},
        {"help", [this] { form->Action(QStringLiteral("mainmenuHelp(1)"))->trigger(); }, false},
    };
    const QRect mapArea(form->Map()->mapToGlobal(QPoint(0, 0)), form->Map()->size());
    const QRect menuBar(form->menuBar()->mapToGlobal(QPoint(0, 0)), form->menuBar()->size());
    for (const auto& l : lists) {
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        l.open();
        Pump();
        QTest::qWait(300);  // the lists compute 100 ms after they open
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != form && !before.count(w))
                opened = w;
        ASSERT_NE(opened, nullptr) << l.name;
        const QRect outer = opened->frameGeometry();
        EXPECT_GE(outer.top(), mapArea.top() + 45) << l.name << ": below the caption and disclaimer band";
        EXPECT_GT(outer.top(), menuBar.bottom()) << l.name;
        EXPECT_GE(outer.left(), mapArea.left()) << l.name;
        EXPECT_LE(outer.bottom(), mapArea.bottom()) << l.name;
        EXPECT_LE(outer.right(), mapArea.right()) << l.name;
        if (l.grid) {
            const QTableView* grid = opened->findChild<QTableView*>();
            ASSERT_NE(grid, nullptr) << l.name;
            const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
            EXPECT_GE(rows, 12) << l.name << ": " << grid->viewport()->height() << " px";
        }
        EXPECT_TRUE(Screen(*form, {opened}).save(ScreenshotPath(QStringLiteral("docked-%1.png").arg(l.name))));
        if (l.name == std::string("help"))
            opened->close();
    }
    form->UnloadModelessForms();
    Pump();
}

}  // namespace
