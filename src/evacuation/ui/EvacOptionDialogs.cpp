/*
 * Lets the user choose a location, its evacuation options, the bar-graph layout and an arc speed,
 * and writes the choices into one shared EvacState that the dialogs hold by reference.
 * Constructors build the widgets and preset them from that state; the OK handlers write back and
 * call accept(), while cancelling goes through reject(), which lets the dialog undo its changes
 * first. The evacuation options differ in that their Apply buttons change the locations at once
 * through a session, so cancelling has to restore them. Flags in the state are -1 for on and 0 for
 * off, and remembered rows and radio choices count from 1 where the widgets count from 0.
 */
#include "evacuation/ui/EvacOptionDialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"
#include "core/ui/GridColumns.h"
#include "core/ui/ListDock.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/ui/EvacGrid.h"

namespace {

// Shared by both location grids: read-only, with whole rows selected, since a row stands for one
// location. The grid has columns but no rows yet; the caller sets the row count before it fills
// them.
QTableWidget* MakeGrid(QWidget* parent, const QStringList& headers, const QList<int>& twips)
{
    auto* g = new QTableWidget(parent);
    g->setColumnCount(static_cast<int>(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    // Widths are given in twips, in header order. A column without a width of its own gets 600, so
    // a short list is allowed.
    for (int c = 0; c < headers.size(); ++c)
        g->setColumnWidth(c, EvacGrid::TwipsToPixels(twips.value(c, 600)));
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont f = g->font();
    f.setPointSizeF(8);
    g->setFont(f);
    return g;
}

// The row must already exist in the grid. Cells beyond the last column are dropped, and columns
// beyond the last cell keep what they had. The table owns the items and deletes the one it
// replaces, so a row can be written again freely.
void SetRow(QTableWidget* g, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size() && c < g->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Fixed black on white, so the cells look the same under a dark desktop palette.
        item->setForeground(Qt::black);
        item->setBackground(Qt::white);
        g->setItem(row, c, item);
    }
}

// Builds a titled row of radio buttons and hands them back through out, which must have room for
// one pointer per caption. The button in out[i] has id i, and the group keeps the choice exclusive
// within the frame. The widgets belong to the box, so callers must not delete them.
QGroupBox* OptionFrame(QWidget* parent, const QString& title, const QStringList& captions, QRadioButton** out)
{
    auto* box = new QGroupBox(title, parent);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    auto* lay = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        out[i] = new QRadioButton(captions[i], box);
        // Child widgets inherit the bold font of the frame's title; this keeps the bold to the
        // title alone.
        QFont nf = out[i]->font();
        nf.setBold(false);
        out[i]->setFont(nf);
        group->addButton(out[i], i);
        lay->addWidget(out[i]);
    }
    return box;
}

// Index of the checked button, or -1 when none is. Callers add 1 to get the stored numbering, so
// the third button gives 3 and no choice gives 0.
int Checked(QRadioButton* const* options, int n)
{
    for (int i = 0; i < n; ++i)
        if (options[i] && options[i]->isChecked())
            return i;
    return -1;
}

}  // namespace

// --- base -----------------------------------------------------------------

EvacModalDialog::EvacModalDialog(EvacState& evac, QWidget* parent) : QDialog(parent), evac_(evac)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setModal(true);
    evac_.DialogResult = 0;
}

// The Cancel buttons, Esc and the close box all end here. Cancel() runs while the dialog and its
// widgets still exist, and the result is set after it, so that whatever the undo writes, the
// caller finds 2.
void EvacModalDialog::reject()
{
    Cancel();
    evac_.DialogResult = 2;
    QDialog::reject();
}

// --- location chooser -------------------------------------------------------

EvacSelectForm::EvacSelectForm(EvacState& evac, int16_t& selectRow, int16_t& optionsRow, bool arcsOn, QWidget* parent)
    : EvacModalDialog(evac, parent), rows_(EvacSelectRows(evac)), selectRow_(selectRow), optionsRow_(optionsRow)
{
    // It lists every location, counties and facilities: from a sample set
    // it says so, as the lists it opens do.
    const QString caption = QStringLiteral(" Choose a Single Location and Evacuation Type");
    setWindowTitle(EvacDataIsSample(evac) ? SampleLead(true) + caption.trimmed() : caption);
    EvacSelectGrid =
        MakeGrid(this, {QStringLiteral("Location"), QStringLiteral("Scenario"), QStringLiteral("Evacuation Type ")},
                 {2000, 1000, 3000});
    // One row only, because OK takes a single location from the current row.
    EvacSelectGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the buttons; the arrows move within the grid.
    EvacSelectGrid->setTabKeyNavigation(false);
    // Grid row i shows rows_[i], and Ok() relies on that to find the location. Letting the user
    // sort the grid would break the match.
    EvacSelectGrid->setRowCount(static_cast<int>(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i)
        SetRow(EvacSelectGrid, static_cast<int>(i), rows_[i].Cells);
    // Needs the cells in place, as the columns are widened to fit their text; the minimum size
    // worked out further down depends on these widths.
    gridcolumns::GrowToContents(*EvacSelectGrid);
    OverlayCheck = new QCheckBox(QStringLiteral("Overlay with previous arc (max 3)"), this);
    OverlayCheck->setChecked(false);
    OverlayCheck->setVisible(arcsOn);
    // The first arc's location decides whether another can be laid over it. The index is checked
    // against the location count before use, as it may be negative or left from a longer list.
    // Overlaying needs at least one arc already chosen, and is not offered when the first one is a
    // facility.
    const int first = evac.DecisionArcLocs[1];
    const bool firstIsFacility = first >= 0 && first < evac.EvacLocCount() && evac.EvacLocs[first].IsFacility == -1;
    OverlayCheck->setEnabled(!firstIsFacility && evac.DecisionArcCount >= 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    OKBtn->setDefault(true);

    auto* lay = new QGridLayout(this);
    lay->addWidget(EvacSelectGrid, 0, 0, 2, 1);
    lay->addWidget(OKBtn, 0, 1);
    lay->addWidget(CancelBtn, 1, 1);
    lay->addWidget(OverlayCheck, 2, 0, Qt::AlignRight);
    // Every column and a dozen locations in view (all when fewer), never
    // more than most of the screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    EvacSelectGrid->setMinimumSize(GridSizeForRowsAndColumns(
        EvacSelectGrid, std::clamp(static_cast<int>(rows_.size()), 5, kDockedOpeningRows), screen.size() * 3 / 4));
    // The designed size is the lower limit; the dialog opens larger when the grid's minimum size
    // or the fonts ask for it.
    resize(QSize(EvacGrid::TwipsToPixels(7815), EvacGrid::TwipsToPixels(2415)).expandedTo(sizeHint()));

    connect(OKBtn, &QPushButton::clicked, this, &EvacSelectForm::Ok);
    connect(CancelBtn, &QPushButton::clicked, this, &EvacSelectForm::reject);
    connect(EvacSelectGrid, &QTableWidget::cellDoubleClicked, this, &EvacSelectForm::Ok);

    // The remembered row, once the grid has its size.
    const int row = LimitEvacSelectRow(selectRow_, static_cast<int>(rows_.size()));
    // The limited row goes straight back to the caller's setting, so a row remembered from a
    // longer list is brought into range even if the dialog is then cancelled.
    selectRow_ = static_cast<int16_t>(row);
    if (!rows_.empty()) {
        EvacSelectGrid->setCurrentCell(row - 1, 0);
        EvacSelectGrid->selectRow(row - 1);
    }
    // Scrolling waits until the dialog is laid out, since before that the view's height is not
    // final. Two rows above the remembered one stay in view: row 10 has grid index 9, and index 7
    // goes to the top. Rows 1 and 2 have too little above them, so the list starts at its top.
    // With the dialog as context, the timer does not fire once it is destroyed.
    QTimer::singleShot(100, this, [this, row] {
        if (rows_.empty())
            return;
        EvacSelectGrid->setFocus();
        if (row >= 3)
            EvacSelectGrid->scrollToItem(EvacSelectGrid->item(row - 3, 0), QAbstractItemView::PositionAtTop);
        else
            EvacSelectGrid->scrollToTop();
    });
}

// Runs for the OK button and for a double click, which has already made the clicked row current.
void EvacSelectForm::Ok()
{
    const int row = EvacSelectGrid->currentRow();
    // Without a row there is nothing to choose: the same as Cancel.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        reject();
        return;
    }
    // The box counts only when it is shown and enabled, so that a tick cannot ask for an overlay
    // while the arcs are off or the first arc is a facility.
    const bool overlay = OverlayCheck->isVisible() && OverlayCheck->isEnabled() && OverlayCheck->isChecked();
    // The location is passed by its index in the state, which need not equal the grid row; the row
    // is passed separately, counted from 1, for the remembered rows.
    ChooseEvacLocation(evac_, rows_[static_cast<size_t>(row)].LocIndex, overlay, row + 1, selectRow_, optionsRow_);
    accept();
}

// --- evacuation options -----------------------------------------------------

EvacOptionsForm::EvacOptionsForm(EvacState& evac, Reporter& reporter, Context ctx, QWidget* parent)
    : EvacModalDialog(evac, parent),
      session_(evac, evac.UseSafetyBuffer == -1),
      reporter_(reporter),
      ctx_(std::move(ctx))
{
    setWindowTitle(ctx_.Caption.isEmpty() ? QStringLiteral("Select Evacuation Options") : ctx_.Caption);
    const QString catCaption =
        ctx_.CategoryFrameCaption.isEmpty()
            ? QStringLiteral("Saffir-Simpson Category  ( defaults to max NHC forecast for this advisory)")
            : ctx_.CategoryFrameCaption;
    // The caption also selects the behaviour: with "Risk" in it, in that exact case, OK does not
    // ask about categories below the forecast. Rewording the caption can therefore switch that
    // question on or off.
    risk_ = catCaption.contains(QStringLiteral("Risk"));

    EvacOptionsGrid = MakeGrid(this, session_.Headers(), session_.ColumnTwips());
    // A single unbroken block of rows, which lets ApplyToSelected() describe the selection by a
    // first and a last row.
    EvacOptionsGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    EvacOptionsGrid->setTabKeyNavigation(false);
    FillGrid();
    ApplyToAllBtn = new QPushButton(QStringLiteral("&Apply To All"), this);
    ApplyToSelectedBtn = new QPushButton(QStringLiteral("Apply to &Selected"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter is OK, as in the other dialogs, unless a button has the focus.
    OKBtn->setDefault(true);
    auto* note = new QLabel(QStringLiteral("Note: Forcing SS Cat to other values will be only temporary and will "
                                           "revert when advisory is changed"),
                            this);
    note->setWordWrap(true);

    auto* catFrame = OptionFrame(this, catCaption,
                                 {QStringLiteral("SS Cat 1"), QStringLiteral("SS Cat 2"), QStringLiteral("SS Cat 3"),
                                  QStringLiteral("SS Cat 4"), QStringLiteral("SS Cat 5")},
                                 SSCatOption);
    auto* occFrame = OptionFrame(
        this, QStringLiteral("Tourist Occupancy  "),
        {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Worst/Extreme")},
        TouristOption);
    auto* respFrame = OptionFrame(
        this, QStringLiteral("Response   "),
        {QStringLiteral("Immediate"), QStringLiteral("Rapid"), QStringLiteral("Medium"), QStringLiteral("Slow")},
        ResponseOption);
    // A forecast category outside 1 to 5 leaves every button unchecked, and Apply() then asks for
    // a choice before it changes anything.
    if (ctx_.NHCMaxCategory >= 1 && ctx_.NHCMaxCategory <= 5)
        SSCatOption[ctx_.NHCMaxCategory - 1]->setChecked(true);
    // The presets count from 1 and index the button arrays unchecked, so both must lie in 1 to 4.
    TouristOption[session_.PresetOccupancy() - 1]->setChecked(true);
    ResponseOption[session_.PresetResponse() - 1]->setChecked(true);

    // The buffer comes from its list only: typed text cannot make it negative.
    BufferCombo = new QComboBox(this);
    BufferCombo->setEditable(false);
    // Entry h stands for h hours, so the list index doubles as the number of hours in Apply() and
    // in the stored SafetyBufferIndex. Adding an entry in front or changing the step would break
    // both.
    for (int h = 0; h <= 6; ++h)
        BufferCombo->addItem(SignedNumText(h));
    BufferCombo->setCurrentIndex(std::clamp<int>(evac.SafetyBufferIndex, 0, 6));
    BufferYesOption = new QRadioButton(QStringLiteral("Use"), this);
    BufferNoOption = new QRadioButton(QStringLiteral("Do not use"), this);
    auto* bufGroup = new QButtonGroup(this);
    bufGroup->addButton(BufferYesOption);
    bufGroup->addButton(BufferNoOption);
    (evac.UseSafetyBuffer == -1 ? BufferYesOption : BufferNoOption)->setChecked(true);

    auto* lay = new QGridLayout(this);
    lay->addWidget(EvacOptionsGrid, 0, 0, 5, 1);
    lay->addWidget(ApplyToAllBtn, 0, 1);
    lay->addWidget(ApplyToSelectedBtn, 1, 1);
    lay->addWidget(OKBtn, 2, 1);
    lay->addWidget(CancelBtn, 3, 1);
    lay->addWidget(note, 4, 1, 3, 1);
    lay->addWidget(catFrame, 5, 0);
    lay->addWidget(occFrame, 6, 0);
    lay->addWidget(respFrame, 7, 0);
    auto* bufRow = new QHBoxLayout;
    bufRow->addWidget(new QLabel(QStringLiteral("Optional Safety Buffer (SB) in hours"), this));
    bufRow->addWidget(BufferCombo);
    bufRow->addWidget(BufferYesOption);
    bufRow->addWidget(BufferNoOption);
    bufRow->addStretch();
    lay->addLayout(bufRow, 8, 0);
    // Every column and eight locations in view, within most of the screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    EvacOptionsGrid->setMinimumSize(
        GridSizeForRowsAndColumns(EvacOptionsGrid, 8, QSize(screen.width() * 3 / 4, screen.height() / 3)));
    resize(QSize(EvacGrid::TwipsToPixels(9375), EvacGrid::TwipsToPixels(4470)).expandedTo(sizeHint()));

    connect(ApplyToAllBtn, &QPushButton::clicked, this, &EvacOptionsForm::ApplyToAll);
    connect(ApplyToSelectedBtn, &QPushButton::clicked, this, &EvacOptionsForm::ApplyToSelected);
    connect(OKBtn, &QPushButton::clicked, this, &EvacOptionsForm::Ok);
    connect(CancelBtn, &QPushButton::clicked, this, &EvacOptionsForm::reject);

    // The arcs go back to the advisory's speed whatever the outcome.
    evac.DecArcUserSpeedOn = 0;
    // Without a remembered row this is 0, which selects nothing here but still scrolls to the
    // first row below.
    const int remembered = ctx_.OptionsRow ? *ctx_.OptionsRow : 0;
    const int rows = EvacOptionsGrid->rowCount();
    if (remembered >= 1 && remembered <= rows)
        EvacOptionsGrid->setCurrentCell(remembered - 1, 0);
    // An empty grid has to leave first: std::clamp needs its lower limit, 1, not to exceed the row
    // count, and there would be no item to scroll to.
    QTimer::singleShot(100, this, [this, remembered, rows] {
        if (rows == 0)
            return;
        const int r = std::clamp(remembered, 1, rows);
        EvacOptionsGrid->scrollToItem(EvacOptionsGrid->item(r - 1, 0), QAbstractItemView::PositionAtTop);
    });
}

// Called at opening and again after a change. Grid row i is always session row i, so the grid's
// row numbers can be passed to the session as they are.
void EvacOptionsForm::FillGrid()
{
    const auto& rows = session_.Rows();
    EvacOptionsGrid->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        SetRow(EvacOptionsGrid, static_cast<int>(i), rows[i].Cells);
    gridcolumns::GrowToContents(*EvacOptionsGrid);
}

// Sets the chosen options on rows first to last, both included and counted from 0. The change
// takes effect at once rather than at OK, and the grid is rewritten only when the session reports
// a change.
void EvacOptionsForm::Apply(int first, int last)
{
    const int cat = Checked(SSCatOption, 5) + 1;
    if (cat < 1) {
        reporter_.Message(QStringLiteral("Please choose a Saffir-Simpson category first."));
        return;
    }
    // "Do not use" gives a buffer of 0 whatever the list shows, and a list without a current entry
    // (-1) counts as 0 too.
    const int buffer = BufferYesOption->isChecked() ? std::max(0, BufferCombo->currentIndex()) : 0;
    if (session_.Apply(first, last, cat, Checked(TouristOption, 4) + 1, Checked(ResponseOption, 4) + 1, buffer))
        FillGrid();
}

void EvacOptionsForm::ApplyToAll()
{
    Apply(0, EvacOptionsGrid->rowCount() - 1);
}

void EvacOptionsForm::ApplyToSelected()
{
    // The range covers the current row and the selected block together: with row 5 current and
    // rows 3 to 7 selected it is 3 to 7. Without a selection it is the current row alone, and with
    // neither, first stays -1 and nothing is applied.
    int first = EvacOptionsGrid->currentRow(), last = first;
    const auto ranges = EvacOptionsGrid->selectedRanges();
    if (!ranges.isEmpty()) {
        first = std::min(first < 0 ? ranges[0].topRow() : first, ranges[0].topRow());
        last = std::max(last, ranges[0].bottomRow());
    }
    if (first >= 0)
        Apply(first, last);
}

// Stores the buffer choice and the remembered row. Option buttons that were changed but not
// applied have no effect on the locations, as only the Apply buttons pass them to the session.
void EvacOptionsForm::Ok()
{
    evac_.UseSafetyBuffer = BufferYesOption->isChecked() ? -1 : 0;
    const int row = EvacOptionsGrid->currentRow() + 1;
    if (ctx_.OptionsRow)
        *ctx_.OptionsRow = static_cast<int16_t>(row);
    if (ctx_.SelectRow)
        *ctx_.SelectRow = static_cast<int16_t>(row);
    evac_.SafetyBufferIndex = static_cast<int16_t>(std::clamp(BufferCombo->currentIndex(), 0, 6));
    // Asked when some location has a category below the forecast. Answering No leaves the dialog
    // open, so the categories can still be raised or the whole session cancelled.
    if (!risk_ && session_.FirstBelowCategory(ctx_.NHCMaxCategory) >= 0 &&
        !reporter_.AskYesNo(QStringLiteral("You specified a Category of storm lower than the NHC forecast. This "
                                           "could result in shorter evac times than necessary!  Continue?")))
        return;
    accept();
}

// Puts back what the Apply buttons changed since the dialog opened.
void EvacOptionsForm::Cancel()
{
    session_.Restore();
}

// --- bar-graph options ------------------------------------------------------

EvacBarGraphOptionsForm::EvacBarGraphOptionsForm(EvacState& evac, int localCount, int16_t& barGraphOn, QWidget* parent)
    : EvacModalDialog(evac, parent), barGraphOn_(barGraphOn)
{
    setWindowTitle(QStringLiteral("Evac Bar Graph Options"));
    // The defaults are filled in first and the copy for Cancel() is taken after, so cancelling
    // returns to complete settings rather than to unset ones.
    StoreBarGraphSettings(evac, BarGraphDefaults(BarGraphSettingsOf(evac)));
    kept_ = BarGraphSettingsOf(evac);
    const bool facilities = evac.FacilitiesLoaded == -1;

    QRadioButton* items[2] = {};
    auto* itemsFrame = OptionFrame(this, QStringLiteral("Items Displayed "),
                                   {QStringLiteral("All Items"), QStringLiteral("Locals Only")}, items);
    ShowAllOption = items[0];
    ShowLocalsOption = items[1];
    auto* sizeFrame = OptionFrame(
        this, QStringLiteral("Size of Display"),
        {QStringLiteral("1/3 Screen "), QStringLiteral("1/2 Screen"), QStringLiteral("Full Screen")}, SizeOption);
    auto* sortFrame = OptionFrame(
        this, QStringLiteral("Sort By :"),
        {QStringLiteral("Alphabetical"), facilities ? QStringLiteral("Mobilize Time") : QStringLiteral("Decision Time"),
         QStringLiteral("Closure Time"), QStringLiteral("Hazards Arrive")},
        SortOption);
    // Closure times belong to facilities. The button is hidden, not removed, so "Hazards Arrive"
    // keeps the stored value 4 with or without them.
    SortOption[2]->setVisible(facilities);
    auto* hoursFrame = OptionFrame(this, QStringLiteral("Time Frame In Hours "),
                                   {QStringLiteral("24"), QStringLiteral("48"), QStringLiteral("72")}, HoursOption);

    // Checks the button for a stored value counted from 1, and ignores a value out of range or a
    // hidden button. The dialog is not on screen yet, so isVisible() would be false for all of
    // them; isVisibleTo() tells whether the button will show with its frame.
    auto pick = [](QRadioButton* const* opts, int n, int value) {
        if (value >= 1 && value <= n && opts[value - 1]->isVisibleTo(opts[value - 1]->parentWidget()))
            opts[value - 1]->setChecked(true);
    };
    // With no local counties "Locals Only" would leave nothing to show, so all items are chosen
    // whatever was stored.
    if (localCount == 0) {
        ShowAllOption->setChecked(true);
        ShowLocalsOption->setEnabled(false);
    } else {
        pick(items, 2, kept_.Items);
    }
    pick(SizeOption, 3, kept_.Size);
    if (kept_.Sort != 3 || facilities)
        pick(SortOption, 4, kept_.Sort);
    pick(HoursOption, 3, kept_.Hours);

    OKCommand = new QPushButton(QStringLiteral("&OK"), this);
    CancelCommand = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* lay = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(itemsFrame), static_cast<QWidget*>(sizeFrame),
                       static_cast<QWidget*>(sortFrame), static_cast<QWidget*>(hoursFrame)})
        lay->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKCommand);
    buttons->addWidget(CancelCommand);
    lay->addLayout(buttons);
    connect(OKCommand, &QPushButton::clicked, this, &EvacBarGraphOptionsForm::Ok);
    connect(CancelCommand, &QPushButton::clicked, this, &EvacBarGraphOptionsForm::reject);
}

void EvacBarGraphOptionsForm::Ok()
{
    barGraphOn_ = -1;
    // Starts from the current settings, so a group with no button checked keeps its stored value;
    // take() writes only when it finds a checked one.
    BarGraphSettings s = BarGraphSettingsOf(evac_);
    QRadioButton* items[2] = {ShowAllOption, ShowLocalsOption};
    auto take = [](QRadioButton* const* opts, int n, int16_t& value) {
        for (int i = 0; i < n; ++i)
            if (opts[i]->isChecked())
                value = static_cast<int16_t>(i + 1);
    };
    take(items, 2, s.Items);
    take(SizeOption, 3, s.Size);
    take(SortOption, 4, s.Sort);
    take(HoursOption, 3, s.Hours);
    StoreBarGraphSettings(evac_, s);
    accept();
}

void EvacBarGraphOptionsForm::Cancel()
{
    StoreBarGraphSettings(evac_, kept_);
}

// --- decision-arc speed -----------------------------------------------------

DecArcSpeedForm::DecArcSpeedForm(EvacState& evac, Reporter& reporter, QWidget* parent)
    : EvacModalDialog(evac, parent), reporter_(reporter)
{
    setWindowTitle(QStringLiteral("Decision Arc Assumed Forward Speed"));
    AssumedSpeedLabel = new QLabel(QStringLiteral("Decision Arc Speed assumed from Advisory = ") +
                                       SignedNumText(evac.DecArcAdvySpeed) + QStringLiteral(" kts"),
                                   this);
    // Opens with the user's own speed if one is in force, otherwise with the advisory's, so
    // pressing OK unchanged keeps the present speed.
    AssumedSpeedText =
        new QLineEdit(SignedNumText(evac.DecArcUserSpeedOn == -1 ? evac.DecArcUserSpeed : evac.DecArcAdvySpeed), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    OKBtn->setDefault(true);
    auto wrapped = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        return l;
    };
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(
        wrapped(QStringLiteral("NOTE - Decision Arcs are drawn assuming the NHC forecast forward speed in "
                               "the hours BEFORE the hazards arrive at the location you have chosen.")));
    lay->addWidget(wrapped(QStringLiteral(
        "You may adjust the assumed forward speed of the storm from the NHC Forecast.  This will affect the radius "
        "of the Decision Arc and the Decision Time it implies. USE WITH CAUTION!")));
    lay->addWidget(AssumedSpeedLabel);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("New Speed (knots)"), this));
    row->addWidget(AssumedSpeedText);
    lay->addLayout(row);
    lay->addWidget(
        wrapped(QStringLiteral("Once you change the Decision Arc Setup...Decision Arcs will revert to "
                               "using the default (NHC) forecast forward speed.")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    lay->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &DecArcSpeedForm::Ok);
    connect(CancelBtn, &QPushButton::clicked, this, &DecArcSpeedForm::reject);
}

// Nothing in the state changes before this point, so this dialog needs no undo of its own. The
// limit itself is accepted; a higher speed gives a message and leaves the dialog open with the
// text as typed.
void DecArcSpeedForm::Ok()
{
    const int speed = ParseArcSpeed(AssumedSpeedText->text());
    if (speed > kMaxArcSpeedKt) {
        reporter_.Message(QStringLiteral("No forward speeds greater than 60kt!"));
        return;
    }
    evac_.DecArcUserSpeed = static_cast<int16_t>(speed);
    // The user's speed stays in force until the evacuation options are next opened, which turns
    // this flag off.
    evac_.DecArcUserSpeedOn = -1;
    accept();
}
