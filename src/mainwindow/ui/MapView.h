#pragma once
// The map canvas of the main window. It paints nothing itself: paintEvent
// makes the painter and hands it to the plot services, so that printing,
// image export and tests draw the same map on any paint device.

#include <functional>

#include <QWidget>

class PlotServices;
struct ProgramState;

class MapView : public QWidget {
    Q_OBJECT
public:
    // services and state are borrowed and must outlive the view.
    MapView(PlotServices& services, ProgramState& state, QWidget* parent = nullptr);
    void SetServices(PlotServices& services) { services_ = &services; }

signals:
    // Mouse-down on the map: button, position in pixels.
    void MousePressed(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlotServices* services_;
    ProgramState& state_;
    bool painted_ = false;
};
