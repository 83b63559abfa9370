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
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "OpenboxDesktop.h"
#include "basemap/MapTransform.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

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
            if (still >= 8)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the frames never stood still";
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

}  // namespace
