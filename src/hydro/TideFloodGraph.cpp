#include "hydro/TideFloodGraph.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "core/NumberText.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QString Two(int v)
{
    return QStringLiteral("%1").arg(((v % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

QString Pattern00(double v)
{
    return QString::number(v, 'f', 1);
}

// "0.#": one integer digit at least, the point always, the decimal only when not 0.
QString PatternZeroHash(double v)
{
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(1);
    return s;
}

// The 0..100 scale of the picture with y up, and pixel lengths in units.
class Frame {
public:
    Frame(QPainter& p, QSize size) : p_(p), w_(size.width()), h_(size.height()) {}
    QPointF P(double x, double y) const { return QPointF(x * w_ / 100.0, h_ - y * h_ / 100.0); }
    double Px() const { return 100.0 / w_; }
    double Py() const { return 100.0 / h_; }

    void Pen(const QColor& c, int width = 1, Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(c, width, style);
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
    }
    void Line(double x1, double y1, double x2, double y2) { p_.drawLine(P(x1, y1), P(x2, y2)); }
    void Box(double x1, double y1, double x2, double y2, const QBrush& fill)
    {
        p_.setBrush(fill);
        p_.drawRect(QRectF(P(x1, y1), P(x2, y2)).normalized());
        p_.setBrush(Qt::NoBrush);
    }
    void Circle(double x, double y, double rx)
    {
        // A radius in x units; round in pixels.
        const double r = rx * w_ / 100.0;
        p_.setBrush(kWhite);
        p_.drawEllipse(P(x, y), r, r);
        p_.setBrush(Qt::NoBrush);
    }
    void Font(double points, bool bold)
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
        f.setBold(bold);
        p_.setFont(f);
    }
    // Width of s in the font in force, in units of the 0..100 scale.
    double TextWidth(const QString& s) const { return QFontMetricsF(p_.font()).horizontalAdvance(s) * 100.0 / w_; }
    // Text with the top-left corner of its first character at (x, y).
    void Text(double x, double y, const QString& s, const QColor& c = kBlack)
    {
        p_.setPen(c);
        const QFontMetricsF m(p_.font());
        const QPointF at = P(x, y);
        p_.drawText(QPointF(at.x(), at.y() + m.ascent()), s);
    }

private:
    QPainter& p_;
    int w_, h_;
};

// The cutoff symbol anchored at (x, y): a stroke 50 px to the right, one
// 15 px down, a short one 5 px right and up, and the word "wind".
void CutoffSymbol(Frame& f, double x, double y)
{
    const double px = f.Px(), py = f.Py();
    f.Pen(kRed, 2);
    f.Line(x + 50 * px, y, x, y);
    f.Line(x, y, x, y - 15 * py);
    f.Line(x, y - 15 * py, x + 5 * px, y - 10 * py);
    f.Font(8, true);
    f.Text(x + 9 * px, y - 3 * py, QStringLiteral("wind"));
}

}  // namespace

float TidePlusAnomaly(const TideGraphInput& in, int h)
{
    return static_cast<float>(in.HourlyTide[h] + in.Anomaly + h * in.AnomalyChange / 24.0f);
}

TideGraphScale ComputeTideGraphScale(const TideGraphInput& in)
{
    float hi = 0, lo = 10000;
    for (int h = 0; h <= kTidePredictedHours; ++h) {
        const float t = in.HourlyTide[h];
        const float w = TidePlusAnomaly(in, h);
        hi = std::max({hi, t, w});
        lo = std::min({lo, t, w});
    }
    hi = std::max(hi, in.FloodLevel);
    TideGraphScale s;
    s.Hi = hi + 1;
    s.Lo = lo - 1;
    s.S = s.Hi - s.Lo;
    s.B = static_cast<float>(RoundHalfEven(s.Lo));
    return s;
}

QString TideGraphHeaderLine(const TideGraphInput& in)
{
    static const char* const kDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    QString s =
        in.StormName.trimmed() + QStringLiteral(" - Advisory #") + SignedNumText(in.AdvyNumber) + QStringLiteral("  ");
    if (in.LocalTimes && (*in.LocalTimes)[0].isValid()) {
        const QDateTime& t = (*in.LocalTimes)[0];
        s += QLatin1String(kDays[t.date().dayOfWeek() - 1]) + QLatin1Char(' ') + Two(t.date().month()) +
             QLatin1Char('/') + Two(t.date().day()) + QLatin1Char('/') + Two(t.date().year()) + QLatin1Char(' ') +
             Two(t.time().hour()) + QLatin1Char(' ');
    }
    if (in.TZLabels && in.DisplayHour >= 0 && in.DisplayHour < 121)
        s += (*in.TZLabels)[in.DisplayHour];
    return s;
}

QString TideAnomalySettingText(float anomaly, float change)
{
    return QStringLiteral("Tidal Anomaly Setting =") + SignedNumText(anomaly) + QStringLiteral(" Feet") +
           QStringLiteral("  / 24 Hr Change ") + PatternZeroHash(change) + QStringLiteral(" Ft/24hrs");
}

QString PlotTidalGraph(QPainter& painter, QSize size, const TideGraphInput& in)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Frame f(painter, size);
    const double px = f.Px(), py = f.Py();
    const int N = std::clamp(in.SpanHours, 1, kTidePredictedHours);
    const int A = in.HasArrival ? in.Arrive34Hour : kTidePredictedHours + 1;
    const int M = std::clamp(std::min(N, A), 0, kTidePredictedHours);
    auto X = [N](double h) { return 8 + h * 84.0 / N; };

    // Background and plot box.
    painter.fillRect(QRect(QPoint(0, 0), size), kWhite);
    f.Pen(kBlack);
    f.Box(8, 22, 92, 85, kWhite);

    // Six-hour lines, hour ticks and the five level bands.
    f.Pen(kBlack, 1, Qt::DotLine);
    for (int h = 6; h <= N - 6; h += 6)
        f.Line(X(h), 22, X(h), 85);
    f.Pen(kBlack);
    for (int h = 1; h <= N - 1; ++h)
        f.Line(X(h), 22, X(h), 22 + 10 * py);
    for (int k = 1; k <= 4; ++k)
        f.Line(8, 22 + k * 63.0 / 5, 92, 22 + k * 63.0 / 5);

    // Title, location and header lines.
    f.Font(10, true);
    f.Text(8, 85 + 36 * py,
           QStringLiteral("PRE-34knot / 39mph (Sustained Wind)   Tidal Flooding Estimate for Evacuation Routes"));
    f.Text(8, 85 + 18 * py,
           in.State + QStringLiteral("  ") + in.County + QStringLiteral("    ") + in.Location +
               QStringLiteral("   ( Roadbed ") + SignedNumText(in.FloodLevel) + QStringLiteral(" Ft M.S.L.)"),
           kBlue);
    const QString header = TideGraphHeaderLine(in);
    f.Text(8, 85 + 52.2 * py, header);

    if (!in.HasTideLocation) {
        f.Font(10, true);
        f.Text(40, 56, QStringLiteral("no tide location"), kRed);
        f.Font(8, false);
        painter.restore();
        return header;
    }

    // Time labels every six hours.
    f.Font(8, false);
    for (int h = 0; h <= N; h += 6) {
        if (!in.LocalTimes || !in.TZLabels)
            break;
        const QDateTime& t = (*in.LocalTimes)[h];
        if (!t.isValid())
            continue;
        f.Text(X(h) - 11 * px, 22 - 1 * py, Two(t.date().month()) + QLatin1Char('/') + Two(t.date().day()));
        f.Text(X(h) - 11 * px, 22 - 12 * py, Two(t.time().hour()) + (*in.TZLabels)[h]);
    }

    // Level axis.
    const TideGraphScale sc = ComputeTideGraphScale(in);
    for (int k = 1; k <= 4; ++k)
        f.Text(8 - 24 * px, 22 + k * 63.0 / 5 + 6 * py, Pattern00(sc.B + k * sc.S / 5));
    f.Text(8 - 29 * px, 85 - 10 * py, QStringLiteral("Feet"));
    f.Text(8 - 27 * px, 85 - 23 * py, QStringLiteral("MSL"));

    // Roadbed band and its pointer.
    const double yF = sc.Y(in.FloodLevel);
    f.Pen(kBlack);
    f.Box(8, yF, 92, sc.Y(in.FloodLevel - 0.3), QBrush(kWhite));
    f.Box(8, yF, 92, sc.Y(in.FloodLevel - 0.3), QBrush(kBlack, Qt::BDiagPattern));
    f.Line(92 + 5 * px, 85 + 10 * py, 92 + 20 * px, 85 + 10 * py);
    f.Line(92 + 20 * px, 85 + 10 * py, 92 + 20 * px, yF);
    f.Line(92 + 20 * px, yF, 92 + 5 * px, yF);
    f.Line(92 + 5 * px, yF, 92 + 10 * px, yF + 5 * py);
    f.Line(92 + 5 * px, yF, 92 + 10 * px, yF - 5 * py);

    // Astronomical tide.
    f.Pen(kBlack, 1, Qt::DotLine);
    for (int h = 1; h <= N; ++h)
        f.Line(X(h - 1), sc.Y(in.HourlyTide[h - 1]), X(h), sc.Y(in.HourlyTide[h]));
    f.Pen(kBlack);
    for (int h = 0; h <= N; ++h)
        f.Circle(X(h), sc.Y(in.HourlyTide[h]), 0.3);

    // Tide plus anomaly to the cutoff, hatched above the roadbed.
    for (int h = 1; h <= M; ++h) {
        const double x0 = X(h - 1), y0 = sc.Y(TidePlusAnomaly(in, h - 1));
        const double x1 = X(h), y1 = sc.Y(TidePlusAnomaly(in, h));
        f.Pen(kBlue, 2);
        f.Line(x0, y0, x1, y1);
        f.Pen(kBlue, 1);
        const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        if (ym > yF)
            f.Line(xm, ym, xm, yF);
        if (TidePlusAnomaly(in, h) > in.FloodLevel)
            f.Line(x1, y1, x1, yF);
    }
    if (M == 0) {
        // Only the starting point of the curve.
        f.Pen(kBlue, 2);
        f.Line(X(0), sc.Y(TidePlusAnomaly(in, 0)), X(0), sc.Y(TidePlusAnomaly(in, 0)));
    }

    // White ground of the anomaly text.
    painter.fillRect(QRectF(f.P(92 - 400 * px, 22 + 25 * py), f.P(92 - 250 * px, 22 + 10 * py)).normalized(), kWhite);

    // Legend.
    f.Pen(kBlue, 2);
    f.Line(8 + 325 * px, 22 - 38 * py, 8 + 375 * px, 22 - 38 * py);
    f.Font(8, false);
    f.Text(8 + 385 * px, 22 - 32 * py, QStringLiteral("Astronomical Tide + Tidal Anomaly"));
    f.Pen(kBlack, 1, Qt::DotLine);
    f.Line(8 + 75 * px, 22 - 38 * py, 8 + 125 * px, 22 - 38 * py);
    f.Pen(kBlack);
    f.Circle(8 + 75 * px, 22 - 38 * py, 0.3);
    f.Circle(8 + 125 * px, 22 - 38 * py, 0.3);
    f.Text(8 + 135 * px, 22 - 32 * py, QStringLiteral("Astronomical Tide Prediction"));
    // The cutoff's key: its symbol stands just left of its two lines, and
    // both after the flooding key's lines. The offsets are pixels while the
    // columns are shares of the width, so in a picture wider than drawn (a
    // larger desktop font grows the window) the symbol would otherwise land
    // on its own text.
    const QString problems = QStringLiteral("Evacuation PROBLEMS possible - due to Tidal Flooding *");
    const QString adjust = QStringLiteral("(* Adjustments may be needed to Evacuation timing)");
    f.Text(8 + 35 * px, 22 - 54 * py, problems);
    f.Text(8 + 35 * px, 22 - 68 * py, adjust);
    constexpr double kSymbolWidthPx = 50, kSymbolGapPx = 4, kColumnGapPx = 8;
    const double problemsEnd = 8 + 35 * px + std::max(f.TextWidth(problems), f.TextWidth(adjust));
    const double cutoffText = std::max(8 + 382 * px, problemsEnd + (kColumnGapPx + kSymbolWidthPx + kSymbolGapPx) * px);
    f.Text(cutoffText, 22 - 54 * py, QStringLiteral("Evacuation CUTOFF result of >39mph (sustained) Wind"));
    f.Text(cutoffText, 22 - 68 * py, QStringLiteral("After this point see SLOSH model for storm surges"));
    CutoffSymbol(f, cutoffText - (kSymbolWidthPx + kSymbolGapPx) * px, 22 - 60 * py);
    f.Pen(kBlue, 2);
    f.Box(8 + 24 * px, 22 - 60 * py, 8 - 26 * px, 22 - 75 * py, QBrush(kBlue, Qt::VerPattern));

    // The cutoff in the plot.
    if (A <= N) {
        CutoffSymbol(f, X(A), 85 - 5 * py);
        f.Pen(kRed, 1);
        f.Line(X(A), 85 - 5 * py, X(A), 22);
    }

    if (!in.HasArrival) {
        f.Font(8, true);
        f.Text(92 - 120 * px, 85 - 6 * py, QStringLiteral("no arrival"), kRed);
    }

    f.Font(8, false);
    f.Text(92 - 450 * px, 22 + 25 * py, TideAnomalySettingText(in.Anomaly, in.AnomalyChange));
    painter.restore();
    return header;
}
