/*
 * Answers requests for the two tool bar extension icons with chevrons from DrawnExtensionIcon and
 * passes every other icon request to the wrapped style. InstallOnApplication puts the wrapper in
 * as the application's style, which brings those requests here.
 */
#include "core/ui/DrawnIconStyle.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

#include "core/ui/DrawnIcons.h"

DrawnIconStyle::DrawnIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DrawnIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
        case SP_ToolBarHorizontalExtensionButton: {
            // The option's direction is taken first, then the widget's, and the application's when
            // both are null. Right-to-left layouts get the chevrons pointing left.
            const Qt::LayoutDirection dir = option   ? option->direction
                                            : widget ? widget->layoutDirection()
                                                     : QGuiApplication::layoutDirection();
            return DrawnExtensionIcon(dir == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow);
        }
        case SP_ToolBarVerticalExtensionButton:
            return DrawnExtensionIcon(Qt::DownArrow);
        default:
            return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void DrawnIconStyle::InstallOnApplication()
{
    QStyle* current = QApplication::style();
    if (!current || qobject_cast<DrawnIconStyle*>(current))
        return;
    // The wrapped style becomes the wrapper's child, so the application
    // keeps it alive through the wrapper rather than deleting it.
    QApplication::setStyle(new DrawnIconStyle(current));
}
