/*
 * Draws labelled distance rings around the chosen centre and converts their settings to and from
 * the setup window's boxes. Each ring is 36 points computed in degrees, stretched east-west for
 * the centre's latitude, projected to pixels and drawn as a closed polyline from the inside
 * outward. The form functions turn settings or a map click into text, and ApplyRangeMarkForm
 * checks such text before it stores anything.
 */
#include "basemap/RangeMarks.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "basemap/MapCanvas.h"
#include "basemap/MapGeometry.h"
#include "basemap/MapState.h"
#include "basemap/NumberMask.h"
#include "core/NumberText.h"

double RangeRingStretch(float bandFactor, int j)
{
    const double d = (1.0 / bandFactor - 1.0) / 9.0;
    j = ((j % 36) + 36) % 36;
    // Distance in tens of degrees from the nearer of north and south.
    const int fromPole = j <= 18 ? (j <= 9 ? j : 18 - j) : (j <= 27 ? j - 18 : 36 - j);
    return 1.0 + fromPole * d;
}

int RangeLabelEvery(float mapSpanDeg, int16_t stepMiles)
{
    // Estimates how many ring steps fit across the span at 60 miles to a degree: span 30 with step
    // 60 gives 30, so every second ring is labelled.
    const int64_t n = RoundHalfEven(mapSpanDeg / (stepMiles / 60.0));
    if (n <= 20)
        return 1;
    if (n <= 30)
        return 2;
    if (n <= 40)
        return 4;
    return 8;
}

void DrawRangeMarks(MapCanvas& canvas, const MapState& map, Config3Settings& s, float* cosLatFactor)
{
    DrawRangeMarks(canvas, map.Transform, map.MapSpanDeg, s, cosLatFactor);
}

void DrawRangeMarks(MapCanvas& canvas, const MapTransform& t, float mapSpanDeg, Config3Settings& s, float* cosLatFactor)
{
    const float a = CosLatBandFactor(s.RangeCenterLat);
    if (cosLatFactor)
        *cosLatFactor = a;
    double stretch[37];
    for (int j = 0; j <= 36; ++j)
        stretch[j] = RangeRingStretch(a, j);
    // Must come before RangeLabelEvery, which divides by the step, and before the loop, where a
    // step of 0 would never reach the 10,000 mile limit.
    if (s.RangeMarkStep < 25)
        s.RangeMarkStep = 25;
    const int every = RangeLabelEvery(mapSpanDeg, s.RangeMarkStep);

    canvas.SetFillColor(mapcolor::White);
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.Circle(s.RangeCenterLon, s.RangeCenterLat, 0.15, mapcolor::Black);

    double ringLat[37], ringLon[37];
    QPoint pixels[37];
    for (int k = 1;; ++k) {
        const int r = s.RangeMarkStep * k;
        if (r > 10000)
            break;
        // Distances are worked in nautical miles, 60 to a degree of latitude: 100 statute miles
        // are about 86.9 nautical, or 1.45 degrees.
        const double d = s.RangeMileType == 1 ? r / 1.1508 : r;
        for (int j = 1; j <= 36; ++j) {
            const double b = j * 10 * 0.0174533;
            ringLat[j] = s.RangeCenterLat + (d / 60.0) * std::cos(b);
            // The sine is subtracted because longitude grows to the west, so bearing 90 lies at a
            // smaller longitude.
            ringLon[j] = s.RangeCenterLon - (d / 60.0) * std::sin(b) * stretch[j];
        }
        bool offCanvas = false;
        // Ring points 1..36 fill pixels 0..35, and pixel 36 repeats pixel 0 to close the ring.
        for (int j = 35; j >= 0 && !offCanvas; --j) {
            const double x = t.X(ringLon[j + 1]), y = t.Y(ringLat[j + 1]);
            if (x > 10000 || x < -10000 || y > 10000 || y < -10000)
                offCanvas = true;
            else
                pixels[j] = QPoint(RoundPixel(x), RoundPixel(y));
        }
        // One point beyond the limit drops the whole ring and ends the drawing, as later rings are
        // larger still.
        if (offCanvas)
            break;
        pixels[36] = pixels[0];
        canvas.SetForeColor(mapcolor::Black);
        if (!canvas.Polyline(pixels, 37))
            break;
        canvas.SetForeColor(mapcolor::Black);
        canvas.SetDrawWidth(1);
        if (k % every == 0) {
            const QString label = SignedNumText(r);
            const double west = mapSpanDeg / 50.0;
            // The entries are west, east, north and south; the last two labels are moved west by a
            // fiftieth of the span, 0.6 degrees at span 30.
            const struct {
                int j;
                double shift;
            } at[] = {{27, 0}, {9, 0}, {36, west}, {18, west}};
            for (const auto& p : at) {
                canvas.SetCurrentPos(ringLon[p.j] + p.shift, ringLat[p.j]);
                canvas.Print(label);
            }
        }
    }
}

RangeMarkFormValues RangeMarkFormFromSettings(const Config3Settings& s)
{
    RangeMarkFormValues v;
    v.Statute = s.RangeMileType == 1;
    v.Mileage = SignedNumText(s.RangeMarkStep);
    v.Lat = SignedNumText(s.RangeCenterLat);
    v.Lon = FormatLonMask(s.RangeCenterLon);
    return v;
}

void RangeMarkFormAtClick(RangeMarkFormValues& v, float pickLat, float pickLon)
{
    v.Lat = SignedNumText(pickLat);
    v.Lon = pickLon > 180 ? FormatNumberMask(360 - pickLon, QStringLiteral("###.##")) + QStringLiteral("E")
                          : SignedNumText(pickLon) + QStringLiteral("W");
}

namespace {

// The leading number of a box ("80.5W" gives 80.5); nullopt when the text
// does not start with one.
std::optional<double> LeadingNumber(const QString& text)
{
    // The pattern only decides whether a number is there; LegacyVal reads it. Forms such as "80."
    // and ".5" are accepted.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return LegacyVal(text);
}

}  // namespace

std::optional<QString> ApplyRangeMarkForm(const RangeMarkFormValues& v, Config3Settings& s, int16_t& rangeMarksOn)
{
    // Both centre values wait here until each has passed its check, so a refusal leaves the
    // settings untouched.
    std::optional<float> lat, lon;
    if (!v.Lat.trimmed().isEmpty()) {
        const auto n = LeadingNumber(v.Lat);
        if (!n || *n < -90 || *n > 90)
            return QStringLiteral("The center latitude must be a number of degrees from -90 to 90 (for example 27.5)");
        lat = static_cast<float>(*n);
    }
    if (!v.Lon.trimmed().isEmpty()) {
        const auto n = LeadingNumber(v.Lon);
        const bool east = v.Lon.contains(QLatin1Char('E'), Qt::CaseInsensitive);
        if (!n || *n < 0 || *n > (east ? 180 : 360))
            return QStringLiteral(
                "The center longitude must be a number of degrees followed by W or E (for example 80.5W or 170E)");
        // East is stored on the west-positive scale: "170E" becomes 190.
        lon = static_cast<float>(east ? 360.0 - *n : *n);
    }
    s.RangeMileType = v.Statute ? 1 : 2;
    const double step = LegacyVal(v.Mileage);
    // Clamping first keeps a huge entry within what the 64-bit result can hold; the limits below
    // then bring it to 25..1000.
    int64_t r = RoundHalfEven(std::isfinite(step) ? std::clamp(step, -1e9, 1e9) : 0);
    if (r < 25)
        r = 25;
    if (r > 1000)
        r = 1000;
    s.RangeMarkStep = static_cast<int16_t>(r);
    if (lat)
        s.RangeCenterLat = *lat;
    if (lon)
        s.RangeCenterLon = *lon;
    rangeMarksOn = -1;
    return std::nullopt;
}
