/*
 * Turns the map widget's mouse events into map coordinates, runs them through the MapMouse state
 * machine and carries out what each step asks for. An event goes from eventFilter to Feed, which
 * passes it to the machine with a fresh Env, sends measuring events to the path and the Measure
 * callback, and ends in Handle. The overlay reads the figure, path and markers from the handler at
 * each paint, so a change needs only an update call. Positions are kept in degrees, with longitude
 * as x and latitude as y.
 */
#include "basemap/ui/MapMouseHandler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "basemap/MapTransform.h"
#include "state/ProgramState.h"

// Paints the drag figure over the map; it never takes the mouse.
class MapOverlay : public QWidget {
public:
    MapOverlay(QWidget& map, MapMouseHandler& h) : QWidget(&map), h_(h)
    {
        // Presses fall through to the map below, where the event filter is installed.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without this Qt could fill the widget's background and hide the map image beneath it.
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(map.rect());
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The transform is built anew for each paint, so the figures follow the current extent and
        // widget size. If the extent gives no valid transform, nothing is drawn.
        const MapTransform tf = MapTransform::FromExtent(h_.state_.map.Extent, size());
        if (!tf.IsValid())
            return;
        QPainter p(this);
        const MapOverlayFigure f = h_.mouse_.Figure();
        if (f.kind == MapOverlayFigure::Kind::PanGrid) {
            // The white reference grid where the drag began, and the grid
            // that follows the pointer.
            const int basin = h_.state_.core.ActiveBasin;
            p.setPen(QPen(Qt::white, 1));
            // ToPixelF takes latitude first, hence y before x in each call here. Zero offsets give
            // the grid at its starting place.
            for (const QLineF& l : DragGridLines(h_.state_.map.Extent, basin, 0, 0))
                p.drawLine(QLineF(tf.ToPixelF(l.y1(), l.x1()), tf.ToPixelF(l.y2(), l.x2())));
            p.setPen(QPen(Qt::black, 1));
            for (const QLineF& l : DragGridLines(h_.state_.map.Extent, basin, f.DLon, f.DLat))
                p.drawLine(QLineF(tf.ToPixelF(l.y1(), l.x1()), tf.ToPixelF(l.y2(), l.x2())));
        } else if (f.kind == MapOverlayFigure::Kind::ZoomBox) {
            // Black over white: visible on land, water and the storm plots.
            const QRectF r = QRectF(tf.ToPixelF(f.Y1, f.X1), tf.ToPixelF(f.Y2, f.X2)).normalized();
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(r);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(r);
        }
        // The measured path and the segment that follows the pointer.
        const MeasureState& ms = h_.state_.map.Measure;
        if (ms.MeasureMode != 0) {
            p.setPen(QPen(Qt::black, 1));
            const auto& path = h_.measurePath_;
            // Starts at the second corner, so a path of one point draws no line.
            for (size_t i = 1; i < path.size(); ++i)
                p.drawLine(tf.ToPixelF(path[i - 1].y(), path[i - 1].x()), tf.ToPixelF(path[i].y(), path[i].x()));
            if (ms.RubberBandShown && ms.MapDragActive != 0)
                p.drawLine(tf.ToPixelF(ms.ZoomBoxY1, ms.ZoomBoxX1), tf.ToPixelF(ms.ZoomBoxY2, ms.ZoomBoxX2));
        }
        p.setPen(QPen(Qt::black, 1));
        // The radius is 1/150 of the longitude span: a span of 60 degrees gives 0.4 degrees. The
        // circles thus keep their share of the map's width when the zoom changes.
        const double rx = std::abs(tf.LonDegToPixels(SpanLonDeg(h_.state_.map.Extent) / 150.0));
        for (const QPointF& m : h_.markers_)
            p.drawEllipse(tf.ToPixelF(m.y(), m.x()), rx, rx);
    }

private:
    MapMouseHandler& h_;
};

// The map widget is the QObject parent, so it deletes both the handler and the overlay.
MapMouseHandler::MapMouseHandler(QWidget& map, ProgramState& state) : QObject(&map), map_(map), state_(state)
{
    // The overlay must exist before the filter is installed, because the filter resizes it.
    overlay_ = new MapOverlay(map, *this);
    map.installEventFilter(this);
    // Tracking makes moves arrive with no button held, which the measuring segment needs to follow
    // the pointer between clicks.
    map.setMouseTracking(true);
}

MapMouseHandler::~MapMouseHandler() = default;

void MapMouseHandler::ClearMeasurePath()
{
    measurePath_.clear();
    measurePathEnded_ = false;
    overlay_->update();
}

void MapMouseHandler::ClearMarkers()
{
    if (markers_.empty())
        return;
    markers_.clear();
    overlay_->update();
}

QWidget* MapMouseHandler::Overlay() const
{
    return overlay_;
}

QPointF MapMouseHandler::ToMap(QPointF pixel) const
{
    // An invalid transform gives the point (0, 0) and not an error.
    const MapTransform tf = MapTransform::FromExtent(state_.map.Extent, map_.size());
    if (!tf.IsValid())
        return {};
    const MapGeoPos g = tf.ToGeo(pixel);
    return QPointF(g.Lon, g.Lat);
}

MapMouseEnv MapMouseHandler::Env() const
{
    // The snapshot is taken for each event, so a tool switched on or an extent changed between two
    // events takes effect at once.
    MapMouseEnv e;
    e.Map = state_.map.Extent;
    e.ZoomLimitTopLat = state_.map.ZoomLimitTopLat;
    e.ZoomLimitBottomLat = state_.map.ZoomLimitBottomLat;
    e.ZoomLimitLeftLon = state_.map.ZoomLimitLeftLon;
    e.ZoomLimitRightLon = state_.map.ZoomLimitRightLon;
    e.ActiveBasin = state_.core.ActiveBasin;
    e.PanToolOn = state_.mainwindow.PanToolOn != 0;
    e.MeasureMode = state_.map.Measure.MeasureMode != 0;
    e.RightPickModeOn = RightPickModeOn ? RightPickModeOn() : false;
    return e;
}

void MapMouseHandler::Feed(int kind, Qt::MouseButton button, QPointF pixel)
{
    const QPointF g = ToMap(pixel);
    const float x = static_cast<float>(g.x());
    const float y = static_cast<float>(g.y());
    // Everything but left and right counts as middle. That includes moves, for which Qt reports no
    // button.
    const MapButton b = button == Qt::RightButton  ? MapButton::Right
                        : button == Qt::LeftButton ? MapButton::Left
                                                   : MapButton::Middle;
    const MapMouseEnv env = Env();
    MapMouseStep s;
    if (kind == 0) {
        if (b == MapButton::Left)
            markers_.clear();
        s = mouse_.Down(b, x, y, env);
    } else if (kind == 1) {
        s = mouse_.Move(x, y, env);
    } else {
        s = mouse_.Up(b, x, y, env);
    }
    if (s.ToMeasureTool) {
        if (kind == 0) {
            // A right press ends the path but leaves it on view; the next press starts a new one.
            // Left at A, left at B and right at C keep three corners, and a left press at D then
            // leaves D alone.
            if (measurePathEnded_) {
                measurePath_.clear();
                measurePathEnded_ = false;
            }
            measurePath_.emplace_back(x, y);
            if (b == MapButton::Right)
                measurePathEnded_ = true;
        }
        if (Measure)
            Measure(kind, b == MapButton::Right, x, y);
        overlay_->update();
    }
    Handle(s, pixel);
}

void MapMouseHandler::Handle(const MapMouseStep& s, QPointF pixel)
{
    // Each callback is tested first because calling an empty std::function throws. The animation
    // is stopped before a pan or zoom changes the extent.
    if (s.StopAnimation && StopAnimation)
        StopAnimation();
    if (s.Marker) {
        markers_.emplace_back(s.MarkerX, s.MarkerY);
        overlay_->update();
    }
    if (s.OverlayChanged) {
        // Fits the overlay to the map again and lifts it above sibling widgets that may have been
        // added since.
        overlay_->setGeometry(map_.rect());
        overlay_->raise();
        overlay_->update();
    }
    if (s.ApplyPan && ApplyPan)
        ApplyPan(s.PanDragLon, s.PanDragLat);
    if (s.ApplyZoomBox && ApplyZoomBox)
        ApplyZoomBox(s.ZoomBoxX1, s.ZoomBoxY1, s.ZoomBoxX2, s.ZoomBoxY2);
    // The position is also passed in screen coordinates, which a pop-up menu needs.
    if (s.RightRelease && RightRelease)
        RightRelease(s.X, s.Y, map_.mapToGlobal(pixel.toPoint()));
}

bool MapMouseHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &map_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(event);
                const int kind = event->type() == QEvent::MouseButtonPress ? 0
                                 : event->type() == QEvent::MouseMove      ? 1
                                                                           : 2;
                Feed(kind, me->button(), me->position());
                break;  // the map's own handlers still see the event
            }
            case QEvent::Resize:
                // Qt has already given the map its new size when this event arrives, so rect() is
                // up to date.
                overlay_->setGeometry(map_.rect());
                break;
            default:
                break;
        }
    }
    // The base class returns false, so watching an event never consumes it.
    return QObject::eventFilter(watched, event);
}
