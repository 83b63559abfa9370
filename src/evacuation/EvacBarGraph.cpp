/*
 * Turns computed evacuation times into a paged timing chart and paints it over the map.
 * BuildBarGraphRows first copies the hours of the listed locations into evac.BarGraphRows; a paint
 * then lays out the frame in pixels, limits the page, sorts the rows and draws the bars. The
 * paging keys only change the stored position, so a repaint must follow. Page positions count from
 * 1 in sorted order, while the stored rows keep their load order and are reached through the
 * indexes of BarGraphOrder.
 */
#include "evacuation/EvacBarGraph.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapCanvas.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "evacuation/EvacTimingRows.h"

namespace {

constexpr int kLabelWidth = 35;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;

QString N(int64_t v)
{
    return SignedNumText(static_cast<double>(v));
}

QString TrimRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

}  // namespace

QString BarGraphLabel(const EvacLocRec& loc)
{
    QString label = loc.LocState + QLatin1Char(' ') + TrimRight(loc.LocName) + QStringLiteral(" / ") +
                    loc.Scenario.leftJustified(10, QLatin1Char(' '));
    label = label.leftJustified(kLabelWidth, QLatin1Char(' '), true);
    if (loc.TideFloodBefore34 == -1)
        label = (TrimRight(label) + QStringLiteral(" (tide*)")).leftJustified(kLabelWidth, QLatin1Char(' '), true);
    return label;
}

// The new rows are collected apart and then replace the old list in one step. The result covers
// only rows really added: a tidal location dropped by the filter or for a bad facility index does
// not set it.
bool BuildBarGraphRows(EvacState& evac, const std::vector<CountyRec>& counties)
{
    bool tidal = false;
    std::vector<BarGraphRowRec> rows;
    for (const EvacLocRec& loc : evac.EvacLocs) {
        if (evac.BarGraphItems == 2 && !IsLocalEvacLoc(loc, counties))
            continue;
        BarGraphRowRec row;
        row.BarName = BarGraphLabel(loc);
        row.BarSample = loc.Sample;
        if (loc.IsFacility == -1) {
            if (loc.FacilityIndex < 0 || loc.FacilityIndex >= evac.FacilityCount())
                continue;
            const FacilityRec& f = evac.Facilities[loc.FacilityIndex];
            row.BarIsFacility = -1;
            row.BarMobilizeHour = f.MobilizeStartHour;
            row.BarEvacuateHour = f.EvacuateStartHour;
            row.BarClosureHour = f.CloseStartHour;
            row.BarHazardsHour = f.FacKind == kFacNormal ? f.FacArrive34Hour : f.FloodHour;
            row.BarEyeHour = f.FacEyeArriveHour;
        } else {
            // Other locations have no mobilization or closure of their own. With closure equal to
            // hazards, the green bar runs up to the arrival of the 34-kt winds and no red bar
            // follows.
            row.BarMobilizeHour = 0;
            row.BarEvacuateHour = loc.DecisionHour;
            row.BarClosureHour = loc.Arrive34Hour;
            row.BarHazardsHour = loc.Arrive34Hour;
            row.BarEyeHour = loc.EyeArriveHour;
        }
        if (loc.TideFloodBefore34 == -1)
            tidal = true;
        rows.push_back(row);
    }
    evac.BarGraphRows = std::move(rows);
    evac.BarGraphScroll = 1;
    return tidal;
}

QString P4(int value)
{
    // The fixed width makes text order equal number order for 0 to 9999: 73 becomes "0073" and so
    // sorts before 106, "0106".
    return (QStringLiteral("0000") + QString::number(value)).right(4);
}

QString BarGraphSortKey(const BarGraphRowRec& row, int m, int sort)
{
    QString key;
    switch (sort) {
        case 1:
            key = row.BarName.leftJustified(kLabelWidth, QLatin1Char(' '), true);
            break;
        case 3:
            key = P4(row.BarClosureHour + 100);
            break;
        case 4:
            key = P4(row.BarHazardsHour + 100);
            break;
        default:
            // Sort 2 and unknown values land here. The hour is the one where the row's first bar
            // begins, which differs by kind of row. Row 12 starting at hour 6 gets the key "0106
            // 0012".
            key = P4((row.BarIsFacility == -1 ? row.BarMobilizeHour : row.BarEvacuateHour) + 100);
            break;
    }
    return key + QLatin1Char(' ') + P4(m);
}

QString BarGraphHourLabel(const QDateTime& local, const QString& zoneLabel)
{
    return QStringLiteral("%1").arg(local.time().hour(), 2, 10, QLatin1Char('0')) + zoneLabel;
}

std::vector<int> BarGraphOrder(const std::vector<BarGraphRowRec>& rows, int sort)
{
    std::vector<std::pair<QString, int>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(BarGraphSortKey(rows[i], static_cast<int>(i) + 1, sort), static_cast<int>(i));
    // Character codes; the row number ends every key, so no two are equal
    // below 10000 rows, and the stable sort keeps the load order beyond.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto& k : keys)
        order.push_back(k.second);
    return order;
}

int BarGraphFrameHours(int setting)
{
    return setting == 1 ? 24 : setting == 2 ? 48 : 72;
}

// Edges are fractions of the map's extent converted to pixels. Longitude falls from left to right
// here, so the left edge subtracts and the right edge adds. The names take 1/3.6 of the width,
// about 28 percent, and 1/30 stays free on the right.
BarGraphGeometry BarGraphLayout(const MapTransform& t, int sizeSetting, int hoursSetting)
{
    BarGraphGeometry g;
    const MapExtent& e = t.Extent();
    const double spanLat = SpanLatDeg(e);
    const double spanLon = SpanLonDeg(e);
    const double frac = sizeSetting == 2 ? 1.5 / 3.0 : sizeSetting == 3 ? 1.0 : 1.0 / 3.0;
    g.BoxBottom = t.Y(e.TopLat - spanLat * frac);
    g.XL = t.X(e.LeftLon - spanLon / 3.6);
    g.XR = t.X(e.RightLon + spanLon / 30.0);
    g.YT = t.Y(e.TopLat) + 22;
    g.YB = g.BoxBottom - 45;
    // Only whole rows count: a plot area 233 pixels high gives 16, since 233 / 14 is 16.6. A very
    // small map can make the height negative, which becomes 0 rows.
    g.RowsPerPage = std::max(0, static_cast<int>(std::floor((g.YB - g.YT) / 14.0)));
    g.FrameHours = BarGraphFrameHours(hoursSetting);
    return g;
}

BarGraphPage LimitBarGraphPage(int scroll, int rowsPerPage, int count)
{
    BarGraphPage p;
    // With 20 rows and 8 to a page the highest start is 13, showing 13 to 20. The lower limit of 1
    // keeps the clamp range valid for short lists. An empty list gives Scroll 1 and LastRow 0, so
    // the drawing loop does nothing.
    const int top = std::max(1, count - rowsPerPage + 1);
    p.Scroll = std::clamp(scroll, 1, top);
    // Only a position that had to be moved counts as a refused step: a list
    // shorter than its page is no reason to complain at every redraw.
    p.Limited = p.Scroll != scroll;
    p.LastRow = std::min(p.Scroll + rowsPerPage - 1, count);
    return p;
}

// The step is made on a plain int and limited before it is stored. rowsPerPage has to match the
// layout being painted, or the key and the repaint would disagree about where the last page
// starts.
bool PageBarGraph(EvacState& evac, BarGraphKey key, int rowsPerPage)
{
    int s = evac.BarGraphScroll;
    switch (key) {
        case BarGraphKey::PageUp:
            s -= 5;
            break;
        case BarGraphKey::PageDown:
            s += 5;
            break;
        case BarGraphKey::Up:
            s -= 1;
            break;
        case BarGraphKey::Down:
            s += 1;
            break;
        case BarGraphKey::Home:
            s = 1;
            break;
        case BarGraphKey::End:
            s = 10000;
            break;
    }
    const BarGraphPage p = LimitBarGraphPage(s, rowsPerPage, static_cast<int>(evac.BarGraphRows.size()));
    evac.BarGraphScroll = static_cast<int16_t>(p.Scroll);
    evac.BarGraphLastRow = static_cast<int16_t>(p.LastRow);
    return p.Limited;
}

bool PaintEvacBarGraph(MapCanvas& canvas, EvacState& evac, const BarGraphTitleInputs& title)
{
    // The defaults are written back into evac, so later calls see the settings that were drawn. A
    // zero BarGraphHours needs no such step, since BarGraphFrameHours turns it into 72.
    if (evac.BarGraphItems == 0)
        evac.BarGraphItems = 1;
    if (evac.BarGraphSort == 0)
        evac.BarGraphSort = 2;
    if (evac.BarGraphSize == 0)
        evac.BarGraphSize = 1;

    const MapTransform& t = canvas.Transform();
    // The frame is the one chosen in the settings, however early the bars
    // end: the user compares the rows against the hours he asked for, and a
    // row beyond them says so in those hours.
    const BarGraphGeometry g = BarGraphLayout(t, evac.BarGraphSize, evac.BarGraphHours);
    const int frame = g.FrameHours;
    // Pixel to map units for the text calls.
    auto lonAt = [&](double px) { return t.Lon(px); };
    auto latAt = [&](double py) { return t.Lat(py); };

    // The canvas also serves the map, so its settings are saved before the first change. From here
    // on every exit goes through restore, which returns its argument; a plain return would leave
    // the chart's font and colours behind.
    const uint32_t oldFore = canvas.ForeColor();
    const uint32_t oldFill = canvas.FillColor();
    const int16_t oldFillStyle = canvas.GetFillStyle();
    const int16_t oldDrawStyle = canvas.GetDrawStyle();
    const QString oldFont = canvas.FontName();
    const double oldSize = canvas.FontSize();
    const bool oldBold = canvas.FontBold();
    auto restore = [&](bool ok) {
        canvas.SelectCanvasBrush();
        canvas.SetForeColor(oldFore);
        canvas.SetFillColor(oldFill);
        canvas.SetFillStyle(oldFillStyle);
        canvas.SetDrawStyle(oldDrawStyle);
        canvas.SetFontName(oldFont);
        canvas.SetFontSize(oldSize);
        canvas.SetFontBold(oldBold);
        return ok;
    };
    auto print = [&](double px, double py, const QString& text) {
        canvas.SetCurrentPos(lonAt(px), latAt(py));
        canvas.Print(text);
    };
    // Takes pixels, while the text, line and circle calls take map units. The canvas brush is
    // selected again even after a failed call, so the solid one does not stay in use.
    auto rect = [&](double x1, double y1, double x2, double y2, uint32_t fill) {
        canvas.SetForeColor(mapcolor::Black);
        canvas.SelectSolidBrush(fill);
        const bool ok = canvas.Rectangle(RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2));
        canvas.SelectCanvasBrush();
        return ok;
    };

    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(8);
    canvas.SetFontBold(false);
    canvas.SetForeColor(mapcolor::Black);

    // Frame and grid.
    const int boxRight = canvas.Width();
    if (!rect(0, 0, boxRight, g.BoxBottom, mapcolor::White))
        return restore(false);
    canvas.SetForeColor(mapcolor::Black);
    canvas.SetFillStyle(MapCanvas::FillTransparent);
    canvas.SelectCanvasBrush();
    if (!canvas.Rectangle(RoundPixel(g.XL), RoundPixel(g.YT), RoundPixel(g.XR) + 1, RoundPixel(g.YB) + 1))
        return restore(false);
    // These values fit the 72-hour frame. The dotted lines reach the right edge in each frame: 12
    // x 6 = 72, 24 x 1 = 24 and 16 x 3 = 48. Counting from 0 adds the line at hour 0.
    int dotEvery = 6, dotCount = 12, solidEvery = 24, solidCount = 3;
    if (frame == 24) {
        dotEvery = 1, dotCount = 24, solidEvery = 6, solidCount = 4;
    } else if (frame == 48) {
        dotEvery = 3, dotCount = 16, solidEvery = 12, solidCount = 3;
    }
    auto vline = [&](double hour) {
        const double lon = lonAt(g.X(hour));
        canvas.Line(lon, latAt(g.YB), lon, latAt(g.YT), mapcolor::Black);
    };
    canvas.SetDrawStyle(MapCanvas::LineDot);
    for (int j = 0; j <= dotCount; ++j)
        vline(j * dotEvery);
    canvas.SetDrawStyle(MapCanvas::LineSolid);
    for (int j = 0; j <= solidCount; ++j)
        vline(j * solidEvery);

    // Time labels.
    static const char* kDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    for (int c = 0; c <= frame; c += 6) {
        // An hour missing from the view leaves its mark without a label. The check must precede
        // the indexing of LocalTime and TZLabel.
        if (!title.Hourly.HasHour(c))
            continue;
        const QDateTime& lt = title.Hourly.LocalTime[static_cast<size_t>(c)];
        const double x = g.X(c);
        // Hours count from the advisory, not from midnight: marks 0, 24, 48 and 72 show the
        // weekday, the others month and day. Qt numbers Monday as 1, hence the - 1.
        if (c % 24 == 0)
            print(x - 9, g.YB, QString::fromLatin1(kDays[lt.date().dayOfWeek() - 1]));
        else
            print(x - 11, g.YB,
                  QStringLiteral("%1/%2")
                      .arg(lt.date().month(), 2, 10, QLatin1Char('0'))
                      .arg(lt.date().day(), 2, 10, QLatin1Char('0')));
        print(x - 6, g.YB + 10, BarGraphHourLabel(lt, title.Hourly.TZLabel[static_cast<size_t>(c)]));
    }

    // Legend.
    const bool facilities = evac.FacilitiesLoaded == -1;
    const double w = g.XR - g.XL;
    const double legendTop = g.YB + 24;
    auto at = [&](double f) { return g.XL + f * w; };
    print(at(0), legendTop, QStringLiteral("Eye"));
    canvas.SetFillStyle(MapCanvas::FillTransparent);
    {
        const double ex = at(0.07), ey = g.YB + 30;
        // The radius is wanted in map units: 7 pixels times the degrees per pixel, made positive
        // because the scale may carry a sign.
        canvas.Circle(lonAt(ex), latAt(ey), 7 * std::fabs(t.DegPerPixX()), mapcolor::Black);
        canvas.Circle(lonAt(ex), latAt(ey), 2 * std::fabs(t.DegPerPixX()), mapcolor::Black);
    }
    print(at(0.12), legendTop, QStringLiteral("PreLandfall Hazards "));
    auto swatch = [&](double f, uint32_t color) {
        const double x = at(f);
        return rect(x - 16, legendTop + 3, x + 17, legendTop + 11, color);
    };
    if (!swatch(0.37, kCyan))
        return restore(false);
    if (facilities) {
        print(at(0.44), legendTop, QStringLiteral("Closure "));
        if (!swatch(0.57, kRed))
            return restore(false);
    }
    print(at(0.64), legendTop, QStringLiteral("Evacuate"));
    if (!swatch(0.78, kGreen))
        return restore(false);
    if (facilities) {
        print(at(0.84), legendTop, QStringLiteral("Mobilize"));
        if (!swatch(0.99, kYellow))
            return restore(false);
    }

    // Footer.
    print(12, g.YB,
          evac.BarGraphItems == 2 ? QStringLiteral("Areas Selected: LOCALS") : QStringLiteral("Areas Selected: ALL"));
    static const char* kSorts[] = {"ALPHABETICAL", "DECISION", "CLOSURE", "HAZARDS"};
    print(12, g.YB + 10,
          QStringLiteral("Sorted By: ") + QString::fromLatin1(kSorts[std::clamp<int>(evac.BarGraphSort, 1, 4) - 1]));
    print(12, g.YB + 24, QStringLiteral("[PageUp] [PageDn] [Up] [Dn]"));

    // Page.
    const int count = static_cast<int>(evac.BarGraphRows.size());
    // Limited again here because the map, the box size or the list may have changed since the last
    // key. The Limited flag is ignored, so a repaint reports no refused step.
    const BarGraphPage page = LimitBarGraphPage(evac.BarGraphScroll, g.RowsPerPage, count);
    evac.BarGraphScroll = static_cast<int16_t>(page.Scroll);
    evac.BarGraphLastRow = static_cast<int16_t>(page.LastRow);

    // Title.
    QString when;
    if (title.Hourly.HasHour(0)) {
        const QDateTime& lt = title.Hourly.LocalTime[0];
        when = N(lt.date().month()) + QLatin1Char('/') + N(lt.date().day()) + QLatin1Char('/') + N(lt.date().year()) +
               QStringLiteral("  ") + N(lt.time().hour()) + title.Hourly.TZLabel[0];
    }
    // Hours drawn from a sample clearance table are no planning figures:
    // the title says so when any row comes from one.
    const bool sample = std::any_of(evac.BarGraphRows.begin(), evac.BarGraphRows.end(),
                                    [](const BarGraphRowRec& r) { return r.BarSample; });
    print(12, 2,
          SampleLead(sample) + TrimRight(title.FirstStormName) + QStringLiteral(" - Advisory #") + N(title.AdvyNumber) +
              QStringLiteral(" (") + when + QStringLiteral(")  Evacuation Timing - assuming DIRECT HIT       (") +
              N(page.Scroll) + QStringLiteral(" to ") + N(page.LastRow) + QStringLiteral("   of ") + N(count) +
              QLatin1Char(')'));

    // Rows.
    const std::vector<int> order = BarGraphOrder(evac.BarGraphRows, evac.BarGraphSort);
    auto clampHour = [&](int h) { return std::clamp(h, 0, frame); };
    for (int n = page.Scroll, k = 0; n <= page.LastRow; ++n, ++k) {
        const BarGraphRowRec& row = evac.BarGraphRows[static_cast<size_t>(order[static_cast<size_t>(n - 1)])];
        const double top = g.YT + 14.0 * k;
        const double mid = top + 7;
        canvas.SetForeColor(mapcolor::Black);
        print(12, top, row.BarName);
        const int first = row.BarIsFacility == -1 ? row.BarMobilizeHour : row.BarEvacuateHour;
        // A row that would start after the frame gets a note instead of its bars and eye mark. A
        // start hour of 73 is beyond every frame and ends up here too.
        if (first > frame) {
            print(g.XL + 10, top, QStringLiteral("Timing beyond ") + N(frame) + QStringLiteral(" hours..."));
            continue;
        }
        bool firstBar = true;
        // Both hours are held within the frame: at 48 hours, -5 to 60 fills 0 to 48. Bars after
        // the first start one pixel further on, so they do not begin on the border of the bar
        // before. The shift turns to the left when b is earlier than a.
        auto bar = [&](int a, int b, uint32_t color) {
            double x1 = g.X(clampHour(a));
            const double x2 = g.X(clampHour(b));
            if (!firstBar)
                x1 += x2 < x1 ? -1 : 1;
            firstBar = false;
            return rect(x1, mid - 4, x2, mid + 4, color);
        };
        bool ok = true;
        // Each bar starts at the hour where the phase before ended, and a phase of no length is
        // left out. Hours 10, 14, 20, 20 and 26 give yellow 10 to 14, green 14 to 20, no red, and
        // cyan 20 to 26.
        if (row.BarIsFacility == -1) {
            if (ok && row.BarMobilizeHour != row.BarEvacuateHour)
                ok = bar(row.BarMobilizeHour, row.BarEvacuateHour, kYellow);
            if (ok && row.BarEvacuateHour != row.BarClosureHour)
                ok = bar(row.BarEvacuateHour, row.BarClosureHour, kGreen);
            if (ok && row.BarClosureHour != row.BarHazardsHour)
                ok = bar(row.BarClosureHour, row.BarHazardsHour, kRed);
            if (ok && row.BarHazardsHour != row.BarEyeHour)
                ok = bar(row.BarHazardsHour, row.BarEyeHour, kCyan);
        } else {
            ok = bar(row.BarEvacuateHour, row.BarClosureHour, kGreen);
            if (ok && row.BarHazardsHour != row.BarEyeHour)
                ok = bar(row.BarHazardsHour, row.BarEyeHour, kCyan);
        }
        if (!ok)
            return restore(false);
        // Unlike the bars, which are cut at the edge, an eye hour outside the frame is not drawn
        // at all.
        if (row.BarEyeHour >= 0 && row.BarEyeHour <= frame) {
            canvas.SetFillStyle(MapCanvas::FillTransparent);
            const double ex = lonAt(g.X(row.BarEyeHour));
            canvas.Circle(ex, latAt(mid), 7 * std::fabs(t.DegPerPixX()), mapcolor::Black);
            canvas.Circle(ex, latAt(mid), 2 * std::fabs(t.DegPerPixX()), mapcolor::Black);
        }
    }
    return restore(true);
}
