/*
 * Builds the manual entry window and moves advisory data between its boxes and the storm file.
 * Opening it or choosing a file fills the lists, and LoadAdvyIntoBoxes then looks up the text of
 * the number list in core_.EditAdvys, stores the hit in core_.ActiveAdvy and shows that record.
 * Typed values stay in the widgets until ClickSave hands them over as text, while east/west,
 * warning and probability changes to an existing advisory go straight into EditAdvys. The flags in
 * entry_ say what was changed or confirmed, and the handlers of the file, number and date lists do
 * nothing while listsLoading_ is set.
 */
#include "entry/ui/ManualEntryForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/ui/FormTwips.h"
#include "entry/EntryState.h"
#include "entry/ManualAdvySave.h"
#include "entry/NewStormFile.h"
#include "entry/ui/EntryBox.h"
#include "entry/ui/MergeForm.h"
#include "entry/ui/NewStormForm.h"
#include "entry/ui/ProbabilitiesForm.h"
#include "entry/ui/WarnForm.h"

namespace {
// Layout numbers below stay in twips and become pixels only through this helper and TwipRect.
int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}
// Top edges of the rows in the position and wind range frames, indexed by the same row number as
// the boxes. A table with fewer entries than kEntryRows would still compile and put the last rows
// at 0.
constexpr int kRowTops[kEntryRows] = {600, 1005, 1410, 1815, 2220, 2610, 3000, 3390};
// The wind column has its own tops because rows 1 to 4 sit 15 twips higher than in the other
// frames, for example 990 against 1005.
constexpr int kWindTops[kEntryRows] = {600, 990, 1395, 1800, 2205, 2610, 3000, 3390};
// Forecast hour of each row, with row 0 as the advisory itself. The step grows from 12 to 24 hours
// after row 4, so an hour can't be worked out as row times 12.
constexpr int kRowHours[kEntryRows] = {0, 12, 24, 36, 48, 72, 96, 120};

// Tool tip of a forecast row: row 3 with "Latitude" gives "36 Hr Forecast Latitude". Row 0 is no
// forecast and gets an empty text, so the callers supply their own wording for it.
QString TipOf(const char* what, int row)
{
    if (row == 0)
        return QString();
    return QString::number(kRowHours[row]) + QStringLiteral(" Hr Forecast ") + QLatin1String(what);
}
}  // namespace

// BuildControls has to run before Load, which writes into the widgets it creates. The working copy
// is therefore set up on construction, before the window is shown.
ManualEntryForm::ManualEntryForm(QWidget* parent, CoreState& core, EntryState& entry, const QString& forecastAgency,
                                 Reporter& reporter, Hooks hooks)
    : QDialog(parent), core_(core), entry_(entry), reporter_(reporter), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("ManualEntryForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    // The width equals the left edge of the FcstAdvy button made in BuildControls. A wider window
    // would bring that button into view.
    setFixedSize(Px(10260), Px(6810));
    setWindowTitle(ManualEntryCaption(forecastAgency));
    BuildControls();
    Load();
}

ManualEntryForm::~ManualEntryForm() = default;

// Creates the widgets as children of the window or of its frames, so Qt deletes them with their
// parent. Positions inside a frame count from that frame's corner. The lists stay empty here,
// because Load and the methods it calls fill them.
void ManualEntryForm::BuildControls()
{
    auto* advyFrame = new QGroupBox(this);
    advyFrame->setGeometry(TwipRect(120, 0, 10005, 1005));
    auto label = [](QWidget* parent, const QString& text, QRect r, bool bold = false) {
        auto* l = new QLabel(text, parent);
        // Storm names come from files: never read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    label(advyFrame, QStringLiteral("NHC Advisory Name and Number"), TwipRect(1920, 150, 2400, 225));
    label(advyFrame, QStringLiteral("ZULU ( Z ) Time of Issuance of Advisory"), TwipRect(4830, 150, 4400, 225));
    label(advyFrame, QStringLiteral("Disk Filename:"), TwipRect(270, 390, 1485, 225));
    label(advyFrame, QStringLiteral("StormName"), TwipRect(1920, 390, 1305, 225));
    label(advyFrame, QStringLiteral("Advisory#"), TwipRect(3270, 390, 900, 225));
    label(advyFrame, QStringLiteral("Year"), TwipRect(4830, 390, 825, 225));
    label(advyFrame, QStringLiteral("Month"), TwipRect(5820, 390, 735, 225));
    label(advyFrame, QStringLiteral("Date"), TwipRect(6690, 390, 585, 225));
    label(advyFrame, QStringLiteral("Time Issued ( <<= scheduled )"), TwipRect(7380, 390, 2400, 225));

    auto combo = [&](const char* name, QRect r, const char* tip, bool editable = false) {
        auto* c = new QComboBox(advyFrame);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(r);
        c->setToolTip(QLatin1String(tip));
        c->setEditable(editable);
        return c;
    };
    filenameCombo_ = combo("FilenameCombo", TwipRect(270, 600, 1485, 315), "Storm filename on disk");
    stormNameLabel_ = label(advyFrame, QString(), TwipRect(1920, 660, 1305, 225), true);
    stormNameLabel_->setObjectName(QStringLiteral("StormNameLabel"));
    numberCombo_ = combo("AdvyNumberCombo", TwipRect(3270, 600, 705, 315),
                         "NHC Advisory # - Type new number to add an advisory", true);
    // Without this, Enter would add the typed text as a row of its own. Rows must match the
    // advisories one to one, because Load finds a row by counting from AdvyCount.
    numberCombo_->setInsertPolicy(QComboBox::NoInsert);
    // A typed number is taken as typed, never completed to a listed one.
    numberCombo_->setCompleter(nullptr);
    yearCombo_ = combo("AdvyYearCombo", TwipRect(4830, 600, 825, 315), "Year of Advisory");
    monthCombo_ = combo("AdvyMonthCombo", TwipRect(5820, 600, 735, 315), "Month of Issuance (Z)");
    dayCombo_ = combo("AdvyDateCombo", TwipRect(6690, 600, 585, 315), "Date of Issuance (Z)");
    timeCombo_ = combo("AdvyTimeCombo", TwipRect(7380, 600, 1905, 315), "ZULU Time of Issuance");

    auto* posFrame = new QGroupBox(QStringLiteral("Eye Positions "), this);
    posFrame->setGeometry(TwipRect(120, 1080, 2475, 4485));
    label(posFrame, QStringLiteral("Valid Time       Lat.    Lon.   "), TwipRect(120, 300, 2300, 225));
    static const char* const kRowLabelNames[kEntryRows] = {"InitPositLabel", "Fcst12HrLabel", "Fcst24HrLabel",
                                                           "Fcst36HrLabel",  "Fcst48HrLabel", "Fcst72HrLabel",
                                                           "Fcst96HrLabel",  "Fcst120HrLabel"};
    // Makes one entry box and ties it to the window. The pair of family and index given here is
    // what Box() and MoveFocus later use to find it, so it must match the array slot the box is
    // stored in.
    auto box = [&](QWidget* parent, BoxFamily f, int i, QRect r, const QString& tip) {
        auto* b = new EntryBox({f, i}, parent);
        b->setGeometry(r);
        b->setToolTip(tip);
        // Flags in entry_ use -1 for yes and 0 for no, so test them against 0. textChanged also
        // fires for text set by code, which is why LoadAdvyIntoBoxes clears this flag after
        // filling the boxes.
        connect(b, &QLineEdit::textChanged, this, [this] { entry_.ManualEntryDirty = -1; });
        connect(b, &EntryBox::ArrowPressed, this, [this, b](bool down) { MoveFocus(b, down); });
        return b;
    };
    for (int k = 0; k < kEntryRows; ++k) {
        rowLabels_[k] = label(posFrame, QString(), TwipRect(120, kRowTops[k] + 60, 800, 225), true);
        rowLabels_[k]->setObjectName(QLatin1String(kRowLabelNames[k]));
        lat_[k] = box(posFrame, BoxFamily::Lat, k, TwipRect(930, kRowTops[k], 465, 345),
                      k == 0 ? QStringLiteral("Latitude at time of advisory") : TipOf("Latitude", k));
        lon_[k] = box(posFrame, BoxFamily::Lon, k, TwipRect(1440, kRowTops[k], 585, 345),
                      k == 0 ? QStringLiteral("Longitude at time of advisory") : TipOf("Longitude", k));
        auto* ew = new QPushButton(QStringLiteral("W"), posFrame);
        ew->setObjectName(QStringLiteral("EastWestBtn(%1)").arg(k));
        ew->setGeometry(TwipRect(2100, kRowTops[k] + 30, 285, 285));
        // Keeps the focus in the entry boxes: Tab skips the button and a click on it doesn't pull
        // the cursor out of the box being typed in.
        ew->setFocusPolicy(Qt::NoFocus);
        connect(ew, &QPushButton::clicked, this, [this, k] { ClickEastWest(k); });
        eastWestBtns_[k] = ew;
    }
    press_ = box(posFrame, BoxFamily::Press, 0, TwipRect(1440, 3870, 585, 345),
                 QStringLiteral("Central Pressure at time of advisory"));
    label(posFrame, QStringLiteral("Central Pressure in millibars (MB)"), TwipRect(60, 3840, 1350, 450))
        ->setWordWrap(true);

    auto* windFrame = new QGroupBox(QStringLiteral("MaxWind *"), this);
    windFrame->setGeometry(TwipRect(2640, 1080, 1005, 4485));
    label(windFrame, QStringLiteral("  Knots"), TwipRect(120, 300, 800, 225));
    for (int k = 0; k < kEntryRows; ++k)
        wind_[k] = box(windFrame, BoxFamily::MaxWind, k, TwipRect(210, kWindTops[k], 525, 345),
                       k == 0 ? QStringLiteral("Max Sustained Wind at time of advisory") : TipOf("Max Wind", k));
    label(windFrame, QStringLiteral("* Sustained    (not gusts)"), TwipRect(60, 3800, 900, 450))->setWordWrap(true);

    // Builds one frame of range boxes and stores them through the boxes reference. Columns follow
    // the heading, so q = 0 is NE and q = 3 is NW. RadiusBox(q, r) serves both as the array slot
    // and as the index in the box's id, and the two must stay equal for Box() to work.
    auto radiusFrame = [&](const char* title, const char* heading, int left, BoxFamily f,
                           std::array<EntryBox*, kRadiusBoxes>& boxes) {
        auto* fr = new QGroupBox(QLatin1String(title), this);
        fr->setGeometry(TwipRect(left, 1080, 2115, 4485));
        label(fr, QLatin1String(heading), TwipRect(120, 300, 1900, 225));
        static constexpr int kColumns[4] = {120, 600, 1080, 1560};
        for (int q = 0; q < 4; ++q)
            for (int r = 0; r < kRadiusRows; ++r)
                boxes[RadiusBox(q, r)] = box(fr, f, RadiusBox(q, r), TwipRect(kColumns[q], kRowTops[r], 405, 345),
                                             r == 0 ? QStringLiteral("Range at time of Advisory") : TipOf("Range", r));
        return fr;
    };
    // The 34 and 64 knot frames are kept in variables because further controls are placed in them
    // below: the latitude note in the first, two buttons in the second.
    QGroupBox* f34 = radiusFrame("34Kt Wind Range (n.m.)", "NE     SE      SW     NW", 3660, BoxFamily::Range34, r34_);
    radiusFrame("50Kt Wind Range (n.m.)", "NE    SE     SW     NW", 5820, BoxFamily::Range50, r50_);
    QGroupBox* f64 = radiusFrame("64Kt Wind Range (n.m.)", "NE     SE     SW     NW", 8010, BoxFamily::Range64, r64_);
    westPacLabel_ = label(f34, QStringLiteral("*NOTE - Latitudes are in degrees South for S.Pacific"),
                          TwipRect(210, 3750, 1755, 585), true);
    westPacLabel_->setObjectName(QStringLiteral("WestPacLabel"));
    westPacLabel_->setWordWrap(true);

    auto button = [&](QWidget* parent, const char* name, const QString& text, QRect r, auto fn) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        // Enter in a box must never press a button (Delete File among them).
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    button(f64, "ProbsBtn", QStringLiteral("&Probabilities..."), TwipRect(180, 3780, 1425, 285), [this] {
        ClickProbabilities();
    })->setToolTip(QStringLiteral("(Optional) Enter NHC Strike Probabilties"));
    button(f64, "WarningsBtn", QStringLiteral("&Warnings..."), TwipRect(180, 4140, 1395, 255), [this] {
        ClickWarnings();
    })->setToolTip(QStringLiteral("(Optional) Enter NHC Warnings/Watches"));

    auto* fileFrame = new QGroupBox(QStringLiteral("File Options :"), this);
    fileFrame->setGeometry(TwipRect(60, 5580, 4035, 1095));
    button(fileFrame, "NewStormBtn", QStringLiteral("Create &New Storm "), TwipRect(90, 300, 1995, 345),
           [this] { ClickNewStorm(); });
    button(fileFrame, "MergeBtn", QStringLiteral("Merge Depression File..."), TwipRect(90, 720, 1995, 315),
           [this] { ClickMerge(); });
    button(fileFrame, "DeleteAdvyBtn", QStringLiteral("Delete\nAdvisory"), TwipRect(2220, 300, 855, 705),
           [this] { ClickDeleteAdvy(); });
    button(fileFrame, "DeleteFileBtn", QStringLiteral("Delete\nFile"), TwipRect(3240, 300, 645, 705),
           [this] { ClickDeleteFile(); });

    auto* editFrame = new QGroupBox(QStringLiteral("Input Boxes - Edit Options"), this);
    editFrame->setGeometry(TwipRect(4170, 5580, 3135, 1095));
    button(editFrame, "ClearBoxesBtn", QStringLiteral("Clear &Boxes"), TwipRect(150, 300, 1380, 345),
           [this] { ClickClearBoxes(); });
    restoreBtn_ = button(editFrame, "RestoreBoxesBtn", QStringLiteral("&Restore Boxes"), TwipRect(1620, 300, 1380, 345),
                         [this] { ClickRestoreBoxes(); });
    fillOutBtn_ = button(editFrame, "FillOutBoxesBtn", QStringLiteral("&Fill Rest of Blank Boxes with Last"),
                         TwipRect(150, 720, 2850, 315), [this] { ClickFillOutBoxes(); });

    button(this, "CancelBtn", QStringLiteral("&Cancel/Exit"), TwipRect(7560, 5970, 1035, 705),
           [this] { ClickCancel(); });
    button(this, "SaveBtn", QStringLiteral("&SAVE Data "), TwipRect(8730, 5970, 1035, 705), [this] { ClickSave(); });
    // Outside the visible area: only its access key Alt+A reaches it.
    button(this, "FcstAdvy", QStringLiteral("&A"), TwipRect(10260, 6540, 465, 375), [this] { ClickTextProducts(); });

    // activated fires only when the user picks an entry, not when code calls setCurrentIndex. Code
    // that changes the file therefore goes through SelectFile, which calls FileChosen itself.
    connect(filenameCombo_, qOverload<int>(&QComboBox::activated), this, [this](int) { FileChosen(); });
    // Fires on each keystroke, so typing 12 looks up 1 first and then 12, and the boxes are loaded
    // again each time.
    connect(numberCombo_, &QComboBox::editTextChanged, this, [this](const QString&) { NumberChanged(); });
    // Covers picking the entry that is already shown, where the text doesn't change and
    // editTextChanged stays silent. Picking another entry may run NumberChanged twice, which only
    // loads the same record again.
    connect(numberCombo_, qOverload<int>(&QComboBox::activated), this, [this](int) { NumberChanged(); });
    connect(yearCombo_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseYear(i); });
    connect(monthCombo_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseMonth(i); });
    connect(dayCombo_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseDay(i); });
    connect(timeCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { SetFcstTimeLabels(); });
}

// Finds the widget for a box id, or null when the index is out of range for its family. Loops over
// AllBoxes() use the result without a test, so each id that list yields must be covered here. The
// pressure family has one box and ignores the index.
EntryBox* ManualEntryForm::Box(BoxId id) const
{
    const int i = id.Index;
    switch (id.Family) {
        case BoxFamily::Lat:
            return i >= 0 && i < kEntryRows ? lat_[i] : nullptr;
        case BoxFamily::Lon:
            return i >= 0 && i < kEntryRows ? lon_[i] : nullptr;
        case BoxFamily::MaxWind:
            return i >= 0 && i < kEntryRows ? wind_[i] : nullptr;
        case BoxFamily::Range34:
            return i >= 0 && i < kRadiusBoxes ? r34_[i] : nullptr;
        case BoxFamily::Range50:
            return i >= 0 && i < kRadiusBoxes ? r50_[i] : nullptr;
        case BoxFamily::Range64:
            return i >= 0 && i < kRadiusBoxes ? r64_[i] : nullptr;
        case BoxFamily::Press:
            return press_;
    }
    return nullptr;
}

// Copies the texts out of the widgets into a plain value, which the box commands and the save can
// change without touching the window. SetBoxTexts is the way back.
EntryBoxTexts ManualEntryForm::BoxTexts() const
{
    EntryBoxTexts t;
    for (const BoxId b : AllBoxes())
        t.At(b) = Box(b)->text();
    return t;
}

// Writing the boxes can mark the window as changed, just as typing does. A caller that shows
// stored data has to clear ManualEntryDirty afterwards.
void ManualEntryForm::SetBoxTexts(const EntryBoxTexts& texts)
{
    for (const BoxId b : AllBoxes())
        Box(b)->SetValueText(texts.At(b));
}

// Going down there is always a next box, and NextBoxDown must name one that exists because its
// widget is used untested. Going up there may be none, and then the focus stays where it is.
void ManualEntryForm::MoveFocus(EntryBox* from, bool down)
{
    const BoxId id = from->Id();
    if (down) {
        Box(NextBoxDown(id))->setFocus(Qt::OtherFocusReason);
    } else if (const std::optional<BoxId> up = NextBoxUp(id)) {
        Box(*up)->setFocus(Qt::OtherFocusReason);
    }
}

// A LoadStorm hook replaces the built-in reading completely. It has to leave the storm in core_
// before it returns true, since FileChosen reads AdvyRecs and AdvyCount right after the call.
bool ManualEntryForm::LoadStorm(const QString& path)
{
    if (hooks_.LoadStorm)
        return hooks_.LoadStorm(path);
    return LoadStormFile(core_, path, reporter_).Loaded;
}

// Lists the advisories newest first. Records count from 1, so with 5 advisories number 5 is row 0
// and record a is row 5 - a; record 0 is never listed.
void ManualEntryForm::FillNumberList()
{
    // clear and addItem change the edit text, which would otherwise reach NumberChanged in the
    // middle of the refill.
    const QSignalBlocker block(numberCombo_);
    numberCombo_->clear();
    for (int i = core_.AdvyCount; i >= 1; --i)
        numberCombo_->addItem(AdvyNumberListEntry(core_.EditAdvys[i]));
}

// Sets the window up from the storm in core_. The order matters: the lists and the box lengths
// come first, and LoadAdvyIntoBoxes last, because it reads the number list and selects rows in the
// year and month lists.
void ManualEntryForm::Load()
{
    // Remembered for ClickCancel, which goes back to this storm and advisory. Taken first because
    // ActiveAdvy may be changed further down.
    entryStartFile_ = core_.ActiveStormFile;
    entryStartAdvy_ = core_.ActiveAdvy;
    listsLoading_ = true;
    entry_.ManualEntryDirty = 0;
    boxState_ = BoxCommandState{};
    entry_.EntryStartBasin = static_cast<int16_t>(core_.ActiveBasin);
    // Confirmations of an earlier opening belong to the advisory of that opening.
    entry_.ProbsEdited = 0;
    entry_.WarningsEdited = 0;
    // A new storm file left unsaved by an earlier opening is a file of the
    // folder like any other now: only the opening that created a new file
    // removes it after a save that did not write it.
    entry_.PendingNewStormFile.clear();
    entry_.PendingNewStormBytes.clear();

    CopyToWorkingCopy(core_, core_.ActiveBasin);
    // The east/west buttons can be pressed only in basins 3 to 5. In other basins they still show
    // the stored side, because LoadAdvyIntoBoxes sets their text regardless of basin.
    const bool pacific = core_.ActiveBasin >= 3 && core_.ActiveBasin <= 5;
    for (QPushButton* b : eastWestBtns_)
        b->setEnabled(pacific);
    westPacLabel_->setVisible(core_.ActiveBasin == 5);

    // The storm files of the basin's folder; the loaded storm's file is
    // chosen only when it is that very file of this folder (a file of the same
    // name in another basin's folder is another storm).
    const QString dir = core_.Basin.BasinDataDir;
    QStringList names;
    for (const QString& n : QDir(dir).entryList(QDir::Files, QDir::Name))
        if (n.endsWith(QLatin1String(".stm"), Qt::CaseInsensitive))
            names << n;
    // Plain string order, the same comparison NewStormCreated uses to find the row for a new name.
    names.sort();
    {
        const QSignalBlocker block(filenameCombo_);
        filenameCombo_->clear();
        filenameCombo_->addItems(names);
        // An explicit "nothing chosen", because adding items to an empty list selects the first
        // one by itself.
        filenameCombo_->setCurrentIndex(-1);
        // Whole paths are compared, both brought to the same form by PathCompareKey. File names
        // are appended directly to dir, so BasinDataDir has to end with a separator.
        const QString active = PathCompareKey(core_.ActiveStormFile);
        for (int i = 0; i < names.size(); ++i)
            if (!active.isEmpty() && PathCompareKey(dir + names[i]) == active) {
                filenameCombo_->setCurrentIndex(i);
                break;
            }
    }

    // An advisory number outside the storm falls back to the last one: 0 or 9 with 4 advisories
    // gives 4. A storm without advisories gives 0.
    if (core_.ActiveAdvy < 1 || core_.ActiveAdvy > core_.AdvyCount)
        core_.ActiveAdvy = core_.AdvyCount >= 1 ? core_.AdvyCount : 0;
    stormNameLabel_->setText(core_.EditAdvys[std::max(core_.ActiveAdvy, 0)].StormName);
    FillNumberList();
    {
        const QSignalBlocker block(numberCombo_);
        // The list runs backwards: with 5 advisories, record 2 is row 3. The edit text has to be
        // right before LoadAdvyIntoBoxes runs, because that method goes by the text and not by the
        // row.
        numberCombo_->setCurrentIndex(core_.ActiveAdvy >= 1 ? core_.AdvyCount - core_.ActiveAdvy : -1);
        if (core_.ActiveAdvy >= 1)
            numberCombo_->setEditText(numberCombo_->currentText());
    }
    restoreBtn_->setEnabled(false);

    // The storm's year is its advisories' own (the reader gave them the file's).
    const int fileYear = core_.EditAdvys[std::max(core_.ActiveAdvy, 0)].AdvyYear;
    {
        const QSignalBlocker b1(yearCombo_);
        const QSignalBlocker b2(monthCombo_);
        yearCombo_->clear();
        yearCombo_->addItems(YearListEntries());
        yearCombo_->setCurrentIndex(0);
        // Row 0 is 2099 and years count down, so 2005 is row 94. A year outside 1886 to 2099
        // leaves the first row selected and entryYear_ untouched.
        if (fileYear >= 1886 && fileYear <= 2099) {
            yearCombo_->setCurrentIndex(2099 - fileYear);
            entryYear_ = fileYear;
        }
        monthCombo_->clear();
        monthCombo_->addItems(MonthListEntries());
    }
    // Set before the boxes are filled, because setMaxLength cuts a text that is already too long.
    for (BoxId b : AllBoxes())
        Box(b)->setMaxLength(BoxMaxLength(b.Family));

    LoadAdvyIntoBoxes();
    listsLoading_ = false;
}

// Chooses a file from code with the same effect as a pick by the user. It loads even when the file
// is already the chosen one, which ClickDeleteAdvy needs in order to show the file it has just
// written. A name that isn't listed changes nothing.
void ManualEntryForm::SelectFile(const QString& fileName)
{
    const int i = filenameCombo_->findText(fileName);
    if (i < 0)
        return;
    {
        const QSignalBlocker block(filenameCombo_);
        filenameCombo_->setCurrentIndex(i);
    }
    FileChosen();
}

// Reads the chosen file into core_, makes a fresh working copy of it and shows its last advisory.
// Edits not yet saved for the previous file are replaced.
void ManualEntryForm::FileChosen()
{
    restoreBtn_->setEnabled(false);
    if (listsLoading_)
        return;
    listsLoading_ = true;
    const QString name = filenameCombo_->currentText().trimmed();
    // The name is tested before it is joined to the folder, so LoadStorm isn't called with a name
    // that fails the test.
    if (!IsPlainFileName(name) || !LoadStorm(core_.Basin.BasinDataDir + name)) {
        // What the window holds is not that file's: nothing may be saved into it.
        const QSignalBlocker block(filenameCombo_);
        filenameCombo_->setCurrentIndex(-1);
        listsLoading_ = false;
        return;
    }
    core_.EditAdvys = core_.AdvyRecs;
    // Gives the working copy slots 0 to kMaxAdvys whatever the file holds. Other methods index it
    // with values clamped to that range and rely on the slots being there.
    core_.EditAdvys.resize(kMaxAdvys + 1);
    stormNameLabel_->setText(core_.EditAdvys[core_.AdvyCount >= 1 ? core_.AdvyCount : 0].StormName);
    core_.ActiveAdvy = core_.AdvyCount;
    FillNumberList();
    {
        const QSignalBlocker block(numberCombo_);
        // Row 0 is the newest advisory and matches ActiveAdvy set above. Without advisories the
        // text is emptied too, so that no number of the previous file is looked up.
        numberCombo_->setCurrentIndex(core_.AdvyCount >= 1 ? 0 : -1);
        numberCombo_->setEditText(core_.AdvyCount >= 1 ? numberCombo_->itemText(0) : QString());
    }
    if (core_.AdvyCount >= 1) {
        entryYear_ = core_.EditAdvys[1].AdvyYear;
        const AdvyRec& last = core_.EditAdvys[core_.AdvyCount];
        entryMonth_ = last.AdvyMonth;
        entryDay_ = last.AdvyDay;
        entryHour_ = last.AdvyHour;
    }
    LoadAdvyIntoBoxes();
    listsLoading_ = false;
}

void ManualEntryForm::NumberChanged()
{
    restoreBtn_->setEnabled(false);
    if (listsLoading_)
        return;
    LoadAdvyIntoBoxes();
}

// Tells whether a save would add an advisory instead of changing one: true when the number text
// matches no stored advisory. A disabled number list, as NewStormCreated leaves it, counts as not
// new.
bool ManualEntryForm::EnteringNewAdvisory() const
{
    if (!numberCombo_->isEnabled())
        return false;
    return !AdvyExists(core_.EditAdvys, core_.AdvyCount, ParseAdvyNumberText(numberCombo_->currentText()));
}

// Shows the record that belongs to the number text. When the number is not stored yet, ActiveAdvy
// becomes the advisory the new one follows, and its values appear in the boxes as a starting
// point.
void ManualEntryForm::LoadAdvyIntoBoxes()
{
    const int result =
        FindAdvyForNumber(core_.EditAdvys, core_.AdvyCount, ParseAdvyNumberText(numberCombo_->currentText()));
    // EditAdvys ends at slot kMaxAdvys, so a higher result is cut to the last slot before it is
    // used as an index.
    core_.ActiveAdvy = std::min(result, kMaxAdvys);
    // Watches, warnings and probabilities confirmed before belong to the
    // advisory shown then.
    entry_.ProbsEdited = 0;
    entry_.WarningsEdited = 0;
    const AdvyRec& R = core_.EditAdvys[core_.ActiveAdvy];
    // The 0 says that no date list was changed by the user, so all of them are set from the
    // record.
    SetEntryDateCombos(R.AdvyYear, R.AdvyMonth, R.AdvyDay, R.AdvyHour, 0);
    for (int k = 0; k < kEntryRows; ++k)
        eastWestBtns_[k]->setText(R.EastFlags[k] != 0 ? QStringLiteral("E") : QStringLiteral("W"));
    SetBoxTexts(BoxTextsOfRecord(R));
    // The boxes now hold the advisory as stored: what the window wrote into
    // them is no change of the user's, whenever Cancel or Esc comes (a
    // delay that forgot the load's own changes would forget edits typed
    // meanwhile as well).
    entry_.ManualEntryDirty = 0;
}

// Brings the date and time lists in line with the given values and stores them in the entry
// fields. changed names the list the user has just used, which is left alone: 1 month, 2 day, 3
// year, 0 none.
void ManualEntryForm::SetEntryDateCombos(int year, int month, int day, int hour, int changed)
{
    const QSignalBlocker b1(yearCombo_);
    const QSignalBlocker b2(monthCombo_);
    const QSignalBlocker b3(dayCombo_);
    if (changed != 3) {
        // The entries start with a blank and findText compares the whole text, so the search text
        // needs the blank as well. A year that isn't listed keeps the present row.
        const int i = yearCombo_->findText(QLatin1Char(' ') + QString::number(year));
        if (i >= 0)
            yearCombo_->setCurrentIndex(i);
    }
    // December is on top, so month 9 is row 3. ChooseMonth does the reverse.
    if (changed != 1 && month >= 1 && month <= 12)
        monthCombo_->setCurrentIndex(12 - month);
    // The days depend on year and month, so the list is built anew. A day the new month lacks
    // falls to row 0, its last day: 31 kept while changing to June finds no entry, and day becomes
    // 30.
    if (changed != 2) {
        dayCombo_->clear();
        dayCombo_->addItems(DayListEntries(year, month));
        if (dayCombo_->count() > 0) {
            const int i = dayCombo_->findText(QLatin1Char(' ') + QString::number(day));
            dayCombo_->setCurrentIndex(i >= 0 ? i : 0);
            day = static_cast<int>(LegacyVal(dayCombo_->currentText()));
        }
    }
    entryYear_ = year;
    if (month >= 1 && month <= 12)
        entryMonth_ = month;
    if (day >= 1)
        entryDay_ = day;
    if (month >= 1 && month <= 12 && day >= 1) {
        const Config2Settings& cfg = core_.Settings.Config2;
        const AdvyRec& shown = core_.AdvyRecs[std::clamp(core_.ActiveAdvy, 0, kMaxAdvys)];
        // next24_ is both an input and the fallback. When no result comes back it keeps its
        // earlier value, and the time list below is built from that.
        if (std::optional<Next24Hours> n =
                ComputeNext24Hours(year, month, day, cfg.TimeZoneCode, cfg.UserTZOffset, cfg.UserTZLabel, next24_,
                                   reporter_, shown.StormName, shown.AdvyNumber))
            next24_ = *n;
    }
    {
        const QSignalBlocker b4(timeCombo_);
        timeCombo_->clear();
        timeCombo_->addItems(TimeListEntries(next24_));
        // Hours run from 23 down to 0: hour 6 is row 17, and 23 - 17 gives 6 again below. An hour
        // outside 0 to 23 selects row 0 and so becomes 23.
        const int i = hour >= 0 && hour <= 23 ? 23 - hour : 0;
        timeCombo_->setCurrentIndex(i);
        entryHour_ = 23 - i;
    }
    // Called directly because the time list's signals were blocked while it was refilled.
    SetFcstTimeLabels();
}

// Works out the row labels from what the lists show and not from the entry fields, so the lists
// must already be up to date when it is called.
void ManualEntryForm::SetFcstTimeLabels()
{
    const int day = static_cast<int>(LegacyVal(dayCombo_->currentText()));
    const int month = MonthOfListText(monthCombo_->currentText());
    const int hour = HourOfTimeListText(timeCombo_->currentText());
    const int year = static_cast<int>(LegacyVal(yearCombo_->currentText()));
    const std::array<QString, kAdvyPointCount> labels = ForecastTimeLabels(day, month, year, hour);
    for (int k = 0; k < kEntryRows; ++k)
        rowLabels_[k]->setText(labels[k]);
}

// Takes over a year picked in the list. It also selects the row itself when the list doesn't show
// it yet, so a call from code works like a pick by the user.
void ManualEntryForm::ChooseYear(int index)
{
    if (listsLoading_ || index < 0 || index >= yearCombo_->count())
        return;
    if (yearCombo_->currentIndex() != index) {
        const QSignalBlocker block(yearCombo_);
        yearCombo_->setCurrentIndex(index);
    }
    entry_.ManualEntryDirty = -1;
    entryYear_ = static_cast<int>(RoundHalfEven(LegacyVal(yearCombo_->itemText(index))));
    SetEntryDateCombos(entryYear_, entryMonth_, entryDay_, entryHour_, 3);
}

void ManualEntryForm::ChooseMonth(int index)
{
    if (listsLoading_ || index < 0 || index >= monthCombo_->count())
        return;
    if (monthCombo_->currentIndex() != index) {
        const QSignalBlocker block(monthCombo_);
        monthCombo_->setCurrentIndex(index);
    }
    entry_.ManualEntryDirty = -1;
    // Row to month: row 0 gives 12, row 3 gives 9 and row 11 gives 1.
    entryMonth_ = std::abs(index - 12);
    SetEntryDateCombos(entryYear_, entryMonth_, entryDay_, entryHour_, 1);
}

void ManualEntryForm::ChooseDay(int index)
{
    if (listsLoading_ || index < 0 || index >= dayCombo_->count())
        return;
    if (dayCombo_->currentIndex() != index) {
        const QSignalBlocker block(dayCombo_);
        dayCombo_->setCurrentIndex(index);
    }
    entry_.ManualEntryDirty = -1;
    // The last day of the month is on top: in a list of 30 days row 0 gives 30 and row 29 gives 1.
    // This holds only while the list has one row for each day.
    entryDay_ = std::abs(index - dayCombo_->count());
    SetEntryDateCombos(entryYear_, entryMonth_, entryDay_, entryHour_, 2);
}

// Switches one row between east and west. The button's text is what Inputs passes to the save; for
// an existing advisory the flag is also set in the working copy at once, as -1 for east and 0 for
// west.
void ManualEntryForm::ClickEastWest(int row)
{
    if (row < 0 || row >= kEntryRows)
        return;
    QPushButton* b = eastWestBtns_[row];
    const bool east = b->text() != QLatin1String("E");
    b->setText(east ? QStringLiteral("E") : QStringLiteral("W"));
    // A new advisory's hemisphere goes with it when it is saved; the
    // advisory it follows keeps its own.
    if (!EnteringNewAdvisory() && core_.ActiveAdvy >= 1)
        core_.EditAdvys[core_.ActiveAdvy].EastFlags[row] = east ? -1 : 0;
}

// Collects what the window shows as text, with nothing parsed or checked here. That is left to
// SaveManualAdvy, which gets the whole set at once.
ManualEntryInputs ManualEntryForm::Inputs() const
{
    ManualEntryInputs in;
    in.NumberText = numberCombo_->currentText();
    in.NumberListEnabled = numberCombo_->isEnabled();
    in.YearText = yearCombo_->currentText();
    in.MonthText = monthCombo_->currentText();
    in.DayText = dayCombo_->currentText();
    in.TimeText = timeCombo_->currentText();
    in.FileNameText = filenameCombo_->currentText();
    in.Boxes = BoxTexts();
    for (int k = 0; k < kEntryRows; ++k)
        in.EastWest[k] = eastWestBtns_[k]->text();
    return in;
}

// Saves the shown or new advisory and closes the window only on success. On failure the window
// stays open with the texts and the changed flag as they are, so the user can correct and try
// again.
void ManualEntryForm::ClickSave()
{
    // Cleared first, so that a nonzero value after SaveManualAdvy can only come from this save.
    entry_.ManualSaveDone = 0;
    const AdvyRec& shown = core_.EditAdvys[std::clamp(core_.ActiveAdvy, 0, kMaxAdvys)];
    // Probabilities and warnings not confirmed in their own windows are taken from the advisory
    // shown. A new advisory so carries on those of the one it follows, while confirmed entries are
    // left as they are.
    if (entry_.ProbsEdited == 0)
        for (int s = 1; s <= kProbSiteCount; ++s)
            entry_.StrikeProbs[s] = shown.Probs[s];
    if (entry_.WarningsEdited == 0)
        entry_.EnteredWarnings = WarnEntriesOf(shown);
    ManualEntryInputs in = Inputs();
    SaveManualAdvy(core_, entry_, in, reporter_);
    // Radii the completion filled in show at once.
    for (BoxId b : AllBoxes())
        if (Box(b)->text() != in.Boxes.At(b))
            Box(b)->SetValueText(in.Boxes.At(b));
    // Stands before the success test on purpose, so that it also runs when the save has failed.
    RemoveUnsavedNewStormFile(entry_);
    if (entry_.ManualSaveDone == 0)
        return;
    // Reads the storm back from the file just saved, so that core_ and the redraw that follows
    // work with what is on disk.
    LoadStorm(entry_.SavedStormFilePath);
    if (hooks_.Redraw)
        hooks_.Redraw(true);
    entry_.ManualEntryDirty = 0;
    entry_.ProbsEdited = 0;
    entry_.WarningsEdited = 0;
    accept();
}

// Leaves without saving and puts back the basin, storm and advisory from the time of opening. The
// basin comes first, since its parameters should be in place before the storm is read.
void ManualEntryForm::ClickCancel()
{
    if (entry_.ManualEntryDirty != 0 &&
        !reporter_.AskYesNo(QStringLiteral("One or more data fields have been changed. Do you want to exit anyway? ")))
        return;
    // The base class is named explicitly: this class's own reject() leads back here, and a plain
    // call would never end.
    QDialog::reject();
    core_.ActiveBasin = entry_.EntryStartBasin;
    if (hooks_.ApplyBasin)
        hooks_.ApplyBasin();
    else
        SetBasinParameters(core_.Basin, core_.ActiveBasin, core_.AppDir);
    if (!entryStartFile_.isEmpty())
        LoadStorm(entryStartFile_);
    // The file may hold fewer advisories now than when the window opened.
    core_.ActiveAdvy = std::clamp(entryStartAdvy_, core_.AdvyCount >= 1 ? 1 : 0, core_.AdvyCount);
    if (hooks_.Redraw)
        hooks_.Redraw(false);
}

// QDialog calls this for Esc and for the title bar's close button, so both ask about changes and
// restore the storm just as the Cancel button does.
void ManualEntryForm::reject()
{
    ClickCancel();
}

// Deletes the advisory in the working copy, writes the file and loads it again through SelectFile.
// The lists and boxes are thus rebuilt from the file, and the last remaining advisory is shown.
void ManualEntryForm::ClickDeleteAdvy()
{
    const QString kept = filenameCombo_->currentText().trimmed();
    if (kept.isEmpty() || !IsPlainFileName(kept)) {
        reporter_.Message(QStringLiteral("No storm file is chosen in the Disk Filename list..."));
        return;
    }
    DeleteManualAdvy(core_, numberCombo_->currentText(), filenameCombo_->currentText(), reporter_);
    // Also after a No: east/west changes and entries confirmed into the
    // working copy reach the file.
    WriteStormFile(core_, core_.Basin.BasinDataDir + kept, reporter_);
    SelectFile(kept);
}

// Deletes the chosen file from disk after a question, then drops its row and loads the first file
// still listed. A No or a failed removal leaves the list and the boxes as they were.
void ManualEntryForm::ClickDeleteFile()
{
    const QString name = filenameCombo_->currentText().trimmed();
    if (name.isEmpty() || !IsPlainFileName(name))
        return;
    const QString path = core_.Basin.BasinDataDir + name;
    if (!reporter_.AskYesNo(QStringLiteral("DELETE the entire file") + filenameCombo_->currentText() +
                            QStringLiteral(" ( ") + stormNameLabel_->text() + QStringLiteral(" ) Are you sure ?")))
        return;
    if (!QFile::remove(ResolveExistingPathCaseInsensitive(path))) {
        reporter_.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be deleted. ") +
                              QLatin1Char('\n') +
                              QStringLiteral("If on a network...the user may be restricted in deleting files...check "
                                             "with your local net administrator."),
                          MsgIcon::Exclamation);
        return;
    }
    for (int i = 0; i < filenameCombo_->count(); ++i)
        if (path.contains(filenameCombo_->itemText(i))) {
            const QSignalBlocker block(filenameCombo_);
            filenameCombo_->removeItem(i);
            filenameCombo_->setCurrentIndex(-1);
            // With no row left there is no file to load next.
            if (filenameCombo_->count() == 0)
                return;
            filenameCombo_->setCurrentIndex(0);
            break;
        }
    if (filenameCombo_->currentIndex() >= 0)
        FileChosen();
}

void ManualEntryForm::ClickClearBoxes()
{
    RunBoxCommand(ClearBoxes);
}

void ManualEntryForm::ClickFillOutBoxes()
{
    RunBoxCommand(FillOutBoxes);
}

void ManualEntryForm::ClickRestoreBoxes()
{
    RunBoxCommand(RestoreBoxes);
}

// Runs a box command on copies of the texts and button states, then writes both back to the
// window. The commands need no widgets, and a new one only has to be a function of this form.
// boxState_ is kept from one command to the next until Load resets it.
void ManualEntryForm::RunBoxCommand(void (*command)(EntryBoxTexts&, BoxCommandState&))
{
    // Other commands of the window change the buttons too: start from what they show.
    boxState_.RestoreEnabled = restoreBtn_->isEnabled();
    boxState_.FillOutEnabled = fillOutBtn_->isEnabled();
    EntryBoxTexts t = BoxTexts();
    command(t, boxState_);
    SetBoxTexts(t);
    restoreBtn_->setEnabled(boxState_.RestoreEnabled);
    fillOutBtn_->setEnabled(boxState_.FillOutEnabled);
}

// Runs the new storm window and goes on only when it was accepted and names a created file. The
// form lives until the end of this method, so its results can still be read after exec returns.
void ManualEntryForm::ClickNewStorm()
{
    NewStormForm::Hooks h;
    h.ApplyBasin = [this] {
        if (hooks_.ApplyBasin)
            hooks_.ApplyBasin();
        else
            SetBasinParameters(core_.Basin, core_.ActiveBasin, core_.AppDir);
    };
    h.BasinChosen = [this](int basin) { BasinChosen(basin); };
    h.Now = hooks_.Now;
    NewStormForm form(this, core_, reporter_, std::move(h));
    if (form.exec() == QDialog::Accepted && !form.CreatedPath().isEmpty())
        NewStormCreated(form.CreatedFileName(), form.CreatedPath(), form.CreatedBytes());
}

void ManualEntryForm::BasinChosen(int basin)
{
    // Basin 5 is also the one for which Load shows this note.
    westPacLabel_->setVisible(basin == 5);
    setWindowTitle(ManualEntryCaption(ForecastAgencyOfBasin(basin)));
}

// Lists, loads and opens a newly created storm file for its first entries. SelectFile must come
// first: it fills the boxes from the file, and they are emptied only after that.
void ManualEntryForm::NewStormCreated(const QString& fileName, const QString& path, const QByteArray& bytes)
{
    if (filenameCombo_->findText(fileName) < 0) {
        // Finds the row that keeps the list sorted: a02.stm goes between a01.stm and a03.stm, at
        // row 1. A name greater than the others is added at the end.
        int at = 0;
        while (at < filenameCombo_->count() && filenameCombo_->itemText(at) < fileName)
            ++at;
        const QSignalBlocker block(filenameCombo_);
        filenameCombo_->insertItem(at, fileName);
    }
    SelectFile(fileName);
    numberCombo_->setEnabled(false);
    // Set after SelectFile and kept until a save or the next opening. The path and the bytes the
    // file was created with are there for RemoveUnsavedNewStormFile, called in ClickSave.
    entry_.PendingNewStormFile = path;
    entry_.PendingNewStormBytes = bytes;
    for (BoxId b : AllBoxes())
        Box(b)->SetValueText(QString());
}

void ManualEntryForm::ClickMerge()
{
    MergeForm form(nullptr, core_.Basin.BasinDataDir, core_.ActiveStormFile, reporter_);
    if (form.exec() != QDialog::Accepted)
        return;
    // Loads the file again so that the window shows it as it is after the merge. A name missing
    // from the file list leaves the window unchanged.
    SelectFile(form.NamedFileText().trimmed());
}

// Opens the warnings window for the shown or new advisory. Entries for an existing advisory go
// into its record at once, while those for a new one wait in entry_.EnteredWarnings for the save.
void ManualEntryForm::ClickWarnings()
{
    // The flag is 0 while the window is open. Leaving it without confirming restores the old
    // value, so entries confirmed earlier still count.
    const int16_t before = entry_.WarningsEdited;
    entry_.WarningsEdited = 0;
    const bool isNew = EnteringNewAdvisory();
    const int active = std::clamp(core_.ActiveAdvy, 0, kMaxAdvys);
    AdvyRec& rec = core_.EditAdvys[active];
    const AdvyNumberChoice c =
        isNew ? ParseAdvyNumberText(numberCombo_->currentText()) : AdvyNumberChoice{rec.AdvyNumber, rec.AdvyKind};
    // A new advisory follows the one shown: that is its previous advisory.
    const WarnEntries shown = isNew && before != 0 ? entry_.EnteredWarnings : WarnEntriesOf(rec);
    // The advisory before the one being edited, if there is one: for stored advisory 3 it is 2,
    // for stored advisory 1 it stays empty, and for a new advisory following 3 it is 3.
    std::optional<WarnEntries> previous;
    if (isNew && active >= 1)
        previous = WarnEntriesOf(rec);
    else if (active - 1 >= 1)
        previous = WarnEntriesOf(core_.EditAdvys[active - 1]);
    WarnForm::Setup s;
    s.Caption = QStringLiteral("Watches and Warnings For ") + rec.StormName + QStringLiteral(" #") +
                QString::number(c.Number) + KindLetter(c.Kind);
    s.Shown = shown;
    s.Previous = previous;
    // The hook is optional; without it Lat24 and Lon24 keep the defaults of Setup.
    if (hooks_.Position24)
        std::tie(s.Lat24, s.Lon24) = hooks_.Position24();
    WarnForm form(this, core_.Tables, s, reporter_);
    if (form.exec() != QDialog::Accepted) {
        entry_.WarningsEdited = before;
        return;
    }
    entry_.EnteredWarnings = form.Entries();
    // Only an existing advisory is changed here. For a new one rec is the advisory it follows,
    // which must keep its own entries.
    if (!isNew && active >= 1)
        PutWarnEntries(rec, entry_.EnteredWarnings);
    entry_.WarningsEdited = -1;
}

// Works like ClickWarnings, with the strike probabilities instead. Sites count from 1, so the
// arrays have one slot more than there are sites and slot 0 is skipped.
void ManualEntryForm::ClickProbabilities()
{
    const int16_t before = entry_.ProbsEdited;
    entry_.ProbsEdited = 0;
    const bool isNew = EnteringNewAdvisory();
    const int active = std::clamp(core_.ActiveAdvy, 0, kMaxAdvys);
    AdvyRec& rec = core_.EditAdvys[active];
    // A copy, so that leaving the window without confirming changes nothing in the record. For a
    // new advisory, values confirmed earlier replace those of the advisory it follows.
    std::array<int16_t, kProbSiteCount + 1> values = rec.Probs;
    if (isNew && before != 0)
        for (int s = 1; s <= kProbSiteCount; ++s)
            values[s] = entry_.StrikeProbs[s];
    ProbabilitiesForm form(this, core_.Tables, values);
    if (form.exec() != QDialog::Accepted) {
        entry_.ProbsEdited = before;
        return;
    }
    const std::array<int16_t, kProbSiteCount + 1> v = form.Values();
    for (int s = 1; s <= kProbSiteCount; ++s) {
        entry_.StrikeProbs[s] = v[s];
        if (!isNew && active >= 1)
            rec.Probs[s] = v[s];
    }
    entry_.ProbsEdited = -1;
}

// The question comes first, so a No after an accidental Alt+A ends it before the hook is called.
void ManualEntryForm::ClickTextProducts()
{
    if (!reporter_.AskYesNo(QStringLiteral("?")))
        return;
    if (hooks_.WriteTextProducts)
        hooks_.WriteTextProducts();
    reporter_.Message(QStringLiteral(" "));
}
