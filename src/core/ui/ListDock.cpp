#include "core/ui/ListDock.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// Where a window placed before it was framed is to have its frame (a QPoint),
// until it is framed.
constexpr char kPlannedFrame[] = "marovanePlannedFrame";
// The client width a window not framed yet was widened to after it was
// placed (see PlaceUnframed).
constexpr char kWidenedUnframed[] = "marovaneWidenedUnframed";

// The frame the window manager has put around a shown window, asked of the
// window system each time (Qt's widget keeps what it last saw, which on X11
// may be from before the window manager reparented the window); none while
// the window is hidden or not yet framed.
QMargins OwnFrame(const QWidget* w)
{
    if (!w || !w->isVisible())
        return {};
    QMargins m;
    if (const QWindow* handle = w->windowHandle()) {
        m = handle->frameMargins();
    } else {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        m = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    }
    // While the window manager is still building the frame (on X11 it
    // starts as a speck and grows round the client) the window system reads
    // margins of a frame that is not there yet.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    return m;
}

bool Sizeable(const QWidget* w)
{
    return w->minimumSize() != w->maximumSize();
}

// A window that is maximised or full screen has no side borders or grip
// under most window managers: its frame tells little of a window placed
// over it.
bool Restored(const QWidget* w)
{
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Watches a window until the window manager has framed it, then calls its
// hook once (and goes). The hook runs from the event loop, never inside the
// window's own move or show handling. A window hidden or destroyed first
// never calls it; nor does one that no frame comes to (a desktop without
// window manager, where the client is the frame and nothing needs mending).
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> framed)
        : QObject(window), window_(window), framed_(std::move(framed))
    {
        window->installEventFilter(this);
        // The frame comes with the window manager's configure notice, which
        // the window sees as a move; the poll, from the show on, covers one
        // that moves nothing.
        poll_.setInterval(kPollMs);
        connect(&poll_, &QTimer::timeout, this, &FrameWatch::Check);
        if (window->isVisible())
            poll_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::Hide:
                    Finish();
                    break;
                case QEvent::Show:
                    poll_.start();
                    [[fallthrough]];
                case QEvent::Move:
                case QEvent::Resize:
                    if (!queued_) {
                        queued_ = true;
                        QMetaObject::invokeMethod(this, &FrameWatch::Check, Qt::QueuedConnection);
                    }
                    break;
                default:
                    break;
            }
        }
        return false;
    }

private:
    // Long enough for a loaded desktop to frame a window once shown; a
    // window not framed by then is left as it stands.
    static constexpr int kPollMs = 50;
    static constexpr int kMostPolls = 100;

    void Check()
    {
        queued_ = false;
        if (!framed_)
            return;
        // The same frame read twice: the window manager has done.
        const QMargins now = OwnFrame(window_);
        const bool settled = !now.isNull() && now == last_;
        last_ = now;
        if (settled) {
            auto framed = std::move(framed_);
            Finish();
            framed();
        } else if (window_->isVisible() && ++polls_ > kMostPolls) {
            Finish();
        }
    }
    void Finish()
    {
        framed_ = nullptr;
        poll_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> framed_;
    QTimer poll_;
    QMargins last_;
    bool queued_ = false;
    int polls_ = 0;
};

}  // namespace

QMargins FrameMarginsOf(const QWidget* window)
{
    const QMargins own = OwnFrame(window);
    if (!own.isNull() || !window)
        return own;
    // Not framed yet: framed as another window of the program that is, a
    // restored one of the same kind (sizeable or not: a sizeable window may
    // carry a grip) first, then any restored one.
    QMargins any;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !Restored(w))
            continue;
        const QMargins m = OwnFrame(w);
        if (m.isNull())
            continue;
        if (Sizeable(w) == Sizeable(window))
            return m;
        if (any.isNull())
            any = m;
    }
    if (!any.isNull())
        return any;
    // Else like the window it belongs to (its parent's window: the same
    // window manager frames both).
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner ? OwnFrame(owner) : QMargins();
}

QRect FrameRectOf(const QWidget* window)
{
    // Placed by its frame and not framed yet: Qt has the client where the
    // frame is to go until the window manager tells otherwise.
    const QVariant planned = window->property(kPlannedFrame);
    if (planned.isValid() && OwnFrame(window).isNull())
        return QRect(planned.toPoint(), window->size().grownBy(FrameMarginsOf(window)));
    return window->geometry().marginsAdded(FrameMarginsOf(window));
}

bool IsFramed(const QWidget* window)
{
    return !OwnFrame(window).isNull();
}

void WhenFramed(QWidget* window, std::function<void()> framed)
{
    if (!window || !framed)
        return;
    if (!OwnFrame(window).isNull()) {
        framed();
        return;
    }
    new FrameWatch(window, std::move(framed));
}

QRect DockedClientRect(const QRect& area, const QMargins& frame, int widthPx, int heightPx)
{
    const int roomW = std::max(1, area.width() - frame.left() - frame.right());
    const int roomH = std::max(1, area.height() - frame.top() - frame.bottom());
    return QRect(area.left() + frame.left(), area.top() + frame.top(), std::clamp(widthPx, 1, roomW),
                 std::clamp(heightPx, 1, roomH));
}

namespace {

// Puts a framed window's frame at frameTopLeft by placing its client inside
// the frame it has now. (QWidget::move() goes by the frame Qt last noted,
// which may be none when the window was framed after its first show.)
void MoveFrameTo(QWidget* window, QPoint frameTopLeft)
{
    // Placed anew once framed: a putting right of where it was placed
    // before it was framed, not come yet, would undo this.
    window->setProperty(kPlannedFrame, QVariant());
    const QMargins m = OwnFrame(window);
    const QRect client(frameTopLeft + QPoint(m.left(), m.top()), window->size());
    if (client != window->geometry())
        window->setGeometry(client);
}

// Places a window not framed yet with its frame at frameTopLeft, by the
// frame foreseen; once the window manager has framed it, a frame of another
// size is put right, once: the client cut so that the frame stays in part
// (when one is given), the frame moved to frameTopLeft. A window widened
// meanwhile (a caption that came while a busy window manager had not framed
// it yet) keeps its widening as far as area, the whole of what it docks in,
// has room.
void PlaceUnframed(QWidget* window, QPoint frameTopLeft, const QRect& part, const QRect& area)
{
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // Asked by its frame: the window manager puts the frame it makes there
    // (north-west gravity), whatever its size. For a window not made yet a
    // move() asks so; a made one asks through its window.
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition(frameTopLeft);
    else
        window->move(frameTopLeft);
    window->setProperty(kPlannedFrame, frameTopLeft);
    window->setProperty(kWidenedUnframed, QVariant());
    QPointer<QWidget> guard(window);
    WhenFramed(window, [guard, frameTopLeft, part, area] {
        // A window placed again before it was framed goes where it was placed last.
        if (!guard || guard->property(kPlannedFrame) != QVariant(frameTopLeft))
            return;
        guard->setProperty(kPlannedFrame, QVariant());
        const int widened = guard->property(kWidenedUnframed).toInt();
        guard->setProperty(kWidenedUnframed, QVariant());
        if (!part.isEmpty()) {
            const QMargins frame = FrameMarginsOf(guard);
            QSize fit = DockedClientRect(part, frame, guard->width(), guard->height()).size();
            if (widened > 0 && !area.isEmpty()) {
                const QRect rightward(frameTopLeft, area.bottomRight());
                fit.setWidth(
                    std::max(fit.width(), DockedClientRect(rightward, frame, widened, guard->height()).width()));
                // The window may hold the width it asked for while the window
                // manager, busy when it was asked, framed it at the width it
                // was shown at (and says so later): the width is asked anew.
                if (fit == guard->size())
                    guard->resize(fit.width() - 1, fit.height());
            }
            if (fit != guard->size())
                guard->resize(fit);
        }
        MoveFrameTo(guard, frameTopLeft);
    });
}

}  // namespace

void PlaceFrameAt(QWidget* window, QPoint frameTopLeft)
{
    if (!OwnFrame(window).isNull())
        MoveFrameTo(window, frameTopLeft);
    else
        PlaceUnframed(window, frameTopLeft, QRect(), QRect());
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

namespace {

// The part of area the window docks in: area itself, or where its frame
// leaves `kept` in view (see PlaceInDockArea).
QRect AreaClearOf(const QRect& area, const QRect& kept, const QMargins& frame, int widthPx, int heightPx,
                  int titleWidthPx)
{
    const auto frameIn = [&](const QRect& part) {
        return DockedClientRect(part, frame, widthPx, heightPx).marginsAdded(frame);
    };
    if (kept.isEmpty() || !frameIn(area).intersects(kept))
        return area;
    const auto clientIn = [&](const QRect& part) { return DockedClientRect(part, frame, widthPx, heightPx); };
    const QRect below(QPoint(area.left(), kept.bottom() + 1), area.bottomRight());
    const QRect leftOf(area.topLeft(), QPoint(kept.left() - 1, area.bottom()));
    const QRect rightOf(QPoint(kept.right() + 1, area.top()), area.bottomRight());
    const int wantW = std::min(widthPx, std::max(1, area.width() - frame.left() - frame.right()));
    const int wantH = std::min(heightPx, std::max(1, area.height() - frame.top() - frame.bottom()));
    struct Choice {
        QRect part;
        int minW, minH;
    };
    const int half = std::max(std::min(wantW, 300), wantW / 2);
    const int titled = std::min(wantW, std::max(half, titleWidthPx));
    // Its title whole first (below, or beside and no narrower than the
    // title), then lower (below, down to half its height), then narrower.
    const Choice choices[] = {
        {below, wantW, wantH},     {leftOf, titled, wantH}, {rightOf, titled, wantH},
        {below, wantW, wantH / 2}, {leftOf, half, wantH},   {rightOf, half, wantH},
    };
    for (const Choice& c : choices) {
        if (c.part.width() <= 0 || c.part.height() <= 0)
            continue;
        const QRect client = clientIn(c.part);
        if (client.width() >= c.minW && client.height() >= c.minH && !frameIn(c.part).intersects(kept))
            return c.part;
    }
    return area;
}

}  // namespace

int PlaceInDockArea(QWidget* window, const QRect& area, int widthPx, int heightPx)
{
    if (area.isEmpty())
        return heightPx;
    // Wide enough for the caption the window opens with, room allowing.
    const int titleWidth = ClientWidthForTitle(window, window->windowTitle());
    widthPx = std::max(widthPx, titleWidth);
    const QMargins frame = FrameMarginsOf(window);
    const auto* host = dynamic_cast<const ListDockHost*>(window->parentWidget());
    const QRect part = AreaClearOf(area, host ? host->KeptInView() : QRect(), frame, widthPx, heightPx, titleWidth);
    const QRect client = DockedClientRect(part, frame, widthPx, heightPx);
    window->resize(client.size());
    if (!OwnFrame(window).isNull())
        MoveFrameTo(window, part.topLeft());
    else
        PlaceUnframed(window, part.topLeft(), part, area);
    return client.height();
}

int ClientWidthForTitle(const QWidget* window, const QString& title)
{
    const QMargins m = FrameMarginsOf(window);
    return FrameWidthForTitle(window, title) - m.left() - m.right();
}

int FrameWidthForTitle(const QWidget* window, const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    // The window's icon, minimize, maximize and close, each about a square
    // of the caption's line: a window manager draws all four on a window
    // (openbox does on a tool window or a dialog that asks for a close
    // button only); a tool window that customizes its buttons gets those it
    // asks for. A desktop's caption font may set the text a little wider
    // than the program's: a twentieth more for it.
    const int square = fm.height();
    const Qt::WindowFlags flags = window->windowFlags();
    int squares = 4;
    if (flags.testFlag(Qt::CustomizeWindowHint) && (flags & Qt::WindowType_Mask) == Qt::Tool) {
        squares = 1;
        if (flags.testFlag(Qt::WindowMinimizeButtonHint))
            ++squares;
        if (flags.testFlag(Qt::WindowMaximizeButtonHint))
            ++squares;
    }
    const int text = fm.horizontalAdvance(title.trimmed());
    return text + text / 20 + squares * square + 12;
}

int WidestListLine(const QListView* list)
{
    const QAbstractItemModel* model = list->model();
    if (!model)
        return 0;
    const QFontMetrics fm(list->font());
    int most = 0;
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        const QModelIndex i = model->index(r, list->modelColumn(), list->rootIndex());
        const QString text = i.data(Qt::DisplayRole).toString();
        QString shown = text;
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        most = std::max(most,
                        list->sizeHintForIndex(i).width() - fm.horizontalAdvance(text) + fm.horizontalAdvance(shown));
    }
    return most;
}

int ListWidthForLines(const QListView* list)
{
    return WidestListLine(list) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
}

int DockAreaClientWidth(const QWidget* window, const QRect& area)
{
    const QMargins m = FrameMarginsOf(window);
    return std::max(1, area.width() - m.left() - m.right());
}

void WidenToTitle(QWidget* window)
{
    WidenTo(window, ClientWidthForTitle(window, window->windowTitle()));
}

void WidenTo(QWidget* window, int need)
{
    if (need <= window->width())
        return;
    QRect room = DockedListAreaOf(window->parentWidget());
    if (room.isEmpty() && window->screen())
        room = window->screen()->availableGeometry();
    if (!room.isEmpty()) {
        const QMargins m = FrameMarginsOf(window);
        need = std::min(need, room.right() + 1 - FrameRectOf(window).left() - m.left() - m.right());
    }
    WidenClientTo(window, need);
}

void WidenClientTo(QWidget* window, int need)
{
    if (need <= window->width())
        return;
    if (window->property(kPlannedFrame).isValid())
        window->setProperty(kWidenedUnframed, std::max(need, window->property(kWidenedUnframed).toInt()));
    window->resize(need, window->height());
}
