/*
 * Shrinks a tool button's caption to the width available and turns mouse presses into the
 * MouseDown signal. The event handler lets QToolButton work first, then refits on polish and
 * resize, while the press and release handlers keep the base class from seeing a click.
 */
#include "mainwindow/ui/ToolButton.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>

ToolButton::ToolButton(const QString& name, const QString& toolTip, bool checkable, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setCheckable(checkable);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
}

bool ToolButton::event(QEvent* event)
{
    const bool done = QToolButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::Resize)
        FitText();
    return done;
}

void ToolButton::FitText()
{
    if (text().isEmpty() || !icon().isNull())
        return;
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) / 2;
    const QSize room = size() - QSize(2 * margin, 2 * margin);
    // Starts from the parent's font, as the button's own may already be shrunk; a widened button
    // thus gets larger type back.
    QFont f = parentWidget() ? parentWidget()->font() : font();
    f.setBold(font().bold());
    if (fitted_ && fitted_->text == text() && fitted_->room == room && fitted_->inherited == f &&
        fitted_->chosen == font())
        return;
    const QFont inherited = f;
    auto fits = [&](const QFont& candidate) {
        const QFontMetrics fm(candidate);
        return fm.size(Qt::TextShowMnemonic, text()).width() <= room.width();
    };
    // From 9 points it tries 8.5, then 8, and stops at 6 even when the text is still too wide.
    while (!fits(f) && f.pointSizeF() > 6.0)
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.5));
    if (f != font())
        setFont(f);
    // Stores the font read back after setFont, so a later change from elsewhere forces a new fit.
    fitted_ = Fitted{text(), room, inherited, font()};
}

void ToolButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (isEnabled())
        emit MouseDown(event->button());
}

void ToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The command ran on mouse-down; a release must neither toggle nor click.
    event->accept();
}
