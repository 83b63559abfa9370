/*
 * Builds the common frame of the lists and manages its place, width and height, leaving the
 * content to derived classes. The constructor makes the grid, strip and timer and gives a first
 * size; a derived class then adds its own controls to the strip and calls FinishStrip. The first
 * show replaces the opening and greatest heights with ones measured from the main window's map
 * area, if there is one. Heights are kept in twips, and resizeEvent turns them into the layout and
 * the state of the Down and Up buttons.
 */
#include "evacuation/ui/EvacListWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include "core/Reporter.h"
#include "core/ui/ListDock.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

EvacListWindow::EvacListWindow(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks, int widthTwips)
    : QWidget(hooks.MainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      reporter_(reporter),
      hooks_(hooks)
{
    // Closing the window destroys it, so a plain pointer kept elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    grid_ = new EvacGrid(this);
    stripHolder_ = new QWidget(this);
    strip_ = new QHBoxLayout(stripHolder_);
    strip_->setContentsMargins(4, 2, 4, 2);
    progress_ = new QProgressBar(stripHolder_);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(EvacGrid::TwipsToPixels(1200));
    down_ = new QPushButton(QStringLiteral("Down"), stripHolder_);
    up_ = new QPushButton(QStringLiteral("Up"), stripHolder_);
    down_->setToolTip(QStringLiteral("Make the list taller"));
    up_->setToolTip(QStringLiteral("Back to the opening height"));
    // The last step is cut short at the limit: from 1330 with a limit of 7500 the heights run
    // 2580, 3830, 5080, 6330 and then 7500.
    connect(down_, &QPushButton::clicked, this,
            [this] { SetHeightTwips(std::min(heightTwips_ + kStepTwips, maxTwips_)); });
    connect(up_, &QPushButton::clicked, this, [this] {
        SetHeightTwips(openTwips_);
        grid_->setFocus();
    });

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] { FirstCompute(); });

    Dock(widthTwips);
}

namespace {
// Uses the pixels of one inch as the scale, at least 1 to keep the division valid. The round trip
// is not exact: at 96 dpi 1330 twips become 89 pixels, which come back as 1335.
int PixelsToTwips(int px)
{
    return static_cast<int>(px * 1440.0 / std::max(1, EvacGrid::TwipsToPixels(1440)) + 0.5);
}
}  // namespace

void EvacListWindow::Dock(int widthTwips)
{
    if (hooks_.DockedTopLeft)
        move(hooks_.DockedTopLeft());
    resize(EvacGrid::TwipsToPixels(widthTwips), EvacGrid::TwipsToPixels(kCollapsedTwips));
    dockWidthTwips_ = widthTwips;
}

void EvacListWindow::showEvent(QShowEvent* event)
{
    // Inside the main window's map area the list opens a dozen rows high;
    // measured once the window's own columns and fonts are set.
    if (!docked_) {
        // Set on the first show only, so hiding and showing the window again keeps the height the
        // user chose.
        docked_ = true;
        const QRect area = DockedListAreaOf(hooks_.MainWindow);
        if (!area.isEmpty()) {
            const int rowsPx = GridHeightForRows(grid_, kDockedOpeningRows) + EvacGrid::TwipsToPixels(750);
            const int openPx = PlaceInDockArea(this, area, EvacGrid::TwipsToPixels(dockWidthTwips_),
                                               std::max(EvacGrid::TwipsToPixels(kCollapsedTwips), rowsPx));
            openTwips_ = PixelsToTwips(openPx);
            // The limit is held at or above the opening height, so Down cannot make the list
            // shorter than it opened, even in a low map area.
            maxTwips_ = std::max(openTwips_, std::min(kMaxTwips, PixelsToTwips(DockAreaClientHeight(this, area))));
            heightTwips_ = openTwips_;
        }
    }
    QWidget::showEvent(event);
}

void EvacListWindow::SetHeightTwips(int twips)
{
    heightTwips_ = twips;
    resize(width(), EvacGrid::TwipsToPixels(twips));
}

void EvacListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A drag of the border counts in twips like the buttons do.
    const int px = event->size().height();
    const int twips = PixelsToTwips(px);
    // Only a difference of more than one pixel counts as a drag. Otherwise rounding would turn a
    // button's 1330 into 1335, and the comparison with openTwips_ below would leave Up enabled at
    // the opening height.
    if (std::abs(EvacGrid::TwipsToPixels(heightTwips_) - px) > 1)
        heightTwips_ = twips;
    const int stripPx = EvacGrid::TwipsToPixels(750);
    grid_->move(0, 0);
    grid_->resize(std::max(0, width() - EvacGrid::TwipsToPixels(100)), grid_->height());
    // The strip alone takes 750 twips, so below 800 the grid's height and the strip stay as they
    // were last laid out; only the grid's width follows.
    if (heightTwips_ < 800)
        return;
    grid_->resize(grid_->width(), std::max(0, px - stripPx));
    stripHolder_->setGeometry(0, px - stripPx, width(), stripPx);
    up_->setEnabled(heightTwips_ != openTwips_);
    down_->setEnabled(heightTwips_ < maxTwips_);
}

// Call this after the derived class has added its controls, since the strip lays widgets out in
// the order they are added. The stretch keeps Down and Up at the far end.
void EvacListWindow::FinishStrip()
{
    strip_->addWidget(progress_);
    strip_->addStretch(1);
    strip_->addWidget(down_);
    strip_->addWidget(up_);
    // The strip's buttons show their captions whole: the window is never
    // narrower than they need.
    const int need = strip_->minimumSize().width();
    setMinimumWidth(need);
    if (width() < need)
        resize(need, height());
}

void EvacListWindow::FitWidthToTexts()
{
    // Drops the layout's cached sizes, so that a caption changed since the last layout is measured
    // anew.
    strip_->invalidate();
    const int strip = strip_->minimumSize().width();
    int need = std::max(strip, ClientWidthForTitle(this, windowTitle()));
    // Within the map area a caption wider than it is elided rather than the
    // list pushed over the tool column.
    const QRect area = DockedListAreaOf(hooks_.MainWindow);
    if (!area.isEmpty())
        need = std::min(need, DockAreaClientWidth(this, area));
    // Only the strip's need can raise the minimum width. The title's need goes just into the
    // widening below, so the user may still drag the window narrower than its caption.
    setMinimumWidth(std::max(minimumWidth(), std::min(need, strip)));
    WidenClientTo(this, need);
}

void EvacListWindow::ShowTidalWarningIfNeeded()
{
    if (state_.evac.Pre34KtTidesOn != -1)
        return;
    // The tide tools' own warning; a build without them flags no location.
    if (hooks_.ShowTidalFloodingWarning)
        hooks_.ShowTidalFloodingWarning();
}
