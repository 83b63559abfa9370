/*
 * Lets the user edit the program settings on six tabs and writes them back on OK. The constructor
 * builds and connects the widgets, then loads them from the core settings and the context. County
 * ticks and colour components are edited in working copies, setupCounties_ and workColors_, which
 * StoreSettings copies out just before the dialog is accepted. The alert choice and the restored
 * default colours act at once instead, so Cancel does not undo them. The county list shows one
 * state at a time, and its ticks must be saved to the working copy before the list is refilled.
 */
#include "core/ui/SetupForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/ui/SetupValues.h"

namespace {

// The position in this table and in kZoneNames is the stored TimeZoneCode less 1: "BERMUDA" at
// index 6 is code 7, and the custom zone at index 10 is code 11. Reordering the entries would
// change the meaning of saved settings.
const char* const kZoneCaptions[11] = {
    "ATLANTIC",   "EASTERN (US)", "CENTRAL (US)", "MOUNTAIN (US)",    "PACIFIC (US)",
    "HAWAII",     "BERMUDA",      "Midway Isl.",  "Marshall Islands", "Guam (CST) Chamoru Std Time",
    "Custom Time"};
const char* const kZoneNames[11] = {"OptionAtlanticTime", "OptionEasternTime", "OptionCentralTime",
                                    "OptionMountainTime", "OptionPacificTime", "OptionHawaiiTime",
                                    "OptionBermudaTime",  "OptionMidwayTime",  "OptionMarshallsTime",
                                    "OptionGuamTime",     "OptionCustomTime"};
// One caption for each colour slot, in the order of workColors_ and SlotColor. Slots 5 to 10 are
// the MEOW winds, so "50KT" stands here twice, as slot 3 and as slot 6.
const char* const kSlotCaptions[11] = {"Land", "Water", "34KT", "50KT", "64KT", "35KT",
                                       "50KT", "65KT",  "80KT", "95KT", "110KT"};
// Nine digits for each slot, three for each component in the order red, green, blue, with leading
// zeros kept so that the offsets hold. The green of slot 2 starts at 9 * 2 + 3 * 1 = 21.
const char* const kDefaultColorDigits =
    "180255180200200255120120255255255000255000000160160255255255000255200200255160160255120120255060060";

// Red is in the lowest byte, the reverse of Qt's own QRgb order: 0x00FF8040 gives red 64, green
// 128 and blue 255.
QColor ToQColor(uint32_t legacy)
{
    return QColor(legacy & 0xFF, (legacy >> 8) & 0xFF, (legacy >> 16) & 0xFF);
}

}  // namespace

// Connections are made before the opening values are set, so that setting a value runs the same
// handlers as a click; the alert box at the end relies on this. The widgets must therefore all
// exist before the values are loaded.
SetupForm::SetupForm(CoreState& core, QWidget* parent, SetupContext context)
    : QDialog(parent), core_(core), ctx_(std::move(context))
{
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("Marovane 2000  -  Setup"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SetupTab"));
    const Config2Settings& c2 = core_.Settings.Config2;

    // Time Zone
    auto* zoneTab = new QWidget;
    auto* zoneBox = new QGroupBox(QStringLiteral("Choose Your Time Zone"), zoneTab);
    auto* zoneGrid = new QGridLayout(zoneBox);
    for (int i = 0; i < 11; ++i) {
        auto* o = new QRadioButton(QLatin1String(kZoneCaptions[i]), zoneBox);
        o->setObjectName(QLatin1String(kZoneNames[i]));
        // Six options fill the left column and the other five the right: i = 8 lands in row 2,
        // column 1. Rows 6 and 7 stay free for the custom zone's two boxes.
        zoneGrid->addWidget(o, i % 6, i / 6);
        zoneOptions_.push_back(o);
    }
    customAbbrev_ = new QLineEdit(zoneBox);
    customAbbrev_->setObjectName(QStringLiteral("CustomAbbrevTxt"));
    customOffset_ = new QLineEdit(zoneBox);
    customOffset_->setObjectName(QStringLiteral("CustomOffsetTxt"));
    zoneGrid->addWidget(new QLabel(QStringLiteral("--> 3-Letter Abbreviation"), zoneBox), 6, 0);
    zoneGrid->addWidget(customAbbrev_, 6, 1);
    zoneGrid->addWidget(new QLabel(QStringLiteral("--> Time offset from GMT "), zoneBox), 7, 0);
    zoneGrid->addWidget(customOffset_, 7, 1);
    // Every option gets the same handler, which looks at the custom option and not at its own
    // button. The two boxes therefore follow the custom option whether it is being chosen or left.
    for (QRadioButton* o : zoneOptions_)
        connect(o, &QRadioButton::toggled, this, [this] {
            const bool custom = zoneOptions_[10]->isChecked();
            customAbbrev_->setEnabled(custom);
            customOffset_->setEnabled(custom);
        });
    (new QVBoxLayout(zoneTab))->addWidget(zoneBox);

    // Initial Map
    auto* mapTab = new QWidget;
    auto* mapBox =
        new QGroupBox(QStringLiteral("Select the Initial Map you want displayed when program is run.."), mapTab);
    auto* mapLayout = new QVBoxLayout(mapBox);
    static const char* const kMapCaptions[5] = {
        "Full Extent Map   (re-define using Map main menu)*", "Your Local Map  (re-define using  Map main menu)*",
        "Zoom to Eye (map focuses on current storm location)", "Map you were using when you last exited the program",
        "Zoom Close to Eye (a closer look at storm location)"};
    static const char* const kMapNames[5] = {"FullExtentMapOption", "LocalMapOption", "ZoomToEyeOption",
                                             "LastUsedMapOption", "ZoomCloseToEyeOption"};
    // The index i is the value stored as InitialMapOption, 0 to 4, so the order of both tables
    // above is part of the saved format.
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QLatin1String(kMapCaptions[i]), mapBox);
        o->setObjectName(QLatin1String(kMapNames[i]));
        mapLayout->addWidget(o);
        mapOptions_.push_back(o);
    }
    mapLayout->addWidget(new QLabel(
        QStringLiteral(
            "* Define your custom Local and Full Extent Map with          main menu item Map / Map Defaults..."),
        mapBox));
    (new QVBoxLayout(mapTab))->addWidget(mapBox);

    // Localities
    auto* locTab = new QWidget;
    auto* locLayout = new QGridLayout(locTab);
    auto* note = new QLabel(QStringLiteral(
        "Choose Local COUNTIES/PARISHES of interest to you.  These will be used with the various lists to LIMIT scans "
        "to only those you are interested in - if you select the Local option on the list panel."));
    note->setWordWrap(true);
    locLayout->addWidget(note, 0, 0, 1, 2);
    locLayout->addWidget(new QLabel(QStringLiteral("STATE (Selections)-")), 1, 0);
    auto* countyHeading = new QLabel(ctx_.FacilitiesLoaded ? QStringLiteral("COUNTY/FACILITY-Select")
                                                           : QStringLiteral("COUNTIES/PARISHES - Select"));
    locLayout->addWidget(countyHeading, 1, 1);
    stateList_ = new QListWidget;
    stateList_->setObjectName(QStringLiteral("DefaultStateList"));
    countyList_ = new QListWidget;
    countyList_->setObjectName(QStringLiteral("DefaultCountyList"));
    locLayout->addWidget(stateList_, 2, 0);
    locLayout->addWidget(countyList_, 2, 1);
    auto* markAll = new QPushButton(QStringLiteral("Mark All..."));
    markAll->setObjectName(QStringLiteral("MarkAllCountiesBtn"));
    auto* clearAll = new QPushButton(QStringLiteral("Clear All"));
    clearAll->setObjectName(QStringLiteral("ClearAllCountiesBtn"));
    auto* markRow = new QHBoxLayout;
    markRow->addWidget(markAll);
    markRow->addWidget(clearAll);
    locLayout->addLayout(markRow, 3, 1);
    auto* alertBox = new QGroupBox(QStringLiteral("Select County and  Scenario to alert for.."));
    auto* alertLayout = new QVBoxLayout(alertBox);
    auto* alertBtn = new QPushButton(QStringLiteral("Decision Time Alert Select...."));
    alertBtn->setObjectName(QStringLiteral("AlertBtn"));
    // Without a chooser from the context the button stays grey; ChooseAlert checks for it again
    // before calling.
    alertBtn->setEnabled(static_cast<bool>(ctx_.ChooseAlertLocation));
    alertLabel_ = new QLabel;
    alertLabel_->setTextFormat(Qt::PlainText);  // names from the evacuation files
    alertLabel_->setObjectName(QStringLiteral("AlertLabel"));
    alertCheck_ = new QCheckBox(QStringLiteral("Select NONE"));
    alertCheck_->setObjectName(QStringLiteral("AlertCheck"));
    alertLayout->addWidget(alertBtn);
    alertLayout->addWidget(alertLabel_);
    alertLayout->addWidget(alertCheck_);
    locLayout->addWidget(alertBox, 3, 0);
    // Joins several signals into one refill. A mouse click on another state raises both
    // itemClicked and currentRowChanged, and each start() begins the 100 ms again, so
    // RefillCountyList runs once, after the last of them. Stepping quickly through the states with
    // the keys refills only at the end.
    setupTimer_ = new QTimer(this);
    setupTimer_->setObjectName(QStringLiteral("SetupTimer"));
    setupTimer_->setSingleShot(true);
    setupTimer_->setInterval(100);
    connect(setupTimer_, &QTimer::timeout, this, &SetupForm::RefillCountyList);
    connect(stateList_, &QListWidget::itemClicked, setupTimer_, qOverload<>(&QTimer::start));
    connect(stateList_, &QListWidget::currentRowChanged, setupTimer_, qOverload<>(&QTimer::start));
    // Keeps the number of chosen counties in the state's entry in step with the ticks. It counts
    // the rows now in the county list, so shownStateIdx_ has to name the state those rows belong
    // to.
    auto recount = [this] {
        QListWidgetItem* entry = stateList_->currentItem();
        // The bound also protects the look-up in States: stateSelCounts_ has one element per entry
        // of States, and a single one when there are no states, so then no index from 1 up passes.
        if (!entry || shownStateIdx_ < 1 || shownStateIdx_ >= static_cast<int>(stateSelCounts_.size()))
            return;
        int chosen = 0;
        for (int r = 0; r < countyList_->count(); ++r)
            chosen += countyList_->item(r)->checkState() == Qt::Checked ? 1 : 0;
        stateSelCounts_[shownStateIdx_] = chosen;
        entry->setText(StateEntryText((*ctx_.States)[shownStateIdx_].StateName, chosen));
    };
    connect(countyList_, &QListWidget::itemChanged, this, recount);
    // Each tick that changes raises itemChanged, so recount updates the state's entry without a
    // call from here. Only the counties now listed are marked, not those of other states.
    connect(markAll, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < countyList_->count(); ++r)
            countyList_->item(r)->setCheckState(Qt::Checked);
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < countyList_->count(); ++r)
            countyList_->item(r)->setCheckState(Qt::Unchecked);
    });
    // Only ticking the box acts. It is cleared by choosing a location, and ChooseAlert then sets
    // label and flags itself.
    connect(alertCheck_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            SelectNone();
    });
    connect(alertBtn, &QPushButton::clicked, this, &SetupForm::ChooseAlert);

    // Misc.
    auto* miscTab = new QWidget;
    auto* miscLayout = new QVBoxLayout(miscTab);
    // Builds one row with a caption, a path box and a Browse button, and hands the box back
    // through the last argument so that the constructor can fill it later.
    auto pathFrame = [&](const char* caption, const char* boxName, const char* btnName, QLineEdit** box) {
        auto* frame = new QGroupBox(QLatin1String(caption));
        auto* row = new QHBoxLayout(frame);
        *box = new QLineEdit;
        (*box)->setObjectName(QLatin1String(boxName));
        auto* browse = new QPushButton(QStringLiteral("Browse..."));
        browse->setObjectName(QLatin1String(btnName));
        row->addWidget(*box);
        row->addWidget(browse);
        // The click handler runs long after this call, when the parameter box is gone, so it needs
        // its own copy of the pointer.
        QLineEdit* target = *box;
        connect(browse, &QPushButton::clicked, this, [this, target] {
            // The dialog opens in the folder of the present path; a bare name such as "none" has
            // the path ".", the current folder. Cancel returns an empty name, and the box keeps
            // its text.
            const QString chosen = QFileDialog::getOpenFileName(this, QString(), QFileInfo(target->text()).path());
            if (!chosen.isEmpty())
                target->setText(chosen);
            // The dialog may have moved the current folder: back to the program folder.
            QDir::setCurrent(core_.AppDir);
        });
        miscLayout->addWidget(frame);
    };
    // An empty path leaves the text files and the manual to the desktop's
    // default applications.
    pathFrame("Text Editor program  (empty: the desktop's default text editor)  ", "ViewerTextBox",
              "TextViewerBrowseBtn", &viewerText_);
    pathFrame("Inundation GIS program  ", "GISTextBox", "GISBrowseBtn", &gisText_);
    pathFrame("PDF Viewer program  (empty: the desktop's default PDF viewer)  ", "AcrobatTextBox", "AcrobatBrowseBtn",
              &acrobatText_);
    miscLayout->addWidget(new QLabel(QStringLiteral("The PDF viewer displays the Marovane Manual from the Help menu")));
    miscLayout->addStretch();

    // Internet
    auto* netTab = new QWidget;
    auto* netLayout = new QVBoxLayout(netTab);
    auto* pwBox = new QGroupBox(QStringLiteral("FTP Password"));
    auto* pwLayout = new QVBoxLayout(pwBox);
    pwLayout->addWidget(new QLabel(QStringLiteral("Your e-mail address (used as FTP logon password)")));
    emailText_ = new QLineEdit;
    emailText_->setObjectName(QStringLiteral("EMailAddressText"));
    pwLayout->addWidget(emailText_);
    netLayout->addWidget(pwBox);
    auto* fwBox = new QGroupBox(QStringLiteral("Firewall / Proxy Information  ( optional )"));
    auto* fwLayout = new QGridLayout(fwBox);
    fwLayout->addWidget(new QLabel(QStringLiteral("I am currently:")), 0, 0);
    firewallYes_ = new QRadioButton(QStringLiteral("Behind a firewall"));
    firewallYes_->setObjectName(QStringLiteral("FirewallYesOption"));
    firewallNo_ = new QRadioButton(QStringLiteral("NOT behind a firewall"));
    firewallNo_->setObjectName(QStringLiteral("FirewallNoOption"));
    fwLayout->addWidget(firewallYes_, 0, 1);
    fwLayout->addWidget(firewallNo_, 0, 2);
    fwLayout->addWidget(new QLabel(QStringLiteral("IP Address of your firewall:")), 1, 0);
    firewallIP_ = new QLineEdit;
    firewallIP_->setObjectName(QStringLiteral("FirewallIPAddressText"));
    fwLayout->addWidget(firewallIP_, 1, 1, 1, 2);
    fwLayout->addWidget(new QLabel(QStringLiteral("(Optional)                     Firewall Logon User ID ---->")), 2,
                        0);
    firewallLogon_ = new QLineEdit;
    firewallLogon_->setObjectName(QStringLiteral("FirewallLogonText"));
    fwLayout->addWidget(firewallLogon_, 2, 1, 1, 2);
    auto* fwNote =
        new QLabel(QStringLiteral("When the logon is left blank or none, a default anonymous address is used."));
    fwNote->setWordWrap(true);
    fwLayout->addWidget(fwNote, 3, 0, 1, 3);
    disablePASV_ = new QCheckBox(QStringLiteral(
        "DISABLE Passive Connection - by default, connections are passive  (remote server picks data transmit "
        "port).   You may disable this if there are problems transmitting data through Firewall or Proxy"));
    disablePASV_->setObjectName(QStringLiteral("DisablePASVCheck"));
    fwLayout->addWidget(disablePASV_, 4, 0, 1, 3);
    netLayout->addWidget(fwBox);
    netLayout->addStretch();

    // Colors
    auto* colorTab = new QWidget;
    auto* colorGrid = new QGridLayout(colorTab);
    for (int s = 0; s < 11; ++s) {
        auto* o = new QRadioButton(QLatin1String(kSlotCaptions[s]));
        o->setObjectName(QStringLiteral("Option1(%1)").arg(s));
        auto* sw = new QFrame;
        sw->setFrameShape(QFrame::Box);
        sw->setFixedSize(30, 18);
        sw->setAutoFillBackground(true);
        static const char* const kSwatchNames[11] = {"LandPicture",   "WaterPicture",  "Picture34KT",   "Picture50KT",
                                                     "Picture64KT",   "MEOW35Picture", "MEOW50Picture", "MEOW65Picture",
                                                     "MEOW80Picture", "MEOW95Picture", "MEOW110Picture"};
        sw->setObjectName(QLatin1String(kSwatchNames[s]));
        // Each swatch sits right beside its own option; the room of the page
        // goes to the gaps after the swatches, so that no swatch stands next
        // to the following column's option.
        const int row = s < 5 ? s : s - 4;
        // Slots 0 to 4 fill rows 0 to 4 at the left. The MEOW slots start one row lower, because
        // row 0 of their column holds the heading: slot 7 goes to row 3, column 3, with its swatch
        // in column 4.
        const int col = s < 5 ? 0 : 3;
        colorGrid->addWidget(o, row, col);
        colorGrid->addWidget(sw, row, col + 1, Qt::AlignLeft);
        slotOptions_[s] = o;
        swatches_[s] = sw;
        // clicked and not toggled: FillInColors checks the option itself, which raises toggled but
        // not clicked, so showing a slot does not call SetColorSlot again.
        connect(o, &QRadioButton::clicked, this, [this, s] { SetColorSlot(s); });
    }
    colorGrid->addWidget(new QLabel(QStringLiteral("MEOW Winds:")), 0, 3);
    colorGrid->setColumnStretch(2, 1);
    colorGrid->setColumnStretch(5, 1);
    static const char* const kComponent[3] = {"RED", "GRN", "BLU"};
    static const char* const kCompNames[3] = {"RedText", "GreenText", "BlueText"};
    static const char* const kUpNames[3] = {"RedUpBtn", "GreenUpBtn", "BlueUpBtn"};
    static const char* const kDownNames[3] = {"RedDownBtn", "GreenDownBtn", "BlueDownBtn"};
    for (int c = 0; c < 3; ++c) {
        colorGrid->addWidget(new QLabel(QLatin1String(kComponent[c])), 0, 6 + c);
        auto* up = new QPushButton(QStringLiteral("+"));
        up->setObjectName(QLatin1String(kUpNames[c]));
        // No signal of these boxes is connected. A typed number takes effect when + or - next
        // reads it, and is overwritten when another slot is shown first.
        componentText_[c] = new QLineEdit;
        componentText_[c]->setObjectName(QLatin1String(kCompNames[c]));
        componentText_[c]->setMaximumWidth(50);
        auto* down = new QPushButton(QStringLiteral("-"));
        down->setObjectName(QLatin1String(kDownNames[c]));
        colorGrid->addWidget(up, 1, 6 + c);
        colorGrid->addWidget(componentText_[c], 2, 6 + c);
        colorGrid->addWidget(down, 3, 6 + c);
        connect(up, &QPushButton::clicked, this, [this, c] { StepColor(c, true); });
        connect(down, &QPushButton::clicked, this, [this, c] { StepColor(c, false); });
    }
    colorMixLabel_ = new QLabel;
    colorMixLabel_->setObjectName(QStringLiteral("ColorMixLabel"));
    colorMix_ = new QFrame;
    colorMix_->setObjectName(QStringLiteral("ColorMixPicture"));
    colorMix_->setFrameShape(QFrame::Box);
    colorMix_->setFixedSize(90, 40);
    colorMix_->setAutoFillBackground(true);
    colorGrid->addWidget(colorMixLabel_, 4, 6, 1, 3);
    colorGrid->addWidget(colorMix_, 5, 6, 1, 3);
    auto* restore = new QPushButton(QStringLiteral("&Restore Default Colors"));
    restore->setObjectName(QStringLiteral("RestoreDefaultBtn"));
    colorGrid->addWidget(restore, 6, 6, 1, 3);
    // Loads the defaults into the working components and puts them to use without waiting for OK.
    // ColorTable is left alone, so after Cancel the colours in use are the defaults while the
    // stored table still has the earlier ones.
    connect(restore, &QPushButton::clicked, this, [this] {
        const QString digits = QLatin1String(kDefaultColorDigits);
        std::array<uint32_t, 11> inUse{};
        for (int s = 0; s < 11; ++s) {
            for (int c = 0; c < 3; ++c)
                workColors_[s][c] = static_cast<int16_t>(digits.mid(9 * s + 3 * c, 3).toInt());
            inUse[s] = WorkColor(s);
        }
        // The colours in use change at once; the stored table only on OK.
        core_.Settings.Colors.SlotColor = inUse;
        if (ctx_.SetColorsInUse)
            ctx_.SetColorsInUse(inUse);
        // FillInColors paints only the swatch of colorSlot_, so each slot is made current in turn.
        // Counting down leaves slot 0 as the one selected.
        for (int s = 10; s >= 0; --s) {
            colorSlot_ = s;
            FillInColors();
        }
    });

    tabs_->addTab(zoneTab, QStringLiteral("Time Zone"));
    tabs_->addTab(mapTab, QStringLiteral("Initial Map"));
    tabs_->addTab(locTab, QStringLiteral("Localities"));
    tabs_->addTab(miscTab, QStringLiteral("Misc."));
    tabs_->addTab(netTab, QStringLiteral("Internet "));
    tabs_->addTab(colorTab, QStringLiteral("Colors"));
    // The window opens on the Localities page, which is index 2 in the order of the addTab calls
    // above; a tab added before it would need a new number.
    tabs_->setCurrentIndex(2);

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("SetupOKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("SetupCancBtn"));
    connect(ok, &QPushButton::clicked, this, [this, zoneTab] {
        // An offset config2.dat cannot hold would make the whole file
        // unreadable at the next start (recent files and last storm lost):
        // it is refused here, and the window stays open on it.
        if (zoneOptions_[10]->isChecked() && !IsStorableCustomOffset(customOffset_->text())) {
            tabs_->setCurrentWidget(zoneTab);
            QMessageBox::warning(this, QStringLiteral("Marovane2000"), CustomOffsetRangeMessage());
            customOffset_->setFocus();
            customOffset_->selectAll();
            return;
        }
        // The settings have to be complete before accept, because the caller of exec() acts on
        // them as soon as it returns.
        StoreSettings();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // --- opening values ---
    const int stateCount = ctx_.States ? static_cast<int>(ctx_.States->size()) - 1 : 0;
    // Entry 0 of States is not a state, so the states run from 1 to stateCount and the counts use
    // the same index: 51 entries make 50 states and 51 counters. With no States the vector still
    // gets one element.
    stateSelCounts_.assign(std::max(0, stateCount) + 1, 0);
    // The stored table holds all eleven reds, then the greens, then the blues, while workColors_
    // goes slot by slot: slot 2 has its red at 2, its green at 2 + 11 = 13 and its blue at 24.
    const auto& table = core_.Settings.Colors.ColorTable;
    for (int s = 0; s < 11; ++s)
        for (int c = 0; c < 3; ++c)
            workColors_[s][c] = table[s + 11 * c];
    // A code outside 1 to 11 checks no option, and StoreSettings then leaves that code as it is
    // unless the user picks a zone.
    if (c2.TimeZoneCode >= 1 && c2.TimeZoneCode <= 11)
        zoneOptions_[c2.TimeZoneCode - 1]->setChecked(true);
    // Set here as well as in the toggled handler, since with a code outside the range no option is
    // checked and that handler does not run.
    customAbbrev_->setEnabled(c2.TimeZoneCode == 11);
    customOffset_->setEnabled(c2.TimeZoneCode == 11);
    if (c2.TimeZoneCode == 11) {
        customAbbrev_->setText(c2.UserTZLabel);
        customOffset_->setText(SignedNumText(c2.UserTZOffset));
    }
    if (c2.InitialMapOption >= 0 && c2.InitialMapOption <= 4)
        mapOptions_[c2.InitialMapOption]->setChecked(true);
    // Counties are copied without leaving one out, because the position in setupCounties_ has to
    // equal the position in Counties: StoreSettings writes the choices back by index alone. A
    // chosen county is marked with -1, the others with 0.
    if (ctx_.Counties) {
        for (const CountyRec& c : *ctx_.Counties) {
            setupCounties_.push_back({c.StateIdx, c.CountyName, c.IsLocal, c.CountyCode});
            // A county whose state index has no counter is still copied, but it is not counted.
            if (c.IsLocal == -1 && c.StateIdx >= 1 && c.StateIdx < static_cast<int>(stateSelCounts_.size()))
                ++stateSelCounts_[c.StateIdx];
        }
    }
    for (int i = 1; i <= stateCount; ++i) {
        auto* item = new QListWidgetItem(StateEntryText((*ctx_.States)[i].StateName, stateSelCounts_[i]));
        // The row in the list says nothing about the state once the entries are sorted, so each
        // entry carries its index into States.
        item->setData(Qt::UserRole, i);
        stateList_->addItem(item);
    }
    stateList_->sortItems();
    emailText_->setText(c2.EMailAddress);
    viewerText_->setText(c2.TextEditorPath);
    gisText_->setText(c2.InundationGISPath);
    firewallIP_->setText(core_.Settings.Ftp.FirewallIP);
    firewallLogon_->setText(core_.Settings.FtpFirewall.FirewallLogon);
    acrobatText_->setText(core_.Settings.Config3.AcrobatReaderPath);
    disablePASV_->setChecked(core_.Settings.FtpFirewall.DisablePASV == -1);
    (core_.Settings.Ftp.BehindFirewall == -1 ? firewallYes_ : firewallNo_)->setChecked(true);
    // Paints every swatch once and, by counting down, ends with slot 0 selected and shown in the
    // component boxes.
    for (int s = 10; s >= 0; --s) {
        colorSlot_ = s;
        FillInColors();
    }
    // A missing pointer is treated like a location out of range: both lead to the NONE state.
    const int alertLoc = ctx_.AlertEvacLoc ? *ctx_.AlertEvacLoc : -1;
    if (alertLoc < 0 || alertLoc >= ctx_.EvacLocCount) {
        alertLabel_->setText(QStringLiteral(" NONE selected"));
        // The box starts clear, so this raises toggled and runs SelectNone. A stored location that
        // is out of range is thereby reset to -1 and the alert switched off as soon as the window
        // is built.
        alertCheck_->setChecked(true);  // runs its own action
        // While no location is set the box stays ticked and grey, so the only way out of NONE is
        // to choose a location with the button.
        alertCheck_->setEnabled(false);
    } else {
        alertLabel_->setText(QStringLiteral("currently  ") +
                             (ctx_.EvacLocText ? ctx_.EvacLocText(alertLoc) : QString()));
        alertCheck_->setChecked(false);
        alertCheck_->setEnabled(true);
    }
}

// Packs the slot's working components into the single number that SlotColor holds and ToQColor
// takes apart again.
uint32_t SetupForm::WorkColor(int slot) const
{
    return LegacyRGB(workColors_[slot][0], workColors_[slot][1], workColors_[slot][2], true);
}

// Shows the slot in colorSlot_ everywhere at once: its swatch, the three boxes, its option, the
// label and the large sample. It reads workColors_ and changes none of it, so callers set
// colorSlot_ and the components first.
void SetupForm::FillInColors()
{
    const int s = colorSlot_;
    if (s < 0 || s > 10)
        return;
    QPalette pal;
    pal.setColor(QPalette::Window, ToQColor(WorkColor(s)));
    swatches_[s]->setPalette(pal);
    for (int c = 0; c < 3; ++c)
        componentText_[c]->setText(SignedNumText(workColors_[s][c]));
    slotOptions_[s]->setChecked(true);
    // The suffix tells slots with the same caption apart: slot 3 reads "Color For: 50KT" and slot
    // 6 "Color For: 50KT MEOW".
    colorMixLabel_->setText(QStringLiteral("Color For: ") + QLatin1String(kSlotCaptions[s]) +
                            (s > 4 ? QStringLiteral(" MEOW") : QString()));
    colorMix_->setPalette(pal);
}

void SetupForm::SetColorSlot(int slot)
{
    colorSlot_ = slot;
    FillInColors();
}

// Starts from the number in the box and not from workColors_, so a value typed by hand is taken up
// by the next step. The result goes into the working colours only; SlotColor and ColorTable follow
// in StoreSettings.
void SetupForm::StepColor(int component, bool up)
{
    if (colorSlot_ < 0 || colorSlot_ > 10)
        return;
    const double typed = LegacyVal(componentText_[component]->text());
    const int v = up ? ColorStepUp(typed) : ColorStepDown(typed);
    componentText_[component]->setText(SignedNumText(v));
    workColors_[colorSlot_][component] = static_cast<int16_t>(v);
    FillInColors();
}

// Copies the ticks of the listed counties into setupCounties_, finding each by the index its item
// carries, since sorting has changed the row order. Counties of other states are not in the list
// and keep their earlier choice.
void SetupForm::SaveCountyChoices()
{
    for (int r = 0; r < countyList_->count(); ++r) {
        QListWidgetItem* item = countyList_->item(r);
        const int i = item->data(Qt::UserRole).toInt();
        if (i >= 0 && i < static_cast<int>(setupCounties_.size()))
            setupCounties_[i].Selected = item->checkState() == Qt::Checked ? -1 : 0;
    }
}

// Swaps the listed counties for those of the current state. With no current state, shownStateIdx_
// stays and the same counties are listed again.
void SetupForm::RefillCountyList()
{
    if (QListWidgetItem* entry = stateList_->currentItem())
        shownStateIdx_ = entry->data(Qt::UserRole).toInt();
    // Must come before clear(), which deletes the items and their ticks. That shownStateIdx_
    // already names the new state does no harm, because the old items are matched by their own
    // index.
    SaveCountyChoices();
    // Keeps recount from running on a list that is only partly filled.
    const QSignalBlocker block(countyList_);
    countyList_->clear();
    for (int i = 0; i < static_cast<int>(setupCounties_.size()); ++i) {
        const SetupCounty& sc = setupCounties_[i];
        if (sc.StateIdx != shownStateIdx_)
            continue;
        CountyRec c;
        c.StateIdx = sc.StateIdx;
        c.CountyName = sc.CountyName;
        c.CountyCode = sc.CountyCode;
        const QString text = CountyItemText(c, ctx_.FacilitiesLoaded);
        // A county without an item text is not listed, so Mark All and Clear All do not reach it
        // and its Selected value goes back unchanged on OK.
        if (text.isEmpty())
            continue;
        auto* item = new QListWidgetItem(text);
        // The index into setupCounties_ is what SaveCountyChoices reads back; the sort below makes
        // the row number useless for that.
        item->setData(Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(sc.Selected == -1 ? Qt::Checked : Qt::Unchecked);
        countyList_->addItem(item);
    }
    countyList_->sortItems();
}

// Runs when the NONE box becomes ticked, whether by the user or by setChecked. It writes through
// the context's pointers at once, so the alert stays off even if the window is then cancelled.
// Each pointer and callback is optional.
void SetupForm::SelectNone()
{
    if (ctx_.AlertEvacLoc)
        *ctx_.AlertEvacLoc = -1;
    alertLabel_->setText(QStringLiteral(" NONE selected"));
    alertCheck_->setEnabled(false);
    if (ctx_.AlertEnabled)
        *ctx_.AlertEnabled = 0;
    if (ctx_.CloseAlertWindow)
        ctx_.CloseAlertWindow();
}

// Takes the chooser's answer in three ways: -2 leaves everything as it was, any other value
// outside 0 to EvacLocCount - 1 means no location, and the rest is a location to alert for.
void SetupForm::ChooseAlert()
{
    if (!ctx_.ChooseAlertLocation)
        return;
    const int chosen = ctx_.ChooseAlertLocation();
    if (chosen == -2)
        return;  // cancelled
    if (ctx_.AlertEvacLoc)
        *ctx_.AlertEvacLoc = static_cast<int16_t>(chosen);
    if (chosen < 0 || chosen >= ctx_.EvacLocCount) {
        alertLabel_->setText(QStringLiteral(" NONE specified"));
        if (ctx_.AlertEnabled)
            *ctx_.AlertEnabled = 0;
        // Ticking the box runs SelectNone, which sets the location to -1 and changes the label to
        // " NONE selected". The label written above stays only when the box was ticked already, as
        // setChecked then raises nothing.
        if (!alertCheck_->isChecked())
            alertCheck_->setChecked(true);
        alertCheck_->setEnabled(false);
        return;
    }
    alertLabel_->setText(QStringLiteral("currently  ") + (ctx_.EvacLocText ? ctx_.EvacLocText(chosen) : QString()));
    {
        const QSignalBlocker block(alertCheck_);
        alertCheck_->setChecked(false);
    }
    alertCheck_->setEnabled(true);
    // The flag is -1 for on and 0 for off, as with the other stored yes and no values.
    if (ctx_.AlertEnabled)
        *ctx_.AlertEnabled = -1;
    // The alert's county; none when no county matches, so no earlier county's
    // timing stands in for this location.
    if (ctx_.AlertCountyIdx && ctx_.EvacLocKey && ctx_.Counties && ctx_.States) {
        const auto [stateCode, name] = ctx_.EvacLocKey(chosen);
        *ctx_.AlertCountyIdx = static_cast<int16_t>(AlertCountyIndexFor(*ctx_.Counties, *ctx_.States, stateCode, name));
    }
}

// Moves every page into the settings and the county flags into the context. It does not check the
// custom offset itself: the OK button does so first and does not come here with one that cannot be
// stored.
void SetupForm::StoreSettings()
{
    Config2Settings& c2 = core_.Settings.Config2;
    // Time zone, examined in the order Bermuda, Atlantic, Eastern, ... Custom.
    static const int kOrder[11] = {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    // Code n belongs to option n - 1, so code 7 tests index 6. The options exclude one another, so
    // one match at most is found; with none checked the stored code stays.
    for (int code : kOrder)
        if (zoneOptions_[code - 1]->isChecked())
            c2.TimeZoneCode = static_cast<int16_t>(code);
    if (zoneOptions_[10]->isChecked()) {
        c2.UserTZOffset = CustomOffsetFromText(customOffset_->text());
        c2.UserTZLabel = CustomLabelFromText(customAbbrev_->text());
    } else {
        // Choosing a listed zone clears the custom offset and label, so they have to be typed anew
        // when the user returns to the custom zone.
        c2.UserTZOffset = 0;
        c2.UserTZLabel = QStringLiteral("   ");
    }
    for (int i = 0; i < 5; ++i)
        if (mapOptions_[i]->isChecked())
            c2.InitialMapOption = static_cast<int16_t>(i);
    // The ticks of the state now shown exist only in the list until this call; without it the
    // latest changes would be missing from the loop below.
    SaveCountyChoices();
    if (ctx_.Counties) {
        int16_t count = 0;
        // Pairs the two lists by index and stops at the shorter one, while counting the chosen
        // counties anew for the context.
        for (int i = 0; i < static_cast<int>(ctx_.Counties->size()) && i < static_cast<int>(setupCounties_.size());
             ++i) {
            (*ctx_.Counties)[i].IsLocal = setupCounties_[i].Selected == -1 ? -1 : 0;
            count += (*ctx_.Counties)[i].IsLocal == -1 ? 1 : 0;
        }
        if (ctx_.SelectedCountyCount)
            *ctx_.SelectedCountyCount = count;
    }
    c2.EMailAddress = BoxTextOr(emailText_->text(), QStringLiteral("none"));
    c2.TextEditorPath = BoxTextOr(viewerText_->text(), QStringLiteral("none"));
    c2.InundationGISPath = BoxTextOr(gisText_->text(), QStringLiteral("none"));
    core_.Settings.Config3.AcrobatReaderPath = BoxTextOr(acrobatText_->text(), QStringLiteral("none"));
    const FirewallChoice fw = FirewallFromBoxes(firewallYes_->isChecked(), firewallIP_->text(), firewallLogon_->text());
    core_.Settings.Ftp.BehindFirewall = fw.BehindFirewall;
    core_.Settings.Ftp.FirewallIP = fw.FirewallIP;
    core_.Settings.FtpFirewall.FirewallLogon = fw.FirewallLogon;
    core_.Settings.FtpFirewall.DisablePASV = disablePASV_->isChecked() ? -1 : 0;
    // Colours are kept in two forms that must agree: one packed number per slot in SlotColor, and
    // the separate components in ColorTable at s + 11 * c, the layout the constructor reads.
    // Stepped colours reach either of them only here.
    ColorSettings& colors = core_.Settings.Colors;
    for (int s = 0; s < 11; ++s) {
        colors.SlotColor[s] = WorkColor(s);
        for (int c = 0; c < 3; ++c)
            colors.ColorTable[s + 11 * c] = workColors_[s][c];
    }
}
