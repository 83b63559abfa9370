/*
 * Works out which part of the world the map shows. A mode number picks a zoom, a pan, a stored
 * extent or a storm-centred view, and the result is written to map.Extent. The zooming modes and
 * the plain re-apply pass through FitExtent, which shapes the extent to the canvas, scales it,
 * caps its width and pushes it back inside the basin's limits, while pans and stored extents skip
 * that step. The limits live in the map state and have to be set for the basin before an extent is
 * fitted or panned. A finished change ends by dropping the cached base map, while a refused one
 * returns before that.
 */
#include "basemap/MapBoundaries.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapState.h"
#include "basemap/MapWindowHooks.h"
#include "core/Basin.h"
#include "core/NumberText.h"

float LatitudeBandFactor(double midLatDeg)
{
    // Rounding comes before the comparisons, so the bands meet at half degrees: 20.5 rounds to 20
    // and gives 0.975, while 21.5 rounds to 22 and gives 0.95.
    const int64_t m = RoundHalfEven(midLatDeg);
    if (m < 15)
        return 0.99f;
    if (m <= 20)
        return 0.975f;
    if (m <= 25)
        return 0.95f;
    if (m <= 30)
        return 0.92f;
    if (m <= 35)
        return 0.88f;
    if (m <= 40)
        return 0.83f;
    if (m <= 45)
        return 0.77f;
    return 0.69f;
}

MapExtentSettings MapExtentsFromSettings(const ProgramSettings& settings, int activeBasin)
{
    MapExtentSettings extents;
    extents.LocalExtent = settings.Config2.LocalExtent;
    extents.AtlExtent = settings.Config2.AtlExtent;
    extents.PacExtent = settings.Config2.PacExtent;
    extents.WPacExtent = settings.Config3.WPacExtent;
    extents.SPacExtent = settings.Config3.SPacExtent;
    extents.ActiveBasin = activeBasin;
    return extents;
}

// Only the limits change here. The extent on display is not moved, so it can lie outside the new
// limits until SetMapBoundaries next runs.
void ApplyBasinZoomLimits(MapState& map, int basin)
{
    const BasinZoomLimits limits = ZoomLimitsOfBasin(basin);
    map.ZoomLimitTopLat = static_cast<int16_t>(limits.TopLat);
    map.ZoomLimitBottomLat = static_cast<int16_t>(limits.BottomLat);
    map.ZoomLimitLeftLon = static_cast<int16_t>(limits.LeftLon);
    map.ZoomLimitRightLon = static_cast<int16_t>(limits.RightLon);
}

MapExtent ExtentClearOfTopBand(const MapExtent& e, double lat, double lon, double fraction, double topLimitLat)
{
    // Written as a negated range so that a fraction that is not a number also returns the extent
    // unchanged. Longitudes grow westward, so a point west of the map has a longitude above
    // LeftLon.
    if (!(fraction > 0.0 && fraction < 1.0) || lon > e.LeftLon || lon < e.RightLon)
        return e;
    const double span = static_cast<double>(e.TopLat) - e.BottomLat;
    const double bandBottom = e.TopLat - fraction * span;
    // A point south of the map fails the second half of this test, so the extent is moved to it as
    // well.
    if (span <= 0.0 || (lat <= bandBottom && lat >= e.BottomLat))
        return e;
    // Centres the point in the uncovered part. With an extent of 40 to 20, a fraction of 0.25 and
    // a point at 38, the band ends at 35 and hides it; bottom becomes 38 - 0.75 * 20 / 2 = 30.5
    // and top 50.5, so the uncovered part runs from 30.5 to 45.5 with 38 in its middle.
    double bottom = lat - (1.0 - fraction) * span / 2.0;
    double top = bottom + span;
    if (top > topLimitLat) {
        top = topLimitLat;
        bottom = top - span;
    }
    MapExtent moved = e;
    moved.TopLat = static_cast<float>(top);
    moved.BottomLat = static_cast<float>(bottom);
    return moved;
}

void DropBaseMap(MapState& map, MapWindowHooks& hooks)
{
    map.BaseMapCached = 0;
    hooks.DropKeptPicture();
}

namespace {

using ZB = MapWindowHooks::ZoomButton;
using TB = MapWindowHooks::ToolBar;

// Shapes the extent to the canvas, zooms about its centre by fraction f
// (negative in, positive out), caps the width at 80 degrees and holds the
// extent inside the basin limits.
void FitExtent(MapState& map, float f, QSize canvasSize, MapWindowHooks& hooks)
{
    MapExtent& e = map.Extent;
    // The factor comes from the middle latitude of the extent as it arrives, before shaping moves
    // the south edge.
    const float k = LatitudeBandFactor((static_cast<double>(e.TopLat) + e.BottomLat) / 2.0);

    map.Transform = MapTransform::FromExtent(e, canvasSize);
    map.MapSpanDeg = e.LeftLon - e.RightLon;
    map.MapSpanLatDeg = e.TopLat - e.BottomLat;

    // The latitude span that makes the map true to the canvas's shape:
    // k x width in degrees x (height / width in pixels). Taken from the pixel
    // sizes directly, so that an extent of no height (a flat zoom box) still
    // gets a shape instead of a division by zero.
    if (canvasSize.width() > 0 && canvasSize.height() > 0) {
        // The north edge and the width stay and the south edge gives way. For 40 to 20 N and 30
        // degrees of width on a 1000 by 500 canvas, k is 0.92 and the span 0.92 * 30 * 0.5 = 13.8,
        // so the south edge moves to 26.2.
        const float ratio = static_cast<float>(canvasSize.height()) / static_cast<float>(canvasSize.width());
        const float span = k * (e.LeftLon - e.RightLon) * ratio;
        e.BottomLat = e.TopLat - span;
    }

    // An f of -0.25 leaves three quarters of each span and 0.25 gives five quarters, so a zoom in
    // followed by a zoom out ends at 0.9375 of the first width, not at the same map.
    const float scale = 1.0f + f;
    const float cy = (e.TopLat + e.BottomLat) / 2.0f;
    e.TopLat = cy + (e.TopLat - cy) * scale;
    e.BottomLat = cy + (e.BottomLat - cy) * scale;
    const float cx = (e.LeftLon + e.RightLon) / 2.0f;
    e.LeftLon = cx + (e.LeftLon - cx) * scale;
    e.RightLon = cx + (e.RightLon - cx) * scale;

    // Scaling left the centre at cx, so the capped map stays centred on the same longitude.
    if (e.LeftLon - e.RightLon > 80.0f) {
        e.RightLon = cx - 40.0f;
        e.LeftLon = cx + 40.0f;
        hooks.Beep();
    }

    const float top = map.ZoomLimitTopLat, bottom = map.ZoomLimitBottomLat;
    const float left = map.ZoomLimitLeftLon, right = map.ZoomLimitRightLon;
    // An edge over its limit shifts the whole extent back, keeping its span: 57 to 37 under a
    // limit of 55 becomes 55 to 35. Only when the opposite edge then passes its own limit is the
    // span cut, which leaves both edges exactly on the limits.
    if (e.TopLat > top) {
        const float d = e.TopLat - top;
        e.TopLat = top;
        e.BottomLat -= d;
        if (e.BottomLat < bottom)
            e.BottomLat = bottom;
    }
    if (e.BottomLat < bottom) {
        e.TopLat += bottom - e.BottomLat;
        e.BottomLat = bottom;
        if (e.TopLat > top)
            e.TopLat = top;
    }
    if (e.LeftLon > left) {
        e.RightLon -= e.LeftLon - left;
        e.LeftLon = left;
        if (e.RightLon < right)
            e.RightLon = right;
    }
    if (e.RightLon < right) {
        e.LeftLon += right - e.RightLon;
        e.RightLon = right;
        if (e.LeftLon > left)
            e.LeftLon = left;
    }
}

}  // namespace

void SetMapBoundaries(int16_t mode, MapState& map, const MapExtentSettings& settings, const MapExtentInputs& in,
                      QSize canvasSize, MapWindowHooks& hooks)
{
    for (ZB b : {ZB::ZoomIn, ZB::ZoomOut})
        for (TB t : {TB::Main, TB::Floating})
            hooks.SetZoomButtonEnabled(b, t, true);

    MapExtent& e = map.Extent;
    // Both spans are taken before anything moves. The pans rebuild the opposite edge from them, so
    // a map stopped at a limit keeps its size instead of shrinking.
    const float latSpan = e.TopLat - e.BottomLat;
    const float lonSpan = e.LeftLon - e.RightLon;
    // The range test needs the four large pan modes to keep consecutive numbers.
    const int16_t panStep = (mode >= mapmode::PanSouthLarge && mode <= mapmode::PanEastLarge) ? settings.PanStepLarge
                                                                                              : settings.PanStepSmall;
    // A pan step below 1 would move the map by more than its own size or
    // divide by zero; one span is the most a pan moves.
    const float step = panStep >= 1 ? static_cast<float>(panStep) : 1.0f;

    switch (mode) {
        case mapmode::ZoomInSmall:
        case mapmode::ZoomInLarge:
            // The width is tested before the zoom, so a map just 2 degrees wide can still be
            // halved to 1 and only the next zoom in is refused. Returning here keeps the cached
            // base map, which still matches the extent.
            if (e.LeftLon - e.RightLon < 2.0f) {
                hooks.Beep();
                hooks.SetZoomButtonEnabled(ZB::ZoomIn, TB::Main, false);
                hooks.SetZoomButtonEnabled(ZB::ZoomIn, TB::Floating, false);
                return;
            }
            FitExtent(map, mode == mapmode::ZoomInSmall ? -settings.ZoomStepSmall : -settings.ZoomStepLarge, canvasSize,
                      hooks);
            break;
        case mapmode::ZoomOutSmall:
        case mapmode::ZoomOutLarge:
            // Exact equality works because the limits are whole degrees and FitExtent sets both
            // edges to them when the span is too large. A stored full map of the same height is
            // refused too.
            if (std::fabs(e.TopLat - e.BottomLat) == static_cast<float>(map.ZoomLimitTopLat - map.ZoomLimitBottomLat)) {
                hooks.Beep();
                hooks.SetZoomButtonEnabled(ZB::ZoomOut, TB::Main, false);
                hooks.SetZoomButtonEnabled(ZB::ZoomOut, TB::Floating, false);
                return;
            }
            FitExtent(map, mode == mapmode::ZoomOutSmall ? settings.ZoomStepSmall : settings.ZoomStepLarge, canvasSize,
                      hooks);
            break;
        case mapmode::LocalMap:
            // Taken as stored, with neither the canvas shape nor the basin limits applied.
            e = settings.LocalExtent;
            break;
        case mapmode::FullBasinMap:
            hooks.SetZoomButtonEnabled(ZB::ZoomOut, TB::Main, false);
            switch (settings.ActiveBasin) {
                case 1:
                    e = settings.AtlExtent;
                    break;
                case 2:
                case 3:
                    e = settings.PacExtent;
                    break;
                case 4:
                    e = settings.WPacExtent;
                    break;
                case 5:
                    e = settings.SPacExtent;
                    break;
                // An unknown basin keeps the current extent, but the base map is still dropped
                // below.
                default:
                    break;
            }
            break;
        case mapmode::ZoomToStormWide:
        case mapmode::ZoomToStormClose: {
            // Centred on the storm itself: a centre halfway to the 36-hour
            // position puts a fast storm on the map's edge, its wind field
            // cut off, and the shaping below keeps the centre where it is.
            const double h = mode == mapmode::ZoomToStormWide ? 15.0 : 7.0;
            const double c = in.StormLonNow;
            const double d = in.StormLatNow;
            const double ratio = canvasSize.width() > 0 && canvasSize.height() > 0
                                     ? static_cast<double>(canvasSize.height()) / canvasSize.width()
                                     : 0.66;
            const double k = LatitudeBandFactor(d);
            // The wind field with a fifth to spare and a degree for the symbol and its label.
            const double fieldLon = in.StormFieldLonDeg * 1.2 + 1.0;
            const double fieldLat = in.StormFieldLatDeg * 1.2 + 1.0;
            // A latitude reach is turned into the half-width whose map is tall enough for it. At
            // 30 N on a canvas twice as wide as high, k * ratio is 0.46; a field of 5 degrees
            // needs 5 * 1.2 + 1 = 7, so half becomes about 15.2 instead of the close view's 7, and
            // latHalf comes back to 7.
            const double half = std::max(
                {h, in.StormFieldLonDeg > 0 ? fieldLon : 0.0, in.StormFieldLatDeg > 0 ? fieldLat / (k * ratio) : 0.0});
            const double latHalf = k * half * ratio;
            e.LeftLon = static_cast<float>(c + half);
            e.RightLon = static_cast<float>(c - half);
            e.TopLat = static_cast<float>(d + latHalf);
            e.BottomLat = static_cast<float>(d - latHalf);
            // The band factor of the storm's latitude already shaped the map:
            // the fit keeps this extent and only caps and limits it.
            FitExtent(map, 0.0f, canvasSize, hooks);
            break;
        }
        case mapmode::ZoomBox:
            // The corners are in degrees, so this drops a box under 2 degrees wide, without a beep
            // and with the extent and base map kept.
            if (std::fabs(in.ZoomBoxX1 - in.ZoomBoxX2) < 2.0f)
                return;
            // Larger and smaller values are sorted out here, so the box may be drawn from any
            // corner. On a canvas with a size, its height then counts only through the middle
            // latitude, since shaping replaces the south edge.
            e.LeftLon = std::max(in.ZoomBoxX1, in.ZoomBoxX2);
            e.RightLon = std::min(in.ZoomBoxX1, in.ZoomBoxX2);
            e.TopLat = std::max(in.ZoomBoxY1, in.ZoomBoxY2);
            e.BottomLat = std::min(in.ZoomBoxY1, in.ZoomBoxY2);
            FitExtent(map, 0.0f, canvasSize, hooks);
            break;
        case mapmode::PanSouth:
        case mapmode::PanSouthLarge:
            // The leading edge moves and is held at its limit first, and the other edge follows
            // from it. A span of 20 with a step of 8 moves by 2.5 degrees.
            e.BottomLat -= latSpan / step;
            if (e.BottomLat < map.ZoomLimitBottomLat) {
                hooks.Beep();
                e.BottomLat = map.ZoomLimitBottomLat;
            }
            e.TopLat = e.BottomLat + latSpan;
            break;
        case mapmode::PanNorth:
        case mapmode::PanNorthLarge:
            e.TopLat += latSpan / step;
            if (e.TopLat > map.ZoomLimitTopLat) {
                hooks.Beep();
                e.TopLat = map.ZoomLimitTopLat;
            }
            e.BottomLat = e.TopLat - latSpan;
            break;
        case mapmode::PanWest:
        case mapmode::PanWestLarge:
            e.LeftLon += lonSpan / step;
            if (e.LeftLon > map.ZoomLimitLeftLon) {
                hooks.Beep();
                e.LeftLon = map.ZoomLimitLeftLon;
            }
            e.RightLon = e.LeftLon - lonSpan;
            break;
        case mapmode::PanEast:
        case mapmode::PanEastLarge:
            e.RightLon -= lonSpan / step;
            if (e.RightLon < map.ZoomLimitRightLon) {
                hooks.Beep();
                e.RightLon = map.ZoomLimitRightLon;
            }
            e.LeftLon = e.RightLon + lonSpan;
            break;
        case mapmode::PanDrag:
            // Subtracting makes the ground follow the pointer: a drag 3 degrees west gives +3 and
            // lowers both longitude edges by 3.
            e.LeftLon -= in.PanDragLon;
            if (e.LeftLon > map.ZoomLimitLeftLon) {
                hooks.Beep();
                e.LeftLon = map.ZoomLimitLeftLon;
            }
            e.RightLon = e.LeftLon - lonSpan;
            e.BottomLat -= in.PanDragLat;
            if (e.BottomLat < map.ZoomLimitBottomLat) {
                hooks.Beep();
                e.BottomLat = map.ZoomLimitBottomLat;
            }
            e.TopLat = e.BottomLat + latSpan;
            break;
        default:
            // A zoom fraction of 0 leaves the scale at 1, so the current extent is only reshaped,
            // capped and limited, as after a change of canvas size.
            FitExtent(map, 0.0f, canvasSize, hooks);
            break;
    }

    DropBaseMap(map, hooks);
    // Set again because FitExtent stores the width it was given, before scaling and limits, and
    // the pans and stored maps do not call it.
    map.MapSpanDeg = e.LeftLon - e.RightLon;
}
