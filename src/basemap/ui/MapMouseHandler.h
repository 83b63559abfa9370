#pragma once
// The map widget's mouse: pan drags, zoom boxes and right clicks, with the
// moving grid and the zoom box drawn on a transparent overlay over the kept
// map image (the map image itself is never drawn into by a drag). The
// measuring tool's presses and moves go to the measuring callback.
//
// The handler watches the map widget's mouse events (an event filter); what
// the steps ask for goes through the callbacks, which the main window sets.

#include <functional>
#include <vector>

#include <QObject>
#include <QPointF>

#include "basemap/MapMouse.h"

class QWidget;
class MapOverlay;
struct ProgramState;

class MapMouseHandler : public QObject {
    Q_OBJECT
public:
    // map is the map widget (its pixels cover state.map.Extent); both are
    // borrowed and must outlive the handler.
    MapMouseHandler(QWidget& map, ProgramState& state);
    ~MapMouseHandler() override;

    std::function<void()> StopAnimation;
    // Move the extent by the pan offsets / zoom to the box, then redraw.
    std::function<void(float dLon, float dLat)> ApplyPan;
    std::function<void(float x1, float y1, float x2, float y2)> ApplyZoomBox;
    // A right release at (lon, lat) with no drag: picking modes or pop-up menu.
    std::function<void(float lon, float lat, QPoint globalPos)> RightRelease;
    // The measuring tool's events: kind 0 press, 1 move, 2 release.
    std::function<void(int kind, bool rightButton, float lon, float lat)> Measure;
    // Whether a right-click picking mode is on.
    std::function<bool()> RightPickModeOn;

    // Degrees of a widget pixel for the extent shown now.
    QPointF ToMap(QPointF pixel) const;
    // Feeds one event by hand (tests): kind 0 press, 1 move, 2 release.
    void Feed(int kind, Qt::MouseButton button, QPointF pixel);
    const MapMouse& Mouse() const { return mouse_; }
    // The marker circles of right clicks: until the next left press, the
    // next redraw of the map, or the close of the window opened for the
    // marked point.
    const std::vector<QPointF>& Markers() const { return markers_; }
    void ClearMarkers();
    // The measured path's corners (map coordinates), drawn on the overlay
    // with the segment being dragged until the map is redrawn.
    const std::vector<QPointF>& MeasurePath() const { return measurePath_; }
    void ClearMeasurePath();
    QWidget* Overlay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapMouseEnv Env() const;
    void Handle(const MapMouseStep& s, QPointF pixel);
    QWidget& map_;
    ProgramState& state_;
    MapMouse mouse_;
    MapOverlay* overlay_ = nullptr;
    std::vector<QPointF> markers_;  // map coordinates
    std::vector<QPointF> measurePath_;
    bool measurePathEnded_ = false;
    friend class MapOverlay;
};
