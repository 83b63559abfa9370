// The program's windows as a user works them from the keyboard and the
// mouse, after the real start-up on a copy of the shipped folder with
// Katrina 2005: the main window's keys reach it while a docked list has the
// focus, the setup window leaves the map where the user put it, and the
// dialogs answer Esc, Enter and Tab as dialogs do. Each case leaves a
// screenshot under the test output's screenshots folder.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "basemap/MapTransform.h"
#include "core/ui/SetupForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/MenuMnemonics.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"

namespace {

void Pump()
{
    testsupport::PumpEvents();
}

QString ScreenshotPath(const QString& name)
{
    const QString dir = testsupport::TestOutputDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/habits-") + name + QStringLiteral(".png");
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

class WindowHabits : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        testsupport::WidgetApp();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1200, 800})));
        Pump();
    }
    void TearDown() override { program.End(); }

    std::set<QWidget*> Shown() const
    {
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out.insert(w);
        return out;
    }
    // The one window that the command opened (null when none or several did).
    QWidget* OpenedBy(const QString& action, int waitMs = 300)
    {
        const std::set<QWidget*> before = Shown();
        QAction* a = form->Action(action);
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        Pump();
        QTest::qWait(waitMs);  // the lists compute 100 ms after they open
        QWidget* opened = nullptr;
        for (QWidget* w : Shown())
            if (!before.count(w) && w != form && !qobject_cast<QMenu*>(w)) {
                if (opened)
                    return nullptr;
                opened = w;
            }
        return opened;
    }
};

// The stepping keys, Ctrl+A and the Alt menus pressed while the wind timing
// list's grid has the focus do what they do on the map.
TEST_F(WindowHabits, MainWindowKeysWorkWhileADockedListHasTheFocus)
{
    QWidget* list = OpenedBy(QStringLiteral("mainmenu_Timing_Wind"));
    ASSERT_NE(list, nullptr);
    auto* grid = list->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    const auto focusGrid = [&] {
        list->activateWindow();
        grid->setFocus();
        Pump();
        QTest::qWait(20);
        ASSERT_EQ(QApplication::focusWidget(), grid);
    };

    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::function<bool()> done;  // what the key has done
        std::function<void()> undo;
    };
    const int advy = state.core.ActiveAdvy;
    const auto menuOpen = [this](const char* name) {
        QMenu* m = form->Action(QLatin1String(name))->menu();
        return m && m->isVisible() && QApplication::activePopupWidget() == m;
    };
    const auto closeMenus = [] {
        while (QWidget* p = QApplication::activePopupWidget())
            p->close();
        Pump();
    };
    const Key keys[] = {
        {"F3, earlier advisory", Qt::Key_F3, Qt::NoModifier, [&] { return state.core.ActiveAdvy < advy; },
         [&] { form->Action(QStringLiteral("mainmenuAdvisory(0)"))->trigger(); }},
        {"F4, later advisory", Qt::Key_F4, Qt::NoModifier, [&] { return state.core.ActiveAdvy > advy; },
         [&] { form->Action(QStringLiteral("mainmenuAdvisory(1)"))->trigger(); }},
        {"Ctrl+A, animation", Qt::Key_A, Qt::ControlModifier, [&] { return state.mainwindow.AnimateRunning; },
         [&] { form->StopAnimation(); }},
        {"Alt+F, File menu", Qt::Key_F, Qt::AltModifier, [&] { return menuOpen("mainmenu_File"); }, closeMenus},
        {"Alt+M, Map menu", Qt::Key_M, Qt::AltModifier, [&] { return menuOpen("mainmenu_Map"); }, closeMenus},
    };
    for (const Key& k : keys) {
        focusGrid();
        ASSERT_EQ(state.core.ActiveAdvy, advy) << k.name;
        ASSERT_FALSE(k.done()) << k.name;
        QTest::keyClick(grid, k.key, k.mods);
        Pump();
        const bool did = k.done();
        EXPECT_TRUE(did) << k.name;
        if (k.key == Qt::Key_M) {
            EXPECT_TRUE(Screen(*form, {list, QApplication::activePopupWidget()})
                            .save(ScreenshotPath(QStringLiteral("alt-m-from-list"))));
        }
        if (did)
            k.undo();
        Pump();
    }
    // Keys the grid has a use for stay with it: the arrows move its cell.
    focusGrid();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(state.core.ActiveAdvy, advy);
}

// OK in General Setup after a colour change draws the map in the new colour
// and leaves its extent where the user had it: after the start-up's zoom to
// the storm, and on the whole basin's map after a storm load.
TEST_F(WindowHabits, SetupOkKeepsTheMapExtent)
{
    for (const char* storm : {"", "data/L_2020.STM"}) {
        if (*storm) {
            ASSERT_TRUE(form->LoadStorm(program.File(QLatin1String(storm)))) << storm;
            form->Action(QStringLiteral("mainmenu_Map_FullExtent"))->trigger();
            Pump();
        }
        const MapExtent before = state.map.Extent;
        const uint32_t land = state.core.Settings.Colors.SlotColor[LandSlot];
        const bool redUp = state.core.Settings.Colors.ColorTable[LandSlot] < 128;
        testsupport::WhenShown<SetupForm>([redUp](SetupForm& setup) {
            setup.SetColorSlot(LandSlot);
            auto* step =
                setup.findChild<QPushButton*>(redUp ? QStringLiteral("RedUpBtn") : QStringLiteral("RedDownBtn"));
            for (int i = 0; i < 10; ++i)
                step->click();
            setup.findChild<QPushButton*>(QStringLiteral("SetupOKBtn"))->click();
        });
        form->Action(QStringLiteral("mainmenuFile_Setup"))->trigger();
        Pump();
        const uint32_t now = state.core.Settings.Colors.SlotColor[LandSlot];
        ASSERT_NE(now, land) << storm;
        EXPECT_FLOAT_EQ(state.map.Extent.TopLat, before.TopLat) << storm;
        EXPECT_FLOAT_EQ(state.map.Extent.BottomLat, before.BottomLat) << storm;
        EXPECT_FLOAT_EQ(state.map.Extent.LeftLon, before.LeftLon) << storm;
        EXPECT_FLOAT_EQ(state.map.Extent.RightLon, before.RightLon) << storm;
        // The map shows the new land colour: western Tennessee, away from
        // lines and names.
        const QImage map = form->Map()->grab().toImage();
        const QPoint at = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(35.8, 88.9);
        ASSERT_TRUE(map.rect().contains(at)) << storm;
        EXPECT_EQ(map.pixelColor(at), QColor(now & 0xff, (now >> 8) & 0xff, (now >> 16) & 0xff)) << storm;
        EXPECT_TRUE(map.save(ScreenshotPath(QStringLiteral("setup-ok-%1").arg(*storm ? "after-load" : "startup"))));
    }
}

}  // namespace
