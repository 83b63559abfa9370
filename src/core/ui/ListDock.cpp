#include "core/ui/ListDock.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>

namespace {

// The window manager's caption and borders before the window was shown
// once; afterwards the real frame is read.
constexpr int kAssumedFrameHeightPx = 32;

constexpr int kAssumedFrameWidthPx = 8;

int FrameHeight(const QWidget* window)
{
    const int real = window->frameGeometry().height() - window->height();
    return window->isVisible() && real > 0 ? real : kAssumedFrameHeightPx;
}

int FrameWidth(const QWidget* window)
{
    const int real = window->frameGeometry().width() - window->width();
    return window->isVisible() && real > 0 ? real : kAssumedFrameWidthPx;
}

}  // namespace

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

int DockAreaClientHeight(const QWidget* window, const QRect& area)
{
    return std::max(1, area.height() - FrameHeight(window));
}

int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx)
{
    if (area.isEmpty())
        return heightPx;
    const int height = std::clamp(heightPx, 1, DockAreaClientHeight(window, area));
    window->move(area.topLeft());
    window->resize(std::clamp(widthPx, 1, std::max(1, area.width() - FrameWidth(window))), height);
    return height;
}
