// The download commands through the main window, on Katrina 2005 advisory 26
// from a copy of the shipped program folder and a fake site: the automatic
// download fetches the storm file again and closing with its line chosen
// shows it on the full Atlantic map; the download panel and the profile setup
// open from their menu items; the gage tool's hidden check fetches latest.riv.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "FakeFtpTransfer.h"
#include "LoopbackFtpServer.h"
#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "download/CurlFtpTransfer.h"
#include "download/SiteLogon.h"
#include "download/ui/AutoDownloadForm.h"
#include "download/ui/DownloadCommands.h"
#include "download/ui/DownloadSetupForm.h"
#include "download/ui/FTPForm.h"
#include "hydro/TideState.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/SilentFtpTransfer.h"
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

// Runs probe from the modal loop of the window of type T until it returns
// true; gives up (closing whatever is modal) after about ten seconds.
template <typename T>
bool WhileShown(const std::function<bool(T&)>& probe, const std::function<void()>& open)
{
    bool seen = false;
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        T* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                window = t;
        if (window) {
            seen = true;
            if (probe(*window))
                timer.stop();
            return;
        }
        if (++ticks > 1000) {
            timer.stop();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer.start(10);
    open();
    timer.stop();
    return seen;
}

class DownloadMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        const QString path = app.File(QStringLiteral("data/K_2005.STM"));
        // The automatic download fetches tide anomalies for a folder with
        // state tide files; the fake site has none, and the one test of the
        // anomalies turns the tides on itself.
        ASSERT_TRUE(program.Without({QStringLiteral("*.tid")}));
        ASSERT_TRUE(program.Start(testsupport::ProgramStart().AtAdvisory(26).Sized({1000, 700})));
        RecentFileRec& r1 = state.core.Settings.Config2.RecentFiles[1];
        r1.FileName = FixedWidth(QStringLiteral("K_2005.STM"), kRecentFileNameWidth);
        r1.Basin = 1;
        state.core.Settings.Ftp.MainSiteHost = QStringLiteral("ftp.nhc.noaa.gov");
        state.core.Settings.DownloadProfile = DownloadProfileRec{};
        state.core.Settings.DownloadProfile.AtlanticFA = 0;
        state.core.Settings.DownloadProfile.AtlanticPub = 0;
        state.core.Settings.DownloadProfile.Outlook = 0;
        state.core.Settings.DownloadProfile.RainFcst = 0;
        ProgramSettings defaults = state.core.Settings;
        FillLogonDefaults(defaults, true);
        storm = testsupport::ReadAll(path);
        site.Files[defaults.Ftp.RemoteAtlDataDir + QStringLiteral("K_2005.026")] = storm;
        // The shipped gage file: a fetched data file is stored only once it reads.
        gageBytes = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.riv"));
        site.Files[defaults.Ftp.RemoteRainDir + QStringLiteral("latest.riv")] = gageBytes;
        site.Files[QStringLiteral("/indexfil/status.txt")] =
            QStringLiteral(
                "\"NONE\",0,\"NONE\",0,1,\"ATL1\",\"Katrina\",\"K_2005.026\",%1,\"NONE\",0,\"NONE\",0,"
                "\"NONE\",0,\"NONE\",0,\"NONE\",0,\"latest.riv\",1,\"NONE\",0\r\n")
                .arg(storm.size() + 1)  // differs from the local copy: fetched again
                .toLatin1();
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        ASSERT_NE(form->Module<DownloadCommands>(), nullptr);
        form->Module<DownloadCommands>()->SetTransferFactory([this] {
            auto t = std::make_unique<FakeFtpTransfer>(site);
            return std::unique_ptr<FtpTransfer>(std::move(t));
        });
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }

    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    FakeFtpTransfer site;
    QByteArray storm;
    QByteArray gageBytes;
    testsupport::ProgramWindow form{program};
};

TEST_F(DownloadMenu, AutomaticDownloadShowsTheChosenStormOnTheBasinMap)
{
    QAction* item = form->Action(QStringLiteral("mainmenuFile_DownloadByProfile"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    state.mainwindow.DisplayMode = 6;
    bool pressedWhileOpen = false;
    int lines = -1;
    const bool shown = WhileShown<AutoDownloadForm>(
        [&](AutoDownloadForm& w) {
            if (!w.RunFinished())
                return false;
            pressedWhileOpen = form->Button(QStringLiteral("DownloadBtn"))->isChecked();
            lines = w.DownloadedList()->count();
            if (lines > 0)
                w.DownloadedList()->setCurrentRow(0);
            w.ExitBtn()->click();
            return true;
        },
        [&] { item->trigger(); });
    Pump();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(pressedWhileOpen);
    EXPECT_FALSE(form->Button(QStringLiteral("DownloadBtn"))->isChecked());
    EXPECT_EQ(PathCompareKey(state.core.ActiveStormFile), PathCompareKey(app.File(QStringLiteral("data/K_2005.STM"))))
        << "the fetched copy replaced the file of the same name";
    EXPECT_GT(state.core.AdvyCount, 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    EXPECT_EQ(state.core.ActiveBasin, 1);
    EXPECT_EQ(TrimRight(state.core.Settings.Config2.RecentFiles[1].FileName), QStringLiteral("K_2005.STM"))
        << "a listed file stays where it is";
    EXPECT_EQ(state.history.OverlayListStale, -1);
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("data/K_2005.STM"))), storm);
}

TEST_F(DownloadMenu, ViewTextShowsTheFetchedAdvisoryAlone)
{
    REQUIRE_CORPUS();
    const QByteArray advisory = testsupport::ReadAll(
        testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")));
    ASSERT_FALSE(advisory.isEmpty());
    state.core.Settings.DownloadProfile.AtlanticFA = -1;
    ProgramSettings defaults = state.core.Settings;
    FillLogonDefaults(defaults, true);
    site.Files[defaults.Ftp.RemoteAtlTextDir + QStringLiteral("al122005.fstadv.026")] = advisory;
    site.Files[QStringLiteral("/indexfil/status.txt")] =
        QStringLiteral(
            "\"NONE\",0,\"NONE\",0,1,\"ATL1\",\"Katrina\",\"K_2005.026\",%1,\"al122005.fstadv.026\",%2,"
            "\"NONE\",0,\"NONE\",0,\"NONE\",0,\"NONE\",0,\"NONE\",0,\"NONE\",0\r\n")
            .arg(storm.size())
            .arg(advisory.size())
            .toLatin1();
    QString caption, text;
    bool buttonsShown = true;
    bool viewing = false;
    WhileShown<AutoDownloadForm>(
        [&](AutoDownloadForm& w) {
            if (!w.RunFinished())
                return false;
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &w) {
                caption = m->windowTitle();
                if (auto* box = m->findChild<QPlainTextEdit*>(QStringLiteral("AdvisoryText")))
                    text = box->toPlainText();
                buttonsShown = false;
                for (const char* name : {"ForecastBtn", "PublicBtn", "OutlookBtn", "QPFDiscussBtn", "Frame1"})
                    if (QWidget* c = m->findChild<QWidget*>(QLatin1String(name)); c && c->isVisible())
                        buttonsShown = true;
                m->close();
                return false;
            }
            if (!viewing) {
                viewing = true;
                for (int i = 0; i < w.DownloadedList()->count(); ++i)
                    if (w.DownloadedList()->item(i)->text().startsWith(QLatin1String("TEXT - ")))
                        w.DownloadedList()->setCurrentRow(i);
                QTimer::singleShot(0, &w, [&w] { w.ViewText(); });
                return false;
            }
            if (caption.isEmpty())
                return false;
            w.ExitBtn()->click();
            return true;
        },
        [&] { form->Action(QStringLiteral("mainmenuFile_DownloadByProfile"))->trigger(); });
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(caption, QStringLiteral(" Advisory Text Viewer "));
    EXPECT_TRUE(text.contains(QLatin1String("FORECAST/ADVISORY NUMBER  26"))) << text.left(200).toStdString();
    EXPECT_FALSE(buttonsShown) << "no basin choice, no product buttons";
}

TEST_F(DownloadMenu, ThePanelAndTheProfileSetupOpenFromTheFileMenu)
{
    const bool panel = WhileShown<FTPForm>(
        [](FTPForm& w) {
            w.reject();
            return true;
        },
        [&] { form->Action(QStringLiteral("mainmenuFile_AutoDownload"))->trigger(); });
    EXPECT_TRUE(panel);
    const bool setup = WhileShown<DownloadSetupForm>(
        [](DownloadSetupForm& w) {
            w.Check(QStringLiteral("ETISFileCheck"))->setChecked(true);
            w.SaveBtn()->click();
            return true;
        },
        [&] { form->Action(QStringLiteral("mainmenuFile_DownloadSetup"))->trigger(); });
    EXPECT_TRUE(setup);
    EXPECT_EQ(state.core.Settings.DownloadProfile.ETISFile, -1);
}

// Tide anomaly files that the automatic download brings are read into the
// loaded tide states, so that the exit writes them back rather than the
// values held before.
TEST_F(DownloadMenu, FetchedTideAnomaliesReplaceTheValuesInMemory)
{
    state.hydro.TidesAvailable = -1;
    TideState& tides = state.hydro.tides;
    tides.ConfigLoaded = true;
    tides.TideStateCodes = {QStringLiteral("FL")};
    tides.TideStateLocCounts = {2};
    tides.TideLocs.assign(3, TideLocRec{});
    tides.TideLocs[1].Anomaly = 2.5f;
    tides.TideLocs[2].Anomaly = 2.5f;
    ProgramSettings defaults = state.core.Settings;
    FillLogonDefaults(defaults, true);
    site.Files[defaults.Ftp.RemoteRainDir + QStringLiteral("fltidean.cfg")] = "0.7,0.2\r\n-0.4,0\r\n";
    const bool shown = WhileShown<AutoDownloadForm>(
        [&](AutoDownloadForm& w) {
            if (!w.RunFinished())
                return false;
            w.ExitBtn()->click();
            return true;
        },
        [&] { form->Action(QStringLiteral("mainmenuFile_DownloadByProfile"))->trigger(); });
    Pump();
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(tides.TideLocs[1].Anomaly, 0.7f);
    EXPECT_FLOAT_EQ(tides.TideLocs[1].AnomalyChange, 0.2f);
    EXPECT_FLOAT_EQ(tides.TideLocs[2].Anomaly, -0.4f);
}

TEST_F(DownloadMenu, TheGageCheckFetchesTheGageFileWithoutAWindow)
{
    EXPECT_TRUE(form->Module<DownloadCommands>()->RunOnlineCheck(DownloadCommands::OnlineDataCheck::RiverGage));
    EXPECT_EQ(testsupport::ReadAll(ResolveAppPath(app.Path(), QStringLiteral("rain/latest.riv"))), gageBytes);
    site.ReachableHosts.clear();
    EXPECT_FALSE(form->Module<DownloadCommands>()->RunOnlineCheck(DownloadCommands::OnlineDataCheck::RiverGage));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("may be a bad or slow connection")));
}

// The gage check runs off the window's thread: while the site stays silent
// the window keeps handling its events (here a timer), and the notice's
// Close ends the check at once, without a message and without touching the
// gage file on disk.
TEST_F(DownloadMenu, TheGageCheckEndsAtOnceWhenClosedWhileTheSiteIsSilent)
{
    const QString riv = ResolveAppPath(app.Path(), QStringLiteral("rain/latest.riv"));
    testsupport::WriteAll(riv, QByteArray("old stages"));
    SilentFtpTransfer* silent = nullptr;
    form->Module<DownloadCommands>()->SetTransferFactory([&silent] {
        auto t = std::make_unique<SilentFtpTransfer>();
        silent = t.get();
        return t;
    });
    bool ticked = false;
    QTimer::singleShot(200, [&] {
        ticked = true;
        form->Module<DownloadCommands>()->CancelOnlineCheck();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(form->Module<DownloadCommands>()->RunOnlineCheck(DownloadCommands::OnlineDataCheck::RiverGage));
    EXPECT_TRUE(ticked) << "events were handled during the check";
    EXPECT_LT(clock.elapsed(), 5000) << "the silent logon was not waited for";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(testsupport::ReadAll(riv), QByteArray("old stages"));
}

// The download windows run every transfer off the window's thread. Against
// a loopback server that never greets, stalls the listing or stalls the
// transfer, the window goes on handling events while the transfer waits (a
// click on Exit, or an Esc key press, posted then is handled), and it ends
// the transfer and closes the window: no message, no question, the user's
// storm file as it was. Without it, each wait lasted until libcurl's own timeout (30 s
// for a greeting, 60 s for a reply) with no click reaching the window.
struct StalledSiteCase {
    const char* way;
    bool panel;     // the FTP panel (Log On, then Download when the way stalls a transfer); else the automatic download
    bool download;  // the panel lists first and then downloads the storm's line
    bool esc;       // closed by Esc rather than Exit
};

class StalledSite : public DownloadMenu, public ::testing::WithParamInterface<StalledSiteCase> {};

TEST_P(StalledSite, TheWindowStaysLiveAndClosingEndsTheTransfer)
{
    if (!LoopbackFtpServer::Available())
        GTEST_SKIP() << "no python3-pyftpdlib on this machine";
    const StalledSiteCase& c = GetParam();
    // The site's folders as the logon defaults name them.
    testsupport::TempAppDir root;
    ProgramSettings defaults = state.core.Settings;
    FillLogonDefaults(defaults, !c.panel);
    for (const auto& [remote, bytes] : site.Files) {
        const QString path = root.Path() + remote;
        QDir().mkpath(QFileInfo(path).absolutePath());
        testsupport::WriteAll(path, bytes);
    }
    QDir().mkpath(root.Path() + defaults.Ftp.RemoteAtlDataDir);
    LoopbackFtpServer server(root.Path(), {QLatin1String(c.way)});
    ASSERT_GT(server.Port(), 0) << server.Failure().toStdString();
    state.core.Settings.Ftp.MainSiteHost = server.Host();
    state.download.UseMainSite = -1;
    form->Module<DownloadCommands>()->SetTransferFactory([] { return std::make_unique<CurlFtpTransfer>(); });
    const QString stormFile = app.File(QStringLiteral("data/K_2005.STM"));
    const QByteArray before = testsupport::ReadAll(stormFile);

    // Each probe runs from the window's event loop; it returns true once it
    // has clicked Exit while the transfer was under way.
    int step = 0;
    bool exitClickedWhileWorking = false;
    QElapsedTimer clock;
    QElapsedTimer open;
    open.start();
    auto exitWhileWorking = [&](QDialog& w, bool working, QPushButton* exit) {
        // A window that never shows its transfer under way is closed after
        // a while all the same (and the test fails).
        const bool givingUp = open.elapsed() > 90000;
        if ((!working && !givingUp) || exitClickedWhileWorking)
            return false;
        exitClickedWhileWorking = working;
        clock.start();
        if (c.esc)
            QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        else
            QTimer::singleShot(0, &w, [exit] { exit->click(); });
        return true;
    };
    bool shown = false;
    if (c.panel) {
        shown = WhileShown<FTPForm>(
            [&](FTPForm& w) {
                if (step == 0) {
                    step = 1;
                    QTimer::singleShot(0, &w, [&w] { w.Button(QStringLiteral("ConnectBtn"))->click(); });
                    return false;
                }
                if (c.download && step == 1) {
                    // The listing came: the storm's line is downloaded.
                    if (w.Working() || !w.LoggedOn() || w.RemoteDirList()->count() == 0)
                        return exitWhileWorking(w, false, w.Button(QStringLiteral("ExitBtn")));
                    step = 2;
                    w.RemoteDirList()->item(0)->setSelected(true);
                    QTimer::singleShot(0, &w, [&w] { w.Transfer(); });
                    return false;
                }
                if (c.download && step == 2 && !w.Working())
                    return exitWhileWorking(w, false, w.Button(QStringLiteral("ExitBtn")));
                return exitWhileWorking(w, w.Working(), w.Button(QStringLiteral("ExitBtn")));
            },
            [&] { form->Action(QStringLiteral("mainmenuFile_AutoDownload"))->trigger(); });
    } else {
        shown = WhileShown<AutoDownloadForm>(
            [&](AutoDownloadForm& w) { return exitWhileWorking(w, w.Working(), w.ExitBtn()); },
            [&] { form->Action(QStringLiteral("mainmenuFile_DownloadByProfile"))->trigger(); });
    }
    Pump();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(exitClickedWhileWorking) << "the window took the click while the transfer waited";
    EXPECT_LT(clock.elapsed(), 20000) << "the Exit ended the transfer, not libcurl's timeout";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<FTPForm*>(w) && w->isVisible());
        EXPECT_FALSE(qobject_cast<AutoDownloadForm*>(w) && w->isVisible());
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(reporter.questions.isEmpty()) << reporter.questions.join("\n").toStdString();
    EXPECT_EQ(testsupport::ReadAll(stormFile), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, StalledSite,
                         ::testing::Values(StalledSiteCase{"silent", true, false, false},
                                           StalledSiteCase{"stall-list", true, false, true},
                                           StalledSiteCase{"stall-retr", true, true, false},
                                           StalledSiteCase{"silent", false, false, true},
                                           StalledSiteCase{"stall-retr", false, false, false}),
                         [](const ::testing::TestParamInfo<StalledSiteCase>& i) {
                             QString name = QLatin1String(i.param.way) +
                                            (i.param.panel ? QStringLiteral("Panel") : QStringLiteral("Auto")) +
                                            (i.param.esc ? QStringLiteral("Esc") : QStringLiteral("Exit"));
                             name.remove(QLatin1Char('-'));
                             return name.toStdString();
                         });

}  // namespace
