#pragma once
// "Auto-Download": the window of the automatic download. One second after it
// opens it runs the download (logon, status report, the profile's files,
// logoff), then waits for the connection to end and checks the announced
// program version. The user reads the lists, may view a fetched text, open
// the profile setup (which closes this window) or pick one line; closing
// loads the picked storm file (or a fresh copy of the storm shown), or shows
// the fetched rainfall forecast, flood outlook or traffic forecast.
//
// The work is AutoDownloadRun's; the window shows its lists and hands the
// reloads to the main window through Hooks.

#include <functional>
#include <memory>

#include <QDialog>

#include "download/AutoDownloadRun.h"

class FtpTransfer;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class Reporter;
struct ProgramState;

class AutoDownloadForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 620;

    struct Hooks {
        // Switches the main window's storm or advisory overlay list off
        // when it is on.
        std::function<void()> SwitchOverlayListsOff;
        // The main window's download buttons pressed (true) or released.
        std::function<void(bool pressed)> SetDownloadButtons;
        std::function<void()> PlotStormOnMap;
        // The traffic tools must read the fetched forecast again.
        std::function<void()> TrafficFileFetched;
        // The loaded tide states must read the fetched anomaly files again.
        std::function<void()> TideAnomaliesFetched;
        // Loads a storm file and records it as overlay slot 1; false when
        // the loader refused it (it has said why).
        std::function<bool(const QString& path)> LoadStormFile;
        // Shows the loaded storm on the full map of basin in the single-track
        // display (basin applied, menus, redraw).
        std::function<void(int basin)> ShowStormOfBasin;
        // The fetched products shown on closing.
        std::function<void()> ShowRainDay1;
        std::function<void()> ShowFloodOutlook;
        std::function<void()> ShowTrafficForecast;
        // The profile setup window, modal.
        std::function<void()> ShowProfileSetup;
        // Shows a fetched text in the advisory text viewer, modal; false when
        // no viewer is built (the window then shows the text itself).
        std::function<bool(const QString& text)> ShowText;
        std::function<void(int topic)> ShowHelp;
    };

    // state, ftp and reporter are borrowed and must outlive the window.
    AutoDownloadForm(QWidget* owner, ProgramState& state, FtpTransfer& ftp, Reporter& reporter, Hooks hooks);
    ~AutoDownloadForm() override;

    AutoDownloadRun& Run() { return *run_; }
    const AutoDownloadRun& Run() const { return *run_; }

    // The steps the window's timers start (tests call them directly).
    void RunDownload();         // the logon timer's tick
    void CheckConnectionEnd();  // a tick of the end-of-connection timer
    void ViewText();            // "&View Text"
    void ShowVersionDetails();  // "Details...."
    void EditProfile();         // "Download Profile..."

    QListWidget* DownloadedList() const { return downloadedList_; }
    QListWidget* CommentList() const { return commentList_; }
    QListWidget* StatusReportList() const { return statusList_; }
    QListWidget* FeedbackList() const { return feedbackList_; }
    QLabel* StatusLabel() const { return statusLabel_; }
    QLabel* FilesDownloadedLabel() const { return filesLabel_; }
    QLabel* ProgramVersionLabel() const { return versionLabel_; }
    QPushButton* ProgramVersionBtn() const { return versionBtn_; }
    QPushButton* ExitBtn() const { return exitBtn_; }
    QTimer* AutoLogonTimer() const { return logonTimer_; }
    bool RunFinished() const { return finished_; }
    // True while the run works (its transfer under way).
    bool Working() const { return running_; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();
    void Closing();

    ProgramState& state_;
    FtpTransfer& ftp_;
    Reporter& reporter_;
    Hooks hooks_;
    std::unique_ptr<AutoDownloadRun> run_;
    QLabel* feedbackLabel_ = nullptr;
    QListWidget* feedbackList_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QListWidget* statusList_ = nullptr;
    QListWidget* commentList_ = nullptr;
    QLabel* filesLabel_ = nullptr;
    QListWidget* downloadedList_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QPushButton* versionBtn_ = nullptr;
    QPushButton* exitBtn_ = nullptr;
    QTimer* logonTimer_ = nullptr;
    QTimer* finishedTimer_ = nullptr;
    bool running_ = false;
    bool finished_ = false;
    bool closed_ = false;
    bool closeWanted_ = false;
    int closeResult_ = 0;
};
