/*
 * Paints the exercise on the map canvas, the wizard step choosing what appears. Draw derives one
 * unit from the displayed longitude span, so symbols scale with the zoom, and small helpers set
 * the fill they need before each circle. A guard puts the canvas's fill settings back at the end.
 * Steps 3 to 5 draw nothing unless the advisory tables fit the count.
 */
#include "exercise/ExerciseLayer.h"

#include "basemap/MapColor.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseSteps.h"

namespace {

// Keeps the canvas's fill settings as the layer found them.
class FillGuard {
public:
    explicit FillGuard(MapCanvas& c) : c_(c), style_(c.GetFillStyle()), color_(c.FillColor()) {}
    ~FillGuard()
    {
        c_.SetFillStyle(style_);
        c_.SetFillColor(color_);
    }

private:
    MapCanvas& c_;
    int16_t style_;
    uint32_t color_;
};

// A white fill covers what was drawn beneath; a hollow symbol lets it show through.
void Symbol(MapCanvas& c, float lat, float lon, double u, bool filled)
{
    if (filled) {
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(mapcolor::White);
    } else {
        c.SetFillStyle(MapCanvas::FillTransparent);
    }
    c.Circle(lon, lat, u / 5.0, mapcolor::Black);
}

void Ring(MapCanvas& c, float lat, float lon, double u)
{
    // Needed because a filled symbol drawn just before leaves the style solid, and the ring would
    // then paint over it.
    c.SetFillStyle(MapCanvas::FillTransparent);
    c.Circle(lon, lat, u / 2.0, mapcolor::Black);
}

void ForecastDot(MapCanvas& c, const ExPos& p, double u)
{
    c.SetFillStyle(MapCanvas::FillSolid);
    c.SetFillColor(mapcolor::Black);
    c.Circle(p.Lon, p.Lat, u / 8.0, c.ForeColor());
}

}  // namespace

bool ExerciseLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.exercise.ExWizardOn == -1 && ctx.view.plot.StormPlotsHidden != -1;
}

void ExerciseLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapExtent& e = ctx.view.map.Extent;
    // Longitude is west-positive, so left minus right is positive: a 60 degree span gives u = 2
    // and a symbol radius of 0.4.
    const double u = (static_cast<double>(e.LeftLon) - e.RightLon) / 30.0;
    // Must precede the first helper call, which changes the fill.
    FillGuard keep(c);
    const ExerciseState& ex = ex_;
    const int n = ex.ExAdvyCount;
    const bool advisories = n >= 1 && ExerciseTablesFit(ex);
    switch (ex.ExWizardStep) {
        case 1:
            Symbol(c, ex.ExFirstPos.Lat, ex.ExFirstPos.Lon, u, true);
            break;
        case 2:
            Symbol(c, ex.ExFirstPos.Lat, ex.ExFirstPos.Lon, u, true);
            Symbol(c, ex.ExLastPos.Lat, ex.ExLastPos.Lon, u, true);
            break;
        case 3:
            if (!advisories)
                break;
            // Lines go first so that the white symbols cover their ends; a single advisory draws
            // no line.
            for (size_t k = 1; k < static_cast<size_t>(n); ++k)
                c.Line(ex.ExAdvyLon[k], ex.ExAdvyLat[k], ex.ExAdvyLon[k + 1], ex.ExAdvyLat[k + 1], mapcolor::Black);
            for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
                Symbol(c, ex.ExAdvyLat[k], ex.ExAdvyLon[k], u, true);
                if (static_cast<int>(k) == ex.ExCurAdvy)
                    Ring(c, ex.ExAdvyLat[k], ex.ExAdvyLon[k], u);
            }
            break;
        case 4: {
            // ExCurAdvy indexes the track table below, so its range is checked too.
            if (!advisories || !ExerciseForecastTablesFit(ex) || ex.ExCurAdvy < 1 || ex.ExCurAdvy > n)
                break;
            const auto& pts = ex.ExerciseTrack[static_cast<size_t>(ex.ExCurAdvy)];
            for (size_t p = 0; p < kExPointCount; ++p) {
                if (p == 0)
                    Symbol(c, pts[p].Lat, pts[p].Lon, u, true);
                else
                    ForecastDot(c, pts[p], u);
                // Six points make five legs; the last point has no successor.
                if (p + 1 < kExPointCount)
                    c.Line(pts[p].Lon, pts[p].Lat, pts[p + 1].Lon, pts[p + 1].Lat, mapcolor::Black);
            }
            for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
                // Hollow, so the forecast already drawn stays visible underneath.
                Symbol(c, ex.ExAdvyLat[k], ex.ExAdvyLon[k], u, false);
                if (static_cast<int>(k) == ex.ExCurAdvy)
                    Ring(c, ex.ExAdvyLat[k], ex.ExAdvyLon[k], u);
            }
            break;
        }
        case 5:
            if (!advisories)
                break;
            for (size_t k = 1; k <= static_cast<size_t>(n); ++k)
                Symbol(c, ex.ExAdvyLat[k], ex.ExAdvyLon[k], u, ex.ExIntermWanted[k] == -1);
            break;
        default:
            break;
    }
}

void InstallExerciseLayers(PlotLayerRegistry& registry, const ExerciseState& ex)
{
    // The registry receives the layer itself, but the layer only refers to ex.
    registry.Set(LayerSlot::ExerciseWizard, std::make_unique<ExerciseLayer>(ex));
}
