#include "basemap/ui/MapCommands.h"

#include <algorithm>
#include <cmath>

#include "core/Reporter.h"
#include "state/MenuChecks.h"
#include "state/ProgramState.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void ApplyMapBoundaries(ProgramState& ps, int16_t mode, MapExtentInputs inputs, QSize canvas, MapWindowHooks& hooks)
{
    const MapExtentSettings settings = MapExtentsFromSettings(ps.core.Settings, ps.core.ActiveBasin);
    if (ps.track.HasTrack) {
        const int h = std::clamp<int>(ps.mainwindow.DisplayHour, 0, kTrackHours - 1);
        inputs.StormLatNow = ps.track.HourlyLat[h];
        inputs.StormLonNow = ps.track.HourlyLon[h];
        inputs.StormLat36 = ps.track.HourlyLat[36];
        inputs.StormLon36 = ps.track.HourlyLon[36];
        // The reach of the 34-kt field, sector by sector (sector s points
        // 10 x s degrees clockwise from north).
        const double cosLat = std::max(0.1, std::cos(inputs.StormLatNow * kPi / 180.0));
        for (int s = 1; s < kSectors; ++s) {
            const double r = ps.track.Radius34Kt[static_cast<size_t>(h)][static_cast<size_t>(s)] / 60.0;
            const double bearing = s * 10.0 * kPi / 180.0;
            inputs.StormFieldLatDeg =
                std::max(inputs.StormFieldLatDeg, static_cast<float>(std::fabs(r * std::cos(bearing))));
            inputs.StormFieldLonDeg =
                std::max(inputs.StormFieldLonDeg, static_cast<float>(std::fabs(r * std::sin(bearing)) / cosLat));
        }
    }
    const MapExtent before = ps.map.Extent;
    const int16_t cachedBefore = ps.map.BaseMapCached;
    SetMapBoundaries(mode, ps.map, settings, inputs, canvas.expandedTo(QSize(1, 1)), hooks);
    // A fit that leaves the extent as it was (a change of display mode fits
    // the map again) leaves the base map as it was drawn: redrawing it
    // showed the same map a few milliseconds later.
    const MapExtent& after = ps.map.Extent;
    const bool same = before.TopLat == after.TopLat && before.LeftLon == after.LeftLon &&
                      before.BottomLat == after.BottomLat && before.RightLon == after.RightLon;
    ps.map.BaseMapCached = same ? cachedBefore : int16_t(0);
}

void MenuMapHooks::SetZoomButtonEnabled(ZoomButton button, ToolBar bar, bool enabled)
{
    const char* name = button == ZoomButton::ZoomIn ? "ZoomInBtn" : "ZoomOutBtn";
    menu_.Enable(bar == ToolBar::Main ? QString::fromLatin1(name) : Floating(2, name), enabled);
}

void MenuMapHooks::Beep()
{
    reporter_.Beep();
}
