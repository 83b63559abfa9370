/*
 * Turns messages and yes/no questions into modal boxes: both build their box through one factory,
 * then block in its event loop until the user answers.
 */
#include "core/ui/MessageBoxReporter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon ToIcon(MsgIcon icon)
{
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        // Breaks out to the same NoIcon return that a value outside the enum reaches.
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

std::unique_ptr<QMessageBox> MessageBoxReporter::MakeBox(const QString& text, MsgIcon icon, const QString& title,
                                                         QWidget* parent, bool question)
{
    // A question overrides icon, so callers passing question = true get the question mark whatever
    // icon says.
    auto box = std::make_unique<QMessageBox>(question ? QMessageBox::Question : ToIcon(icon),
                                             title.isEmpty() ? QStringLiteral("Marovane") : title, text,
                                             question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // Messages quote storm names, file lines and paths: never read as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void MessageBoxReporter::Message(const QString& text, MsgIcon icon, const QString& title)
{
    MakeBox(text, icon, title, parent_)->exec();
}

bool MessageBoxReporter::AskYesNo(const QString& text, const QString& title)
{
    // The temporary box lives until the comparison is done; Escape counts as No, so dismissing the
    // question returns false.
    return MakeBox(text, MsgIcon::Question, title, parent_, true)->exec() == QMessageBox::Yes;
}

void MessageBoxReporter::Beep()
{
    QApplication::beep();
}
