/*
 * Keeps the user's map texts in an AnnotationStore and prints them on the map canvas. Adding,
 * moving and removing edit the store through one conversion from a clicked point to an anchor, and
 * drawing and the nearest search turn anchors back into map points for the extent in force.
 * AnnotOn and AnnotationCount in PlotState are shared with the rest of the plot, so a change in
 * the number of items must be followed by SyncCount. Drawing reads the store afresh each time and
 * changes nothing in it.
 */
#include "plot/AnnotationsLayer.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapColor.h"
#include "core/Reporter.h"
#include "plot/PlotState.h"

AnnotationMetrics AnnotationMetricsFor(int size)
{
    if (size == 8)
        return {50, 15};
    if (size == 10)
        return {30, 20};
    return {20, 25};
}

std::vector<QString> SplitAnnotationLines(const QString& text, int width)
{
    std::vector<QString> lines;
    const int n = static_cast<int>(text.size());
    int s = 0;
    int j = 0;
    while (s < n && j < n) {
        const QChar ch = text[j];
        // The test is "more than width", so with width 50 a blank at offset 50 stays in the line
        // and one at offset 51 breaks it. A long word can therefore run well past the width.
        if (j - s > width && ch == ' ') {
            lines.push_back(text.mid(s, j - s));
            s = j = j + 1;
            continue;
        }
        // Two line ends in a row push an empty string, which keeps the blank line between
        // paragraphs.
        if (ch == QChar(13) || ch == QChar(10)) {
            lines.push_back(text.mid(s, j - s));
            int next = j + 1;
            if (ch == QChar(13) && next < n && text[next] == QChar(10))
                ++next;
            s = j = next;
            continue;
        }
        if (j == n - 1) {
            lines.push_back(text.mid(s, j - s + 1));
            break;
        }
        ++j;
    }
    return lines;
}

QPointF AnnotationAnchorPoint(const AnnotationRec& a, const MapExtent& e)
{
    if (a.AnchorMode == 1)
        return QPointF(a.AnchorX, a.AnchorY);
    return QPointF(a.AnchorX * SpanLonDeg(e) + e.RightLon, a.AnchorY * SpanLatDeg(e) + e.BottomLat);
}

QPointF AnnotationDrawOrigin(const AnnotationRec& a, const MapExtent& e)
{
    if (a.AnchorMode == 1)
        return QPointF(a.AnchorX, a.AnchorY);
    // The limits go on a copy, so the stored fractions stay as placed. With a bottom edge of 20
    // and a span of 20 degrees, a stored AnchorY of 0.1 is held to 0.35 and drawn at latitude 27.
    AnnotationRec held = a;
    held.AnchorX = std::clamp(a.AnchorX, 0.3f, 0.97f);
    held.AnchorY = std::clamp(a.AnchorY, 0.35f, 0.97f);
    return AnnotationAnchorPoint(held, e);
}

namespace {

// The inverse of AnnotationAnchorPoint: with the right edge at 75 and a span of 20 degrees,
// longitude 85 is stored as 0.5. A span of zero stores 0 instead of dividing by it.
void AnchorAt(AnnotationRec& a, float lat, float lon, const MapExtent& e)
{
    if (a.AnchorMode == 1) {
        a.AnchorY = lat;
        a.AnchorX = lon;
        return;
    }
    const double sx = SpanLonDeg(e), sy = SpanLatDeg(e);
    a.AnchorX = sx != 0 ? static_cast<float>((lon - e.RightLon) / sx) : 0;
    a.AnchorY = sy != 0 ? static_cast<float>((lat - e.BottomLat) / sy) : 0;
}

void SyncCount(const AnnotationStore& store, PlotState& flags)
{
    flags.AnnotationCount = static_cast<int16_t>(store.Items.size());
}

}  // namespace

bool AddAnnotation(AnnotationStore& store, PlotState& flags, const QString& text, float lat, float lon,
                   const MapExtent& extent, Reporter& reporter)
{
    // The trimmed copy serves only the test for blanks; the text is stored as typed, outer blanks
    // included.
    QString trimmed = text;
    while (trimmed.startsWith(' '))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(' '))
        trimmed.chop(1);
    if (trimmed.isEmpty()) {
        flags.AnnotOn = 0;
        return false;
    }
    flags.AnnotOn = -1;
    AnnotationRec a;
    // AnchorMode has to be set before AnchorAt, which reads it to choose between degrees and
    // fractions. A placement still at 0 counts as 1.
    a.AnchorMode = store.AnnotPlacement == 2 ? 2 : 1;
    AnchorAt(a, lat, lon, extent);
    a.AnnotationText = text;
    a.TextColor = store.AnnotColor;
    a.TextSize = store.AnnotSize;
    a.TextBold = store.AnnotBold;
    store.AnnotText = text;
    if (static_cast<int>(store.Items.size()) >= kMaxAnnotations) {
        reporter.Message(QStringLiteral("Max custom annotations allowed is ") +
                         QStringLiteral(" %1").arg(kMaxAnnotations));
        store.Items.back() = a;
    } else {
        store.Items.push_back(a);
    }
    SyncCount(store, flags);
    return true;
}

int NearestAnnotation(const AnnotationStore& store, float lat, float lon, const MapExtent& extent)
{
    int best = -1;
    // Starts above any distance in degrees that two map points can have, so the first item
    // normally becomes the best so far.
    double bestD = 10000;
    for (int i = 0; i < static_cast<int>(store.Items.size()); ++i) {
        const QPointF p = AnnotationAnchorPoint(store.Items[i], extent);
        const double d = std::abs(lat - p.y()) + std::abs(lon - p.x());
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

bool MoveNearestAnnotation(AnnotationStore& store, float lat, float lon, const MapExtent& extent)
{
    const int i = NearestAnnotation(store, lat, lon, extent);
    if (i < 0)
        return false;
    // The item keeps its AnchorMode, so a screen-placed text gets new fractions of the current
    // extent.
    AnchorAt(store.Items[i], lat, lon, extent);
    return true;
}

bool RemoveNearestAnnotation(AnnotationStore& store, PlotState& flags, float lat, float lon, const MapExtent& extent)
{
    const int i = NearestAnnotation(store, lat, lon, extent);
    if (i < 0)
        return false;
    store.Items.erase(store.Items.begin() + i);
    SyncCount(store, flags);
    return true;
}

void ClearAllAnnotations(AnnotationStore& store, PlotState& flags)
{
    // Only the items go; the dialog settings in the store remain for the next text.
    flags.AnnotOn = 0;
    store.Items.clear();
    SyncCount(store, flags);
}

void ToggleAnnotations(PlotState& flags)
{
    flags.AnnotOn = flags.AnnotOn == -1 ? 0 : -1;
}

bool AnnotationsLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.plot.AnnotOn != 0;
}

void AnnotationsLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    // The line step below divides by this scale.
    if (t.PixPerDegY() == 0)
        return;
    for (const AnnotationRec& a : ctx.view.plot.Annotations.Items) {
        const AnnotationMetrics m = AnnotationMetricsFor(a.TextSize);
        const QPointF origin = AnnotationDrawOrigin(a, t.Extent());
        const std::vector<QString> lines = SplitAnnotationLines(a.AnnotationText, m.Width);
        for (size_t k = 0; k < lines.size(); ++k) {
            c.SetFontSize(a.TextSize > 0 ? a.TextSize : 8);
            c.SetFontBold(a.TextBold == -1);
            c.SetForeColor(a.TextColor);
            c.SetFontName(QStringLiteral("Arial"));
            // Line k is shifted by k line heights, turned from pixels into degrees: 15 pixels at
            // 30 pixels per degree make half a degree.
            c.SetCurrentPos(origin.x(), origin.y() + k * m.LineHeight / t.PixPerDegY());
            c.Print(lines[k]);
            // The canvas is shared, so its font and colour go back to fixed values after each
            // line, which is why the loop sets them again for the next one.
            c.SetFontSize(8);
            c.SetFontBold(false);
            c.SetForeColor(mapcolor::Black);
            c.SetFontName(QStringLiteral("Times New Roman"));
        }
    }
}
