#pragma once
// The program's Reporter: modal message boxes over the given parent window.

#include <memory>

#include "core/Reporter.h"

class QMessageBox;
class QWidget;

class MessageBoxReporter : public Reporter {
public:
    // parent may be null; when given it must outlive this reporter.
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Message(const QString& text, MsgIcon icon, const QString& title) override;
    bool AskYesNo(const QString& text, const QString& title) override;
    void Beep() override;

    // The box Message shows (a question's box has Yes and No), not yet shown.
    static std::unique_ptr<QMessageBox> MakeBox(const QString& text, MsgIcon icon, const QString& title,
                                                QWidget* parent, bool question = false);

private:
    QWidget* parent_;
};
