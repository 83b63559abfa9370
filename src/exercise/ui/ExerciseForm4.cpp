/*
 * Edits the five forecast points of the current advisory by typing, by category lists and by
 * adjustment buttons. The state holds the forecast and the controls mirror it: changes to the
 * points go into the state first, then ShowAdvisory rewrites the controls and the map is redrawn.
 * Typed positions are applied when a box is left and once more before an adjustment, a move or the
 * finish, so those act on what the user sees. Boxes are numbered 0 to 4 but the state's forecast
 * points 1 to 5, hence the i + 1 throughout.
 */
#include "exercise/ui/ExerciseForm4.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseSteps.h"
#include "exercise/ExerciseTrackEdit.h"
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"

namespace {

// With auto-default off, Enter in a position box ends the editing there without also clicking a
// button of the dialog.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ExerciseForm4::ExerciseForm4(ExerciseWizard& wizard) : ExerciseStepForm(wizard)
{
    setObjectName(QStringLiteral("ExerciseForm4"));
    auto* top = new QVBoxLayout(this);
    auto* title = new QLabel(
        QStringLiteral("Step 4 -  Adjust  FORECAST positions at each advisory to create desired threat"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    top->addWidget(title);
    auto* how = new QLabel(QStringLiteral("To adjust the FORECAST positions...use the buttons  on this panel to move "
                                          "between advisories.    The ACTIVE advisory position will be shown with a "
                                          "FORECAST projection ahead of it.  Use the adjustment buttons to adjust the "
                                          "forecast to suit ...  then move ahead to the next advisory"),
                           this);
    how->setObjectName(QStringLiteral("Label3"));
    how->setWordWrap(true);
    top->addWidget(how);

    auto* advyRow = new QHBoxLayout;
    auto* prevAdvy = Button(QStringLiteral("Previous Advisory"), "PrevAdvyBtn", this);
    auto* nextAdvy = Button(QStringLiteral("Next Advisory"), "NextAdvyBtn", this);
    advisoryLabel_ = new QLabel(this);
    advisoryLabel_->setObjectName(QStringLiteral("AdvisoryLabel"));
    advyRow->addWidget(prevAdvy);
    advyRow->addWidget(advisoryLabel_, 1);
    advyRow->addWidget(nextAdvy);
    top->addLayout(advyRow);

    auto* grid = new QGridLayout;
    // Steps of 12 hours up to 48, then one of 24 to 72, so a column number times 12 does not give
    // the last heading.
    static const char* const kHeads[5] = {"12Hour", "24Hour", "36Hour", "48Hour", "72Hour"};
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("SS Category"), this), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Movement Knots (mph)"), this), 4, 0);
    // Index i is the box, i + 1 both its grid column and its forecast point: i = 2 is headed
    // "36Hour", stands in column 3, is named LatText_2 and edits point 3.
    for (int i = 0; i < 5; ++i) {
        const auto I = static_cast<size_t>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(kHeads[i]), this), 0, i + 1);
        latText_[I] = new QLineEdit(this);
        latText_[I]->setObjectName(QStringLiteral("LatText_%1").arg(i));
        lonText_[I] = new QLineEdit(this);
        lonText_[I]->setObjectName(QStringLiteral("LonText_%1").arg(i));
        catList_[I] = new QComboBox(this);
        catList_[I]->setObjectName(QStringLiteral("CatList_%1").arg(i));
        movementLabel_[I] = new QLabel(this);
        movementLabel_[I]->setObjectName(QStringLiteral("MovementLabel_%1").arg(i));
        // editingFinished also comes when a box is left unchanged; ApplyEditedBoxes sorts that
        // out. i is captured by value because the loop variable is gone when the signal arrives.
        connect(latText_[I], &QLineEdit::editingFinished, this, [this, i] { ApplyEditedBoxes(i); });
        connect(lonText_[I], &QLineEdit::editingFinished, this, [this, i] { ApplyEditedBoxes(i); });
        // activated comes only from a user's choice and not from setCurrentIndex, so ShowAdvisory
        // can set the lists without storing anything back. The row passed in is the category
        // itself.
        connect(catList_[I], &QComboBox::activated, this,
                [this, i](int cat) { StoreExerciseForecastCategory(wizard_.Ex(), i + 1, cat); });
        grid->addWidget(latText_[I], 1, i + 1);
        grid->addWidget(lonText_[I], 2, i + 1);
        grid->addWidget(catList_[I], 3, i + 1);
        grid->addWidget(movementLabel_[I], 4, i + 1);
    }
    top->addLayout(grid);

    auto* adjust = new QGroupBox(QStringLiteral("Adjustments"), this);
    auto* adj = new QGridLayout(adjust);
    auto* reset = Button(QStringLiteral("Reset"), "ResetBtn", adjust);
    struct Adjuster {
        const char* Text;
        const char* Name;
        // Goes into ExAdjustType and selects what AdjustExerciseForecast does, so it must keep the
        // number that function knows for the button's action.
        int Type;
    };
    static constexpr Adjuster kAdjusters[] = {
        {"Stretch", "StretchBtn", 1},      {"Contract", "ContractBtn", 2},      {"Bend Left", "BendLeftBtn", 3},
        {"Bend Right", "BendRightBtn", 4}, {"Rotate Left", "RotateLeftBtn", 5}, {"Rotate Right", "RotateRightBtn", 6},
    };
    adj->addWidget(reset, 0, 0);
    int col = 1;
    for (const Adjuster& a : kAdjusters) {
        QPushButton* b = Button(QString::fromLatin1(a.Text), a.Name, adjust);
        // Three buttons to a row, with column 0 left to Reset. Rotate Left is the fifth, so col =
        // 5 gives row 4 / 3 = 1 and column 1 + 4 % 3 = 2.
        adj->addWidget(b, (col - 1) / 3, 1 + (col - 1) % 3);
        ++col;
        const int type = a.Type;
        connect(b, &QPushButton::clicked, this, [this, type] { Adjust(type); });
    }
    top->addWidget(adjust);

    auto* frame = new QGroupBox(QStringLiteral("When finished with all advisories...."), this);
    auto* steps = new QHBoxLayout(frame);
    auto* prevStep = Button(QStringLiteral("<-- Prev Step"), "PrevStepBtn", frame);
    auto* nextStep = Button(QStringLiteral("Finish --->"), "NextStepBtn", frame);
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
    // Typed text is not applied first, since the reset forecast replaces what the boxes show. All
    // five movement labels go back to the advisory's default speed.
    connect(reset, &QPushButton::clicked, this, [this] {
        ResetExerciseForecast(wizard_.Ex());
        ShowAdvisory(true);
        wizard_.Redraw();
    });
    // One refused position is enough to stay in this step.
    connect(nextStep, &QPushButton::clicked, this, [this] {
        if (ApplyAllEditedBoxes())
            wizard_.ShowStep(5);
    });
    // Going back does not wait for the boxes to be accepted, unlike Finish.
    connect(prevStep, &QPushButton::clicked, this, [this] { wizard_.ShowStep(3); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void ExerciseForm4::Load()
{
    // The rows must exist before ShowAdvisory selects one. Row and category are the same number, 0
    // to 5.
    for (QComboBox* c : catList_)
        for (int k = 0; k <= 5; ++k)
            c->addItem(QString::number(k));
    // Has to precede ShowAdvisory, which reads the current advisory and the forecast tables.
    OpenExerciseStep4(wizard_.Ex());
    ShowAdvisory(true);
    PlaceBesideOwner();
    wizard_.StepOpened();
}

// Only displays the state. Passing false makes the labels give each leg's speed from the points as
// they now stand.
void ExerciseForm4::Refresh()
{
    // A map pick in this step applies the adjustment last chosen.
    ShowAdvisory(false);
}

void ExerciseForm4::ShowAdvisory(bool defaultSpeed)
{
    const ExerciseState& ex = wizard_.Ex();
    const int c = ex.ExCurAdvy;
    advisoryLabel_->setText(ExerciseAdvisoryLabel(ex, c));
    // Protects the table lookups below. The advisory label is already updated at this point, while
    // the boxes keep their former contents.
    if (c < 1 || c > ex.ExAdvyCount || !ExerciseForecastTablesFit(ex))
        return;
    const auto C = static_cast<size_t>(c);
    for (size_t i = 0; i < 5; ++i) {
        const ExPos& p = ex.ExerciseTrack[C][i + 1];
        // Rounding affects the text alone; the state keeps the finer value.
        latText_[i]->setText(ExerciseBoxText(RoundTenthAway(p.Lat)));
        lonText_[i]->setText(ExerciseBoxText(RoundTenthAway(p.Lon)));
        const int cat = ex.ExFcstCat[C][i + 1];
        // A category outside 0 to 5 shows as an empty selection.
        catList_[i]->setCurrentIndex(cat >= 0 && cat <= 5 ? cat : -1);
        // Leg numbers run from 1, so box 0 shows leg 1. The default speed is one value for the
        // advisory, the same in all five labels.
        const int kt = defaultSpeed ? ex.ExAdvySpeed[C] : ExerciseLegKnots(ex, c, static_cast<int>(i) + 1);
        movementLabel_[i]->setText(ExerciseMovementLabel(kt));
    }
}

bool ExerciseForm4::ApplyEditedBoxes(int i)
{
    const auto I = static_cast<size_t>(i);
    // Text set by ShowAdvisory does not count as modified. Without this test, merely passing
    // through a box would store its rounded text over the finer value in the state.
    if (!latText_[I]->isModified() && !lonText_[I]->isModified())
        return true;
    // Both texts go along even if just one was edited, because a point is stored as a pair.
    const bool stored =
        StoreExerciseForecastPoint(wizard_.Ex(), i + 1, latText_[I]->text(), lonText_[I]->text(), wizard_.Messages());
    // Cleared after a refusal too, so the same text is not offered again. setText would clear the
    // flags as well, but ShowAdvisory can return before it gets that far.
    latText_[I]->setModified(false);
    lonText_[I]->setModified(false);
    // The boxes show the point as it now stands, the legs' speeds with it.
    ShowAdvisory(false);
    wizard_.Redraw();
    return stored;
}

bool ExerciseForm4::ApplyAllEditedBoxes()
{
    bool ok = true;
    // The call stands left of && so that it runs for all five points. With ok first, one refusal
    // would skip the points after it.
    for (int i = 0; i < 5; ++i)
        ok = ApplyEditedBoxes(i) && ok;
    return ok;
}

void ExerciseForm4::Adjust(int type)
{
    // Typed positions go in first, so the adjustment starts from them. The result is not needed: a
    // refused point keeps its stored position and the adjustment goes on from there.
    ApplyAllEditedBoxes();
    ExerciseState& ex = wizard_.Ex();
    // Stays set after the call, as a map pick uses the adjustment last chosen.
    ex.ExAdjustType = static_cast<int16_t>(type);
    AdjustExerciseForecast(ex);
    ShowAdvisory(false);
    wizard_.Redraw();
}

void ExerciseForm4::MoveAdvisory(int delta)
{
    // Unlike Adjust, a refused position stops the move, so the user stays on the advisory it
    // belongs to.
    if (!ApplyAllEditedBoxes())
        return;
    // The beep marks a move that was not made; the display is brought up to date in either case.
    if (!MoveExerciseAdvisory(wizard_.Ex(), delta))
        wizard_.Beep();
    ShowAdvisory(false);
    wizard_.Redraw();
}
