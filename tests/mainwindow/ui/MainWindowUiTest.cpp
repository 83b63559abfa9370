// The program's windows under the offscreen platform: start-up on a program
// folder, the main window's controls, stepping by mouse-down, help, the
// about box, shut-down.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/Startup.h"
#include "core/WholeFileWrite.h"
#include "core/ui/DrawnIconStyle.h"
#include "core/ui/DrawnIcons.h"
#include "core/ui/FormTwips.h"
#include "evacuation/EvacLocRec.h"
#include "hydro/ui/HydroCommands.h"
#include "mainwindow/ui/AboutBox.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/MenuLayout.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "output/ui/OutputCommands.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/UrlRecorder.h"

#ifdef MAROVANE_TEST_DECODER
#include "decoding/AdvisoryDecoder.h"
#endif

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

class Ui : public ::testing::Test {
protected:
    void SetUp() override { App(); }
};

// A program folder whose storm used last is Katrina 2005: the shipped one
// when it carries it, else the real Katrina advisories decoded into a copy.
bool PrepareKatrinaFolder(const QString& appDir)
{
    RecordingReporter quiet;
    ProgramSettings s;
    ReadConfig2(appDir, s, quiet);
    const QString shipped = s.Config2.RecentFiles[1].FileName.trimmed();
    if (shipped.startsWith(QStringLiteral("K_2005"), Qt::CaseInsensitive) &&
        QFileInfo::exists(appDir + QStringLiteral("/data/") + shipped))
        return true;
    // The shipped Katrina file without a settings entry naming it: name it.
    if (QFileInfo::exists(appDir + QStringLiteral("/data/K_2005.STM"))) {
        s.Config2.RecentFiles[1] =
            RecentFileRec{QStringLiteral("K_2005.STM").leftJustified(19), 0, QStringLiteral("KATRINA     "), 1};
        return WriteConfig2(appDir, s);
    }
#ifdef MAROVANE_TEST_DECODER
    if (testsupport::CorpusDir().isEmpty())
        return false;
    QDir().mkpath(appDir + QStringLiteral("/data"));
    QString katrina;
    for (int n = 1; n <= 31; ++n) {
        const QString fa = testsupport::CorpusFile(
            QStringLiteral("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(n, 3, 10, QLatin1Char('0')));
        QString prob;
        RecordingReporter yes(true);
        const DecodeResult r = DecodeNHCAdvisory(appDir, fa, prob, yes);
        if (r.Ok() && QFileInfo(r.StormFile).fileName().startsWith(QStringLiteral("K_"), Qt::CaseInsensitive))
            katrina = QFileInfo(r.StormFile).fileName();
    }
    if (katrina.isEmpty())
        return false;
    s.Config2.RecentFiles[1] = RecentFileRec{katrina.leftJustified(19), 0, QStringLiteral("KATRINA     "), 1};
    return WriteConfig2(appDir, s);
#else
    return false;
#endif
}

using testsupport::EditConfig2;

// A session started on a program folder, with what it said: the storm shown
// is the one start-up opened.
struct StartedSession {
    explicit StartedSession(const QString& appDir, int screenWidth = 1280)
        : program(appDir),
          started(program.Start(testsupport::ProgramStart().OnScreen(screenWidth).KeepingStartupStorm()))
    {
        EXPECT_TRUE(started);
    }
    testsupport::StartedProgram program;
    const ::testing::AssertionResult started;
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    AppSession& session = program.Session();
};

// The menu bar's extension button (shown when the window is too narrow for
// the menus) shows a drawn double chevron, pointing the way the text runs,
// and no image is read for it; the style's other pictures are its own.
TEST_F(Ui, ExtensionButtonsShowDrawnChevrons)
{
    testsupport::StartedProgram program;
    ASSERT_TRUE(program.Start());
    QStyle* style = QApplication::style();
    ASSERT_NE(qobject_cast<DrawnIconStyle*>(style), nullptr);
    DrawnIconStyle::InstallOnApplication();  // a second start wraps nothing again
    EXPECT_EQ(QApplication::style(), style);
    EXPECT_FALSE(style->standardIcon(QStyle::SP_MessageBoxWarning).isNull());

    const auto dark = [](const QImage& p, int x, int y) {
        const QColor c = p.pixelColor(x, y);
        return c.alpha() > 150 && c.value() < 64;
    };
    const auto clear = [](const QImage& p, int x, int y) { return p.pixelColor(x, y).alpha() < 40; };
    const auto* ext = program.Session().Form()->menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(ext, nullptr);
    const QImage shown = ext->icon().pixmap(QSize(16, 16)).toImage();
    EXPECT_TRUE(dark(shown, 12, 8));
    EXPECT_TRUE(clear(shown, 3, 8));

    // Each way: a point on the chevrons' tips and one in the open side.
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const struct {
        const char* what;
        QIcon icon;
        QPoint tip, open;
    } cases[] = {
        {"right", DrawnExtensionIcon(Qt::RightArrow), {12, 8}, {3, 8}},
        {"left", DrawnExtensionIcon(Qt::LeftArrow), {3, 8}, {12, 8}},
        {"down", DrawnExtensionIcon(Qt::DownArrow), {8, 12}, {8, 3}},
        {"up", DrawnExtensionIcon(Qt::UpArrow), {8, 3}, {8, 12}},
        {"menu bar, right to left",
         style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &rightToLeft),
         {3, 8},
         {12, 8}},
        {"tool bar, upright", style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton), {8, 12}, {8, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.icon.availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(c.icon.availableSizes().contains(QSize(32, 32)));
        const QImage p = c.icon.pixmap(QSize(16, 16)).toImage();
        EXPECT_TRUE(dark(p, c.tip.x(), c.tip.y()));
        EXPECT_TRUE(clear(p, c.open.x(), c.open.y()));
        EXPECT_TRUE(clear(p, 0, 0));
    }
}

TEST_F(Ui, StartupOpensTheLatestKatrinaAdvisory)
{
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& dir = program.Folder();
    if (!PrepareKatrinaFolder(dir.Path()))
        GTEST_SKIP() << "no Katrina 2005 storm file could be prepared";
    ProgramState& state = program.State();
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    MainForm* form = session.Form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(state.core.AdvyCount, 20);
    EXPECT_EQ(state.core.ActiveAdvy, state.core.AdvyCount);
    EXPECT_EQ(state.mainwindow.ScreenResClass, 5);
    EXPECT_EQ(state.mainwindow.DisplayHour, 0);
    EXPECT_EQ(form->Frame("Frame1")->title(), "LATEST Advisory");
    // The title names the platform the program runs on.
    EXPECT_TRUE(form->windowTitle().startsWith("MAROVANE 2000 ")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->windowTitle().contains(" for Linux")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->AdvisoryTxt(1)->text().startsWith("KATRINA # ")) << form->AdvisoryTxt(1)->text().toStdString();
    EXPECT_TRUE(form->AdvisoryTxt(3)->text().endsWith("Z)-Initial Posit."));
    EXPECT_FALSE(form->Button("LaterAdvyBtn")->isEnabled());
    EXPECT_TRUE(form->Button("EarlierAdvyBtn")->isEnabled());
    EXPECT_FALSE(form->Action("mainmenu_Overlay")->isVisible());
    QApplication::processEvents();
    const QString png = testsupport::TestOutputDir() + "/mainwindow-katrina.png";
    EXPECT_TRUE(form->grab().save(png));
}

// The geography and county files are read on a worker thread while the
// window is built: start-up shows what the folder in use holds, reports a
// damaged file there as before, and a basin of the South Pacific set still
// gets that set.
TEST_F(Ui, StartupTakesTheMapFilesOfTheFolderInUse)
{
    // A reading started for another folder is not used.
    {
        testsupport::TempAppDir other(false);
        testsupport::TempAppDir dir(true);
        ProgramState state;
        state.core.AppDir = other.Path();
        RecordingReporter reporter;
        AppSession session(state, reporter);
        session.PreloadMapFiles();
        state.core.AppDir = dir.Path();
        session.RunStartupSequence(1280);
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
        EXPECT_GT(state.map.Geo.Land.PolyCount(), 100);
        EXPECT_FALSE(state.map.Geo.SouthPacific);
        EXPECT_TRUE(state.map.CountyConfigLoaded);
        EXPECT_GT(state.map.CountyCount(), 500);
    }
    // A damaged land file: one message naming it, the window still opens.
    {
        testsupport::TempAppDir dir(true);
        testsupport::WriteAll(dir.File("land.dat"), "3\r\n9\r\n25.0,80.0,1\r\n");
        StartedSession started(dir.Path());
        const QStringList& said = started.reporter.messages;
        ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
        EXPECT_EQ(said[0], QStringLiteral("The file ") + dir.File("land.dat") +
                               QStringLiteral(" could not be loaded or had errors"));
        EXPECT_TRUE(started.session.Form()->isVisible());
        EXPECT_EQ(started.state.map.Geo.Land.PointCount(), 0);
        EXPECT_TRUE(started.state.map.CountyConfigLoaded);
    }
    // The storm used last is of the South Pacific: its set, not the one read
    // beforehand.
    {
        testsupport::TempAppDir dir(true);
        ASSERT_TRUE(EditConfig2(dir.Path(), [](Config2Settings& c) {
            c.RecentFiles[1] =
                RecentFileRec{QStringLiteral("Z_2020.STM").leftJustified(19), 0, QStringLiteral("ZENA        "), 5};
        }));
        StartedSession started(dir.Path());
        const MapState& map = started.state.map;
        EXPECT_EQ(started.state.core.ActiveBasin, 5);
        EXPECT_TRUE(map.Geo.SouthPacific);
        EXPECT_GT(map.Geo.Land.PolyCount(), 0);
        EXPECT_TRUE(map.CountyConfigLoaded);
        for (const QString& m : started.reporter.messages)
            EXPECT_FALSE(m.contains(".dat could not")) << m.toStdString();
    }
}

// The reference tables (probability sites, warning breakpoints) are read on
// the start-up worker: the tables and the messages are those of the folder
// in use, said once, at start-up.
TEST_F(Ui, StartupTakesTheReferenceTablesOfTheFolderInUse)
{
    // A reading started for another folder, whose breakpoint file is
    // damaged, is neither used nor heard.
    {
        testsupport::TempAppDir other(true);
        testsupport::WriteAll(other.File("warnloc2.dat"), "x\r\n");
        testsupport::TempAppDir dir(true);
        ProgramState state;
        state.core.AppDir = other.Path();
        RecordingReporter reporter;
        AppSession session(state, reporter);
        session.PreloadMapFiles();
        state.core.AppDir = dir.Path();
        session.RunStartupSequence(1280);
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
        EXPECT_GT(state.core.Tables.WarnPointCount(), 0);
        EXPECT_FALSE(state.core.Tables.ProbSites[1].Name.trimmed().isEmpty());
    }
    // A damaged breakpoint file: one message naming it, no breakpoints, the
    // sites of the whole file, the window still opens.
    {
        testsupport::TempAppDir dir(true);
        testsupport::WriteAll(dir.File("warnloc2.dat"), "x\r\n");
        StartedSession started(dir.Path());
        const QStringList& said = started.reporter.messages;
        ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
        EXPECT_EQ(said[0], QStringLiteral("The file ") + dir.File("warnloc2.dat") +
                               QStringLiteral(" could not be found or loaded"));
        EXPECT_EQ(started.state.core.Tables.WarnPointCount(), 0);
        EXPECT_FALSE(started.state.core.Tables.ProbSites[1].Name.trimmed().isEmpty());
        EXPECT_TRUE(started.session.Form()->isVisible());
    }
}

// Making the printer loads the print system; start-up leaves it to the
// first print, and File, Print makes it.
TEST_F(Ui, StartupLeavesThePrinterToTheFirstPrint)
{
    testsupport::StartedProgram program;
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    MainForm* form = session.Form();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->Module<OutputCommands>(), nullptr);
    EXPECT_FALSE(form->Module<OutputCommands>()->PrinterMade());
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* dlg = QApplication::activeModalWidget()) {
            dialogShown = true;
            dlg->close();
        }
    });
    form->Action("mainmenuFile_Print")->trigger();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(form->Module<OutputCommands>()->PrinterMade());
}

// The tools of the main window read their data as the window is built; the
// display defaults of start-up come before that and leave it in place. On the
// shipped folder the river gages are then reachable from the Rain/River menu
// and from the flood tool's right button, which draws the gages and rivers.
TEST_F(Ui, StartupKeepsTheRiverGagesTheWindowRead)
{
    testsupport::TempAppDir dir(true);
    StartedSession started(dir.Path());
    ProgramState& state = started.state;
    MainForm* form = started.session.Form();
    ASSERT_NE(form, nullptr);
    if (!form->HasCommand(QStringLiteral("mainmenuFlood(6)")))
        GTEST_SKIP() << "the river gage tool is not part of this build";
    EXPECT_EQ(state.hydro.RiverGageConfigLoaded, -1);
    EXPECT_EQ(state.hydro.rivers.RiverGageCount, 6);
    QAction* item = form->Action(QStringLiteral("mainmenuFlood(6)"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());

    // The gage data check would go to the network: it is left out here.
    form->Module<HydroCommands>()->SetGageSplashRunner([] {});
    QApplication::processEvents();
    const QImage before = form->Map()->grab().toImage();
    ToolButton* fld = form->Button(QStringLiteral("FloodModeBtn"));
    ASSERT_NE(fld, nullptr);
    ASSERT_TRUE(fld->isEnabled());
    QTest::mousePress(fld, Qt::RightButton);
    QTest::mouseRelease(fld, Qt::RightButton);
    EXPECT_EQ(state.hydro.FloodMode, -1);
    EXPECT_EQ(state.hydro.rivers.RiverGageDataLoaded, -1);
    EXPECT_EQ(state.hydro.rivers.Shapes.RiversLakesLoaded, -1);
    EXPECT_NE(form->Map()->grab().toImage(), before) << "no gages or rivers were drawn";
    EXPECT_TRUE(item->isChecked());
}

// Start-up hides the button that brings the fixed tool bar back; hiding the
// tool bar shows it, over the map, until the tool bar is back.
TEST_F(Ui, TheRestoreToolBarButtonShowsWhileTheToolBarIsHidden)
{
    testsupport::TempAppDir dir(true);
    StartedSession started(dir.Path());
    MainForm* form = started.session.Form();
    ASSERT_NE(form, nullptr);
    ToolButton* hide = form->Button(QStringLiteral("HideToolBarBtn"));
    ToolButton* show = form->Button(QStringLiteral("ShowToolBarBtn"));
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->isVisible());
    QTest::mousePress(hide, Qt::LeftButton);
    EXPECT_EQ(started.state.mainwindow.ToolBarHidden, -1);
    EXPECT_TRUE(show->isVisible());
    // Any later command keeps it.
    form->Action(QStringLiteral("mainmenu_Map_ZoomIn"))->trigger();
    EXPECT_TRUE(show->isVisible());
    QTest::mousePress(show, Qt::LeftButton);
    EXPECT_EQ(started.state.mainwindow.ToolBarHidden, 0);
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(hide->isVisible());
}

TEST_F(Ui, TheProgramStartsFromItsSplashIntoTheMainWindow)
{
    testsupport::TempAppDir dir(true);
    if (!PrepareKatrinaFolder(dir.Path()))
        GTEST_SKIP() << "no Katrina 2005 storm file could be prepared";
    {
        // A first run writes every settings file, so the next start is quiet.
        StartedSession first(dir.Path());
        ASSERT_TRUE(first.session.EndProgram());
    }
    ProgramState state;
    state.core.AppDir = dir.Path();
    bool splashSeen = false;
    // The main window is built, hidden, while the splash shows; the start-up
    // itself (the storm read among the rest) waits for the splash's time.
    int formsBuiltDuringSplash = 0;
    int formsShownDuringSplash = 0;
    int advisoriesDuringSplash = -1;
    QString title;
    QTimer::singleShot(1000, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            splashSeen |= w->objectName() == "Startup" && w->isVisible();
            if (qobject_cast<MainForm*>(w)) {
                ++formsBuiltDuringSplash;
                formsShownDuringSplash += w->isVisible();
            }
        }
        advisoriesDuringSplash = state.core.AdvyCount;
    });
    // The user answers what start-up says: only the two files that are never
    // written (ftpcfg3.dat, ovlylist.bak) may still be missing.
    QStringList said;
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                said << box->text();
                box->accept();
            }
    });
    answer.start();
    QTimer::singleShot(6000, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<MainForm*>(w); form && form->isVisible())
                title = form->AdvisoryTxt(1)->text();
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(RunMarovane(App(), state), 0);
    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(formsBuiltDuringSplash, 1);
    EXPECT_EQ(formsShownDuringSplash, 0);
    EXPECT_EQ(advisoriesDuringSplash, 0);
    EXPECT_TRUE(title.startsWith("KATRINA # ")) << title.toStdString();
    EXPECT_EQ(state.core.ActiveAdvy, state.core.AdvyCount);
    for (const QString& m : said)
        EXPECT_TRUE(m.contains("ftpcfg3.dat") || m.contains("ovlylist.bak")) << m.toStdString();
}

TEST_F(Ui, InitialMapCloseToTheStormAndTheLatestAdvisoryWhateverWasShownLast)
{
    testsupport::TempAppDir dir(true);
    if (!PrepareKatrinaFolder(dir.Path()))
        GTEST_SKIP() << "no Katrina 2005 storm file could be prepared";
    ASSERT_TRUE(EditConfig2(dir.Path(), [](Config2Settings& c) {
        c.InitialMapOption = 4;
        c.RecentFiles[1].Advy = 3;  // shown at the last exit
    }));
    StartedSession started(dir.Path());
    const ProgramState& state = started.state;
    EXPECT_EQ(state.core.ActiveAdvy, state.core.AdvyCount);
    // The close zoom: 7 degrees either side at least (the last advisory has
    // no 34-kt field to make room for), centred on the storm itself.
    const float span = state.map.Extent.LeftLon - state.map.Extent.RightLon;
    EXPECT_NEAR(span, 14.0f, 0.5f);
    EXPECT_NEAR((state.map.Extent.TopLat + state.map.Extent.BottomLat) / 2, state.track.HourlyLat[0], 0.1f);
    EXPECT_NEAR((state.map.Extent.LeftLon + state.map.Extent.RightLon) / 2, state.track.HourlyLon[0], 0.1f);
}

TEST_F(Ui, NarrowScreenIsToldFirst)
{
    testsupport::StartedProgram program(false);
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().OnScreen(640).KeepingStartupStorm()));
    ASSERT_FALSE(reporter.messages.isEmpty());
    EXPECT_TRUE(reporter.messages[0].startsWith("Your screen resolution (640x480) is set too low"));
    EXPECT_EQ(state.mainwindow.ScreenResClass, 1);
}

TEST_F(Ui, FirstStartReportsEachSettingsFileThenWritesThemAtExit)
{
    testsupport::StartedProgram program(false);
    const testsupport::TempAppDir& dir = program.Folder();
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    ASSERT_TRUE(session.Form()->isVisible());
    EXPECT_EQ(state.core.AdvyCount, 0);
    const QStringList order{"config2.dat",  "config3.dat", "timeline.dat", "dnldprof.dat",
                            "windtag2.dat", "ftpcfg2.dat", "ftpcfg3.dat",  "ftpcfg4.dat",
                            "defdirs2.dat", "colcfg2.dat", "shelprnt.dat", "ovlylist.dat"};
    QStringList seen;
    for (const QString& m : reporter.messages)
        for (const QString& f : order)
            if (m.contains(f, Qt::CaseInsensitive) && m.contains("could not be loaded- one will be created"))
                seen << f;
    EXPECT_EQ(seen, order);
    ASSERT_TRUE(session.EndProgram());
    for (const char* f : {"config2.dat", "config3.dat", "windtag2.dat", "ftpcfg2.dat", "ftpcfg4.dat", "colcfg2.dat",
                          "defdirs2.dat", "shelprnt.dat", "timeline.dat", "dnldprof.dat", "ovlylist.dat"})
        EXPECT_TRUE(QFileInfo::exists(dir.File(f))) << f;
}

TEST_F(Ui, ExitFromAFolderThatCannotBeWrittenKeepsTheProgramRunning)
{
    testsupport::StartedProgram program(false);
    const testsupport::TempAppDir& dir = program.Folder();
    // A folder in the way of config2.dat fails the first write whatever the user's rights.
    ASSERT_TRUE(QDir().mkpath(dir.File("config2.dat")));
    RecordingReporter& reporter = program.Said();
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    reporter.messages.clear();
    EXPECT_FALSE(session.EndProgram());
    ASSERT_EQ(reporter.messages.size(), 1);
    // The message names the file that could not be written and why.
    EXPECT_EQ(reporter.messages[0],
              EndProgramFailureMessage() + '\r' +
                  FileNotWrittenText(dir.File("config2.dat"), "a folder of that name is in the way"));
    EXPECT_FALSE(QFileInfo::exists(dir.File("config3.dat")));
    // File, Exit leaves the window open.
    session.Form()->Action("mainmenuFile_Exit")->trigger();
    EXPECT_TRUE(session.Form()->isVisible());
}

// A damaged selcnty2.dat is reported as the other settings files are, left
// as it is by an exit that changed nothing, and written once local counties
// were chosen: they are not dropped at every exit.
TEST_F(Ui, ADamagedCountySelectionIsWrittenOnceCountiesAreChosen)
{
    testsupport::TempAppDir dir(true);
    const QByteArray damaged = "3\r\n1\r\nx\r\n";
    testsupport::WriteAll(dir.File("selcnty2.dat"), damaged);
    {
        StartedSession started(dir.Path());
        ProgramState& state = started.state;
        RecordingReporter& reporter = started.reporter;
        AppSession& session = started.session;
        ASSERT_TRUE(state.map.CountyConfigLoaded);
        EXPECT_TRUE(reporter.messages.contains("The file " + dir.File("selcnty2.dat") +
                                               " could not be loaded- one will be created"))
            << reporter.messages.join('|').toStdString();
        ASSERT_TRUE(session.EndProgram());
        EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), damaged);
    }
    StartedSession started(dir.Path());
    ProgramState& state = started.state;
    RecordingReporter& reporter = started.reporter;
    AppSession& session = started.session;
    ASSERT_GT(state.map.CountyCount(), 12);
    state.map.Counties[4].IsLocal = -1;  // chosen in the setup window
    state.map.Counties[12].IsLocal = -1;
    ASSERT_TRUE(session.EndProgram());
    ProgramSettings back;
    ASSERT_EQ(ReadCountySelection(dir.Path(), back, reporter), SettingsFileStatus::Loaded);
    EXPECT_EQ(back.CountySelection.LocalCountyIdx, (std::vector<int>{4, 12}));
}

TEST_F(Ui, ClosingWhenTheSettingsCannotBeWrittenAsksFirst)
{
    testsupport::StartedProgram program(false);
    const testsupport::TempAppDir& dir = program.Folder();
    ASSERT_TRUE(QDir().mkpath(dir.File("config2.dat")));
    RecordingReporter& reporter = program.Said();
    reporter.SetAnswer(false);  // "No": keep the program open
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    reporter.messages.clear();
    EXPECT_FALSE(session.Form()->close());
    EXPECT_TRUE(session.Form()->isVisible());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(EndProgramFailureMessage() + '\r'));
    ASSERT_EQ(reporter.questions.size(), 1);
    reporter.SetAnswer(true);
    EXPECT_TRUE(session.Form()->close());
}

class FormTest : public Ui {
protected:
    void SetUp() override
    {
        Ui::SetUp();
        state.core.AppDir = testsupport::SourceAppDir();
        // A storm of three advisories, forecast points 12 hours apart.
        state.core.AdvyCount = 3;
        for (int i = 1; i <= 3; ++i) {
            AdvyRec& a = state.core.AdvyRecs[i];
            a.StormName = "KATRINA     ";
            a.AdvyKind = 1;
            a.AdvyNumber = static_cast<int16_t>(24 + i);
            a.AdvyYear = 2005;
            a.AdvyMonth = 8;
            a.AdvyDay = 29;
            a.AdvyHour = 3;
            a.MoveSpeed = 13;
            for (int k = 0; k < 4; ++k)
                a.Points[k] = AdvyPointRec{static_cast<int16_t>(130 - 20 * k), 28.0f + k, 89.6f, {}, {}, {}};
        }
        state.core.ActiveAdvy = 3;
        form = std::make_unique<MainForm>(state, reporter, MakeStandInPlotServices());
        form->resize(1000, 700);
        form->show();
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        form->UpdateMenuChecks();
    }
    ProgramState state;
    RecordingReporter reporter;
    std::unique_ptr<MainForm> form;
};

TEST_F(FormTest, ThirteenMenusAndAHiddenPopup)
{
    EXPECT_EQ(form->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size() >= 14, true);
    for (const char* m : {"mainmenu_File", "mainmenu_Advisory", "mainmenu_Map", "mainmenu_Move", "mainmenu_Overlay",
                          "mainmenu_DisplayMode", "MainMenu_Timing", "mainmenu_WhatIfs", "mainmenu_Rain",
                          "mainmenu_Tides", "mainmenu_Traffic", "mainmenu_Utilities", "mainmenu_Help"})
        EXPECT_NE(form->Action(m), nullptr) << m;
    ASSERT_NE(form->PopupMenu(), nullptr);
    // A command that hands over to another tool is enabled exactly when that
    // tool is part of the build and wired in.
    EXPECT_EQ(form->Button("FloodModeBtn")->isEnabled(), static_cast<bool>(form->Neighbours().LoadRFOFile));
    EXPECT_TRUE(form->Action("mainmenuFile_LoadAdvyFile")->isEnabled());
    EXPECT_EQ(form->Action("mainmenuMove(0)")->shortcut(), QKeySequence("Ctrl+F"));
}

// With every tool of the program in the build, no menu item is left
// without its command.
TEST_F(FormTest, EveryMenuItemHasItsCommandWhenEveryToolIsBuilt)
{
    const MainForm::NeighbourServices& n = form->Neighbours();
    if (!n.ShowManualEntryForm || !n.ShowTideForm || !n.ShowRiskProfileForm || !n.ShowFTPForm || !n.ShowExerciseForm1 ||
        !n.ShowRasterViewForm || !n.LoadRFOFile || !form->PickHooks().ShowETISRoadSegmentInfo)
        GTEST_SKIP() << "a limited build: some tools are not part of it";
    for (const MenuEntry& e : MainMenuLayout())
        if (e.kind == MenuEntry::Item) {
            EXPECT_TRUE(form->HasCommand(QLatin1String(e.name))) << e.name << " \"" << e.caption << "\"";
        }
    ASSERT_FALSE(form->findChildren<ToolButton*>().isEmpty());
    for (const ToolButton* b : form->findChildren<ToolButton*>())
        if (!b->objectName().isEmpty()) {
            EXPECT_TRUE(form->HasCommand(b->objectName())) << b->objectName().toStdString();
        }
}

// The picture buttons show drawn pictures of the standard icons' meaning,
// at both icon sizes, and no caption: dark media symbols, a tan folder, a
// green disc with a white arrow.
TEST_F(FormTest, PictureButtonsShowTheirDrawnIcons)
{
    enum Look { Dark, Folder, GreenDisc };
    const struct {
        const char* button;
        Look look;
        QPoint inside;  // a point of the 16-pixel picture that the symbol covers
    } cases[] = {
        {"BackwardBtn", Dark, QPoint(6, 8)},         {"ForewardBtn", Dark, QPoint(9, 8)},
        {"AnimateBtn", Dark, QPoint(7, 8)},          {"OpenStormFileBtn", Folder, QPoint(8, 11)},
        {"EarlierAdvyBtn", GreenDisc, QPoint(8, 8)}, {"LaterAdvyBtn", GreenDisc, QPoint(8, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const ToolButton* b = form->Button(QLatin1String(c.button));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->text().isEmpty());
        ASSERT_FALSE(b->icon().isNull());
        EXPECT_TRUE(b->icon().availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(b->icon().availableSizes().contains(QSize(32, 32)));
        const QImage picture = b->icon().pixmap(QSize(16, 16)).toImage();
        ASSERT_EQ(picture.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);  // the corner stays clear
        const QColor at = picture.pixelColor(c.inside);
        EXPECT_EQ(at.alpha(), 255);
        switch (c.look) {
            case Dark:
                EXPECT_LT(at.value(), 64);
                break;
            case Folder:
                EXPECT_GT(at.red(), at.blue() + 60);
                EXPECT_GT(at.green(), at.blue());
                break;
            case GreenDisc: {
                EXPECT_EQ(at, QColor(Qt::white));  // the arrow
                const QColor disc = picture.pixelColor(8, 2);
                EXPECT_GT(disc.green(), disc.red() + 40);
                EXPECT_GT(disc.green(), disc.blue() + 40);
                break;
            }
        }
    }
    // The two arrows and the two seek symbols point opposite ways: the base
    // of an arrowhead stands out above the shaft on the side it points to,
    // the triangles' bases stand full height just left or right of the middle.
    const auto picture = [this](const char* name) {
        return form->Button(name)->icon().pixmap(QSize(16, 16)).toImage();
    };
    const auto white = [](const QImage& p, int x, int y) { return p.pixelColor(x, y).lightness() > 200; };
    EXPECT_TRUE(white(picture("LaterAdvyBtn"), 9, 5));
    EXPECT_FALSE(white(picture("LaterAdvyBtn"), 6, 5));
    EXPECT_TRUE(white(picture("EarlierAdvyBtn"), 6, 5));
    EXPECT_FALSE(white(picture("EarlierAdvyBtn"), 9, 5));
    const auto covered = [](const QImage& p, int x, int y) { return qAlpha(p.pixel(x, y)) > 200; };
    const auto clear = [](const QImage& p, int x, int y) { return qAlpha(p.pixel(x, y)) < 60; };
    EXPECT_TRUE(covered(picture("BackwardBtn"), 7, 4));
    EXPECT_TRUE(clear(picture("BackwardBtn"), 8, 4));
    EXPECT_TRUE(clear(picture("ForewardBtn"), 7, 4));
    EXPECT_TRUE(covered(picture("ForewardBtn"), 8, 4));
    // Any other kind is the style's own icon.
    EXPECT_FALSE(DrawnToolIcon(QStyle::SP_TrashIcon, *form->style()).isNull());
}

TEST_F(FormTest, ButtonsActOnMouseDownAndTellTheButtonsApart)
{
    ToolButton* fwd = form->Button("ForewardBtn");
    QTest::mousePress(fwd, Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.DisplayHour, 1);
    QTest::mouseRelease(fwd, Qt::LeftButton);
    EXPECT_EQ(state.mainwindow.DisplayHour, 1);  // the release runs nothing
    QTest::mousePress(fwd, Qt::RightButton);
    EXPECT_EQ(state.mainwindow.DisplayHour, 6);  // to the next six-hour mark
    EXPECT_EQ(form->AdvisoryTxt(3)->text(), "(09Z) - 6 Hr Fcst");
    EXPECT_EQ(state.mainwindow.FloatingMoveCaption, "6 Hr Forecast");
    EXPECT_TRUE(form->Action("mainmenuMove(3)")->isChecked());
    QTest::mousePress(form->Button("EarlierAdvyBtn"), Qt::RightButton);
    EXPECT_EQ(state.core.ActiveAdvy, 1);
    EXPECT_EQ(reporter.beeps, 1);
    EXPECT_EQ(form->Frame("Frame1")->title(), "OLD Advisory");
    EXPECT_FALSE(form->Button("EarlierAdvyBtn")->isEnabled());
}

TEST_F(FormTest, AdvisoryStepResetsEvacuationCategories)
{
    state.evac.EvacLocs.resize(2);
    state.evac.EvacLocs[0].CategoryInUse = 2;
    state.evac.EvacLocs[1].CategoryChosen = 5;
    state.track.NHCMaxCategory = 4;
    QTest::mousePress(form->Button("EarlierAdvyBtn"), Qt::LeftButton);
    EXPECT_EQ(state.core.ActiveAdvy, 2);
    for (const EvacLocRec& loc : state.evac.EvacLocs) {
        EXPECT_EQ(loc.CategoryInUse, 4);
        EXPECT_EQ(loc.CategoryChosen, 4);
    }
}

TEST_F(FormTest, StateSetByCodeNeverRunsTheCommand)
{
    state.mainwindow.LastMoveMode = 2;
    const int hour = state.mainwindow.DisplayHour;
    form->UpdateMenuChecks();  // checks "Move In 6-HOURLY Increments" from code
    EXPECT_TRUE(form->Action("mainmenuMove(3)")->isChecked());
    EXPECT_EQ(state.mainwindow.DisplayHour, hour);
    EXPECT_FALSE(state.mainwindow.AnimateRunning);
}

TEST_F(FormTest, AnimationRunsOnTheTimerAndStops)
{
    QTest::mousePress(form->Button("AnimateBtn"), Qt::RightButton);
    EXPECT_TRUE(form->AnimateTimer()->isActive());
    EXPECT_EQ(form->AnimateTimer()->interval(), 200);
    EXPECT_TRUE(form->Button("AnimateBtn")->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.mainwindow.DisplayHour > 0; }, 10000));
    EXPECT_EQ(state.mainwindow.LastMoveMode, 5);
    QTest::mousePress(form->Button("AnimateBtn"), Qt::LeftButton);
    EXPECT_FALSE(form->AnimateTimer()->isActive());
    EXPECT_EQ(state.mainwindow.DisplayHour, 0);
    EXPECT_FALSE(form->Button("AnimateBtn")->isChecked());
}

TEST_F(FormTest, F1OpensTheTopicOfTheMainWindow)
{
    form->activateWindow();
    form->Map()->setFocus();
    QTest::keyClick(form->Map(), Qt::Key_F1);
    ASSERT_NE(form->Help(), nullptr);
    EXPECT_TRUE(form->Help()->isVisible());
    EXPECT_TRUE(form->Help()->CurrentSource().endsWith("/help/10.htm")) << form->Help()->CurrentSource().toStdString();
    form->Action("mainmenuHelp(0)")->trigger();
    EXPECT_TRUE(form->Help()->CurrentSource().endsWith("/help/660.htm"));
}

// The source program folder has no manual (the build writes it beside the
// program): the command names the file it looked for and starts nothing.
TEST_F(FormTest, ManualMissingFromTheProgramFolderIsNamed)
{
    state.core.Settings.Config3.AcrobatReaderPath = "none";
    ASSERT_FALSE(QFileInfo::exists(state.core.AppDir + "/manual.pdf"));
    form->Action("mainmenuHelp(2)")->trigger();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "The Marovane Manual was not found at \r" +
                                        QDir::toNativeSeparators(QDir::cleanPath(state.core.AppDir)) +
                                        QDir::separator() + "manual.pdf");
}

// Without a viewer of its own the manual opens with the desktop's default
// application; a program folder without the manual says where it looked.
TEST_F(FormTest, ManualWithoutViewerOpensWithTheDesktop)
{
    testsupport::TempAppDir dir;
    state.core.AppDir = dir.Path();
    testsupport::UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    for (const char* viewer : {"none", ""}) {
        state.core.Settings.Config3.AcrobatReaderPath = QLatin1String(viewer);
        reporter.messages.clear();
        QFile::remove(dir.File("manual.pdf"));
        form->Action("mainmenuHelp(2)")->trigger();
        ASSERT_EQ(reporter.messages.size(), 1) << viewer;
        EXPECT_EQ(reporter.messages[0],
                  "The Marovane Manual was not found at \r" + QDir::toNativeSeparators(dir.File("manual.pdf")));
        EXPECT_TRUE(desktop.urls.isEmpty());

        reporter.messages.clear();
        testsupport::WriteAll(dir.File("manual.pdf"), "%PDF-1.4\n");
        form->Action("mainmenuHelp(2)")->trigger();
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
        EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(QDir::cleanPath(dir.File("manual.pdf")))});
        desktop.urls.clear();
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(Ui, AboutBoxTexts)
{
    AboutBox box;
    EXPECT_EQ(box.windowTitle(), "About Marovane2000");
    EXPECT_EQ(box.findChild<QLabel*>("lblTitle")->text(), "MAROVANE 2000  for Linux");
    EXPECT_TRUE(box.findChild<QLabel*>("lblVersion")->text().startsWith("2005 Season Version  ( "));
    // The drawn 6900 x 4875 twips, grown with the desktop font; every text shows whole.
    EXPECT_EQ(box.size(), QSize(formtwips::Px(6900), formtwips::Px(4875)));
    EXPECT_GE(box.width(), 460);
    for (const QLabel* l : box.findChildren<QLabel*>()) {
        if (l->wordWrap() || l->text().isEmpty())
            continue;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text().trimmed()), l->contentsRect().width())
            << l->objectName().toStdString();
    }
}

TEST(ScreenClass, Table)
{
    EXPECT_EQ(AppSession::ScreenResClassOf(640), 1);
    EXPECT_EQ(AppSession::ScreenResClassOf(800), 2);
    EXPECT_EQ(AppSession::ScreenResClassOf(1024), 3);
    EXPECT_EQ(AppSession::ScreenResClassOf(1152), 4);
    EXPECT_EQ(AppSession::ScreenResClassOf(1280), 5);
}

}  // namespace
