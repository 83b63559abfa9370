#pragma once
// Finds text that a window cuts off: a label's, a button's, a group box
// title's, a tab's, a short box's, a list line's, a table cell's or a
// column title's text that is wider (or taller) than the part of its widget
// that shows it, measured with the widget's own font and style; and a widget
// whose text lies partly outside its window or parent.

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
