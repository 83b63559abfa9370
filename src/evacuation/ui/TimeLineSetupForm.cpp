/*
 * Lets the user edit the timeline actions in a modal dialog. The entries live in list_, started
 * from the caller's items, and each change goes to list_ first and is then redrawn by FillGrid, so
 * grid rows and list entries stay in the same order. Deleting relies on that match. The caller's
 * vector is assigned only in Save; Cancel rejects the dialog without touching it.
 */
#include "evacuation/ui/TimeLineSetupForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "core/ui/GridColumns.h"
#include "evacuation/ui/EvacGrid.h"

// The items vector is kept by reference and written on Save, so it must outlive the dialog.
TimeLineSetupForm::TimeLineSetupForm(std::vector<TimelineItemRec>& items, Reporter& reporter, QWidget* parent)
    : QDialog(parent), items_(items), reporter_(reporter), list_(items)
{
    setWindowTitle(QStringLiteral("TimeLine Setup"));
    setModal(true);
    auto* frame = new QGroupBox(QStringLiteral("Specify Storm Landmark ..."), this);
    auto* fl = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    // The index serves as button id and as the value stored on a click. It is captured by value,
    // since the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < kLandmarkCount; ++i) {
        LandmarkOption[i] = new QRadioButton(LandmarkCaption(i), frame);
        group->addButton(LandmarkOption[i], i);
        fl->addWidget(LandmarkOption[i]);
        connect(LandmarkOption[i], &QRadioButton::clicked, this, [this, i] { landmark_ = i; });
    }
    // In Qt setChecked does not emit clicked, so this does not set landmark_; its starting value
    // has to agree with button 0.
    LandmarkOption[0]->setChecked(true);

    HrsOffsetText = new QLineEdit(this);
    ActionTakenText = new QLineEdit(this);
    TimeLineGrid = new QTableWidget(this);
    TimeLineGrid->setColumnCount(3);
    TimeLineGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Event"), QStringLiteral("Offset(hrs)"), QStringLiteral("Action to be taken ....")});
    // Widths are in twips, 1440 to the inch: 900 is 0.625 inch and 5000 about 3.5 inches. They are
    // converted because Qt expects pixels.
    const int widths[] = {1300, 900, 5000};
    for (int c = 0; c < 3; ++c)
        TimeLineGrid->setColumnWidth(c, EvacGrid::TwipsToPixels(widths[c]));
    TimeLineGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: yellow; color: black; }"));
    TimeLineGrid->verticalHeader()->hide();
    // The table is display only and selects one whole row at a time, which gives DeleteFromList a
    // single line to work on.
    TimeLineGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TimeLineGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TimeLineGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    AddToListBtn = new QPushButton(QStringLiteral("Add To List"), this);
    DeleteFromListBtn = new QPushButton(QStringLiteral("Delete Selected Line"), this);
    SortBtn = new QPushButton(QStringLiteral("Sort"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    OKBtn = new QPushButton(QStringLiteral("&Save"), this);

    // Word wrap lets the long help texts break over several lines instead of forcing the dialog to
    // their full width.
    auto wrapped = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        return l;
    };
    auto* lay = new QGridLayout(this);
    lay->addWidget(wrapped(QStringLiteral(
                       "You specify actions to be taken at times relative to the forecast arrival time of certain "
                       "storm events.... For instance if you wish to start closing bridges 3 hours before 34kt "
                       "winds...then specify  34kt as the event and  minus 3 for the offset....specify action to be "
                       "taken....then click on Add To List.")),
                   0, 0, 1, 3);
    // The landmark frame spans rows 1 to 3 of the first column, beside the offset, the action and
    // the Add button. The table below it takes all three columns.
    lay->addWidget(frame, 1, 0, 3, 1);
    lay->addWidget(new QLabel(QStringLiteral("Time Offset in whole hours ( negative for hours before )"), this), 1, 1);
    auto* off = new QHBoxLayout;
    off->addWidget(HrsOffsetText);
    off->addWidget(new QLabel(QStringLiteral("hours"), this));
    lay->addLayout(off, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Action to be taken ------->"), this), 2, 1);
    lay->addWidget(ActionTakenText, 2, 2);
    lay->addWidget(AddToListBtn, 3, 2);
    lay->addWidget(TimeLineGrid, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {DeleteFromListBtn, SortBtn, CancelBtn, OKBtn})
        buttons->addWidget(b);
    lay->addLayout(buttons, 5, 0, 1, 3);
    lay->addWidget(wrapped(QStringLiteral("Results will be available in the Wind Timing (Single Location)  and Evac "
                                          "Timing (Single Location)  Lists when the Timeline Option button on the "
                                          "list box is toggled on.")),
                   6, 0, 1, 3);

    connect(AddToListBtn, &QPushButton::clicked, this, &TimeLineSetupForm::AddToList);
    connect(DeleteFromListBtn, &QPushButton::clicked, this, &TimeLineSetupForm::DeleteFromList);
    connect(SortBtn, &QPushButton::clicked, this, &TimeLineSetupForm::SortList);
    connect(OKBtn, &QPushButton::clicked, this, &TimeLineSetupForm::Save);
    connect(CancelBtn, &QPushButton::clicked, this, &TimeLineSetupForm::reject);
    // Shows the entries the dialog was opened with; the handlers redraw after later changes.
    FillGrid();
    LandmarkOption[0]->setFocus();
}

// Rebuilds the whole table from list_. Setting the row count first adds or drops rows at the end,
// and setItem then replaces each cell; the table owns the items and deletes the ones it replaces.
// Columns are grown last, when the new texts are in place to be measured.
void TimeLineSetupForm::FillGrid()
{
    const auto& rows = list_.Rows();
    TimeLineGrid->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList cells{rows[i].Event, rows[i].Offset, rows[i].Action};
        for (int c = 0; c < 3; ++c)
            TimeLineGrid->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
    gridcolumns::GrowToContents(*TimeLineGrid);
}

void TimeLineSetupForm::AddToList()
{
    // A refused entry returns before the redraw, so the grid and the typed text stay for
    // correction. An accepted one leaves the fields filled too, ready for a similar entry.
    switch (list_.Add(landmark_, HrsOffsetText->text(), ActionTakenText->text())) {
        case TimelineSetupList::AddResult::NoAction:
            reporter_.Message(QStringLiteral("You need to enter an action to be taken"));
            return;
        case TimelineSetupList::AddResult::NoOffset:
            reporter_.Message(QStringLiteral("You need to enter at least 1 hour offset"));
            return;
        case TimelineSetupList::AddResult::Added:
            break;
    }
    FillGrid();
    TimeLineGrid->scrollToBottom();
}

void TimeLineSetupForm::DeleteFromList()
{
    // The list counts lines from 1 while Qt counts rows from 0: the third row, 2, becomes 3, and
    // Qt's -1 for no current row becomes 0. The same number goes to the question and the deletion,
    // so both refer to one line.
    const int row = TimeLineGrid->currentRow() + 1;  // 0: no row (the header)
    if (!reporter_.AskYesNo(list_.DeleteQuestion(row)))
        return;
    list_.Delete(row);
    FillGrid();
}

// After sorting, the old row position may hold another entry, so the selection moves to the first
// line. An empty list has no cell to select.
void TimeLineSetupForm::SortList()
{
    list_.Sort();
    FillGrid();
    TimeLineGrid->setCurrentCell(0, 0);
    TimeLineGrid->setFocus();
    TimeLineGrid->scrollToTop();
}

// Items are assigned before accept, so the caller finds the new ones when the dialog reports
// success.
void TimeLineSetupForm::Save()
{
    // An empty list is stored as no items.
    items_ = list_.Items();
    accept();
}
