/*
 * Measures a path of segments on the map with a rubber band drawn in invert mode. A press fixes
 * the segment's start, moves redraw the band and refresh the lengths and bearing, and the next
 * press adds that segment to the totals. A right press marks the path as ended and its release
 * takes the band away. The state lives in MeasureState, where -1 means on for MeasureMode,
 * MeasureStopped and MapDragActive; the shown texts are kept by the caller.
 */
#include "basemap/MeasureTool.h"

#include "basemap/MapCanvas.h"
#include "basemap/MapGeometry.h"
#include "basemap/MapState.h"
#include "basemap/NumberMask.h"
#include "core/NumberText.h"

namespace {

QString LatText(double lat)
{
    return FormatNumberMask(lat, QStringLiteral("##.##"));
}

QString Miles(long long v)
{
    return FormatNumberMask(static_cast<double>(v), QStringLiteral("#####"));
}

// In invert mode a second call with the same end points restores the pixels, so drawing and
// erasing are the same call.
void DrawBand(MeasureState& m, MapCanvas& canvas)
{
    canvas.Line(m.ZoomBoxX1, m.ZoomBoxY1, m.ZoomBoxX2, m.ZoomBoxY2, mapcolor::Black);
}

// Takes the rubber band off the canvas while the canvas still inverts.
void EraseBand(MeasureState& m, MapCanvas& canvas)
{
    // In any other mode the line would be painted instead of removed, so then only the flag is
    // cleared.
    if (m.RubberBandShown && canvas.GetDrawMode() == MapCanvas::ModeInvert)
        DrawBand(m, canvas);
    m.RubberBandShown = false;
}

void ResetCanvasModes(MapCanvas& canvas)
{
    canvas.SetDrawMode(MapCanvas::ModeCopyPen);
    canvas.SetDrawStyle(MapCanvas::LineSolid);
    canvas.SetFillStyle(MapCanvas::FillSolid);
}

void ZeroLengths(MeasureState& m)
{
    m.MeasureTotalNm = 0;
    m.MeasureSegNm = 0;
    m.MeasureTotalMi = 0;
    m.MeasureSegMi = 0;
}

}  // namespace

void MeasureTool::Open(MeasureState& m)
{
    m.MeasureMode = -1;
    m.MeasureStopped = 0;
}

void MeasureTool::MouseDown(MapState& map, MapCanvas& canvas, bool rightButton, double lon, double lat,
                            MeasureTexts& texts)
{
    MeasureState& m = map.Measure;
    // The lengths of an ended path stay until the next press, which starts a new path from 0.
    if (m.MeasureStopped == -1)
        ZeroLengths(m);
    m.MeasureStopped = 0;
    const bool measuring = m.MeasureMode == -1;
    if (rightButton && measuring)
        m.MeasureStopped = -1;
    // Without measuring, a right press starts no drag; a left press still starts a band, but
    // without the circle and lengths.
    if (rightButton && !measuring)
        return;

    m.MapDragActive = -1;
    m.SavedDrawMode = canvas.GetDrawMode();
    m.SavedDrawStyle = canvas.GetDrawStyle();
    canvas.SetDrawMode(MapCanvas::ModeInvert);
    canvas.SetDrawStyle(MapCanvas::LineSolid);
    canvas.SetFillStyle(MapCanvas::FillTransparent);
    // Both ends start at the pressed point, and nothing is drawn until the first move.
    m.ZoomBoxX1 = m.ZoomBoxX2 = static_cast<float>(lon);
    m.ZoomBoxY1 = m.ZoomBoxY2 = static_cast<float>(lat);
    m.RubberBandShown = false;
    if (!measuring)
        return;

    // The radius follows the span, so the mark keeps its size relative to the map: a span of 30
    // gives 0.2.
    canvas.Circle(lon, lat, map.MapSpanDeg / 150.0, mapcolor::Black);
    // An empty start box means no point has been pressed yet. Latitude 0 prints as ".", so it
    // still counts as a start.
    if (!texts.BeginLat.isEmpty()) {
        m.MeasureTotalNm += m.MeasureSegNm;
        m.MeasureTotalMi += m.MeasureSegMi;
        // The segment now belongs to the totals; the next one starts from
        // nothing, so a second press without moving adds nothing.
        m.MeasureSegNm = 0;
        m.MeasureSegMi = 0;
    }
    // The press that ends the path leaves the start boxes on its last segment.
    if (m.MeasureStopped != -1) {
        texts.BeginLon = FormatLonMask(lon);
        texts.BeginLat = LatText(lat);
    }
}

void MeasureTool::MouseMove(MapState& map, MapCanvas& canvas, double lon, double lat, MeasureTexts& texts)
{
    MeasureState& m = map.Measure;
    if (m.MapDragActive == -1) {
        // The old band must go before its end point is overwritten, or it could no longer be
        // erased.
        if (m.RubberBandShown)
            DrawBand(m, canvas);
        m.ZoomBoxX2 = static_cast<float>(lon);
        m.ZoomBoxY2 = static_cast<float>(lat);
        DrawBand(m, canvas);
        m.RubberBandShown = true;
        if (m.MeasureMode != -1)
            return;
        texts.EndLon = FormatLonMask(lon);
        texts.EndLat = LatText(lat);
        // FlatDistance is passed longitude before latitude, FlatBearing latitude before longitude.
        const MapDistance d = FlatDistance(m.ZoomBoxX1, m.ZoomBoxY1, m.ZoomBoxX2, m.ZoomBoxY2);
        m.MeasureSegNm = d.Nm;
        m.MeasureSegMi = d.Mi;
        texts.SegNaut = Miles(m.MeasureSegNm);
        texts.SegStat = Miles(m.MeasureSegMi);
        // The totals hold completed segments only: after one of 100 and a current one of 50, the
        // box shows 150 while the stored total stays 100.
        texts.TotNaut = Miles(static_cast<long long>(m.MeasureSegNm) + m.MeasureTotalNm);
        texts.TotStat = Miles(static_cast<long long>(m.MeasureSegMi) + m.MeasureTotalMi);
        const MapBearing b = FlatBearing(m.ZoomBoxY1, m.ZoomBoxX1, m.ZoomBoxY2, m.ZoomBoxX2);
        // On the start point itself there is no bearing; the box keeps the last one.
        if (b.Degrees != 999)
            texts.Bearing = SignedNumText(b.Degrees) + QStringLiteral(" deg. (") + b.Compass + QStringLiteral(")");
    } else if (m.MeasureMode == -1 && m.MeasureStopped == 0) {
        texts.EndLon = FormatLonMask(lon);
        texts.EndLat = LatText(lat);
    }
}

void MeasureTool::MouseUp(MapState& map, MapCanvas& canvas, bool rightButton)
{
    MeasureState& m = map.Measure;
    // A left release keeps the drag active, so the band goes on following the pointer between
    // presses.
    if (m.MeasureMode != -1 || !rightButton)
        return;
    // This must come before the draw mode is set back, since EraseBand only draws while the canvas
    // inverts.
    EraseBand(m, canvas);
    m.MapDragActive = 0;
    m.MeasureStopped = -1;
    canvas.SetDrawMode(m.SavedDrawMode);
    canvas.SetDrawStyle(m.SavedDrawStyle);
}

void MeasureTool::Clear(MeasureState& m, MapCanvas& canvas, MeasureTexts& texts)
{
    // Emptying BeginLat also makes the next press count as the first point of a path.
    texts = MeasureTexts{};
    EraseBand(m, canvas);
    m.MapDragActive = 0;
    ResetCanvasModes(canvas);
    ZeroLengths(m);
    m.MeasureMode = -1;
    m.MeasureStopped = 0;
}

void MeasureTool::Close(MeasureState& m, MapCanvas& canvas)
{
    m.MeasureMode = 0;
    EraseBand(m, canvas);
    m.MapDragActive = 0;
    ResetCanvasModes(canvas);
    ZeroLengths(m);
}
