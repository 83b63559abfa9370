// The automatic download run over a fake site serving Katrina's storm file
// and forecast/advisory 26: the files of the profile that differ from the
// local copies come, the same copies and the products off the profile are
// commented, a broken transfer leaves the good local file and no line, names
// that would leave their folder are refused, the river gage and tide checks
// fetch their one file, and a failed logon asks about the other site.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "FakeFtpTransfer.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "download/AutoDownloadRun.h"
#include "download/SiteLogon.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// One storm line of the status report, with the fields in the order PublishStatus writes them.
// NONE with size 0 marks a product that is not there. The sizes are what the report claims, so a
// test that serves other bytes has to change them as well.
struct StormEntry {
    QString Code, Name, Data;
    int DataSize;
    QString Advy;
    int AdvySize;
    QString Pub;
    int PubSize;
};

// SetUp fills the fake site and the storm list, a test changes what it needs, and RunOnce
// publishes the report and runs. The state, the site and the local folder carry over between runs
// within one test, which the tests of unchanged files rely on.
class AutoRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.core.AppDir = app.Path();
        state.core.Settings.Ftp.MainSiteHost = QStringLiteral("ftp.nhc.noaa.gov");
        // Comes before the Serve calls, which build their remote paths from these settings.
        FillLogonDefaults(state.core.Settings, true);
        stormBytes = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"));
        ASSERT_FALSE(stormBytes.isEmpty());
        // Two heading lines do when the corpus is absent. The size in the report is taken later
        // from whichever text was chosen.
        advyBytes = QByteArray("ZCZC MIATCMAT2 ALL\r\nHURRICANE KATRINA FORECAST/ADVISORY NUMBER  26\r\n");
        if (!testsupport::CorpusDir().isEmpty())
            advyBytes = testsupport::ReadAll(
                testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")));
        // The site's name ends in the advisory number, while the run is expected to store the file
        // as K_2005.stm.
        Serve(Dir(Main().RemoteAtlDataDir) + QStringLiteral("K_2005.026"), stormBytes);
        Serve(Dir(Main().RemoteAtlTextDir) + QStringLiteral("al122005.fstadv.026"), advyBytes);
        // The 1500 bytes match the size written for the outlook in PublishStatus, just as the 800
        // bytes of qpfdisc.txt below do.
        Serve(Dir(Main().RemoteAtlTextDir) + QStringLiteral("outlook.txt"), QByteArray(1500, 'o'));
        // The data files the site serves are real files of their kinds (the
        // shipped ones): a fetched data file is stored only once it reads.
        qpfBytes = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.qpf"));
        rfoBytes = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.rfo"));
        rivBytes = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.riv"));
        ASSERT_FALSE(qpfBytes.isEmpty() || rfoBytes.isEmpty() || rivBytes.isEmpty());
        // The report gives the gage file's size modulo 10000 and not in full: 23456 bytes would be
        // given as 3456.
        gageCheck = static_cast<int>(rivBytes.size() % 10000);
        Serve(Dir(Main().RemoteRainDir) + QStringLiteral("latest.qpf"), qpfBytes);
        Serve(Dir(Main().RemoteRainDir) + QStringLiteral("qpfdisc.txt"), QByteArray(800, 'd'));
        Serve(Dir(Main().RemoteRainDir) + QStringLiteral("latest.rfo"), rfoBytes);
        Serve(Dir(Main().RemoteRainDir) + QStringLiteral("latest.riv"), rivBytes);
        storms = {{QStringLiteral("ATL1"), QStringLiteral("Katrina"), QStringLiteral("K_2005.026"),
                   static_cast<int>(stormBytes.size()), QStringLiteral("al122005.fstadv.026"),
                   static_cast<int>(advyBytes.size()), QStringLiteral("NONE"), 0}};
    }

    const FtpSettings& Main() const { return state.core.Settings.Ftp; }
    // Returns the folder unchanged. File names are appended directly, with no slash put between.
    static QString Dir(const QString& d) { return d; }
    // Each file served is newer than the one before, as the site writes it.
    void Serve(const QString& remote, const QByteArray& bytes)
    {
        ftp.Files[remote] = bytes;
        // The clock moves before the stamp is taken, so the first file is dated 15:01. Serving a
        // path again therefore makes it newer than a copy fetched earlier, even at the same size.
        siteClock = siteClock.addSecs(60);
        ftp.Times[remote] = siteClock;
    }

    // Writes the report from the current members: a first line with the outlook, the rainfall file
    // and the number of storms, one line per storm, and a closing line with the flood, gage and
    // tide entries. Changes to those members take effect at the next call.
    void PublishStatus()
    {
        QString t = QStringLiteral("\"%1\",1500,\"%2\",%3,%4\r\n")
                        .arg(outlookName, qpfName)
                        .arg(qpfBytes.size())
                        .arg(storms.size());
        for (const StormEntry& e : storms)
            t += QStringLiteral("\"%1\",\"%2\",\"%3\",%4,\"%5\",%6,\"%7\",%8\r\n")
                     .arg(e.Code, e.Name, e.Data)
                     .arg(e.DataSize)
                     .arg(e.Advy)
                     .arg(e.AdvySize)
                     .arg(e.Pub)
                     .arg(e.PubSize);
        t += QStringLiteral("\"NONE\",0,\"%1\",%2,\"qpfdisc.txt\",800,\"latest.riv\",%3,\"latest.tid\",%4\r\n")
                 .arg(rfoName)
                 .arg(rfoBytes.size())
                 .arg(gageCheck)
                 .arg(tideCheck);
        Serve(QStringLiteral("/indexfil/status.txt"), t.toLatin1());
    }

    // Publishes the report afresh and replaces the previous run, so captions, lists and paths of
    // an earlier run have to be read before calling it again. The finished run stays in the member
    // for the test to look at.
    AutoDownloadRun::Outcome RunOnce(OnlineCheckKind check = OnlineCheckKind::None, bool hidden = false,
                                     QStringList tideCodes = {})
    {
        PublishStatus();
        run = std::make_unique<AutoDownloadRun>(state, ftp, reporter, check, hidden, tideCodes);
        // The hooks are handed over before Run, so a test has to fill runHooks before calling
        // RunOnce.
        run->SetHooks(runHooks);
        return run->Run();
    }

    QString Local(const QString& relative) const { return ResolveAppPath(app.Path(), relative); }

    testsupport::TempAppDir app;
    ProgramState state;
    FakeFtpTransfer ftp;
    RecordingReporter reporter;
    // Declared after state, ftp and reporter, which it is given, so it is destroyed before them.
    std::unique_ptr<AutoDownloadRun> run;
    AutoDownloadRun::Hooks runHooks;
    QByteArray stormBytes, advyBytes, qpfBytes, rfoBytes, rivBytes;
    std::vector<StormEntry> storms;
    QString outlookName = QStringLiteral("outlook.txt");
    QString qpfName = QStringLiteral("latest.qpf");
    QString rfoName = QStringLiteral("latest.rfo");
    int gageCheck = 0;  // the last four digits of the gage file's size
    int tideCheck = 0;
    QDateTime siteClock{QDate(2005, 8, 28), QTime(15, 0), Qt::UTC};
};

TEST_F(AutoRun, FetchesTheProfilesFilesAndRecordsEachWithItsPath)
{
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    // The order counts: the checks below use the position of a line to find its path, with the
    // storm file at 3 and the advisory at 4.
    const QStringList expected{
        QStringLiteral("TEXT - Tropical Weather Outlook text file (all basins in one file) --->outlook.txt"),
        QStringLiteral("DATA - Hydro-Met Prediction Center Rainfall data file for Days 1,2,3 --->latest.qpf"),
        QStringLiteral("TEXT - Hydro-Met Prediction Center Rainfall Discussion for Days 1,2,3 --->qpfdisc.txt"),
        QStringLiteral("DATA - ATLANTIC data (plot) File for Katrina --->K_2005.stm"),
        QStringLiteral("TEXT - ATLANTIC NHC Forecast/Advisory text file for Katrina --->al122005.fstadv.026"),
    };
    EXPECT_EQ(run->DownloadedList, expected) << "the status report is never listed";
    ASSERT_EQ(run->DownloadedPaths.size(), expected.size());
    EXPECT_EQ(run->DownloadedCount, 5);
    EXPECT_EQ(QFileInfo(run->PathOfLine(3)).fileName(), QStringLiteral("K_2005.stm"));
    EXPECT_EQ(testsupport::ReadAll(run->PathOfLine(3)), stormBytes) << "the storm file stored under its own name";
    EXPECT_EQ(testsupport::ReadAll(run->PathOfLine(4)), advyBytes);
    EXPECT_TRUE(run->PathOfLine(4).contains(QLatin1String("/text/")));
    EXPECT_TRUE(run->PathOfLine(9).isEmpty()) << "a line beyond the records has no path";
    EXPECT_TRUE(run->CommentList.isEmpty()) << run->CommentList.join("\n").toStdString();
    EXPECT_EQ(run->FilesDownloadedCaption,
              QStringLiteral("  Files Downloaded to your system using Download Profile ... 5"));
    EXPECT_EQ(run->StatusCaption, QStringLiteral("Tropical Cyclone Status Report - 1 Active (or Recent) Storm"));
    EXPECT_TRUE(run->StormFileFetched);
    // A new rainfall file clears the loaded mark, and a new storm file marks the overlay list as
    // stale.
    EXPECT_EQ(state.hydro.QPFLoaded, 0);
    EXPECT_EQ(state.history.OverlayListStale, -1);
    EXPECT_FALSE(ftp.IsConnected()) << "logged off at the end";
    EXPECT_TRUE(QFileInfo::exists(run->StatusLocalPath));
    // The entry coded ATL1 is found in row 0 at slot 1; slots count from 1.
    EXPECT_EQ(state.download.StatusStorms[0][1].StormName, QStringLiteral("Katrina"));
}

TEST_F(AutoRun, SameLocalCopiesAreCommentedNotFetched)
{
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    // The files of the first run are already on disk. Clearing the record leaves just what the
    // second run fetches.
    ftp.Fetched.clear();
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    // The report itself is fetched again, as it is what the comparison starts from.
    EXPECT_EQ(ftp.Fetched, QStringList{QStringLiteral("/indexfil/status.txt")});
    EXPECT_TRUE(run->DownloadedList.isEmpty());
    const QStringList expected{
        QStringLiteral("   (Tropical Weather Outlook same as on your system - no action)"),
        QStringLiteral("   (HPC Rainfall data file is same as on your system - no action)"),
        QStringLiteral("   (HPC Rainfall Discussion is same as on your system - no action)"),
        QStringLiteral("   (Atlantic Data File for Katrina same as one you have - no action)"),
        QStringLiteral("   (Atlantic Forecast/Advisory File for Katrina same as one you have - no action)"),
    };
    EXPECT_EQ(run->CommentList, expected);
    EXPECT_EQ(run->FilesDownloadedCaption,
              QStringLiteral("  Files Downloaded to your system using Download Profile ... 0"));
}

// A file rewritten on the site with the same size (the next advisory of the
// same length) is told by the site's modification time and fetched; so is
// every file of a site that gives no times, as nothing tells it unchanged.
TEST_F(AutoRun, SameSizeButNewerOnTheSiteIsFetched)
{
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    const QString outlook = Main().RemoteAtlTextDir + QStringLiteral("outlook.txt");
    const QString storm = Main().RemoteAtlDataDir + QStringLiteral("K_2005.026");
    // The size stays at 1500 and the letter differs, so the later time is what can give the change
    // away.
    Serve(outlook, QByteArray(1500, 'n'));
    QByteArray nextStorm = stormBytes;
    // One byte near the end is switched to a value it does not have, A becoming B and anything
    // else becoming A. The length stays the same and the content surely differs.
    nextStorm[nextStorm.size() - 3] = nextStorm[nextStorm.size() - 3] == 'A' ? 'B' : 'A';
    Serve(storm, nextStorm);
    ftp.Fetched.clear();
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_EQ(ftp.Fetched, QStringList({QStringLiteral("/indexfil/status.txt"), outlook, storm}));
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("text/outlook.txt"))), QByteArray(1500, 'n'));
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("data/K_2005.stm"))), nextStorm);
    // Of the five files in the profile two were fetched again, which leaves three comments.
    EXPECT_EQ(run->CommentList.size(), 3) << run->CommentList.join("\n").toStdString();

    // RunOnce then stamps the status report anew, so the data and text files are left without
    // times.
    ftp.Times.clear();
    ftp.Fetched.clear();
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_EQ(run->DownloadedCount, 5) << "no times: nothing can be known to be the same";
    EXPECT_TRUE(run->CommentList.isEmpty());
}

TEST_F(AutoRun, StormsOffTheProfileAreNamedInSlotOrder)
{
    // 0 takes a product off the profile, and other tests use -1 to put one on.
    state.core.Settings.DownloadProfile.AtlanticFA = 0;
    state.core.Settings.DownloadProfile.AtlanticPub = 0;
    // Lee has no data file, and its advisory is not served because a run with this profile should
    // not ask for it.
    storms.push_back({QStringLiteral("ATL2"), QStringLiteral("Lee"), QStringLiteral("NONE"), 0,
                      QStringLiteral("al132005.fstadv.001"), 10, QStringLiteral("NONE"), 0});
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    // The comments are grouped by product first and by storm within it: both forecast/advisories,
    // then both public advisories.
    const QStringList expected{
        QStringLiteral("   (Atlantic Forecast/Advisory for Katrina not in Download Profile - no action)"),
        QStringLiteral("   (Atlantic Forecast/Advisory for Lee not in Download Profile - no action)"),
        QStringLiteral("   (Atlantic Public Advisory for Katrina not in Download Profile - no action)"),
        QStringLiteral("   (Atlantic Public Advisory for Lee not in Download Profile - no action)"),
    };
    EXPECT_EQ(run->CommentList, expected);
    EXPECT_FALSE(ftp.Fetched.contains(Main().RemoteAtlTextDir + QStringLiteral("al122005.fstadv.026")));
}

TEST_F(AutoRun, ABrokenTransferKeepsTheGoodFileAndLeavesNoLine)
{
    QDir(app.Path()).mkpath(QStringLiteral("data"));
    const QByteArray good("an earlier storm file");
    // The local copy has another length than the report gives, so the run tries to replace it.
    testsupport::WriteAll(Local(QStringLiteral("data/K_2005.stm")), good);
    ftp.Broken.insert(Main().RemoteAtlDataDir + QStringLiteral("K_2005.026"));
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("data/K_2005.stm"))), good);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("An error occurred in downloading the file to ")));
    // Five parts mean four carriage returns in the message.
    EXPECT_EQ(reporter.messages[0].split(QChar(13)).size(), 5);
    EXPECT_FALSE(run->StormFileFetched);
    // Five files less the broken one.
    ASSERT_EQ(run->DownloadedList.size(), 4);
    for (int i = 0; i < run->DownloadedList.size(); ++i)
        EXPECT_TRUE(run->DownloadedList[i].endsWith(QFileInfo(run->PathOfLine(i)).fileName()))
            << "line " << i << " keeps its own path";
}

// The server's storm file is read before it replaces the user's: a body
// that is not a storm file leaves data/K_2005.STM as it was and is reported;
// it is not counted as downloaded and no storm reload follows. A one-line
// error page reads as a storm's name line alone, and a storm file holds at
// least one advisory: it is refused also where the user has no copy.
TEST_F(AutoRun, AFetchedStormFileThatDoesNotLoadKeepsTheUsersCopy)
{
    struct Case {
        const char* what;
        QByteArray served;
        bool userHasCopy;
        const char* why;
    };
    // The first page has several lines and is refused as no storm file, while the single lines are
    // refused for holding no advisory. The missing CR LF in the last row makes no difference to
    // that.
    const Case cases[] = {
        {"an error page", "<html>\r\n<body>Service temporarily unavailable</body>\r\n</html>\r\n", true,
         "not a storm file"},
        {"an error page of one line, no copy", "Service temporarily unavailable\r\n", false, "it holds no advisory"},
        {"an error page of one line", "Service temporarily unavailable", true, "it holds no advisory"},
    };
    const QString local = Local(QStringLiteral("data/K_2005.STM"));
    // The folder is made here because the row without a copy writes nothing into it.
    QDir().mkpath(QFileInfo(local).absolutePath());
    // Half the file has a length unlike those served below, so the run does not take it for the
    // same file.
    const QByteArray older = stormBytes.left(stormBytes.size() / 2);  // an older, shorter copy
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Main().RemoteAtlDataDir + QStringLiteral("K_2005.026"), c.served);
        // The reported size agrees with the served body, so the refusal has to come from reading
        // the contents.
        storms[0].DataSize = static_cast<int>(c.served.size());
        // Each row starts without the file, whatever the row before left behind.
        QFile::remove(local);
        if (c.userHasCopy)
            testsupport::WriteAll(local, older);
        reporter.messages.clear();
        ftp.Fetched.clear();
        ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
        // Shows that the body was fetched and then refused, and not passed over before the
        // transfer.
        EXPECT_TRUE(ftp.Fetched.contains(Main().RemoteAtlDataDir + QStringLiteral("K_2005.026")));
        const QStringList refused = reporter.messages.filter(QStringLiteral("could not be loaded"));
        ASSERT_EQ(refused.size(), 1) << reporter.messages.join("\n").toStdString();
        EXPECT_TRUE(refused[0].contains(QFileInfo(local).fileName(), Qt::CaseInsensitive)) << refused[0].toStdString();
        EXPECT_TRUE(refused[0].contains(QLatin1String(c.why))) << refused[0].toStdString();
        // The sentence about the kept copy appears exactly when there was a copy to keep.
        EXPECT_EQ(refused[0].contains(QLatin1String("Your copy was kept.")), c.userHasCopy);
        EXPECT_FALSE(run->DownloadedPaths.contains(ResolveAppPath(app.Path(), QStringLiteral("data/K_2005.stm"))));
        EXPECT_FALSE(run->StormFileFetched);
        if (c.userHasCopy) {
            EXPECT_EQ(testsupport::ReadAll(local), older);
            // Hidden files are listed too, so a partly stored file left beside the copy would be
            // found. The name keeps its upper-case ending although the run speaks of K_2005.stm.
            EXPECT_EQ(QDir(QFileInfo(local).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("K_2005.STM")});
        } else {
            EXPECT_TRUE(QDir(QFileInfo(local).absolutePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

// The other data files are read before they replace the user's too: an
// error page served as the rainfall forecast and as the flood outlook leaves
// both copies as they were, each is reported once, neither counts as
// downloaded, and the rest of the profile still comes.
TEST_F(AutoRun, FetchedRainAndFloodFilesThatDoNotLoadKeepTheUsersCopies)
{
    // Flood products are switched on here, as the flood outlook would otherwise not be part of the
    // check.
    state.core.Settings.DownloadProfile.RiverFlood = -1;
    const QByteArray page("<html><body>503 Service Unavailable</body></html>\r\n");
    Serve(Main().RemoteRainDir + QStringLiteral("latest.qpf"), page);
    Serve(Main().RemoteRainDir + QStringLiteral("latest.rfo"), page);
    // PublishStatus takes both sizes from these members, so they have to hold the page before
    // RunOnce.
    qpfBytes = rfoBytes = page;  // the sizes the status report gives
    QDir(app.Path()).mkpath(QStringLiteral("rain"));
    // Read again from the shipped folder, because qpfBytes and rfoBytes now hold the page.
    const QByteArray oldQpf = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.qpf"));
    const QByteArray oldRfo = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/rain/latest.rfo"));
    testsupport::WriteAll(Local(QStringLiteral("rain/latest.qpf")), oldQpf);
    testsupport::WriteAll(Local(QStringLiteral("rain/latest.rfo")), oldRfo);
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_TRUE(ftp.Fetched.contains(Main().RemoteRainDir + QStringLiteral("latest.qpf")));
    EXPECT_TRUE(ftp.Fetched.contains(Main().RemoteRainDir + QStringLiteral("latest.rfo")));
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("rain/latest.qpf"))), oldQpf);
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("rain/latest.rfo"))), oldRfo);
    // The refusals come in the order in which the files are handled, rainfall before flood
    // outlook, and the two checks below count on it.
    const QStringList refused = reporter.messages.filter(QStringLiteral("could not be loaded"));
    ASSERT_EQ(refused.size(), 2) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(refused[0].contains(QLatin1String("latest.qpf")) && refused[0].contains(QLatin1String("kept")));
    EXPECT_TRUE(refused[1].contains(QLatin1String("latest.rfo")) && refused[1].contains(QLatin1String("kept")));
    EXPECT_FALSE(run->DownloadedPaths.contains(Local(QStringLiteral("rain/latest.qpf"))));
    EXPECT_FALSE(run->DownloadedPaths.contains(Local(QStringLiteral("rain/latest.rfo"))));
    EXPECT_TRUE(run->DownloadedPaths.contains(Local(QStringLiteral("data/K_2005.stm")))) << "the storm file still came";
    // Folders and hidden entries are listed as well. The discussion is the one new entry, and with
    // an outlook named in the report no gage file appears.
    EXPECT_EQ(QDir(Local(QStringLiteral("rain")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("latest.qpf"), QStringLiteral("latest.rfo"), QStringLiteral("qpfdisc.txt")}))
        << "nothing left aside";
}

TEST_F(AutoRun, ServerNamesThatWouldLeaveTheirFolderAreRefused)
{
    // Three shapes of name are tried: one climbing out of the folder, one reaching into a
    // subfolder, and the bare parent entry.
    storms = {{QStringLiteral("ATL1"), QStringLiteral("Evil"), QStringLiteral("../../escape.026"), 10,
               QStringLiteral("sub/advy.026"), 10, QStringLiteral(".."), 10}};
    // The files are served, so their absence from Fetched comes from the refusal and not from a
    // missing file.
    Serve(Main().RemoteAtlDataDir + QStringLiteral("../../escape.026"), QByteArray(10, 'x'));
    Serve(Main().RemoteAtlTextDir + QStringLiteral("sub/advy.026"), QByteArray(10, 'x'));
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    // Checks each local path that the run handed to the transfer, whichever file it was for.
    for (const QString& local : ftp.LocalPaths)
        EXPECT_TRUE(IsInsideFolder(local, app.Path())) << local.toStdString();
    EXPECT_FALSE(ftp.Fetched.contains(Main().RemoteAtlDataDir + QStringLiteral("../../escape.026")));
    EXPECT_FALSE(ftp.Fetched.contains(Main().RemoteAtlTextDir + QStringLiteral("sub/advy.026")));
    EXPECT_EQ(run->CommentList.filter(QStringLiteral("Refused file name")).size(), 3);
}

TEST_F(AutoRun, NoneNamesAndTheRainAndFloodSteps)
{
    state.core.Settings.DownloadProfile.RiverFlood = -1;
    // Spaces around the word and lower case still count as no file.
    qpfName = QStringLiteral("  none ");
    rfoName = QStringLiteral("NONE");
    // A gage file whose size ends in the digits of the check value, with the
    // site's time, is the same.
    QDir(app.Path()).mkpath(QStringLiteral("rain"));
    // The size differs from the served one but has the same last four digits: with a check value
    // of 3456 the file holds 13456 bytes, and 13456 modulo 10000 is 3456.
    testsupport::WriteAll(Local(QStringLiteral("rain/latest.riv")), QByteArray(10000 + gageCheck, 'g'));
    {
        // The inner block closes the file before the run looks at it. Append opens it without
        // emptying it, so the size set above stays.
        QFile f(Local(QStringLiteral("rain/latest.riv")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(ftp.Times[Main().RemoteRainDir + QStringLiteral("latest.riv")],
                                  QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_FALSE(run->DownloadedList.filter(QStringLiteral("latest.qpf")).size());
    EXPECT_EQ(run->DownloadedList.filter(QStringLiteral("qpfdisc.txt")).size(), 1) << "the discussion still comes";
    EXPECT_TRUE(run->CommentList.contains(QStringLiteral("   (River Gages File same as on your system - no action)")));

    // With a flood outlook on the site the gage file is not considered.
    rfoName = QStringLiteral("latest.rfo");
    // The check value is changed away from the local file's digits, so the gage file would be due
    // if it were considered. Its absence below then shows that the outlook took its place.
    gageCheck = 1;
    ftp.Fetched.clear();
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    EXPECT_TRUE(ftp.Fetched.contains(Main().RemoteRainDir + QStringLiteral("latest.rfo")));
    EXPECT_FALSE(ftp.Fetched.contains(Main().RemoteRainDir + QStringLiteral("latest.riv")));
    EXPECT_EQ(state.hydro.RFOLoaded, 0);
}

TEST_F(AutoRun, OtherBasinsDataFilesBecomeStmFiles)
{
    // East Pacific data is switched on for this storm. Its code is given in lower case, which the
    // run accepts as well.
    state.core.Settings.DownloadProfile.EastPacData = -1;
    // A real storm file: a fetched storm file is stored only once it reads as one.
    storms.push_back({QStringLiteral("epc2"), QStringLiteral("Emilia"), QStringLiteral("E_2005.dat"),
                      static_cast<int>(stormBytes.size()), QStringLiteral("NONE"), 0, QStringLiteral("NONE"), 0});
    Serve(Main().RemoteEPacDataDir + QStringLiteral("E_2005.dat"), stormBytes);
    ASSERT_EQ(RunOnce(), AutoDownloadRun::Outcome::Finished);
    // The ending .dat is replaced by .stm, and the file goes to the folder of its basin, dataepac.
    EXPECT_TRUE(run->DownloadedList.contains(
        QStringLiteral("DATA - EAST PACIFIC data (storm plot) File for Emilia --->E_2005.stm")));
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("dataepac/E_2005.stm"))), stormBytes);
}

TEST_F(AutoRun, TheGageCheckFetchesOnlyTheGageFile)
{
    // Tides are available and a tide state is passed, so a normal run would have more to fetch.
    // The gage check ends after its one file.
    state.hydro.TidesAvailable = -1;
    ASSERT_EQ(RunOnce(OnlineCheckKind::RiverGage, true, {QStringLiteral("FL")}), AutoDownloadRun::Outcome::CheckDone);
    EXPECT_EQ(ftp.Fetched, (QStringList{QStringLiteral("/indexfil/status.txt"),
                                        Main().RemoteRainDir + QStringLiteral("latest.riv")}));
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("rain/latest.riv"))), rivBytes);
    // The captions still read as they do before any result is shown, and the count of downloads is
    // missing from the last one.
    EXPECT_EQ(run->StatusCaption, QStringLiteral(" Tropical Cyclone  Status Report")) << "hidden: nothing shown";
    EXPECT_TRUE(run->StatusReportList.isEmpty());
    EXPECT_EQ(run->FilesDownloadedCaption,
              QStringLiteral("  Files Downloaded to your system using Download Profile ..."));
}

TEST_F(AutoRun, TheTideCheckComparesTheFirstFiveLines)
{
    // One gage line of the NOAA layout (414 columns): a file the tide reader reads.
    const QByteArray tideData = (QByteArray("8761724 08/28/2005 12") + QByteArray(400, ' ')).left(414) + "\r\n";
    Serve(Main().RemoteRainDir + QStringLiteral("latest.tid"), tideData);
    // No local file counts as sum 0: with a check value of 0 nothing comes.
    ASSERT_EQ(RunOnce(OnlineCheckKind::TideGage, true), AutoDownloadRun::Outcome::CheckDone);
    // The one file is the status report.
    EXPECT_EQ(ftp.Fetched.size(), 1);

    QDir(app.Path()).mkpath(QStringLiteral("tides"));
    // Each line has 24 blanks and then five letters A. The blanks and the word after the letters
    // do not enter the sum, and the sixth line must not count either.
    QByteArray lines;
    for (int i = 0; i < 6; ++i)
        lines += QByteArray(24, ' ') + "AAAAA tail\r\n";
    testsupport::WriteAll(Local(QStringLiteral("tides/latest.tid")), lines);
    // Five lines of five letters with code 65 give 5 * 5 * 65 = 1625. Counting the sixth line as
    // well would give 1950, and the file would be fetched.
    tideCheck = 5 * 5 * 'A';
    ftp.Fetched.clear();
    RunOnce(OnlineCheckKind::TideGage, true);
    EXPECT_EQ(ftp.Fetched.size(), 1) << "the same sum: not fetched";
    // A sum that does not match makes the run fetch the tide file after the report, hence two
    // fetches.
    tideCheck = 1;
    ftp.Fetched.clear();
    RunOnce(OnlineCheckKind::TideGage, true);
    EXPECT_EQ(ftp.Fetched.size(), 2);
    EXPECT_EQ(testsupport::ReadAll(Local(QStringLiteral("tides/latest.tid"))), tideData);

    // A local file too short to hold the columns is reported and left.
    testsupport::WriteAll(Local(QStringLiteral("tides/latest.tid")), QByteArray("short\r\n"));
    // tideCheck is still 1, so the file would be due for fetching. The message and the single
    // fetch show that the unreadable local copy ends the check first.
    reporter.messages.clear();
    ftp.Fetched.clear();
    RunOnce(OnlineCheckKind::TideGage, true);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(
        QStringLiteral("there was an error in the routine GetDPFiles - possibly involving ")));
    EXPECT_EQ(ftp.Fetched.size(), 1);
}

TEST_F(AutoRun, TideAnomalyFilesComeLastForEachTideState)
{
    state.hydro.TidesAvailable = -1;
    // The codes are in lower case in the remote names, while the run is given them in upper case.
    for (const char* code : {"fl", "al", "ms"})
        Serve(Main().RemoteRainDir + QLatin1String(code) + QStringLiteral("tidean.cfg"), QByteArray("0,0\r\n"));
    // The loaded tide states read them again once, after the last one.
    int reloads = 0;
    qsizetype linesAtReload = -1;
    // Set before RunOnce, which passes the hooks on. By the time it is called, run already points
    // at the new run, so the line count is the current one.
    runHooks.TideAnomaliesFetched = [&] {
        ++reloads;
        linesAtReload = run->DownloadedList.size();
    };
    ASSERT_EQ(RunOnce(OnlineCheckKind::None, false, {QStringLiteral("FL"), QStringLiteral("AL"), QStringLiteral("MS")}),
              AutoDownloadRun::Outcome::Finished);
    ASSERT_EQ(run->DownloadedList.size(), 8);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(run->DownloadedList[i], QStringLiteral(" .. "));
    EXPECT_TRUE(QFileInfo::exists(Local(QStringLiteral("altidean.cfg"))));
    EXPECT_EQ(reloads, 1);
    // A count of 8 at the reload shows that it waited for the last state's file. A reload after
    // the first one would have seen 6.
    EXPECT_EQ(linesAtReload, 8);
    // With the files gone from the site a later run has no anomaly file to bring, so the hook must
    // stay silent.
    ftp.Files.erase(Main().RemoteRainDir + QStringLiteral("fltidean.cfg"));
    ftp.Files.erase(Main().RemoteRainDir + QStringLiteral("altidean.cfg"));
    ftp.Files.erase(Main().RemoteRainDir + QStringLiteral("mstidean.cfg"));
    reloads = 0;
    RunOnce(OnlineCheckKind::None, false, {QStringLiteral("FL")});
    EXPECT_EQ(reloads, 0) << "nothing came: nothing to read again";
}

TEST_F(AutoRun, ADamagedStatusReportFetchesNothing)
{
    // A good run first, so the status tables hold something that the damaged report could spoil.
    RunOnce();
    ftp.Fetched.clear();
    reporter.messages.clear();
    // The report breaks off after three fields, before the rainfall size and the storm count.
    Serve(QStringLiteral("/indexfil/status.txt"), QByteArray("\"outlook.txt\",1500,\"latest.qpf\""));
    // The run is built by hand because RunOnce would publish a sound report over the damaged one.
    run = std::make_unique<AutoDownloadRun>(state, ftp, reporter);
    EXPECT_EQ(run->Run(), AutoDownloadRun::Outcome::Finished);
    EXPECT_EQ(ftp.Fetched.size(), 1);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].contains(QLatin1String("could not be loaded or had errors...")));
    EXPECT_EQ(state.download.StatusStorms[0][1].StormName, QStringLiteral("Katrina"))
        << "the tables of the last good report stay";
}

// One row of the logon test: what the user answers and which site is in use, then the outcome,
// retry flag and site expected afterwards. Site is -1 for the main site and 0 for the alternate
// one.
struct LogonFailCase {
    const char* Why;
    bool Hidden;
    bool Answer;
    int16_t Site;
    AutoDownloadRun::Outcome Outcome;
    int16_t RetryFlag;
    int16_t SiteAfter;
};

class AutoRunLogonFails : public AutoRun, public ::testing::WithParamInterface<LogonFailCase> {};

TEST_P(AutoRunLogonFails, AsksAboutTheOtherSite)
{
    const LogonFailCase& c = GetParam();
    // With no reachable host the logon fails, whichever site is in use.
    ftp.ReachableHosts.clear();
    state.download.UseMainSite = c.Site;
    state.core.Settings.FtpAlt.AltSiteHost = QStringLiteral("mirror.example.org");
    reporter.SetAnswer(c.Answer);
    // The report is served all the same, so an empty Fetched is due to the logon and not to a
    // missing file.
    PublishStatus();
    // Hidden rows run as the river gage check, the others as a normal download.
    run = std::make_unique<AutoDownloadRun>(state, ftp, reporter,
                                            c.Hidden ? OnlineCheckKind::RiverGage : OnlineCheckKind::None, c.Hidden);
    EXPECT_EQ(run->Run(), c.Outcome) << c.Why;
    EXPECT_EQ(state.download.DownloadRetryOtherSite, c.RetryFlag) << c.Why;
    EXPECT_EQ(state.download.UseMainSite, c.SiteAfter) << c.Why;
    EXPECT_TRUE(ftp.Fetched.isEmpty());
    if (c.Hidden) {
        // A hidden run must not ask, even though its row has yes set as the answer. It leaves one
        // message instead and keeps the site.
        EXPECT_TRUE(reporter.questions.isEmpty());
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("may be a bad or slow connection. If a")));
    } else {
        ASSERT_EQ(reporter.questions.size(), 1);
        // The question names the site that failed, so it depends on the site before the run and
        // not on the one switched to.
        EXPECT_TRUE(reporter.questions[0].startsWith(c.Site == -1 ? QStringLiteral("Main Internet host")
                                                                  : QStringLiteral("Alternate Internet host")));
    }
}

// A yes flips the site both ways, -1 to 0 and 0 to -1, and sets the retry flag to -1. Answering
// no, or running hidden, leaves the site alone and the flag at 0.
INSTANTIATE_TEST_SUITE_P(Sites, AutoRunLogonFails,
                         ::testing::Values(LogonFailCase{"yes switches to the alternate site", false, true, -1,
                                                         AutoDownloadRun::Outcome::RetryOtherSite, -1, 0},
                                           LogonFailCase{"yes from the alternate site goes back to the main", false,
                                                         true, 0, AutoDownloadRun::Outcome::RetryOtherSite, -1, -1},
                                           LogonFailCase{"no stays", false, false, -1,
                                                         AutoDownloadRun::Outcome::NotConnected, 0, -1},
                                           LogonFailCase{"the hidden gage check only says so", true, true, -1,
                                                         AutoDownloadRun::Outcome::NotConnected, 0, -1}));

}  // namespace
