#pragma once
// Where the result lists dock. The main window hands out the part of the
// screen its map canvas covers; a list opens at that area's top-left corner,
// as wide as it was designed (cut to the area) and high enough to show a
// dozen rows, so that it never covers the menu bar or the tool column and
// never opens one row high.

#include <functional>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QListView;
class QTableView;
class QWidget;

class ListDockHost {
public:
    virtual ~ListDockHost() = default;
    // The map canvas on the screen (global pixels); empty while it is not laid out.
    virtual QRect DockedListArea() const = 0;
    // The part of the dock area (global pixels) a docked window should leave
    // in view (the storm and where it goes next); empty: none.
    virtual QRect KeptInView() const { return QRect(); }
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
// borders, pixels): the window's own once it has been framed; before that
// the frame of another framed, not maximised window of the program (one as
// sizeable as this first: a sizeable window may carry a grip), else that of
// the window it belongs to, else none (a desktop without frames). On X11 a
// window is framed some time after its first show, when the window manager
// has reparented it; until then its frame can only be foreseen.
QMargins FrameMarginsOf(const QWidget* window);

// Whether the window manager has framed the shown window (its frame margins
// are known and not empty).
bool IsFramed(const QWidget* window);

// Calls framed once the window manager has framed window (at once when it
// is framed already), from the event loop; not at all when the window is
// hidden or destroyed first, or no frame comes to it within a few seconds.
void WhenFramed(QWidget* window, std::function<void()> framed);

// The rectangle window takes on the screen with its frame, framed or not yet
// (a window placed by PlaceFrameAt and not framed yet: the frame foreseen at
// the place asked).
QRect FrameRectOf(const QWidget* window);

// The client rectangle of a window whose frame, of the given margins, stands
// at the area's top-left corner: widthPx x heightPx of client, each cut so
// that the whole frame stays inside the area (at least 1 x 1).
QRect DockedClientRect(const QRect& area, const QMargins& frame, int widthPx, int heightPx);

// Puts window's frame (caption and borders) at frameTopLeft, whether or not
// the window manager has framed the window yet. A framed window's client is
// placed inside the frame it has. A window not framed yet asks the window
// manager to put its frame there, however large the frame it makes; once
// framed, a window that a window manager put elsewhere is moved there,
// once. (Qt's move() of a framed window goes by the frame Qt last noted,
// which on X11 can be none when the window was framed after its first show:
// its client lands where the frame was meant to go, the caption above it.)
void PlaceFrameAt(QWidget* window, QPoint frameTopLeft);

// Puts window (a top-level list) with its frame at the area's top-left
// corner and sizes its client widthPx x heightPx (wider where its title
// needs it, see ClientWidthForTitle), both cut so that the frame stays in
// the area (once framed, with the frame it really got). Where the frame
// would cover what its owner keeps in view (ListDockHost::KeptInView), the
// window goes below that part at full size, else beside it no narrower than
// its title, else below it with at least half its height, else beside it
// down to half its width. Returns the client height given; nothing moves
// when the area is empty.
int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx);

// The tallest client height a docked window may take in the area.
int DockAreaClientHeight(const QWidget* window, const QRect& area);

// The client width (pixels) at which a desktop's title bar shows title whole
// on window: the title in the bold desktop font, with a twentieth to spare
// for a caption font wider than the program's, beside the window's icon and
// the minimize, maximize and close buttons (all four, but on a tool window
// that customizes its buttons: those it asks for), each about a square of
// the caption's line; less the frame's side borders.
int ClientWidthForTitle(const QWidget* window, const QString& title);
// The same width with the frame's side borders: what the whole frame needs.
int FrameWidthForTitle(const QWidget* window, const QString& title);

// The widest of the list's lines as the list draws them (check box and
// margins included), a line's trailing blanks (stored texts padded to a
// fixed length) left out.
int WidestListLine(const QListView* list);
// The width of list (frame and a vertical scroll bar included) at which
// every line shows whole without scrolling sideways.
int ListWidthForLines(const QListView* list);

// The widest client a docked window may take in the area.
int DockAreaClientWidth(const QWidget* window, const QRect& area);

// Widens window (a docked list) so that its title shows whole, as far as the
// dock area of its owner has room (the screen's without one); never makes it
// narrower. For a window whose caption changes after it has opened.
void WidenToTitle(QWidget* window);
// Widens window to a client need pixels wide, as far as the same room
// allows; never makes it narrower.
void WidenTo(QWidget* window, int need);
// Widens window's client to need pixels (never narrower). A window placed
// and not framed yet keeps the widening once the window manager frames it,
// however late.
void WidenClientTo(QWidget* window, int need);
