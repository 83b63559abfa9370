/*
 * Draws the tracks chosen from a historical scan, then the title lines and the wind legend. Draw
 * takes the tracks and scan settings from the borrowed HistoryState, and the selection count,
 * label switch and class colours from the view in the plot context. Target box, tracks and title
 * band are drawn in that order, so the band lies over the tracks. Only a drawing that reaches its
 * end sets HistScanPlotted; the early returns leave it as it was.
 */
#include "history/HistoricalScanLayer.h"

#include <algorithm>

#include "basemap/MapColor.h"
#include "core/NumberText.h"
#include "plot/CaptionText.h"
#include "plot/LabelPlan.h"
#include "plot/TextBoxes.h"

namespace {

// Stored colours keep red in the lowest byte and blue in the third, so the hex digits read in the
// reverse of RGB order.
constexpr uint32_t kLineBlue = 0xFF0000;    // RGB(0, 0, 255) as a stored colour
constexpr uint32_t kLineYellow = 0x00FFFF;  // RGB(255, 255, 0)
constexpr uint32_t kLineRed = 0x0000FF;     // RGB(255, 0, 0)

QString MonthAbbrev(int month)
{
    // Three letters a month: month 9 starts at offset 24 and gives "SEP". A month outside 1..12
    // gives an empty text.
    static const QString months = QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    return month >= 1 && month <= 12 ? months.mid((month - 1) * 3, 3) : QString();
}

uint32_t LineColour(int wind)
{
    // The highest threshold is tested first, so each class needs only its lower bound: 64 kt is
    // red, 63 yellow, 49 blue and 33 black.
    if (wind >= 64)
        return kLineRed;
    if (wind >= 50)
        return kLineYellow;
    if (wind >= 34)
        return kLineBlue;
    return mapcolor::Black;
}

}  // namespace

QString HistoricalScanTitle(const ScanCriteria& c, int16_t allAreas)
{
    // A name search ignores the other criteria, so its title shows the name alone.
    if (!c.StormName.isEmpty())
        return QStringLiteral("HISTORICAL TRACKS SCAN -    Search for Storms Named  ") + c.StormName.toUpper();
    // Lists the ticked categories with commas between them: flags at 1 and 3 give "1,3", and none
    // ticked leaves the text after CATS empty.
    QString cats;
    for (int k = 0; k <= 5; ++k)
        if (c.Cats[static_cast<size_t>(k)] == -1)
            cats += (cats.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(k);
    return QStringLiteral("HISTORICAL TRACKS SCAN -    ") +
           (allAreas == -1 ? QStringLiteral("  AREA: ALL") : QStringLiteral("  AREA: Red Box")) +
           QStringLiteral("       ") + QStringLiteral("  YEARS: ") + SignedNumText(c.YearFrom) +
           QStringLiteral(" to ") + SignedNumText(c.YearTo) + QStringLiteral("       ") + QStringLiteral("  MONTHS: ") +
           MonthAbbrev(c.MonthFrom) + QStringLiteral(" - ") + MonthAbbrev(c.MonthTo) + QStringLiteral("      ") +
           QStringLiteral("  CATS: ") + cats;
}

void HistoricalScanLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const MapExtent& e = t.Extent();
    const bool labelsOn = v.plot.LabelsOn == -1;

    // The box comes before the test for chosen tracks, so it shows even when none are selected.
    // The width goes back to 1 so that the tracks are not drawn thick.
    if (v.history.ScanAllAreas == 0) {
        c.SetFillStyle(MapCanvas::FillTransparent);
        c.SetDrawWidth(3);
        c.LineBox(h_.Scan.LeftLon, h_.Scan.TopLat, h_.Scan.RightLon, h_.Scan.BottomLat, mapcolor::Red);
        c.SetDrawWidth(1);
    }
    // The stored count may not exceed the tracks held, so it is limited before it serves as an
    // index bound.
    const int selected = std::clamp<int>(v.history.ScanSelectedCount, 0, static_cast<int>(h_.ScanTracks.Index.size()));
    if (selected == 0)
        return;

    const std::vector<ScanPointRec>& pts = h_.ScanTracks.Points;
    for (int i = 0; i < selected; ++i) {
        const ScanTrackRec& s = h_.ScanTracks.Index[static_cast<size_t>(i)];
        // All tracks share one point array. Both ends are limited to its size: with 100 points, a
        // track starting at 90 with 20 points stops at 100.
        const int first = std::clamp<int>(s.FirstPoint, 0, static_cast<int>(pts.size()));
        const int last = std::min<int>(first + s.PointCount, static_cast<int>(pts.size()));  // exclusive
        bool tagDrawn = false;
        // Each pass draws the segment from a to b and the marker at b, so the track's first point
        // gets no marker and a one-point track draws nothing.
        for (int j = first; j + 1 < last; ++j) {
            const ScanPointRec& a = pts[static_cast<size_t>(j)];
            const ScanPointRec& b = pts[static_cast<size_t>(j + 1)];
            // A longitude of 0 marks a point without a position. Both segments touching it are
            // skipped, which leaves a gap instead of a line to the meridian.
            if (a.Lon == 0 || b.Lon == 0)
                continue;
            c.Line(a.Lon, a.Lat, b.Lon, b.Lat, h_.ScanColorByCat == -1 ? LineColour(a.Wind) : mapcolor::Black);
            if (labelsOn && (a.Hour == QLatin1String("00") || a.Hour == QLatin1String("03"))) {
                // Longitudes are west-positive, so subtracting 0.75 leads the tick to the upper
                // right, towards the date.
                c.Line(a.Lon, a.Lat, a.Lon - 0.75, a.Lat + 0.75, mapcolor::Black);
                c.SetFontSize(8);
                c.SetForeColor(mapcolor::Black);
                c.SetCurrentPos(a.Lon - 0.75, a.Lat + 1.125);
                c.Print(a.Date);
            }
            c.SetDrawStyle(MapCanvas::LineSolid);
            // The tag goes to the first segment end within the map's name margin, once per track,
            // so a track that starts off the map is still named where it enters.
            if (h_.ScanNameTags == -1 && !tagDrawn &&
                InsideNameBoxMargin(b.Lat, b.Lon, e.TopLat, e.LeftLon, e.BottomLat, e.RightLon)) {
                tagDrawn = true;
                QString text = TrimRight(s.Hit.Name) + QLatin1Char(' ') + QString::number(s.Hit.Year);
                if (!labelsOn)
                    text += QLatin1Char(' ') + s.Hit.StartDate.trimmed();
                DoTextBox(c, b.Lon, b.Lat, text, mapcolor::Black, mapcolor::White, -3, 0);
            }
            c.SetFillStyle(MapCanvas::FillSolid);
            if (h_.ScanLinesOnly == -1) {
                c.SetFillColor(mapcolor::Black);
                c.Circle(b.Lon, b.Lat, 0.05, mapcolor::Black);
            } else {
                // Boxes are laid out in pixels and keep their size at every zoom, while the dots
                // above have a radius in map units.
                const QPoint p = t.ToPixel(b.Lat, b.Lon);
                uint32_t fill = 0;
                if (a.Wind >= 64)
                    fill = v.Wind64Color;
                else if (a.Wind >= 50)
                    fill = v.Wind50Color;
                else if (a.Wind >= 34)
                    fill = v.Wind34Color;
                else
                    c.SetFillStyle(MapCanvas::FillTransparent);
                c.SetFillColor(fill);
                c.SetForeColor(mapcolor::Black);
                if (!c.Rectangle(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3))
                    return;
            }
        }
    }

    const double span = e.LeftLon - e.RightLon;
    c.SetForeColor(mapcolor::Black);
    DrawAnnotateBox(c, 2, 1);
    c.SetFontSize(8);
    c.SetForeColor(mapcolor::Black);
    const double x0 = e.LeftLon - span / 30;
    c.SetCurrentPos(x0, e.TopLat);
    c.Print(HistoricalScanTitle(h_.Scan, v.history.ScanAllAreas));
    // The second title line sits 15 pixels below the top edge; the way through pixels and back
    // keeps that spacing at any map scale.
    const double line2 = t.Lat(t.Y(e.TopLat) + 15);
    c.SetCurrentPos(x0, line2);
    c.Print(QStringLiteral("Total Storm Hits - ") + SignedNumText(h_.ScanHitCount) + QStringLiteral("  Selected - ") +
            SignedNumText(v.history.ScanSelectedCount));
    const QString texts[3] = {QStringLiteral(">34Kt(39mph)"), QStringLiteral(">50Kt(58mph)"),
                              QStringLiteral(">64kt(74mph)")};
    const uint32_t colours[3] = {v.Wind34Color, v.Wind50Color, v.Wind64Color};
    for (int k = 0; k < 3; ++k) {
        // Legend entries start at 2.5, 3.5 and 4.5 sixths of the map width from the left edge,
        // about 42, 58 and 75 percent.
        const double lon = e.LeftLon - span * (2.5 + k) / 6;
        c.SetForeColor(mapcolor::Black);
        c.SetCurrentPos(lon, line2);
        c.Print(texts[k]);
        const QPoint tp = t.ToPixel(line2, lon) + QPoint(-12, 7);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(colours[k]);
        if (!c.Rectangle(tp.x() - 4, tp.y() - 4, tp.x() + 7, tp.y() + 4))
            return;
    }
    h_.HistScanPlotted = -1;
}
