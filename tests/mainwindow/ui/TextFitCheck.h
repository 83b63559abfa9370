#pragma once
// Finds text that a window cuts off: a label's, a button's, a group box
// title's, a tab's, a short box's, a list line's, a table cell's or a
// column title's text that is wider (or taller) than the part of its widget
// that shows it, measured with the widget's own font and style; a widget
// whose text lies partly outside its window or parent; a grid whose last
// column is out of view with no scroll bar to reach it; a list that shows
// fewer than five of its lines, or a text viewer fewer than twelve (all of
// them when it has fewer); and a drawn rule that runs through a label's text.

#include <QString>
#include <QStringList>

class QWidget;

namespace textfit {

// Every cut-off text of window and its children, one line each naming the
// window, the widget and the sizes. Pages of tab widgets are each shown in
// turn and the first page is shown again at the end.
QStringList ClippedTexts(QWidget* window);

// Saves the window's picture as <TestOutputDir>/screenshots/<name>.png.
void SaveScreenshot(QWidget* window, const QString& name);

}  // namespace textfit
