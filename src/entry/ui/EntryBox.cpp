/*
 * Drives a line edit through its colour looks as focus and keys arrive. Gaining focus sets
 * Focused, the first main-keyboard digit after that moves it to Typing, and losing focus sets
 * Idle. The look is more than display: keyPressEvent reads it to decide whether a digit replaces
 * the value or is added to it.
 */
#include "entry/ui/EntryBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

EntryBox::EntryBox(BoxId id, QWidget* parent) : QLineEdit(parent), id_(id)
{
    setMaxLength(BoxMaxLength(id.Family));
    // The radius boxes show their wind level's colour from the start; the
    // others keep the system's colours until first left.
    const bool radius =
        id.Family == BoxFamily::Range34 || id.Family == BoxFamily::Range50 || id.Family == BoxFamily::Range64;
    Apply(radius ? Look::Idle : Look::System);
}

void EntryBox::SetValueText(const QString& text)
{
    // QLineEdit cuts text to its maximum length, so the limit has to grow before setText; the
    // first replacing digit brings it back.
    setMaxLength(std::max<int>(BoxMaxLength(id_.Family), static_cast<int>(text.size())));
    setText(text);
}

void EntryBox::Apply(Look look)
{
    look_ = look;
    // Starting from the application's palette each time drops the colours of the previous look, so
    // System needs no colours of its own.
    QPalette p = QApplication::palette(this);
    QColor base = p.color(QPalette::Base);
    QColor text = p.color(QPalette::Text);
    switch (look) {
        case Look::System:
            break;
        case Look::Focused:
            base = Qt::black;
            text = Qt::white;
            break;
        case Look::Typing:
            base = Qt::white;
            text = Qt::black;
            break;
        case Look::Idle:
            switch (id_.Family) {
                case BoxFamily::Range34:
                    base = QColor(0, 255, 255);
                    text = Qt::black;
                    break;
                case BoxFamily::Range50:
                    base = QColor(255, 255, 0);
                    text = Qt::black;
                    break;
                case BoxFamily::Range64:
                    base = QColor(255, 0, 0);
                    text = Qt::white;
                    break;
                default:
                    base = Qt::white;
                    text = Qt::black;
                    break;
            }
            break;
    }
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

void EntryBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // The base class may select the whole text when focus comes by Tab, so the selection is undone
    // after it has run.
    deselect();
    setCursorPosition(0);
    Apply(Look::Focused);
}

void EntryBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    QString t = text();
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    // Only leading blanks go: "  45" becomes "45".
    if (i > 0)
        setText(t.mid(i));
    Apply(Look::Idle);
}

void EntryBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        emit ArrowPressed(e->key() == Qt::Key_Down);
        return;
    }
    // A main-keyboard digit typed first replaces the value; key-pad digits
    // and every other key edit it.
    const bool digit = e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9 && !(e->modifiers() & Qt::KeypadModifier);
    // Once the look is Typing, further digits skip this branch and are added to the text.
    if (digit && look_ == Look::Focused) {
        clear();
        setMaxLength(BoxMaxLength(id_.Family));
        Apply(Look::Typing);
    }
    QLineEdit::keyPressEvent(e);
}
