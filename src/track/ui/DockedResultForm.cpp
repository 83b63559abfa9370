#include "track/ui/DockedResultForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "core/ui/ListDock.h"
#include "core/ui/ResultGrid.h"

namespace {
int Px(int twips)
{
    return ResultGrid::TwipsToPixels(twips);
}
}  // namespace

DockedResultForm::DockedResultForm(QWidget* owner, int columns, int widthTwips, int listWindowLeftTwips)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setModal(false);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setAttribute(Qt::WA_DeleteOnClose, false);
    grid_ = new ResultGrid(columns, this);
    grid_->SetRowCount(2);
    stripHost_ = new QWidget(this);
    strip_ = new QHBoxLayout(stripHost_);
    strip_->setContentsMargins(4, 0, 4, 0);
    strip_->setSpacing(4);
    upBtn_ = new QPushButton(stripHost_);
    downBtn_ = new QPushButton(stripHost_);
    upBtn_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    downBtn_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    upBtn_->setToolTip(tr("Smaller"));
    downBtn_->setToolTip(tr("Larger"));
    updateBtn_ = new QPushButton(tr("&Update"), stripHost_);
    progress_ = new QProgressBar(stripHost_);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(Px(1335));
    connect(upBtn_, &QPushButton::clicked, this, &DockedResultForm::ClickUp);
    connect(downBtn_, &QPushButton::clicked, this, &DockedResultForm::ClickDown);
    connect(updateBtn_, &QPushButton::clicked, this, &DockedResultForm::ClickUpdate);

    // Docked over the top strip of the map: the owner's geometry is read
    // once, here; later moves of the main window are not followed.
    int left = Px(listWindowLeftTwips);
    int top = 0;
    if (owner) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        left += outer.left();
        top = outer.top() + (outer.height() - inner.height()) - Px(30);
    }
    move(left, top);  // the outer frame, as the main window's edges are read
    resize(Px(widthTwips), Px(kCollapsedTwips));
    // In the main window the list opens inside the map area, tall enough for
    // a dozen rows; Up comes back to that height and Down grows it to the
    // map's bottom at most.
    if (!DockedListAreaOf(owner).isEmpty()) {
        dockWidth_ = Px(widthTwips);
        dockHeight_ = std::max(Px(kCollapsedTwips), GridHeightForRows(grid_, kDockedOpeningRows) + Px(kStripTwips));
        PlaceForTitle();
    }

    timer_.setSingleShot(true);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &DockedResultForm::RunPendingCompute);
    timer_.start();
}

DockedResultForm::~DockedResultForm() = default;

void DockedResultForm::PlaceForTitle()
{
    const QRect area = DockedListAreaOf(parentWidget());
    if (area.isEmpty() || dockWidth_ <= 0)
        return;
    openHeight_ = PlaceInDockArea(this, area, std::max(dockWidth_, minimumWidth()), dockHeight_);
    maxHeight_ = std::max(openHeight_, std::min(Px(kMaxTwips), DockAreaClientHeight(this, area)));
}

void DockedResultForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The windows name their data after this constructor has placed them
    // (often a long caption while they compute): until the window shows, it
    // is placed again for the caption it will open with, so that beside the
    // storm it is wide enough for that title or goes where it has the room.
    // Once shown it stays where it is; a later caption (one that counts
    // the locations found) only widens it, room allowing.
    if (e->type() != QEvent::WindowTitleChange || !grid_)
        return;
    if (!isVisible())
        PlaceForTitle();
    else
        WidenToTitle(this);
}

void DockedResultForm::FinishStrip()
{
    strip_->addStretch(1);
    strip_->addWidget(downBtn_);
    strip_->addWidget(upBtn_);
    strip_->addWidget(updateBtn_);
    strip_->addWidget(progress_);
    // The strip's buttons show their captions whole: the window is never
    // narrower than they need.
    const int need = strip_->minimumSize().width();
    setMinimumWidth(need);
    if (width() < need)
        resize(need, height());
    Layout();
}

void DockedResultForm::AddScanButtons(QPushButton*& all, QPushButton*& local)
{
    strip_->addSpacing(12);
    strip_->addWidget(new QLabel(tr("Scan:"), this));
    all = new QPushButton(tr("&All"), this);
    local = new QPushButton(tr("&Local"), this);
    strip_->addWidget(all);
    strip_->addWidget(local);
}

void DockedResultForm::PaintScanButtons(QPushButton* all, QPushButton* local, bool localOnly)
{
    const QString white = QStringLiteral("background: white;");
    const QString plain = QStringLiteral("background: rgb(200, 200, 200);");
    all->setStyleSheet(localOnly ? plain : white);
    local->setStyleSheet(localOnly ? white : plain);
}

void DockedResultForm::RunPendingCompute()
{
    timer_.stop();
    if (computed_)
        return;
    computed_ = true;
    ComputeAndLoad();
    WidenToEveryColumn();
    AfterFirstLoad();
}

void DockedResultForm::WidenToEveryColumn()
{
    // The columns have grown to what they hold and the caption is the
    // data's: the window widens so that the last column is in view and the
    // caption whole, as far as the map area (or the screen) has room;
    // beyond that the grid scrolls sideways.
    const int need = std::max(GridSizeForRowsAndColumns(grid_, 0, QSize(1 << 20, 1 << 20)).width() + Px(100),
                              ClientWidthForTitle(this, windowTitle()));
    if (need <= width())
        return;
    QRect room = DockedListAreaOf(parentWidget());
    if (room.isEmpty() && screen())
        room = screen()->availableGeometry();
    const QMargins m = FrameMarginsOf(this);
    const int most = room.isEmpty() ? need : room.right() + 1 - frameGeometry().left() - m.left() - m.right();
    const int w = std::max(width(), std::min(need, most));
    if (w > width())
        resize(w, height());
}

void DockedResultForm::ClickUp()
{
    resize(width(), openHeight_);
    grid_->setFocus();
}

void DockedResultForm::ClickDown()
{
    resize(width(), std::min(height() + Px(kGrowTwips), maxHeight_));
}

void DockedResultForm::ClickUpdate()
{
    const int keep = height();
    resize(width(), openHeight_);
    grid_->ShowPlaceholder(QStringLiteral("Re-compute..."));
    ComputeAndLoad();
    resize(width(), keep);
    AfterUpdate();
}

void DockedResultForm::Layout()
{
    const int w = width();
    const int h = height();
    const int stripH = Px(kStripTwips);
    if (h < Px(800)) {
        grid_->setGeometry(0, 0, std::max(0, w - Px(100)), grid_->height());
        return;
    }
    grid_->setGeometry(0, 0, std::max(0, w - Px(100)), h - stripH);
    stripHost_->setGeometry(0, h - stripH, w, std::min(stripH, Px(330)));
    upBtn_->setEnabled(h != openHeight_);
    downBtn_->setEnabled(h < maxHeight_);
}

void DockedResultForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void DockedResultForm::closeEvent(QCloseEvent* e)
{
    timer_.stop();
    if (!closedReported_ && OnClosed) {
        closedReported_ = true;
        OnClosed();
    }
    QDialog::closeEvent(e);
}
