#pragma once
// Standard icons drawn in code, in the look of the style's icons of the same
// meaning: the pictures of the main window's picture buttons (hour back and
// ahead, animate, load storm file, previous and next advisory) and the
// chevrons of the extension buttons. Drawing them takes no image file: the
// style's icons are read from image files through the image-format plugins
// and, under a desktop icon theme, looked up in the theme's index files,
// which made building the tool column the slowest part of building the
// window. DrawnIconStyle hands out the chevrons.

#include <QIcon>
#include <QStyle>

// One of SP_MediaSeekBackward, SP_MediaSeekForward, SP_MediaPlay,
// SP_DialogOpenButton, SP_ArrowLeft, SP_ArrowRight, drawn at 16 and 32
// pixels (the disabled look is derived from them as for any icon). Any
// other value gives the style's own icon.
QIcon DrawnToolIcon(QStyle::StandardPixmap kind, const QStyle& style);

// The double chevron of a menu bar's or tool bar's extension button, which
// opens the items that do not fit: pointing to `points` (Qt::RightArrow,
// LeftArrow, DownArrow or UpArrow), dark on clear, at 16 and 32 pixels.
QIcon DrawnExtensionIcon(Qt::ArrowType points);
