/*
 * Draws the tide graph of the picked gage and fills the texts that show the values at the time
 * cursor. The harmonic prediction is first shifted to the level of the gage's own predicted
 * series; the level range then fixes the axis, and the curves, captions and cursor are placed with
 * it. Positions are hundredths of the picture's width and height, so one layout serves any size.
 * TideState and NOAATideBrowserState carry the last gage, the closest-approach hour and the cursor
 * from one drawing to the next.
 */
#include "hydro/NOAATideGraph.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "hydro/TidePrediction.h"
#include "track/ClosestApproach.h"
#include "track/TrackState.h"

namespace {

// The graph box in hundredths of the picture: 85 wide and 62 high. Grid, axis and hour positions
// are all derived from these four numbers.
constexpr double kLeft = 7, kTop = 16, kRight = 92, kBottom = 78;
const QColor kGridColor(212, 208, 200);    // the scroll-bar colour of the classic scheme
const QColor kShadowColor(128, 128, 128);  // the button-shadow colour

// Maps hundredths of the picture to pixels. Lines and fonts do not scale with it: pens are 1 wide
// and fonts have a fixed pixel size.
class Canvas {
public:
    Canvas(QPainter& p, QSize s) : p_(p), w_(s.width() / 100.0), h_(s.height() / 100.0) {}
    QPointF P(double x, double y) const { return QPointF(x * w_, y * h_); }
    void Pen(const QColor& c) { p_.setPen(QPen(c, 1)); }
    void Line(double x1, double y1, double x2, double y2) { p_.drawLine(P(x1, y1), P(x2, y2)); }
    // A hollow circle; radius in hundredths of the height.
    void Circle(double x, double y, double ry, const QColor& c)
    {
        p_.setPen(QPen(c, 1));
        p_.setBrush(Qt::NoBrush);
        // Both radii use the height scale, so the mark stays round in a picture that is not
        // square.
        p_.drawEllipse(P(x, y), ry * h_, ry * h_);
    }
    void Font(double points, bool bold)
    {
        QFont f(QStringLiteral("Liberation Sans"));
        // Points are converted at 96 dots per inch whatever the device: 8 points become 11 pixels,
        // 10 points become 13.
        f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
        f.setBold(bold);
        p_.setFont(f);
    }
    // Width of s in the font in force, in hundredths of the width.
    double TextWidth(const QString& s) const { return QFontMetricsF(p_.font()).horizontalAdvance(s) / w_; }
    void Text(double x, double y, const QString& s, const QColor& c = Qt::black)
    {
        p_.setPen(c);
        const QFontMetricsF m(p_.font());
        const QPointF at = P(x, y);
        // Callers give the top of the text, while drawText wants the baseline, hence the ascent.
        p_.drawText(QPointF(at.x(), at.y() + m.ascent()), s);
    }

private:
    QPainter& p_;
    double w_, h_;
};

// Reads "MM/DD/YYYY HH" by column and gives an invalid time for a bad date. The hour is taken from
// the last two characters, so trailing blanks must be trimmed before the call.
QDateTime SeriesStartTime(const QString& s)
{
    bool okM = false, okD = false, okY = false;
    const QDate d(s.mid(6, 4).toInt(&okY), s.mid(0, 2).toInt(&okM), s.mid(3, 2).toInt(&okD));
    if (!okM || !okD || !okY || !d.isValid())
        return {};
    return QDateTime(d, QTime(0, 0), Qt::UTC).addSecs(3600LL * static_cast<int>(LegacyVal(s.right(2))));
}

// Cuts "082506 E" to "08/25"; callers take the rest, "06 E", with right(4). Both depend on the
// fixed 8-character label.
QString LabelDate(const QString& label)
{
    return label.left(2) + QLatin1Char('/') + label.mid(2, 2);
}

}  // namespace

// Picks the step between grid lines for a level range r. Each rung's step is a fifth of its limit,
// so the five rows of the box cover the range: 4.2 falls in the 4.5 rung and gets 0.9. Ranges
// above 40 get 9.
float NOAAScaleLadder(float r)
{
    struct Rung {
        float upTo, step;
    };
    static constexpr Rung kRungs[] = {{1, 0.2f}, {1.5f, 0.3f}, {2, 0.4f}, {2.5f, 0.5f}, {3, 0.6f}, {3.5f, 0.7f},
                                      {4, 0.8f}, {4.5f, 0.9f}, {5, 1.0f}, {5.5f, 1.1f}, {6, 1.2f}, {7, 1.4f},
                                      {8, 1.6f}, {9, 1.8f},    {10, 2},   {15, 3},      {20, 4},   {25, 5},
                                      {30, 6},   {35, 7},      {40, 8}};
    for (const Rung& k : kRungs)
        if (r <= k.upTo)
            return k.step;
    return 9;
}

// Writes a number without the zero before the point: 0.5 gives ".5". Unless forced, trailing zeros
// are dropped but the point stays, so 3.0 gives "3." and a value that rounds to zero gives just
// ".".
QString NOAAHashPattern(double v, int decimals, bool forced)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(v) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString frac = point < 0 ? QString() : digits.mid(point + 1);
    if (whole == QLatin1String("0"))
        whole.clear();
    if (!forced)
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    // The sign is decided after rounding, so -0.04 with one decimal does not show as a negative
    // zero.
    const bool negative = v < 0 && rounded != 0;
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + frac;
}

// Returns false when nothing could be drawn or the drawing was broken off; the value texts are set
// only at the very end, so they keep their old content then.
bool DoNOAATideGraph(QPainter& painter, QSize size, NOAATideGraphInputs in, NOAATideBrowserState& st,
                     NOAATideValueTexts& texts, Reporter& reporter)
{
    TideState& t = in.tides;
    const int g = t.SelNOAAGage;
    // Reports and returns false, so a caller can return its result directly. It does not restore
    // the painter: after the save below, that must be done before calling it.
    auto fail = [&](int n, const QString& description) {
        reporter.Message(FormatGageError(n, description, QStringLiteral("DoNOAATideGraph")), MsgIcon::Critical);
        return false;
    };
    // No gage picked (0: nothing was drawn before a gage without data sent
    // the pick back) or a pick beyond the list: nothing to draw, and nothing
    // the user could act on to say.
    if (g < 1 || g >= static_cast<int>(t.NOAATideGages.size()))
        return false;
    if (g >= static_cast<int>(t.NOAATideData.size()) || LegacyVal(t.NOAATideData[g].GageId) == 0) {
        reporter.Message(QStringLiteral(" No Current NOAA Data found for gage \n") +
                         t.NOAATideGages[g].GageName.leftJustified(50));
        // The pick goes back to the gage drawn last, so the selection again matches the graph the
        // user saw.
        t.SelNOAAGage = t.LastGraphGage;
        return false;
    }
    const NOAATideDataRec& d = t.NOAATideData[g];
    const NOAATideGageRec& gage = t.NOAATideGages[g];

    // Times: the age counts hour boundaries from the last observation hour to
    // the UTC clock; the stamp carries its own year.
    const QString S = TrimRight(d.SeriesStart);
    const QDateTime start = SeriesStartTime(S);
    if (!start.isValid())
        return fail(13, QStringLiteral("Type mismatch"));
    // The series holds hours 0 to 48 from its stamp, so this is its last hour, whether or not a
    // level was observed then.
    const QDateTime last = start.addSecs(48 * 3600);
    const QDateTime nowUtc = in.utcNow.toUTC();
    const QDateTime nowHour(nowUtc.date(), QTime(nowUtc.time().hour(), 0), Qt::UTC);
    // The clock is cut to the full hour first: with a last hour of 06 and a clock at 11:40 the age
    // is 5. It is negative when the clock is behind the series.
    const int64_t age = last.secsTo(nowHour) / 3600;

    // From here on each exit must restore the painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    Canvas c(painter, size);

    st.LatestObs = 0;
    // Searches backwards for the newest hour with a level; when all are missing the index stays 0.
    for (int i = 48; i >= 0; --i)
        if (d.ObsLevel[i] != kNOAAMissing) {
            st.LatestObs = i;
            break;
        }

    // Must be taken before LastGraphGage is overwritten further down, or no gage would count as
    // new.
    const bool newGage = t.LastGraphGage != g;
    // The closest approach is worked out again only for another gage or, when a key is supplied,
    // another advisory. Moving the cursor or changing the scale reuses the stored offset.
    if (newGage || (in.markKey && *in.markKey != in.advisoryKey)) {
        // The county nearest the gage by any of its reference points; the
        // closest approach of the advisory shown.
        float best = 10000;
        int nearest = -1;
        for (size_t k = 0; k < in.counties.size(); ++k)
            for (int p = 0; p < 5; ++p) {
                // Distance is the sum of both differences in degrees, and the strict comparison
                // keeps the first county on a tie.
                const float dd = std::fabs(in.counties[k].RefLon[p] - gage.GageLon) +
                                 std::fabs(in.counties[k].RefLat[p] - gage.GageLat);
                if (dd < best) {
                    best = dd;
                    nearest = static_cast<int>(k);
                }
            }
        // 169 is one past the last hour of the graph and means that there is no arrow; it stays
        // when no county, track or valid hour is found.
        t.CPAOffset = 169;
        if (nearest >= 0 && in.track.HasTrack &&
            ComputeClosestApch(in.track, in.counties, nearest, in.fiveDayMode, &reporter)) {
            const int h = in.counties[nearest].ClosestApchHour;
            // The offset counts hours from the start of the series, the same index the curves use:
            // an approach 3 days and 12 hours after the start gives 84.
            if (h >= 0 && h < 120 && in.time.HourlyUTCTime[h].isValid())
                t.CPAOffset = static_cast<int32_t>(start.secsTo(in.time.HourlyUTCTime[h]) / 3600);
        }
        if (in.markKey)
            *in.markKey = in.advisoryKey;
        if (newGage)
            st.TimeCursor = -1;
    }

    // Thirteen columns and five rows; the axis step and the hour width below are built on the same
    // two counts.
    const double colWidth = (kRight - kLeft) / 13;
    const double rowHeight = (kBottom - kTop) / 5;
    c.Pen(kGridColor);
    for (int k = 1; k <= 12; ++k)
        c.Line(kLeft + k * colWidth, kTop, kLeft + k * colWidth, kBottom);
    for (int k = 1; k <= 4; ++k)
        c.Line(kLeft, kTop + k * rowHeight, kRight, kTop + k * rowHeight);

    t.LastGraphGage = static_cast<int16_t>(g);
    // Fills the labels first and then the harmonic prediction, and stops at the first failure;
    // GetGageTimes also refreshes the offsets in in.time. The year passed here has no effect for a
    // tide stamp, which carries its own.
    if (!GetGageTimes(S, GageStampKind::NOAATide, in.timeZoneCode, in.userTZOffset, in.userTZLabel,
                      nowUtc.date().year(), in.time, st.Labels, reporter) ||
        !ComputeNOAATides(t, g, S, st.PredictedTide, reporter)) {
        painter.restore();
        return false;
    }

    // The harmonic prediction onto the gage's MLLW datum.
    double sum = 0;
    int n = 0;
    for (int i = 1; i <= 48; ++i)
        if (d.PredLevel[i] > -10) {
            sum += d.PredLevel[i] - st.PredictedTide[i];
            ++n;
        }
    // Without a single usable hour there is no datum to shift to, so the drawing ends with the
    // division error.
    if (n == 0) {
        painter.restore();
        return fail(11, QStringLiteral("Division by zero"));
    }
    const float mean = static_cast<float>(sum / n);
    // The shift goes to all hours, including those after hour 48 for which the gage has no series
    // of its own.
    for (float& v : st.PredictedTide)
        v = static_cast<float>(v + mean);

    c.Font(10, true);
    const QString title = TrimRight(gage.GageName) + QStringLiteral("    (") + gage.GageState + QLatin1Char(')');
    c.Text(13, 1, title);
    if (d.Sample) {
        // Stand-in levels say so on the picture, which is also what prints:
        // on the title line, after the title and ending over the graph box's
        // right edge (the MSL caption stands beyond it); beside a long gage
        // name only the two words fit.
        const double titleEnd = 13 + c.TextWidth(title) + 2;
        c.Font(8, true);
        QString note = QStringLiteral("SAMPLE DATA - observed = predicted tide");
        if (titleEnd + c.TextWidth(note) > kRight)
            note = QStringLiteral("SAMPLE DATA");
        // The note ends at the box's right edge, but never starts before the end of the title.
        c.Text(std::max(kRight - c.TextWidth(note), titleEnd), 2, note, QColor(255, 0, 0));
    }
    c.Font(8, false);
    const float latest = d.ObsLevel[st.LatestObs];
    c.Text(8, 9,
           QStringLiteral("LATEST =  ") + SignedNumText(latest) + QStringLiteral(" ft Mean Lower Low Water (MLLW)"));
    c.Text(93, 7, QStringLiteral("feet"));
    c.Text(1.5, 7, QStringLiteral("feet"));
    c.Text(1.5, 2, QStringLiteral("MLLW"));
    c.Text(93, 2, QStringLiteral("MSL"));
    c.Pen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(c.P(kLeft, kTop), c.P(kRight, kBottom)));
    const QString legend = QStringLiteral(
        "Observed Tide                         Predicted Tide                          Time of "
        "Closest Approach of Storm (if within Time Frame)");
    c.Text(2, 90.7, legend);
    for (int k = 1; k <= 4; ++k)
        c.Circle(13 + 1.7 * k, 94, 1, QColor(0, 0, 255));
    c.Pen(Qt::black);
    c.Line(37, 94, 43, 94);
    // The closest-approach arrow follows its text, never over it.
    const double arrow = std::max(93.0, 2 + c.TextWidth(legend) + 1.5);
    c.Pen(QColor(255, 0, 0));
    c.Line(arrow, 87, arrow, 96);
    c.Line(arrow, 96, arrow - 0.5, 93);
    c.Line(arrow, 96, arrow + 0.5, 93);

    // Level range of the observed, predicted and extended series.
    float lo = 10000, hi = -1000;
    // Widens a range by one level. Missing values are left out altogether, and levels of -10 or
    // less cannot lower the minimum.
    auto take = [&](float v, float& mn, float& mx) {
        if (v < -90)
            return;
        if (v > -10 && v < mn)
            mn = v;
        if (v > mx)
            mx = v;
    };
    for (int i = 1; i <= 48; ++i) {
        take(d.ObsLevel[i], lo, hi);
        take(d.PredLevel[i], lo, hi);
    }
    // Up to hour 48 the gage's own prediction is drawn, so the harmonic one widens the axis range
    // only from hour 49 on.
    for (int i = 49; i <= 168; ++i)
        take(st.PredictedTide[i], lo, hi);
    float pMin = 10000, pMax = 0;
    // A second range, over the whole harmonic curve, serves the mean sea level alone. It is the
    // middle between highest and lowest: 5.0 and 1.0 give 3.0 feet above MLLW.
    for (int i = 0; i <= 168; ++i)
        take(st.PredictedTide[i], pMin, pMax);
    const float msl = pMax - (pMax - pMin) / 2;

    const QString& latestLabel = st.Labels.ObsHourLabels[st.LatestObs];
    c.Text(52, 9,
           NOAAHashPattern(latest - msl, 1, false) + QStringLiteral(" ft Mean Sea Level (MSL)") +
               QStringLiteral("   AT ") + LabelDate(latestLabel) + QStringLiteral("  ") + latestLabel.right(4));

    // With levels from -0.4 to 4.0 the ladder gives 0.9; at a factor of 1 the axis runs 2.5 steps
    // to each side of the middle 1.8, from -0.45 to 4.05.
    st.ScaleStep = static_cast<float>(st.ScaleFactor * NOAAScaleLadder(hi - lo));
    const float middle = (hi + lo) / 2;
    const float axisBottom = middle - 2.5f * st.ScaleStep;
    const float axisTop = axisBottom + 5 * st.ScaleStep;
    for (int k = 0; k <= 4; ++k) {
        // Both captions of a row belong to the same grid line: left above MLLW, right the same
        // level less the mean sea level. The bottom edge has no caption.
        c.Text(1.5, kTop + k * rowHeight - 3, NOAAHashPattern(axisTop - k * st.ScaleStep, 1, true));
        c.Text(93, kTop + k * rowHeight - 3, NOAAHashPattern(axisTop - msl - k * st.ScaleStep, 1, true));
    }
    const double yScale = (kBottom - kTop) / (axisTop - axisBottom);
    // TimeFrameStep is the number of hours in a column: a step of 6 shows 78 hours, each about
    // 1.09 wide.
    const int frame = 13 * st.TimeFrameStep;
    st.HourWidth = static_cast<float>((kRight - kLeft) / frame);
    // Hour i is drawn one hour width further right than i alone would put it. At a step of 6, hour
    // 5 therefore falls on the first grid line and hour 77, the last of the frame, on the right
    // edge.
    auto X = [&](int i) { return kLeft + (i + 1) * st.HourWidth; };
    auto Y = [&](float v) { return kBottom - (v - axisBottom) * yScale; };

    for (int i = 0; i <= 48; ++i)
        if (d.ObsLevel[i] > -10)
            c.Circle(X(i), Y(d.ObsLevel[i]), 0.7, QColor(0, 0, 255));
    c.Pen(Qt::black);
    QPointF lastEnd;
    bool haveEnd = false;
    for (int i = 1; i <= 48; ++i)
        if (d.PredLevel[i - 1] > -10 && d.PredLevel[i] > -10) {
            c.Line(X(i - 1), Y(d.PredLevel[i - 1]), X(i), Y(d.PredLevel[i]));
            lastEnd = QPointF(X(i), Y(d.PredLevel[i]));
            haveEnd = true;
        }
    // Stops at the end of the frame or of the 168 predicted hours, whichever comes first.
    for (int i = 49; i <= frame - 1 && i <= 168; ++i)
        if (st.PredictedTide[i - 1] > -10 && st.PredictedTide[i] > -10) {
            // The first extended hour joins the end of the gage's own series.
            const QPointF from = (i == 49 && haveEnd) ? lastEnd : QPointF(X(i - 1), Y(st.PredictedTide[i - 1]));
            c.Line(from.x(), from.y(), X(i), Y(st.PredictedTide[i]));
        }

    // The arrow is drawn only after the observed two days and inside the frame shown; the stored
    // 169 fails the second test.
    if (t.CPAOffset > 48 && t.CPAOffset < 169 && t.CPAOffset < frame) {
        const double x = X(t.CPAOffset);
        c.Pen(QColor(255, 0, 0));
        c.Line(x, kTop, x, kTop + 9);
        c.Line(x, kTop + 9, x - 0.5, kTop + 6);
        c.Line(x, kTop + 9, x + 0.5, kTop + 6);
        for (int a = 15; a <= 55; a += 10)
            c.Line(x, kTop + a, x, kTop + a + 4);
    }

    for (int k = 1; k <= 12; ++k) {
        // The hour that X places on grid line k. The index is capped because a step of 15 or more
        // would pass the last label, 168.
        const int i = k * st.TimeFrameStep - 1;
        const QString& label = st.Labels.FcstHourLabels[std::min(i, 168)];
        c.Text(kLeft + k * colWidth - 2, kBottom + 1, label.right(4), kShadowColor);
        c.Text(kLeft + k * colWidth - 2.5, kBottom + 6.6, LabelDate(label), kShadowColor);
    }

    // Up to 30 hours of age nothing is said, from 31 to 71 the milder note appears, and from 72 on
    // the bold one. The absolute value treats a series ahead of the clock alike.
    const int64_t a = std::llabs(age);
    if (a >= 31 && a < 72) {
        c.Text(9, 20, QStringLiteral("Observed Tides are 1 to 3 days old)"), QColor(255, 0, 0));
    } else if (a >= 72) {
        c.Font(8, true);
        c.Text(35, 20, QStringLiteral("Observed Tide Values are OLD"), QColor(255, 0, 0));
        c.Font(8, false);
    }

    if (st.TimeCursor < 0)
        st.TimeCursor = st.LatestObs;
    // A cursor left over from a wider time frame is pulled back to the last hour shown.
    if (st.TimeCursor > frame - 1)
        st.TimeCursor = frame - 1;
    c.Pen(QColor(0, 255, 0));
    c.Line(X(st.LatestObs), kBottom - 5, X(st.LatestObs), kBottom);
    c.Line(X(st.LatestObs), kTop + 5, X(st.LatestObs), kTop);
    c.Pen(Qt::white);
    c.Line(X(st.TimeCursor), kBottom, X(st.TimeCursor), kTop);
    c.Pen(kShadowColor);
    c.Line(X(st.TimeCursor), kBottom, X(st.TimeCursor), kTop);

    // A wide frame can let the cursor pass hour 168, where the prediction and the labels end, so
    // the index is limited separately from the drawn line.
    const int cur = std::clamp(st.TimeCursor, 0, 168);
    const QString na = QStringLiteral(" N/A");
    const QString missing = QStringLiteral(" -99.99");
    if (cur <= 48) {
        texts.Obs = QLatin1Char(' ') + SignedNumText(d.ObsLevel[cur]);
        texts.Predicted = QLatin1Char(' ') + SignedNumText(d.PredLevel[cur]);
        const float residual = static_cast<float>(d.ObsLevel[cur] - d.PredLevel[cur]);
        texts.Residual = QStringLiteral("  ") + NOAAHashPattern(residual, 2, false);
        // The comparison is on the finished text with its leading blank, so that blank and the one
        // in the marker have to stay alike.
        if (texts.Obs == missing)
            texts.Obs = na;
        if (texts.Predicted == missing)
            texts.Predicted = na;
        if (LegacyVal(texts.Residual) < -10)
            texts.Residual = na;
        const QString& l = st.Labels.ObsHourLabels[cur];
        texts.Time = LabelDate(l) + QStringLiteral("  ") + l.right(4);
    } else {
        // After hour 48 there is no observation to show or to compare with, so the predicted value
        // comes from the shifted harmonic curve and the time from the forecast labels.
        texts.Obs = na;
        texts.Predicted = QLatin1Char(' ') + NOAAHashPattern(st.PredictedTide[cur], 2, false);
        if (texts.Predicted == missing)
            texts.Predicted = na;
        texts.Residual = na;
        const QString& l = st.Labels.FcstHourLabels[cur];
        texts.Time = LabelDate(l) + QStringLiteral("  ") + l.right(4);
    }
    painter.restore();
    return true;
}
