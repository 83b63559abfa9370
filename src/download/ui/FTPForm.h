#pragma once
// "MAROVANE 2000      Internet Download (by FTP)": the download panel in
// which the user logs on to the main or alternate site, lists the remote
// data, text or other-files folder of a basin beside the matching local
// folder, and downloads the lines picked. A logged-on period lasts at most
// 300 seconds. Closing loads a downloaded storm file or rainfall forecast.
//
// The transfer (borrowed) runs its actions off the window's thread in the
// program (BackgroundFtpTransfer): the panel stays live, and its Exit, close
// box or Esc end a transfer under way.
//
// Remote names come from the server's listing: a name that is not a plain
// file name ("../x", "a/b") is refused and never written.

#include <functional>
#include <memory>

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>

class FtpTransfer;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class Reporter;
struct ProgramState;

class FTPForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSessionLimitSecs = 300;

    struct Hooks {
        std::function<void()> SwitchOverlayListsOff;
        std::function<void(bool pressed)> SetDownloadButtons;
        std::function<void()> UpdateMenuChecks;
        std::function<void()> PlotStormOnMap;
        // Applies ActiveBasin (SetBasinParameters and the base map it needs).
        std::function<void()> ApplyBasin;
        std::function<void()> TrafficFileFetched;
        // The loaded tide states must read the fetched anomaly files again.
        std::function<void()> TideAnomaliesFetched;
        // Loads a storm file and records it as overlay slot 1.
        std::function<bool(const QString& path)> LoadStormFile;
        // Shows the loaded storm on the full map of basin; previousBasin is
        // the basin active when the panel opened.
        std::function<void(int basin, int previousBasin)> ShowStormOfBasin;
        // Reads the fetched latest.qpf and redraws.
        std::function<void()> LoadFetchedRain;
    };

    // state, ftp and reporter are borrowed and must outlive the window.
    FTPForm(QWidget* owner, ProgramState& state, FtpTransfer& ftp, Reporter& reporter, Hooks hooks);
    ~FTPForm() override;

    // Seconds of the session clock (tests set their own).
    void SetClock(std::function<qint64()> secondsNow) { clock_ = std::move(secondsNow); }

    // The handlers of the panel's controls.
    void DoConnect();
    void DoDataDir();
    void DoTextDir();
    void DoOtherDir();
    void ChangeBasin(int index);  // 0..4
    void ChangeSite(int index);   // 0 main, 1 alternate
    void Transfer();
    void PollConnection();  // a tick of the connection timer

    QListWidget* RemoteDirList() const { return remoteList_; }
    QListWidget* LocalDirList() const { return localList_; }
    QListWidget* FeedbackList() const { return feedbackList_; }
    QLabel* Label(const QString& name) const;
    QPushButton* Button(const QString& name) const;
    QRadioButton* BasinOption(int i) const { return basinOption_[i]; }
    QRadioButton* SiteOption(int i) const { return siteOption_[i]; }
    QGroupBox* BasinFrame() const { return basinFrame_; }
    QGroupBox* FileDirFrame() const { return fileDirFrame_; }
    bool LoggedOn() const { return loggedOn_; }
    // True while an action of the transfer is under way.
    bool Working() const { return acting_; }
    int ShownList() const { return shownList_; }
    bool StormFileFetched() const { return stormFileFetched_; }
    bool QPFFetched() const { return qpfFetched_; }

    void done(int result) override;

private:
    enum class ListKind { Data = 1, Text = 2, Other = 3 };
    void Listing(ListKind kind);
    void LogonListing();
    void ListRemote(bool markStorms);
    void FillLocal();
    void SetCaptionsOfBasin();
    void SetDescriptions(const QString& remoteText, const QString& localText);
    void Log(const QString& text);
    QString LocalFolder(ListKind kind) const;
    qint64 Now() const;
    void Closing();
    // The transfer works on a worker while the panel handles its events: one
    // action at a time, and a close waits for the action it cancels.
    bool BeginAction();
    void EndAction();

    ProgramState& state_;
    FtpTransfer& ftp_;
    Reporter& reporter_;
    Hooks hooks_;
    std::function<qint64()> clock_;
    QElapsedTimer sessionClock_;

    QStringList log_;
    QLabel* feedbackLabel_ = nullptr;
    QListWidget* feedbackList_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* serverPathLabel_ = nullptr;
    QListWidget* remoteList_ = nullptr;
    QLabel* remoteDescLabel_ = nullptr;
    QLabel* localPathLabel_ = nullptr;
    QListWidget* localList_ = nullptr;
    QLabel* localDescLabel_ = nullptr;
    QRadioButton* siteOption_[2] = {};
    QGroupBox* basinFrame_ = nullptr;
    QRadioButton* basinOption_[5] = {};
    QGroupBox* fileDirFrame_ = nullptr;
    QPushButton* dataDirBtn_ = nullptr;
    QPushButton* textDirBtn_ = nullptr;
    QPushButton* rainDirBtn_ = nullptr;
    QPushButton* connectBtn_ = nullptr;
    QPushButton* transferBtn_ = nullptr;
    QPushButton* exitBtn_ = nullptr;
    QLabel* cautionLabel_ = nullptr;
    QLabel* progressHdrLabel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QTimer* autoLogonTimer_ = nullptr;
    QTimer* timer1_ = nullptr;

    // The window state; each opening starts afresh.
    qint64 sessionStartSecs_ = 0;
    bool loggedOn_ = false;
    int shownList_ = 1;
    QString curRemoteDir_;
    // The byte counts of the listing shown, by remote file name.
    QHash<QString, int64_t> listedSizes_;
    QString curLocalDir_;
    bool listingStopped_ = false;
    bool addingListItem_ = false;
    bool connectBusy_ = false, dataListBusy_ = false, textListBusy_ = false, otherListBusy_ = false,
         transferBusy_ = false;
    int loadBasin_ = 1;
    QString curFileName_;
    qint64 bytesTransferred_ = 0;
    bool stormFileFetched_ = false;
    QString fetchedStormPath_;
    QString fetchedStormName_;
    int fetchedStormBasin_ = 0;
    bool qpfFetched_ = false;
    bool closed_ = false;
    bool acting_ = false;
    bool closeWanted_ = false;
    int closeResult_ = 0;
};
