#include "core/ui/ListDock.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>

namespace {

QMargins OwnFrame(const QWidget* w)
{
    if (!w || !w->isVisible())
        return {};
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

}  // namespace

QMargins FrameMarginsOf(const QWidget* window)
{
    const QMargins own = OwnFrame(window);
    if (!own.isNull())
        return own;
    const QWidget* owner = window && window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner)
        return OwnFrame(owner);
    // A window of its own (no owner): framed like the program's other windows.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const QMargins m = w != window ? OwnFrame(w) : QMargins();
        if (!m.isNull())
            return m;
    }
    return {};
}

QRect FrameRectOf(const QWidget* window)
{
    return window->geometry().marginsAdded(FrameMarginsOf(window));
}

QRect DockedClientRect(const QRect& area, const QMargins& frame, int widthPx, int heightPx)
{
    const int roomW = std::max(1, area.width() - frame.left() - frame.right());
    const int roomH = std::max(1, area.height() - frame.top() - frame.bottom());
    return QRect(area.left() + frame.left(), area.top() + frame.top(), std::clamp(widthPx, 1, roomW),
                 std::clamp(heightPx, 1, roomH));
}

void PlaceFrameAt(QWidget* window, QPoint frameTopLeft)
{
    if (!OwnFrame(window).isNull()) {
        // Framed: move() places the frame.
        window->move(frameTopLeft);
        return;
    }
    // Not framed yet (not shown, or in its first show): a move() would put
    // the client where the frame is meant to go, and the caption above it.
    // The client's own rectangle goes where the frame, framed as the window
    // it belongs to, leaves it.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QMargins m = FrameMarginsOf(window);
    window->setGeometry(QRect(frameTopLeft + QPoint(m.left(), m.top()), window->size()));
}

QRect DockedListAreaOf(const QWidget* owner)
{
    const auto* host = dynamic_cast<const ListDockHost*>(owner);
    return host ? host->DockedListArea() : QRect();
}

int GridHeightForRows(const QTableView* grid, int rows)
{
    const QHeaderView* header = grid->horizontalHeader();
    const int headerPx = header && !header->isHidden() ? header->sizeHint().height() : 0;
    const int rowPx = grid->verticalHeader()->defaultSectionSize();
    const int scrollPx = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return 2 * grid->frameWidth() + headerPx + std::max(0, rows) * rowPx + scrollPx;
}

QSize GridSizeForRowsAndColumns(const QTableView* grid, int rows, const QSize& most)
{
    const QHeaderView* side = grid->verticalHeader();
    int width = 2 * grid->frameWidth() + (side && !side->isHidden() ? side->sizeHint().width() : 0) +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const QHeaderView* top = grid->horizontalHeader();
    for (int c = 0; c < top->count(); ++c)
        if (!grid->isColumnHidden(c))
            width += grid->columnWidth(c);
    const QSize want(width, GridHeightForRows(grid, rows));
    return want.boundedTo(most);
}

int DockAreaClientHeight(const QWidget* window, const QRect& area)
{
    const QMargins m = FrameMarginsOf(window);
    return std::max(1, area.height() - m.top() - m.bottom());
}

int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx)
{
    if (area.isEmpty())
        return heightPx;
    // Wide enough for the caption the window opens with, room allowing.
    widthPx = std::max(widthPx, ClientWidthForTitle(window, window->windowTitle()));
    const QRect client = DockedClientRect(area, FrameMarginsOf(window), widthPx, heightPx);
    window->resize(client.size());
    PlaceFrameAt(window, area.topLeft());
    return client.height();
}

int ClientWidthForTitle(const QWidget* window, const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    const int square = fm.height() + 10;
    const Qt::WindowFlags flags = window->windowFlags();
    int squares = 1;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        ++squares;
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        ++squares;
    if ((flags & Qt::WindowType_Mask) != Qt::Tool)
        ++squares;
    const QMargins m = FrameMarginsOf(window);
    return fm.horizontalAdvance(title.trimmed()) + squares * square + 16 - m.left() - m.right();
}

int DockAreaClientWidth(const QWidget* window, const QRect& area)
{
    const QMargins m = FrameMarginsOf(window);
    return std::max(1, area.width() - m.left() - m.right());
}

void WidenToTitle(QWidget* window)
{
    int need = ClientWidthForTitle(window, window->windowTitle());
    if (need <= window->width())
        return;
    QRect room = DockedListAreaOf(window->parentWidget());
    if (room.isEmpty() && window->screen())
        room = window->screen()->availableGeometry();
    if (!room.isEmpty()) {
        const QMargins m = FrameMarginsOf(window);
        need = std::min(need, room.right() + 1 - FrameRectOf(window).left() - m.left() - m.right());
    }
    if (need > window->width())
        window->resize(need, window->height());
}
