#pragma once
// A desktop with a real window manager for the tests that must see where
// windows land once they are framed: an Xvfb server (1920 x 1080, 24 bits,
// on a display number the server picks itself, so that parallel tests never
// meet) and openbox on it, with the installed theme or a theme of the test's
// own whose frame is thicker or thinner. Window frames are read from the X
// server itself (the window manager's frame window around a client), never
// from Qt's idea of them. Everything started is ended when the desktop goes.

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

class OpenboxDesktop {
public:
    // The frame openbox draws around windows.
    struct Theme {
        const char* name;  // "" the installed default theme
        int borderPx;      // border.width
        int paddingPx;     // padding.width and padding.height (caption height)
        int handlePx;      // window.handle.width (the grip below a sizeable window)
        int fontPt;        // the caption font
    };

    OpenboxDesktop();
    ~OpenboxDesktop();
    OpenboxDesktop(const OpenboxDesktop&) = delete;
    OpenboxDesktop& operator=(const OpenboxDesktop&) = delete;

    // Why the desktop cannot be had here (no Xvfb, no openbox); empty when it can.
    static QString Missing();

    // Starts the X server; an error text, or empty on success. DISPLAY is
    // set for this process, so that a QApplication made afterwards shows its
    // windows there.
    QString StartServer(QSize screen = QSize(1920, 1080));
    // (Re)starts openbox with the theme and waits until it manages the
    // screen; an error text, or empty on success.
    QString StartWindowManager(const Theme& theme);
    void StopWindowManager();
    // Holds the window manager still (as a busy desktop does for a while)
    // and lets it go on; a held one frames nothing, and on going on answers
    // whatever the windows asked of it meanwhile.
    void HoldWindowManager();
    void ReleaseWindowManager();

    QString Display() const { return display_; }

    // What the X server says of a client window (an X window id).
    struct Placement {
        bool framed = false;  // reparented into a window manager frame
        QRect frame;          // the frame (or the window itself) on the root window
        QRect client;         // the client area on the root window
    };
    Placement Read(std::uint32_t window) const;
    // The titles of the windows the window manager manages now (its client
    // list), as their clients set them.
    QStringList ClientTitles() const;
    // The managed windows from the bottom of the stack to its top, as the
    // window manager stacks them (its _NET_CLIENT_LIST_STACKING).
    std::vector<std::uint32_t> StackingOrder() const;
    // The width of the title bar's label (the part of the caption that
    // shows the window's title, beside its buttons) of a framed client
    // window, read from the frame's own windows; 0 when not framed.
    int TitleLabelWidth(std::uint32_t window) const;
    // Asks the window manager to activate the window as a click on it or a
    // pager would (_NET_ACTIVE_WINDOW from a pager): it is raised and focused
    // as the window manager's own rules allow.
    void Activate(std::uint32_t window) const;

private:
    QString display_;
    QProcess server_;
    QProcess wm_;
    std::unique_ptr<QTemporaryDir> home_;
    xcb_connection_t* conn_ = nullptr;
    std::uint32_t root_ = 0;
};
