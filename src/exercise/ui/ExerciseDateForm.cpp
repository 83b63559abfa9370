/*
 * Runs the window for both step 1 and step 2 of the wizard, carrying a date, time slot and
 * position between its controls and the shared ExerciseState. The constructor builds the controls
 * with empty lists. Load then opens the step in the state, fills the lists and selects the stored
 * pick. Since Load appends items, it is meant to run once per window. Refresh rewrites the
 * position from the state, and Next passes the controls' contents back and changes step only if
 * they are accepted. The lists work by index throughout, so item order must match the pick's
 * fields.
 */
#include "exercise/ui/ExerciseDateForm.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercise/ExerciseSteps.h"
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"

namespace {

// The font is copied, changed and set again because font() gives read-only access. The parent owns
// the label, so no caller deletes it.
QLabel* BoldLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Not editable, so currentIndex() names a real row, or -1 when nothing is selected.
QComboBox* DropDown(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    return c;
}

}  // namespace

// Pass exactly 1 or 2: any value but 1 gets the LAST texts, while the Previous button is made for
// 2 alone.
ExerciseDateForm::ExerciseDateForm(ExerciseWizard& wizard, int step) : ExerciseStepForm(wizard), step_(step)
{
    setObjectName(step == 1 ? QStringLiteral("ExerciseForm1") : QStringLiteral("ExerciseForm2"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(BoldLabel(step == 1 ? QStringLiteral("Step 1  -  Pick the Date / Time of the FIRST   Advisory ....")
                                       : QStringLiteral("Step 2  -  Pick the Date / Time of the LAST Advisory ...."),
                             "Label1", this));
    auto* lists = new QHBoxLayout;
    monthList_ = DropDown("MonthList", this);
    dateList_ = DropDown("DateList", this);
    yearList_ = DropDown("YearList", this);
    timeList_ = DropDown("TimeList", this);
    for (QComboBox* c : {monthList_, dateList_, yearList_, timeList_})
        lists->addWidget(c);
    top->addLayout(lists);
    top->addWidget(BoldLabel(step == 1 ? QStringLiteral(".... and Location of Storm  at FIRST  Advisory")
                                       : QStringLiteral(".... and Location of Storm  at  LAST   Advisory"),
                             "Label4", this));

    // The hint takes both rows of column 0, with the captions in row 0 directly above their boxes
    // in row 1.
    auto* where = new QGridLayout;
    auto* hint = new QLabel(
        QStringLiteral("(RIGHT- CLICK on the map to enter the location  or manually enter in boxes) ---->"), this);
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setWordWrap(true);
    auto* latCaption = new QLabel(QStringLiteral("Latitude"), this);
    latCaption->setObjectName(QStringLiteral("Label2"));
    auto* lonCaption = new QLabel(QStringLiteral("Longitude"), this);
    lonCaption->setObjectName(QStringLiteral("Label3"));
    latText_ = new QLineEdit(this);
    latText_->setObjectName(QStringLiteral("LatText"));
    lonText_ = new QLineEdit(this);
    lonText_->setObjectName(QStringLiteral("LonText"));
    where->addWidget(hint, 0, 0, 2, 1);
    where->addWidget(latCaption, 0, 1);
    where->addWidget(lonCaption, 0, 2);
    where->addWidget(latText_, 1, 1);
    where->addWidget(lonText_, 1, 2);
    top->addLayout(where);

    auto* buttons = new QHBoxLayout;
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel Wizard"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(cancelBtn_);
    buttons->addStretch();
    // Going back calls ShowStep without StoreExercisePick, so this handler does not check or store
    // what the controls hold, unlike Next.
    if (step == 2) {
        prevBtn_ = new QPushButton(QStringLiteral("<----  Previous Step "), this);
        prevBtn_->setObjectName(QStringLiteral("PrevBtn"));
        buttons->addWidget(prevBtn_);
        connect(prevBtn_, &QPushButton::clicked, this, [this] { wizard_.ShowStep(1); });
    }
    nextBtn_ = new QPushButton(QStringLiteral("Next  Step ----->"), this);
    nextBtn_->setObjectName(QStringLiteral("NextBtn"));
    nextBtn_->setAutoDefault(false);
    buttons->addWidget(nextBtn_);
    top->addLayout(buttons);

    connect(nextBtn_, &QPushButton::clicked, this, [this] { Next(); });
    // close() ends in the base class's closeEvent, which tells the wizard once that the step has
    // ended.
    connect(cancelBtn_, &QPushButton::clicked, this, [this] { close(); });
}

void ExerciseDateForm::Load()
{
    ExerciseState& ex = wizard_.Ex();
    const TimeBase& t = wizard_.State().core.Time;
    // Must come before the pick is read below, so that the lists show the state as the opening
    // leaves it. It also supplies the four time labels for the given zone offsets.
    const std::array<QString, 4> labels = OpenExercisePickStep(ex, step_, t.TZStdOffset, t.TZDstOffset);
    PlaceBesideOwner();

    // Each name is three letters long, so month m starts at 3 * m: m = 4 cuts from position 12 and
    // gives "May".
    const QString months = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    for (int m = 0; m < 12; ++m)
        monthList_->addItem(months.mid(3 * m, 3));
    // Row is day minus one, so the 17th is row 16. All 31 rows are there whatever the month.
    for (int d = 1; d <= 31; ++d)
        dateList_->addItem(QString::number(d));
    // Row is year minus 2000, so 2024 is row 24 and 2030 is the last, row 30.
    for (int y = 2000; y <= 2030; ++y)
        yearList_->addItem(QString::number(y));
    for (const QString& l : labels)
        timeList_->addItem(QStringLiteral("  ") + l);

    // The pick holds zero-based rows, not calendar values: Month 0 is Jan and Day 0 is the 1st. A
    // row outside its list leaves that list with no selection.
    const ExPick& pick = step_ == 1 ? ex.ExFirstPick : ex.ExLastPick;
    monthList_->setCurrentIndex(pick.Month);
    dateList_->setCurrentIndex(pick.Day);
    yearList_->setCurrentIndex(pick.Year);
    timeList_->setCurrentIndex(pick.TimeSlot);
    Refresh();
    wizard_.StepOpened();
}

// Leaves the four lists alone, so a map pick does not undo date choices that are not stored yet.
void ExerciseDateForm::Refresh()
{
    const ExerciseState& ex = wizard_.Ex();
    const ExPos& pos = step_ == 1 ? ex.ExFirstPos : ex.ExLastPos;
    latText_->setText(ExerciseBoxText(pos.Lat));
    lonText_->setText(ExerciseBoxText(pos.Lon));
}

void ExerciseDateForm::Next()
{
    ExPickEntry e;
    e.Month = monthList_->currentIndex();
    e.Day = dateList_->currentIndex();
    e.Year = yearList_->currentIndex();
    e.TimeSlot = timeList_->currentIndex();
    e.LatText = latText_->text();
    e.LonText = lonText_->text();
    ExerciseState& ex = wizard_.Ex();
    // A refused entry leaves the window open with the user's input still in place.
    if (!StoreExercisePick(ex, step_, e, wizard_.Messages()))
        return;
    // The span check needs both picks, so step 1 returns before reaching it.
    if (step_ == 1) {
        wizard_.ShowStep(2);
        return;
    }
    // The LAST pick is already stored here, so a failed check keeps it in the state and only holds
    // back step 3.
    if (CheckExerciseSpan(ex, wizard_.Messages()))
        wizard_.ShowStep(3);
}
