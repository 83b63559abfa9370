/*
 * Edits the shelters of one county file in a modal window. The records live in the shared state,
 * not in the window: typing goes through EditField straight into the record shown, and
 * DisplayShelter fills the boxes from the record and then refreshes the statistics. One table
 * pairs each line edit with its record field, and display, storing and totals all work through it.
 * DataChanged marks records that differ from the file; choosing another file, adding a county and
 * closing each look at it before the records are given up. done() is the last gate on the way out,
 * whichever way the window is closed.
 */
#include "shelters/ui/ShelterForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "shelters/ShelterFile.h"
#include "shelters/ShelterFileList.h"
#include "shelters/ShelterList.h"
#include "shelters/ShelterNumbers.h"

namespace {
using R = ShelterRec;

int Px(int twips)
{
    return formtwips::Px(twips);
}

// Entry text of the list: the file name is what it begins with.
bool EntryNamesFile(const QString& entry)
{
    // Looks for the extension anywhere in the text and ignores case. Its use is to tell county
    // entries from the placeholder NONE, which has no file behind it.
    return entry.contains(QLatin1String(".SHL"), Qt::CaseInsensitive);
}
}  // namespace

// The list is filled before a file is chosen, because both ways of choosing one read it: the file
// chosen last comes first, otherwise the first entry is taken. At most one load is tried. The
// buttons get their state at the end, once it is known whether a file is held. Each hook may be
// empty and is tested before it is called.
ShelterForm::ShelterForm(QWidget* owner, SheltersState& state, const QString& appDir,
                         std::span<const CountyRec> counties, Reporter& reporter, Hooks hooks)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      appDir_(appDir),
      counties_(counties),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Shelters "));
    BuildControls();
    resize(Px(10470), Px(6930));

    // Opening.
    if (hooks_.DisableMainMenus)
        hooks_.DisableMainMenus();
    // The state outlives the window, and an editor closed without saving leaves this flag set, so
    // it is cleared for the new session.
    state_.DataChanged = false;
    state_.FileCount = 0;
    for (const ShelterFileEntry& e : ShelterFileEntries(appDir_, counties_)) {
        InsertEntry(e.Text, e.FileName);
        // Counts county entries only. The placeholder NONE is added without being counted, so
        // FileCount can be 0 while the list has one item.
        ++state_.FileCount;
    }
    if (state_.FileCount == 0)
        combo_->addItem(QStringLiteral("NONE"));
    combo_->setCurrentIndex(0);

    // Two flags, because a load that failed still sets the position and the caption, while the
    // boxes are filled only after a load that succeeded.
    bool loaded = false;
    bool attempted = false;
    if (state_.LastFile.contains(QLatin1String(".SHL"), Qt::CaseInsensitive)) {
        SelectEntryOf(state_.LastFile);
        attempted = true;
        const QString held = state_.CurrentFile;
        // LoadShelterFile returns true on failure, hence the negation here and the early returns
        // after it in the other methods.
        loaded = !LoadShelterFile(state_, appDir_, state_.LastFile, reporter_);
        // The file shown and saved is the one whose shelters are in memory.
        state_.CurrentFile = loaded ? state_.LastFile : held;
    } else if (EntryNamesFile(combo_->itemText(0))) {
        // The item's data holds the bare file name put there by InsertEntry; the item's text has
        // the county behind it and cannot serve as a name.
        const QString name = combo_->itemData(0).toString();
        state_.LastFile = name;
        attempted = true;
        const QString held = state_.CurrentFile;
        loaded = !LoadShelterFile(state_, appDir_, name, reporter_);
        state_.CurrentFile = loaded ? name : held;
    }
    if (attempted) {
        state_.PrevComboIndex = static_cast<int16_t>(combo_->currentIndex());
        state_.CurrentShelter = 1;
        SetFrameCaption();
        prevBtn_->setEnabled(false);
        if (loaded)
            DisplayShelter(1);
    }
    state_.DataChanged = false;
    const bool file = HasFile();
    addShelterBtn_->setEnabled(file);
    deleteBtn_->setEnabled(file);
    // Without the report printing in this build the button would do nothing.
    printBtn_->setEnabled(static_cast<bool>(hooks_.ShowPrintDialog));
    listBtn_->setEnabled(static_cast<bool>(hooks_.ShowShelterList));
}

ShelterForm::~ShelterForm() = default;

// Creates the controls from top to bottom and enters each line edit in boxes_ and each statistics
// label in stats_ as it is made. The signals are connected last, because the loop over boxes_
// needs the finished table.
void ShelterForm::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* comboCol = new QVBoxLayout;
    comboCol->addWidget(new QLabel(QStringLiteral("COUNTY/ PARISH    (file)"), this));
    combo_ = new QComboBox(this);
    combo_->setMinimumWidth(Px(3600));
    comboCol->addWidget(combo_);
    head->addLayout(comboCol);
    openOpt_ = new QRadioButton(QStringLiteral("Open"), this);
    closedOpt_ = new QRadioButton(QStringLiteral("Closed"), this);
    head->addWidget(openOpt_);
    head->addWidget(closedOpt_);
    head->addWidget(new QLabel(QStringLiteral("Current Population:"), this));
    auto* pop = new QLineEdit(this);
    boxes_.emplace_back(&R::Population, pop);
    head->addWidget(pop);
    head->addStretch(1);
    prevBtn_ = new QPushButton(QStringLiteral("<<  &Previous Shelter"), this);
    nextBtn_ = new QPushButton(QStringLiteral("&Next Shelter >>"), this);
    head->addWidget(prevBtn_);
    head->addWidget(nextBtn_);
    top->addLayout(head);

    // Makes a titled group with a label and a line edit per row and pairs each edit with its
    // record field. A row added to a frame is therefore displayed and stored without further code;
    // only a field that feeds a total also needs a branch in EditField.
    auto frame = [this](const QString& caption, std::initializer_list<std::pair<const char*, QString R::*>> rows) {
        auto* box = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const auto& [label, member] : rows) {
            grid->addWidget(new QLabel(QLatin1String(label), box), r, 0);
            auto* edit = new QLineEdit(box);
            boxes_.emplace_back(member, edit);
            grid->addWidget(edit, r, 1);
            ++r;
        }
        return box;
    };
    auto* cols = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    frame1_ = frame(QStringLiteral("Shelter  "), {{"Facility Name", &R::FacilityName},
                                                  {"Street Address", &R::StreetAddress},
                                                  {"City / Town / ZIP", &R::CityZip},
                                                  {"Phone", &R::FacilityPhone}});
    left->addWidget(frame1_);
    left->addWidget(
        frame(QStringLiteral("Contact  "),
              {{"Name", &R::ContactName}, {"Phone:   Business", &R::BusinessPhone}, {"Home", &R::HomePhone}}));
    cols->addLayout(left, 3);

    auto* mid = new QVBoxLayout;
    mid->addWidget(frame(QStringLiteral("Facility Information  "), {{"Capacity", &R::Capacity},
                                                                    {"Elevation", &R::Elevation},
                                                                    {"Square Ft.", &R::SquareFeet},
                                                                    {"Floors", &R::Floors},
                                                                    {"ARC approved", &R::ArcApproved},
                                                                    {"Hazards  (Vulnerable to...)", &R::Hazards},
                                                                    {"Facilities Available", &R::FacilitiesAvailable},
                                                                    {"Special Needs...", &R::SpecialNeeds}}));
    auto* statsBox = new QGroupBox(QStringLiteral("Current Status  "), this);
    auto* sg = new QGridLayout(statsBox);
    sg->addWidget(new QLabel(QStringLiteral("This Shelter"), statsBox), 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Open Shelters"), statsBox), 0, 2);
    sg->addWidget(new QLabel(QStringLiteral("ALL Shelters"), statsBox), 0, 3);
    sg->addWidget(new QLabel(QStringLiteral("Population"), statsBox), 1, 0);
    sg->addWidget(new QLabel(QStringLiteral("Capacity"), statsBox), 2, 0);
    sg->addWidget(new QLabel(QStringLiteral("Percent Full"), statsBox), 3, 0);
    using L = ShelterStatLabel;
    auto stat = [&](L which, int row, int col) {
        auto* l = new QLabel(statsBox);
        stats_[which] = l;
        sg->addWidget(l, row, col);
    };
    stat(L::PopulationThis, 1, 1);
    stat(L::PopulationOpen, 1, 2);
    stat(L::PopulationAll, 1, 3);
    // No ShelterStatLabel stands for this value, so the label stays outside stats_ and
    // DisplayShelter fills it directly from the record.
    capacityThis_ = new QLabel(statsBox);
    sg->addWidget(capacityThis_, 2, 1);
    stat(L::CapacityOpen, 2, 2);
    stat(L::CapacityAll, 2, 3);
    stat(L::PercentThis, 3, 1);
    stat(L::PercentOpen, 3, 2);
    stat(L::PercentAll, 3, 3);
    auto* howMany = new QLabel(statsBox);
    stats_[L::HowManyOpen] = howMany;
    sg->addWidget(howMany, 4, 0, 1, 4);
    mid->addWidget(statsBox);
    cols->addLayout(mid, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(frame(
        QStringLiteral("Registrations"),
        {{"New", &R::NewRegisters}, {"Prev. Total", &R::RegistersPrevTotal}, {"Total to Date", &R::RegistersTotal}}));
    right->addWidget(frame(QStringLiteral("Meals "), {{"This Period", &R::MealsThisPeriod},
                                                      {"Prev. Total", &R::MealsPrevTotal},
                                                      {"Total to Date", &R::MealsTotal}}));
    right->addWidget(frame(QStringLiteral("Staff :"), {{"Am. Red Cross", &R::ArcStaff},
                                                       {"Social Svcs", &R::SocSvcsStaff},
                                                       {"Volunteers", &R::VolunteerStaff},
                                                       {"School Staff", &R::SchoolStaff},
                                                       {"Security/Other", &R::SecurityStaff},
                                                       {"TOTAL", &R::TotalStaff}}));
    cols->addLayout(right, 2);
    top->addLayout(cols);

    auto* bottom = new QHBoxLayout;
    addCountyBtn_ = new QPushButton(QStringLiteral("ADD New County  File..."), this);
    addShelterBtn_ = new QPushButton(QStringLiteral("ADD Shelter to this file..."), this);
    deleteBtn_ = new QPushButton(QStringLiteral("DELETE This Shelter..."), this);
    listBtn_ = new QPushButton(QStringLiteral("Status &List...."), this);
    printBtn_ = new QPushButton(QStringLiteral("&Print Reports"), this);
    cancelBtn_ = new QPushButton(QStringLiteral("&Cancel"), this);
    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    for (QPushButton* b : {addCountyBtn_, addShelterBtn_, deleteBtn_, listBtn_, printBtn_, cancelBtn_, okBtn_}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a line
        // edit would then click one of them. The Previous and Next buttons are treated the same
        // below.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    prevBtn_->setAutoDefault(false);
    nextBtn_->setAutoDefault(false);
    top->addLayout(bottom);

    // activated comes only from a choice by the user. The handlers can therefore put the selection
    // back with setCurrentIndex without starting another load.
    connect(combo_, &QComboBox::activated, this, &ShelterForm::ChooseCountyFile);
    connect(addCountyBtn_, &QPushButton::clicked, this, &ShelterForm::ClickAddCounty);
    connect(addShelterBtn_, &QPushButton::clicked, this, &ShelterForm::ClickAddShelter);
    connect(deleteBtn_, &QPushButton::clicked, this, &ShelterForm::ClickDeleteShelter);
    connect(nextBtn_, &QPushButton::clicked, this, &ShelterForm::ClickNext);
    connect(prevBtn_, &QPushButton::clicked, this, &ShelterForm::ClickPrevious);
    // clicked is not sent by setChecked, so DisplayShelter and EditField can set the radio buttons
    // without writing a status into the record or marking it changed.
    connect(openOpt_, &QRadioButton::clicked, this, &ShelterForm::ClickOpen);
    connect(closedOpt_, &QRadioButton::clicked, this, &ShelterForm::ClickClosed);
    connect(listBtn_, &QPushButton::clicked, this, &ShelterForm::ClickList);
    connect(printBtn_, &QPushButton::clicked, this, &ShelterForm::ClickPrint);
    connect(cancelBtn_, &QPushButton::clicked, this, &ShelterForm::ClickCancel);
    connect(okBtn_, &QPushButton::clicked, this, &ShelterForm::ClickOk);
    for (const auto& [member, box] : boxes_) {
        QLineEdit* b = box;
        // textEdited reports typing but not setText. Showing a record or writing a total thus does
        // not come back here as an edit, which would set DataChanged just by moving between
        // shelters.
        connect(b, &QLineEdit::textEdited, this, [this, b](const QString& t) { EditField(b, t); });
    }
}

// Finds the line edit of a field by comparing member pointers, or gives null when the field has
// none. EditField passes the results on to StoreTotal, which uses them unchecked, so a total and
// its parts must each have a row in BuildControls.
QLineEdit* ShelterForm::Box(QString ShelterRec::*field) const
{
    for (const auto& [member, box] : boxes_)
        if (member == field)
            return box;
    return nullptr;
}

QLabel* ShelterForm::StatLabel(ShelterStatLabel which) const
{
    // find is used rather than the index operator, which would add an empty entry for an unknown
    // label. UpdateStatsBoxes skips a null result.
    const auto it = stats_.find(which);
    return it == stats_.end() ? nullptr : it->second;
}

bool ShelterForm::HasFile() const
{
    // More than one element is needed because element 0 is the spare: the first shelter's record
    // must exist. A file with a ShelterCount of 0 still counts as held.
    return !state_.CurrentFile.isEmpty() && state_.Shelters.size() > 1;
}

// Gives the record that edits go to, or null when no file is held or the position is outside the
// array. The limit is the array, not ShelterCount, so that the empty first record of a file
// without shelters can be typed into. The pointer is good only until the array is resized or
// replaced.
ShelterRec* ShelterForm::Shown()
{
    const int k = state_.CurrentShelter;
    if (!HasFile() || k < 1 || k >= static_cast<int>(state_.Shelters.size()))
        return nullptr;
    return &state_.Shelters[static_cast<size_t>(k)];
}

int ShelterForm::InsertEntry(const QString& text, const QString& fileName)
{
    // The list keeps its entries sorted by text, letter case ignored.
    int pos = 0;
    // Walking on while the comparison is at most 0 puts a new entry after those equal to it.
    // Entries behind it move down by one, so a list index kept from before the call may be out of
    // date.
    while (pos < combo_->count() && QString::compare(combo_->itemText(pos), text, Qt::CaseInsensitive) <= 0)
        ++pos;
    combo_->insertItem(pos, text, fileName);
    return pos;
}

void ShelterForm::SelectEntryOf(const QString& fileName)
{
    // Five characters identify the county: FL086.SHL gives FL086, which is compared with the start
    // of each entry without regard to case. When nothing matches, the selection stays as it was.
    const QString key = fileName.left(5);
    for (int i = 0; i < state_.FileCount && i < combo_->count(); ++i)
        if (TrimLeadingBlanks(combo_->itemText(i)).left(5).compare(key, Qt::CaseInsensitive) == 0) {
            combo_->setCurrentIndex(i);
            return;
        }
}

// Both numbers come from the state, so CurrentShelter and ShelterCount must be up to date before
// the call.
void ShelterForm::SetFrameCaption()
{
    frame1_->setTitle(QStringLiteral(" Shelter ") + ShelterBlankLedNum(state_.CurrentShelter) + QStringLiteral(" of ") +
                      ShelterBlankLedNum(state_.ShelterCount));
}

// k chooses the record for the boxes, while the caption, the buttons and the statistics go by
// CurrentShelter. Callers must therefore set CurrentShelter first and pass the same number. An
// index outside the array leaves the window as it is.
void ShelterForm::DisplayShelter(int k)
{
    if (k < 0 || k >= static_cast<int>(state_.Shelters.size()))
        return;
    SetFrameCaption();
    setWindowTitle(DisplayText(ShelterCountyTitle(state_.Shelters, state_.Sample)));
    // A count of 0 takes the other branch and still turns both buttons off: at position 1, neither
    // 1 > 1 nor 1 < 0 holds. On shelter 3 of 3 only Previous is enabled.
    if (state_.ShelterCount == 1) {
        prevBtn_->setEnabled(false);
        nextBtn_->setEnabled(false);
    } else {
        prevBtn_->setEnabled(state_.CurrentShelter > 1);
        nextBtn_->setEnabled(state_.CurrentShelter < state_.ShelterCount);
    }
    const ShelterRec& rec = state_.Shelters[static_cast<size_t>(k)];
    for (const auto& [member, box] : boxes_) {
        box->setText(DisplayText(rec.*member));
        // setText leaves the cursor after the text, and a box narrower than
        // its blank-padded field then shows only the end of it: the start is
        // what the user reads.
        box->setCursorPosition(0);
    }
    capacityThis_->setText(DisplayText(rec.Capacity));
    UpdateStatsBoxes();
    if (IsShelterOpen(rec))
        openOpt_->setChecked(true);
    else
        closedOpt_->setChecked(true);
}

// Recomputes from the records, not from the boxes, so an edit must be stored before this is
// called.
void ShelterForm::UpdateStatsBoxes()
{
    const ShelterStatsResult r = ComputeShelterStats(state_.Shelters, state_.ShelterCount, state_.CurrentShelter);
    // Taken over before Failed is looked at, because the open count is complete even when a
    // percent could not be given.
    state_.OpenShelterCount = r.OpenCount;
    for (const auto& [which, text] : r.Texts)
        if (QLabel* l = StatLabel(which))
            l->setText(DisplayText(text));
    if (r.Failed)
        reporter_.Message(QStringLiteral("The number entered is incorrect"));
}

// The list already shows the new entry when this runs, so declining the question or a failed load
// must select the former one again. Choosing the entry that is already loaded reads its file
// afresh.
void ShelterForm::ChooseCountyFile(int index)
{
    if (index < 0 || index >= combo_->count())
        return;
    const QString entry = combo_->itemText(index);
    if (EntryNamesFile(entry)) {
        if (state_.DataChanged &&
            !reporter_.AskYesNo(QStringLiteral("Some data has changed...load this file anyway?"))) {
            combo_->setCurrentIndex(state_.PrevComboIndex);
            return;
        }
        const QString name = combo_->itemData(index).toString();
        state_.LastFile = name;
        if (LoadShelterFile(state_, appDir_, name, reporter_)) {
            // The shelters held are still those of the file loaded before:
            // that file stays current, so that a save never writes them
            // under the name of another county.
            combo_->setCurrentIndex(state_.PrevComboIndex);
            return;
        }
        state_.CurrentFile = name;
    } else {
        return;  // "NONE"
    }
    state_.CurrentShelter = 1;
    SetFrameCaption();
    prevBtn_->setEnabled(false);
    DisplayShelter(1);
    // Set only after a successful load, so that it keeps pointing at the entry of the file held in
    // memory.
    state_.PrevComboIndex = static_cast<int16_t>(index);
    state_.DataChanged = false;
    addShelterBtn_->setEnabled(HasFile());
    deleteBtn_->setEnabled(HasFile());
}

// Opens the chosen county's file when it exists; otherwise it starts a new set with one shelter
// and adds an entry to the list. Unsaved edits are written before the county is asked for, so they
// are saved even if the user then picks none.
void ShelterForm::ClickAddCounty()
{
    // Edits that could not be saved stay in the window: another county's
    // file would replace them.
    if (state_.DataChanged) {
        if (!SaveShelterFile(state_, appDir_, state_.CurrentFile, reporter_))
            return;
        state_.DataChanged = false;
    }
    // A missing hook counts as no choice. The index is 0-based into counties_, unlike shelter
    // positions, which start at 1.
    const int idx = hooks_.PickCounty ? hooks_.PickCounty() : -1;
    if (idx < 0 || idx >= static_cast<int>(counties_.size()))
        return;
    const CountyRec& county = counties_[static_cast<size_t>(idx)];
    const QString name = ShelterFileNameOf(county);
    // The name is derived from the county record and becomes part of a path, so anything but a
    // plain file name ends the action before the path is built.
    if (!IsPlainFileName(name))
        return;
    const QString path = ShelterFilePath(appDir_, name);
    if (QFileInfo::exists(path)) {
        if (LoadShelterFile(state_, appDir_, name, reporter_))
            return;  // nothing changes: the shelters held stay with their file
        state_.CurrentFile = name;
        state_.CurrentShelter = 1;
        DisplayShelter(1);
    } else {
        InsertEntry(name.toUpper() + QStringLiteral(" - ") + name.left(2) + QStringLiteral(" ") +
                        FitField(county.CountyName, 20),
                    name);
        ++state_.FileCount;
        // The county code and name are kept in record 1, so the array must reach that element even
        // for a count of 0. That is also why the new file starts with one shelter, otherwise
        // blank, rather than none.
        state_.Shelters = NewShelterArray(0);
        state_.Sample = false;
        StoreField(state_.Shelters[1], &R::CountyCode, county.CountyCode);
        StoreField(state_.Shelters[1], &R::CountyName, county.CountyName);
        state_.CurrentFile = name;
        state_.CurrentShelter = 1;
        state_.ShelterCount = 1;
        DisplayShelter(1);
        SaveShelterFile(state_, appDir_, state_.CurrentFile, reporter_);
    }
    // Selected by name because the sorted insert decides where the entry went. PrevComboIndex is
    // read back afterwards, since an index from before the insert may now belong to another
    // county.
    SelectEntryOf(name);
    state_.CurrentFile = name;
    state_.LastFile = name;
    state_.PrevComboIndex = static_cast<int16_t>(combo_->currentIndex());
    state_.DataChanged = false;
    addShelterBtn_->setEnabled(true);
    deleteBtn_->setEnabled(true);
}

void ShelterForm::ClickAddShelter()
{
    if (!HasFile())
        return;
    // The limit plus the room of 300 makes 32767, the largest 16-bit value, so the count and the
    // position cannot overflow when they are raised below.
    if (state_.ShelterCount >= kMaxShelters) {
        reporter_.Message(QStringLiteral("No more shelters can be added to this file"), MsgIcon::Exclamation);
        return;
    }
    // The array grows when the room after the loaded shelters is used up.
    if (state_.ShelterCount + 1 >= static_cast<int>(state_.Shelters.size()))
        state_.Shelters.resize(state_.Shelters.size() + kShelterRoom);
    // The array has to be large enough by now. With 300 shelters in 301 elements, 301 >= 301 made
    // it grow to 601, so the new index 301 exists; without that, DisplayShelter would return
    // without showing the new shelter.
    ++state_.ShelterCount;
    state_.CurrentShelter = state_.ShelterCount;
    DisplayShelter(state_.CurrentShelter);
    nextBtn_->setEnabled(false);
    prevBtn_->setEnabled(true);
    SetFrameCaption();
    state_.DataChanged = true;
}

void ShelterForm::ClickDeleteShelter()
{
    if (!HasFile())
        return;
    if (!reporter_.AskYesNo(QStringLiteral("Are you sure you want to delete Shelter ") +
                            ShelterBlankLedNum(state_.CurrentShelter) + QStringLiteral(" ?")))
        return;
    std::vector<ShelterRec>& s = state_.Shelters;
    // Copied before anything moves: deleting shelter 1 overwrites or empties the record that holds
    // the county. Both values are put back into record 1 after either branch.
    const QString code = s[1].CountyCode;
    const QString county = s[1].CountyName;
    const int count = state_.ShelterCount;
    const int cur = state_.CurrentShelter;
    // The freed record becomes empty; the spare (element 0) may hold values
    // of lines that stood before the file's first shelter and must not
    // reappear as a shelter of its own.
    if (cur < count) {
        // Deleting shelter 2 of 4 moves 3 to 2 and 4 to 3, empties record 4 and lowers the count
        // to 3. The position stays at 2 and now shows the former shelter 3.
        for (int i = cur + 1; i <= count; ++i)
            s[static_cast<size_t>(i - 1)] = s[static_cast<size_t>(i)];
        s[static_cast<size_t>(count)] = ShelterRec();
        --state_.ShelterCount;
    } else if (cur < static_cast<int>(s.size())) {
        // The last shelter has nothing behind it to move up. Deleting shelter 3 of 3 leaves count
        // 2 and position 2. Deleting the only shelter just empties it: count and position stay at
        // 1, so there is still a record to show.
        s[static_cast<size_t>(cur)] = ShelterRec();
        if (state_.ShelterCount > 1)
            --state_.ShelterCount;
        if (state_.CurrentShelter > 1)
            --state_.CurrentShelter;
    }
    // The county belongs to the file, whichever shelter went.
    s[1].CountyCode = code;
    s[1].CountyName = county;
    // So far only the records in memory have changed; the file follows with the next save.
    state_.DataChanged = true;
    DisplayShelter(state_.CurrentShelter);
}

// Moves on without asking or storing anything, because what was typed is already in the record.
// DisplayShelter sets both buttons again from the new position.
void ShelterForm::ClickNext()
{
    prevBtn_->setEnabled(true);
    if (state_.CurrentShelter < state_.ShelterCount)
        ++state_.CurrentShelter;
    if (state_.CurrentShelter == state_.ShelterCount)
        nextBtn_->setEnabled(false);
    DisplayShelter(state_.CurrentShelter);
}

void ShelterForm::ClickPrevious()
{
    nextBtn_->setEnabled(true);
    // Position 1 is the lowest: element 0 is the spare record and not a shelter.
    if (state_.CurrentShelter > 1)
        --state_.CurrentShelter;
    if (state_.CurrentShelter == 1)
        prevBtn_->setEnabled(false);
    DisplayShelter(state_.CurrentShelter);
}

void ShelterForm::ClickOpen()
{
    if (ShelterRec* r = Shown()) {
        // Stored before the statistics are refreshed, because the open sums are taken from the
        // records and not from the radio buttons.
        StoreField(*r, &R::OpenStatus, QStringLiteral("Yes"));
        state_.DataChanged = true;
    }
    UpdateStatsBoxes();
}

void ShelterForm::ClickClosed()
{
    if (ShelterRec* r = Shown()) {
        StoreField(*r, &R::OpenStatus, QStringLiteral("No"));
        state_.DataChanged = true;
    }
    PopulationBox()->clear();
    UpdateStatsBoxes();
}

// Adds up the parts as their boxes show them and writes the sum to both the total's box and its
// record field, so that the two agree. The sum is a double, so adding the parts cannot overflow an
// integer.
void ShelterForm::StoreTotal(QLineEdit* totalBox, QString ShelterRec::*totalField,
                             std::initializer_list<QLineEdit*> parts)
{
    double sum = 0;
    for (QLineEdit* p : parts)
        sum += ShelterVal(p->text());
    // In a field of width 5, the sum 12345 takes six characters with its leading blank and is
    // stored without it. 123456 does not fit either way, so the message appears and the box and
    // the record keep the former total.
    QString text = ShelterBlankLedNum(sum);
    const int width = FieldWidth(totalField);
    // A total one character too wide for its field keeps its digits and
    // drops the leading blank; one that cannot fit at all is refused rather
    // than stored with a digit cut off.
    if (text.size() > width)
        text = ShelterPlainNum(sum);
    if (text.size() > width) {
        reporter_.Message(QStringLiteral("The number entered is incorrect"));
        return;
    }
    totalBox->setText(text);
    if (ShelterRec* r = Shown())
        StoreField(*r, totalField, text);
}

// Runs at each change the user types. It looks up the field of the box, stores the text in the
// record and then brings up to date what depends on it: the status and the statistics for the
// population, a total for the other counts.
void ShelterForm::EditField(QLineEdit* box, const QString& text)
{
    ShelterRec* rec = Shown();
    if (!rec)
        return;
    QString ShelterRec::*field = nullptr;
    for (const auto& [member, b] : boxes_)
        if (b == box)
            field = member;
    if (!field)
        return;
    // A shelter shown beyond the loaded count (a file without shelters shows
    // an empty first one) becomes part of the file once it is typed into, so
    // that what was typed is saved.
    if (state_.CurrentShelter > state_.ShelterCount)
        state_.ShelterCount = state_.CurrentShelter;
    if (field == &R::Population) {
        if (TrimBlanks(text).size() > 5)
            box->setText(TrimBlanks(text).left(5));
        // Reads the box again rather than the argument, which still has the uncut text: after
        // typing 123456 the box holds 12345, and that is what must be stored.
        StoreField(*rec, field, box->text());
        if (ShelterVal(box->text()) > 0) {
            // People in a shelter mean that it is open. The reverse is not assumed: a population
            // of 0 or an empty box leaves the status alone, and closing takes the Closed button.
            openOpt_->setChecked(true);
            StoreField(*rec, &R::OpenStatus, QStringLiteral("Yes"));
        }
        state_.DataChanged = true;
        UpdateStatsBoxes();
        return;
    }
    StoreField(*rec, field, text);
    state_.DataChanged = true;
    // Only the parts start a sum. A total typed by hand is stored like any other field and stands
    // until one of its parts is edited.
    if (field == &R::NewRegisters || field == &R::RegistersPrevTotal)
        StoreTotal(Box(&R::RegistersTotal), &R::RegistersTotal, {Box(&R::NewRegisters), Box(&R::RegistersPrevTotal)});
    else if (field == &R::MealsThisPeriod || field == &R::MealsPrevTotal)
        StoreTotal(Box(&R::MealsTotal), &R::MealsTotal, {Box(&R::MealsThisPeriod), Box(&R::MealsPrevTotal)});
    else if (field == &R::ArcStaff || field == &R::SocSvcsStaff || field == &R::VolunteerStaff ||
             field == &R::SchoolStaff || field == &R::SecurityStaff)
        StoreTotal(Box(&R::TotalStaff), &R::TotalStaff,
                   {Box(&R::SocSvcsStaff), Box(&R::ArcStaff), Box(&R::VolunteerStaff), Box(&R::SchoolStaff),
                    Box(&R::SecurityStaff)});
}

void ShelterForm::ClickList()
{
    if (!hooks_.ShowShelterList)
        return;
    // Hiding a modal dialog ends its exec(): exec() enters the loop again
    // once the list has closed, so the editor goes on with its shelter and
    // its unsaved edits.
    listHidEditor_ = true;
    hide();
    // The call must last until the list is closed, because the editor is shown again right after
    // it.
    hooks_.ShowShelterList(*this);
    show();
}

// Repeats the dialog's loop for as long as it ended only because ClickList hid the window. The
// flag is cleared before each round so that an ordinary close ends the loop. closing_ takes
// precedence, so an editor that done() has closed in the meantime does not come back.
int ShelterForm::exec()
{
    int result = 0;
    do {
        listHidEditor_ = false;
        result = QDialog::exec();
    } while (listHidEditor_ && !closing_);
    return result;
}

void ShelterForm::ClickPrint()
{
    // Set before the hook runs, so that the state already names the shelter on screen when the
    // print dialog opens.
    state_.PrintShelterIndex = state_.CurrentShelter;
    if (hooks_.ShowPrintDialog)
        hooks_.ShowPrintDialog(*this);
}

void ShelterForm::ClickOk()
{
    // A save that failed keeps the window and its edits, after the message.
    if (state_.DataChanged) {
        if (!SaveShelterFile(state_, appDir_, state_.CurrentFile, reporter_))
            return;
        // Cleared before accept(), which goes through done(): with the flag still set, the user
        // would be asked to save what has just been saved.
        state_.DataChanged = false;
    }
    accept();
}

void ShelterForm::ClickCancel()
{
    // The question about unsaved edits is left to done(), which Escape and the window's close
    // button reach as well.
    reject();
}

// closing_ lets the save question and the EnableMainMenus hook, the counterpart of the call in the
// constructor, run once even if done() is called again. Answering no closes the window and leaves
// DataChanged set.
void ShelterForm::done(int result)
{
    if (!closing_) {
        if (state_.DataChanged && reporter_.AskYesNo(QStringLiteral("Some data has changed..do you wish to save?"))) {
            // The edits the user chose to keep are not dropped by a save
            // that failed: the window stays open with them.
            if (!SaveShelterFile(state_, appDir_, state_.CurrentFile, reporter_))
                return;
            state_.DataChanged = false;
        }
        // Set only past the save, so that after a failed one the next attempt to close asks again.
        closing_ = true;
        if (hooks_.EnableMainMenus)
            hooks_.EnableMainMenus();
    }
    QDialog::done(result);
}

void ShelterForm::keyPressEvent(QKeyEvent* e)
{
    // Without a help hook F1 goes to the base class like other keys. QDialog must get the rest,
    // since it handles Escape and Enter.
    if (e->key() == Qt::Key_F1 && hooks_.ShowHelp) {
        hooks_.ShowHelp(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(e);
}
