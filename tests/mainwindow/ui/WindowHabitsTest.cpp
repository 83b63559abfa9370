// The program's windows as a user works them from the keyboard and the
// mouse, after the real start-up on a copy of the shipped folder with
// Katrina 2005: the main window's keys reach it while a docked list has the
// focus, the setup window leaves the map where the user put it, and the
// dialogs answer Esc, Enter and Tab as dialogs do. Each case leaves a
// screenshot under the test output's screenshots folder.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "TextFitCheck.h"
#include "basemap/MapTransform.h"
#include "core/ui/ListDock.h"
#include "core/ui/SetupForm.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "history/ui/HistoricalScanForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/MenuMnemonics.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/RasterViewForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"
#include "track/ui/SelectCountyForm.h"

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
    // An advisory change closes the list (it would show the numbers of the
    // advisory before): each key starts from a list opened anew.
    QPointer<QWidget> list;
    QTableView* grid = nullptr;
    const auto focusGrid = [&] {
        if (!list) {
            list = OpenedBy(QStringLiteral("mainmenu_Timing_Wind"));
            ASSERT_NE(list, nullptr);
            grid = list->findChild<QTableView*>();
            ASSERT_NE(grid, nullptr);
        }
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
            EXPECT_TRUE(Screen(*form, {list.data(), QApplication::activePopupWidget()})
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

// Esc in the Historical Track Scan Setup is its Cancel, wherever its focus
// is: the window closes and the map goes back to the single track.
TEST_F(WindowHabits, EscCancelsTheHistoricalTrackScanSetup)
{
    const struct {
        const char* name;
        std::function<QWidget*(HistoricalScanForm&)> part;
    } parts[] = {
        {"year list", [](HistoricalScanForm& f) { return f.ScanYearFromList(); }},
        {"storm name", [](HistoricalScanForm& f) { return f.StormNameText(); }},
        {"results", [](HistoricalScanForm& f) { return f.ResultsList(); }},
        {"execute button", [](HistoricalScanForm& f) { return f.ScanExecuteBtn(); }},
        {"all areas box", [](HistoricalScanForm& f) { return f.AllAreasCheck(); }},
    };
    for (const auto& p : parts) {
        QPointer<HistoricalScanForm> scan =
            qobject_cast<HistoricalScanForm*>(OpenedBy(QStringLiteral("mainmenuHistoricalData(2)")));
        ASSERT_NE(scan, nullptr) << p.name;
        ASSERT_EQ(state.mainwindow.DisplayMode, 9) << p.name;
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), scan.data()) << p.name << ": the window opens active";
        scan->activateWindow();
        p.part(*scan)->setFocus();
        Pump();
        ASSERT_EQ(QApplication::focusWidget(), p.part(*scan)) << p.name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Pump();
        EXPECT_TRUE(!scan || !scan->isVisible()) << p.name;
        EXPECT_EQ(state.mainwindow.DisplayMode, 1) << p.name;
        EXPECT_EQ(state.history.HistScanFormOpen, 0) << p.name;
        if (scan)
            scan->close();
        Pump();
    }
    EXPECT_TRUE(Screen(*form).save(ScreenshotPath(QStringLiteral("scan-setup-esc"))));
}

// The single-location chooser of the shipped sample clearance tables says
// SAMPLE DATA in its caption, as the window it opens does.
TEST_F(WindowHabits, SingleLocationChooserSaysSampleDataAsItsListDoes)
{
    QString chooser;
    testsupport::WhenShown<EvacSelectForm>([&](EvacSelectForm& f) {
        chooser = f.windowTitle();
        textfit::SaveScreenshot(&f, QStringLiteral("habits-single-location-chooser"));
        f.EvacSelectGrid->setCurrentCell(0, 0);
        f.OKBtn->click();
    });
    QWidget* single = OpenedBy(QStringLiteral("mainmenu_Timing_EvacSingleLoc"));
    ASSERT_NE(single, nullptr);
    const QString list = single->windowTitle();
    EXPECT_TRUE(list.startsWith(QStringLiteral("SAMPLE DATA - "))) << list.toStdString();
    EXPECT_TRUE(chooser.startsWith(QStringLiteral("SAMPLE DATA - "))) << chooser.toStdString();
    EXPECT_TRUE(chooser.contains(QStringLiteral("Choose a Single Location and Evacuation Type")))
        << chooser.toStdString();
    form->UnloadModelessForms();
    Pump();
}

// Every evacuation type of the shipped clearance tables and facilities
// shows whole in the single-location chooser: each cell is a line of its
// file, and no cell, column title or caption is cut.
TEST_F(WindowHabits, SingleLocationChooserShowsEachEvacuationTypeWhole)
{
    QStringList lines;
    for (const QFileInfo& f : QDir(program.File(QStringLiteral("evacdata"))).entryInfoList({"*.ctt", "*.fac"})) {
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (const QByteArray& line : file.readAll().split('\n'))
            lines << QString::fromLatin1(line).trimmed();
    }
    ASSERT_FALSE(lines.isEmpty());
    QStringList cut, clipped;
    int rows = 0;
    testsupport::WhenShown<EvacSelectForm>([&](EvacSelectForm& f) {
        rows = f.EvacSelectGrid->rowCount();
        for (int r = 0; r < rows; ++r) {
            const QString type = f.EvacSelectGrid->item(r, 2)->text().trimmed();
            if (!lines.contains(type))
                cut << type;
        }
        clipped = textfit::ClippedTexts(&f);
        f.reject();
    });
    form->Action(QStringLiteral("mainmenu_Timing_EvacSingleLoc"))->trigger();
    Pump();
    EXPECT_GT(rows, 10);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
}

// The result windows show their titles whole (a window manager elides a
// title wider than its frame): each window opened from its menu item, its
// cut-off texts listed.
TEST_F(WindowHabits, ResultWindowsShowTheirTitlesWhole)
{
    const struct {
        const char* name;
        const char* action;
    } windows[] = {
        {"single-location evacuation", "mainmenu_Timing_EvacSingleLoc"},
        {"rain list", "mainmenu_Rain_Affected"},
        {"local rain list", "mainmenu_Rain_AffectedLocal"},
        {"ETIS traffic", "mainmenu_Traffic_ETISFcst"},
        {"ETIS state to state", "mainmenu_Traffic_StateToState"},
        {"ETIS evacuating counties", "mainmenu_Traffic_EvacCounties"},
        {"ETIS route closures", "mainmenu_Traffic_RteClosures"},
        {"ETIS lane reversals", "mainmenu_Traffic_LaneReversals"},
        {"ETIS count stations", "mainmenu_Traffic_TrafficCountStations"},
        {"clearance times", "mainmenu_Utilities_ClrTime"},
        {"raster viewer", "mainmenu_Utilities_RasterGraphics"},
    };
    for (const auto& w : windows) {
        QStringList clipped;
        QString title;
        // The cut-off texts, and the title whole even where it names a
        // file's path (the raster viewer's names the map it shows), which
        // the general check leaves to the desktop.
        const auto judge = [&](QWidget* window) {
            title = window->windowTitle();
            clipped = textfit::ClippedTexts(window);
            const int need = ClientWidthForTitle(window, title.trimmed());
            if (need > window->width())
                clipped << QStringLiteral("\"%1\" (window title) needs %2 px, shows %3")
                               .arg(title)
                               .arg(need)
                               .arg(window->width());
            textfit::SaveScreenshot(window, QStringLiteral("habits-title-") + QLatin1String(w.name));
        };
        // A window that asks first (the location chooser) is answered with
        // OK; a modal window is checked while it is open.
        auto* probe = new QTimer;
        QObject::connect(probe, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (auto* chooser = qobject_cast<EvacSelectForm*>(d)) {
                chooser->OKBtn->click();
                return;
            }
            judge(d);
            d->reject();
        });
        probe->start(50);
        QWidget* opened = OpenedBy(QLatin1String(w.action), 400);
        probe->stop();
        delete probe;
        if (opened)
            judge(opened);
        EXPECT_FALSE(title.isEmpty()) << w.name << ": no window opened";
        EXPECT_TRUE(clipped.isEmpty()) << w.name << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
        form->UnloadModelessForms();
        Pump();
    }
}

// What a modal dialog does with one key pressed in one of its parts.
struct DialogKeyCase {
    const char* name;
    const char* action;  // the menu item that opens the dialog
    // The part that has the focus when the key is pressed.
    std::function<QWidget*(QDialog&)> part;
    Qt::Key key;
    bool closes;  // the dialog closes, accepted; else the focus leaves the part
    // What the program holds afterwards (none: nothing more to check).
    std::function<bool(const ProgramState&)> then;
};

// The county picker's remembered county (of the shipped settings) was chosen.
bool CountyChosen(const ProgramState& s)
{
    return s.track.SelectedCountyIdx >= 0;
}

QWidget* OptionsGrid(QDialog& d)
{
    auto* f = qobject_cast<EvacOptionsForm*>(&d);
    return f ? f->EvacOptionsGrid : nullptr;
}
QWidget* ChooserGrid(QDialog& d)
{
    auto* f = qobject_cast<EvacSelectForm*>(&d);
    return f ? f->EvacSelectGrid : nullptr;
}
QWidget* PickerStates(QDialog& d)
{
    auto* f = qobject_cast<SelectCountyForm*>(&d);
    return f ? f->StateList() : nullptr;
}
QWidget* PickerCounties(QDialog& d)
{
    auto* f = qobject_cast<SelectCountyForm*>(&d);
    return f ? f->CountyList() : nullptr;
}

class DialogKeys : public WindowHabits, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeys, KeyDoesWhatDialogsDo)
{
    const DialogKeyCase& c = GetParam();
    bool shown = false, focused = false, closed = false, accepted = false, left = false;
    testsupport::WhenShown<QDialog>([&](QDialog& d) {
        shown = true;
        QWidget* part = c.part(d);
        if (!part) {
            d.reject();
            return;
        }
        d.activateWindow();
        part->setFocus();
        Pump();
        focused = QApplication::focusWidget() == part;
        QTest::keyClick(part, c.key);
        Pump();
        closed = !d.isVisible();
        accepted = closed && d.result() == QDialog::Accepted;
        if (!closed) {
            left = QApplication::focusWidget() && QApplication::focusWidget() != part;
            textfit::SaveScreenshot(&d, QStringLiteral("habits-key-%1").arg(QLatin1String(c.name)));
            d.reject();
        }
    });
    form->Action(QLatin1String(c.action))->trigger();
    Pump();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(focused);
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(accepted, c.closes);
    if (!c.closes)
        EXPECT_TRUE(left) << "the focus stayed where it was";
    if (c.then)
        EXPECT_TRUE(c.then(state));
    form->UnloadModelessForms();
    Pump();
}

const DialogKeyCase kDialogKeys[] = {
    {"options-enter", "mainmenu_Timing_EvacSettings", OptionsGrid, Qt::Key_Return, true},
    {"options-tab", "mainmenu_Timing_EvacSettings", OptionsGrid, Qt::Key_Tab, false},
    {"chooser-tab", "mainmenu_Timing_EvacSingleLoc", ChooserGrid, Qt::Key_Tab, false},
    {"picker-states-enter", "mainmenu_Timing_Details", PickerStates, Qt::Key_Return, true, CountyChosen},
    {"picker-counties-enter", "mainmenu_Timing_Details", PickerCounties, Qt::Key_Return, true, CountyChosen},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(kDialogKeys),
                         [](const ::testing::TestParamInfo<DialogKeyCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

// The save dialogs propose a name for what is saved, never the name of
// the folder they open in (the shipped folder has no "images" folder).
TEST_F(WindowHabits, SaveDialogsProposeTheNameOfWhatIsSaved)
{
    // The name the next save dialog proposes; the dialog is cancelled.
    const auto proposed = [](QString* name, QString* folder) {
        testsupport::WhenShown<QFileDialog>([name, folder](QFileDialog& d) {
            if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                *name = edit->text();
            *folder = d.directory().absolutePath();
            textfit::SaveScreenshot(&d, QStringLiteral("habits-save-") + d.windowTitle());
            d.reject();
        });
    };
    const struct {
        const char* what;
        const char* action;
        std::function<void(QString*, QString*)> save;  // in the window the action opens
        QString expected;
    } cases[] = {
        {"storm map", "mainmenuFile_Print",
         [&](QString* name, QString* folder) {
             testsupport::WhenShown<PrintSelectForm>([&, name, folder](PrintSelectForm& f) {
                 f.PrintWhatBtn[1]->click();
                 f.PrintToOption[1]->click();
                 proposed(name, folder);
                 f.OkBtn->click();
                 if (f.isVisible())
                     f.reject();
             });
         },
         QStringLiteral("KATRINA_26")},
        {"raster image", "mainmenu_Utilities_RasterGraphics",
         [&](QString* name, QString* folder) {
             testsupport::WhenShown<RasterViewForm>([&, name, folder](RasterViewForm& f) {
                 proposed(name, folder);
                 for (QAction* a : f.findChildren<QAction*>())
                     if (a->text() == QLatin1String("&Save As...")) {
                         a->trigger();
                         break;
                     }
                 f.reject();
             });
         },
         QString()},
    };
    for (const auto& c : cases) {
        QString name, folder;
        c.save(&name, &folder);
        form->Action(QLatin1String(c.action))->trigger();
        Pump();
        EXPECT_FALSE(name.isEmpty()) << c.what;
        EXPECT_NE(name.toStdString(), "images") << c.what;
        EXPECT_TRUE(QFileInfo(folder).isDir()) << c.what << ": " << folder.toStdString();
        if (!c.expected.isEmpty())
            EXPECT_EQ(name.toStdString(), c.expected.toStdString()) << c.what;
        else
            EXPECT_TRUE(QFileInfo::exists(program.File(QStringLiteral("maps/") + name + QStringLiteral(".PNG"))))
                << c.what << ": " << name.toStdString() << " is not the map shown";
    }
}

// The overlay list in the narrow tool column shows its lines whole, the
// stored storms' and the current storm's advisories, with no sideways
// scrolling over the blanks that pad a stored title.
TEST_F(WindowHabits, OverlayListShowsItsLinesWhole)
{
    form->Action(QStringLiteral("mainmenu_DisplayMode_Multi"))->trigger();
    form->Action(QStringLiteral("mainmenu_DisplayMode_Multi"))->trigger();
    Pump();
    auto* box = form->findChild<QListWidget*>(QStringLiteral("OverlayListBox"));
    ASSERT_NE(box, nullptr);
    const struct {
        const char* name;
        const char* button;
        const char* first;
    } lists[] = {
        {"storms", "OverlayStormBtn", "Katrina 2005"},
        {"advisories", "OverlayAdvyBtn", "#31  08/30 11E"},
    };
    for (const auto& l : lists) {
        QTest::mouseClick(form->findChild<QWidget*>(QLatin1String(l.button)), Qt::LeftButton);
        Pump();
        ASSERT_GT(box->count(), 0) << l.name;
        EXPECT_EQ(box->item(0)->text().trimmed(), QLatin1String(l.first)) << l.name;
        EXPECT_GE(box->viewport()->height() / std::max(1, box->sizeHintForRow(0)), 5) << l.name;
        QStringList clipped;
        for (const QString& p : textfit::ClippedTexts(box->window()))
            if (p.contains(QLatin1String("OverlayListBox")))
                clipped << p;
        EXPECT_TRUE(clipped.isEmpty()) << l.name << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(box->horizontalScrollBar()->isVisible()) << l.name;
        box->window()
            ->grab(box->geometry().adjusted(-10, -40, 10, 10))
            .save(ScreenshotPath(QStringLiteral("overlay-list-") + QLatin1String(l.name)));
    }
}

}  // namespace
