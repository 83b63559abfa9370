#pragma once
// The application's style with the extension buttons' chevrons drawn here.
// A menu bar makes its extension button (the one that opens the menus that
// do not fit a narrow window) as the bar itself is made, and the style's
// icon for it is read from an image file: the first image read loads every
// image-format plugin, which made building the main window's menus wait for
// all of them. Every other look is the wrapped style's own.

#include <QProxyStyle>

class DrawnIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // base: the style wrapped; owned from here on.
    explicit DrawnIconStyle(QStyle* base);

    // SP_ToolBarHorizontalExtensionButton (pointing the way the widget's text
    // runs) and SP_ToolBarVerticalExtensionButton (pointing down) drawn;
    // any other icon the wrapped style's.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Wraps the application's style once (nothing when it is wrapped
    // already); call with the QApplication made, before windows are built.
    static void InstallOnApplication();
};
