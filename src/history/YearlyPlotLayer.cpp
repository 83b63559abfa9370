/*
 * Paints the season held in HistoryState onto the map canvas. Each storm is walked segment by
 * segment, which yields its line, date marks, name tag and point boxes; the title band and the
 * wind legend follow on top. Positions in degrees go straight to the canvas, while boxes and
 * legend swatches are first turned into pixels so that they keep their size at any zoom. Drawing
 * also writes the recounted major hurricanes back into the shared state.
 */
#include "history/YearlyPlotLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "core/Basin.h"
#include "core/NumberText.h"
#include "history/YearlyPlot.h"
#include "plot/CaptionText.h"
#include "plot/LabelPlan.h"
#include "plot/PastTrackLayer.h"
#include "plot/TextBoxes.h"

namespace {

// The blanks at both ends are part of the text, since the title joins its pieces without adding
// any.
QString BasinTitleText(int basin)
{
    switch (basin) {
        case 1:
            return QStringLiteral(" ATLANTIC ");
        case 2:
            return QStringLiteral(" EAST PAC ");
        case 3:
            return QStringLiteral(" CENTRAL PAC ");
        case 4:
            return QStringLiteral(" WESTERN PAC ");
        case 5:
            return QStringLiteral(" SOUTH PAC ");
        default:
            return {};
    }
}

// A point box: the half-size box around the point's pixel in the black pen,
// filled by the wind class (open below 34 kt).
void DrawPointBox(MapCanvas& c, const MapTransform& t, float lat, float lon, int windKt, const PlotView& v, int h)
{
    const QPoint p = t.ToPixel(lat, lon);
    uint32_t fill = 0;
    if (IntensityFill(windKt, v.Wind34Color, v.Wind50Color, v.Wind64Color, fill)) {
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(fill);
    } else {
        // Set explicitly, so that a weak point does not take over the solid fill of the box drawn
        // before it.
        c.SetFillStyle(MapCanvas::FillTransparent);
    }
    c.SetForeColor(mapcolor::Black);
    c.Rectangle(p.x() - h, p.y() - h, p.x() + h, p.y() + h);
}

}  // namespace

QString YearlyPlotTitle(int basin, int year, int stormCount)
{
    return QStringLiteral("Yearly") + BasinTitleText(basin) + QStringLiteral("Storm Tracks for ") +
           SignedNumText(year) + QStringLiteral(" - (") + QString::number(stormCount) + QLatin1Char(')');
}

void YearlyPlotLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const MapExtent& e = t.Extent();
    const int h = 3;
    // On/off settings in this state use -1 for on and 0 for off.
    const bool labelsOn = v.plot.LabelsOn == -1;

    h_.YearlyHurricaneCount = static_cast<int16_t>(CountYearlyMajorHurricanes(h_));
    // Never more than the records held (record 0 is unused).
    const int held = std::max<int>(static_cast<int>(h_.YearlyTracks.size()) - 1, 0);
    const int count = std::clamp<int>(h_.YearlyStormCount, 0, held);
    for (int i = 1; i <= count; ++i) {
        const YearlyTrackRec& s = h_.YearlyTracks[static_cast<size_t>(i)];
        bool tagDrawn = false;
        const int points = std::clamp<int>(s.PointCount, 0, kYearlyMaxPoints);
        // Works on pairs of neighbours, so 5 points give 4 segments and the loop ends one short of
        // the last point.
        for (int j = 1; j <= points - 1; ++j) {
            const size_t a = static_cast<size_t>(j);
            const size_t b = a + 1;
            // A longitude of 0 marks a point without a position. One such point drops both
            // segments that touch it, leaving a gap instead of a line running off to longitude 0.
            if (s.Lon[a] == 0 || s.Lon[b] == 0)
                continue;
            c.Line(s.Lon[a], s.Lat[a], s.Lon[b], s.Lat[b], mapcolor::Black);
            // The blank in the search ties it to the hour: "09/03/23 12" does not match although
            // its day is 03. Track-file labels can only match on 00; advisory labels may match on
            // either hour.
            if (labelsOn &&
                (s.Labels[a].contains(QLatin1String(" 03")) || s.Labels[a].contains(QLatin1String(" 00")))) {
                // Longitude falls from the left edge to the right, so subtracting 0.75 takes the
                // tick up and to the right.
                c.Line(s.Lon[a], s.Lat[a], s.Lon[a] - 0.75, s.Lat[a] + 0.75, mapcolor::Black);
                c.SetFontSize(8);
                c.SetForeColor(mapcolor::Black);
                c.SetCurrentPos(s.Lon[a] - 0.75, s.Lat[a] + 1.125);
                // Keeps the month and day: "09/05/23 00" prints as "09/05".
                c.Print(s.Labels[a].left(5));
            }
            c.SetDrawStyle(MapCanvas::LineSolid);
            // The tag goes to the first segment end that lies inside the map's margin, so a storm
            // entering from outside is named where it becomes visible. One that never comes inside
            // gets no tag.
            if (!tagDrawn && InsideNameBoxMargin(s.Lat[b], s.Lon[b], e.TopLat, e.LeftLon, e.BottomLat, e.RightLon)) {
                tagDrawn = true;
                DoTextBox(c, s.Lon[b], s.Lat[b], TrimRight(s.Name) + QString::number(s.Year), mapcolor::Black,
                          mapcolor::White, -3, 0);
            }
            DrawPointBox(c, t, s.Lat[b], s.Lon[b], s.Wind[a], v, h);
        }
    }

    // Title band and legend along the top of the map.
    const double span = e.LeftLon - e.RightLon;
    // Comes after the tracks, so the band lies over any line that reaches the top of the map.
    c.SetForeColor(mapcolor::Black);
    DrawAnnotateBox(c, 1, 1);
    c.SetFontSize(8);
    c.SetForeColor(mapcolor::Black);
    c.SetCurrentPos(e.LeftLon - span / 30, e.TopLat);
    c.Print(YearlyPlotTitle(h_.YearlyPlotBasin, h_.YearlyPlotYear, h_.YearlyStormCount));

    const QString texts[3] = {QStringLiteral(">34Kt(39mph)"), QStringLiteral(">50Kt(58mph)"),
                              QStringLiteral(">64kt(74mph)")};
    const uint32_t colors[3] = {v.Wind34Color, v.Wind50Color, v.Wind64Color};
    for (int k = 0; k < 3; ++k) {
        // Places the entries at 3/6, 4/6 and 5/6 of the map's width, leaving the left half to the
        // title.
        const double lon = e.LeftLon - span * (3 + k) / 6;
        c.SetForeColor(mapcolor::Black);
        c.SetCurrentPos(lon, e.TopLat);
        c.Print(texts[k]);
        const QPoint tp = t.ToPixel(e.TopLat, lon);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(colors[k]);
        // Pixel offsets put the swatch just left of its text, 11 wide and 8 high, whatever the
        // map's scale.
        c.Rectangle(tp.x() - 16, tp.y() + 3, tp.x() - 5, tp.y() + 11);
    }
}
