// The download windows offscreen over a fake site: the profile setup's
// check boxes and site option, the automatic download window's lists, text
// viewing and closing reloads, and the download panel's listing, download,
// basin change and session limit.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include <gtest/gtest.h>

#include "FakeFtpTransfer.h"
#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "download/SiteLogon.h"
#include "download/ui/AutoDownloadForm.h"
#include "download/ui/DownloadSetupForm.h"
#include "download/ui/FTPForm.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// The one application object is made on the first call and never deleted, since Qt allows a single
// instance in a process and all tests here share it. Each test or fixture must call this before it
// makes a widget.
QApplication& App()
{
    // QApplication takes argc by reference and keeps using argc and argv while it lives, so they
    // are static like the object itself.
    static int argc = 1;
    static char name[] = "test_download_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// --- profile setup -------------------------------------------------------

TEST(DownloadSetupForm, SaveTakesTheBoxesAndKeepsTheSpares)
{
    // The record is passed by reference and read into the boxes when the form is built. Save then
    // writes every box back as -1 for checked or 0 for unchecked, while a field without a box must
    // come through unchanged.
    App();
    DownloadProfileRec p;
    p.EastPacFA = 5;  // hand-edited: neither -1 nor 0
    // The spares have no box to stand for them, so they are set to a value other than 0; a save
    // that cleared them would then show in the last checks.
    p.Spare12 = -1;
    p.Spare20 = -1;
    int16_t site = -1;
    DownloadSetupForm form(nullptr, p, site);
    EXPECT_TRUE(form.Check(QStringLiteral("AtlanticDataCheck"))->isChecked());
    // Only -1 counts as checked: the 5 set above leaves this box empty, and Save then writes 0 for
    // it although nobody touched the box.
    EXPECT_FALSE(form.Check(QStringLiteral("EastPacFACheck"))->isChecked());
    EXPECT_TRUE(form.SiteOption(0)->isChecked());
    form.Check(QStringLiteral("ETISFileCheck"))->setChecked(true);
    form.Check(QStringLiteral("AtlanticPubCheck"))->setChecked(false);
    form.SaveBtn()->click();
    EXPECT_EQ(p.ETISFile, -1);
    EXPECT_EQ(p.AtlanticPub, 0);
    EXPECT_EQ(p.EastPacFA, 0) << "an odd value is saved as 0";
    EXPECT_EQ(p.Spare12, -1);
    EXPECT_EQ(p.Spare20, -1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The two arguments behave differently: the flags stay in the boxes until Save copies them, while
// the site number is written as soon as its option is clicked, so Cancel has nothing to undo it
// with.
TEST(DownloadSetupForm, CancelKeepsTheFlagsButNotTheSiteChoice)
{
    App();
    DownloadProfileRec p;
    // This copy, taken before the form exists, lets the whole record be compared after Cancel
    // instead of one flag.
    const DownloadProfileRec before = p;
    int16_t site = -1;
    DownloadSetupForm form(nullptr, p, site);
    form.Check(QStringLiteral("OutlookCheck"))->setChecked(false);
    // click() emits the clicked signal as a user's press does; setChecked() would emit only
    // toggled.
    form.SiteOption(1)->click();
    EXPECT_EQ(site, 0) << "the site applies at once";
    form.CancelBtn()->click();
    EXPECT_EQ(p, before);
    EXPECT_EQ(site, 0);
}

// --- automatic download --------------------------------------------------

class AutoForm : public ::testing::Test {
protected:
    // Sets up a site with one storm: a status index and the three files it names, being storm
    // data, an advisory and the outlook. The hooks write what the form asks of its owner into the
    // fixture's members, which the tests then check.
    void SetUp() override
    {
        App();
        state.core.AppDir = app.Path();
        state.core.Settings.Ftp.MainSiteHost = QStringLiteral("ftp.nhc.noaa.gov");
        // The logon settings are completed before the remote folder names are read from them
        // below, because those names are the keys under which the fake site serves its files.
        FillLogonDefaults(state.core.Settings, true);
        // The fake site offers no rainfall forecast, so that part of the profile is switched off;
        // the tests expect a run without messages.
        state.core.Settings.DownloadProfile.RainFcst = 0;
        state.core.ActiveStormFile = ResolveAppPath(app.Path(), QStringLiteral("data/K_2005.STM"));
        // The recent file name is padded with blanks on the right, so code that uses it has to
        // cope with trailing blanks.
        state.core.Settings.Config2.RecentFiles[1].FileName = QStringLiteral("K_2005.STM         ");
        const FtpSettings& f = state.core.Settings.Ftp;
        storm = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"));
        ftp.Files[f.RemoteAtlDataDir + QStringLiteral("K_2005.026")] = storm;
        ftp.Files[f.RemoteAtlTextDir + QStringLiteral("al122005.fstadv.026")] = "KATRINA FORECAST/ADVISORY 26\r\n";
        // The outlook also carries the version and release date that the form's version notice is
        // made from. A version other than the program's own makes the notice appear.
        ftp.Files[f.RemoteAtlTextDir + QStringLiteral("outlook.txt")] =
            "TROPICAL WEATHER OUTLOOK\r\nMarovane VERSION -->9.1.0\r\nRelease DATED --> June 1\r\n";
        // The index gives the storm's size from the very bytes served above, so the two agree even
        // if the shipped storm file changes.
        ftp.Files[QStringLiteral("/indexfil/status.txt")] =
            QStringLiteral(
                "\"outlook.txt\",70,\"NONE\",0,1\r\n\"ATL1\",\"Katrina\",\"K_2005.026\",%1,"
                "\"al122005.fstadv.026\",30,\"NONE\",0\r\n\"NONE\",0,\"NONE\",0,\"NONE\",0,\"NONE\",0,"
                "\"NONE\",0\r\n")
                .arg(storm.size())
                .toLatin1();
        // Answering true reports the load as successful. The path is kept so that a test can tell
        // a chosen storm from a reload of the active one.
        hooks.LoadStormFile = [this](const QString& p) {
            loaded.append(p);
            return true;
        };
        hooks.ShowStormOfBasin = [this](int b) { shownBasin = b; };
        hooks.ShowRainDay1 = [this] { ++rainShown; };
        hooks.SetDownloadButtons = [this](bool pressed) { buttons.append(pressed); };
        hooks.ShowText = [this](const QString& text) {
            viewed = text;
            return true;
        };
    }
    // Runs a whole download before it returns: show, download, then the check for the end of the
    // connection, each called by hand so that no test depends on a timer. Changes to the fake site
    // or the reporter must therefore be made before this call.
    std::unique_ptr<AutoDownloadForm> Open()
    {
        auto f = std::make_unique<AutoDownloadForm>(nullptr, state, ftp, reporter, hooks);
        f->show();
        f->RunDownload();
        f->CheckConnectionEnd();
        return f;
    }
    // Gives the first row whose text contains the part, or -1 when there is none. Passing -1 on to
    // setCurrentRow leaves no row current, so a test that needs a real choice has to check the
    // result first.
    int RowOf(QListWidget* list, const QString& part)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains(part))
                return i;
        return -1;
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlasts
    // everything else in the fixture.
    testsupport::TempAppDir app;
    ProgramState state;
    FakeFtpTransfer ftp;
    RecordingReporter reporter;
    AutoDownloadForm::Hooks hooks;
    QByteArray storm;
    QStringList loaded;
    // 0 means that the hook was not called, as the basins it is given are numbered from 1.
    int shownBasin = 0;
    int rainShown = 0;
    QList<bool> buttons;
    QString viewed;
};

TEST_F(AutoForm, ShowsTheRunAndTheVersionNotice)
{
    auto f = Open();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    // One row for each file named in the index: outlook, storm data and advisory. The status file
    // itself is fetched too but not listed.
    EXPECT_EQ(f->DownloadedList()->count(), 3);
    EXPECT_EQ(f->StatusLabel()->text(), QStringLiteral("Tropical Cyclone Status Report - 1 Active (or Recent) Storm"));
    EXPECT_EQ(f->StatusReportList()->item(1)->text(),
              QStringLiteral("  NHC (Miami) issuing advisories for KATRINA <------"));
    EXPECT_TRUE(f->FilesDownloadedLabel()->text().endsWith(QLatin1String("... 3")));
    EXPECT_TRUE(f->RunFinished());
    // isVisible() is true only when the parent window is shown as well, which is why Open() shows
    // the form.
    EXPECT_TRUE(f->ProgramVersionLabel()->isVisible()) << "9.1.0 is not this program's version";
    EXPECT_TRUE(f->ProgramVersionBtn()->isVisible());
    f->ShowVersionDetails();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("A later version of Marovane - 9.1.0  Dated  June 1")));
    // Only the press of the buttons is recorded so far, because the form is still open; closing it
    // adds the false.
    EXPECT_EQ(buttons, QList<bool>{true});
}

// Three calls take the three ways through ViewText: no line chosen, a data line chosen, and a text
// line chosen. The first two each give their own message and the third shows the file.
TEST_F(AutoForm, ViewTextNeedsATextLine)
{
    auto f = Open();
    f->ViewText();
    f->DownloadedList()->setCurrentRow(RowOf(f->DownloadedList(), QStringLiteral("DATA - ")));
    f->ViewText();
    f->DownloadedList()->setCurrentRow(RowOf(f->DownloadedList(), QStringLiteral("al122005.fstadv.026")));
    f->ViewText();
    ASSERT_EQ(reporter.messages.size(), 2);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("To view text, you need to select a TEXT item from the bottom box"));
    EXPECT_EQ(reporter.messages[1], QStringLiteral("You need to select a TEXT item to view"));
    // The file ends its line with CR LF but the text handed to the hook has LF alone, so line ends
    // are converted before viewing.
    EXPECT_EQ(viewed, QStringLiteral("KATRINA FORECAST/ADVISORY 26\n"));
}

TEST_F(AutoForm, ClosingLoadsTheChosenStormOfItsBasin)
{
    auto f = Open();
    const int row = RowOf(f->DownloadedList(), QStringLiteral("DATA - ATLANTIC"));
    // Without this check a missing row would mean that nothing is chosen, and closing would then
    // reload the active storm, which is another case.
    ASSERT_GE(row, 0);
    f->DownloadedList()->setCurrentRow(row);
    f->ExitBtn()->click();
    ASSERT_EQ(loaded.size(), 1);
    // The site's K_2005.026 is kept locally under the storm's own name: the advisory number in the
    // ending gives way to .stm.
    EXPECT_EQ(QFileInfo(loaded[0]).fileName(), QStringLiteral("K_2005.stm"));
    // The basin comes from the chosen line, DATA - ATLANTIC, and Atlantic is number 1.
    EXPECT_EQ(shownBasin, 1);
    EXPECT_EQ(rainShown, 0);
    EXPECT_EQ(buttons, (QList<bool>{true, false}));
}

TEST_F(AutoForm, ClosingWithNothingChosenReloadsTheStormShown)
{
    auto f = Open();
    f->ExitBtn()->click();
    // The whole path is compared, so this is the active file exactly as SetUp named it, not the
    // copy just downloaded.
    EXPECT_EQ(loaded, QStringList{state.core.ActiveStormFile});
}

TEST_F(AutoForm, AFailedLogonWithRetryClosesAtOnce)
{
    // With no reachable host the logon fails, and the answer true below accepts the offer to try
    // the other site.
    ftp.ReachableHosts.clear();
    reporter.SetAnswer(true);
    // Open() is not used here because the form closes itself inside RunDownload, and that is the
    // moment to be checked.
    auto f = std::make_unique<AutoDownloadForm>(nullptr, state, ftp, reporter, hooks);
    f->show();
    f->RunDownload();
    EXPECT_FALSE(f->isVisible());
    // The form does not retry by itself. It leaves -1 here as the request and turns UseMainSite to
    // 0, so that the next run goes to the other site. Nothing is loaded on this way out.
    EXPECT_EQ(state.download.DownloadRetryOtherSite, -1);
    EXPECT_EQ(state.download.UseMainSite, 0);
    EXPECT_TRUE(loaded.isEmpty());
}

// --- download panel ------------------------------------------------------

class Panel : public ::testing::Test {
protected:
    static QByteArray ShippedStorm()
    {
        return testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"));
    }
    static QByteArray Shipped(const char* relative)
    {
        return testsupport::ReadAll(testsupport::SourceAppDir() + QLatin1Char('/') + QLatin1String(relative));
    }
    // Builds a listing line in the same columns as the literal ones: the size is set right-aligned
    // in 12 places, so 7154 gets eight blanks before it. Tests use it where the listed size has to
    // follow from real bytes.
    static QString ListingLine(qsizetype size, const char* dateAndName)
    {
        return QStringLiteral("-rw-r--r--    1 ftp      ftp  %1 ").arg(size, 12) + QLatin1String(dateAndName);
    }
    // Sets up two remote folders, one with storm data and one with the other kinds of file, and a
    // form that is shown but not yet logged on. Tests may still change listings and files before
    // LogOn().
    void SetUp() override
    {
        App();
        state.core.AppDir = app.Path();
        state.core.Settings.Ftp.MainSiteHost = QStringLiteral("ftp.nhc.noaa.gov");
        FillLogonDefaults(state.core.Settings, false);
        // The listing below holds three copies of storm A and one of storm B, plus a total line
        // and a ".." entry. The panel should make two rows of these six lines. Tests that change
        // the entry of A_2005.003 reach it as index 3.
        const QString data = state.core.Settings.Ftp.RemoteAtlDataDir;
        // The listing gives the byte count of each file as the site serves it.
        ftp.Listings[data] = {QStringLiteral("total 16"),
                              QStringLiteral("-rw-r--r--    1 ftp      ftp          7154 Aug 29 10:00 A_2005.001"),
                              QStringLiteral("-rw-r--r--    1 ftp      ftp          7160 Aug 29 16:00 A_2005.002"),
                              ListingLine(ShippedStorm().size(), "Aug 29 22:00 A_2005.003"),
                              QStringLiteral("-rw-r--r--    1 ftp      ftp          7100 Aug 30 04:00 B_2005.001"),
                              QStringLiteral("-rw-r--r--    1 ftp      ftp            10 Aug 30 04:00 ..")};
        // This is the only storm copy with a body, so a fetch of an older one could not succeed.
        ftp.Files[data + QStringLiteral("A_2005.003")] = ShippedStorm();
        hooks.LoadStormFile = [this](const QString& p) {
            loaded.append(p);
            return true;
        };
        hooks.ShowStormOfBasin = [this](int b, int prev) {
            shownBasin = b;
            previousBasin = prev;
        };
        hooks.ApplyBasin = [this] { ++basinApplied; };
        hooks.LoadFetchedRain = [this] { ++rainLoaded; };
        const QString other = state.core.Settings.Ftp.RemoteRainDir;
        // Real files of their kinds (the shipped ones): a fetched data file
        // is stored only once it reads as one.
        ftp.Files[other + QStringLiteral("latest.qpf")] = Shipped("rain/latest.qpf");
        ftp.Files[other + QStringLiteral("latest.rfo")] = Shipped("rain/latest.rfo");
        ftp.Files[other + QStringLiteral("latest.trf")] = Shipped("etis/latest.trf");
        ftp.Files[other + QStringLiteral("fltidean.cfg")] = "0.5,0.1\r\n0,0\r\n";
        // The order of the names in this loop matters: it gives the rows 0 to 3 that the picks
        // below refer to, and index 2 for the traffic file.
        QStringList& otherLines = ftp.Listings[other];
        for (const char* name : {"latest.qpf", "latest.rfo", "latest.trf", "fltidean.cfg"})
            otherLines.append(ListingLine(ftp.Files[other + QLatin1String(name)].size(),
                                          (std::string("Aug 29 10:00 ") + name).c_str()));
        // A traffic forecast is shown on the road network of the etis folder.
        QDir().mkpath(app.File(QStringLiteral("etis")));
        testsupport::WriteAll(app.File(QStringLiteral("etis/etistabl.dat")), Shipped("etis/etistabl.dat"));
        hooks.TrafficFileFetched = [this] { ++trafficFetched; };
        hooks.TideAnomaliesFetched = [this] { ++tideAnomaliesFetched; };
        // Starts as loaded, so that a 0 found later can only come from a fetched flood outlook.
        state.hydro.RFOLoaded = -1;
        form = std::make_unique<FTPForm>(nullptr, state, ftp, reporter, hooks);
        // The form reads its time from the fixture's counter, so a test can let minutes pass by
        // adding seconds to it. It is set before any logon, so the session's start is measured by
        // the same clock.
        form->SetClock([this] { return now; });
        form->show();
    }
    // Logging on takes two calls: DoConnect opens the connection and PollConnection then brings
    // the panel into line with it. The same poll later notices that a connection has ended.
    void LogOn()
    {
        form->DoConnect();
        form->PollConnection();
    }

    testsupport::TempAppDir app;
    ProgramState state;
    FakeFtpTransfer ftp;
    RecordingReporter reporter;
    FTPForm::Hooks hooks;
    // Built in SetUp because the settings must be filled first. Being declared after the state,
    // the transfer, the reporter and the hooks, it is destroyed before them.
    std::unique_ptr<FTPForm> form;
    QStringList loaded;
    int shownBasin = 0, previousBasin = 0, basinApplied = 0, rainLoaded = 0, trafficFetched = 0,
        tideAnomaliesFetched = 0;
    // Seconds on the form's clock. The starting value has no meaning; only differences count.
    qint64 now = 1000;
};

TEST_F(Panel, LogonListsTheNewestCopyOfEachStorm)
{
    EXPECT_FALSE(form->Button(QStringLiteral("TransferBtn"))->isEnabled());
    LogOn();
    EXPECT_TRUE(form->LoggedOn());
    EXPECT_EQ(form->Button(QStringLiteral("ConnectBtn"))->text(), QStringLiteral("&Log Off"));
    QListWidget* remote = form->RemoteDirList();
    ASSERT_EQ(remote->count(), 2) << "the unix total line neither shows nor stops the listing";
    EXPECT_TRUE(remote->item(0)->text().startsWith(QLatin1String("A_2005.stm")));
    // The number behind the equals sign is the advisory of the newest copy, 003 out of 001 to 003
    // for storm A.
    EXPECT_TRUE(remote->item(0)->text().endsWith(QLatin1String("=003")));
    EXPECT_TRUE(remote->item(1)->text().endsWith(QLatin1String("=001")));
    EXPECT_EQ(form->Label(QStringLiteral("RemoteFileDescripLabel"))->text(),
              QStringLiteral("Marovane data files..name / size / date (2 files)"));
    EXPECT_EQ(form->Label(QStringLiteral("Label2"))->text(), QStringLiteral("Files at MAIN Internet site :"));
}

TEST_F(Panel, DownloadStoresTheNewestCopyUnderTheStormFileName)
{
    LogOn();
    form->RemoteDirList()->item(0)->setSelected(true);
    form->Transfer();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    // A single fetch, of 003: the row shows the name A_2005.stm, yet the file asked for is the
    // numbered copy behind it, and the older copies are left alone.
    EXPECT_EQ(ftp.Fetched, QStringList{state.core.Settings.Ftp.RemoteAtlDataDir + QStringLiteral("A_2005.003")});
    const QString local = ResolveAppPath(app.Path(), QStringLiteral("data/A_2005.stm"));
    EXPECT_EQ(testsupport::ReadAll(local), ShippedStorm());
    EXPECT_EQ(form->LocalDirList()->count(), 1);
    EXPECT_TRUE(form->StormFileFetched());
    // Closing does the rest of the work: it loads the fetched storm, shows its basin, enters it
    // among the recent files and logs off.
    form->accept();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0], local);
    EXPECT_EQ(shownBasin, 1);
    // The stored name may be padded with blanks, so it is trimmed before the comparison.
    EXPECT_EQ(TrimRight(state.core.Settings.Config2.RecentFiles[1].FileName), QStringLiteral("A_2005.stm"));
    EXPECT_FALSE(ftp.IsConnected());
}

struct OtherFilesCase {
    const char* Why;
    std::vector<int> Rows;  // lines picked: 0 latest.qpf, 1 latest.rfo, 2 latest.trf, 3 fltidean.cfg
    // Whether closing the panel reloads the rain; true exactly for the cases that pick row 0.
    bool RainReloaded;
};

// The case's own words in the test's name, not the bytes of its pointers.
void PrintTo(const OtherFilesCase& c, std::ostream* os)
{
    *os << c.Why;
}

// Each case gets a fresh Panel with its own SetUp, so every counter starts at 0 again.
class PanelOtherFiles : public Panel, public ::testing::WithParamInterface<OtherFilesCase> {};

// Each kind of file that came is reloaded, whatever else came after it.
TEST_P(PanelOtherFiles, EveryKindFetchedIsReloaded)
{
    const OtherFilesCase& c = GetParam();
    LogOn();
    form->DoOtherDir();
    ASSERT_EQ(form->RemoteDirList()->count(), 4);
    EXPECT_EQ(form->ShownList(), 3);
    for (int row : c.Rows)
        form->RemoteDirList()->item(row)->setSelected(true);
    form->Transfer();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(ftp.Fetched.size(), static_cast<qsizetype>(c.Rows.size())) << c.Why;
    // A row occurs at most once in a case, so the count is 1 or 0 and serves as a yes or no.
    if (std::count(c.Rows.begin(), c.Rows.end(), 2)) {
        EXPECT_EQ(testsupport::ReadAll(ResolveAppPath(app.Path(), QStringLiteral("etis/latest.trf"))),
                  Shipped("etis/latest.trf"))
            << "a traffic file goes to the traffic folder whatever listing it came from";
    }
    const auto picked = [&c](int row) { return std::count(c.Rows.begin(), c.Rows.end(), row) > 0; };
    // A fetched flood outlook resets the flag to 0 so that it is read again. With rows {0, 2} it
    // stays at the -1 from SetUp.
    EXPECT_EQ(state.hydro.RFOLoaded, picked(1) ? 0 : -1) << c.Why;
    EXPECT_EQ(trafficFetched, picked(2) ? 1 : 0) << c.Why;
    EXPECT_EQ(tideAnomaliesFetched, picked(3) ? 1 : 0) << c.Why;
    // The outlook, traffic and tide results are already there after Transfer, but the rain waits
    // for the panel to close and is then reloaded once.
    form->accept();
    EXPECT_EQ(rainLoaded, c.RainReloaded ? 1 : 0) << c.Why;
}

// The pairs put another kind after the forecast, which would catch a panel that remembers only the
// last file. The last case has no forecast, so the rain must not be reloaded.
INSTANTIATE_TEST_SUITE_P(Picks, PanelOtherFiles,
                         ::testing::Values(OtherFilesCase{"the rainfall forecast alone", {0}, true},
                                           OtherFilesCase{"forecast and flood outlook", {0, 1}, true},
                                           OtherFilesCase{"forecast and traffic file", {0, 2}, true},
                                           OtherFilesCase{"everything", {0, 1, 2, 3}, true},
                                           OtherFilesCase{"flood outlook and tide anomalies", {1, 3}, false}));

// Puts the bad name straight into the list box, because a listing line like it would never become
// a row. That way the check made by Transfer itself is reached.
TEST_F(Panel, AListedNameOutsideTheFolderIsRefused)
{
    const QString data = state.core.Settings.Ftp.RemoteAtlDataDir;
    ftp.Listings[data].append(QStringLiteral("-rw-r--r--    1 ftp      ftp            10 Aug 30 04:00 C_2005.stm"));
    LogOn();
    // A server line whose name field holds a path, as a hostile listing could.
    form->RemoteDirList()->addItem(QStringLiteral("../evil.stm      10 Aug 30 04:00"));
    form->RemoteDirList()->item(form->RemoteDirList()->count() - 1)->setSelected(true);
    form->Transfer();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("cannot be used on this system")));
    // The name is refused before the site is asked for anything.
    EXPECT_TRUE(ftp.Fetched.isEmpty());
    // Storm files go to the data folder, so "../evil.stm" would have landed in the application
    // folder above it.
    EXPECT_FALSE(QFileInfo::exists(app.File(QStringLiteral("evil.stm"))));
}

// A body that is not a storm file (an error page, here) never replaces the
// user's storm file: the old copy stays, the user is told, nothing is loaded.
TEST_F(Panel, AFetchedStormFileThatDoesNotLoadKeepsTheOldCopy)
{
    const QString data = state.core.Settings.Ftp.RemoteAtlDataDir;
    ftp.Files[data + QStringLiteral("A_2005.003")] = "<html><body>550 Not found</body></html>\r\n<p>x</p>\r\n";
    // Entry 3 is relisted with the size of the false body. Otherwise the size check would refuse
    // it first and the reading of the file would not be tested.
    ftp.Listings[data][3] =
        ListingLine(ftp.Files[data + QStringLiteral("A_2005.003")].size(), "Aug 29 22:00 A_2005.003");
    const QString local = app.File(QStringLiteral("data/A_2005.stm"));
    QDir().mkpath(app.File(QStringLiteral("data")));
    testsupport::WriteAll(local, ShippedStorm());
    LogOn();
    form->RemoteDirList()->item(0)->setSelected(true);
    form->Transfer();
    // The file did come over, so the refusal follows the transfer and rests on the content.
    EXPECT_EQ(ftp.Fetched.size(), 1);
    EXPECT_EQ(testsupport::ReadAll(local), ShippedStorm());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("could not be loaded")))
        << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("A_2005.stm")));
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("kept")));
    EXPECT_FALSE(form->StormFileFetched());
    form->accept();
    EXPECT_TRUE(loaded.isEmpty());
    // The folder holds the old copy alone: the refused download leaves no file of its own behind.
    EXPECT_EQ(QDir(app.File(QStringLiteral("data"))).entryList(QDir::Files), QStringList{QStringLiteral("A_2005.stm")});
}

// A traffic forecast that does not read (cut off in transfer, here) never
// replaces the user's: the old copy stays, the user is told, and the traffic
// display is not asked to read it again.
TEST_F(Panel, AFetchedTrafficFileThatDoesNotLoadKeepsTheOldCopy)
{
    const QString other = state.core.Settings.Ftp.RemoteRainDir;
    const QByteArray good = Shipped("etis/latest.trf");
    // The first third of a good file stands for a transfer that broke off.
    ftp.Files[other + QStringLiteral("latest.trf")] = good.left(good.size() / 3);
    // The same whole-number division as above gives the listed size, so the sizes match and only
    // the reading can fail.
    ftp.Listings[other][2] = ListingLine(good.size() / 3, "Aug 29 10:00 latest.trf");
    const QString local = app.File(QStringLiteral("etis/latest.trf"));
    QDir().mkpath(app.File(QStringLiteral("etis")));
    testsupport::WriteAll(local, good);
    LogOn();
    form->DoOtherDir();
    form->RemoteDirList()->item(2)->setSelected(true);
    form->Transfer();
    EXPECT_EQ(ftp.Fetched.size(), 1);
    EXPECT_EQ(testsupport::ReadAll(local), good);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("could not be loaded")))
        << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("latest.trf")));
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("kept")));
    EXPECT_EQ(trafficFetched, 0);
    // Hidden files and folders are included so that a leftover working file of any kind would
    // show. The road table is there because SetUp wrote it.
    EXPECT_EQ(QDir(app.File(QStringLiteral("etis")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("etistabl.dat"), QStringLiteral("latest.trf")}));
}

// What came must be what the listing gave, and a storm file only grows: a
// copy of another size than listed, or one with fewer advisories than the
// user's copy of the storm, is refused and the user's copy stays; the
// message says the copy was kept only when there was one.
TEST_F(Panel, AFetchedFileIsRefusedWhenItIsNotTheListedSizeOrHasFewerAdvisories)
{
    const QString data = state.core.Settings.Ftp.RemoteAtlDataDir;
    const QByteArray full = ShippedStorm();
    const QList<QByteArray> lines = full.split('\n');
    // Splitting at LF leaves any CR on its line, so joining gives back the original bytes of the
    // first 11 lines.
    const QByteArray cut = lines.mid(0, 11).join('\n') + '\n';  // the name line and 10 advisories
    struct Case {
        const char* why;
        qsizetype listed;    // the size the listing gives
        bool userHasCopy;    // data/A_2005.stm holds the whole storm
        const char* reason;  // in the message
    };
    // In the first two cases the listing promises the full size but the cut file comes, so the
    // size check refuses it. In the third the listing gives the cut size, that check passes, and
    // the user's longer copy decides.
    const Case cases[] = {
        {"cut short, listed whole", full.size(), true, "bytes came of the"},
        {"cut short, listed whole, no copy", full.size(), false, "bytes came of the"},
        {"listed as it came, fewer advisories", cut.size(), true, "a storm file only grows"},
    };
    const QString local = app.File(QStringLiteral("data/A_2005.stm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // All cases share one panel and one folder, so the messages and the local file of the case
        // before are cleared first.
        reporter.messages.clear();
        ftp.Files[data + QStringLiteral("A_2005.003")] = cut;
        ftp.Listings[data][3] = ListingLine(c.listed, "Aug 29 22:00 A_2005.003");
        QDir().mkpath(app.File(QStringLiteral("data")));
        QFile::remove(local);
        if (c.userHasCopy)
            testsupport::WriteAll(local, full);
        if (!form->LoggedOn())
            LogOn();
        // The panel is already logged on from the second case onwards, so the folder is listed
        // again to pick up the changed size.
        form->DoDataDir();
        form->RemoteDirList()->item(0)->setSelected(true);
        form->Transfer();
        ASSERT_EQ(reporter.messages.size(), 1);
        const QString& m = reporter.messages[0];
        EXPECT_TRUE(m.contains(QLatin1String(c.reason))) << m.toStdString();
        EXPECT_EQ(m.contains(QLatin1String("Your copy was kept.")), c.userHasCopy) << m.toStdString();
        // Without an earlier copy there must be no file at all afterwards, not even the refused
        // one.
        EXPECT_EQ(QFile::exists(local), c.userHasCopy);
        if (c.userHasCopy) {
            EXPECT_EQ(testsupport::ReadAll(local), full);
        }
        EXPECT_FALSE(form->StormFileFetched());
    }
}

// Listing lines whose name is a path ("../x", "sub/x") used to be offered as
// "x" and fetched from the current folder; they are not offered at all.
TEST_F(Panel, ListingLinesThatAreNotPlainNamesAreNotOffered)
{
    // Three forms of path are added: one folder up, a subfolder and an absolute path. The count
    // must stay at the two rows for storms A and B.
    const QString data = state.core.Settings.Ftp.RemoteAtlDataDir;
    ftp.Listings[data].append(QStringLiteral("-rw-r--r--    1 ftp      ftp            10 Aug 30 04:00 ../C_2005.001"));
    ftp.Listings[data].append(QStringLiteral("-rw-r--r--    1 ftp      ftp            10 Aug 30 04:00 sub/D_2005.001"));
    ftp.Listings[data].append(
        QStringLiteral("-rw-r--r--    1 ftp      ftp            10 Aug 30 04:00 /pub/E_2005.001"));
    LogOn();
    QListWidget* remote = form->RemoteDirList();
    ASSERT_EQ(remote->count(), 2);
    // The count alone could hide a swap, so each row is also checked for the bare names that would
    // remain if the folder part were merely cut off.
    for (int i = 0; i < remote->count(); ++i) {
        EXPECT_FALSE(remote->item(i)->text().startsWith(QLatin1String("C_"))) << remote->item(i)->text().toStdString();
        EXPECT_FALSE(remote->item(i)->text().startsWith(QLatin1String("D_")));
        EXPECT_FALSE(remote->item(i)->text().startsWith(QLatin1String("E_")));
    }
}

// Moves the clock past each border of the 300 second session. At 240 s there is no countdown, at
// 241 s it shows 300 - 241 = 59, at 300 s the session still runs, and at 301 s it ends.
TEST_F(Panel, TheSessionCountsDownAndEndsAfterThreeHundredSeconds)
{
    LogOn();
    QLabel* caution = form->Label(QStringLiteral("CautionLabel"));
    now += 240;
    form->PollConnection();
    EXPECT_FALSE(caution->text().startsWith(QLatin1String("Time left")));
    now += 1;
    form->PollConnection();
    EXPECT_EQ(caution->text(), QStringLiteral("Time left this session : 59 seconds..."));
    now += 59;
    form->PollConnection();
    EXPECT_TRUE(ftp.IsConnected()) << "300 s is still inside the limit";
    now += 1;
    form->PollConnection();
    EXPECT_FALSE(ftp.IsConnected());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Sorry..time limit for this session has expired\r"));
    // The poll that finds the time over breaks the connection; the next one sees that it is gone
    // and resets the panel to logged off.
    form->PollConnection();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_EQ(form->Button(QStringLiteral("ConnectBtn"))->text(), QStringLiteral("&Log On"));
    EXPECT_EQ(form->RemoteDirList()->count(), 2) << "the remote list keeps its last lines";
}

TEST_F(Panel, BasinAndSiteChanges)
{
    EXPECT_EQ(form->BasinFrame()->title(), QStringLiteral("Basin - ATLANTIC"));
    // The argument counts from 0 while ActiveBasin counts from 1, so 0 is the Atlantic already
    // shown and the 1 below makes ActiveBasin 2.
    form->ChangeBasin(0);
    EXPECT_EQ(basinApplied, 0) << "the basin already active changes nothing";
    form->ChangeBasin(1);
    EXPECT_EQ(state.core.ActiveBasin, 2);
    EXPECT_EQ(basinApplied, 1);
    EXPECT_EQ(form->FileDirFrame()->title(), QStringLiteral("EAST PACIFIC File Directory.."));
    LogOn();
    // Choosing the other site ends the session with the present one, as a connection belongs to
    // one host.
    form->ChangeSite(1);
    EXPECT_FALSE(ftp.IsConnected());
    EXPECT_EQ(state.download.UseMainSite, 0);
}

TEST_F(Panel, AnUnreachableSiteIsReported)
{
    ftp.ReachableHosts.clear();
    form->DoConnect();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("Internet host is currently unreachable..")));
    // A poll after the failed attempt must not take the panel for logged on, and the list stays
    // empty because nothing was ever listed.
    form->PollConnection();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_EQ(form->RemoteDirList()->count(), 0);
}

}  // namespace
