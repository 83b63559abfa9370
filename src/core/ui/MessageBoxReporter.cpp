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
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void MessageBoxReporter::Message(const QString& text, MsgIcon icon, const QString& title)
{
    QMessageBox box(ToIcon(icon), title.isEmpty() ? QStringLiteral("Marovane") : title, text, QMessageBox::Ok, parent_);
    // Messages quote storm names, file lines and paths: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxReporter::AskYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Marovane") : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxReporter::Beep()
{
    QApplication::beep();
}
