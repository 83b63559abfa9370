#include "mainwindow/ui/MapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "basemap/MapCanvas.h"
#include "mainwindow/ui/PlotServices.h"

MapView::MapView(PlotServices& services, ProgramState& state, QWidget* parent)
    : QWidget(parent), services_(&services), state_(state)
{
    setObjectName(QStringLiteral("StormMap"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void MapView::paintEvent(QPaintEvent*)
{
    painted_ = true;
    QPainter painter(this);
    services_->Paint(painter, size(), state_);
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The first paint draws on a canvas of the new size: its memory is made
    // ready meanwhile. A resize before the view shows (its window's first
    // size, before the window manager's) is not necessarily the size it
    // will be painted at. Later resizes come in runs while the user drags
    // the window's edge, each size painted at once: they fill their own.
    if (isVisible() && !painted_)
        MapCanvas::PrepareCanvasImage(event->size());
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), event->position().toPoint());
}
