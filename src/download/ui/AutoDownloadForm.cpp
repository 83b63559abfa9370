/*
 * Shows a modal window that carries out one automatic download and then acts on the line the user
 * picked. The constructor starts a one-second timer whose tick calls RunDownload; while the run
 * works, its Changed hook calls Refresh, which copies the run's texts into the widgets. After a
 * run that got through, a second timer waits for the connection to end and then starts the version
 * check. Closing goes through done(), which puts the close off while running_ is set and otherwise
 * calls Closing() once.
 */
#include "download/ui/AutoDownloadForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "download/DownloadReload.h"
#include "download/FtpTransfer.h"
#include "state/ProgramState.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& r, bool bold = false)
{
    // The parent owns the label and deletes it with the window, so callers keep a pointer only
    // when they change the text later.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QListWidget* AddList(QWidget* parent, const char* name, const QRect& r)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    return l;
}

void Fill(QListWidget* list, const QStringList& lines, bool selectLast = false)
{
    // An unchanged list is left alone. Refresh runs often, and rebuilding each time would disturb
    // the user's selection and scroll position.
    if (list->count() == lines.size()) {
        bool same = true;
        for (int i = 0; i < lines.size() && same; ++i)
            same = list->item(i)->text() == lines[i];
        if (same)
            return;
    }
    // The selection is restored by row number, not by text, so it stays on the same line only as
    // long as lines are added at the end. A row past the new end is not restored.
    const int keep = list->currentRow();
    list->clear();
    list->addItems(lines);
    if (selectLast && !lines.isEmpty()) {
        list->setCurrentRow(lines.size() - 1);
        list->scrollToBottom();
    } else if (keep >= 0 && keep < lines.size()) {
        list->setCurrentRow(keep);
    }
}

}  // namespace

AutoDownloadForm::AutoDownloadForm(QWidget* owner, ProgramState& state, FtpTransfer& ftp, Reporter& reporter,
                                   Hooks hooks)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      ftp_(ftp),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Auto-Download"));
    setObjectName(QStringLiteral("AutoDownloadForm"));
    // The size is fixed because the widgets are placed at absolute positions, with no layout to
    // move them.
    setFixedSize(Px(7485), Px(6255));

    AddLabel(this, "Label1",
             QStringLiteral("This routine uses your Download Profile                             (  File  |  "
                            "Internet Download  |  Download Profile Setup... )"),
             Twips(105, 90, 4110, 435));
    versionLabel_ = AddLabel(this, "ProgramVersionLabel", QStringLiteral("A Later Marovane Version Is Available!"),
                             Twips(4590, 90, 2835, 225));
    // Stays hidden until Refresh sees that the run has found another version.
    versionLabel_->hide();
    versionBtn_ = new QPushButton(QStringLiteral("Details...."), this);
    versionBtn_->setObjectName(QStringLiteral("ProgramVersionBtn"));
    versionBtn_->setGeometry(Twips(5520, 330, 1095, 255));
    versionBtn_->hide();
    feedbackLabel_ =
        AddLabel(this, "FeedbackLabel", QStringLiteral("  Server Feedback -"), Twips(105, 690, 4830, 225), true);
    feedbackList_ = AddList(this, "FeedbackList", Twips(105, 930, 7260, 450));
    statusLabel_ = AddLabel(this, "StatusLabel", QStringLiteral(" Tropical Cyclone  Status Report"),
                            Twips(105, 1500, 5895, 225), true);
    statusList_ = AddList(this, "StatusReportList", Twips(105, 1710, 7260, 840));
    AddLabel(this, "Label3", QStringLiteral("  System Download Comments ( for files not downloaded)"),
             Twips(135, 2670, 4155, 195));
    commentList_ = AddList(this, "CommentList", Twips(90, 2895, 7260, 645));
    auto* editBtn = new QPushButton(QStringLiteral("Download Profile..."), this);
    editBtn->setObjectName(QStringLiteral("EditProfileBtn"));
    editBtn->setGeometry(Twips(5805, 3615, 1545, 285));
    filesLabel_ = AddLabel(this, "FilesDownloadedLabel",
                           QStringLiteral("  Files Downloaded to your system using Download Profile ..."),
                           Twips(105, 3750, 5475, 225), true);
    AddLabel(this, "Label5",
             QStringLiteral("You may select a TEXT product in  box below then view it using the View button "
                            "below...      If more than one DATA plot file is shown you may select one that plots "
                            "upon Exit."),
             Twips(210, 3960, 6525, 435));
    downloadedList_ = AddList(this, "DownloadedList", Twips(105, 4380, 7260, 1035));
    auto* viewBtn = new QPushButton(QStringLiteral("&View Text"), this);
    viewBtn->setObjectName(QStringLiteral("ViewTextBtn"));
    viewBtn->setGeometry(Twips(105, 5640, 1170, 435));
    AddLabel(this, "Label2",
             QStringLiteral("Note: Only ACTIVE or RECENT products  will be down - loaded with this auto-download "
                            "routine.  To download old or dated products RIGHT-click on toolbar DATA button..."),
             Twips(1680, 5535, 4425, 660));
    exitBtn_ = new QPushButton(QStringLiteral("E&xit"), this);
    exitBtn_->setObjectName(QStringLiteral("ExitBtn"));
    exitBtn_->setGeometry(Twips(6405, 5640, 960, 435));

    logonTimer_ = new QTimer(this);
    logonTimer_->setObjectName(QStringLiteral("AutoLogonTimer"));
    // Fires once, and only when the event loop is running, so the download cannot begin inside the
    // constructor.
    logonTimer_->setSingleShot(true);
    logonTimer_->setInterval(1000);
    finishedTimer_ = new QTimer(this);
    finishedTimer_->setObjectName(QStringLiteral("FinishedDownloadingTimer"));
    // Not single-shot: it ticks every second until CheckConnectionEnd or done() stops it.
    finishedTimer_->setInterval(1000);

    // Loading: every window variable starts afresh with the run.
    // The tide anomaly files of the configured tide states come with a full run.
    const QStringList tideStates(state_.hydro.tides.TideStateCodes.begin(), state_.hydro.tides.TideStateCodes.end());
    // Has to exist before a timer or button can fire, since Refresh, ViewText and Closing use run_
    // without a null test.
    run_ = std::make_unique<AutoDownloadRun>(state_, ftp_, reporter_, OnlineCheckKind::None, false, tideStates);
    AutoDownloadRun::Hooks rh;
    rh.TrafficFileFetched = hooks_.TrafficFileFetched;
    rh.TideAnomaliesFetched = hooks_.TideAnomaliesFetched;
    rh.PlotStormOnMap = hooks_.PlotStormOnMap;
    // The transfer works off the window's thread in the program, so the
    // window handles its events (paints, clicks, keys) while it waits.
    rh.Changed = [this] { Refresh(); };
    run_->SetHooks(std::move(rh));

    connect(logonTimer_, &QTimer::timeout, this, [this] { RunDownload(); });
    connect(finishedTimer_, &QTimer::timeout, this, [this] { CheckConnectionEnd(); });
    // accept() and reject() both end in the virtual done(), so the Exit button, Esc and the title
    // bar's close button get the same treatment during a run.
    connect(exitBtn_, &QPushButton::clicked, this, [this] { accept(); });
    connect(viewBtn, &QPushButton::clicked, this, [this] { ViewText(); });
    connect(versionBtn_, &QPushButton::clicked, this, [this] { ShowVersionDetails(); });
    connect(editBtn, &QPushButton::clicked, this, [this] { EditProfile(); });

    logonTimer_->start();
    // Paired with the call with false at the end of Closing(). Hooks may be unset, so each is
    // tested before it is called.
    if (hooks_.SetDownloadButtons)
        hooks_.SetDownloadButtons(true);
}

// Defined here, where AutoDownloadRun is a complete type, as deleting it through a unique_ptr
// requires.
AutoDownloadForm::~AutoDownloadForm() = default;

void AutoDownloadForm::Refresh()
{
    const AutoDownloadRun& r = *run_;
    // Until the run has a caption the label keeps the text given in the constructor.
    if (!r.FeedbackCaption.isEmpty())
        feedbackLabel_->setText(r.FeedbackCaption);
    // The feedback list follows its last line; the other lists keep the user's row.
    Fill(feedbackList_, r.FeedbackList, true);
    statusLabel_->setText(r.StatusCaption);
    Fill(statusList_, r.StatusReportList);
    Fill(commentList_, r.CommentList);
    Fill(downloadedList_, r.DownloadedList);
    filesLabel_->setText(r.FilesDownloadedCaption);
    if (r.LaterVersionFound) {
        versionLabel_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        versionLabel_->show();
        versionBtn_->show();
    }
}

void AutoDownloadForm::RunDownload()
{
    logonTimer_->stop();
    // Events are handled while the run waits, so this slot could be entered again or find the
    // window closed already.
    if (running_ || closed_)
        return;
    // From here until the run returns, done() only records a close and cancels.
    running_ = true;
    if (hooks_.SwitchOverlayListsOff)
        hooks_.SwitchOverlayListsOff();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AutoDownloadRun::Outcome out = run_->Run();
    // Override cursors are stacked, so each one set needs one restore, made here before any of the
    // returns below.
    QApplication::restoreOverrideCursor();
    // Must be cleared before the done() calls below; otherwise they would just note another close
    // and the window would stay open.
    running_ = false;
    Refresh();
    // Closed while it ran: the run was cancelled and the window closes now.
    if (closeWanted_) {
        done(closeResult_);
        return;
    }
    switch (out) {
        case AutoDownloadRun::Outcome::RetryOtherSite:
            // The opener shows the window again for the other site.
            done(QDialog::Rejected);
            return;
        case AutoDownloadRun::Outcome::NotConnected:
            // The window stays open with its messages. The second timer is not started, so no
            // version check follows.
            return;
        case AutoDownloadRun::Outcome::Finished:
        case AutoDownloadRun::Outcome::CheckDone:
            finishedTimer_->start();
            return;
    }
}

void AutoDownloadForm::CheckConnectionEnd()
{
    // Still connected: leave the timer running and look again at the next tick.
    if (ftp_.IsConnected())
        return;
    // Stopped first, so that no later tick repeats the version check.
    finishedTimer_->stop();
    run_->CheckForLatestVersion();
    finished_ = true;
    Refresh();
}

void AutoDownloadForm::ViewText()
{
    // The row doubles as the index handed to PathOfLine, which works because Refresh fills this
    // list line for line from the run's DownloadedList.
    const int row = downloadedList_->currentRow();
    QListWidgetItem* item = downloadedList_->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (row < 0 || !item || !item->isSelected()) {
        reporter_.Message(QStringLiteral("To view text, you need to select a TEXT item from the bottom box"));
        return;
    }
    // The match is case-sensitive; the line itself has to hold TEXT in capitals.
    if (!item->text().contains(QLatin1String("TEXT"))) {
        reporter_.Message(QStringLiteral("You need to select a TEXT item to view"));
        return;
    }
    const QString path = run_->PathOfLine(row);
    // A line without a path takes the same way out as an unreadable file; the message then shows
    // the line's text in place of the path.
    auto bytes = path.isEmpty() ? std::nullopt : ReadFileBytes(path);
    if (!bytes) {
        reporter_.Message(QStringLiteral("there was an error loading ") + (path.isEmpty() ? item->text() : path));
        return;
    }
    QString text = DecodeWindows1252(*bytes);
    // Pairs go first. If lone CRs were replaced before them, each CR LF would turn into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The hook returns true when it has shown the text; false or no hook leads to the plain window
    // below.
    if (hooks_.ShowText && hooks_.ShowText(text))
        return;
    // A build without the advisory viewer shows the text in a plain window.
    QDialog viewer(this);
    viewer.setWindowTitle(QStringLiteral(" Advisory Text Viewer "));
    auto* layout = new QVBoxLayout(&viewer);
    auto* edit = new QPlainTextEdit(&viewer);
    edit->setObjectName(QStringLiteral("AdvisoryText"));
    edit->setReadOnly(true);
    edit->setFont(QFont(QStringLiteral("Liberation Mono")));
    edit->setPlainText(text);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &viewer);
    // The Close button has the reject role, so it arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
    layout->addWidget(buttons);
    viewer.resize(640, 480);
    // Blocks until the viewer is closed. The viewer is a local object and takes its child widgets
    // with it.
    viewer.exec();
}

void AutoDownloadForm::ShowVersionDetails()
{
    if (!run_->LaterVersionFound)
        return;
    reporter_.Message(VersionDetailsMessage(RunningProgramVersion(), run_->Announced));
}

void AutoDownloadForm::EditProfile()
{
    if (hooks_.ShowProfileSetup)
        hooks_.ShowProfileSetup();
    // The new profile serves the next run; this one closes.
    accept();
}

void AutoDownloadForm::keyPressEvent(QKeyEvent* event)
{
    // Without a help hook F1 goes to QDialog like any other key.
    if (event->key() == Qt::Key_F1 && hooks_.ShowHelp) {
        hooks_.ShowHelp(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void AutoDownloadForm::done(int result)
{
    // A close while the run works ends its transfer; the window closes as
    // soon as the run has returned.
    if (running_) {
        // RunDownload looks at this flag after the run returns and calls done() again with the
        // stored result. If several closes are asked for, the last result counts.
        closeWanted_ = true;
        closeResult_ = result;
        run_->Cancel();
        return;
    }
    if (!closed_) {
        // Set before Closing(), whose hooks may open other windows, so that a second call of
        // done() cannot run it twice.
        closed_ = true;
        logonTimer_->stop();
        finishedTimer_->stop();
        Closing();
    }
    QDialog::done(result);
}

// Ends the connection, reloads a storm, opens the picked product and last gives the download
// buttons back. The widgets and run_ are still alive here because QDialog::done follows
// afterwards.
void AutoDownloadForm::Closing()
{
    if (ftp_.IsConnected())
        ftp_.Disconnect();
    const AutoDownloadRun& r = *run_;
    QListWidgetItem* item = downloadedList_->currentItem();
    const bool picked = item && item->isSelected();
    const QString pickedText = picked ? item->text() : QString();
    // The first line with the picked text is the one whose path counts.
    int pickedRow = -1;
    // With nothing picked the row stays -1 and the text empty; both are still passed on, since a
    // fetched storm may be reloaded without a choice.
    if (picked)
        for (int i = 0; i < downloadedList_->count(); ++i)
            if (downloadedList_->item(i)->text() == pickedText) {
                pickedRow = i;
                break;
            }
    CoreState& core = state_.core;
    if (auto path = AutoStormToReload(r.StormFileFetched, r.PathOfLine(pickedRow), r.StormToReload,
                                      core.Settings.Config2.RecentFiles)) {
        // No loader hook counts as not loaded, which leaves the recent files and the shown basin
        // as they were.
        const bool loaded = hooks_.LoadStormFile ? hooks_.LoadStormFile(*path) : false;
        if (loaded) {
            const int basin = BasinOfDataPath(*path, core.ActiveBasin);
            // Read after the load, so the name belongs to the storm just loaded. The records are
            // used from index 1, and the count is tested first because there may be none.
            const QString stormName = core.AdvyCount >= 1 ? core.AdvyRecs[1].StormName : QString();
            AutoRecentFilesAfterReload(core.Settings.Config2.RecentFiles, *path, basin, stormName);
            if (hooks_.ShowStormOfBasin)
                hooks_.ShowStormOfBasin(basin);
        }
    }
    // Worked out from the picked line's text alone, whether or not a storm was loaded above.
    const ChosenProducts products = ProductsOfLine(pickedText);
    if (products.Rain && hooks_.ShowRainDay1)
        hooks_.ShowRainDay1();
    if (products.FloodOutlook && hooks_.ShowFloodOutlook)
        hooks_.ShowFloodOutlook();
    if (products.Traffic && hooks_.ShowTrafficForecast)
        hooks_.ShowTrafficForecast();
    if (hooks_.SetDownloadButtons)
        hooks_.SetDownloadButtons(false);
}
