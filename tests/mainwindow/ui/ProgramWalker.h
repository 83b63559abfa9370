#pragma once
// Drives the running program as a user does: a menu item chosen, a tool
// button pressed with the left or right mouse button, a right click on the
// map. Each command is answered by what it showed: the windows it opened
// (modal windows are inspected and cancelled as they come; message boxes are
// read and answered No, or OK when that is their only answer), whether the
// map's picture changed, and the message texts. Every window that opens is
// checked for text it cuts off; what opened is closed after the command.

#include <functional>
#include <map>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAction;
class QWidget;
class MainForm;

namespace programwalk {

struct Outcome {
    QString command;       // control name; a right click adds "/right"
    QString caption;       // the caption or tool tip the user sees
    QStringList windows;   // "class: title" of every window that opened
    QStringList messages;  // the text of every message box shown
    bool mapChanged = false;
    bool Nothing() const { return windows.isEmpty() && messages.isEmpty() && !mapChanged; }
    // One line for the walk's log.
    QString Line() const;
};

class ProgramWalker : public QObject {
public:
    // Answers modal windows from now on (start-up's messages included);
    // appDir is replaced by "appdir" in window titles.
    explicit ProgramWalker(const QString& appDir);
    ~ProgramWalker() override;

    // The main window to drive, once start-up has shown it; it must outlive
    // the walker.
    void SetForm(MainForm* form) { form_ = form; }

    // A menu item chosen (as a click or its shortcut does).
    Outcome Choose(QAction* action);
    // Mouse-down and up on a tool button.
    Outcome Press(QWidget* button, Qt::MouseButton which);
    // A right click on the map canvas at pos (canvas pixels).
    Outcome RightClickMap(QPoint pos);
    // Any other step the walk takes, observed the same way.
    Outcome Run(const QString& command, const QString& caption, const std::function<void()>& act);

    // The map was changed by a step the walk does not observe: the next
    // command compares with a new picture.
    void MapChangedUnseen() { havePicture_ = false; }

    // The map's picture as it is now.
    QImage Picture() const { return MapPicture(); }

    // Closes every window but the main window (dialogs are cancelled).
    void CloseOpened();

    // Modal windows the walk answers itself instead of cancelling them, by
    // class name: the function chooses in the window and accepts it (a
    // chooser whose choice opens the window the walk wants to see). The
    // window is checked for cut-off text first, as every modal window is.
    std::map<QString, std::function<void(QWidget*)>> answers;
    // Questions the walk answers Yes (patterns of their text); every other
    // question is answered No.
    QStringList yesTo;
    // Windows that fill themselves on a timer after they show (class names
    // they inherit): the walk lets that timer run before it looks at them.
    QStringList filledLater;

    // Messages shown while no command of the walk ran (start-up, shut-down).
    QStringList otherMessages;
    // Every cut-off text, with the command that showed it.
    QStringList clipped;
    // Every outcome, in walk order.
    std::vector<Outcome> outcomes;

private:
    void HandleModal();
    void Inspect(QWidget* w, Outcome& into);
    QString Describe(QWidget* w) const;
    QImage MapPicture() const;
    void Settle();

    MainForm* form_ = nullptr;
    QString appDir_;
    QTimer timer_;
    Outcome* current_ = nullptr;
    bool busy_ = false;
    int modalsThisCommand_ = 0;
    bool havePicture_ = false;
    QImage picture_;
};

}  // namespace programwalk
