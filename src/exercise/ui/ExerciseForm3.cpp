/*
 * Walks through the advisories one at a time and edits the position and category of the current
 * one, which ExCurAdvy in the shared state selects. The boxes hold a single advisory, so the move
 * and step buttons first pass them to the state through StoreBoxes. After a move, or a map pick,
 * Refresh fills them again from the state. Cancel closes the window without storing them.
 */
#include "exercise/ui/ExerciseForm3.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercise/ExerciseSteps.h"
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"

namespace {

// QDialog makes its push buttons auto-default, so Enter in a text box would click one. All buttons
// of this window are made here with that switched off, so Enter in the Lat. or Lon. box neither
// moves nor closes anything.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Word wrap keeps the long instructions from forcing the window as wide as their text.
QLabel* Label(const QString& text, const char* name, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

// Only builds and connects the controls. The category list, the boxes and the two status labels
// stay empty until Load.
ExerciseForm3::ExerciseForm3(ExerciseWizard& wizard) : ExerciseStepForm(wizard)
{
    setObjectName(QStringLiteral("ExerciseForm3"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(
        Label(QStringLiteral("Step 3 -  Adjust  advisory positions to create desired track of storm  and...  "
                             "                enter storm strength (Saffir-Simpson Category) at each advisory "
                             "position"),
              "Label1", this, true));
    top->addWidget(Label(QStringLiteral("The advisories needed during the time frame you specified are shown on the "
                                        "map.   They are   spaced along a straight-line track.  You may adjust the "
                                        "spacing and track as desired...  "),
                         "Label2", this));
    top->addWidget(Label(QStringLiteral("To adjust the track....use the buttons  on this panel to move between "
                                        "advisories.    The ACTIVE advisory position will be shown as a point with a "
                                        "circle around it.    RIGHT- CLICK on the map where you want the new position "
                                        "to be.    Set the SS Category  for that position....then move to next "
                                        "advisory."),
                         "Label3", this));

    advisoryLabel_ = Label(QString(), "AdvisoryLabel", this);
    top->addWidget(advisoryLabel_);
    // The captions in row 0 stand over columns 1 to 3, and the two move buttons flank the boxes in
    // columns 0 and 4 of row 1.
    auto* row = new QGridLayout;
    auto* prevAdvy = Button(QStringLiteral("Previous Advisory"), "PrevAdvyBtn", this);
    auto* nextAdvy = Button(QStringLiteral("Next Advisory"), "NextAdvyBtn", this);
    latText_ = new QLineEdit(this);
    latText_->setObjectName(QStringLiteral("LatText"));
    lonText_ = new QLineEdit(this);
    lonText_->setObjectName(QStringLiteral("LonText"));
    ssCatList_ = new QComboBox(this);
    ssCatList_->setObjectName(QStringLiteral("SSCatList"));
    row->addWidget(new QLabel(QStringLiteral("Lat."), this), 0, 1);
    row->addWidget(new QLabel(QStringLiteral("Lon."), this), 0, 2);
    row->addWidget(new QLabel(QStringLiteral("SS Cat."), this), 0, 3);
    row->addWidget(prevAdvy, 1, 0);
    row->addWidget(latText_, 1, 1);
    row->addWidget(lonText_, 1, 2);
    row->addWidget(ssCatList_, 1, 3);
    row->addWidget(nextAdvy, 1, 4);
    top->addLayout(row);
    impliedMotionLabel_ = Label(QString(), "ImpliedMotionLabel", this);
    top->addWidget(impliedMotionLabel_);

    auto* frame = new QGroupBox(QStringLiteral("When finished with all advisories...."), this);
    auto* steps = new QHBoxLayout(frame);
    auto* prevStep = Button(QStringLiteral("<-- Prev Step"), "PrevStepBtn", frame);
    auto* nextStep = Button(QStringLiteral("Next Step --->"), "NextStepBtn", frame);
    steps->addWidget(prevStep);
    steps->addWidget(nextStep);
    auto* bottom = new QHBoxLayout;
    auto* cancel = Button(QStringLiteral("Cancel"), "CancelBtn", this);
    bottom->addWidget(cancel);
    bottom->addStretch();
    bottom->addWidget(frame);
    top->addLayout(bottom);

    connect(nextAdvy, &QPushButton::clicked, this, [this] { MoveAdvisory(+1); });
    connect(prevAdvy, &QPushButton::clicked, this, [this] { MoveAdvisory(-1); });
    // The boxes go into the state before the step changes, because the next step works from the
    // state and not from this window. StoreBoxes reports no result, so the step changes in either
    // case.
    connect(nextStep, &QPushButton::clicked, this, [this] {
        StoreBoxes();
        wizard_.ShowStep(4);
    });
    // Going back stores too, so the advisory on show is passed on in both directions.
    connect(prevStep, &QPushButton::clicked, this, [this] {
        StoreBoxes();
        wizard_.ShowStep(2);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void ExerciseForm3::Load()
{
    // Comes first because Refresh reads the current advisory and its tables from the state.
    OpenExerciseStep3(wizard_.Ex());
    PlaceBesideOwner();
    // Rows 0 to 5 equal the categories, so a row can be used as a category without conversion.
    // They must exist before Refresh, since an empty list cannot select a row.
    for (int c = 0; c <= 5; ++c)
        ssCatList_->addItem(QString::number(c));
    Refresh();
    // Called once the controls are filled. The speed text is worked out again after it, so it
    // follows the state as this call leaves it.
    wizard_.StepOpened();
    // The implied speed is part of what the map shows for this step.
    impliedMotionLabel_->setText(ExerciseImpliedSpeedText(wizard_.Ex()));
}

void ExerciseForm3::Refresh()
{
    const ExerciseState& ex = wizard_.Ex();
    const int c = ex.ExCurAdvy;
    advisoryLabel_->setText(ExerciseAdvisoryLabel(ex, c));
    // Advisories count from 1: with 8 of them, 0 and 9 are turned away. Outside the range, or when
    // the tables do not fit, the boxes keep their former contents, though both labels are still
    // updated.
    if (c >= 1 && c <= ex.ExAdvyCount && ExerciseTablesFit(ex)) {
        const auto C = static_cast<size_t>(c);
        latText_->setText(ExerciseBoxText(ex.ExAdvyLat[C]));
        lonText_->setText(ExerciseBoxText(ex.ExAdvyLon[C]));
        // A category outside 0 to 5, such as 7, shows as no selection rather than a wrong one.
        // StoreBoxes then passes -1 for it.
        ssCatList_->setCurrentIndex(ex.ExAdvyCat[C] >= 0 && ex.ExAdvyCat[C] <= 5 ? ex.ExAdvyCat[C] : -1);
    }
    impliedMotionLabel_->setText(ExerciseImpliedSpeedText(ex));
}

// No advisory number is passed, so this has to be called while ExCurAdvy still points to the
// advisory whose values the boxes show.
void ExerciseForm3::StoreBoxes()
{
    StoreExerciseStep3Boxes(wizard_.Ex(), latText_->text(), lonText_->text(), ssCatList_->currentIndex());
}

void ExerciseForm3::MoveAdvisory(int delta)
{
    // Storing after the move would offer the old advisory's values while the state already points
    // to the new one.
    StoreBoxes();
    // A move that is not made is signalled by the beep. The boxes and the map are refreshed either
    // way, so they also show what StoreBoxes has just changed.
    if (!MoveExerciseAdvisory(wizard_.Ex(), delta))
        wizard_.Beep();
    Refresh();
    wizard_.Redraw();
}
