#pragma once
// One entry box of the manual entry window: a one-line text box of a fixed
// maximum length that turns black with white text while it has the focus,
// lets the first digit typed replace the old value, and hands the Up and
// Down keys to its window, which moves the focus through all the boxes.

#include <QLineEdit>

#include "entry/EntryBoxes.h"

class EntryBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Look { System, Idle, Focused, Typing };

    EntryBox(BoxId id, QWidget* parent);
    BoxId Id() const { return id_; }
    Look CurrentLook() const { return look_; }
    // Puts a text as the program shows it: the box grows beyond its typing
    // length only for a value that would otherwise lose digits.
    void SetValueText(const QString& text);

signals:
    void ArrowPressed(bool down);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Apply(Look look);
    BoxId id_;
    Look look_ = Look::System;
};
