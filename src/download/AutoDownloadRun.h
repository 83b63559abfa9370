#pragma once
// One run of the automatic download: log on to the chosen site, fetch the
// status report, fetch every file of the download profile that differs from
// the local copy (in size or in the site's modification time), log off;
// afterwards the version check of the outlook. The window (AutoDownloadForm)
// shows the lists kept here and starts the steps; the river gage and tide
// tools run it hidden for their one file.
//
// Every transfer goes through FtpTransfer and is written aside and renamed
// into place only when complete. Remote names of the status report become
// local names only when they are plain file names; others are refused with a
// comment line.

#include <cstdint>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "download/StatusReport.h"
#include "download/VersionCheck.h"

class FtpTransfer;
class Reporter;
struct ProgramState;

// The one-file checks of the river gage and tide tools.
enum class OnlineCheckKind {
    None,       // a full run by the download profile
    RiverGage,  // only latest.riv into the rain folder
    TideGage,   // only latest.tid into the tides folder, when its check sum differs
};

// Local folders of the program folder, resolved case-insensitively.
struct DownloadFolders {
    QString AppDir;
    QString DataDir[5];  // basins 1..5 at 0..4, each ending in '/'
    QString TextDir[5];  // no trailing '/'
    QString RainDir, ETISDir, TidesDir;
    static DownloadFolders Of(const QString& appDir);
};

class AutoDownloadRun {
public:
    enum class Outcome {
        Finished,        // the run went through; the window waits for the user
        RetryOtherSite,  // the logon failed and the user chose the other site (already switched)
        NotConnected,    // the logon failed, no retry
        CheckDone,       // a one-file check has ended
    };

    struct Hooks {
        // A fetched traffic forecast: the traffic tools must read it again
        // (ETISTrafficLoaded 0). ETISPlotOn is already cleared.
        std::function<void()> TrafficFileFetched;
        // Tide anomaly files came: the loaded states must read them again,
        // or the exit writes the older values over them.
        std::function<void()> TideAnomaliesFetched;
        // The map is redrawn (after the traffic plot was switched off).
        std::function<void()> PlotStormOnMap;
        // Something shown changed (a log line, a list line, a caption).
        std::function<void()> Changed;
        // Progress of the fetch under way, bytes so far.
        std::function<void(const QString& localPath, int64_t bytes)> Progress;
    };

    // state, ftp and reporter are borrowed and must outlive the run.
    // hidden: the run behind the gage check window (no status shown).
    // tideStateCodes: the two-letter codes of the configured tide states.
    AutoDownloadRun(ProgramState& state, FtpTransfer& ftp, Reporter& reporter,
                    OnlineCheckKind check = OnlineCheckKind::None, bool hidden = false,
                    QStringList tideStateCodes = {});
    ~AutoDownloadRun();
    AutoDownloadRun(const AutoDownloadRun&) = delete;
    AutoDownloadRun& operator=(const AutoDownloadRun&) = delete;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Logon .. logoff. Sets the main window's DownloadRetryOtherSite and
    // OverlayListStale as the openers expect.
    Outcome Run();

    // The steps of the run, in their order.
    // Logs on unless connected; on a failure asks about the other site.
    bool DoAutoConnect();
    // Fetches one file and records it (not the status report) with
    // PendingListLine; a failure is reported and records nothing.
    bool TransferFile(const QString& remotePath, const QString& localPath);
    // Reads the fetched status report; false after its message.
    bool GetStatusReport();
    // Fetches the profile's files (or the one file of a check).
    void GetDPFiles();
    // The version the outlook announces.
    void CheckForLatestVersion();

    // Ends the run (the window closed while it works): the action under way
    // is cancelled, every later one fails at once, and the run neither shows
    // a message nor asks a question any more.
    void Cancel();
    bool Cancelled() const { return cancelled_; }

    // What the window shows.
    QString FeedbackCaption;
    QStringList FeedbackList;
    QString StatusCaption = QStringLiteral(" Tropical Cyclone  Status Report");
    QStringList StatusReportList;
    QStringList CommentList;
    QStringList DownloadedList;
    QString FilesDownloadedCaption = QStringLiteral("  Files Downloaded to your system using Download Profile ...");
    bool LaterVersionFound = false;
    VersionAnnouncement Announced;

    // The window variables.
    QString StatusRemotePath = QStringLiteral("/indexfil/status.txt");
    QString StatusLocalPath;
    QString StormToReload;  // the storm loaded when the window opened
    bool StormFileFetched = false;
    QString PendingListLine;
    QStringList DownloadedPaths;  // entry k belongs to line k of DownloadedList
    int DownloadedCount = 0;
    StatusReportValues Values;

    // The recorded path of a line of DownloadedList; empty when it has none.
    QString PathOfLine(int line) const;

    const DownloadFolders& Folders() const { return folders_; }

private:
    void Log(const QString& text);
    void Changed();
    QString RemoteDir(int kind, int basin) const;
    bool ProductStep(const QString& remoteName, int64_t size, const QString& remoteDir, const QString& localPath,
                     const QString& pendingLine, const QString& sameLine);
    // Same when the local copy has the report's size and the site's
    // modification time; *remoteTime gets the site's time (invalid when it
    // gives none).
    bool SameAsLocal(const QString& remotePath, const QString& localPath, int64_t remoteSize, QDateTime* remoteTime);
    void StampLocal(const QString& localPath, const QDateTime& remoteTime);
    // Comments a same copy, or fetches the file and gives it the site's
    // time; true when it was fetched.
    bool FetchIfChanged(const QString& remotePath, const QString& localPath, int64_t remoteSize,
                        const QString& pendingLine, const QString& sameLine);
    void GageStep();
    bool TideStep(QString* fileInHand);
    void StormSteps();
    void TideAnomalyStep();

    ProgramState& state_;
    FtpTransfer& ftp_;
    bool cancelled_ = false;
    // The caller's reporter, silent once the run is cancelled.
    std::unique_ptr<Reporter> quiet_;
    Reporter& reporter_;
    OnlineCheckKind check_;
    bool hidden_;
    QStringList tideStateCodes_;
    DownloadFolders folders_;
    Hooks hooks_;
};
