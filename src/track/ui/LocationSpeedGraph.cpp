/*
 * Paints a chart with three value scales over the top third of the map, working in degrees of the
 * current map extent. After the checks, the extent gives a panel and a smaller plot box inside it,
 * and a few small lambdas turn a record's time slot, wind, speed or pressure into a position in
 * that box. The panel goes down first, then grid, texts and legend, and the curves last, so that
 * they lie on top. Fill, pen and colour settings stay on the canvas from one step to the next, so
 * moving a block can change how a later one looks.
 */
#include "track/ui/LocationSpeedGraph.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "core/ItemReader.h"

namespace {

// Exact comparison is meant: slot 8 divided by 4 gives 2.0 and passes, slot 9 gives 2.25 and does
// not.
bool IsWhole(float v)
{
    return v == std::floor(v);
}

}  // namespace

bool DrawLocationSpeedGraph(MapCanvas& canvas, const TrackState& ts, const LocationSpeedGraphInputs& in)
{
    const MapTransform& tf = canvas.Transform();
    const int A = in.ActiveAdvy;
    // Records 1 to A are the advisories up to the displayed one, and A + 1 to A + L are its
    // forecast hours; index 0 is not read. With A = 10 and L = 72 the highest index used is 82, so
    // the table needs at least 83 entries.
    const int L = in.FiveDayMode ? 120 : 72;
    const int D = ts.LocSpeedDays;
    // Less than a day gives no day width to lay the time axis on.
    if (!tf.IsValid() || D < 1 || A < 1 || static_cast<int>(ts.LocSpeedRecs.size()) <= A + L)
        return false;
    const auto& rec = ts.LocSpeedRecs;

    const float T = tf.Extent().TopLat;
    const float Lft = tf.Extent().LeftLon;
    const float R = tf.Extent().RightLon;
    // Longitude grows to the west, so the left edge has the larger value and moving right means
    // subtracting. With edges at 100 and 70, SX is 30, the plot box runs from x0 = 97 to x1 = 72,
    // and W is 25.
    const float SX = Lft - R;
    const float SY = tf.Extent().TopLat - tf.Extent().BottomLat;
    const float px = std::fabs(tf.DegPerPixX());
    const float py = std::fabs(tf.DegPerPixY());
    // H is the panel height. The plot box starts a tenth of H below the top and ends H / 4.5 above
    // the panel's bottom, which leaves a strip for day labels, captions and legend.
    const float H = SY / 3.0f;
    const float x0 = Lft - SX / 10.0f;
    const float x1 = R + SX / 15.0f;
    const float y1 = T - H / 10.0f;
    const float y0 = T - SY / 3.0f + H / 4.5f;
    const float V = y1 - y0;
    const float W = x0 - x1;
    // Time runs left to right, from the first advisory at the plot's left
    // edge to the last forecast row at its right edge: the axis spans the
    // rows there are, not the whole days counted for it.
    float lastSlot = 0.0f;
    for (int i = 1; i <= A + L; ++i)
        lastSlot = std::max(lastSlot, rec[static_cast<size_t>(i)].TimeSlot);
    // With no positive slot in the table the axis falls back on four slots per counted day. D is
    // at least 1 here, so the division below cannot be by zero.
    if (lastSlot <= 0.0f)
        lastSlot = 4.0f * static_cast<float>(D);
    const float step = W / lastSlot;
    const float r = W / 250.0f;

    auto xAt = [&](float slot) { return x0 - slot * step; };
    auto xOf = [&](int i) { return xAt(rec[static_cast<size_t>(i)].TimeSlot); };
    // The three value scales share one box height: 25 to 175 mph, 0 to 100 knots and 900 to 1025
    // mb. A wind of 100 mph gives 75 / 150 and lands at half height, as do 50 knots and 962.5 mb.
    auto yWind = [&](double mph) { return y0 + (mph - 25.0) / 150.0 * V; };
    auto ySpeed = [&](double v) { return y0 + v / 100.0 * V; };
    auto yPress = [&](double mb) { return y0 + (mb - 900.0) / 125.0 * V; };
    auto text = [&](double x, double y, const QString& s) {
        canvas.SetCurrentPos(x, y);
        canvas.Print(s);
    };

    // Panel and plot frame.
    canvas.SetFillColor(mapcolor::White);
    canvas.LineBoxFilled(Lft, T, R, T - SY / 3.0f, mapcolor::White);
    canvas.SetFillStyle(MapCanvas::FillTransparent);
    canvas.LineBox(Lft, T, R, T - SY / 3.0f, mapcolor::Black);
    canvas.LineBox(x0, y1, x1, y0, mapcolor::Black);

    // Dotted grid: day lines and four value lines.
    canvas.SetDrawStyle(MapCanvas::LineDot);
    // One slot is a quarter of a day, so day lines stand 4 slots apart. The strict comparison
    // keeps a line off the right frame: with lastSlot = 12 they fall on 4 and 8.
    for (int k = 1; 4.0f * k < lastSlot; ++k)
        canvas.Line(xAt(4.0f * k), y0, xAt(4.0f * k), y1, mapcolor::Black);
    // Cutting the height into fifths serves all three scales, since a fifth is 30 mph, 20 knots or
    // 25 mb. The label loops below use the same k * V / 5, so the steps have to change together.
    for (int k = 1; k <= 4; ++k)
        canvas.Line(x1, y0 + k * V / 5, x0, y0 + k * V / 5, mapcolor::Black);
    canvas.SetDrawStyle(MapCanvas::LineSolid);

    // Title.
    canvas.SetFontSize(8);
    canvas.SetForeColor(mapcolor::Black);
    const LocSpeedRec& now = rec[static_cast<size_t>(A)];
    // A number that is not negative gets a space where the minus sign would stand, so 12 appears
    // as "# 12".
    text(Lft - SX / 8.0f, T - 2 * py,
         TrimRight(in.StormName) + QStringLiteral(" - Advisory #") +
             (in.AdvyNumber >= 0 ? QStringLiteral(" ") : QString()) + QString::number(in.AdvyNumber) +
             QStringLiteral(" (") + now.MonthText + QLatin1Char('/') + now.DayText + QLatin1Char('/') + now.YearText +
             QStringLiteral("  ") + now.HourZoneText +
             QStringLiteral(")   Forecast (dotted lines)   and Past (solid lines) Stats"));

    // Wind scale (red), forward speed scale (black), pressure scale (blue).
    canvas.SetForeColor(mapcolor::Red);
    // The added blank and right(3) bring each label to three characters: 25 becomes " 25", while
    // 115 loses the blank again. The pressure labels do the same with four.
    for (int k = 0; k <= 5; ++k)
        text(x0 + 21 * px, y0 + k * V / 5 + 10 * py, (QStringLiteral(" ") + QString::number(25 + 30 * k)).right(3));
    canvas.SetForeColor(mapcolor::Black);
    text(x0 + 21 * px, y0 - 2 * py, QStringLiteral("Max"));
    text(x0 + 21 * px, y0 - 12 * py, QStringLiteral("Wind"));
    text(x0 + 21 * px, y0 - 22 * py, QStringLiteral("(mph)"));
    for (int k = 0; k <= 3; ++k)
        text(Lft - 14 * px, y0 + k * V / 5 + 10 * py, QString::number(20 * k));
    // The curve plots the forward speed as stored, in knots; the caption says so.
    text(Lft - 8 * px, y0 - 2 * py, QStringLiteral("Fwd."));
    text(Lft - 8 * px, y0 - 12 * py, QStringLiteral("Speed"));
    text(Lft - 8 * px, y0 - 22 * py, QStringLiteral("(kt)"));
    canvas.SetForeColor(mapcolor::Blue);
    for (int k = 0; k <= 5; ++k)
        text(x1 - 3 * px, y0 + k * V / 5 + 10 * py, (QStringLiteral(" ") + QString::number(900 + 25 * k)).right(4));
    canvas.SetForeColor(mapcolor::Black);
    text(x1 - 3 * px, y0 - 2 * py, QStringLiteral("Press."));
    text(x1 - 3 * px, y0 - 12 * py, QStringLiteral("(mb.)"));

    // Day labels, every other day when the storm has a long history.
    for (int i = 1; i <= A + L - 6; ++i) {
        const float s = rec[static_cast<size_t>(i)].TimeSlot;
        if (s == 0.0f || !IsWhole(s / 4.0f))
            continue;
        // Slots divisible by 8 are the even days, so past 52 advisories slots 4 and 12 keep their
        // labels while 8 and 16 lose theirs.
        if (A > 52 && IsWhole(s / 8.0f))
            continue;
        const float x = xAt(s);
        text(x + 11 * px, y0,
             rec[static_cast<size_t>(i)].MonthText + QLatin1Char('/') + rec[static_cast<size_t>(i)].DayText);
        QString hz = rec[static_cast<size_t>(i)].HourZoneText;
        hz.remove(QLatin1Char(' '));
        // The last two characters are cut off. The clamp to 0 matters for texts shorter than that,
        // because QString::left returns the whole string for a negative length.
        text(x + 6 * px, y0 - 10 * py, hz.left(std::max<qsizetype>(0, hz.size() - 2)));
    }

    // Legend.
    auto tenth = [&](double n) { return x0 - n * W / 10.0; };
    text(tenth(1), y0 - 22 * py, QStringLiteral("Forward Speed "));
    canvas.Line(tenth(2.3), y0 - 30 * py, tenth(3.3), y0 - 30 * py, mapcolor::Black);
    text(tenth(3.75), y0 - 22 * py, QStringLiteral("Max (Sustained) Wind"));
    canvas.Line(tenth(5.8), y0 - 30 * py, tenth(7.0), y0 - 30 * py, mapcolor::Red);
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(mapcolor::Red);
    canvas.Circle(tenth(6.2), y0 - 30 * py, r, mapcolor::Red);
    canvas.Circle(tenth(6.5), y0 - 30 * py, r, mapcolor::Red);
    text(tenth(7.5), y0 - 22 * py, QStringLiteral("Central Pressure"));
    canvas.Line(tenth(9.0), y0 - 30 * py, tenth(9.8), y0 - 30 * py, mapcolor::Blue);
    // This white fill also serves the past pressure circles further down, which set the fill style
    // but no colour of their own.
    canvas.SetFillColor(mapcolor::White);
    canvas.Circle(tenth(9.2), y0 - 30 * py, r, mapcolor::Blue);
    canvas.Circle(tenth(9.5), y0 - 30 * py, r, mapcolor::Blue);

    // Saffir-Simpson marks on the wind scale.
    const struct {
        int mph;
        const char* label;
    } marks[] = {{35, "TS"}, {75, "SS1"}, {96, "SS2"}, {111, "SS3"}, {131, "SS4"}, {155, "SS5"}};
    canvas.SetForeColor(mapcolor::Red);
    for (const auto& m : marks) {
        const double y = yWind(m.mph);
        canvas.Line(x0, y, x0 - 15 * px, y, mapcolor::Red);
        text(x0 - 20 * px, y + 6 * py, QString::fromLatin1(m.label));
    }
    canvas.SetDrawWidth(1);

    // Past pressure, solid blue with white circles.
    if (in.AdvyCount != 1) {
        // A points need A - 1 segments. Each pass draws the circle at the far end of its segment,
        // so the first pass has to add the one for record 1. Pressure stops at record A and gets
        // no forecast curve.
        for (int i = 1; i <= A - 1; ++i) {
            canvas.Line(xOf(i), yPress(rec[static_cast<size_t>(i)].Pressure), xOf(i + 1),
                        yPress(rec[static_cast<size_t>(i + 1)].Pressure), mapcolor::Blue);
            canvas.SetFillStyle(MapCanvas::FillSolid);
            if (i == 1)
                canvas.Circle(xOf(1), yPress(rec[1].Pressure), r, mapcolor::Blue);
            canvas.Circle(xOf(i + 1), yPress(rec[static_cast<size_t>(i + 1)].Pressure), r, mapcolor::Blue);
        }
    }
    // The floors of 26 mph and 1 knot hold the curves just inside the frame. A stored wind of 0
    // would otherwise give -25 / 150 and lie a sixth of the box height below it.
    auto wind = [&](int i) { return std::max(26, static_cast<int>(rec[static_cast<size_t>(i)].MaxWindMph)); };
    auto speed = [&](int i) { return std::max(1.0f, rec[static_cast<size_t>(i)].Speed); };
    // Past maximum wind, solid red with red circles.
    canvas.SetFillColor(mapcolor::Red);
    if (A != 1) {
        for (int i = 1; i <= A - 1; ++i) {
            canvas.Line(xOf(i), yWind(wind(i)), xOf(i + 1), yWind(wind(i + 1)), mapcolor::Red);
            if (i == 1)
                canvas.Circle(xOf(1), yWind(wind(1)), r, mapcolor::Red);
            canvas.Circle(xOf(i + 1), yWind(wind(i + 1)), r, mapcolor::Red);
        }
    }
    // Forecast maximum wind, dotted, hollow circles every sixth hour.
    for (int i = A; i <= A + L - 6; i += 6) {
        canvas.SetDrawStyle(MapCanvas::LineDot);
        canvas.Line(xOf(i), yWind(wind(i)), xOf(i + 6), yWind(wind(i + 6)), mapcolor::Red);
        canvas.SetFillStyle(MapCanvas::FillTransparent);
        canvas.SetDrawStyle(MapCanvas::LineSolid);
        canvas.Circle(xOf(i + 6), yWind(wind(i + 6)), r, mapcolor::Red);
    }
    // Forward speed: past solid, forecast dotted.
    canvas.SetDrawWidth(1);
    if (A != 1)
        for (int j = 1; j <= A - 1; ++j)
            canvas.Line(xOf(j), ySpeed(speed(j)), xOf(j + 1), ySpeed(speed(j + 1)), mapcolor::Black);
    for (int j = A; j <= A + L - 6; j += 6) {
        canvas.SetDrawStyle(MapCanvas::LineDot);
        canvas.Line(xOf(j), ySpeed(speed(j)), xOf(j + 6), ySpeed(speed(j + 6)), mapcolor::Black);
        canvas.SetDrawStyle(MapCanvas::LineSolid);
    }
    // Later drawing on this canvas finds a solid pen and black text colour again, while the fill
    // stays transparent from the last forecast circle.
    canvas.SetDrawStyle(MapCanvas::LineSolid);
    canvas.SetForeColor(mapcolor::Black);
    return true;
}
