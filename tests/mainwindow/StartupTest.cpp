// Start-up initialisation and shut-down of the program core on temporary
// program folders.

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/Startup.h"
#include "support/TestSupport.h"

namespace {

// Start-up and shut-down run here against real files: a test fills a temporary program folder,
// points AppDir at it and calls StartupInit, then checks the returned values, the core state and
// the files left on disk. HookLog stands in for the main window and notes hook calls in the order
// they come. Files and config2.dat have to be in place before StartupInit, because it reads them
// then. The shut-down tests pass the start-up values on to EndProgram and read config2.dat back to
// see what was saved.
struct HookLog {
    QStringList calls;
    // The lambdas capture this, so the log must stay alive and in place for as long as the hooks
    // can be called.
    StartupHooks Hooks()
    {
        StartupHooks h;
        h.HideOverlayMenu = [this] { calls << "hide overlay menu"; };
        h.SetDisplayDefaults = [this] { calls << "display defaults"; };
        h.ReapplyExtentAndMenus = [this] { calls << "extent and menus"; };
        h.ReloadSavedOverlays = [this] { calls << "overlays"; };
        // Keeps the bare file name, since the temporary folder's path differs from run to run.
        h.LoadTidalConfig = [this](const QString& f) { calls << "tides " + QFileInfo(f).fileName(); };
        h.LoadRiverGageConfig = [this] { calls << "river gages"; };
        return h;
    }
};

TEST(Startup, TideFileOfAStateTurnsTidesOnAndGagesAlwaysLoad)
{
    struct Case {
        const char* file;
        // -1 stands for true and 0 for false in these int16_t flags.
        int16_t tides;
    };
    for (Case c : {Case{"fl.tid", -1}, Case{"FL.TID", -1}, Case{"abc.tid", 0}, Case{"", 0}}) {
        testsupport::TempAppDir dir;
        // The empty name stands for a folder without a tide file, so nothing is written.
        if (*c.file)
            testsupport::WriteAll(dir.File(c.file), "x\r\n");
        CoreState core;
        core.AppDir = dir.Path();
        RecordingReporter reporter;
        HookLog log;
        const StartupValues v = StartupInit(core, reporter, log.Hooks());
        EXPECT_EQ(v.TidesAvailable, c.tides) << c.file;
        // The comparison is case-sensitive: for FL.TID the hook must get the name as written in
        // the folder, not a lower-case form. For the empty name it looks for a bare "tides "
        // entry, which must be absent too.
        EXPECT_EQ(log.calls.contains(QStringLiteral("tides ") + c.file), c.tides == -1) << c.file;
        EXPECT_EQ(log.calls.last(), "river gages");
    }
}

// Pins the two ends of the hook order with a tide file present. The order of the hooks in between
// is left open, so moving one of those does not fail here.
TEST(Startup, HooksRunFromTheOverlayMenuToTheRiverGages)
{
    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File("la.tid"), "x\r\n");
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    HookLog log;
    const StartupValues v = StartupInit(core, reporter, log.Hooks());
    EXPECT_EQ(v.TidesAvailable, -1);
    EXPECT_TRUE(log.calls.contains("tides la.tid"));
    EXPECT_EQ(log.calls.last(), "river gages");
    EXPECT_EQ(log.calls.first(), "hide overlay menu");
}

TEST(Startup, RecentFileGivesTheStormAndBasin)
{
    testsupport::TempAppDir dir;
    QDir().mkpath(dir.File("dataepac"));
    testsupport::WriteAll(dir.File("dataepac/f_2004.stm"), "FRANK\r\n");
    testsupport::WriteAll(dir.File("evacdata/dade.RSK"), "x\r\n");
    ProgramSettings s;
    // Basin 2 leads to the dataepac folder. The record holds the name in capitals, padded to 19
    // characters, while the file on disk is in lower case, so start-up has to trim the padding and
    // match without regard to case.
    s.Config2.RecentFiles[1] = RecentFileRec{QString("F_2004.STM").leftJustified(19), 7, "FRANK       ", 2};
    ASSERT_TRUE(WriteConfig2(dir.Path(), s));
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    const StartupValues v = StartupInit(core, reporter);
    EXPECT_EQ(core.ActiveBasin, 2);
    EXPECT_EQ(QFileInfo(v.LastStormPath).fileName(), "f_2004.stm");  // the real file
    // Comes from the .RSK file in evacdata; in the empty folder of FirstStartStaysInTheAtlantic
    // the same flag is 0.
    EXPECT_EQ(v.RiskProfileAvailable, -1);
    EXPECT_EQ(v.OverlayListStorms, -1);
}

// Recent file 1 comes from config2.dat: a name that is not a plain file
// name never becomes the start-up storm, whatever it points at.
TEST(Startup, RecentFileThatIsNotAPlainNameIsNotOpened)
{
    for (const char* bad : {"../K_2005.STM", "..\\K_2005.STM", "/tmp/K_2005.STM", "..", "sub/K_2005.STM"}) {
        testsupport::TempAppDir dir;
        QDir().mkpath(dir.File("dataepac/sub"));
        // Storm files are planted where "../" and "sub/" would lead from dataepac. Without them an
        // empty LastStormPath could simply mean that no file was found, and the test would pass
        // even if the name were followed.
        testsupport::WriteAll(dir.File("K_2005.STM"), "KATRINA\r\n");
        testsupport::WriteAll(dir.File("dataepac/sub/K_2005.STM"), "KATRINA\r\n");
        ProgramSettings s;
        s.Config2.RecentFiles[1] = RecentFileRec{QString(bad).leftJustified(19), 7, "KATRINA     ", 2};
        ASSERT_TRUE(WriteConfig2(dir.Path(), s));
        CoreState core;
        core.AppDir = dir.Path();
        RecordingReporter reporter;
        const StartupValues v = StartupInit(core, reporter);
        EXPECT_TRUE(v.LastStormPath.isEmpty()) << bad << " -> " << v.LastStormPath.toStdString();
        // The record asks for basin 2, but its basin is dropped along with its name, so the
        // program stays in basin 1.
        EXPECT_EQ(core.ActiveBasin, 1) << bad;
    }
}

// A write cut off between writing its copy aside and renaming it leaves
// ".NAME.~marovane-XXXXXX" beside NAME; the next start removes such copies in
// the program folder and its folders, and nothing else: the copies a user
// made under names of their own stay, whatever their last six characters.
TEST(Startup, CopiesOfCutOffWritesAreRemoved)
{
    testsupport::TempAppDir dir;
    QDir().mkpath(dir.File("data"));
    QDir().mkpath(dir.File("shelters"));
    QDir().mkpath(dir.File("etis"));
    const QStringList kept{"selcnty2.dat",
                           "data/K_2005.STM",
                           "data/K_2005.001",
                           "data/A_2005.STM.bak",
                           "data/Z_2005.STM.Ab12Cd",
                           "notes.Ab12Cd",
                           "data/K_2005.STM.Ab12C",
                           "data/K_2005.STM.backup",
                           "shelters/LA071.SHL",
                           "shelters/LA071.SHL.before",
                           "etis/latest.trf",
                           "etis/latest.trf.aug28z",
                           "config2.dat",
                           "config2.dat.backup",
                           "selcnty2.dat.JJeiPf",
                           "data/K_2005.STM.DGaPkg",
                           "data/.fetch-backup/notes.txt"};  // a folder of the user's
    // Both the leading dot and the ".~marovane-" part mark a leftover. The kept list has
    // selcnty2.dat.JJeiPf with the same six last characters as the first name here, so a match on
    // the ending alone would delete a user's copy.
    const QStringList gone{".selcnty2.dat.~marovane-JJeiPf", "data/.K_2005.STM.~marovane-DGaPkg",
                           "shelters/.LA071.SHL.~marovane-x9Y8z7",
                           "data/.~marovane-fetch-Qw3rTy/K_2005.STM"};  // a download received but never checked
    QDir().mkpath(dir.File("data/.~marovane-fetch-Qw3rTy"));
    QDir().mkpath(dir.File("data/.fetch-backup"));
    for (const QString& f : kept + gone)
        testsupport::WriteAll(dir.File(f), "x\r\n");
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    StartupInit(core, reporter);
    // Tests that the files exist, not what they hold, so a settings file rewritten during start-up
    // still counts as kept.
    for (const QString& f : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.File(f))) << f.toStdString();
    for (const QString& f : gone)
        EXPECT_FALSE(QFileInfo::exists(dir.File(f))) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.File("data/.~marovane-fetch-Qw3rTy")));
}

TEST(Startup, FirstStartStaysInTheAtlantic)
{
    testsupport::TempAppDir dir;
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    const StartupValues v = StartupInit(core, reporter);
    EXPECT_EQ(core.ActiveBasin, 1);
    EXPECT_TRUE(v.LastStormPath.isEmpty());
    EXPECT_EQ(v.RiskProfileAvailable, 0);
}

TEST(Shutdown, NoStormKeepsRecentFileOneAndFillsTheHost)
{
    testsupport::TempAppDir dir;
    ProgramSettings s;
    s.Config2.RecentFiles[1] = RecentFileRec{QString("K_2005.STM").leftJustified(19), 26, "KATRINA     ", 1};
    ASSERT_TRUE(WriteConfig2(dir.Path(), s));
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    const StartupValues v = StartupInit(core, reporter);
    ASSERT_TRUE(EndProgram(core, v, reporter));
    // A fresh settings object, so the values checked below can come from the saved file and not
    // from memory.
    ProgramSettings back;
    ReadConfig2(dir.Path(), back, reporter);
    EXPECT_EQ(back.Config2.RecentFiles[1].Advy, 26);
    EXPECT_EQ(back.Config2.RecentFiles[1].StormName, "KATRINA     ");
    // Looks at the settings in memory after EndProgram, not at a file.
    EXPECT_EQ(core.Settings.Ftp.MainSiteHost, kDefaultDistributionHost);
}

TEST(Shutdown, StormShownGoesIntoRecentFileOne)
{
    testsupport::TempAppDir dir;
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    StartupValues v = StartupInit(core, reporter);
    // Set after StartupInit, which loads the recent files from the program folder. The empty storm
    // name and advisory 31 differ from what is expected, so a record left untouched would fail.
    core.Settings.Config2.RecentFiles[1] = RecentFileRec{QString("K_2005.STM").leftJustified(19), 31, "", 1};
    testsupport::WriteAll(dir.File("data/K_2005.STM"), "KATRINA\r\n");
    core.ActiveStormFile = dir.File("data/K_2005.STM");
    core.AdvyCount = 31;
    // Advisory 26 of 31 is on display, and 26 is what must be saved: the record keeps the advisory
    // shown, not the number loaded. Its storm name comes from advisory record 1.
    core.ActiveAdvy = 26;
    core.AdvyRecs[1].StormName = "TWELVE      ";
    ASSERT_TRUE(EndProgram(core, v, reporter));
    ProgramSettings back;
    ReadConfig2(dir.Path(), back, reporter);
    EXPECT_EQ(back.Config2.RecentFiles[1].Advy, 26);
    EXPECT_EQ(back.Config2.RecentFiles[1].StormName, "TWELVE      ");
}

TEST(Shutdown, AStormFromElsewhereLeavesRecentFileOne)
{
    testsupport::TempAppDir dir;
    CoreState core;
    core.AppDir = dir.Path();
    RecordingReporter reporter;
    StartupValues v = StartupInit(core, reporter);
    core.Settings.Config2.RecentFiles[1] =
        RecentFileRec{QString("K_2005.STM").leftJustified(19), 31, "KATRINA     ", 1};
    // This path lies outside the basin's data folder. Advisory 40 and ISABEL differ from the 31
    // and KATRINA already recorded, so a record wrongly replaced would show in both checks.
    core.ActiveStormFile = dir.File("elsewhere/I_2003.STM");
    core.AdvyCount = 49;
    core.ActiveAdvy = 40;
    core.AdvyRecs[1].StormName = "ISABEL      ";
    ASSERT_TRUE(EndProgram(core, v, reporter));
    ProgramSettings back;
    ReadConfig2(dir.Path(), back, reporter);
    EXPECT_EQ(back.Config2.RecentFiles[1].Advy, 31);
    EXPECT_EQ(back.Config2.RecentFiles[1].StormName, "KATRINA     ");
}

}  // namespace
