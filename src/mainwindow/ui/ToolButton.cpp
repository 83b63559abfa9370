#include "mainwindow/ui/ToolButton.h"

#include <QMouseEvent>

ToolButton::ToolButton(const QString& name, const QString& toolTip, bool checkable, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setCheckable(checkable);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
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
