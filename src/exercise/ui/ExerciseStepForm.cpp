#include "exercise/ui/ExerciseStepForm.h"

#include <QCloseEvent>
#include <QVariant>

#include <algorithm>

#include "core/ui/ListDock.h"

#include "exercise/ui/ExerciseWizard.h"

ExerciseStepForm::ExerciseStepForm(ExerciseWizard& wizard)
    : QDialog(wizard.Owner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      wizard_(wizard)
{
    setWindowTitle(QStringLiteral("Exercise Track Creation Wizard"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setModal(false);
    setProperty("helpContextId", kExerciseHelpTopic);
}

void ExerciseStepForm::PlaceBesideOwner()
{
    QWidget* owner = wizard_.Owner();
    if (!owner)
        return;
    const int dx = 500 * owner->logicalDpiX() / 1440;
    QPoint at(owner->frameGeometry().left() + dx, owner->frameGeometry().top());
    // In the main window the step stands inside the map area, under the
    // map's caption lines, never over the menu bar.
    const QRect area = DockedListAreaOf(owner);
    if (!area.isEmpty())
        at = QPoint(std::max(area.left(), at.x()), area.top());
    PlaceFrameAt(this, at);
}

void ExerciseStepForm::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        wizard_.StepClosed(this);
    }
    // QDialog's own handling would reject() the still visible dialog, whose
    // close() is refused while this close is under way, and then ignore the
    // event: the window stayed open. A step window always closes.
    event->accept();
}

void ExerciseStepForm::reject()
{
    close();
}
