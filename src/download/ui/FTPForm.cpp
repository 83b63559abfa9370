/*
 * Runs the download panel: it logs on to the chosen site, lists the server's folder beside the
 * local one, fetches the selected files and, on closing, hands fetched storm and rain files to the
 * rest of the program through hooks. User actions that talk to the server run between BeginAction
 * and EndAction, so one cannot start inside another, and a close asked for meanwhile waits for the
 * end. A timer polls the connection and, from its state, sets the buttons and loggedOn_ and
 * enforces the session limit. The listing methods leave the current folders and the listed sizes
 * in members, which Transfer then uses, so a listing has to come before a transfer.
 */
#include "download/ui/FTPForm.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "download/AutoDownloadRun.h"
#include "download/DownloadReload.h"
#include "download/FetchedFileCheck.h"
#include "download/FtpTransfer.h"
#include "download/ListingLines.h"
#include "download/SiteLogon.h"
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

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    return l;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    return b;
}

void SetBold(QPushButton* b, bool bold)
{
    QFont f = b->font();
    f.setBold(bold);
    b->setFont(f);
}

// Indexed by basin number less one, since basins count from 1: basin 3 reads entry 2, CENTRAL
// PACIFIC.
const char* const kBasinCaptions[5] = {"ATLANTIC", "EAST PACIFIC", "CENTRAL PACIFIC", "WEST PACIFIC", "SOUTH PACIFIC"};

const QString kCautionOn =
    QStringLiteral("(5 min.limit) Please avoid unnecessary downloads/directory scans around advisory update times");

// A path shown above a list: lower case, blanks trimmed, the last 35
// characters after ".." when longer.
QString ShortPath(const QString& path)
{
    // A path of 40 characters comes out as 37, the two dots and the last 35. The result is for
    // display only; requests use the full path in its own letter case.
    const QString p = path.trimmed().toLower();
    return p.size() > 35 ? QStringLiteral("..") + p.right(35) : p;
}

// A Unix server opens its listing with "total <blocks>"; that line is no
// file and must not stop the listing as a short closing line does.
bool IsListingTotal(const QString& line)
{
    // "total 123" has 9 characters and is caught here. "total 1234" has 10, which is long enough
    // not to count as a closing line, so it needs no exception and goes through the ordinary
    // steps.
    const QString t = line.trimmed();
    return t.startsWith(QLatin1String("total "), Qt::CaseInsensitive) && t.size() < 10;
}

}  // namespace

// Builds the controls, sets them from the program state and connects the signals. It does not log
// on: the user does that with the Log On button. ftp, state and reporter are kept by reference and
// must outlive the panel.
FTPForm::FTPForm(QWidget* owner, ProgramState& state, FtpTransfer& ftp, Reporter& reporter, Hooks hooks)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      ftp_(ftp),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setModal(true);
    setObjectName(QStringLiteral("FTPForm"));
    setWindowTitle(QStringLiteral("MAROVANE 2000      Internet Download (by FTP)"));
    setFixedSize(Px(10200), Px(7500));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    feedbackLabel_ =
        AddLabel(this, "FeedbackLabel", QStringLiteral("Server Feedback from :"), Twips(120, 60, 6000, 225));
    feedbackList_ = new QListWidget(this);
    feedbackList_->setObjectName(QStringLiteral("FeedbackList"));
    feedbackList_->setGeometry(Twips(120, 300, 9960, 900));

    label2_ = AddLabel(this, "Label2", QStringLiteral("Files at Internet site :"), Twips(120, 1260, 2400, 225));
    serverPathLabel_ = AddLabel(this, "ServerPathLabel", QString(), Twips(2520, 1260, 2400, 225));
    remoteList_ = new QListWidget(this);
    remoteList_->setObjectName(QStringLiteral("RemoteDirList"));
    remoteList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    remoteList_->setFont(fixed);
    remoteList_->setGeometry(Twips(120, 1500, 4800, 3600));
    remoteDescLabel_ = AddLabel(this, "RemoteFileDescripLabel", QString(), Twips(120, 5130, 4800, 225));

    // The caption takes one line in a wider font; the folder's path follows it.
    AddLabel(this, "Label3", QStringLiteral("Files on LOCAL Computer in directory :"), Twips(5280, 1260, 2900, 225));
    localPathLabel_ = AddLabel(this, "LocalPathLabel", QString(), Twips(8200, 1260, 1900, 225));
    localList_ = new QListWidget(this);
    localList_->setObjectName(QStringLiteral("LocalDirList"));
    localList_->setFont(fixed);
    localList_->setGeometry(Twips(5280, 1500, 4800, 3600));
    localDescLabel_ = AddLabel(this, "LocalFileDescripLabel", QString(), Twips(5280, 5130, 4800, 225));

    auto* frame1 = new QGroupBox(QStringLiteral("Marovane site  -  "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(Twips(120, 5430, 1800, 600));
    siteOption_[0] = new QRadioButton(QStringLiteral("Main"), frame1);
    siteOption_[0]->setGeometry(Twips(120, 270, 780, 255));
    siteOption_[1] = new QRadioButton(QStringLiteral("ALT"), frame1);
    siteOption_[1]->setGeometry(Twips(960, 270, 780, 255));

    basinFrame_ = new QGroupBox(QStringLiteral("Basin - "), this);
    basinFrame_->setObjectName(QStringLiteral("BasinFrame"));
    basinFrame_->setGeometry(Twips(2040, 5430, 3000, 1920));
    const char* basinNames[5] = {"Atlantic", "East Pacific", "Central Pacific", "West Pacific", "South Pacific"};
    for (int i = 0; i < 5; ++i) {
        basinOption_[i] = new QRadioButton(QLatin1String(basinNames[i]), basinFrame_);
        basinOption_[i]->setObjectName(QStringLiteral("BasinOption(%1)").arg(i));
        basinOption_[i]->setGeometry(Twips(120, 270 + i * 315, 2700, 255));
    }

    fileDirFrame_ = new QGroupBox(QStringLiteral(" File Directory displayed ...."), this);
    fileDirFrame_->setObjectName(QStringLiteral("FileDirFrame"));
    fileDirFrame_->setGeometry(Twips(5160, 5430, 2700, 1290));
    dataDirBtn_ = AddButton(fileDirFrame_, "DataDirBtn", QStringLiteral("D&ata Files"), Twips(120, 270, 2460, 300));
    textDirBtn_ = AddButton(fileDirFrame_, "TextDirBtn", QStringLiteral("&Text Files"), Twips(120, 600, 2460, 300));
    rainDirBtn_ = AddButton(fileDirFrame_, "RainDirBtn", QStringLiteral("&Other Files"), Twips(120, 930, 2460, 300));

    connectBtn_ = AddButton(this, "ConnectBtn", QStringLiteral("&Log On"), Twips(120, 6120, 1800, 420));
    transferBtn_ = AddButton(this, "TransferBtn", QStringLiteral("&Download --->"), Twips(8000, 5460, 2080, 420));
    exitBtn_ = AddButton(this, "ExitBtn", QStringLiteral("E&xit"), Twips(8000, 6900, 2080, 420));
    cautionLabel_ = AddLabel(this, "CautionLabel",
                             QStringLiteral("Note: Please avoid unnecessary downloads/directory scans around "
                                            "scheduled advisory update times ...."),
                             Twips(5160, 6780, 2760, 600));
    progressHdrLabel_ = AddLabel(this, "ProgressHdrLabel", QString(), Twips(8000, 5940, 2080, 225));
    progressLabel_ = AddLabel(this, "ProgressLabel", QString(), Twips(8000, 6180, 2080, 450));

    autoLogonTimer_ = new QTimer(this);
    autoLogonTimer_->setObjectName(QStringLiteral("AutoLogonTimer"));
    autoLogonTimer_->setSingleShot(true);
    autoLogonTimer_->setInterval(1000);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // The connection state is polled a few times a second; the session
    // limit counts whole seconds.
    timer1_->setInterval(200);

    // The callback captures this, so it has to be taken back before the panel goes; the destructor
    // does that.
    ftp_.SetLog([this](const QString& line) { Log(line); });
    sessionClock_.start();

    // Opening.
    transferBtn_->setEnabled(false);
    dataDirBtn_->setEnabled(false);
    textDirBtn_->setEnabled(false);
    rainDirBtn_->setEnabled(false);
    siteOption_[state_.download.UseMainSite == -1 ? 0 : 1]->setChecked(true);
    // Keeps the basin that was active on opening. The user may change basins in the panel, and
    // Closing passes this first value to ShowStormOfBasin along with the basin of the fetched
    // file.
    loadBasin_ = state_.core.ActiveBasin;
    if (loadBasin_ >= 1 && loadBasin_ <= kBasinCount) {
        basinOption_[loadBasin_ - 1]->setChecked(true);
        SetCaptionsOfBasin();
    }
    // Paired with the call with false at the end of Closing.
    if (hooks_.SetDownloadButtons)
        hooks_.SetDownloadButtons(true);

    // The one-shot timer only delays the start of the polling by its one second. Until the first
    // poll loggedOn_ stays unset, so the folder buttons remain disabled even if the connection is
    // already up.
    connect(autoLogonTimer_, &QTimer::timeout, this, [this] { timer1_->start(); });
    connect(timer1_, &QTimer::timeout, this, [this] { PollConnection(); });
    connect(connectBtn_, &QPushButton::clicked, this, [this] { DoConnect(); });
    connect(dataDirBtn_, &QPushButton::clicked, this, [this] { DoDataDir(); });
    connect(textDirBtn_, &QPushButton::clicked, this, [this] { DoTextDir(); });
    connect(rainDirBtn_, &QPushButton::clicked, this, [this] { DoOtherDir(); });
    connect(transferBtn_, &QPushButton::clicked, this, [this] { Transfer(); });
    connect(exitBtn_, &QPushButton::clicked, this, [this] { accept(); });
    for (int i = 0; i < 5; ++i)
        connect(basinOption_[i], &QRadioButton::clicked, this, [this, i] { ChangeBasin(i); });
    for (int i = 0; i < 2; ++i)
        connect(siteOption_[i], &QRadioButton::clicked, this, [this, i] { ChangeSite(i); });
    // The Download button is enabled by a click on a row and not by the listing itself, and only
    // while the panel counts as logged on.
    connect(remoteList_, &QListWidget::itemClicked, this, [this] {
        if (loggedOn_ && !addingListItem_)
            transferBtn_->setEnabled(true);
    });
    autoLogonTimer_->start();
}

// The transfer object lives on after the panel; an empty function in place of the callback keeps
// it from calling into a destroyed window.
FTPForm::~FTPForm()
{
    ftp_.SetLog({});
}

// Gives whole seconds, from clock_ when one is set and otherwise from the panel's own elapsed
// timer, where 1999 ms reads as 1. Only differences between two calls have a meaning.
qint64 FTPForm::Now() const
{
    return clock_ ? clock_() : sessionClock_.elapsed() / 1000;
}

QLabel* FTPForm::Label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

QPushButton* FTPForm::Button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

// Rebuilds the list from log_ on each call, so the window shows just what AddTextToLogList leaves
// there. Making the last row current scrolls the newest line into view.
void FTPForm::Log(const QString& text)
{
    AddTextToLogList(log_, text);
    feedbackList_->clear();
    feedbackList_->addItems(log_);
    if (feedbackList_->count() > 0)
        feedbackList_->setCurrentRow(feedbackList_->count() - 1);
}

// Leaves the captions as they are when the active basin is outside the table, which also keeps b -
// 1 a valid index.
void FTPForm::SetCaptionsOfBasin()
{
    const int b = state_.core.ActiveBasin;
    if (b < 1 || b > kBasinCount)
        return;
    basinFrame_->setTitle(QStringLiteral("Basin - ") + QLatin1String(kBasinCaptions[b - 1]));
    fileDirFrame_->setTitle(QLatin1String(kBasinCaptions[b - 1]) + QStringLiteral(" File Directory.."));
}

// Text and data folders depend on the active basin, while the other files share one folder for all
// basins. The text and rain paths get a closing slash here.
QString FTPForm::LocalFolder(ListKind kind) const
{
    const QString& app = state_.core.AppDir;
    const int b = state_.core.ActiveBasin;
    switch (kind) {
        case ListKind::Data:
            return BasinDataDir(app, b);
        case ListKind::Text:
            return ResolveAppPath(app, BasinTextFolderName(b)) + QLatin1Char('/');
        case ListKind::Other:
            return ResolveAppPath(app, QStringLiteral("rain")) + QLatin1Char('/');
    }
    return QString();
}

// Takes the panel for one action, or returns false if another is running or the panel is closed or
// about to close. Message boxes and transfers can let events through, so a second click may arrive
// in the middle of an action. Each true result must be matched by one EndAction, or the panel
// would refuse every later action and could not close.
bool FTPForm::BeginAction()
{
    if (acting_ || closed_ || closeWanted_)
        return false;
    acting_ = true;
    return true;
}

// Carries out a close that was put off: done now finds acting_ clear and goes all the way through.
// Callers make this their last step because the panel may be closed when it returns.
void FTPForm::EndAction()
{
    acting_ = false;
    if (closeWanted_)
        done(closeResult_);
}

// One button serves both ways: without a connection it logs on and lists the data folder, with one
// it logs off. The caption of the button and loggedOn_ are not touched here; PollConnection
// changes them at its next turn after the action.
void FTPForm::DoConnect()
{
    if (connectBusy_ || !BeginAction())
        return;
    connectBusy_ = true;
    ProgramSettings& s = state_.core.Settings;
    FillLogonDefaults(s, false);
    const int site = state_.download.UseMainSite;
    const FtpLogon logon = BuildLogon(s, site);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    feedbackLabel_->setText(FeedbackCaption(s, site));
    label2_->setText(site == -1 ? QStringLiteral("Files at MAIN Internet site :")
                                : QStringLiteral("Files at ALTERNATE Internet site :"));
    if (!ftp_.IsConnected()) {
        QString error;
        // An empty host counts as a failed logon without a connection being tried. error is then
        // empty as well, so the log gets no line and only the message appears.
        if (logon.Host.isEmpty() || !ftp_.Connect(logon, &error)) {
            if (!error.isEmpty())
                Log(QStringLiteral("Async Error: ") + error);
            // The wait cursor goes before the message, so that the user does not answer a dialog
            // under an hourglass. Qt keeps override cursors on a stack, so each way out of this
            // method must restore exactly once.
            QApplication::restoreOverrideCursor();
            // A logon ended by closing the panel is no failure to report.
            if (!closeWanted_)
                reporter_.Message(PanelConnectFailedMessage());
            connectBusy_ = false;
            EndAction();
            return;
        }
        Log(QStringLiteral("action completed"));
    } else {
        ftp_.Disconnect();
        Log(QStringLiteral("action completed"));
    }
    // Asks for the connection state again instead of relying on the branch taken: after a logoff
    // it is false and the listing is skipped.
    if (ftp_.IsConnected())
        LogonListing();
    QApplication::restoreOverrideCursor();
    connectBusy_ = false;
    EndAction();
}

// Changes to curRemoteDir_ and fills the remote list and listedSizes_ from the server's raw lines.
// The caller sets curRemoteDir_ first. If the connection is gone after the folder change, nothing
// is requested and the list stays empty. markStorms adds the marking of the latest storm files and
// the scroll to the current year.
void FTPForm::ListRemote(bool markStorms)
{
    listingStopped_ = false;
    QString error;
    ftp_.ChangeDir(curRemoteDir_, &error);
    remoteList_->clear();
    // The sizes belong to one folder. Left from the folder before, they could be compared with a
    // different file of the same name.
    listedSizes_.clear();
    QStringList raw;
    if (ftp_.IsConnected())
        ftp_.List(&raw, &error);
    // A listing far longer than any real site's is cut, and the user told
    // so: the lines beyond would hold the panel up, and no one picks from
    // them.
    if (raw.size() > FtpTransfer::kMaxListingLines) {
        raw.erase(raw.begin() + FtpTransfer::kMaxListingLines, raw.end());
        Log(QStringLiteral("The server listed more than %1 files: only the first %1 are shown")
                .arg(FtpTransfer::kMaxListingLines));
    }
    QStringList lines;
    for (const QString& l : raw) {
        if (IsListingTotal(l))
            continue;
        // A line of fewer than 10 characters, blanks at the ends not counted, closes the listing:
        // it and the lines after it are dropped. An empty line does this too. The total line has
        // to be tested first, or a listing that opens with it would come out empty.
        if (l.trimmed().size() < 10)
            listingStopped_ = true;
        if (listingStopped_)
            continue;
        const QString item = RemoteDirItem(l);
        // The folder's own entries are nothing to download.
        const QString name = PanelNamesOfLine(item).LocalName;
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        // "../x" or "sub/x" would be offered as "x" and fetched from this
        // folder: only a plain name is a file of this folder.
        const QString listed = ListingLineName(l);
        if (!item.isEmpty() && !IsPlainFileName(listed)) {
            if (listed != QLatin1String(".") && listed != QLatin1String(".."))
                Log(QStringLiteral("Refused file name from the server: ") + listed);
            continue;
        }
        lines.append(item);
        // The key is the name as the server wrote it, because Transfer looks the size up by the
        // remote name. A line without a readable size gets no entry, and its file is then fetched
        // without a size to compare.
        if (const std::optional<int64_t> size = ListingLineSize(l))
            listedSizes_.insert(listed, *size);
    }
    // Marking works on the lines before they become list rows, so the rows carry the marks from
    // the start.
    if (markStorms)
        MarkLatestRemoteFiles(lines, QStringLiteral("stm"));
    addingListItem_ = true;
    remoteList_->addItems(lines);
    addingListItem_ = false;
    // Scrolling needs at least one row, as an empty list has no item to scroll to.
    if (markStorms && remoteList_->count() > 0) {
        const int top = YearScrollTop(lines, QDate::currentDate().year());
        remoteList_->scrollToItem(remoteList_->item(top), QAbstractItemView::PositionAtTop);
    }
}

// Lists curLocalDir_ afresh from the disk, after a listing and again after a transfer, so new
// files show up. With no files the scroll is skipped.
void FTPForm::FillLocal()
{
    localList_->clear();
    const QStringList lines = LocalDirLines(curLocalDir_);
    localList_->addItems(lines);
    if (!lines.isEmpty()) {
        const int top = YearScrollTop(lines, QDate::currentDate().year());
        localList_->scrollToItem(localList_->item(top), QAbstractItemView::PositionAtTop);
    }
}

// Takes the counts from the two list widgets, so both lists have to be filled before this is
// called.
void FTPForm::SetDescriptions(const QString& remoteText, const QString& localText)
{
    remoteDescLabel_->setText(remoteText + QStringLiteral(" (") + QString::number(remoteList_->count()) +
                              QStringLiteral(" files)"));
    localDescLabel_->setText(localText + QStringLiteral(" (") + QString::number(localList_->count()) +
                             QStringLiteral(" files)"));
}

// The first listing after a logon, run inside DoConnect's action. It shows the data files of the
// active basin and starts the session time.
void FTPForm::LogonListing()
{
    const int b = state_.core.ActiveBasin;
    // When no remote folder is known for this site and basin, both folders keep their earlier
    // values, so the remote and local sides change together or not at all.
    if (auto dir = RemoteFolder(state_.core.Settings, state_.download.UseMainSite, RemoteKind::Data, b)) {
        curRemoteDir_ = *dir;
        curLocalDir_ = LocalFolder(ListKind::Data);
    }
    ListRemote(true);
    FillLocal();
    serverPathLabel_->setText(ShortPath(curRemoteDir_));
    localPathLabel_->setText(ShortPath(curLocalDir_));
    const QString desc = QStringLiteral("Marovane data files..name / size / date");
    SetDescriptions(desc, desc);
    // Set while the action still holds the poll back, so PollConnection cannot measure a new
    // session against the start of an old one.
    sessionStartSecs_ = Now();
    cautionLabel_->setText(kCautionOn);
}

// Shared by the three folder buttons. It needs loggedOn_, so a call while logged off does nothing.
// The folders it stores are the ones Transfer fetches from and writes to, and the remote and local
// lists must therefore be refreshed together.
void FTPForm::Listing(ListKind kind)
{
    bool* busy = kind == ListKind::Data ? &dataListBusy_ : kind == ListKind::Text ? &textListBusy_ : &otherListBusy_;
    if (!loggedOn_ || *busy || !BeginAction())
        return;
    const bool hourglass = kind != ListKind::Other;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    *busy = true;
    remoteList_->clear();
    const int b = state_.core.ActiveBasin;
    const RemoteKind rk = kind == ListKind::Data   ? RemoteKind::Data
                          : kind == ListKind::Text ? RemoteKind::Text
                                                   : RemoteKind::Other;
    if (auto dir = RemoteFolder(state_.core.Settings, state_.download.UseMainSite, rk, b)) {
        curRemoteDir_ = *dir;
        curLocalDir_ = LocalFolder(kind);
    }
    // The bold caption shows which folder is on display; setting all three each time clears the
    // earlier one.
    SetBold(dataDirBtn_, kind == ListKind::Data);
    SetBold(textDirBtn_, kind == ListKind::Text);
    SetBold(rainDirBtn_, kind == ListKind::Other);
    // Only storm data files are marked and scrolled to the current year; text and other files keep
    // the plain order of the listing.
    ListRemote(kind == ListKind::Data);
    FillLocal();
    serverPathLabel_->setText(curRemoteDir_);
    localPathLabel_->setText(curLocalDir_);
    switch (kind) {
        case ListKind::Data:
            SetDescriptions(QStringLiteral("Marovane data files..name / size / date"),
                            QStringLiteral("Marovane data files..name / size / date"));
            break;
        case ListKind::Text:
            SetDescriptions(QStringLiteral("Advisory Text files..name/size/date"),
                            QStringLiteral("Advisory Text files..name / size / date"));
            break;
        case ListKind::Other:
            SetDescriptions(QStringLiteral("Other files..name/size/date"),
                            QStringLiteral("Other files..name / size / date"));
            break;
    }
    *busy = false;
    // Remembered for ChangeBasin, which repeats this kind of listing for the new basin. The logon
    // listing does not set it.
    shownList_ = static_cast<int>(kind);
    if (hourglass)
        QApplication::restoreOverrideCursor();
    EndAction();
}

void FTPForm::DoDataDir()
{
    Listing(ListKind::Data);
}

void FTPForm::DoTextDir()
{
    Listing(ListKind::Text);
}

void FTPForm::DoOtherDir()
{
    Listing(ListKind::Other);
}

// index counts from 0 and basins from 1, so button 2 gives basin 3. Choosing the basin that is
// already active does nothing, which saves a needless directory scan.
void FTPForm::ChangeBasin(int index)
{
    const int basin = index + 1;
    if (basin == state_.core.ActiveBasin)
        return;
    // The folder being listed or fetched from stays the basin's until the
    // action is over.
    if (acting_) {
        // The click has already moved the mark, so it is put back on the basin still in use.
        // setChecked does not emit clicked and cannot start this method again.
        if (state_.core.ActiveBasin >= 1 && state_.core.ActiveBasin <= kBasinCount)
            basinOption_[state_.core.ActiveBasin - 1]->setChecked(true);
        return;
    }
    // The new basin is stored before the hook and the listing run, since LocalFolder, the captions
    // and the remote folder all read it from the state.
    state_.core.ActiveBasin = basin;
    if (hooks_.ApplyBasin)
        hooks_.ApplyBasin();
    SetCaptionsOfBasin();
    if (shownList_ == 1)
        DoDataDir();
    else if (shownList_ == 2)
        DoTextDir();
}

// The site buttons are mapped to the stored setting, -1 for the main site and 0 for the other.
// During an action the mark goes back to the site in use, just as with the basins.
void FTPForm::ChangeSite(int index)
{
    const int16_t wanted = index == 0 ? -1 : 0;
    if (state_.download.UseMainSite == wanted)
        return;
    if (acting_) {
        siteOption_[state_.download.UseMainSite == -1 ? 0 : 1]->setChecked(true);
        return;
    }
    // The connection belongs to the old site, so it is dropped before the setting changes. No new
    // logon follows: the user presses Log On, and until then the next poll disables the folder
    // buttons.
    if (ftp_.IsConnected())
        ftp_.Disconnect();
    state_.download.UseMainSite = wanted;
}

void FTPForm::PollConnection()
{
    // The transfer reads as logged off while it works; the state is looked
    // at again once the action is over.
    if (acting_)
        return;
    const bool connected = ftp_.IsConnected();
    // Buttons and captions are touched only when the state changes, not at every poll. This keeps
    // a Download button enabled by a click from being reset five times a second.
    if (connected && !loggedOn_) {
        connectBtn_->setText(QStringLiteral("&Log Off"));
        dataDirBtn_->setEnabled(true);
        textDirBtn_->setEnabled(true);
        rainDirBtn_->setEnabled(true);
        loggedOn_ = true;
        cautionLabel_->setText(kCautionOn);
    } else if (!connected && loggedOn_) {
        connectBtn_->setText(QStringLiteral("&Log On"));
        dataDirBtn_->setEnabled(false);
        textDirBtn_->setEnabled(false);
        rainDirBtn_->setEnabled(false);
        transferBtn_->setEnabled(false);
        loggedOn_ = false;
        cautionLabel_->setText(
            QStringLiteral("(Not connected..) Please avoid unnecessary downloads/directory scans "
                           "around advisory update times"));
    }
    if (!connected)
        return;
    // The session clock runs on from the logon listing, midnight or not.
    const qint64 elapsed = Now() - sessionStartSecs_;
    // The countdown fills the last minute: at 59 seconds before the limit it shows 59, and at the
    // limit itself 0. The session ends one second later, when elapsed is greater than the limit.
    if (elapsed > kSessionLimitSecs - 60)
        cautionLabel_->setText(QStringLiteral("Time left this session : ") +
                               QString::number(kSessionLimitSecs - elapsed) + QStringLiteral(" seconds..."));
    if (elapsed > kSessionLimitSecs) {
        // The connection is dropped before the message is shown. A poll that runs while the
        // message is open then finds no connection and returns before this test, so the user is
        // told once.
        ftp_.Disconnect();
        reporter_.Message(QStringLiteral("Sorry..time limit for this session has expired") + QChar(13),
                          MsgIcon::Exclamation);
    }
}

// Fetches the selected rows one after another into the current local folder. A refused or failed
// file is reported and the loop goes on to the next; only a close request ends it early. What has
// to follow a fetch is noted in flags: traffic and tide files are dealt with at the end of this
// method, storm and rain files when the panel closes.
void FTPForm::Transfer()
{
    state_.history.OverlayListStale = -1;
    if (hooks_.SwitchOverlayListsOff)
        hooks_.SwitchOverlayListsOff();
    if (transferBusy_ || !BeginAction())
        return;
    transferBusy_ = true;
    const QChar cr(13);
    // Every file that came counts, not only the last one.
    bool trafficFetched = false;
    bool tideAnomaliesFetched = false;
    for (int row = 0; row < remoteList_->count(); ++row) {
        QListWidgetItem* item = remoteList_->item(row);
        if (!item->isSelected())
            continue;
        // The row text is all that is kept of a listed file, so the names are read back from it.
        // The remote name goes into the request, the local one names the file on disk.
        const PanelFileNames names = PanelNamesOfLine(item->text());
        curFileName_ = names.LocalName;
        // A name from the server's listing becomes a local file only when it
        // names a file right inside the folder.
        if (!IsPlainFileName(names.LocalName) || !IsPlainFileName(names.RemoteName)) {
            reporter_.Message(QStringLiteral("The file name ") + names.LocalName +
                              QStringLiteral(" listed by the server cannot be used on this system") + cr +
                              QStringLiteral("and was not downloaded."));
            continue;
        }
        // The tests below ignore letter case through this copy; the file itself keeps the name it
        // was given.
        const QString upper = names.LocalName.toUpper();
        QString folder = curLocalDir_;
        if (upper.contains(QLatin1String(".TRF")))
            folder = ResolveAppPath(state_.core.AppDir, QStringLiteral("etis")) + QLatin1Char('/');
        else if (upper.contains(QLatin1String(".TID")))
            folder = ResolveAppPath(state_.core.AppDir, QStringLiteral("tides")) + QLatin1Char('/');
        // An existing copy of another letter case is the file replaced.
        const QString local = ResolveAppPath(folder, names.LocalName);
        // Creates the folder if it is missing, with any parents, so a first download into etis or
        // tides has a place to go.
        QDir().mkpath(folder);
        QString error;
        const auto listed = listedSizes_.constFind(names.RemoteName);
        // A fetched file replaces the old copy only once it reads as one, and
        // has the size the listing gave.
        const FetchOutcome outcome = FetchChecked(
            ftp_, curRemoteDir_ + names.RemoteName, local,
            [this](int64_t bytes) {
                // The count is kept in a member because the line shown after the fetch needs it
                // once this callback is gone. The callback never stops a transfer itself; a close
                // does that through ftp_.Cancel in done.
                bytesTransferred_ = bytes;
                progressHdrLabel_->setText(QStringLiteral("Download   ") + curFileName_);
                progressLabel_->setText(QStringLiteral("Progress : ") + QString::number(bytes) +
                                        QStringLiteral(" Bytes"));
                return true;
            },
            &error, listed != listedSizes_.constEnd() ? std::optional<int64_t>(*listed) : std::nullopt);
        // Closing the panel ended the fetch: the files after it are not asked for.
        if (closeWanted_)
            break;
        if (outcome == FetchOutcome::Refused) {
            Log(QStringLiteral("Refused: ") + error);
            reporter_.Message(RefusedFetchMessage(local, error, QFileInfo::exists(local)), MsgIcon::Exclamation);
        } else if (outcome == FetchOutcome::Failed) {
            if (!error.isEmpty())
                Log(QStringLiteral("Async Error: ") + error);
            // The file and the reason close the message: a full disk or a
            // folder without rights reads as what it is.
            reporter_.Message(
                QStringLiteral("An error occurred in downloading the file. Note: if this repeats, and your local") +
                cr + QStringLiteral("system is on a network, the user may not have been given rights to") + cr +
                QStringLiteral("write or overwrite certain files...or the destination directory shown") + cr +
                QStringLiteral("at the top of the panel may not exist..see your local network administrator") + cr +
                QDir::toNativeSeparators(local) + (error.isEmpty() ? QString() : QStringLiteral(" - ") + error));
        } else {
            Log(QStringLiteral("action completed"));
            if (upper.contains(QLatin1String("LATEST.QPF"))) {
                qpfFetched_ = true;
                // Clearing the loaded mark tells the program that the data it holds is no longer
                // the newest. This happens as soon as the file is in place, while the loading
                // waits for Closing.
                state_.hydro.QPFLoaded = 0;
            }
            if (upper.contains(QLatin1String("LATEST.RFO")))
                state_.hydro.RFOLoaded = 0;
            if (upper.contains(QLatin1String("LATEST.TRF")))
                trafficFetched = true;
            if (upper.endsWith(QLatin1String("TIDEAN.CFG")))
                tideAnomaliesFetched = true;
            if (upper.contains(QLatin1String("STM"))) {
                // Each storm file overwrites these fields, so with several selected the last one
                // fetched is the one opened on closing. The basin is stored too, since the user
                // may move to another one before leaving the panel.
                fetchedStormPath_ = local;
                stormFileFetched_ = true;
                fetchedStormName_ = names.LocalName;
                fetchedStormBasin_ = state_.core.ActiveBasin;
            }
        }
        progressLabel_->setText(QStringLiteral("Transfered : ") + QString::number(bytesTransferred_) +
                                QStringLiteral(" Bytes"));
    }
    // The new files are on disk now, so the local list is read again before the search below. It
    // lists curLocalDir_, not the etis or tides folder a file may have been sent to.
    FillLocal();
    const QString key = curFileName_.toUpper();
    for (int i = 0; !key.isEmpty() && i < localList_->count(); ++i)
        if (localList_->item(i)->text().contains(key)) {
            // Scrolls so that the file stands tenth from the top: found in row 14, row 5 comes
            // first. For rows 0 to 8 the difference is negative and the list starts at row 0.
            localList_->scrollToItem(localList_->item(std::max(0, i - 9)), QAbstractItemView::PositionAtTop);
            break;
        }
    // Run once after the loop, however many files came, and also after a close request, so a file
    // already fetched is not ignored.
    if (tideAnomaliesFetched && hooks_.TideAnomaliesFetched)
        hooks_.TideAnomaliesFetched();
    if (trafficFetched) {
        if (hooks_.TrafficFileFetched)
            hooks_.TrafficFileFetched();
        state_.traffic.ETISPlotOn = 0;
        if (hooks_.PlotStormOnMap)
            hooks_.PlotStormOnMap();
    }
    transferBusy_ = false;
    EndAction();
}

// In Qt the Exit button, the Escape key and the window's close button all end here, through accept
// or reject. This makes it the one place where a close can be put off or the final work done.
void FTPForm::done(int result)
{
    // A close while the transfer works ends the action; the panel closes
    // once the action has returned.
    if (acting_) {
        closeWanted_ = true;
        closeResult_ = result;
        // Asks the transfer to stop, so the running action comes back soon; EndAction then calls
        // this method again with the stored result.
        ftp_.Cancel();
        return;
    }
    // The final work runs once even if done is called again. Both timers stop first, so no poll
    // can fall into the hooks that Closing calls.
    if (!closed_) {
        closed_ = true;
        autoLogonTimer_->stop();
        timer1_->stop();
        Closing();
    }
    QDialog::done(result);
}

// Logs off and then passes on what was fetched, the storm file before the rain data. It runs with
// no action in progress, since done holds it back until then.
void FTPForm::Closing()
{
    if (ftp_.IsConnected())
        ftp_.Disconnect();
    CoreState& core = state_.core;
    // The hook is called only if a storm file came, and its result decides the rest: if the file
    // does not load, the recent files and the active basin stay as they are.
    if (stormFileFetched_ && hooks_.LoadStormFile && hooks_.LoadStormFile(fetchedStormPath_)) {
        // Advisory records count from 1, so the first one is AdvyRecs[1]. Without any advisory the
        // storm name is empty.
        const QString stormName = core.AdvyCount >= 1 ? core.AdvyRecs[1].StormName : QString();
        PanelRecentFilesAfterFetch(core.Settings.Config2.RecentFiles, fetchedStormName_, fetchedStormBasin_, stormName);
        // Returns to the basin the file came from. If it was fetched in basin 1 and the user then
        // looked at basin 2, the program goes back to 1, the basin of the storm now loaded.
        core.ActiveBasin = fetchedStormBasin_;
        if (hooks_.ShowStormOfBasin)
            hooks_.ShowStormOfBasin(fetchedStormBasin_, loadBasin_);
    }
    if (qpfFetched_ && hooks_.LoadFetchedRain)
        hooks_.LoadFetchedRain();
    // Comes last, after the hooks that load and show the new data, and runs whether or not
    // anything was fetched.
    if (hooks_.SetDownloadButtons)
        hooks_.SetDownloadButtons(false);
}
