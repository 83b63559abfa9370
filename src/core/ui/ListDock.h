#pragma once
// Where the result lists dock. The main window hands out the part of the
// screen its map canvas covers; a list opens at that area's top-left corner,
// as wide as it was designed (cut to the area) and high enough to show a
// dozen rows, so that it never covers the menu bar or the tool column and
// never opens one row high.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QTableView;
class QWidget;

class ListDockHost {
public:
    virtual ~ListDockHost() = default;
    // The map canvas on the screen (global pixels); empty while it is not laid out.
    virtual QRect DockedListArea() const = 0;
};

// The dock area of owner (the main window), or an empty rectangle when the
// owner is null or hands out none.
QRect DockedListAreaOf(const QWidget* owner);

// The number of rows a docked list shows when it opens.
inline constexpr int kDockedOpeningRows = 12;

// Pixels that show `rows` data rows of grid below its header (frame, header
// and horizontal scroll bar included).
int GridHeightForRows(const QTableView* grid, int rows);

// Pixels of a grid that shows every visible column and `rows` data rows
// without scrolling (frame, headers and scroll bars included), no more than
// `most`.
QSize GridSizeForRowsAndColumns(const QTableView* grid, int rows, const QSize& most);

// The window manager's frame around window's client area (caption and
// borders, pixels): the window's own once it has been framed, else that of
// the window it belongs to (its parent's window: the same window manager
// frames both alike), for a window of its own that of another shown window,
// else none (a desktop without frames).
QMargins FrameMarginsOf(const QWidget* window);

// The rectangle window takes on the screen with its frame, framed or not yet.
QRect FrameRectOf(const QWidget* window);

// The client rectangle of a window whose frame, of the given margins, stands
// at the area's top-left corner: widthPx x heightPx of client, each cut so
// that the whole frame stays inside the area (at least 1 x 1).
QRect DockedClientRect(const QRect& area, const QMargins& frame, int widthPx, int heightPx);

// Puts window's frame (caption and borders) at frameTopLeft, whether or not
// the window manager has framed the window yet. (A plain move() of a window
// in its first show, made but not yet framed, puts its client where the
// frame was meant to go, and the caption lands above it.)
void PlaceFrameAt(QWidget* window, QPoint frameTopLeft);

// Puts window (a top-level list) with its frame at the area's top-left
// corner and sizes its client widthPx x heightPx (wider where its title
// needs it, see ClientWidthForTitle), both cut so that the frame stays in
// the area. Returns the client height given; nothing moves when the
// area is empty.
int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx);

// The tallest client height a docked window may take in the area.
int DockAreaClientHeight(const QWidget* window, const QRect& area);

// The client width (pixels) at which a desktop's title bar shows title whole
// on window: the title in the bold desktop font beside the bar's buttons
// (close; minimize and maximize where the window has them) and, but on a
// tool window, the window's icon, each about a square of the bar's height;
// less the frame's side borders.
int ClientWidthForTitle(const QWidget* window, const QString& title);

// The widest client a docked window may take in the area.
int DockAreaClientWidth(const QWidget* window, const QRect& area);

// Widens window (a docked list) so that its title shows whole, as far as the
// dock area of its owner has room (the screen's without one); never makes it
// narrower. For a window whose caption changes after it has opened.
void WidenToTitle(QWidget* window);
