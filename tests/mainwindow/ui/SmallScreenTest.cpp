// The program on a small desktop, 1366 x 768, under a real window manager
// (Xvfb with openbox, skipped where either is missing), after the real
// start-up on a copy of the shipped folder with Katrina 2005 advisory 26 at
// landfall: the help stays over the main window once the user clicks the
// map, and the docked list and the help leave the storm, its next twelve
// hours and New Orleans in view. Stacking and frames are read from the X
// server. A screenshot of each case lands in the test output's screenshots
// folder.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "OpenboxDesktop.h"
#include "basemap/MapTransform.h"
#include "core/ui/ListDock.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackState.h"

namespace {

constexpr QSize kScreen(1366, 768);

std::string Text(const QRect& r)
{
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return s.str();
}

// One X server for the test program (a QApplication stays on the display
// it first opened), with openbox in its installed theme.
struct Session {
    OpenboxDesktop desktop;
    QString error;
    std::unique_ptr<QApplication> app;
};

Session*& TheSession()
{
    static Session* s = nullptr;
    return s;
}

Session& Desktop()
{
    Session*& s = TheSession();
    if (!s) {
        s = new Session;
        s->error = s->desktop.StartServer(kScreen);
        if (s->error.isEmpty())
            s->error = s->desktop.StartWindowManager({"", 0, 0, 0, 0});
        if (s->error.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            static int argc = 1;
            static char name[] = "test_mainwindow_small_screen";
            static char* argv[] = {name, nullptr};
            s->app = std::make_unique<QApplication>(argc, argv);
        }
    }
    return *s;
}

// The program lets go of the display before the window manager and the
// server are ended.
class EndDesktop : public ::testing::Environment {
public:
    void TearDown() override
    {
        Session*& s = TheSession();
        if (!s)
            return;
        s->app.reset();
        delete s;
        s = nullptr;
    }
};
const ::testing::Environment* const kEndDesktop = ::testing::AddGlobalTestEnvironment(new EndDesktop);

class SmallScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString missing = OpenboxDesktop::Missing();
        if (!missing.isEmpty())
            GTEST_SKIP() << "needs a window manager on an X server: " << missing.toStdString();
        Session& d = Desktop();
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        program = std::make_unique<testsupport::StartedProgram>();
        ASSERT_TRUE(program->Start(testsupport::ProgramStart::Katrina26().OnScreen(kScreen.width())));
        form = &program->Form();
        // The start-up's zoom to the storm, as the user sees it at start.
        form->Action(QStringLiteral("mainmenu_Map_ZoomToStm"))->trigger();
        ASSERT_TRUE(Settle({form}));
    }
    void TearDown() override
    {
        program.reset();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OpenboxDesktop& X() const { return Desktop().desktop; }
    OpenboxDesktop::Placement Read(const QWidget* w) const { return X().Read(static_cast<std::uint32_t>(w->winId())); }

    // The X server has each window at the size the program last gave it.
    bool Granted(const std::vector<QWidget*>& windows) const
    {
        return std::all_of(windows.begin(), windows.end(),
                           [this](const QWidget* w) { return Read(w).client.size() == w->size(); });
    }

    // Waits until every window is framed and its frame has stood still a while.
    ::testing::AssertionResult Settle(const std::vector<QWidget*>& windows)
    {
        std::vector<QRect> last(windows.size());
        int still = 0;
        for (int round = 0; round < 400; ++round) {
            QTest::qWait(50);
            bool same = true;
            for (size_t i = 0; i < windows.size(); ++i) {
                const OpenboxDesktop::Placement p = Read(windows[i]);
                same = same && p.framed && p.frame == last[i];
                last[i] = p.framed ? p.frame : QRect();
            }
            still = same ? still + 1 : 0;
            // A size the program asked for and the window manager has not
            // given yet (a busy one answers late) is waited for a while.
            if (still >= 8 && (Granted(windows) || still >= 80))
                return ::testing::AssertionSuccess();
        }
        ::testing::AssertionResult failed = ::testing::AssertionFailure() << "the frames never stood still:";
        for (size_t i = 0; i < windows.size(); ++i)
            failed << " \"" << windows[i]->windowTitle().toStdString() << "\" at " << Text(last[i]) << " (client "
                   << Text(Read(windows[i]).client) << ", the program's " << Text(windows[i]->geometry()) << ")";
        return failed;
    }

    std::set<QWidget*> Shown() const
    {
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out.insert(w);
        return out;
    }
    QWidget* Open(const char* action)
    {
        const std::set<QWidget*> before = Shown();
        form->Action(QLatin1String(action))->trigger();
        QTest::qWait(300);
        QWidget* opened = nullptr;
        for (QWidget* w : Shown())
            if (!before.count(w) && w != form && !qobject_cast<QMenu*>(w))
                opened = w;
        return opened;
    }

    // Where a place shows on the screen (the map's transform, the map
    // canvas where the X server has the main window's client area).
    QPoint OnScreen(double lat, double lon) const
    {
        const ProgramState& s = program->State();
        const QPoint onMap = MapTransform::FromExtent(s.map.Extent, form->Map()->size()).ToPixel(lat, lon);
        return Read(form).client.topLeft() + form->Map()->mapTo(form, onMap);
    }

    // Position in the stack of the window manager (higher is nearer the top); -1 not managed.
    int StackIndex(const QWidget* w) const
    {
        const std::vector<std::uint32_t> order = X().StackingOrder();
        const auto it = std::find(order.begin(), order.end(), static_cast<std::uint32_t>(w->winId()));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }

    // The width of title bar label that shows title whole. The installed
    // theme draws titles in bold 8-point sans, at the X server's own
    // resolution, inside a few pixels of padding; its renderer sets the text
    // about a twentieth wider than Qt measures it (openbox elided a title at
    // 693 pixels that Qt measures 646).
    static int TitleNeed(const QString& title)
    {
        QFont caption(QStringLiteral("Sans"));
        caption.setBold(true);
        caption.setPixelSize(qRound(8 * QApplication::primaryScreen()->physicalDotsPerInchY() / 72));
        const int text = QFontMetrics(caption).horizontalAdvance(title);
        return text + text / 10 + 12;
    }

    void Screenshot(const QString& name) const
    {
        const QString folder = testsupport::TestOutputDir() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/small-screen-%2.png").arg(folder, name));
    }

    std::unique_ptr<testsupport::StartedProgram> program;
    MainForm* form = nullptr;
};

// Help opened by F1 on the map and from the Help menu: a click on the map
// (the window manager raises the main window) leaves the help over it.
TEST_F(SmallScreen, HelpStaysOverTheMainWindowAfterAClickOnTheMap)
{
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"F1 on the map",
         [this] {
             form->Map()->setFocus();
             QTest::keyClick(form->Map(), Qt::Key_F1);
         }},
        {"Help menu", [this] { form->Action(QStringLiteral("mainmenuHelp(1)"))->trigger(); }},
    };
    for (const auto& way : ways) {
        way.open();
        QTest::qWait(200);
        QPointer<HelpViewer> help = form->Help();
        ASSERT_NE(help, nullptr) << way.name;
        ASSERT_TRUE(help->isVisible()) << way.name;
        ASSERT_TRUE(Settle({form, help})) << way.name;
        ASSERT_GT(StackIndex(help), StackIndex(form)) << way.name << ": the help opens over the map";
        // The click on the map.
        X().Activate(static_cast<std::uint32_t>(form->winId()));
        QTest::qWait(500);
        EXPECT_GE(StackIndex(form), 0) << way.name;
        EXPECT_GT(StackIndex(help), StackIndex(form)) << way.name << ": the help sank under the main window";
        Screenshot(QStringLiteral("help-after-map-click-%1").arg(QString::fromLatin1(way.name).replace(' ', '-')));
        help->close();
        QTest::qWait(100);
    }
}

// The result windows on the small desktop show their titles whole: the
// frame the window manager gives each is as wide as its title needs. Each
// opens while the window manager is held still a moment, as a busy one is:
// a window that widens for its caption before it is framed keeps the width.
TEST_F(SmallScreen, ResultWindowTitlesShowWhole)
{
    const struct {
        const char* name;
        const char* action;
    } windows[] = {
        {"single-location-evacuation", "mainmenu_Timing_EvacSingleLoc"},
        {"rain-list", "mainmenu_Rain_Affected"},
        {"etis-traffic", "mainmenu_Traffic_ETISFcst"},
        {"etis-state-to-state", "mainmenu_Traffic_StateToState"},
        {"etis-evacuating-counties", "mainmenu_Traffic_EvacCounties"},
        {"etis-route-closures", "mainmenu_Traffic_RteClosures"},
        {"etis-lane-reversals", "mainmenu_Traffic_LaneReversals"},
        {"etis-count-stations", "mainmenu_Traffic_TrafficCountStations"},
        {"clearance-times", "mainmenu_Utilities_ClrTime"},
    };
    for (const auto& w : windows) {
        auto* ok = new QTimer;
        QObject::connect(ok, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String("&OK") && b->isVisible()) {
                        b->click();
                        return;
                    }
        });
        ok->start(50);
        X().HoldWindowManager();
        QWidget* opened = Open(w.action);
        X().ReleaseWindowManager();
        ok->stop();
        delete ok;
        ASSERT_NE(opened, nullptr) << w.name;
        ASSERT_TRUE(Settle({opened})) << w.name;
        const QString title = opened->windowTitle();
        const int need = TitleNeed(title);
        const int label = X().TitleLabelWidth(static_cast<std::uint32_t>(opened->winId()));
        const QRect frame = Read(opened).frame;
        EXPECT_GE(label, need) << w.name << ": \"" << title.toStdString() << "\" in " << Text(frame)
                               << " (the program gives its title " << FrameWidthForTitle(opened, title) << ")";
        Screenshot(QStringLiteral("title-") + QLatin1String(w.name));
        form->UnloadModelessForms();
        QTest::qWait(100);
    }
}

// The wind timing and evacuation timing lists, each with the help open
// beside it, leave the storm, its position twelve hours on and New Orleans
// in view.
TEST_F(SmallScreen, DockedWindowsLeaveTheStormAndNewOrleansInView)
{
    const ProgramState& s = program->State();
    const int h = s.mainwindow.DisplayHour;
    const struct {
        const char* name;
        double lat, lon;
    } places[] = {
        {"the storm", s.track.HourlyLat[h], s.track.HourlyLon[h]},
        {"the storm at +12 h", s.track.HourlyLat[h + 12], s.track.HourlyLon[h + 12]},
        {"New Orleans", 29.95, 90.07},
    };
    for (const char* list : {"mainmenu_Timing_Wind", "mainmenu_Timing_EvacAll"}) {
        QWidget* opened = Open(list);
        ASSERT_NE(opened, nullptr) << list;
        form->Action(QStringLiteral("mainmenuHelp(1)"))->trigger();
        QTest::qWait(200);
        ASSERT_NE(form->Help(), nullptr);
        ASSERT_TRUE(Settle({opened, form->Help()})) << list;
        for (QWidget* w : {opened, static_cast<QWidget*>(form->Help())}) {
            const QRect frame = Read(w).frame;
            for (const auto& p : places) {
                const QPoint at = OnScreen(p.lat, p.lon);
                EXPECT_FALSE(frame.contains(at)) << list << ": " << w->windowTitle().toStdString() << " " << Text(frame)
                                                 << " covers " << p.name << " at " << at.x() << "," << at.y();
            }
        }
        Screenshot(QStringLiteral("docked-%1").arg(QLatin1String(list)));
        form->Help()->close();
        form->UnloadModelessForms();
        QTest::qWait(200);
    }
}

// The hour of the displayed track nearest to where Katrina came ashore in
// Louisiana (near Buras, 29.3 N 89.6 W), and how far from it (degrees).
std::pair<int, double> LandfallHour(const TrackState& t)
{
    int best = 0;
    double bestDist = 1e9;
    for (int h = 0; h < kTrackHours; ++h) {
        const double d = std::hypot(t.HourlyLat[h] - 29.3, t.HourlyLon[h] - 89.6);
        if (t.HourlyLat[h] != 0 && d < bestDist) {
            best = h;
            bestDist = d;
        }
    }
    return {best, bestDist};
}

// Each result list with the help open beside it leaves the storm's position
// at landfall in view, the list's title whole and not under the help: a
// list with a long caption (the error swath's, set after the window is made)
// too, which goes beside the storm only where its title fits there.
TEST_F(SmallScreen, ListAndHelpLeaveTheLandfallInView)
{
    const ProgramState& s = program->State();
    const auto [landfall, off] = LandfallHour(s.track);
    ASSERT_LT(off, 0.3) << "the track passes " << off << " degrees from the landfall point";
    ASSERT_GE(landfall, s.mainwindow.DisplayHour);
    const QPoint ashore = OnScreen(s.track.HourlyLat[landfall], s.track.HourlyLon[landfall]);
    ASSERT_TRUE(Read(form).client.contains(ashore)) << "the landfall is off the map";
    for (const char* list : {"mainmenu_Timing_Wind", "mainmenu_Timing_EvacAll", "mainmenu_WhatIfs_AffectedCone",
                             "mainmenu_Rain_Affected"}) {
        QWidget* opened = Open(list);
        ASSERT_NE(opened, nullptr) << list;
        form->Action(QStringLiteral("mainmenuHelp(1)"))->trigger();
        QTest::qWait(200);
        ASSERT_NE(form->Help(), nullptr);
        ASSERT_TRUE(Settle({opened, form->Help()})) << list;
        for (QWidget* w : {opened, static_cast<QWidget*>(form->Help())}) {
            const QRect frame = Read(w).frame;
            EXPECT_FALSE(frame.contains(ashore))
                << list << ": " << w->windowTitle().toStdString() << " " << Text(frame) << " covers the landfall (hour "
                << landfall << ") at " << ashore.x() << "," << ashore.y();
        }
        const QString title = opened->windowTitle();
        const OpenboxDesktop::Placement at = Read(opened);
        EXPECT_GE(X().TitleLabelWidth(static_cast<std::uint32_t>(opened->winId())), TitleNeed(title))
            << list << ": \"" << title.toStdString() << "\" in " << Text(at.frame);
        // The help opened after the list leaves the list's title bar in view.
        const QRect titleBar(at.frame.topLeft(), QPoint(at.frame.right(), at.client.top() - 1));
        EXPECT_FALSE(Read(form->Help()).frame.intersects(titleBar))
            << list << ": the help " << Text(Read(form->Help()).frame) << " covers the list's title bar "
            << Text(titleBar);
        Screenshot(QStringLiteral("landfall-%1").arg(QLatin1String(list)));
        form->Help()->close();
        form->UnloadModelessForms();
        QTest::qWait(200);
    }
}

}  // namespace
