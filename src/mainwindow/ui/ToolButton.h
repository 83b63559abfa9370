#pragma once
// A tool-bar button that acts on mouse-down and tells the mouse buttons
// apart: the left button runs the button's first command, any other button
// its second ("Rgt=" in the tool tip). Its pressed look is set by the menu
// state only, never by a click.

#include <optional>

#include <QFont>
#include <QToolButton>

class ToolButton : public QToolButton {
    Q_OBJECT
public:
    // checkable: the button shows a pressed state (a tool check box).
    ToolButton(const QString& name, const QString& toolTip, bool checkable, QWidget* parent = nullptr);

    // The caption shows whole: when the inherited type is too large for the
    // button, the button takes the largest smaller size (down to 6 points)
    // that fits. Run when the button is first shown and on each resize.
    void FitText();

signals:
    void MouseDown(Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the last fitting was worked out for: the same caption, room and
    // inherited type give the same font, so the button's polish and first
    // resize measure once.
    struct Fitted {
        QString text;
        QSize room;
        QFont inherited;
        QFont chosen;
    };
    std::optional<Fitted> fitted_;
};
