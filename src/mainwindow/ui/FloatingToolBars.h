#pragma once
// The three floating tool windows that stand in for the fixed tool bar while
// it is hidden: "Storm" (move and change), "Display " (map and display mode)
// and "Other". Each button is a ToolButton with the name of the fixed tool
// of the same role; the main window hands every press on to that tool's
// command and sets the buttons' states from the menu state
// ("FloatingToolBar<n>.<control>").

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <vector>

class ToolButton;

class FloatingToolBar : public QDialog {
    Q_OBJECT
public:
    // bar: 1, 2 or 3. owner: the main window (the bar stays above it).
    FloatingToolBar(int bar, QWidget* owner);

    int Bar() const { return bar_; }
    // The buttons with their control names (without the bar prefix).
    const std::vector<ToolButton*>& Buttons() const { return buttons_; }
    // Designed client size in twips.
    static QSize DesignSizeTwips(int bar);

private:
    int bar_;
    std::vector<ToolButton*> buttons_;
};

// Shows the bars one under the other, frame to frame, the first frame's
// top-left corner at firstFrame (screen pixels), and moves every other shown
// window of owner that a bar's frame covers to the left edge of owner's dock
// area (which starts right of the bars), cut to the area's width. Until the
// window manager has framed them, the bars stand by the frame foreseen; once
// all are framed they are stacked again by the frames they got.
void StackFloatingToolBars(const std::vector<QPointer<FloatingToolBar>>& bars, QPoint firstFrame, QWidget* owner);
