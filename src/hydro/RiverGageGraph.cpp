/*
 * Paints the river gage pages: the stage graph, the impacts list and the list of crests and low
 * waters. Positions are given in hundredths of the picture, so the layout follows the picture
 * size. The graph derives a stage range from the gage's data and turns it into a scale, which is
 * kept in a RiverGraphScale between drawings. RiverScaleUp and RiverScaleDown change the step in
 * that same object, and the next drawing uses it as long as the gage slot is unchanged. The two
 * text pages share one routine that prints a title and lines below it.
 */
#include "hydro/RiverGageGraph.h"

#include <QRegularExpression>

#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"

namespace {

// 1440 twips make an inch, so 15 to a pixel corresponds to 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;
// Windows' default system colours of scroll bars (grid lines) and button
// shadows (time labels, the data-time line, the 100-year level).
const QColor kScrollBarColor(200, 200, 200);
const QColor kButtonShadowColor(128, 128, 128);
const QColor kObservedColor(0, 0, 255);
const QColor kForecastColor(0, 255, 0);
const QColor kWarningColor(255, 0, 0);

// One hundredth of the picture across (u) and down (v), in pixels.
struct Units {
    double u = 0;
    double v = 0;
};

Units PictureUnits()
{
    // Dividing by 100.0 keeps the fractions; whole-number division would shift everything placed
    // far right or low.
    const QSize s = RiverPictureSize();
    return {s.width() / 100.0, s.height() / 100.0};
}

void SetFont(QPainter& p, double points, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    p.setFont(f);
}

// Text with its top-left corner at (x, y).
void TextAt(QPainter& p, double x, double y, const QString& text)
{
    // Qt places text by its baseline, so the ascent is added to make y the top of the letters.
    const QFontMetricsF fm(p.font());
    p.drawText(QPointF(x, y + fm.ascent()), text);
}

// The pen stays set to this colour afterwards, so code that writes text next has to choose its own
// pen first.
void Line(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c, int width = 1)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The brush is cleared again so that rectangles drawn later stay hollow; the pen keeps the dot's
// colour.
void Dot(QPainter& p, double x, double y, double r, const QColor& c)
{
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawEllipse(QPointF(x, y), r, r);
    p.setBrush(Qt::NoBrush);
}

QString Str(float v)
{
    return SignedNumText(v);
}

// Also sets the render hints, so each page calls it before drawing anything else.
void ClearPicture(QPainter& p)
{
    p.fillRect(QRect(QPoint(0, 0), RiverPictureSize()), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

QSize RiverPictureSize()
{
    return QSize(kRiverPictureWidthTwips / kTwipsPerPixel, kRiverPictureHeightTwips / kTwipsPerPixel);
}

// A stage of 0 stands for no value, so a zero sum means no forecast. Slot 0 is left out, as
// forecast stages are numbered from 1.
bool RiverGageNoForecast(const RiverGageRec& g)
{
    float sum = 0.0f;
    for (size_t j = 1; j <= 20; ++j)
        sum += g.ForecastStages[j];
    return sum == 0.0f;
}

// Finds the lowest and highest stage, picks a step from their distance and centres five steps on
// the middle. For stages 4 to 10 the span 6 gives base 2 and step 4; the middle 7 less 2 is 5,
// less 8 is -3, so the graph runs from -3 to 17.
RiverGraphRange ComputeRiverGraphRange(const RiverGageRec& g)
{
    RiverGraphRange r;
    float low = 10000.0f;
    float high = -1000.0f;
    // Zero and negative stages cannot lower the minimum, since 0 marks a missing reading.
    auto take = [&](float s) {
        if (s > 0.0f && s < low)
            low = s;
        if (s > high)
            high = s;
    };
    if (g.HasData != 0) {
        for (size_t k = 0; k <= 35; ++k)
            take(g.ObservedStages[k]);
        // The first category stage can pull the range down but never raises it: readings of 12 to
        // 14 with a category at 8 give a low of 8.
        if (g.CategoryStages[1] > 0.0f && g.CategoryStages[1] < low)
            low = g.CategoryStages[1];
        if (!RiverGageNoForecast(g))
            for (size_t j = 1; j <= 20; ++j)
                take(g.ForecastStages[j]);
    }
    // The starting value is still there when no positive stage was found; 1 to 10 then gives an
    // empty graph a usable scale.
    if (low == 10000.0f) {
        low = 1.0f;
        high = 10.0f;
    }
    const float span = high - low;
    struct Band {
        float upTo;
        float base;
        int index;
    };
    static constexpr Band kBands[] = {{1.0f, 0.2f, 2},   {2.5f, 0.5f, 3},   {5.0f, 1.0f, 4},   {10.0f, 2.0f, 6},
                                      {15.0f, 3.0f, 8},  {20.0f, 4.0f, 10}, {25.0f, 5.0f, 11}, {30.0f, 6.0f, 11},
                                      {35.0f, 7.0f, 11}, {40.0f, 8.0f, 11}};
    float base = 9.0f;
    int index = 11;
    // The span is negative when the category stage is the only positive value, such as low 8 and
    // high 0. The widest base, 9, then stays in force.
    if (span >= 0.0f) {
        for (const Band& b : kBands) {
            // Limits are inclusive, so a span of exactly 2.5 still gets base 0.5. Bands above 20
            // share index 11 although their steps differ, so an automatic step need not equal the
            // table entry at its index.
            if (span <= b.upTo) {
                base = b.base;
                index = b.index;
                break;
            }
        }
    }
    r.Low = low;
    r.High = high;
    r.AutoStep = 2.0f * base;
    r.AutoIndex = index;
    const float mid = (high + low) / 2.0f;
    r.Bottom = static_cast<float>(RoundHalfEven(mid - r.AutoStep / 2.0f)) - 2.0f * r.AutoStep;
    return r;
}

QString GraphStageText(double value)
{
    QString t = QString::number(value, 'f', 1);
    if (t == QLatin1String("-0.0"))
        t = QStringLiteral("0.0");
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

void RiverScaleUp(RiverGraphScale& s)
{
    // Index 11 is the upper stop; stepping up again leaves the scale at that entry.
    s.ScaleStepIndex = std::min(s.ScaleStepIndex + 1, 11);
    s.ScaleStep = kScaleStepTable[static_cast<size_t>(s.ScaleStepIndex)];
}

// Returns false when the step cannot be made finer, either because the table has no lower entry or
// because the step would fall under the automatic one. That limit is set by DrawRiverGraph, so a
// drawing of the gage must come first.
bool RiverScaleDown(RiverGraphScale& s)
{
    const float before = s.ScaleStep;
    bool ok = true;
    s.ScaleStepIndex -= 1;
    if (s.ScaleStepIndex < 0) {
        s.ScaleStepIndex = 0;
        ok = false;
    }
    s.ScaleStep = kScaleStepTable[static_cast<size_t>(s.ScaleStepIndex)];
    if (s.ScaleStep < s.AutoScaleStep) {
        // The old step is put back from the saved value rather than the table, since an automatic
        // step may not be a table entry.
        s.ScaleStep = before;
        s.ScaleStepIndex += 1;
        ok = false;
    }
    return ok;
}

// The order of drawing matters: grid first, then frame, levels and dots, so that the data lies on
// top. Without a gage it returns before clearing, leaving the picture and the scale untouched.
void DrawRiverGraph(QPainter& p, const RiverGraphInputs& in, RiverGraphScale& scale)
{
    if (!in.Gage)
        return;
    const RiverGageRec& g = *in.Gage;
    const Units un = PictureUnits();
    const double u = un.u;
    const double v = un.v;
    const double left = 7 * u;
    const double top = 16 * v;
    const double right = 92 * u;
    const double bottomY = 78 * v;
    // The plot area is 85 by 62 units. Twelve vertical lines part it into 13 columns and four
    // horizontal ones into 5 rows.
    const double colW = 85 * u / 13;
    const double rowH = 62 * v / 5;

    ClearPicture(p);
    const bool noForecast = RiverGageNoForecast(g);
    bool rainShown = false;
    for (size_t n = 0; n <= 4; ++n)
        if (g.RainGroup1[n] > 0.0f || g.RainGroup2[n] > 0.0f)
            rainShown = true;
    // A step of 0 asks for the automatic scale further down. It is set when another gage comes up,
    // so a step chosen for one gage is not carried over to the next.
    if (in.Slot != scale.LastGraphGage) {
        scale.ScaleStep = 0.0f;
        scale.ScaleStepIndex = 0;
    }

    // Grid.
    const int dataColumn = noForecast ? 12 : 3;
    // The darker line marks hour 36, the time of the latest observation: column 12 at 3 hours each
    // without a forecast, column 3 at 12 hours each with one.
    for (int i = 1; i <= 12; ++i)
        Line(p, left + i * colW, bottomY, left + i * colW, top, i == dataColumn ? kButtonShadowColor : kScrollBarColor);
    for (int i = 1; i <= 4; ++i)
        Line(p, right, top + i * rowH, left, top + i * rowH, kScrollBarColor);
    scale.LastGraphGage = in.Slot;

    // Header.
    static const GageTimeLabels kNoLabels = MakeGageTimeLabels(GageStampKind::River);
    const GageTimeLabels& labels = in.Labels ? *in.Labels : kNoLabels;
    // An index outside the list gives an empty label, so missing times leave gaps in the text
    // instead of reading past the end.
    auto obsLabel = [&labels](int k) {
        return k >= 0 && k < static_cast<int>(labels.ObsHourLabels.size())
                   ? labels.ObsHourLabels[static_cast<size_t>(k)]
                   : QString();
    };
    auto fcstLabel = [&labels](int k) {
        return k >= 0 && k < static_cast<int>(labels.FcstHourLabels.size())
                   ? labels.FcstHourLabels[static_cast<size_t>(k)]
                   : QString();
    };
    p.setPen(Qt::black);
    SetFont(p, 10, true);
    TextAt(p, 8 * u, v, TrimRight(g.LocationName) + QStringLiteral("    (") + g.NWSId + QLatin1Char(')'));
    SetFont(p, 8, false);
    // Adding the gage zero turns a stage into a height above mean sea level: a flood stage of 17
    // with a zero of 2.5 reads 19.5 MSL.
    const float zero = g.GageZeroMSL;
    TextAt(p, 69 * u, 2 * v,
           QStringLiteral("FLOOD = ") + Str(g.FloodStage) + QStringLiteral(" ft (") + Str(g.FloodStage + zero) +
               QStringLiteral(" MSL)"));
    // The label is cut by position: the first two characters, the next two after a slash, and the
    // last four as the time.
    const QString l0 = obsLabel(0);
    const float latest = g.ObservedStages[0];
    TextAt(p, 8 * u, 9 * v,
           QStringLiteral("LATEST Stage =") + Str(latest) + QStringLiteral(" ft  (") + Str(latest + zero) +
               QStringLiteral(" MSL)") + QStringLiteral("           AT ") + l0.left(2) + QLatin1Char('/') +
               l0.mid(2, 2) + QStringLiteral("  ") + l0.right(4));
    TextAt(p, 70 * u, 9 * v, QStringLiteral("Gage Zero = ") + Str(zero) + QStringLiteral(" ft MSL  "));

    // Axis titles, box, legend.
    TextAt(p, 1.5 * u, 19 * v, QStringLiteral("FT."));
    TextAt(p, 93 * u, 19 * v, QStringLiteral("MSL"));
    p.setPen(QPen(Qt::black, 1));
    // Without a brush the frame is hollow; a filled one would cover the grid already drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(left, top), QPointF(right, bottomY)));
    TextAt(p, 2 * u, 90.7 * v,
           QStringLiteral("Observed                      NWS Forecast                          Flood                "
                          "Moderate Flood                 Major Flood"));
    const double r = 1.3 * v;
    for (int i = 1; i <= 4; ++i) {
        Dot(p, 10 * u + 1.7 * u * i, 94 * v, r, kObservedColor);
        Dot(p, 34 * u + 1.7 * u * i, 94 * v, r, kForecastColor);
    }
    // The legend's colours must agree with those passed to the level lines below.
    Line(p, 93 * u, 94 * v, 97 * u, 94 * v, in.MajorColor, 3);
    Line(p, 75 * u, 94 * v, 79 * u, 94 * v, in.ModerateColor, 3);
    Line(p, 53 * u, 94 * v, 57 * u, 94 * v, Qt::black, 3);

    // Vertical scale.
    const RiverGraphRange range = ComputeRiverGraphRange(g);
    // Refreshed at every drawing, also when a chosen step is kept, because RiverScaleDown compares
    // against it.
    scale.AutoScaleStep = range.AutoStep;
    if (scale.ScaleStep == 0.0f) {
        scale.ScaleStepIndex = range.AutoIndex;
        scale.ScaleStep = range.AutoStep;
    }
    // The bottom always comes from the automatic range, so a larger step extends the graph upward
    // from the same base.
    const float bottom = range.Bottom;
    const float step = scale.ScaleStep;
    const float topStage = bottom + 5.0f * step;
    // Pixels per foot. From -3 to 17 a foot is 3.1 units high, so stage 7 lies 31 units above the
    // bottom, halfway up.
    const double perFoot = 62 * v / (topStage - bottom);
    auto y = [&](double s) { return bottomY - (s - bottom) * perFoot; };

    p.setPen(Qt::black);
    // Each label stands just above its grid line. With top 17 and step 4 the left side reads 13,
    // 9, 5 and 1, and the right side the same stages plus the gage zero.
    for (int i = 1; i <= 4; ++i) {
        const double ly = top + i * rowH - 3 * v;
        TextAt(p, 1.5 * u, ly, GraphStageText(topStage - i * step));
        TextAt(p, 93 * u, ly, GraphStageText(zero + topStage - i * step));
    }
    // A level on or beyond the edge of the range is left out, since its line would run along or
    // outside the frame.
    auto level = [&](float s, const QColor& c) {
        if (bottom < s && s < topStage)
            Line(p, left, y(s), right, y(s), c);
    };
    level(g.FloodStage, Qt::black);
    level(g.CategoryStages[2], in.ModerateColor);
    level(g.CategoryStages[3], in.MajorColor);
    // The value is first taken as an elevation: 25 with a gage zero of 10 is stage 15. With a
    // value of 5 the difference is -5, so 5 itself is used.
    float h100 = g.CategoryStages[4] - zero;
    if (h100 < 0.0f)
        h100 = g.CategoryStages[4];  // a value below the gage zero is a stage, not an elevation
    if (h100 > 0.0f && h100 > g.CategoryStages[3] && bottom < h100 && h100 < topStage) {
        // Twelve dashes of half a column each; the last column stays free for the label.
        for (int k = 0; k <= 11; ++k)
            Line(p, left + k * colW, y(h100), left + (k + 0.5) * colW, y(h100), kButtonShadowColor);
        p.setPen(kButtonShadowColor);
        TextAt(p, 87 * u, y(h100) - 3 * v, QStringLiteral("100yr"));
    }

    // Width of one hour: 39 hours across without a forecast, 156 with one, that is 36 observed and
    // 120 forecast.
    const double hourW = noForecast ? 85 * u / 39 : 85 * u / 156;
    auto x = [&](double h) { return left + h * hourW; };
    if (rainShown) {
        const double h0 = noForecast ? 12 : 0;
        const double h1 = noForecast ? 36 : 60;
        // The top row doubles as the rain scale. Its full height is one inch, so these lines at
        // fifths mark 0.20 inch each.
        for (int k = 1; k <= 4; ++k)
            Line(p, x(h0), top + k * rowH / 5, x(h1), top + k * rowH / 5, kScrollBarColor);
        p.setPen(kButtonShadowColor);
        const double tx = noForecast ? left + 3 * hourW : left + 62 * hourW;
        TextAt(p, tx, top + rowH / 10, QStringLiteral("Basin Average Rainfall"));
        TextAt(p, tx, top + rowH / 2, QStringLiteral(".20 inch increments"));
    }

    if (g.HasData != 0) {
        for (int k = 1; k <= 36; ++k) {
            // Entry 0 is the latest reading and goes to hour 36, entry 35 to hour 1. Entries of 0
            // or less leave a gap.
            const float s = g.ObservedStages[static_cast<size_t>(36 - k)];
            if (s > 0.0f)
                Dot(p, x(k), y(s), r, kObservedColor);
        }
        for (int j = 1; j <= 20; ++j) {
            const float s = g.ForecastStages[static_cast<size_t>(j)];
            // Forecast stages are six hours apart and start after hour 36: with a start hour of 0
            // the first lies at hour 42.
            if (s > 0.0f)
                Dot(p, x(36 + 6 * j + g.ForecastStartHour), y(s), r, kForecastColor);
        }
        if (rainShown) {
            // Rain bars grow upward from the lower edge of the top row, so 0.4 inch covers two
            // fifths of it.
            const double zeroY = top + rowH;
            static constexpr int kObsHours[] = {12, 18, 24, 30};
            static constexpr int kFcstHours[] = {36, 42, 48, 54};
            p.setBrush(Qt::NoBrush);
            for (size_t n = 1; n <= 4; ++n) {
                // Bars are three hours wide: with a group hour of 0 the first runs from hour 15 to
                // 18. One that would begin left of the plot shrinks to a line on its edge.
                double bl = x(kObsHours[n - 1] + 3 + g.RainGroup1Hour);
                double bw = 3 * hourW;
                if (bl < left) {
                    bl = left;
                    bw = 0;
                }
                if (g.RainGroup1[n] > 0.0f) {
                    p.setPen(QPen(kObservedColor, 1));
                    p.drawRect(QRectF(QPointF(bl, zeroY), QPointF(bl + bw, zeroY - g.RainGroup1[n] * rowH)));
                }
                if (!noForecast && g.RainGroup2[n] > 0.0f) {
                    const double fl = x(kFcstHours[n - 1] + 3 + g.RainGroup2Hour);
                    p.setPen(QPen(kForecastColor, 1));
                    p.drawRect(QRectF(QPointF(fl, zeroY), QPointF(fl + 3 * hourW, zeroY - g.RainGroup2[n] * rowH)));
                }
            }
        }
    }

    // Time axis.
    p.setPen(kButtonShadowColor);
    SetFont(p, 8, false);
    // Labels count back from the latest observation. Without a forecast column 1 is 33 hours
    // before it; with one, columns 1 to 3 are 24, 12 and 0 hours before and column 4 is 12 hours
    // after.
    for (int i = 1; i <= 12; ++i) {
        QString lab;
        if (noForecast)
            lab = obsLabel(36 - 3 * i);
        else
            lab = i <= 3 ? obsLabel(36 - 12 * i) : fcstLabel(12 * (i - 3));
        const double cx = left + i * colW;
        TextAt(p, cx - 2 * u, 79 * v, lab.right(4));
        TextAt(p, cx - 2.5 * u, 84.6 * v, lab.left(2) + QLatin1Char('/') + lab.mid(2, 2));
    }

    if (noForecast) {
        p.setPen(kButtonShadowColor);
        TextAt(p, 55 * u, 71 * v,
               g.HasData != 0 ? QStringLiteral("No Forecast  (only observed river levels)")
                              : QStringLiteral("NO RIVER GAGE DATA"));
    }
    if (in.AgeHours) {
        // The sign of the age is ignored. Up to 30 hours nothing is shown, 31 to 71 gives the
        // caution and 72 or more the outdated notice.
        const int a = std::abs(*in.AgeHours);
        p.setPen(kWarningColor);
        if (a > 30 && a <= 71) {
            SetFont(p, 8, false);
            TextAt(p, 9 * u, 71 * v, QStringLiteral("CAUTION (data 1  to  3 DAYS old)"));
        } else if (a >= 72) {
            SetFont(p, 8, true);
            TextAt(p, 35 * u, 33 * v, QStringLiteral("DATA IS OUTDATED"));
        }
        SetFont(p, 8, false);
    }
    p.setPen(Qt::black);
}

namespace {

void InfoLines(QPainter& p, const QString& title, double titlePoints, const std::vector<QString>& lines)
{
    ClearPicture(p);
    const Units un = PictureUnits();
    const double x = 5 * un.u;
    double y = 5 * un.v;
    p.setPen(Qt::black);
    SetFont(p, titlePoints, true);
    TextAt(p, x, y, title);
    // The title's height is measured before the font changes, so the lines start clear of it
    // whatever its size.
    y += QFontMetricsF(p.font()).height();
    SetFont(p, 8, false);
    const double lineH = QFontMetricsF(p.font()).height();
    for (const QString& l : lines) {
        TextAt(p, x, y, l);
        y += lineH;
    }
}

// Unused entries are filled with blanks rather than left empty, so they have to be trimmed before
// the test.
bool Blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

}  // namespace

void DrawRiverImpacts(QPainter& p, const RiverGageRec& g)
{
    // The leading blank line leaves a gap under the title. Unused slots are skipped, so the
    // remaining texts close up without holes.
    std::vector<QString> lines{QStringLiteral(" ")};
    for (size_t i = 1; i <= 8; ++i)
        if (!Blank(g.Impacts[i]))
            lines.push_back(g.Impacts[i]);
    InfoLines(p, TrimRight(g.LocationName) + QStringLiteral(" (") + g.NWSId + QStringLiteral(")      Impacts"), 10,
              lines);
}

void DrawRiverCrests(QPainter& p, const RiverGageRec& g)
{
    std::vector<QString> lines{QStringLiteral(" ")};
    for (size_t i = 1; i <= 5; ++i)
        if (!Blank(g.Crests[i]))
            lines.push_back(g.Crests[i]);
    // Parts the crests from the low waters; it is added even if either group is empty.
    lines.push_back(QStringLiteral(" "));
    for (size_t i = 1; i <= 5; ++i)
        if (!Blank(g.LowWaters[i]))
            lines.push_back(g.LowWaters[i]);
    InfoLines(p, TrimRight(g.LocationName) + QStringLiteral(" (") + g.NWSId + QStringLiteral(")      Crests  / Lows"),
              12, lines);
}

QString RiverGageImagePath(const QString& appDir, const QString& nwsId)
{
    // A name built from outside text stays a plain name inside maps/.
    static const QRegularExpression kPlainId(QStringLiteral("^[A-Za-z0-9]+$"));
    // An empty identifier fails the pattern as well, so the caller gets an empty path and has to
    // expect it. "ABCD1" leads to maps/ABCD1.jpg.
    if (!kPlainId.match(nwsId).hasMatch())
        return {};
    return ResolveAppPath(appDir, QStringLiteral("maps/") + nwsId + QStringLiteral(".jpg"));
}
