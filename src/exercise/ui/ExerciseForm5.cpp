/*
 * Asks for the storm's name and starts the save. The name sits in the text box while the window is
 * open: Load fills it from the state, Previous writes it back before leaving, and Save hands it to
 * the wizard. The window closes itself after a save only when the wizard reports Saved. Map picks
 * change nothing here, as Refresh is empty in this step.
 */
#include "exercise/ui/ExerciseForm5.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"

namespace {

// Auto-default is off, so Enter in the name box cannot cancel the wizard or start the save.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The window size follows from 15 twips to a pixel, as at 96 dpi: 6660 / 15 = 444 and 2190 / 15 =
// 146.
ExerciseForm5::ExerciseForm5(ExerciseWizard& wizard) : ExerciseStepForm(wizard)
{
    setObjectName(QStringLiteral("ExerciseForm5"));
    // 6660 x 2190 twips.
    resize(444, 146);
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label(QStringLiteral("Please enter a name for this storm ---->"), "Label1", this));
    stormNameText_ = new QLineEdit(this);
    stormNameText_->setObjectName(QStringLiteral("StormNameText"));
    nameRow->addWidget(stormNameText_);
    top->addLayout(nameRow);
    top->addWidget(Label(QStringLiteral("If you wish Intermediate Advisory positions created for certain of these "
                                        "advisories... then RIGHT Click on the advisory positions below for which you "
                                        "need Intermediate positions.  Normally Intermediates are only issued when "
                                        "warnings or watches are in effect."),
                         "StormStoredLabel", this));
    top->addWidget(Label(QStringLiteral("This file will not include such display enhancements as NHC Probabilities or "
                                        "NHC Warnings.  You may add these if you wish using the File | Manual Data "
                                        "Entry... options"),
                         "Label2", this));
    auto* buttons = new QHBoxLayout;
    auto* cancel = Button(QStringLiteral("Cancel Wizard"), "CancelBtn", this);
    auto* prev = Button(QStringLiteral("<--- Prev Step"), "PrevStepBtn", this);
    auto* save = Button(QStringLiteral("Create File / Save"), "SaveBtn", this);
    buttons->addWidget(cancel);
    buttons->addWidget(prev);
    buttons->addWidget(save);
    top->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    // The name is kept in capitals without outer spaces, so " bob " becomes "BOB" and shows that
    // way when step 5 opens again. Cancel leaves the stored name as it was.
    connect(prev, &QPushButton::clicked, this, [this] {
        wizard_.Ex().ExStormName = stormNameText_->text().toUpper().trimmed();
        wizard_.ShowStep(4);
    });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
}

void ExerciseForm5::Load()
{
    ExerciseState& ex = wizard_.Ex();
    // Set before StepOpened, so the state already says step 5 when the wizard is told.
    ex.ExWizardStep = 5;
    // Brings back a name kept by an earlier visit to this step.
    stormNameText_->setText(ex.ExStormName);
    PlaceBesideOwner();
    wizard_.StepOpened();
}

// The text goes to the wizard just as typed; capitals and trimming are applied here only on the
// way back to step 4. After a save, close() runs the same closing path as Cancel.
void ExerciseForm5::Save()
{
    // A declined name or a failed write keeps the window open with everything
    // the user built, so nothing is lost and the save can be tried again.
    if (wizard_.Save(stormNameText_->text()) == ExerciseSaveResult::Saved)
        close();
}
