#include "mainwindow/ui/MapView.h"

#include <QMouseEvent>
#include <QPainter>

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
    QPainter painter(this);
    services_->Paint(painter, size(), state_);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), event->position().toPoint());
}
