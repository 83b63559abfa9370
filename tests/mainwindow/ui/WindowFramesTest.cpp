// The program's windows under a real window manager: Xvfb with openbox,
// the program started through its own start-up on a copy of the shipped
// folder, every window opened through the program's own menus. Where a
// window lands is read from the X server once openbox has framed it: the
// frame (caption and borders) of the evacuation lists, the exercise wizard,
// the historical scan setup and the floating tool bars stands inside the map
// area, below the map's caption band with its disclaimer, and the floating
// bars cover neither each other nor an open list. The frames openbox draws
// differ with its theme; each case runs with the installed theme and with a
// thicker and a thinner one. A screenshot of each case lands in the test
// output's screenshots folder.

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "OpenboxDesktop.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/ui/ListDock.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

// Found by the test framework beside the type it prints.
void PrintTo(const OpenboxDesktop::Theme& t, std::ostream* os)
{
    *os << (*t.name ? t.name : "the installed theme");
}

namespace {

// The caption band along the map's top edge: the storm's caption and the
// two lines of the wind disclaimer, 15 pixels each.
constexpr int kCaptionBandPx = 45;

std::string Text(const QRect& r)
{
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return s.str();
}

// One X server for the test program (a QApplication stays on the display
// it first opened); openbox is started anew for each case.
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
        s->error = s->desktop.StartServer();
        if (s->error.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            static int argc = 1;
            static char name[] = "test_mainwindow_frames";
            static char* argv[] = {name, nullptr};
            s->app = std::make_unique<QApplication>(argc, argv);
        }
    }
    return *s;
}

// At the end the program lets go of the display before the window manager
// and the server are ended.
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

// Presses "&OK" on every modal dialog that opens while it lives (the
// single-location list asks for its location first).
class OkPresser {
public:
    OkPresser()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("&OK") && b->isVisible()) {
                    b->click();
                    return;
                }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

const OpenboxDesktop::Theme kThemes[] = {
    {"", 0, 0, 0, 0},                // as installed
    {"MarovaneThick", 6, 9, 8, 15},  // a tall caption and wide borders
    {"MarovaneThin", 0, 1, 0, 6},    // a slim caption, no borders
};

class WindowFrames : public ::testing::TestWithParam<OpenboxDesktop::Theme> {
protected:
    void SetUp() override
    {
        const QString missing = OpenboxDesktop::Missing();
        if (!missing.isEmpty())
            GTEST_SKIP() << "needs a window manager on an X server: " << missing.toStdString();
        Session& d = Desktop();
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        const QString wm = d.desktop.StartWindowManager(GetParam());
        ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();

        RecordingReporter quiet;
        ProgramSettings s;
        ReadConfig2(dir.Path(), s, quiet);
        if (!s.Config2.RecentFiles[1].FileName.trimmed().startsWith(QStringLiteral("K_2005")))
            GTEST_SKIP() << "the program folder does not start on Katrina 2005";
        state.core.AppDir = dir.Path();
        session = std::make_unique<AppSession>(state, reporter);
        session->RunStartupSequence(d.app->primaryScreen()->geometry().width());
        form = session->Form();
        ASSERT_NE(form, nullptr);
        // The window manager maximises the main window; the map area is
        // measured once it has.
        ASSERT_TRUE(Settle({form}));
    }
    void TearDown() override
    {
        session.reset();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Desktop().desktop.StopWindowManager();
    }

    OpenboxDesktop::Placement Read(const QWidget* w) const
    {
        return Desktop().desktop.Read(static_cast<std::uint32_t>(w->winId()));
    }

    // The X server has each window at the size the program last gave it.
    bool Granted(const std::vector<QWidget*>& windows) const
    {
        return std::all_of(windows.begin(), windows.end(),
                           [this](const QWidget* w) { return Read(w).client.size() == w->size(); });
    }

    // Waits until every window is framed and its frame has stood still a
    // while (the window manager's placement and any re-placement of ours
    // done); false when that does not happen within a generous time, or when
    // a window, once framed, moved more than once (one putting right of a
    // frame foreseen wrong is allowed; a window bouncing between places is
    // not).
    ::testing::AssertionResult Settle(const std::vector<QWidget*>& windows)
    {
        std::vector<QRect> last(windows.size());
        std::vector<int> moves(windows.size(), 0);
        int still = 0;
        for (int round = 0; round < 400; ++round) {
            QTest::qWait(50);
            bool same = true;
            for (size_t i = 0; i < windows.size(); ++i) {
                const OpenboxDesktop::Placement p = Read(windows[i]);
                if (p.framed && !last[i].isNull() && p.frame.topLeft() != last[i].topLeft() && ++moves[i] > 1)
                    return ::testing::AssertionFailure()
                           << windows[i]->windowTitle().toStdString() << " moved again, from " << Text(last[i])
                           << " to " << Text(p.frame);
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

    // The map canvas on the screen, from where the X server has the main
    // window's client area.
    QRect MapArea() const
    {
        const QRect client = Read(form).client;
        return QRect(client.topLeft() + form->Map()->mapTo(form, QPoint(0, 0)), form->Map()->size());
    }

    // The windows shown now that were not before.
    std::vector<QWidget*> Opened(const std::set<QWidget*>& before) const
    {
        std::vector<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != form && !before.count(w) && !qobject_cast<QMenu*>(w))
                out.push_back(w);
        return out;
    }
    std::set<QWidget*> Shown() const
    {
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out.insert(w);
        return out;
    }

    // The frame stands inside the map area, below its caption band.
    void ExpectInsideMapArea(const std::string& what, const QRect& frame, const QRect& map) const
    {
        EXPECT_GE(frame.top(), map.top() + kCaptionBandPx)
            << what << " " << Text(frame) << " covers the map's caption band (map " << Text(map) << ")";
        EXPECT_GE(frame.left(), map.left()) << what << " " << Text(frame) << ", map " << Text(map);
        EXPECT_LE(frame.right(), map.right()) << what << " " << Text(frame) << ", map " << Text(map);
        EXPECT_LE(frame.bottom(), map.bottom()) << what << " " << Text(frame) << ", map " << Text(map);
    }

    void Screenshot(const QString& name) const
    {
        const QString folder = testsupport::TestOutputDir() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        const QString theme = *GetParam().name ? QLatin1String(GetParam().name) : QStringLiteral("openbox");
        QApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/frames-%2-%3.png").arg(folder, theme, name));
    }

    void Choose(const char* action) const
    {
        QAction* a = form->Action(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    testsupport::TempAppDir dir{true};
    ProgramState state;
    RecordingReporter reporter;
    std::unique_ptr<AppSession> session;
    MainForm* form = nullptr;
};

// Each window opened from its menu item on its own, over the map.
TEST_P(WindowFrames, WindowsOpenInsideTheMapAreaBelowItsCaptionBand)
{
    const struct {
        const char* name;
        const char* action;
        bool asksFirst;  // a modal choice comes before the window
    } windows[] = {
        {"evacuation-timing", "mainmenu_Timing_EvacAll", false},
        {"single-location", "mainmenu_Timing_EvacSingleLoc", true},
        {"facility-timing", "mainmenu_Timing_FacilityDetails", false},
        {"exercise-wizard", "mainmenu_GeneralMenus(1)", false},
        {"historical-scan-setup", "mainmenuHistoricalData(2)", false},
        // Placed the same way: a track result list and the help.
        {"wind-timing", "mainmenu_Timing_Wind", false},
        {"help", "mainmenuHelp(1)", false},
    };
    for (const auto& w : windows) {
        const std::set<QWidget*> before = Shown();
        {
            std::unique_ptr<OkPresser> ok(w.asksFirst ? new OkPresser : nullptr);
            Choose(w.action);
            QTest::qWait(300);
        }
        const std::vector<QWidget*> opened = Opened(before);
        ASSERT_EQ(opened.size(), 1u) << w.name;
        ASSERT_TRUE(Settle(opened)) << w.name;
        ExpectInsideMapArea(w.name, Read(opened[0]).frame, MapArea());
        Screenshot(QLatin1String(w.name));
        opened[0]->close();
        form->UnloadModelessForms();
        QTest::qWait(100);
    }
}

// Ctrl+H: the three floating tool bars one under the other below the
// caption band, frame clear of frame; a list open before stays clear of them
// and a list opened afterwards opens right of them. The bars open while the
// window manager is held still a moment, as a busy one is: they are framed
// only after they have been placed, and stacked again once framed.
TEST_P(WindowFrames, FloatingToolBarsCoverNeitherEachOtherNorTheOpenList)
{
    const std::set<QWidget*> start = Shown();
    Choose("mainmenu_Timing_EvacAll");
    QTest::qWait(300);
    const std::vector<QWidget*> listBefore = Opened(start);
    ASSERT_EQ(listBefore.size(), 1u);
    ASSERT_TRUE(Settle(listBefore));

    const std::set<QWidget*> withList = Shown();
    Desktop().desktop.HoldWindowManager();
    Choose("mainmenu_Map_FullMap");
    QTest::qWait(300);
    Desktop().desktop.ReleaseWindowManager();
    std::vector<QWidget*> bars = Opened(withList);
    ASSERT_EQ(bars.size(), 3u);
    std::vector<QWidget*> all = bars;
    all.push_back(listBefore[0]);
    all.push_back(form);
    ASSERT_TRUE(Settle(all)) << "the floating bars";
    const QRect map = MapArea();
    const QRect list = Read(listBefore[0]).frame;
    for (size_t i = 0; i < bars.size(); ++i) {
        const QRect frame = Read(bars[i]).frame;
        const std::string what = bars[i]->windowTitle().toStdString();
        ExpectInsideMapArea(what, frame, map);
        EXPECT_FALSE(frame.intersects(list)) << what << " " << Text(frame) << " covers the list " << Text(list);
        for (size_t j = i + 1; j < bars.size(); ++j) {
            const QRect other = Read(bars[j]).frame;
            EXPECT_FALSE(frame.intersects(other))
                << what << " " << Text(frame) << " and " << bars[j]->windowTitle().toStdString() << " " << Text(other);
        }
    }
    ExpectInsideMapArea("the list open before", list, map);
    Screenshot(QStringLiteral("floating-bars-list-before"));

    // A list opened while the bars are out.
    form->UnloadModelessForms();
    QTest::qWait(100);
    const std::set<QWidget*> withBars = Shown();
    Choose("mainmenu_Timing_FacilityDetails");
    QTest::qWait(300);
    const std::vector<QWidget*> listAfter = Opened(withBars);
    ASSERT_EQ(listAfter.size(), 1u);
    ASSERT_TRUE(Settle(listAfter));
    const QRect later = Read(listAfter[0]).frame;
    ExpectInsideMapArea("the list opened after", later, MapArea());
    for (QWidget* bar : bars)
        EXPECT_FALSE(Read(bar).frame.intersects(later))
            << bar->windowTitle().toStdString() << " " << Text(Read(bar).frame) << " covers the list " << Text(later);
    Screenshot(QStringLiteral("floating-bars-list-after"));
}

// A window placed before it is framed and placed again once framed (as the
// floating bars are stacked again) stays where it was placed last: the
// putting right of its first place, due once framed, does not take it back.
TEST_P(WindowFrames, AWindowPlacedAgainOnceFramedStaysWherePlacedLast)
{
    QWidget bar(form, Qt::Tool);
    bar.setWindowTitle(QStringLiteral("Placed twice"));
    bar.resize(200, 120);
    const QPoint first(300, 200);
    const QPoint last(520, 330);
    Desktop().desktop.HoldWindowManager();
    PlaceFrameAt(&bar, first);
    bar.show();
    QTest::qWait(300);
    Desktop().desktop.ReleaseWindowManager();
    // Placed again the moment it is framed.
    QDeadlineTimer patience(10000);
    while (!IsFramed(&bar) && !patience.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    ASSERT_TRUE(IsFramed(&bar));
    PlaceFrameAt(&bar, last);
    ASSERT_TRUE(Settle({&bar}));
    const QRect frame = Read(&bar).frame;
    EXPECT_TRUE(frame.topLeft() == last) << "framed at " << Text(frame) << ", placed last at " << last.x() << ","
                                         << last.y();
}

INSTANTIATE_TEST_SUITE_P(Themes, WindowFrames, ::testing::ValuesIn(kThemes),
                         [](const ::testing::TestParamInfo<OpenboxDesktop::Theme>& info) {
                             return std::string(*info.param.name ? info.param.name : "Installed");
                         });

}  // namespace
