/*
 * Carries one automatic download from logon to logoff and keeps the captions, lists and paths that
 * a window can show meanwhile. Run drives the steps: DoAutoConnect logs on, TransferFile brings
 * the status report, GetStatusReport reads it into shared state, and GetDPFiles follows only if
 * both succeeded. A wish to retry at the other site travels through DownloadRetryOtherSite in the
 * program state, not through a return value. Messages and questions pass through a wrapper that
 * falls silent on cancel. CheckForLatestVersion stands outside Run and reads an outlook file
 * already on disk.
 */
#include "download/AutoDownloadRun.h"

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/Reporter.h"
#include "download/FetchedFileCheck.h"
#include "download/FtpTransfer.h"
#include "download/ListingLines.h"
#include "download/SiteLogon.h"
#include "state/ProgramState.h"

DownloadFolders DownloadFolders::Of(const QString& appDir)
{
    DownloadFolders f;
    f.AppDir = appDir;
    // Basins count from 1 but the arrays from 0: basin 1 lands at index 0, basin 5 at index 4. The
    // arrays hold five entries, so kBasinCount must not exceed 5.
    for (int b = 1; b <= kBasinCount; ++b) {
        f.DataDir[b - 1] = BasinDataDir(appDir, b);
        f.TextDir[b - 1] = ResolveAppPath(appDir, BasinTextFolderName(b));
    }
    f.RainDir = ResolveAppPath(appDir, QStringLiteral("rain"));
    f.ETISDir = ResolveAppPath(appDir, QStringLiteral("etis"));
    f.TidesDir = ResolveAppPath(appDir, QStringLiteral("tides"));
    return f;
}

namespace {

// Holds a reference to the run's own flag, not a copy, so a cancel takes effect on the very next
// call.
class QuietAfterCancel : public Reporter {
public:
    QuietAfterCancel(Reporter& inner, const bool& cancelled) : inner_(inner), cancelled_(cancelled) {}
    void Message(const QString& text, MsgIcon icon, const QString& title) override
    {
        if (!cancelled_)
            inner_.Message(text, icon, title);
    }
    bool AskYesNo(const QString& text, const QString& title) override
    {
        // After a cancel the answer is No without asking, so DoAutoConnect does not switch sites
        // for a closed window.
        return !cancelled_ && inner_.AskYesNo(text, title);
    }
    void Beep() override { inner_.Beep(); }

private:
    Reporter& inner_;
    const bool& cancelled_;
};

}  // namespace

// Members are built in the order the class declares them: cancelled_, then quiet_, then reporter_,
// which refers to *quiet_. Reordering those declarations would bind a reference to something not
// yet built.
AutoDownloadRun::AutoDownloadRun(ProgramState& state, FtpTransfer& ftp, Reporter& reporter, OnlineCheckKind check,
                                 bool hidden, QStringList tideStateCodes)
    : state_(state),
      ftp_(ftp),
      quiet_(std::make_unique<QuietAfterCancel>(reporter, cancelled_)),
      reporter_(*quiet_),
      check_(check),
      hidden_(hidden),
      tideStateCodes_(std::move(tideStateCodes)),
      folders_(DownloadFolders::Of(state.core.AppDir))
{
    StatusLocalPath = ResolveAppPath(state.core.AppDir, QStringLiteral("status.txt"));
    StormToReload = state.core.ActiveStormFile;
    ftp_.SetLog([this](const QString& line) { Log(line); });
}

AutoDownloadRun::~AutoDownloadRun()
{
    // The transfer may outlive the run; it must not log into it afterwards.
    ftp_.SetLog({});
}

void AutoDownloadRun::Cancel()
{
    // Set before the transfer is stopped, so the failure this causes already finds the reporter
    // silent.
    cancelled_ = true;
    ftp_.Cancel();
}

void AutoDownloadRun::Log(const QString& text)
{
    AddTextToLogList(FeedbackList, text);
    Changed();
}

void AutoDownloadRun::Changed()
{
    if (hooks_.Changed)
        hooks_.Changed();
}

QString AutoDownloadRun::PathOfLine(int line) const
{
    return line >= 0 && line < DownloadedPaths.size() ? DownloadedPaths[line] : QString();
}

AutoDownloadRun::Outcome AutoDownloadRun::Run()
{
    // Cleared first, so that a -1 seen after the logon can only come from this run.
    state_.download.DownloadRetryOtherSite = 0;
    const bool connected = DoAutoConnect();
    // Tested before the plain failure, because DoAutoConnect returns false in both cases.
    if (state_.download.DownloadRetryOtherSite == -1)
        return Outcome::RetryOtherSite;
    if (!connected || !ftp_.IsConnected())
        return Outcome::NotConnected;
    // A report that did not come, or could not be read, fetches nothing.
    if (TransferFile(StatusRemotePath, StatusLocalPath) && GetStatusReport())
        GetDPFiles();
    // The connection may have been lost during the fetches, so it is asked again here.
    if (ftp_.IsConnected())
        ftp_.Disconnect();
    Log(QStringLiteral("action completed"));
    state_.history.OverlayListStale = -1;
    return check_ == OnlineCheckKind::None ? Outcome::Finished : Outcome::CheckDone;
}

bool AutoDownloadRun::DoAutoConnect()
{
    ProgramSettings& s = state_.core.Settings;
    FillLogonDefaults(s, true);
    const int16_t site = state_.download.UseMainSite;
    const FtpLogon logon = BuildLogon(s, site);
    // The leading :: picks the free function; the member of the same name would hide it.
    FeedbackCaption = ::FeedbackCaption(s, site);
    Changed();
    if (ftp_.IsConnected())
        return true;
    QString error;
    // With an empty host no connection is tried and error stays empty, so nothing is logged, yet
    // the failure is still reported below.
    if (!logon.Host.isEmpty() && ftp_.Connect(logon, &error)) {
        Log(QStringLiteral("action completed"));
        return true;
    }
    if (!error.isEmpty())
        Log(QStringLiteral("Async Error: ") + error);
    // A hidden run only tells of the failure and never offers the other site.
    if (hidden_) {
        reporter_.Message(GageCheckConnectFailedMessage());
        return false;
    }
    if (reporter_.AskYesNo(AutoConnectFailedQuestion(site))) {
        state_.download.DownloadRetryOtherSite = -1;
        // Flips the site flag for the next run: -1 becomes 0, and any other value becomes -1.
        state_.download.UseMainSite = static_cast<int16_t>(site == -1 ? 0 : -1);
    } else {
        state_.download.DownloadRetryOtherSite = 0;
    }
    return false;
}

bool AutoDownloadRun::TransferFile(const QString& remotePath, const QString& localPath)
{
    const QString dir = QFileInfo(localPath).absolutePath();
    QDir().mkpath(dir);
    QString error;
    // A fetched file replaces the old copy only once it reads as one.
    const FetchOutcome outcome = FetchChecked(
        ftp_, remotePath, localPath,
        [this, &localPath](int64_t bytes) {
            if (hooks_.Progress)
                hooks_.Progress(localPath, bytes);
            // Progress never stops a fetch; ending one is left to Cancel.
            return true;
        },
        &error);
    if (outcome == FetchOutcome::Refused) {
        Log(QStringLiteral("Refused: ") + error);
        // The last argument tells the message whether a local copy is still there after the
        // refusal.
        reporter_.Message(RefusedFetchMessage(localPath, error, QFileInfo::exists(localPath)), MsgIcon::Exclamation);
        return false;
    }
    if (outcome == FetchOutcome::Failed) {
        if (!error.isEmpty())
            Log(QStringLiteral("Async Error: ") + error);
        const QChar cr(13);
        reporter_.Message(QStringLiteral("An error occurred in downloading the file to ") + localPath +
                          (error.isEmpty() ? QString() : QStringLiteral(" - ") + error) + cr +
                          QStringLiteral("Try the regular Marovane Download by FTP") + cr +
                          QStringLiteral("Note: if this repeats, and your local") + cr +
                          QStringLiteral("system is on a network, the user may not have been given rights to") + cr +
                          QStringLiteral("write or overwrite certain files.. or the directory may not exist"));
        return false;
    }
    Log(QStringLiteral("action completed"));
    // The kind of a file is told by its name; the program folder's own path
    // may hold any letters.
    const QString name = QFileInfo(localPath).fileName().toUpper();
    if (!name.contains(QLatin1String("STATUS.TXT"))) {
        // List line and path are appended together to keep their indexes matched. The caller must
        // have set PendingListLine before the transfer.
        DownloadedList.append(PendingListLine);
        ++DownloadedCount;
        DownloadedPaths.append(localPath);
    }
    if (name.contains(QLatin1String("STM")))
        StormFileFetched = true;
    if (name.contains(QLatin1String("LATEST.QPF")))
        state_.hydro.QPFLoaded = 0;
    if (name.contains(QLatin1String("LATEST.RFO")))
        state_.hydro.RFOLoaded = 0;
    if (name.contains(QLatin1String("LATEST.TRF"))) {
        // Cleared before the hooks run, so the redraw already finds the traffic plot off.
        state_.traffic.ETISPlotOn = 0;
        if (hooks_.TrafficFileFetched)
            hooks_.TrafficFileFetched();
        if (hooks_.PlotStormOnMap)
            hooks_.PlotStormOnMap();
    }
    Changed();
    return true;
}

bool AutoDownloadRun::GetStatusReport()
{
    auto report = ReadStatusReport(StatusLocalPath);
    if (!report) {
        reporter_.Message(StatusReportFailedMessage(StatusLocalPath));
        return false;
    }
    for (const QString& note : report->Notes)
        Log(note);
    Values = report->Values;
    state_.download.StatusStorms = report->Storms;
    DownloadedPaths.clear();
    // A hidden run has its values and storms stored by now; only the display texts are skipped.
    if (hidden_)
        return true;
    StatusCaption = ::StatusCaption(Values.EntryCount);
    StatusReportList = StatusReportLines(state_.download.StatusStorms);
    Changed();
    return true;
}

void AutoDownloadRun::CheckForLatestVersion()
{
    // Reset first, so a check that yields no result leaves False here rather than an earlier
    // finding; Announced keeps its old value then.
    LaterVersionFound = false;
    const QString outlook = ResolveAppPath(folders_.TextDir[0], QStringLiteral("outlook.txt"));
    auto r = CheckOutlookVersion(outlook, RunningProgramVersion());
    if (!r)
        return;
    Announced = r->Announced;
    LaterVersionFound = r->LaterVersionFound;
    Changed();
}
