/*
 * Draws a simple map from the advisory records alone, with hour values from StandInHourValues. The
 * one piece of state kept between calls is the extent: SetMapBoundaries changes it and Paint maps
 * degrees to pixels with it. Everything else is read from ProgramState on each call, so there is
 * nothing to recompute when the advisory changes.
 */
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "plot/StandInHourly.h"
#include "plot/ui/PlotServices.h"
#include "state/ProgramState.h"

namespace {

class StandInPlotServices : public PlotServices {
public:
    void RecomputeIfNeeded(ProgramState&, Reporter&) override {}

    TitleHourValues HourValues(const ProgramState& ps, int hour) const override
    {
        return StandInHourValues(ps.core.Active(), hour);
    }

    PlotStepLimits StepLimits(const ProgramState& ps) const override
    {
        return PlotStepLimits{ps.core.FiveDayMode == -1 ? 120 : 72, 24};
    }

    // Modes 7 and 8 centre on the first point of the active advisory. For mode 7 at latitude 25,
    // longitude 80, the extent becomes top 34.9, left 95, bottom 15.1, right 65. Other modes,
    // including 0, and a zoom with an absent first point keep the current extent. The canvas size
    // is not used, so proportions are not adjusted to it.
    void SetMapBoundaries(ProgramState& ps, int mode, QSize) override
    {
        const AdvyRec& a = ps.core.Active();
        if ((mode == 7 || mode == 8) && !a.Points[0].IsAbsent()) {
            const float half = mode == 7 ? 15.0f : 7.0f;
            const float lon = a.Points[0].Lon, lat = a.Points[0].Lat;
            extent_ = {lat + half * 0.66f, lon + half, lat - half * 0.66f, lon - half};
        } else if (mode == 6 || mode == 5) {
            extent_ = {50.0f, 100.0f, 5.0f, 50.0f};
        }
    }

    void Paint(QPainter& p, QSize size, ProgramState& ps) override
    {
        p.fillRect(QRect(QPoint(0, 0), size), QColor(200, 200, 255));
        const double w = size.width(), h = size.height();
        const double spanLon = extent_.left - extent_.right, spanLat = extent_.top - extent_.bottom;
        // toPx divides by both spans, so an empty canvas or extent ends here with just the
        // background filled.
        if (w <= 0 || h <= 0 || spanLon <= 0 || spanLat <= 0)
            return;
        // Longitude is west-positive, so x grows as longitude falls, and y grows as latitude
        // falls. With the default extent on a 1000 by 900 canvas, latitude 27.5 and longitude 75
        // land at (500, 450).
        auto toPx = [&](double lat, double lon) {
            return QPointF((extent_.left - lon) / spanLon * w, (extent_.top - lat) / spanLat * h);
        };
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 120, 160), 1, Qt::DotLine));
        // Starts at the first multiple of 5 inside the extent: a bottom of 15.1 gives 20.
        for (int lat = int(std::ceil(extent_.bottom / 5.0)) * 5; lat <= extent_.top; lat += 5)
            p.drawLine(toPx(lat, extent_.left), toPx(lat, extent_.right));
        for (int lon = int(std::ceil(extent_.right / 5.0)) * 5; lon <= extent_.left; lon += 5)
            p.drawLine(toPx(extent_.top, lon), toPx(extent_.bottom, lon));
        const CoreState& c = ps.core;
        if (c.AdvyCount <= 0)
            return;
        // Past positions of the storm, then the forecast of the shown advisory.
        QPainterPath past;
        // Advisories count from 1. The smaller bound keeps the loop within the filled records if
        // ActiveAdvy is beyond the count.
        for (int i = 1; i <= std::min(c.ActiveAdvy, c.AdvyCount); ++i) {
            const QPointF pt = toPx(c.AdvyRecs[i].Points[0].Lat, c.AdvyRecs[i].Points[0].Lon);
            if (i == 1)
                past.moveTo(pt);
            else
                past.lineTo(pt);
        }
        p.setPen(QPen(Qt::black, 2));
        p.drawPath(past);
        const AdvyRec& a = c.Active();
        QPainterPath fcst;
        // Stops at the first absent point, so points after a gap are not joined to the track.
        for (int k = 0; k < kAdvyPointCount && !a.Points[k].IsAbsent(); ++k) {
            const QPointF pt = toPx(a.Points[k].Lat, a.Points[k].Lon);
            if (k == 0)
                fcst.moveTo(pt);
            else
                fcst.lineTo(pt);
            p.setBrush(Qt::white);
            p.drawEllipse(pt, 3, 3);
        }
        p.setPen(QPen(Qt::red, 2));
        // The white brush of the dots must be cleared, or drawPath would fill the area enclosed by
        // the bent track.
        p.setBrush(Qt::NoBrush);
        p.drawPath(fcst);
        // Drawn last so that the storm position at the displayed hour lies on top of both tracks.
        const TitleHourValues v = HourValues(ps, ps.mainwindow.DisplayHour);
        const QPointF eye = toPx(v.Lat, v.Lon);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(QColor(255, 0, 0, 160));
        p.drawEllipse(eye, 7, 7);
    }

private:
    struct Extent {
        float top, left, bottom, right;  // degrees; longitudes west-positive
    } extent_{50.0f, 100.0f, 5.0f, 50.0f};
};

}  // namespace

std::unique_ptr<PlotServices> MakeStandInPlotServices()
{
    return std::make_unique<StandInPlotServices>();
}
