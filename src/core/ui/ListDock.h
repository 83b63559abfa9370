#pragma once
// Where the result lists dock. The main window hands out the part of the
// screen its map canvas covers; a list opens at that area's top-left corner,
// as wide as it was designed (cut to the area) and high enough to show a
// dozen rows, so that it never covers the menu bar or the tool column and
// never opens one row high.

#include <QRect>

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

// Moves window (a top-level list) to the area's top-left corner and sizes it
// widthPx x heightPx, both cut to the area (the height less the window's
// frame). Returns the height given; nothing moves when the area is empty.
int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx);

// The tallest client height a docked window may take in the area.
int DockAreaClientHeight(const QWidget* window, const QRect& area);
